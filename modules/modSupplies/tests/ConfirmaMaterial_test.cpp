// The rows a material confirmation keeps in step, and the confirmation as one operation.
#include <gtest/gtest.h>

#include "Funcoes/Log.h"
#include "Regras/Consulta.h"
#include "Regras/Composicao.h"
#include "Regras/ConfirmaMaterial.h"
#include "Suprimentos.h"
#include "VXDatabase.h"

using namespace Suprimentos;

namespace {

class ConfirmaMaterialTest : public SuprimentosTest {
protected:
  void SetUp() override {
    SuprimentosTest::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('01', 'PADRAO', '1')");
    Sql("INSERT INTO DEPOSITO_001 (CODIGO, DESCRICAO, PRIORIDADE) VALUES ('02', 'OUTRO', '0')");
    Sql("INSERT INTO REGIAO_001 (REGIAO, DESCRICAO, PADRAO) VALUES ('SUL', 'REGIAO SUL', 'S')");
  }
  static CorDoMaterial Cor(const char* cor, const char* ativo) {
    CorDoMaterial c;
    c.Cor = cor;
    c.Ativo = ativo;
    c.Local = "A1";
    c.EstMin = 2;
    return c;
  }
  std::string Itens() { return Linhas("SELECT COR, DEPOSITO, LOTE, QTDE, ATIVO FROM MAT_ITEN_001 ORDER BY COR, DEPOSITO, LOTE"); }
};

TEST_P(ConfirmaMaterialTest, NewMaterialWithoutColoursGetsItsRows) {
  MaterialConfirmado m;
  m.Codigo = "MAT9";
  m.Descricao = "FIO NOVO";
  m.Preco = 7.5;
  m.Novo = true;
  m.TabelaPreco = true;
  ConfirmaMaterial(m, "01", [] {
    Executa("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO) VALUES ('MAT9', 'FIO NOVO')");
    Funcoes::GeraLog("MATERIAL", "INCLUSAO CODIGO MAT9", Funcoes::oplInclusao, "MAT9");
  });
  EXPECT_EQ(Linhas("SELECT CODIGO, QTDE_TOTAL, NUM_OF, FATURADO FROM PA_MALHA_001"), "MAT9|0|0|0\n");
  EXPECT_EQ(Linhas("SELECT REGIAO, CODIGO, PRECO_00, DESC_PRODUTO, DESCRICAO, TIPO, GRUPO_COR FROM TABPRECO_001"),
            "SUL|MAT9|7,5|FIO NOVO|REGIAO SUL|M|00\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, COR, DEPOSITO, LOTE, QTDE, ATIVO, QUALIDADE FROM MAT_ITEN_001"),
            "MAT9|0|01|000000|0|S|1\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'MATERIAL'"), "INCLUSAO CODIGO MAT9");
}

// Empty items of lot 000000 come back only in the default deposit and only for the listed colours;
// items holding quantity stay; an inactive colour marks every item of the colour.
TEST_P(ConfirmaMaterialTest, StockItemsFollowTheColourList) {
  const char* itens[] = {"'AZ', '01', '000000', 0, 'S'", "'AZ', '02', '000000', 0, 'S'", "'VM', '01', '000000', 0, 'S'",
                         "'VM', '02', 'L1', 5, 'S'", "'PT', '02', 'L2', 3, 'S'"};
  for (auto* i : itens)
    Sql(std::string("INSERT INTO MAT_ITEN_001 (CODIGO, COR, DEPOSITO, LOTE, QTDE, ATIVO) VALUES ('FIO01', ") + i + ")");
  MaterialConfirmado m;
  m.Codigo = "FIO01";
  m.Descricao = "FIO ALGODAO 30/1";
  m.Cores = {Cor("AZ", "S"), Cor("PT", "N")};
  ConfirmaMaterial(m, "01", {});
  EXPECT_EQ(Itens(),
            "AZ|01|000000|0|S\n"
            "PT|01|000000|0|N\n"
            "PT|02|L2|3|N\n"
            "VM|02|L1|5|S\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MALHA_001"), "0");  // a change adds no output row
}

// The existence test of the price row looks at its kind: a product of the same code keeps its row
// and the material gets its own.
TEST_P(ConfirmaMaterialTest, PriceRowOfTheMaterialKindOnly) {
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) "
      "VALUES ('SUL', '', '00', '', 'FIO01', '', 'P', 99)");
  MaterialConfirmado m;
  m.Codigo = "FIO01";
  m.Descricao = "FIO ALGODAO 30/1";
  m.Preco = 3;
  m.TabelaPreco = true;
  ConfirmaMaterial(m, "01", {});
  m.Preco = 4;
  ConfirmaMaterial(m, "01", {});
  EXPECT_EQ(Linhas("SELECT TIPO, PRECO_00 FROM TABPRECO_001 ORDER BY TIPO"), "M|4\nP|99\n");
}

