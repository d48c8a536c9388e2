#include <gtest/gtest.h>

#include "CpoBusca.h"
#include "Pesquisa.h"
#include "VXEdGrid.h"
#include "VXQuery.h"
#include "grid_support.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class LookupEdit : public gridtest::SearchDbTest {
protected:
  void Prepara(TVXEdGrid*& e, bool multi) {
    tela = CreateForm<TForm>(Application);
    tela->SetBounds(0, 0, 800, 600);
    e = new TVXEdGrid(tela);
    e->SetParent(tela);
    e->SetBounds(100, 10, 300, 21);
    e->SetTabStop(true);
    e->SetMultiSelecao(multi);
    e->Database = &db;
    outro = new TEdit(tela);
    outro->SetParent(tela);
    outro->SetTabStop(true);
    outro->SetBounds(100, 100, 100, 21);
    tela->Show();
    tela->SetActiveControl(e);
  }
  TForm* tela = nullptr;
  TEdit* outro = nullptr;
};

TEST_P(LookupEdit, TypingSearchesHalfASecondAfterTheLastKeyAndEnterTakesTheRow) {
  DefinePesquisaCliente();
  TVXEdGrid* e;
  Prepara(e, false);
  e->SetTabela("CLIENTE");
  e->Loaded();
  EXPECT_EQ(e->SQLConsulta().Text(), "SELECT CODIGO, NOME, CIDADE, DT_CAD FROM CLIENTE_001\r\n");
  EXPECT_EQ(UpperCase(e->SQLCampoPesquisa), "COALESCE(NOME,'')||'*'");
  ASSERT_EQ(e->GridColumns().Count(), 4);
  EXPECT_EQ(e->GridColumns()[0]->Title().Caption(), "Código");
  int buscas = 0;
  e->AfterPesquisa = [&](TObject*) { ++buscas; };
  tela->TypeText("mar");
  AdvanceClock(499);
  EXPECT_EQ(buscas, 0);
  EXPECT_FALSE(e->GridAberto());
  AdvanceClock(1);
  EXPECT_EQ(buscas, 1);  // only the check of the last key finds the text unchanged
  ASSERT_TRUE(e->GridAberto());
  EXPECT_EQ(e->Query()->RecordCount(), 2);  // ANA MARIA, MARIANA
  EXPECT_EQ(e->Digitado(), "marIA");        // completion of the first row, selected
  EXPECT_EQ(e->SelecaoDigitada(), "IA");
  tela->PressKey(VK_RETURN);
  EXPECT_EQ(e->Text(), "1");
  EXPECT_EQ(e->TextDesc(), "ANA MARIA");
  EXPECT_EQ(e->FieldByName("cidade")->AsString(), "BLUMENAU");
  EXPECT_EQ(e->FieldByName("DT_CAD")->AsDate(), EncodeDate(2024, 3, 5));
  EXPECT_EQ(e->Digitado(), "");
  EXPECT_EQ(tela->ActiveControl(), outro);  // single selection moves on
  e->SetText("4");  // choosing by key replaces the chip
  EXPECT_EQ(e->TextDesc(), "PEDRO");
  EXPECT_EQ(e->Chips().size(), 1u);
  e->Clear();
  EXPECT_EQ(e->Text(), "4");  // Clear keeps the chip
}

TEST_P(LookupEdit, WordsMatchInAnyOrderAndAHyphenSeparatesThem) {
  DefinePesquisaCliente();
  auto st = db.Driver()->Prepare("UPDATE PESQUISA SET PESQ_RETORNO = :R");
  st->SetParam("R", Variant("NOME\r\nCIDADE"));
  st->Execute();
  db.Commit();
  TVXEdGrid* e;
  Prepara(e, false);
  e->SetTabela("CLIENTE");
  e->Loaded();
  e->SetDigitado("blu-ana");
  e->PesquisaDados(true);
  EXPECT_EQ(e->Query()->RecordCount(), 2);  // ANA MARIA and MARIANA of BLUMENAU
  e->SetDigitado("ana blu");
  e->PesquisaDados(true);
  EXPECT_EQ(e->Query()->RecordCount(), 2);
  e->SetDigitado("gaspar ana");
  e->PesquisaDados(true);
  EXPECT_EQ(e->Query()->RecordCount(), 0);
}

