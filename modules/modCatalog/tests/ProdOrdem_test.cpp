// The standard grade: a grade built from the stock items, loaded and saved by type with the stored
// start marker kept, the sequences set on every type, and a quantity spread over the sizes.
#include <gtest/gtest.h>

#include "Catalogo.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/dbgrids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ProdOrdemTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE PRODUTO_001 SET FAIXA = '01' WHERE CODIGO = 'CAM01'");
    for (const char* cor : {"AZ", "PR"})
      for (const char* tam : {"P", "M", "G"})
        Sql(std::string("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE) VALUES ('CAM01', '") +
            cor + "', '" + tam + "', '0001', '000000', '1', 0)");
    Sql("INSERT INTO PRODUTO_ORDEM_001 (CODIGO, TIPO, COR, TAM, ORDEM, PERCENTUAL, PARTIDA, ATIVO) "
        "VALUES ('CAM01', 'V', 'AZ', 'P', 2, 2, 5, 'S')");
    Sql("INSERT INTO PRODUTO_ORDEM_001 (CODIGO, TIPO, COR, TAM, ORDEM, PERCENTUAL) VALUES ('CAM01', 'P', 'AZ', 'P', 40, 40)");
  }
  TForm* Abre() {
    Entra("MASTER");
    TForm* f = AbreTela("modCatalog", "TfmProdOrdem");
    if (!f) return f;
    f->SetActiveControl(Comp<TEdit>(f, "edtProd"));
    Comp<TEdit>(f, "edtProd")->SetText("CAM01");
    f->SetActiveControl(Comp<TWinControl>(f, "btnincluir"));  // leaving the code loads the grade
    return f;
  }
  void Celula(TClientDataSet* d, const char* cor, const char* tam, double v) {
    ASSERT_TRUE(d->Locate("COR", Variant(cor)));
    d->Edit();
    d->FieldByName(tam)->SetAsFloat(v);
    d->Post();
  }
};

TEST_P(ProdOrdemTest, GravaGradeDoTipo) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* grade = Comp<TClientDataSet>(f, "TbProdutoOrdem");
  ASSERT_EQ(grade->RecordCount(), 2);
  EXPECT_EQ(grade->Fields().Fields(3)->FieldName(), "P");  // the sizes in the range's order
  EXPECT_EQ(grade->Fields().Fields(5)->FieldName(), "G");
  ASSERT_TRUE(grade->Locate("COR", Variant("AZ")));
  EXPECT_EQ(grade->FieldByName("P")->AsFloat(), 2);
  EXPECT_EQ(grade->FieldByName("ATIVO")->AsString(), "Sim");
  Celula(grade, "AZ", "M", 2.5);
  Celula(grade, "PR", "G", 0);
  EXPECT_EQ(Comp<TEdit>(f, "edtTotal")->Text(), "4,5");
  Celula(Comp<TClientDataSet>(f, "TbSequencia"), "AZ", "P", 7);
  UserClick(Comp<TBitBtn>(f, "btnincluir"));
  EXPECT_EQ(Linhas("SELECT TIPO, COR, TAM, ORDEM, PERCENTUAL, SEQUENCIA, PARTIDA, ATIVO FROM PRODUTO_ORDEM_001 "
                   "ORDER BY TIPO, COR, TAM"),
            "P|AZ|P|40|40|7||\nV|AZ|M|2|2,5|0|5|S\nV|AZ|P|2|2|7|5|S\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'GRADE PRODUTO'"), "ALTERACAO DA GRADE DO PRODUTO CAM01 TIPO VOZUV");
}

