// The price-table screen, tab "Preços": rows confirmed with their defaults, the item's own price from the
// default table and the log; the price an order line takes from rows narrowed by colour group and size
// band; duplicates refused; row duplication; filters by collection and by the company's tables.
#include <gtest/gtest.h>

#include <set>

#include "Precos.h"
#include "Precos/TabPreco.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"

using namespace vcl;

namespace {

class VenTabPrecoTest : public PrecosTeste {
 protected:
  // A new row typed on the screen: table, item, group, band and prices by term ("00" -> "30").
  void NovaLinha(const char* tabela, const char* item, const char* grupo, const char* faixa,
                 std::initializer_list<std::pair<const char*, const char*>> precos) {
    Clica("btnincluir");
    Texto("EdtCodReg", tabela);
    Texto("EdtCodArt", item);
    Texto("EdtDesArt", "");
    if (*grupo) Texto("EdtCodGru", grupo);
    if (*faixa) Texto("EdtCodFaixaPreco", faixa);
    for (auto [prazo, preco] : precos) Texto((std::string("edtPreco") + prazo).c_str(), preco);
  }
  TVXTable& Tab() { return *Tabela->tbTabPreco; }
};

// Rows per colour group and size band give the price an order line takes for its colour, size and
// term; a colour and size without a row fall back on the item's own price, which the default table's
// first price set.
TEST_P(VenTabPrecoTest, PrecoPorGrupoDeCorEFaixaNoPedido) {
  Parametro("VEN", 190, "S");
  Parametro("VEN", 180, "S");
  Parametro("PRO", 100, "3");
  Sql("DELETE FROM TABPRECO_001 WHERE CODIGO = 'CAM01'");
  ASSERT_NE(Tela("TfmVenTabPreco"), nullptr);
  NovaLinha("001", "CAM01", "02", "01", {{"00", "30"}, {"28", "33,5"}});
  Clica("SbConfirmar");
  NovaLinha("001", "CAM01", "01", "02", {{"00", "26"}, {"28", "31"}});
  Clica("SbConfirmar");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(Linhas("SELECT GRUPO_COR, FAIXA_PRECO, COR, VARIANTE, TIPO, DESCRICAO, DESC_PRODUTO, PRECO_00, PRECO_28, DATA "
                   "FROM TABPRECO_001 WHERE CODIGO = 'CAM01' ORDER BY GRUPO_COR"),
            "01|02|0|0|P|TABELA PADRAO|CAMISETA BASICA|26|31|10/06/2024\n"
            "02|01|0|0|P|TABELA PADRAO|CAMISETA BASICA|30|33,5|10/06/2024\n");
  EXPECT_EQ(Valor("SELECT PRECO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "26");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, OPERACAO, CHAVE, TELA FROM LOG WHERE TELA = 'TABELA PRECO' ORDER BY DESCRICAO"),
            "INCLUSAO DE PRECO, PRODUTO:CAM01 NA TABELA 001. PRECO 26,00|Inclusão|001|TABELA PRECO\n"
            "INCLUSAO DE PRECO, PRODUTO:CAM01 NA TABELA 001. PRECO 30,00|Inclusão|001|TABELA PRECO\n");
  f->Close();
  ProcessMessages();

  ASSERT_NO_FATAL_FAILURE(Abre());
  Numero("");
  Campo("txtCod_Cliente", "00001");
  Mostrado();
  struct Caso {
    const char *cor, *tam;
    double preco;
  } casos[] = {{"AZ", "P", 33.5}, {"BR", "M", 31}, {"AZ", "M", 26}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cor) + " " + c.tam);
    if (Itens()->State() != dsBrowse) Itens()->Cancel();
    Itens()->EmptyDataSet();
    Linha("CAM01", "1");
    Digita("Cor", c.cor);
    Digita("Tam", c.tam);
    EXPECT_DOUBLE_EQ(Itens()->FieldByName("Preco")->AsFloat(), c.preco);
  }
}

