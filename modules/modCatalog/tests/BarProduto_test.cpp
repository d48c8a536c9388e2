// The product barcode register: a product missing or without items, a barcode of another item or of
// another row put back, the edits pending until "Confirmar" (one audit row) or undone by "Cancelar".
#include <gtest/gtest.h>

#include "Catalogo.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class BarProdutoTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA) "
             "VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 2, '7891234500014')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA) "
             "VALUES ('CAM01', 'AZ', 'P', '0002', '000000', '2', 1, '7891234500014')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) "
             "VALUES ('CAM01', 'PR', 'P', '0001', '000000', '1', 0)",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA) "
             "VALUES ('CAL01', 'AZ', 'P', '0001', '000000', '1', 0, '7891234500038')",
         })
      Sql(s);
  }
  // Types a barcode in the row of the colour and posts it.
  void Barra(TClientDataSet* tb, const char* cor, const char* barra, const char* cli = nullptr) {
    ASSERT_TRUE(tb->Locate("Cor", Variant(cor)));
    tb->Edit();
    tb->FieldByName("Barra")->SetAsString(barra);
    if (cli) tb->FieldByName("BarraCli")->SetAsString(cli);
    tb->Post();
  }
};

TEST_P(BarProdutoTest, EdicoesPendentesAteConfirmar) {
  Entra("MASTER");
  TForm* f = AbreTela("modCatalog", "TfmBarProduto");
  ASSERT_NE(f, nullptr);
  auto* produto = Comp<TEdit>(f, "EdtBar_Produto");
  auto* tb = Comp<TClientDataSet>(f, "tbTemp_Barra");
  f->SetActiveControl(produto);
  produto->SetText("CAM01");
  f->SetActiveControl(Comp<TWinControl>(f, "BtnFechar"));
  ASSERT_EQ(tb->RecordCount(), 2);
  EXPECT_EQ(Comp<TEdit>(f, "EdtDescricao")->Text(), "CAMISETA BASICA");

  // The grid adds no row: not by moving past the last one, nor by the insert key.
  auto* grade = Comp<TWinControl>(f, "DBGrid1");
  f->SetActiveControl(grade);
  tb->Last();
  f->PressKey(VK_DOWN);
  f->PressKey(VK_INSERT);
  EXPECT_EQ(tb->State(), dsBrowse);
  EXPECT_EQ(tb->RecordCount(), 2);

  Barra(tb, "PR", "7891234500038");  // another product's: put back
  EXPECT_EQ(tb->FieldByName("Barra")->AsString(), "");
  Barra(tb, "PR", "7891234500014");  // the other row's: put back
  EXPECT_EQ(tb->FieldByName("Barra")->AsString(), "");
  Barra(tb, "PR", "7891234500021", "CLI-PR");
  Barra(tb, "AZ", "", "CLI-AZ");  // emptied: accepted, on every quality and deposit
  UserClick(Comp<TBitBtn>(f, "BtnCancelar"));
  EXPECT_EQ(driver->Last().Text, "Atualização desfeita.");
  EXPECT_EQ(Linhas("SELECT COR, BARRA, BARRACLI FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' ORDER BY COR, TIPO"),
            "AZ|7891234500014|\nAZ|7891234500014|\nPR||\n");

  Barra(tb, "PR", "7891234500021", "CLI-PR");
  Barra(tb, "AZ", "", "CLI-AZ");
  UserClick(Comp<TBitBtn>(f, "BtnConfirmar"));
  EXPECT_EQ(driver->Last().Text, "Código(s) de barra atualizado(s) com sucesso.");
  EXPECT_EQ(Linhas("SELECT COR, BARRA, BARRACLI FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' ORDER BY COR, TIPO"),
            "AZ||CLI-AZ\nAZ||CLI-AZ\nPR|7891234500021|CLI-PR\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'PRODUTO'"),
            "ALTERAÇÃO DE CÓDIGO DE BARRAS PRODUTO CAM01\n");
}

TEST_P(BarProdutoTest, ProdutoSemEstoque) {
  Entra("MASTER");
  TForm* f = AbreTela("modCatalog", "TfmBarProduto");
  ASSERT_NE(f, nullptr);
  auto* produto = Comp<TEdit>(f, "EdtBar_Produto");
  Sql("DELETE FROM PA_ITEN_001 WHERE CODIGO = 'CAL01'");
  f->SetActiveControl(produto);
  produto->SetText("CAL01");
  f->SetActiveControl(Comp<TWinControl>(f, "BtnFechar"));
  EXPECT_EQ(driver->Last().Text, "Produto sem estoque, verifique.");
  EXPECT_EQ(produto->Text(), "");
  EXPECT_FALSE(Comp<TControl>(f, "DBGrid1")->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Firebird, BarProdutoTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace
