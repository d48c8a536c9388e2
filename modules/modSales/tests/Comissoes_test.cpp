// Commission rules: the nine-step search of an order line as a table of worked cases, the header search
// of the colour-by-size screen and parameter "FIN" 10; the rule register (codes, checks, product versus
// line, group and brand, "*" for rules without a representative, the look-up); a blocked band refusing
// an order line's discount on the simple order screen.
#include <gtest/gtest.h>

#include "Comissoes/RegraComissao.h"
#include "Precos.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"

using namespace vcl;
using comissoes::TRegra;

namespace {

// A rule: code, product, line, group, price table, representative, band and commission.
TRegra R(const char* codigo, const char* produto, const char* linha, const char* grupo, const char* regiao,
         const char* rep, double de, double ate, double comissao) {
  return TRegra{codigo, produto, linha, grupo, regiao, rep, de, ate, comissao};
}

// The line of every case: CAM01 of line L1 and group G1, table 001, representative R01.
comissoes::TLinhaComissao Linha(double desconto, const char* produto = "CAM01") {
  comissoes::TLinhaComissao l;
  l.Produto = produto;
  l.Linha = *produto ? "L1" : "";
  l.Grupo = *produto ? "G1" : "";
  l.Tabela = "001";
  l.Representante = "R01";
  l.Desconto = desconto;
  return l;
}

TEST(RegraComissao, NovePassos) {
  struct Caso {
    const char* nome;
    std::vector<TRegra> regras;
    double desconto;
    double esperado;  // 7 = the value before the search, kept
    bool achou;
  } casos[] = {
      {"faixa: o desconto igual ao início", {R("1", "CAM01", "", "", "", "R01", 10, 20, 3)}, 10, 3, true},
      {"faixa: o desconto igual ao fim", {R("1", "CAM01", "", "", "", "R01", 10, 20, 3)}, 20, 3, true},
      {"faixa: fora dela mantém o anterior", {R("1", "CAM01", "", "", "", "R01", 10, 20, 3)}, 20.01, 7, false},
      {"desconto arredondado a dois decimais", {R("1", "CAM01", "", "", "", "R01", 0, 10, 3)}, 10.004, 3, true},
      {"linha vence produto", {R("1", "CAM01", "", "", "", "*", 0, 50, 3), R("2", "", "L1", "", "", "*", 0, 50, 4)}, 5, 4,
       true},
      {"tabela e produto vencem todos",
       {R("1", "CAM01", "", "", "", "*", 0, 50, 3), R("2", "", "L1", "", "", "*", 0, 50, 4),
        R("3", "", "L1", "G1", "001", "*", 0, 50, 6), R("4", "CAM01", "", "", "001", "*", 0, 50, 5)},
       5, 5, true},
      {"tabela vence linha e grupo sem tabela",
       {R("1", "", "L1", "G1", "", "*", 0, 50, 4), R("2", "", "", "", "001", "*", 0, 50, 2)}, 5, 2, true},
      {"representante antes de *, mesmo com DESC_DE maior",
       {R("1", "CAM01", "", "", "", "*", 0, 50, 3), R("2", "CAM01", "", "", "", "R01", 5, 50, 4)}, 6, 4, true},
      {"primeira regra 0 ignora o passo",
       {R("1", "CAM01", "", "", "", "*", 0, 50, 0), R("2", "CAM01", "", "", "", "R01", 5, 50, 4)}, 6, 7, false},
      {"outro representante nunca conta", {R("1", "CAM01", "", "", "", "R02", 0, 50, 9)}, 5, 7, false},
      {"regra com mais colunas não serve ao passo", {R("1", "CAM01", "L1", "", "", "*", 0, 50, 9)}, 5, 7, false},
      {"faixa bloqueada", {R("1", "", "", "G1", "", "*", 10, 20, 3), R("2", "", "", "G1", "", "R01", 15, 30, -1)}, 16, -1,
       true},
      {"marca ou prazo sozinhos nunca", {R("1", "", "", "", "", "*", 0, 50, 9)}, 5, 7, false},
  };
  for (const Caso& c : casos) {
    comissoes::TRegrasComissao regras;
    regras.Define(c.regras);
    double comissao = 7;
    EXPECT_EQ(regras.Busca(Linha(c.desconto), comissao), c.achou) << c.nome;
    EXPECT_DOUBLE_EQ(comissao, c.esperado) << c.nome;
  }
  // A line without product, line or group (a material) reaches only the price-table step.
  comissoes::TRegrasComissao regras;
  regras.Define({R("1", "", "", "", "", "*", 0, 50, 9), R("2", "", "", "", "001", "*", 0, 50, 2)});
  double comissao = 0;
  EXPECT_TRUE(regras.Busca(Linha(5, ""), comissao));
  EXPECT_DOUBLE_EQ(comissao, 2);
}

TEST(RegraComissao, ParametroFIN10) {
  for (auto [valor, n] : {std::pair{"1", 1}, {" 3 ", 3}, {"4", 4}}) EXPECT_EQ(comissoes::ParametroFIN10(valor), n);
  for (const char* ruim : {"", "x", "1,5"}) {
    try {
      comissoes::ParametroFIN10(ruim);
      ADD_FAILURE() << ruim;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Parâmetro FIN 10 inválido: \"" + std::string(Trim(ruim)) + "\".", 0), 0u)
          << e.what();
    }
  }
  for (auto [texto, d] : {std::pair{"010", 10.0}, {"05,5", 5.5}, {"0", 0.0}, {"0x", 0.0}, {"", 0.0}})
    EXPECT_DOUBLE_EQ(comissoes::DescontoDaLinha(texto), d) << texto;
}