// Without colour groups every confirmed row is "00"; a second row with the same key is refused and
// leaves nothing pending, while the same key as a material is accepted; another table leaves the item
// master alone; an unknown table is refused with the row still in entry; an alteration is logged as one.
TEST_P(VenTabPrecoTest, ConfirmacaoChavesEPrecoDoItem) {
  ASSERT_NE(Tela("TfmVenTabPreco"), nullptr);
  Sql("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO) VALUES ('CAM01', 'MALHA CAMISETA', 'KG', 'S')");
  NovaLinha("003", "CAM01", "02", "", {{"00", "40"}});
  Clica("SbConfirmar");
  EXPECT_EQ(Valor("SELECT GRUPO_COR || FAIXA_PRECO FROM TABPRECO_001 WHERE REGIAO = '003'"), "0000");
  EXPECT_EQ(Valor("SELECT PRECO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "29,9");

  NovaLinha("003", "CAM01", "00", "", {{"00", "41"}});
  Clica("SbConfirmar");
  EXPECT_EQ(driver->Last().Text, "Produto já Cadastrado.");
  EXPECT_EQ(Tab().State(), dsBrowse);
  EXPECT_FALSE(C<TPanel>("PainelConfirma")->Visible());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001 WHERE REGIAO = '003'"), "1");

  Clica("btnincluir");
  driver->AnswerModal([](TCustomForm& m) { m.SetModalResult(mrCancel); });  // leaving the empty table code
  C<TDBRadioGroup>("RgTipo")->SelectByUser(1);
  EXPECT_EQ(C<TDBRadioGroup>("RgTipo")->ItemIndex(), 1);
  Texto("EdtCodReg", "003");
  Texto("EdtCodArt", "CAM01");
  Texto("EdtCodGru", "00");
  Texto("edtPreco00", "12");
  Clica("SbConfirmar");
  EXPECT_EQ(Linhas("SELECT TIPO, DESC_PRODUTO FROM TABPRECO_001 WHERE REGIAO = '003' ORDER BY TIPO"),
            "M|MALHA CAMISETA\nP|CAMISETA BASICA\n");
  EXPECT_EQ(Valor("SELECT PRECO FROM MATERIAL_001 WHERE CODIGO = 'CAM01'"), "");

  driver->AnswerModal([](TCustomForm& m) { m.SetModalResult(mrCancel); });  // the table search, given up
  NovaLinha("XYZ", "CAL01", "00", "", {{"00", "1"}});
  driver->Shown.clear();
  Clica("SbConfirmar");
  EXPECT_EQ(Mostrado(), "Código da tabela inválido.");
  EXPECT_EQ(Tab().State(), dsInsert);
  Clica("SbDesistir");

  ASSERT_TRUE(Tab().Locate("REGIAO;TIPO", std::vector<Variant>{Variant("003"), Variant("P")}));
  Clica("BtnAltera");
  EXPECT_FALSE(C<TControl>("EdtCodReg")->Enabled());
  Texto("edtPreco00", "42,5");
  Clica("SbConfirmar");
  EXPECT_EQ(Valor("SELECT PRECO_00 FROM TABPRECO_001 WHERE REGIAO = '003' AND TIPO = 'P'"), "42,5");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE OPERACAO = 'Alteração' AND TELA = 'TABELA PRECO'"),
            "ALTERACAO DE PRECO, PRODUTO:CAM01 NA TABELA 003. PRECO 42,50");
}

// "Duplicar Registro" starts a new row with the current one's keys and no prices; "... com preços" also
// copies the prices; neither works while a row is being edited.
TEST_P(VenTabPrecoTest, DuplicarRegistro) {
  Parametro("VEN", 190, "S");
  ASSERT_NE(Tela("TfmVenTabPreco"), nullptr);
  ASSERT_TRUE(Tab().Locate("REGIAO;CODIGO", std::vector<Variant>{Variant("001"), Variant("CAM01")}));
  Clica("BtnAltera");
  // The list that offers the menu is disabled while a row is edited: the user cannot reach it.
  EXPECT_THROW(UserMenuClick(C<TMenuItem>("DuplicarRegistro1")), EInvalidOperation);
  EXPECT_EQ(Tab().State(), dsEdit);
  Clica("SbDesistir");
  for (bool comPrecos : {false, true}) {
    SCOPED_TRACE(comPrecos);
    ASSERT_TRUE(Tab().Locate("REGIAO;CODIGO;GRUPO_COR",
                             std::vector<Variant>{Variant("001"), Variant("CAM01"), Variant("00")}));
    UserMenuClick(C<TMenuItem>(comPrecos ? "DuplicarRegistrocomprecos1" : "DuplicarRegistro1"));
    ASSERT_EQ(Tab().State(), dsInsert);
    EXPECT_EQ(Tab().FieldByName("CODIGO")->AsString(), "CAM01");
    EXPECT_EQ(Tab().FieldByName("REGIAO")->AsString(), "001");
    EXPECT_EQ(Tab().FieldByName("PRECO_28")->AsFloat(), comPrecos ? 27.5 : 0);
    Texto("EdtCodGru", comPrecos ? "01" : "02");
    Clica("SbConfirmar");
  }
  EXPECT_EQ(Linhas("SELECT GRUPO_COR, PRECO_00, PRECO_28 FROM TABPRECO_001 WHERE CODIGO = 'CAM01' ORDER BY GRUPO_COR"),
            "00|25|27,5\n01|25|27,5\n02||\n");
}

// The filter by collection narrows the grid to its products (a collection without products narrows
// nothing); when price rows are shared by every company and tables are not, rows of other companies'
// tables are neither shown nor reached.
TEST_P(VenTabPrecoTest, Filtros) {
  Sql("INSERT INTO COLECAO_001 (CODIGO, DESCRICAO) VALUES ('09', 'VAZIA')");
  ASSERT_NE(Tela("TfmVenTabPreco"), nullptr);
  auto codigos = [&] {
    std::set<std::string> r;
    for (Tab().First(); !Tab().Eof(); Tab().Next())
      r.insert(Tab().FieldByName("REGIAO")->AsString() + "/" + Tab().FieldByName("CODIGO")->AsString());
    std::string t;
    for (const auto& x : r) t += (t.empty() ? "" : " ") + x;
    return t;
  };
  EXPECT_EQ(codigos(), "001/BER01 001/CAL01 001/CAM01");
  for (auto [colecao, esperado] : {std::pair{"01", "001/CAM01"}, {"09", "001/BER01 001/CAL01 001/CAM01"}}) {
    C<TEdit>("EdtCol")->SetText(colecao);
    Clica("BitBtn2");
    EXPECT_EQ(codigos(), esperado) << colecao;
  }
  f->Close();
  ProcessMessages();

  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) "
      "VALUES ('999', '0', '00', '0', 'CAM01', '00', 'P', 1)");
  Sql("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('TABPRECO_001')");
  Tabela->CarregaArqLocal();
  ASSERT_NE(Tela("TfmVenTabPreco"), nullptr);
  EXPECT_EQ(codigos(), "001/BER01 001/CAL01 001/CAM01");
  C<TEdit>("EdtCol")->SetText("");
  C<TEdit>("EdtCodigoTabela")->SetText("999");
  Clica("BitBtn2");
  EXPECT_EQ(codigos(), "");
}

