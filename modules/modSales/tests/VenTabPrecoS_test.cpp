// The simple price-table screen: one row per table, item and type whatever its colour group; a row of
// the default table carries its price and description into the item; the readjustment of the first
// price of a product group in the filtered table; "Excluir Tabela" with its counts, as one operation.
#include <gtest/gtest.h>

#include <algorithm>

#include "Precos.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"

using namespace vcl;

namespace {

class VenTabPrecoSTest : public PrecosTeste {
 protected:
  TVXTable& Tab() { return *Tabela->tbTabPreco; }
  void NovaLinha(const char* tabela, const char* item, const char* preco) {
    Clica("btnincluir");
    Texto("EdtCodReg", tabela);
    Texto("EdtCodArt", item);
    Texto("edtPreco00", preco);
  }
  // Rows of the grid as "table/item/type", in the grid's order.
  std::string Grade() {
    std::string r;
    for (Tab().First(); !Tab().Eof(); Tab().Next())
      r += (r.empty() ? "" : " ") + std::string(Tab().FieldByName("REGIAO")->AsString()) + "/" +
           std::string(Tab().FieldByName("CODIGO")->AsString()) + "/" + std::string(Tab().FieldByName("TIPO")->AsString());
    return r;
  }
};

// A new row of another table leaves the item alone; a second row of the same table and item is refused
// even with another colour group and stays in entry; altering the default table's row copies price and
// description into the item; an unknown table is refused with nothing written.
TEST_P(VenTabPrecoSTest, ConfirmacaoEPrecoDoItem) {
  Sql("UPDATE TABPRECO_001 SET GRUPO_COR = '02' WHERE CODIGO = 'CAM01'");
  ASSERT_NE(Tela("TfmVenTabPrecoS"), nullptr);
  EXPECT_EQ(C<TEdit>("EdtCodigoTabela")->Text(), "001");
  NovaLinha("003", "CAM01", "40");
  EXPECT_EQ(C<TEdit>("EdtCusto")->Text(), "12,00");
  Clica("SbConfirmar");
  EXPECT_EQ(Mostrado(), "");
  EXPECT_EQ(Linhas("SELECT TIPO, DESCRICAO, DESC_PRODUTO, PRECO_00, LIBERADO, GRUPO_COR FROM TABPRECO_001 "
                   "WHERE REGIAO = '003'"),
            "P|ATACADO|CAMISETA BASICA|40|S|00\n");
  EXPECT_EQ(Valor("SELECT PRECO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "29,9");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'TABELA DE PRECO'"),
            "INCLUSAO DE PRECO. TABELA 003, PRODUTO CAM01, PRECO 40,00");

  NovaLinha("001", "CAM01", "26");
  Clica("SbConfirmar");
  EXPECT_EQ(Mostrado(), "Item já cadastrado nesta tabela.");
  EXPECT_EQ(Tab().State(), dsInsert);
  Clica("SbDesistir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001 WHERE REGIAO = '001' AND CODIGO = 'CAM01'"), "1");

  ASSERT_TRUE(Tab().Locate("REGIAO;CODIGO", std::vector<Variant>{Variant("001"), Variant("CAM01")}));
  Clica("BtnAltera");
  EXPECT_FALSE(C<TControl>("EdtCodArt")->Enabled());
  Texto("EdtDesArt", "CAMISETA LISA");
  Texto("edtPreco00", "31,5");
  Clica("SbConfirmar");
  EXPECT_EQ(Linhas("SELECT PRECO, DESCRICAO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "31,5|CAMISETA LISA\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE OPERACAO = 'Alteração' AND DESCRICAO = "
                  "'ALTERACAO DE PRECO. TABELA 001, PRODUTO CAM01, PRECO 31,50'"),
            "1");
  EXPECT_FALSE(C<TPanel>("PainelConfirma")->Visible());

  driver->AnswerModal([](TCustomForm& m) { m.SetModalResult(mrCancel); });  // the table search, given up
  NovaLinha("XYZ", "CAL01", "1");
  driver->Shown.clear();
  Clica("SbConfirmar");
  EXPECT_EQ(Mostrado(), "Código da tabela inválido.");
  EXPECT_EQ(Tab().State(), dsInsert);
  Clica("SbDesistir");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001 WHERE REGIAO = 'XYZ'"), "0");
}

