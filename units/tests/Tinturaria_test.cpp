// Dye recipe rules and costs, dye-house look-ups and the lot certificate check.
#include <gtest/gtest.h>

#include "Funcoes/Tinturaria.h"
#include "support2/negocio2_base.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/strings.h"
#include "vcl/uidriver.h"

using namespace Funcoes;

class TinturariaDbTest : public Negocio2DbTest {
protected:
  void SetUp() override {
    Negocio2DbTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             // R1: bands of the depth of reactive dyes
             "INSERT INTO TNG_REGRA_001 (CODIGO, ORDEM, TIPO, LINHA, QTDE_DE, QTDE_ATE, QTDE_R) VALUES ('R1', 1, 'L', 'REAT', 0, 1, 10)",
             "INSERT INTO TNG_REGRA_001 (CODIGO, ORDEM, TIPO, LINHA, QTDE_DE, QTDE_ATE, QTDE_R) VALUES ('R1', 2, 'L', 'REAT', 1.0001, 3, 20)",
             "INSERT INTO TNG_REGRA_001 (CODIGO, ORDEM, TIPO, LINHA, QTDE_DE, QTDE_ATE, QTDE_R) VALUES ('R1', 3, 'L', 'REAT', 3.0001, 100, 40)",
             // R2: no line row; machine load, product and customer rows
             "INSERT INTO TNG_REGRA_001 (CODIGO, ORDEM, TIPO, LINHA, QTDE_DE, QTDE_ATE, QTDE_R) VALUES ('R2', 1, 'M', 'MQ1', 0, 100, 5)",
             "INSERT INTO TNG_REGRA_001 (CODIGO, ORDEM, TIPO, LINHA, QTDE_DE, QTDE_ATE, QTDE_R) VALUES ('R2', 2, 'M', 'MQ1', 100.0001, 500, 7)",
             "INSERT INTO TNG_REGRA_001 (CODIGO, ORDEM, TIPO, LINHA, QTDE_R) VALUES ('R2', 3, 'P', 'PROD1', 3)",
             "INSERT INTO TNG_REGRA_001 (CODIGO, ORDEM, TIPO, LINHA, QTDE_R) VALUES ('R2', 4, 'C', '00001', 2)",
             // material-group rules over a fabric's composition
             "INSERT INTO TNG_REGRA_001 (CODIGO, ORDEM, TIPO, LINHA, QTDE_DE, QTDE_ATE, QTDE_R) VALUES ('G1', 1, 'G', 'ALG', 0, 50, 1)",
             "INSERT INTO TNG_REGRA_001 (CODIGO, ORDEM, TIPO, LINHA, QTDE_DE, QTDE_ATE, QTDE_R) VALUES ('G1', 2, 'G', 'ALG', 50.0001, 100, 2)",
             "INSERT INTO TNG_REGRA_001 (CODIGO, ORDEM, TIPO, LINHA, QTDE_DE, QTDE_ATE, QTDE_R) VALUES ('G2', 1, 'G', 'LAN', 0, 0, 3)",
             // RC1/V60: two dyes on the two fibres, salt by bath, soda ash by rule R1, a line in KG
             "INSERT INTO RECEITA_001 (CODIGO, VARIANTE, COD_BANHO, CUSTO) VALUES ('RC1', 'V60', 'B10', 0)",
             "INSERT INTO MAT_TIN_001 (RECEITA, VARIANTE, ORDEN, CODIGO, QTDE, UNIDADE, FIBRA) VALUES ('RC1', 'V60', 1, 'COR1', 1, '%', '1')",
             "INSERT INTO MAT_TIN_001 (RECEITA, VARIANTE, ORDEN, CODIGO, QTDE, UNIDADE, FIBRA) VALUES ('RC1', 'V60', 2, 'COR2', 2, '%', '2')",
             "INSERT INTO MAT_TIN_001 (RECEITA, VARIANTE, ORDEN, CODIGO, QTDE, UNIDADE, FIBRA) VALUES ('RC1', 'V60', 3, 'SAL', 60, 'GL', '')",
             "INSERT INTO MAT_TIN_001 (RECEITA, VARIANTE, ORDEN, CODIGO, QTDE, UNIDADE, REGRA) VALUES ('RC1', 'V60', 4, 'BARRILHA', 0, 'GL', 'R1')",
             "INSERT INTO MAT_TIN_001 (RECEITA, VARIANTE, ORDEN, CODIGO, QTDE, UNIDADE) VALUES ('RC1', 'V60', 5, 'SAL', 5, 'KG')",
             // RC2/V0: a dye whose preparation PRD holds the same dye line; fibre 1 share is 0
             "INSERT INTO RECEITA_001 (CODIGO, VARIANTE, COD_BANHO, PREPARACAO, CUSTO) VALUES ('RC2', 'V0', 'B10', 'PRD', 9.99)",
             "INSERT INTO MAT_TIN_001 (RECEITA, VARIANTE, ORDEN, CODIGO, QTDE, UNIDADE, FIBRA) VALUES ('RC2', 'V0', 1, 'COR1', 1, '%', '1')",
             "INSERT INTO PREPARACAO_001 (CODIGO, ORDEM, MATERIAL, QTDE, UNIDADE, FIBRA) VALUES ('PRD', 1, 'COR1', 1, '%', '1')",
             // RC3/V60: preparation PR1 (salt) alone
             "INSERT INTO RECEITA_001 (CODIGO, VARIANTE, COD_BANHO, PREPARACAO, CUSTO) VALUES ('RC3', 'V60', 'B10', 'PR1', 0)",
         })
      Sql(s);
  }
  double Custo(const std::string& receita) {
    return Numero("SELECT CUSTO FROM RECEITA_001 WHERE CODIGO = '" + receita + "'");
  }
};

