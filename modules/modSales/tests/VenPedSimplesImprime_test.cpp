// Printing an order from the simple order screen: the datasets the template reads, the currency quote
// of the day before (Friday on a Monday), the price-table join by colour group, the template functions,
// and the printed page (graphic as PDF, text as the matrix printer's lines) from both "Imprimir" buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PedidoSimples.h"
#include "VXQuery.h"
#include "vcl/clock.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class VenPedSimplesImprimeTest : public PedidoSimplesTeste {
 protected:
  void SetUp() override {
    PedidoSimplesTeste::SetUp();
    if (IsSkipped()) return;
    const auto layout = std::filesystem::path(std::string(ExtractFilePath(ExeName()))) / "layout";
    if (std::filesystem::exists(layout))
      std::filesystem::create_symlink(layout, std::filesystem::path(pasta) / "layout");
    WriteFileBytes(pasta + "/VX.INI", ReadFileBytes(pasta + "/VX.INI") + "\n[Caminho]\npath=" + pasta + "\n", true);
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, DESCRICAO, VALOR) VALUES ('001', 'SIS', 20, 'Graficos', 'S')");
    // three lines of two codes: 3 x 22,50 + 4 x 80,25 + 1 x 22,50 = 411,00
    PedidoGravado("00101", {{"CAM01", 2, 1, 0}, {"CAL01", 4, 0, 0}, {"CAM01", 1, 0, 0}});
    Sql("UPDATE PED_ITEN_001 SET PRECO = 80.25 WHERE NUMERO = '00101' AND CODIGO = 'CAL01'");
    Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, CODREP, MOEDA, DT_EMISSAO) VALUES ('00102', '00001', 'R01', '0', "
        "'2024-06-05')");
    for (const char* q : {"('0', '07/06/2024', 5.1)", "('0', '09/06/2024', 5.3)", "('0', '10/06/2024', 0)"})
      Sql(std::string("INSERT INTO VALOR_MOEDA_001 (MOEDA, DATA, VALOR) VALUES ") + q);
    Sql("INSERT INTO LOG (USUARIO, DESCRICAO, DATA, HORA, TELA, OPERACAO, CHAVE) VALUES ('MASTER', "
        "'INCLUSAO DO PEDIDO 00101', '2024-06-05', '10:00:00', 'PEDIDO', 'Inclusão', '00101')");
  }

  TVXQuery* Q(const char* nome) { return C<TVXQuery>(nome); }
  std::string Valor(const char* ds, const char* campo) {
    return dynamic_cast<TDataSet*>(f->FindComponent(ds))->FieldByName(campo)->AsString();
  }
  // Answers the launcher's question with a kind (0 text, 1 graphic) and the standard layout.
  void Escolhe(int tipo) {
    driver->AnswerModal([tipo](TCustomForm& m) {
      dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SelectByUser(tipo);
      dynamic_cast<TComboBox*>(m.FindComponent("cbLayout"))->SelectByUser(0);
      UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
    });
  }
  void Cancela() {
    driver->AnswerModal([](TCustomForm& m) { UserClick(dynamic_cast<TControl*>(m.FindComponent("btCancelar"))); });
  }
  std::string TextoPdf() {
    auto* rep = C<TprReport>("prReport");
    EXPECT_GT(rep->GetEndPagesCount(), 0) << Mostrado();
    const std::string pdf = pasta + "/pedido.pdf", txt = pasta + "/pedido.txt";
    rep->SaveToPdf(pdf);
    EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
    return ReadFileBytes(txt);
  }
  Variant Funcao(bool texto, const char* nome, TprValues p, bool& feito) {
    TprCustomReport* r = texto ? static_cast<TprCustomReport*>(C<TprTxReport>("prTxReport"))
                               : static_cast<TprCustomReport*>(C<TprReport>("prReport"));
    Variant v;
    feito = false;
    r->OnUnknownFunction(r, nome, p, int(p.size()), v, feito);
    return v;
  }
};

// The order open on the page "Pedido" prints as a PDF with its number, customer and line totals; the
// datasets hold one row per line, one picture row per code, the order total, Friday's quote (printed
// on a Monday), the representatives and who created the order.
TEST_P(VenPedSimplesImprimeTest, PedidoDaTelaEmPdf) {
  Abre();
  Numero("00101");
  Escolhe(1);
  UserClick(C<TControl>("BitBtn3"));
  auto* rel = Q("QryRel");
  ASSERT_TRUE(rel->Active());
  EXPECT_EQ(rel->RecordCount(), 3);
  EXPECT_EQ(C<TClientDataSet>("TbImagens")->RecordCount(), 2);
  EXPECT_DOUBLE_EQ(rel->FieldByName("VAL_TOT_PED")->AsFloat(), 411);
  EXPECT_DOUBLE_EQ(rel->FieldByName("VALOR_MOEDA")->AsFloat(), 5.1);
  EXPECT_EQ(Valor("QryRel", "USUARIO"), "MASTER");
  EXPECT_EQ(Valor("QryRel", "NOMEREP"), "ANA VENDAS");
  EXPECT_EQ(Valor("QryRel", "NOMETRAN"), "TRANSPORTES RAPIDO");
  EXPECT_EQ(Valor("QryRel", "NOMCEP"), "SAO PAULO");
  EXPECT_EQ(Valor("QryRep", "NOME"), "ANA VENDAS");
  EXPECT_EQ(Valor("QryAux", "DESCRICAO"), "INCLUSAO DO PEDIDO 00101");
  EXPECT_EQ(Q("QryNota")->RecordCount(), 0);
  const std::string cliente = Valor("QryRel", "NOMECLI");
  ASSERT_FALSE(cliente.empty());
  const std::string texto = TextoPdf();
  for (const std::string& s : {std::string("00101"), cliente, std::string("67,50"), std::string("321,00"),
                               std::string("22,50"), std::string("411,00"), std::string("05/07/24-04/08/24-")})
    EXPECT_NE(texto.find(s), std::string::npos) << s << "\n" << texto;
}