TEST_P(LookupEdit, MultiSelectionChipsQuotesKeysAndRemovesWithKeys) {
  TVXEdGrid* e;
  Prepara(e, true);
  e->SQLConsulta().SetText("SELECT NOME, CIDADE FROM CLIENTE_001");
  e->SQLCampoChave = "NOME";
  e->SQLCampoRetorno().SetText("NOME");
  e->SQLCampoPesquisa = "NOME";
  e->MultiSelecaoBox = true;
  e->Loaded();
  e->SetText("joao d'avila");  // the exact search compares the key as typed: nothing found
  EXPECT_TRUE(e->Chips().empty());
  e->SetText("JOAO D'AVILA");
  e->SetText("PEDRO");
  e->SetText("PEDRO");  // already chosen: nothing added
  ASSERT_EQ(e->Chips().size(), 2u);
  EXPECT_EQ(e->Text(), "JOAO D'AVILA,PEDRO");
  e->AspasText = true;
  EXPECT_EQ(e->Text(), "'JOAO D''AVILA','PEDRO'");
  EXPECT_EQ(e->TextDesc(), "JOAO D'AVILA,PEDRO");
  EXPECT_EQ(UpperCase(e->Chips()[0]->Hint()), "NOME: JOAO D'AVILA\rCIDADE: GASPAR");  // one line per grid column
  e->AspasText = false;
  tela->PressKey(VK_BACK);  // empty edit: the last chip goes
  EXPECT_EQ(e->Text(), "JOAO D'AVILA");
  e->SetText("ANA MARIA");
  tela->PressKey(VK_DELETE);  // the first goes
  EXPECT_EQ(e->Text(), "ANA MARIA");

  // F4: the standard search form in multi-selection; three marked rows become three chips.
  e->Limpar();
  ui.AnswerModal([&](TCustomForm& f) {
    auto& b = static_cast<TfrmCpoBusca&>(f);
    for (const char* n : {"JOAO D'AVILA", "MARIANA", "PEDRO"}) {
      ASSERT_TRUE(b.TbBusca->Locate("NOME", Variant(n)));
      b.DBGrid1->ClickCell(0, b.DBGrid1->CurrentRow());
    }
    UserClick(b.BitBtn2);
  });
  tela->PressKey(VK_F4);
  EXPECT_EQ(e->Text(), "JOAO D'AVILA,MARIANA,PEDRO");
}

TEST_P(LookupEdit, WheelTowardsTheUserEntersTheListAndRequiredShowsWhileEmptyAndUnfocused) {
  DefinePesquisaCliente();
  TVXEdGrid* e;
  Prepara(e, false);
  e->SetTabela("CLIENTE");
  e->Loaded();
  e->SetRequired(true);
  int entradas = 0;
  e->BeforeEnterGrid = [&](TObject*) { ++entradas; };
  EXPECT_EQ(e->TextoRequerido(), "");  // focused
  tela->SetActiveControl(outro);
  EXPECT_EQ(e->TextoRequerido(), "Requerido");
  e->MouseWheelDown();  // the edit has no focus
  EXPECT_FALSE(e->GridAberto());
  tela->SetActiveControl(e);
  e->MouseWheelUp();  // away from the user: nothing
  EXPECT_FALSE(e->GridAberto());
  e->MouseWheelDown();
  ASSERT_TRUE(e->GridAberto());
  EXPECT_EQ(tela->ActiveControl(), e->GridConsulta());
  EXPECT_EQ(entradas, 1);
  EXPECT_EQ(e->Query()->RecordCount(), 4);
  e->MouseWheelDown();  // the list has the focus already
  EXPECT_EQ(entradas, 1);
  tela->PressKey(VK_RETURN);  // takes the first row
  EXPECT_EQ(e->Text(), "1");
  tela->SetActiveControl(outro);
  EXPECT_EQ(e->TextoRequerido(), "");  // a value is chosen
}

TEST_P(LookupEdit, ManyChipsWrapAndTheEditGrows) {
  TVXEdGrid* e;
  Prepara(e, true);
  e->SQLConsulta().SetText("SELECT NOME FROM CLIENTE_001");
  e->SQLCampoChave = "NOME";
  e->SQLCampoRetorno().SetText("NOME");
  e->SQLCampoPesquisa = "NOME";
  e->SetBounds(100, 10, 200, 21);
  e->Loaded();
  for (const char* n : {"ANA MARIA", "JOAO D'AVILA", "MARIANA", "PEDRO"}) e->SetText(n);
  EXPECT_GT(e->Height(), 21);
  EXPECT_EQ(e->Height() % 21, 0);
  EXPECT_LE(e->FormatRect().Left + 48, e->Width());  // room to type after the last chip
  e->Limpar();
  EXPECT_EQ(e->Height(), 21);
}

VX_DB_SERVERS(LookupEdit);

}  // namespace