TEST_P(TinturariaDbTest, RuleQuantityFromDepthThenMachineProductCustomer) {
  struct Caso {
    const char *receita, *variante, *regra;
    double f1, f2, peso;
    const char *maquina, *produto, *cliente;
    double esperado;
  } casos[] = {
      // depth 1 (fibre 1) + 1 (fibre 2)
      {"RC1", "V60", "R1", 0, 0, 0, "", "", "", 20},
      {"RC1", "V60", "R1", 50, 50, 0, "", "", "", 10},
      {"RC1", "V60", "R1", 100, 0, 0, "", "", "", 20},
      {"RC1", "V60", "R1", 300, 0, 0, "", "", "", 40},
      // the recipe's and the preparation's equal halves both count: depth 2, not 1
      {"RC2", "V0", "R1", 0, 0, 0, "", "", "", 20},
      {"NADA", "V0", "R1", 0, 0, 0, "", "", "", 10},  // depth 0
      {"RC1", "V60", "R2", 0, 0, 50, "MQ1", "PROD1", "00001", 5},
      {"RC1", "V60", "R2", 0, 0, 200, "MQ1", "PROD1", "00001", 7},
      {"RC1", "V60", "R2", 0, 0, 0, "MQ1", "PROD1", "00001", 3},
      {"RC1", "V60", "R2", 0, 0, 600, "MQ1", "PROD1", "", 3},
      {"RC1", "V60", "R2", 0, 0, 50, "", "", "00001", 2},
      {"RC1", "V60", "R2", 0, 0, 600, "MQ1", "", "", 0},
      {"RC1", "V60", "SEM", 0, 0, 50, "MQ1", "PROD1", "00001", 0},
  };
  for (auto& c : casos)
    EXPECT_DOUBLE_EQ(CalculaQtdeRegra(c.receita, c.variante, c.regra, c.f1, c.f2, c.peso, c.maquina, c.produto,
                                      c.cliente),
                     c.esperado)
        << c.receita << " " << c.regra << " " << c.f1 << "/" << c.f2 << " " << c.peso;
}

TEST_P(TinturariaDbTest, GroupRuleOverComposition) {
  EXPECT_DOUBLE_EQ(CalculaPercRegra("MALHA", "G1"), 2.0 / 100 * (1000 - 60));  // cotton 60%
  EXPECT_DOUBLE_EQ(CalculaPercRegra("MALHA", "G2"), 30);  // no wool: P = 0, 10 x R
  EXPECT_DOUBLE_EQ(CalculaPercRegra("MALHA", "SEM"), 0);
  EXPECT_DOUBLE_EQ(CalculaPercRegra("OUTRA", "G1"), 10);  // no components: P = 0, band 0..50
}