class ComissoesTest : public PrecosTeste {
 protected:
  void Regra(const char* codigo, const char* produto, const char* linha, const char* grupo, const char* regiao,
             const char* rep, double de, double ate, double comissao) {
    auto nulo = [](const char* s) { return *s ? "'" + std::string(s) + "'" : std::string("NULL"); };
    Sql("INSERT INTO GRUPO_COMISSAO_001 (CODIGO, PRODUTO, LINHA, GRUPO, REGIAO, CODREP, DESC_DE, DESC_ATE, COMISSAO) "
        "VALUES ('" + std::string(codigo) + "', " + nulo(produto) + ", " + nulo(linha) + ", " + nulo(grupo) + ", " +
        nulo(regiao) + ", " + nulo(rep) + ", " + std::to_string(de) + ", " + std::to_string(ate) + ", " +
        std::to_string(comissao) + ")");
  }
};

// The header search of the colour-by-size screen: only the table and representative exactly, no "*"
// and no rule that names a product, line or group; the band as given; -1 and 0 as they are.
TEST_P(ComissoesTest, BuscaDoCabecalho) {
  Regra("00001", "", "", "", "001", "R01", 0, 10, 4);
  Regra("00002", "", "", "", "001", "R01", 10.5, 20, -1);
  Regra("00003", "", "", "", "001", "*", 0, 50, 9);
  Regra("00004", "CAM01", "", "", "001", "R01", 20.5, 30, 8);
  Regra("00005", "", "", "", "001", "R01", 30.5, 40, 0);
  struct {
    const char *tabela, *rep;
    double desconto, esperado;
  } casos[] = {{"001", "R01", 10, 4}, {"001", "R01", 10.5, -1}, {"001", "R02", 5, 0},
               {"001", "R01", 25, 0}, {"001", "R01", 35, 0},    {"003", "R01", 5, 0}};
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(comissoes::ComissaoCabecalho(c.tabela, c.rep, c.desconto), c.esperado)
        << c.tabela << " " << c.rep << " " << c.desconto;
}