// "Projeção(%)": a quantity spread over the sizes of a colour, the last size taking the remainder;
// the spread is offered for that type only.
TEST_P(ProdOrdemTest, DistribuiPercentual) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto* menu = Comp<TPopupMenu>(f, "PopupMenu1");
  menu->Popup(0, 0);
  EXPECT_FALSE(Comp<TMenuItem>(f, "Inserirpercentualnacor1")->Enabled());
  auto* tipo = Comp<TComboBox>(f, "cbTipo");
  tipo->SelectByUser(4);
  menu->Popup(0, 0);
  EXPECT_TRUE(Comp<TMenuItem>(f, "Inserirpercentualnacor1")->Enabled());
  auto* grade = Comp<TClientDataSet>(f, "TbProdutoOrdem");
  ASSERT_TRUE(grade->Locate("COR", Variant("PR")));
  driver->AnswerInput("100");
  UserMenuClick(Comp<TMenuItem>(f, "Inserirpercentualnacor1"));
  EXPECT_EQ(grade->FieldByName("P")->AsFloat(), 33);
  EXPECT_EQ(grade->FieldByName("M")->AsFloat(), 33);
  EXPECT_EQ(grade->FieldByName("G")->AsFloat(), 34);
  UserMenuClick(Comp<TMenuItem>(f, "Aplicaratodos1"));
  EXPECT_EQ(Comp<TEdit>(f, "edtTotal")->Text(), "200");
  UserClick(Comp<TBitBtn>(f, "btnincluir"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_ORDEM_001 WHERE TIPO = 'PJ'"), "6");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'GRADE PRODUTO'"),
            "INCLUSAO DA GRADE DO PRODUTO CAM01 TIPO PROJEÇÃO(%)");
}

// The grids' columns: "Ativo" (Sim/Não, for "Vozuv" only), colour and description read-only; in
// "Ativo" only S and N are typed, and Tab posts the row.
TEST_P(ProdOrdemTest, ColunasETeclasDaGrade) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto titulos = [&](const char* nome) {
    std::string r;
    TDBGridColumns& c = Comp<TDBGrid>(f, nome)->Columns();
    for (int i = 0; i < c.Count(); ++i) r += std::string(c[i]->Title().Caption()) + (c[i]->ReadOnly() ? "*" : "") + "|";
    return r;
  };
  EXPECT_EQ(titulos("DBGridProdutoOrdem"), "Ativo|Cor*|Desc. Cor*|P|M|G|");
  EXPECT_EQ(titulos("GridSequencia"), "Cor*|Desc. Cor*|P|M|G|");
  auto* grid = Comp<TDBGrid>(f, "DBGridProdutoOrdem");
  EXPECT_EQ(grid->Columns()[0]->PickList().Count(), 2);
  auto* grade = Comp<TClientDataSet>(f, "TbProdutoOrdem");
  ASSERT_TRUE(grade->Locate("COR", Variant("PR")));
  f->SetActiveControl(grid);
  grid->SetSelectedField(grade->FieldByName("ATIVO"));
  f->TypeText("x");
  EXPECT_FALSE(grid->EditorMode());
  f->TypeText("n");
  f->PressKey(VK_TAB);
  EXPECT_EQ(grade->State(), dsBrowse);
  EXPECT_EQ(grade->FieldByName("ATIVO")->AsString(), "Não");
  UserClick(Comp<TBitBtn>(f, "btnincluir"));  // a row without quantities stores nothing
  Comp<TEdit>(f, "edtProd")->SetText("CAM01");
  f->SetActiveControl(Comp<TWinControl>(f, "edtProd"));
  f->SetActiveControl(grid);
  Comp<TComboBox>(f, "cbTipo")->SelectByUser(3);
  EXPECT_EQ(titulos("DBGridProdutoOrdem"), "Cor*|Desc. Cor*|P|M|G|");
}

INSTANTIATE_TEST_SUITE_P(Firebird, ProdOrdemTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace

namespace {

// The product screen's "Grade" opens the grade by name on its product.
TEST_P(ProdOrdemTest, AbertaPeloCadastroDeProdutos) {
  Entra("MASTER");
  TForm* f = AbreTela("modCatalog", "TfmProdutoCod");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->tbProduto->Locate("CODIGO", Variant("CAM01")));
  UserClick(Comp<TBitBtn>(f, "BitBtn7"));
  auto* grade = dynamic_cast<TForm*>(Application->FindComponent("fmProdOrdem"));
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(Comp<TEdit>(grade, "edtProd")->Text(), "CAM01");
  EXPECT_EQ(Comp<TClientDataSet>(grade, "TbProdutoOrdem")->RecordCount(), 2);
}

}  // namespace