TEST_P(TinturariaDbTest, RecipeCostPerKilogram) {
  // An inactive substitute is ignored, the active one replaces quantity and price.
  Sql("INSERT INTO CONTRATIPO_001 (MATERIAL, CODIGO, CONCENT, ATIVO) VALUES ('COR1', 'COR2', 10, 'N')");
  Sql("INSERT INTO CONTRATIPO_001 (MATERIAL, CODIGO, CONCENT, ATIVO) VALUES ('COR2', 'COR1B', 150, 'S')");
  EXPECT_TRUE(RecalculaReceitas("", "", ""));  // no term: every recipe
  // RC1: COR1 1% x 0.6 x 80 = 0.48; COR2 3% x 0.4 x 50% x 60 = 0.36; salt 10 l x 60 g x 2 = 1.20;
  // soda ash by rule 20 g/l = 0.80; the KG line adds nothing.
  EXPECT_DOUBLE_EQ(Custo("RC1"), 2.84);
  EXPECT_DOUBLE_EQ(Custo("RC2"), 9.99);  // recomputed 0 keeps the stored cost
  EXPECT_DOUBLE_EQ(Custo("RC3"), 1.00);  // 10 l x 50 g/l of salt at 2
}

TEST_P(TinturariaDbTest, RecipesSelectedByMaterialVariantAndPreparation) {
  struct Caso {
    const char *material, *variante, *preparacoes;
    bool achou;
    std::vector<std::string> atualizadas;
  } casos[] = {
      {"SAL", "", "", true, {"RC1 Variante V60", "RC3 Variante V60"}},  // line, or preparation PR1 holds it
      {"", "", "'PR1'", true, {"RC3 Variante V60"}},
      {"COR1", "V0", "", true, {"RC2 Variante V0"}},  // RC1 uses COR1 in another variant
      {"", "ZZ", "", false, {}},
      {"BARRILHA", "V0", "", false, {}},  // the placeholder "X" matches no preparation
  };
  for (auto& c : casos) {
    vcl::TStringList lista;
    lista.Add("anterior");
    EXPECT_EQ(RecalculaReceitas(c.material, c.variante, c.preparacoes, &lista), c.achou) << c.material;
    std::vector<std::string> esperado{"anterior"};
    for (auto& a : c.atualizadas) esperado.push_back("Atualizado Receita " + a);
    std::vector<std::string> obtido;
    for (int i = 0; i < lista.Count(); ++i) obtido.push_back(lista[i]);
    EXPECT_EQ(obtido, esperado) << c.material << " " << c.variante << " " << c.preparacoes;
  }
  // A preparation coded "X" is caught by the placeholder.
  Sql("INSERT INTO RECEITA_001 (CODIGO, VARIANTE, PREPARACAO) VALUES ('RC4', 'V0', 'X')");
  vcl::TStringList lista;
  vcl::TProgressBar barra(nullptr);
  lista.Add("anterior");
  EXPECT_TRUE(RecalculaReceitas("BARRILHA", "V0", "", &lista, &barra));
  ASSERT_EQ(lista.Count(), 1);  // emptied first when the bar is given
  EXPECT_EQ(lista[0], "Atualizado Receita RC4 Variante V0");
  EXPECT_EQ(barra.Max(), 1);
  EXPECT_EQ(barra.Position(), 1);
  // Only the selected recipes were written.
  EXPECT_DOUBLE_EQ(Custo("RC1"), 2.96);
}

TEST_P(TinturariaDbTest, DyeHouseFlowCostAndReturnDate) {
  Sql("INSERT INTO FLUXOTIN_001 (CODIGO, CODCLI, CUSTO) VALUES ('01', '0', 3.5)");
  Sql("INSERT INTO FLUXOTIN_001 (CODIGO, CODCLI, CUSTO) VALUES ('01', '00007', 2.75)");
  Sql("INSERT INTO FLUXOTIN_001 (CODIGO, CODCLI, CUSTO) VALUES ('02', '00007', 4)");
  struct Custo {
    const char *fluxo, *codcli;
    double custo;
  } custos[] = {{"01", "00007", 2.75}, {"01", "", 3.5}, {"01", "00008", 3.5}, {"02", "", 0}, {"02", "00007", 4},
                {"03", "00007", 0}};
  for (auto& c : custos) EXPECT_DOUBLE_EQ(CustoFluxoTin(c.fluxo, c.codcli), c.custo) << c.fluxo << " " << c.codcli;

  Sql("INSERT INTO TINTUR_ITEN_001 (NUMERO, CODIGO, COR, FICHA, CORT, FLUXO, SITUACAO, DT_RETORNO) "
      "VALUES ('000010', 'MALHA', 'AZ', 'F1', 'AZUL', '01', 'A', '2024-05-10')");
  Sql("INSERT INTO TINTUR_ITEN_001 (NUMERO, CODIGO, COR, FICHA, CORT, FLUXO, SITUACAO, DT_RETORNO) "
      "VALUES ('000010', 'MALHA', 'AZ', 'F2', '', '02', 'R', '2024-06-01')");
  const vcl::TDateTime maio = vcl::EncodeDate(2024, 5, 10), junho = vcl::EncodeDate(2024, 6, 1);
  struct Data {
    const char *ficha, *cort, *fluxo, *situacao;
    vcl::TDateTime data;
  } datas[] = {
      {"F1", "", "01", "", maio},      {"F1", "AZUL", "", "A", maio}, {"F1", "AZUL", "", "R", 0},
      {"F1", "", "", "", 0},           // no flow: the empty colour text is compared
      {"F2", "", "", "", junho},       {"F2", "X", "02", "R", junho}, {"F9", "", "01", "", 0},
  };
  for (auto& d : datas)
    EXPECT_DOUBLE_EQ(BuscaDtRetorno_Tin("000010", "MALHA", "AZ", d.ficha, d.cort, d.fluxo, d.situacao), d.data)
        << d.ficha << " " << d.cort << " " << d.fluxo << " " << d.situacao;
}