// A failure after the linked rows (the post of the material row, say) leaves none of them.
TEST_P(ConfirmaMaterialTest, FailedConfirmationLeavesNothing) {
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, DEPOSITO, LOTE, QTDE, ATIVO) VALUES ('FIO01', 'AZ', '02', '000000', 0, 'S')");
  const std::string antes = Itens();
  MaterialConfirmado m;
  m.Codigo = "FIO01";
  m.Descricao = "FIO ALGODAO 30/1";
  m.Novo = true;
  m.TabelaPreco = true;
  m.Cores = {Cor("AZ", "N"), Cor("BR", "S")};
  EXPECT_THROW(ConfirmaMaterial(m, "01",
                                [] {
                                  Funcoes::GeraLog("MATERIAL", "INCLUSAO CODIGO FIO01", Funcoes::oplInclusao, "FIO01");
                                  Executa("INSERT INTO MATERIAL_001 (CODIGO) VALUES ('FIO01')");  // duplicate key
                                }),
               std::exception);
  Banco().CommitRetaining();  // nothing of the operation is left pending either
  EXPECT_EQ(Itens(), antes);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_MALHA_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'MATERIAL'"), "0");
  // The shared transaction goes on: the next confirmation is written.
  ConfirmaMaterial(m, "01", {});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM MAT_ITEN_001 WHERE DEPOSITO = '01'"), "2");
}

// The composition is rewritten per colour and line; stale colours go; a product's print consumption
// of the same material stays.
TEST_P(ConfirmaMaterialTest, CompositionRewrittenPerColourAndLine) {
  Sql("INSERT INTO COMP_MATERIAL_001 (MATERIAL, CODIGO, ORDEM, COR, COR_I, PERC) VALUES ('TEC01', 'FIO01', 1, 'VM', 'BR', 100)");
  Sql("INSERT INTO COMP_MATERIAL_001 (MATERIAL, CODIGO, ORDEM, COR, COR_I, PRODUTO) VALUES ('TEC01', 'FIO01', 1, 'VM', 'BR', 'CAM01')");
  DadosMalha malha;
  malha.Largura = 1.8;
  malha.Alimentadores = 96;
  std::vector<LinhaComposicao> linhas(2);
  linhas[0].Codigo = "FIO01";
  linhas[0].LFA = 300;
  linhas[0].ROCA = 2;
  linhas[0].Perc = 70;
  linhas[0].CorI = {"BR", "*****"};
  linhas[1].Codigo = "FIO02";
  linhas[1].Perc = 30;
  linhas[1].CorI = {"PT"};  // the second colour's cell never visited
  GravaComposicao("TEC01", {"AZ", "PT"}, malha, linhas);
  EXPECT_EQ(Linhas("SELECT CODIGO, ORDEM, COR, COR_I, PERC, LFA, ROCA, LARGURA, ALIMENTADORES, PRODUTO FROM COMP_MATERIAL_001 "
                   "ORDER BY COALESCE(PRODUTO, ''), COR, ORDEM"),
            "FIO01|1|AZ|BR|70|300|2|1,8|96|\nFIO02|2|AZ|PT|30|0|0|1,8|96|\n"
            "FIO01|1|PT|*****|70|300|2|1,8|96|\nFIO02|2|PT||30|0|0|1,8|96|\n"
            "FIO01|1|VM|BR||||||CAM01\n");
  // Without lines the stored composition is left as it is.
  GravaComposicao("TEC01", {"AZ"}, malha, {});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM COMP_MATERIAL_001"), "5");
}

// A duplicate gets the source's material price rows it lacks, with its own description.
TEST_P(ConfirmaMaterialTest, DuplicatePriceRows) {
  const char* linhas[] = {
      "'SUL', 'FIO01', 'M', 10, 'FIO ALGODAO'", "'NORTE', 'FIO01', 'M', 20, 'FIO ALGODAO'",
      "'OESTE', 'FIO01', 'P', 30, 'PRODUTO'", "'NORTE', 'FIO03', 'M', 25, 'JA TINHA'"};
  for (auto* l : linhas)
    Sql(std::string("INSERT INTO TABPRECO_001 (REGIAO, CODIGO, TIPO, PRECO_00, DESC_PRODUTO, VARIANTE, GRUPO_COR, COR, "
                    "FAIXA_PRECO, DT_PROMO) VALUES (") + l + ", '', '00', '', '', '2026-12-01')");
  ConfirmaMaterial(MaterialConfirmado{"FIO03", "FIO DUPLICADO"}, "01",
                   [] { DuplicaPreco("FIO01", "FIO03", "FIO DUPLICADO"); });
  EXPECT_EQ(Linhas("SELECT REGIAO, TIPO, PRECO_00, DESC_PRODUTO, DT_PROMO FROM TABPRECO_001 WHERE CODIGO = 'FIO03' "
                   "ORDER BY REGIAO"),
            "NORTE|M|25|JA TINHA|01/12/2026\nSUL|M|10|FIO DUPLICADO|01/12/2026\n");
}

VX_DB_SERVERS(ConfirmaMaterialTest);

}  // namespace