// The code list of a collection: groups of 1000 then 999 codes, OR-ed; none for an empty list.
TEST(TabPrecoRegras, CondicaoDeCodigos) {
  EXPECT_EQ(precos::CondicaoCodigos({}), "");
  EXPECT_EQ(precos::CondicaoCodigos({"'A'", "'B'"}), "((CODIGO IN ('A','B')))");
  for (auto [n, grupos] : {std::pair{1000, 1}, {1001, 2}, {1999, 2}, {2000, 3}}) {
    std::vector<String> c;
    for (int i = 0; i < n; ++i) c.push_back("'" + IntToStr(i) + "'");
    const String s = precos::CondicaoCodigos(c, "T.CODIGO");
    int achados = 0;
    for (size_t p = s.find("T.CODIGO IN"); p != String::npos; p = s.find("T.CODIGO IN", p + 1)) ++achados;
    EXPECT_EQ(achados, grupos) << n;
    if (n > 1000) EXPECT_NE(s.find("'999')) OR (T.CODIGO IN ('1000'"), String::npos) << n;
    if (n == 2000) EXPECT_NE(s.find("'1998')) OR (T.CODIGO IN ('1999'"), String::npos);
  }
}

// The readjusted price: the pattern of the decimals rounds halves away from zero, then four decimals.
TEST(TabPrecoRegras, Reajuste) {
  struct Caso {
    double preco, valor;
    bool percentual;
    int decimais;
    double esperado;
  } casos[] = {
      {12.345, 10, true, 2, 13.58},   // 13.5795
      {10, -1.5, false, 2, 8.5},     {10.4, 0.1, false, 0, 11},  // 10.5 away from zero
      {20, 10, true, -1, 22},        {3.33333, 0, false, 4, 3.3333}, {1, 12.5, true, 3, 1.125},
  };
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(precos::Reajusta(c.preco, c.valor, c.percentual, c.decimais), c.esperado)
        << c.preco << " " << c.valor << " " << c.decimais;
  EXPECT_EQ(precos::ColunaPrazo(1), "PRECO_00");
  EXPECT_EQ(precos::ColunaPrazo(14), "PRECO_91");
}

VX_DB_SERVERS(VenTabPrecoTest);

}  // namespace