TEST_P(TinturariaDbTest, LotCertificateStatus) {
  for (const char* s : {
           "INSERT INTO OF2_001 (CODIGO, NUMERO, STATUS, OBS) VALUES ('MALHA', 'L0', '0', '')",
           "INSERT INTO OF2_001 (CODIGO, NUMERO, STATUS, OBS) VALUES ('MALHA', 'L1', '1', 'cor clara')",
           "INSERT INTO OF2_001 (CODIGO, NUMERO, STATUS, OBS) VALUES ('MALHA', 'L2', '2', 'manchas')",
           "INSERT INTO OF2_001 (CODIGO, NUMERO, STATUS, OBS) VALUES ('MALHA', 'L3', '3', 'x')",
           // JOAO may change the shipping screen; MARIA is of type 0 and needs a supervisor
           "INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO) VALUES ('0001', 'JOAO', '1')",
           "INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO) VALUES ('0002', 'MARIA', '0')",
           "INSERT INTO ACESSO_MENU (NIVEL, NOME_FORM) VALUES ('0501', 'TFMEXPEDICAO')",
           "INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, ALTERA) VALUES (1, '0001', '0501', 'Sim')",
           "INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, ALTERA) VALUES (2, '0002', '0501', 'Sim')",
       })
    Sql(s);
  const auto sim = vcl::mbYes, nao = vcl::mbNo;
  struct Caso {
    const char *lote, *usuario;
    int resposta;  // 0 none, 1 Yes, 2 No
    bool senha;    // a supervisor's password is asked and cancelled
    bool passa;
    const char* texto;
  } casos[] = {
      {"L0", "JOAO", 0, false, true, nullptr},
      {"L9", "JOAO", 0, false, true, nullptr},  // no certificate
      {"L1", "JOAO", 1, false, true, "Lote Aprovado com Restrições cor clara. Deseja continuar?"},
      {"L1", "JOAO", 2, false, false, "Lote Aprovado com Restrições cor clara. Deseja continuar?"},
      {"L1", "MARIA", 1, true, false, "Lote Aprovado com Restrições cor clara. Deseja continuar?"},
      {"L2", "JOAO", 0, false, false, "Lote Reprovado manchas."},
      {"L3", "JOAO", 0, false, false, "Lote Em Análise."},
  };
  for (auto& c : casos) {
    vcl::TScriptedUIDriver ui;
    vUsuario = c.usuario;
    if (c.resposta) ui.Answer(c.resposta == 1 ? sim : nao);
    if (c.senha) ui.AnswerModal([](vcl::TCustomForm& f) { f.Close(); });
    EXPECT_EQ(VerificaStatusLaudo("MALHA", c.lote, "TfmExpedicao"), c.passa) << c.lote << " " << c.usuario;
    if (!c.texto) {
      EXPECT_TRUE(ui.Shown.empty()) << c.lote;
      continue;
    }
    ASSERT_FALSE(ui.Shown.empty()) << c.lote;
    EXPECT_EQ(ui.Shown[0].Text, c.texto);
    EXPECT_EQ(ui.Shown[0].Caption, "Quelvo Sistemas");
    EXPECT_EQ(ui.Shown[0].Type, c.resposta ? vcl::mtConfirmation : vcl::mtInformation) << c.lote;
    if (c.resposta) {
      EXPECT_EQ(ui.Shown[0].DefaultButton, nao);
    }
    EXPECT_EQ(ui.Shown.size(), c.senha ? 2u : 1u) << c.lote;  // the password box
    EXPECT_EQ(ui.Pending(), 0) << c.lote;
  }
}

VX_DB_SERVERS(TinturariaDbTest);