// From the list of page "Acesso" as text: the selected row's order; an order without lines gives one
// row with empty line columns; on a Tuesday the day before has a quote of 0, so 1 prints.
TEST_P(VenPedSimplesImprimeTest, ListaEmTextoEPedidoSemItens) {
  Abre();
  UserClick(C<TControl>("BitBtn1"));
  ASSERT_TRUE(Q("QryAcesso")->Locate("NUMERO", Variant("00101")));
  Escolhe(0);
  UserClick(C<TControl>("BitBtn5"));
  auto* tx = C<TprTxReport>("prTxReport");
  ASSERT_GT(tx->GetEndPagesCount(), 0) << Mostrado();
  const std::string linhas = tx->ExportText();
  for (const char* s : {"PEDIDO DE VENDA 00101", "67,50", "321,00", "411,00"})
    EXPECT_NE(linhas.find(s), std::string::npos) << s << "\n" << linhas;

  UseVirtualClock(EncodeDate(2024, 6, 11) + 0.5);
  Numero("00102");
  Cancela();
  UserClick(C<TControl>("BitBtn3"));
  auto* rel = Q("QryRel");
  EXPECT_EQ(rel->RecordCount(), 1);
  EXPECT_TRUE(rel->FieldByName("CODIGO")->IsNull());
  EXPECT_TRUE(rel->FieldByName("DESCRICAO")->IsNull());
  EXPECT_DOUBLE_EQ(rel->FieldByName("VALOR_MOEDA")->AsFloat(), 1);
  EXPECT_EQ(C<TClientDataSet>("TbImagens")->RecordCount(), 1);
  E("txtNum_Ped")->SetText("");  // a blank number prints empty data
  Cancela();
  UserClick(C<TControl>("BitBtn3"));
  EXPECT_EQ(rel->RecordCount(), 0);
  EXPECT_EQ(C<TClientDataSet>("TbImagens")->RecordCount(), 0);
}

// With "VEN" 190 = "S" the price-table description is the entry of the line's colour group.
TEST_P(VenPedSimplesImprimeTest, TabelaPorGrupoDeCor) {
  Parametro("VEN", 190, "S");
  Parametro("VEN", 180, "S");
  Sql("UPDATE CADCOR_001 SET GRUPO = '02' WHERE COR = 'AZ'");
  Sql("UPDATE PED_ITEN_001 SET COR = 'AZ' WHERE NUMERO = '00101'");
  Sql("UPDATE TABPRECO_001 SET DESC_PRODUTO = 'GRUPO PADRAO' WHERE REGIAO = '001'");
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, DESC_PRODUTO) "
      "VALUES ('001', '0', '02', '0', 'CAM01', '00', 'P', 30, 'CAMISETA ESCURA')");
  Abre();
  Numero("00101");
  Cancela();
  UserClick(C<TControl>("BitBtn3"));
  auto* rel = Q("QryRel");
  ASSERT_EQ(rel->RecordCount(), 3);
  EXPECT_EQ(rel->FieldByName("DESC_PROD_TAB_PRECO")->AsString(), "CAMISETA ESCURA");
  EXPECT_EQ(rel->FieldByName("TABPRE_GRUPO_COR")->AsString(), "02");
}

// The template functions, in a graphic and in a text report.
TEST_P(VenPedSimplesImprimeTest, FuncoesDoTemplate) {
  Abre();
  const Variant base = Variant::FromDate(EncodeDate(2024, 3, 1));
  struct Caso {
    bool texto;
    const char* nome;
    TprValues p;
    const char* esperado;  // nullptr: not answered
  } casos[] = {
      {false, "DatasPagamento", {base, Variant("30"), Variant(3)}, "31/03/24-30/04/24-30/05/24-"},
      {true, "datasPAGAMENTO", {base, Variant("0  30 60 "), Variant(0)}, "01/03/24-31/03/24-30/04/24-"},
      {false, "DatasPagamento", {base, Variant("   "), Variant(0)}, ""},
      {false, "FV", {Variant("1234,5"), Variant(2)}, "1.234,50"},
      {true, "FV", {Variant(""), Variant(0)}, "0"},
      {false, "FV", {Variant(1234567.891), Variant("1")}, "1.234.567,9"},
      {false, "StrToFloat", {Variant("12,5")}, "12,5"},
      {false, "StrToFloat", {Variant("abc")}, "0"},
      {false, "Pos", {Variant("B"), Variant("ABC")}, "2"},
      {true, "pos", {Variant("X"), Variant("ABC")}, "0"},
      {true, "CHR1", {Variant("65")}, "A"},
      {false, "CHR1", {Variant("65")}, nullptr},
      {false, "Outra", {}, nullptr},
  };
  for (const auto& c : casos) {
    bool feito = false;
    const Variant v = Funcao(c.texto, c.nome, c.p, feito);
    EXPECT_EQ(feito, c.esperado != nullptr) << c.nome;
    if (c.esperado) EXPECT_EQ(v.AsString(), c.esperado) << c.nome << " " << c.texto;
  }
}

VX_DB_SERVERS(VenPedSimplesImprimeTest);

}  // namespace
