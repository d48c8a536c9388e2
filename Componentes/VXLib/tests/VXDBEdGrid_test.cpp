#include <gtest/gtest.h>

#include "VXDBEdGrid.h"
#include "VXEditGridPesquisa.h"
#include "VXQuery.h"
#include "grid_support.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class BoundLookup : public gridtest::SearchDbTest {
protected:
  void SetUp() override {
    SearchDbTest::SetUp();
    if (IsSkipped()) return;
    tela = CreateForm<TForm>(Application);
    tela->SetBounds(0, 0, 800, 600);
    pedido = new TClientDataSet(tela);
    pedido->FieldDefs().Add("NUMERO", ftInteger);
    pedido->FieldDefs().Add("CODCLI", ftString, 10);
    pedido->CreateDataSet();
    pedido->AppendRecordValues({Variant(1), Variant("2")});
    pedido->AppendRecordValues({Variant(2), Variant("9")});
    pedido->First();
    ds = new TDataSource(tela);
    ds->SetDataSet(pedido);
    outro = new TEdit(tela);
    outro->SetParent(tela);
    outro->SetTabStop(true);
    outro->SetBounds(10, 200, 100, 21);
  }
  TForm* tela = nullptr;
  TClientDataSet* pedido = nullptr;
  TDataSource* ds = nullptr;
  TEdit* outro = nullptr;
};

TEST_P(BoundLookup, FieldChangesShowTheDescriptionAndAChoiceWritesTheKey) {
  DefinePesquisaCliente();
  auto* e = new TVXDBEdGrid(tela);
  e->SetParent(tela);
  e->SetBounds(10, 10, 300, 21);
  e->SetTabStop(true);
  e->Database = &db;
  e->SQLCampoChave = "CODIGO";  // given on the screen: kept when the definition loads
  e->SetTabela("CLIENTE");
  e->SetDataSource(ds);
  e->SetDataField("CODCLI");
  int escolhas = 0;
  e->AfterIncluirValor = [&](TObject*) { ++escolhas; };
  e->Loaded();
  EXPECT_EQ(UpperCase(e->SQLCampoPesquisa), "NOME");  // a single return column without COALESCE
  ASSERT_EQ(e->Chips().size(), 1u);
  EXPECT_EQ(e->Chips()[0]->TEdit::Text(), "JOAO D'AVILA");
  EXPECT_EQ(e->Text(), "2");
  EXPECT_EQ(pedido->State(), dsBrowse);  // the key the field holds is not written again
  pedido->Next();
  EXPECT_TRUE(e->Chips().empty());  // key 9 does not exist
  tela->Show();
  tela->SetActiveControl(e);
  tela->TypeText("pe");  // searches at once, no delay
  ASSERT_TRUE(e->GridAberto());
  EXPECT_EQ(e->Query()->RecordCount(), 1);
  tela->PressKey(VK_RETURN);
  EXPECT_EQ(pedido->FieldByName("CODCLI")->AsString(), "4");
  ASSERT_EQ(e->Chips().size(), 1u);
  EXPECT_EQ(e->Chips()[0]->TEdit::Text(), "PEDRO");
  EXPECT_EQ(escolhas, 1);
  EXPECT_EQ(tela->ActiveControl(), outro);
  pedido->Post();
  tela->SetActiveControl(e);
  tela->TypeText("x");
  tela->PressKey(VK_DELETE);  // with a chip shown: the field is emptied even while typing
  EXPECT_TRUE(pedido->FieldByName("CODCLI")->IsNull() || pedido->FieldByName("CODCLI")->AsString().empty());
  EXPECT_TRUE(e->Chips().empty());
  pedido->Cancel();
  pedido->First();
  ASSERT_EQ(e->Chips().size(), 1u);
  e->ClicaLimpar();  // the clear image: chip gone, field kept
  EXPECT_TRUE(e->Chips().empty());
  EXPECT_EQ(pedido->FieldByName("CODCLI")->AsString(), "2");
}

TEST_P(BoundLookup, WheelEitherWayEntersTheListOnlyFromTheFocusedEdit) {
  DefinePesquisaCliente();
  auto* e = new TVXDBEdGrid(tela);
  e->SetParent(tela);
  e->SetBounds(10, 10, 300, 21);
  e->SetTabStop(true);
  e->Database = &db;
  e->SetTabela("CLIENTE");
  e->SetDataSource(ds);
  e->SetDataField("CODCLI");
  e->Loaded();
  int entradas = 0;
  e->BeforeEnterGrid = [&](TObject*) { ++entradas; };
  tela->Show();
  tela->SetActiveControl(outro);
  e->MouseWheelUp();
  EXPECT_FALSE(e->GridAberto());
  tela->SetActiveControl(e);
  e->MouseWheelUp();
  ASSERT_TRUE(e->GridAberto());
  EXPECT_EQ(tela->ActiveControl(), e->GridConsulta());
  EXPECT_EQ(entradas, 1);
  tela->SetActiveControl(e);  // back in the edit: the list closes
  EXPECT_FALSE(e->GridAberto());
  e->MouseWheelDown();
  EXPECT_TRUE(e->GridAberto());
  EXPECT_EQ(tela->ActiveControl(), e->GridConsulta());
  EXPECT_EQ(entradas, 2);
}

TEST_P(BoundLookup, OlderEditMatchesWordsAnywhereAndFillsFieldObjects) {
  auto* e = new TVXEditGridPesquisa(tela);
  e->SetParent(tela);
  e->SetBounds(10, 10, 300, 21);
  e->SetTabStop(true);
  e->Database = &db;
  e->SQLConsulta().SetText("SELECT CODIGO, NOME, CIDADE FROM CLIENTE_001");
  e->SQLCampoRetorno = "NOME";
  e->SQLCampoPesquisa = "NOME";
  tela->Show();
  tela->SetActiveControl(e);
  e->SetText("ana");
  e->PesquisaDados();
  EXPECT_EQ(e->Query()->RecordCount(), 2);  // begins with (ANA MARIA) and ends with (MARIANA)
  e->SetText("pedro ana");
  e->PesquisaDados();
  EXPECT_EQ(e->Query()->RecordCount(), 0);  // both words must match
  e->Clear();
  tela->PressKey(VK_NEXT);
  AdvanceClock(1000);
  EXPECT_FALSE(e->GridAberto());  // Page Down does not open the list
  tela->PressKey(VK_SHIFT);
  AdvanceClock(499);
  EXPECT_FALSE(e->GridAberto());
  AdvanceClock(1);
  EXPECT_TRUE(e->GridAberto());  // Shift alone opens it half a second later
  e->TerminaPesquisa();
  tela->TypeText("joa");
  AdvanceClock(500);
  ASSERT_TRUE(e->GridAberto());
  tela->PressKey(VK_TAB);  // leaving with a partial text takes the current row
  EXPECT_EQ(e->Text(), "JOAO D'AVILA");
  EXPECT_EQ(e->FieldByName("CIDADE")->AsString(), "GASPAR");
  EXPECT_THROW(e->FieldByName("NOME")->AsDate(), EConvertError);
  e->Clear();
  EXPECT_EQ(e->Text(), "");
  EXPECT_TRUE(e->IsEmpty());
}

VX_DB_SERVERS(BoundLookup);

}  // namespace