// Without a table the filter shows every row and keeps "&Atualizar" hidden; with one, 10 % on group G1
// turns the first row of CAM01 from 25 into 27,5 (the item too, the table being the default one), leaves
// its second row, the other group's products and a material of the same code alone; in another table
// 20 becomes 22 and the item keeps its price.
TEST_P(VenTabPrecoSTest, FiltroEReajuste) {
  Sql("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO) VALUES ('CAM01', 'MALHA', 'KG', 'S')");
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) VALUES "
      "('001', '0', '01', '0', 'CAM01', '00', 'P', 50)");
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) VALUES "
      "('001', '0', '00', '0', 'CAM01', '00', 'M', 7)");
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) VALUES "
      "('003', '0', '00', '0', 'CAM01', '00', 'P', 20)");
  ASSERT_NE(Tela("TfmVenTabPrecoS"), nullptr);
  C<TEdit>("EdtCodigoTabela")->SetText("");
  Clica("BitBtn2");
  EXPECT_FALSE(C<TControl>("btnAtualizarPreco")->Visible());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001"), std::to_string(Tab().RecordCount()));

  struct Caso {
    const char* tabela;
    std::string depois;  // the prices of CAM01 and CAL01 in the table, then the items' prices
  } casos[] = {
      {"001", "001|00|M|7 001|01|P|50 001|00|P|27,5 003|00|P|20 | 27,5 89,9"},
      {"003", "001|00|M|7 001|01|P|50 001|00|P|27,5 003|00|P|22 | 27,5 89,9"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    C<TEdit>("EdtCodigoTabela")->SetText(c.tabela);
    Clica("BitBtn2");
    EXPECT_TRUE(C<TTabSheet>("TabSheet2")->TabVisible());
    EXPECT_TRUE(C<TControl>("btnAtualizarPreco")->Visible());
    EXPECT_EQ(Grade().find(std::string(c.tabela) == "001" ? "003/" : "001/"), std::string::npos) << Grade();
    Clica("BtnAltera");  // the readjustment tab is reached from an alteration
    C<TPageControl>("PageControl1")->SelectTabByUser(C<TTabSheet>("TabSheet2"));
    C<TEdit>("EdtCodGru")->SetText("G1");
    C<TEdit>("EdtPerc")->SetText("10");
    driver->Answer(mbYes);
    Clica("btnAtualizarPreco");
    std::string r = Linhas("SELECT REGIAO, GRUPO_COR, TIPO, PRECO_00 FROM TABPRECO_001 WHERE CODIGO = 'CAM01' "
                           "ORDER BY REGIAO, TIPO, GRUPO_COR DESC");
    std::replace(r.begin(), r.end(), '\n', ' ');
    r += "| " + Valor("SELECT PRECO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'") + " " +
         Valor("SELECT PRECO FROM PRODUTO_001 WHERE CODIGO = 'CAL01'");
    EXPECT_EQ(r, c.depois);
    EXPECT_EQ(C<TEdit>("EdtPerc")->Text(), "0");
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'AJUSTADO PRECO DOS PRODUTOS DA TAB. PRECO 003 EM "
                  "10%. GRUPO = G1 LINHA =  MARCA = '"),
            "1");
}

// "Excluir Tabela" names how many rows of each kind go; No deletes nothing; Yes deletes every row of
// the filter's table, finishing-service rows included, whatever the grid shows, and no other table's.
TEST_P(VenTabPrecoSTest, ExcluirTabela) {
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) VALUES "
      "('003', '0', '00', '0', 'CAM01', '00', 'P', 20)");
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) VALUES "
      "('003', '0', '00', '0', 'CAL01', '00', 'P', 60)");
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) VALUES "
      "('003', '01', '00', 'AZ', '0', '00', 'C', 3)");
  ASSERT_NE(Tela("TfmVenTabPrecoS"), nullptr);
  C<TEdit>("EdtCodigoTabela")->SetText("003");
  C<TEdit>("EdtFiltraDesc")->SetText("BERMUDA");
  Clica("BitBtn2");
  EXPECT_EQ(Grade(), "");
  driver->Answer(mbNo);
  Clica("BitBtn1");
  EXPECT_EQ(Mostrado(), "Tem certeza que deseja excluir toda a tabela de preços?\n\nSerão excluídos 3 preços da "
                        "tabela 003: 2 de produtos, 0 de materiais e 1 de beneficiamento.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001 WHERE REGIAO = '003'"), "3");
  driver->Answer(mbYes);
  Clica("BitBtn1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001 WHERE REGIAO = '003'"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001 WHERE REGIAO = '001'"), "3");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE OPERACAO = 'Exclusão' AND CHAVE = '003'"), "1");
  Mostrado();
  Clica("BitBtn1");
  EXPECT_EQ(Mostrado(), "A tabela 003 não tem preços cadastrados.");
}

VX_DB_SERVERS(VenTabPrecoSTest);

}  // namespace
