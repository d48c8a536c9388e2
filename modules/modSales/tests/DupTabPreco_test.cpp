// The table duplication opened from the price-table screen: a copy into an empty table equals its source
// but for the table code, its description and the e-commerce identifier; into a table with rows, "Não"
// adds only what is missing and "Sim" also overwrites the prices; the collection filter of the screen
// narrows the copy; a blank or unknown target is refused.
#include <gtest/gtest.h>

#include "Precos.h"
#include "Tabela.h"
#include "VXTable.h"

using namespace vcl;

namespace {

class DupTabPrecoTest : public PrecosTeste {
 protected:
  void SetUp() override {
    PrecosTeste::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE TABPRECO_001 SET DESCRICAO = 'TABELA PADRAO', PROMOCAO = 'S', LIBERADO = 'N', MARGEN = 12.5, "
        "DATA = '2024-01-15', QTDE_MIN = 4, DESC_PRODUTO = 'CAMISETA', ID_ECOM = 'E1' WHERE CODIGO = 'CAM01'");
  }
  // "&Duplicar" on the current row of table 001 into the target, answering the replace question when given.
  void Duplica(const std::string& destino, TMsgDlgBtn resposta = mbCancel, bool pergunta = false) {
    ASSERT_TRUE(Tabela->tbTabPreco->Locate("REGIAO", Variant("001")));
    driver->AnswerModal([&](TCustomForm& m) {
      EXPECT_EQ(m.Caption(), "Duplicar Tabela de Preço");
      EXPECT_EQ(dynamic_cast<TEdit*>(m.FindComponent("EdtTab1"))->Text(), "001");
      auto* novo = dynamic_cast<TEdit*>(m.FindComponent("EdtTab2"));
      if (destino.empty()) driver->AnswerModal([](TCustomForm& b) { b.SetModalResult(mrCancel); });  // the search
      novo->SetText(destino);
      if (pergunta) driver->Answer(resposta);
      UserClick(dynamic_cast<TControl*>(m.FindComponent("BitBtn1")));
      if (m.ModalResult() == mrNone) m.SetModalResult(mrCancel);
    });
    Clica("BitBtn3");
  }
  static constexpr const char* kColunas =
      "CODIGO, GRUPO_COR, FAIXA_PRECO, COR, VARIANTE, TIPO, DESC_PRODUTO, PRECO_00, PRECO_28, PRECO_MEDIO, QTDE_MIN, "
      "PROMOCAO, LIBERADO, MARGEN, DATA";
  // The compared columns of a table's rows.
  static std::string Da(const char* regiao) {
    return std::string("SELECT ") + kColunas + " FROM TABPRECO_001 WHERE REGIAO = '" + regiao + "' ORDER BY CODIGO";
  }
};

TEST_P(DupTabPrecoTest, CopiaParaTabelaVazia) {
  ASSERT_NE(Tela("TfmVenTabPreco"), nullptr);
  Duplica("003");
  EXPECT_EQ(Linhas(Da("003")), Linhas(Da("001")));
  EXPECT_EQ(Linhas("SELECT DISTINCT DESCRICAO, COALESCE(ID_ECOM, 'nulo') FROM TABPRECO_001 WHERE REGIAO = '003'"),
            "ATACADO|\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'DUPLICA TABELA PRECO'"), "TABELA 001 DUPLICADA PARA 003");
  EXPECT_EQ(Valor("SELECT OPERACAO FROM LOG WHERE TELA = 'DUPLICA TABELA PRECO'"), "Inclusão");
}

TEST_P(DupTabPrecoTest, TabelaComPrecos) {
  Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, QTDE_MIN) "
      "VALUES ('003', '0', '00', '0', 'CAM01', '00', 'P', 1, 9)");
  ASSERT_NE(Tela("TfmVenTabPreco"), nullptr);
  Duplica("003", mbCancel, true);
  EXPECT_NE(Mostrado().find("Atenção. Tabela \"003\" com preços já cadastrados. Deseja Substituir?"), std::string::npos);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABPRECO_001 WHERE REGIAO = '003'"), "1");
  Duplica("003", mbNo, true);
  EXPECT_EQ(Linhas("SELECT CODIGO, PRECO_00, QTDE_MIN FROM TABPRECO_001 WHERE REGIAO = '003' ORDER BY CODIGO"),
            "BER01|40|\nCAL01|80|\nCAM01|1|9\n");
  Duplica("003", mbYes, true);
  EXPECT_EQ(Linhas("SELECT CODIGO, PRECO_00, PRECO_28, QTDE_MIN FROM TABPRECO_001 WHERE REGIAO = '003' ORDER BY CODIGO"),
            "BER01|40|45|\nCAL01|80|88|\nCAM01|25|27,5|9\n");
}

// After "Filtrar" by a collection only its products are copied; a blank target asks again.
TEST_P(DupTabPrecoTest, ColecaoEDestinoInvalido) {
  ASSERT_NE(Tela("TfmVenTabPreco"), nullptr);
  C<TEdit>("EdtCol")->SetText("01");
  Clica("BitBtn2");
  Duplica("");
  EXPECT_EQ(driver->Last().Text, "Nova tabela inválida.");
  Duplica("777");
  EXPECT_EQ(driver->Last().Text, "Nova Tabela Inválida.");
  Duplica("003");
  EXPECT_EQ(Linhas("SELECT CODIGO FROM TABPRECO_001 WHERE REGIAO = '003'"), "CAM01\n");
}

VX_DB_SERVERS(DupTabPrecoTest);

}  // namespace