// A rule typed on the register gets the next code and its log row; a rule naming nothing is refused; a
// product clears and locks line, group and brand; rules stored without a representative read "*" at the
// next opening; the look-up lists by representative, "*" included; a delete is logged.
TEST_P(ComissoesTest, CadastroDeRegras) {
  Regra("00007", "", "L1", "", "", "", 0, 5, 1);
  ASSERT_NE(Tela("TfmCadComissao"), nullptr);
  EXPECT_EQ(Valor("SELECT CODREP FROM GRUPO_COMISSAO_001 WHERE CODIGO = '00007'"), "*");
  C<TPageControl>("PageControl1")->SelectTabByUser(C<TTabSheet>("TabSheet2"));
  Clica("btnincluir");
  Texto("DBEdit12", "");
  EXPECT_EQ(C<TCustomEdit>("DBEdit12")->Text(), "00001");
  Texto("DBEdit8", "R01");
  EXPECT_EQ(C<TEdit>("EdtDescRep")->Text(), "ANA VENDAS");
  Texto("DBEdit2", "10");
  Texto("DBEdit3", "20");
  Texto("DBEdit4", "-1");
  Clica("SbConfirmar");
  EXPECT_EQ(Mostrado(), "Produto, Linha, Grupo, Marca, Tabela de Preço ou Prazos em branco.");
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>("DBEdit6"));
  Texto("DBEdit5", "L1");
  Texto("DBEdit1", "G9");
  EXPECT_EQ(Mostrado(), "Grupo inválido.");
  Texto("DBEdit1", "G1");
  Texto("DBEdit6", "CAM01");
  EXPECT_EQ(Tabela->tbGrupoComissao->FieldByName("LINHA")->AsString(), "");
  EXPECT_EQ(Tabela->tbGrupoComissao->FieldByName("GRUPO")->AsString(), "");
  EXPECT_FALSE(C<TControl>("DBEdit5")->Enabled());
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>("DBEdit7"));
  Clica("SbConfirmar");
  EXPECT_EQ(Linhas("SELECT CODIGO, PRODUTO, LINHA, GRUPO, CODREP, DESC_DE, DESC_ATE, COMISSAO FROM GRUPO_COMISSAO_001 "
                   "WHERE CODIGO = '00001'"),
            "00001|CAM01|||R01|10|20|-1\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, OPERACAO FROM LOG WHERE TELA = 'CADASTRO DE COMISSAO'"),
            "INCLUSAO DA COMISSAO 00001|Inclusão\n");

  C<TPageControl>("PageControl1")->SelectTabByUser(C<TTabSheet>("TabSheet1"));
  struct {
    const char* rep;
    int linhas;
  } filtros[] = {{"", 2}, {"*", 1}, {"R01", 1}};
  for (const auto& c : filtros) {
    C<TEdit>("EdtConsRep")->SetText(c.rep);
    Clica("BitBtn1");
    EXPECT_EQ(C<TVXQuery>("QryConsulta")->RecordCount(), c.linhas) << c.rep;
  }
  EXPECT_EQ(C<TVXQuery>("QryConsulta")->FieldByName("DESC_PRODUTO")->AsString(), "CAMISETA BASICA");
  Foca("EdtConsRep");
  C<TEdit>("EdtConsRep")->SetText("R77");
  Foca("EdtConsMarca");
  EXPECT_EQ(Mostrado(), "Representante inválido.");
  C<TEdit>("EdtConsRep")->SetText("");
  Clica("BitBtn1");
  ASSERT_TRUE(C<TVXQuery>("QryConsulta")->Locate("CODIGO", Variant("00007")));
  UserDblClick(C<TVXDBGrid>("DBGrid2"));
  EXPECT_EQ(C<TPageControl>("PageControl1")->ActivePage(), C<TTabSheet>("TabSheet2"));
  EXPECT_EQ(Tabela->tbGrupoComissao->FieldByName("CODIGO")->AsString(), "00007");
  driver->Answer(mbYes);
  Clica("BtExcluir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM GRUPO_COMISSAO_001 WHERE CODIGO = '00007'"), "0");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE OPERACAO = 'Exclusão'"), "EXCLUSAO DA COMISSAO 00007");
}

// A blocked band refuses the discount of an order line: "Não" zeroes the line's commission, prices and
// discount; "Sim" with a supervisor's right keeps prices and discount and zeroes only the commission.
TEST_P(ComissoesTest, FaixaBloqueadaNoPedido) {
  Regra("00001", "", "L1", "", "", "*", 0, 9.99, 5);
  Regra("00002", "", "L1", "", "", "*", 10, 100, -1);
  ASSERT_NO_FATAL_FAILURE(Abre());
  Numero("");
  Campo("txtCod_Cliente", "00001");
  Mostrado();
  Linha("CAM01", "2");
  Digita("Desconto", "5");
  EXPECT_DOUBLE_EQ(Itens()->FieldByName("Comissao")->AsFloat(), 5);
  driver->Answer(mbNo);
  Digita("Desconto", "12");
  EXPECT_EQ(Mostrado(), "Desconto acima do permitido. Continuar?");
  for (const char* campo : {"Comissao", "Preco", "PrecoLiq", "Desconto"})
    EXPECT_DOUBLE_EQ(Itens()->FieldByName(campo)->AsFloat(), 0) << campo;

  Itens()->Edit();
  Itens()->FieldByName("Preco")->SetAsFloat(27.5);
  Itens()->FieldByName("PrecoLiq")->SetAsFloat(27.5);
  Itens()->Post();
  driver->Answer(mbYes);  // MASTER is above supervisor: no password asked
  Digita("Desconto", "12");
  EXPECT_DOUBLE_EQ(Itens()->FieldByName("Comissao")->AsFloat(), 0);
  EXPECT_DOUBLE_EQ(Itens()->FieldByName("Desconto")->AsFloat(), 12);
  EXPECT_NEAR(Itens()->FieldByName("PrecoLiq")->AsFloat(), 24.2, 1e-9);
}

VX_DB_SERVERS(ComissoesTest);

}  // namespace
