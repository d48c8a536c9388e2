#include <gtest/gtest.h>

#include "VXDBEdit.h"
#include "VXDateEdit.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class DateEdit : public ::testing::Test {
protected:
  void SetUp() override {
    UseVirtualClock(EncodeDate(2024, 3, 5) + 0.5);
    tela = CreateForm<TForm>(Application);
    tela->SetCaption("Pedidos");
    d = new TVXDateEdit(tela);
    d->SetParent(tela);
    d->SetBounds(100, 50, 88, 21);
    d->SetTabStop(true);
    outro = new TEdit(tela);
    outro->SetParent(tela);
    outro->SetTabStop(true);
    tela->Show();
    tela->SetActiveControl(d);
  }
  void TearDown() override {
    Application->Reset();
    UseWallClock();
  }
  TScriptedUIDriver ui;
  TForm* tela;
  TVXDateEdit* d;
  TEdit* outro;
};

TEST_F(DateEdit, TypingFillsTheMaskInOverwriteMode) {
  tela->TypeText("15032024");
  EXPECT_EQ(d->Text(), "15/03/2024");
  EXPECT_DOUBLE_EQ(d->Date(), EncodeDate(2024, 3, 15));
  d->SetSelStart(0);
  tela->TypeText("/");  // a slash only after the day or the month
  tela->TypeText("a");  // letters other than T are dropped
  EXPECT_EQ(d->Text(), "15/03/2024");
  tela->TypeText("2");  // overwrites the day's first digit
  EXPECT_EQ(d->Text(), "25/03/2024");
  d->SetSelStart(3);
  tela->TypeText(".");  // a blank over the character at the caret
  EXPECT_EQ(d->Text(), "25/ 3/2024");
  d->SetSelStart(4);
  tela->PressKey(VK_BACK);  // the previous character becomes a blank, the caret stays on it
  EXPECT_EQ(d->Text(), "25/ 3/2024");
  EXPECT_EQ(d->SelStart(), 3);
  d->SelectAll();
  tela->TypeText("1");  // the whole text selected: the character replaces it
  EXPECT_EQ(d->Text(), "1");
}

TEST_F(DateEdit, TGivesTheTypedDateOrTodayAndInvalidDatesAreReportedOnExit) {
  d->SetText("31/12/2023");
  d->SetSelStart(10);
  tela->TypeText("t");
  EXPECT_EQ(d->Text(), "31/12/2023");
  d->SetText("15/  /    ");
  tela->TypeText("T");
  EXPECT_EQ(d->Text(), "05/03/2024");
  d->SetText("31/02/2024");
  EXPECT_DOUBLE_EQ(d->Date(), Now());  // no valid date: the clock, not 0
  tela->PressKey(VK_TAB);
  EXPECT_TRUE(ui.Shown.empty());  // ValidaData off
  d->ValidaData = true;
  for (const char* ok : {"", TVXDateEdit::MascaraVazia}) {
    tela->SetActiveControl(d);
    d->SetText(ok);
    tela->SetActiveControl(outro);
    EXPECT_TRUE(ui.Shown.empty()) << ok;
  }
  tela->SetActiveControl(d);
  d->SetText("31/02/2024");
  tela->SetActiveControl(outro);
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text, "Data inválida.");
  EXPECT_EQ(ui.Last().Caption, "Pedidos");
  EXPECT_EQ(ui.Last().Type, mtError);
  EXPECT_EQ(tela->ActiveControl(), d);  // the focus comes back
}

TEST_F(DateEdit, CalendarButtonTogglesAndDoubleClickInTheDayGridTakesTheDate) {
  d->SetText("10/01/2024");
  d->Button()->Click();
  ASSERT_TRUE(d->Calendar()->Visible());
  EXPECT_EQ(d->Calendar()->Top(), 71);
  EXPECT_DOUBLE_EQ(d->Calendar()->Date, EncodeDate(2024, 1, 10));
  d->Calendar()->Date = EncodeDate(2024, 2, 20);
  d->CalendarDblClick(21 + 44);  // above the day grid
  EXPECT_TRUE(d->Calendar()->Visible());
  d->CalendarDblClick(21 + 45);
  EXPECT_EQ(d->Text(), "20/02/2024");
  EXPECT_FALSE(d->Calendar()->Visible());
  d->Button()->Click();
  d->Button()->Click();
  EXPECT_FALSE(d->Calendar()->Visible());
  EXPECT_EQ(d->EditRect().Right, 88 - 18 - 2);
}

TEST(VXDBEdit, LabelFollowsTheEditAndTheFieldKindSetsMaskAndWidth) {
  TForm f(nullptr);
  TVXDBEdit e(&f);
  e.SetParent(&f);
  e.EditLabel()->SetBounds(0, 0, 40, 13);
  e.SetBounds(100, 50, 121, 21);
  EXPECT_EQ(e.EditLabel()->Left(), 57);
  EXPECT_EQ(e.EditLabel()->Top(), 54);
  e.SetLabelPosition(lpAbove);
  EXPECT_EQ(e.EditLabel()->Top(), 50 - 13 - 3);
  e.SetTipoCampo(tcCnpj);
  EXPECT_EQ(e.Width(), 107);
  EXPECT_EQ(e.Mascara(), "99\\.999\\.999\\/9999\\-99;1; ");
  e.SetTipoCampo(tcNormal);
  EXPECT_EQ(e.Width(), 107);
  EXPECT_EQ(e.Mascara(), "");
  e.SetVisible(false);
  EXPECT_FALSE(e.EditLabel()->Visible());
  e.SetEnabled(false);
  EXPECT_FALSE(e.EditLabel()->Enabled());
  e.EditLabel()->Free();  // the edit keeps working without its label
  EXPECT_EQ(e.EditLabel(), nullptr);
  e.SetBounds(0, 0, 50, 21);
  e.SetLabelPosition(lpRight);
}

TEST(VXDBEdit, EnteringSetsTheMaskOfTheKindOnTheField) {
  TForm f(nullptr);
  TClientDataSet t(&f);
  t.FieldDefs().Add("CEP", ftString, 9);
  t.CreateDataSet();
  t.AppendRecordValues({Variant("89010-000")});
  TDataSource s(&f);
  s.SetDataSet(&t);
  TVXDBEdit e(&f);
  e.SetParent(&f);
  e.SetTabStop(true);
  e.SetDataSource(&s);
  e.SetDataField("CEP");
  e.SetTipoCampo(tcCep);
  EXPECT_EQ(e.Width(), 60);
  f.Show();
  f.SetActiveControl(&e);
  EXPECT_EQ(t.FieldByName("CEP")->EditMask(), "99999\\-999;1; ");
}

}  // namespace
