#include <gtest/gtest.h>

#include "VXCurrencyEdit.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class CurrEdit : public ::testing::Test {
protected:
  void SetUp() override {
    tela = CreateForm<TForm>(Application);
    antes = new TEdit(tela);
    antes->SetParent(tela);
    valor = new TVXCurrEdit(tela);
    valor->SetParent(tela);
    depois = new TEdit(tela);
    depois->SetParent(tela);
    tela->Show();
    tela->SetActiveControl(antes);
  }
  void TearDown() override { Application->Reset(); }
  // Tab into the edit, type the keys one by one, tab out.
  void Digita(const String& teclas) {
    tela->SetActiveControl(antes);
    tela->PressKey(VK_TAB);
    ASSERT_EQ(tela->ActiveControl(), valor);
    tela->TypeText(teclas);
    tela->PressKey(VK_TAB);
  }
  TScriptedUIDriver ui;
  TForm* tela;
  TEdit* antes;
  TVXCurrEdit* valor;
  TEdit* depois;
};

TEST_F(CurrEdit, ShowsTheFormattedNumberAfterLeavingAndTheBareNumberWhileTyping) {
  EXPECT_EQ(valor->EditText(), "R$ 0,00");  // a new edit
  EXPECT_EQ(valor->Alignment(), taRightJustify);
  Digita("1234,5");
  EXPECT_EQ(valor->EditText(), "R$ 1.234,50");
  EXPECT_EQ(valor->Text(), "1234,5");
  EXPECT_DOUBLE_EQ(valor->Value(), 1234.5);

  tela->SetActiveControl(valor);  // entering again: decimals only as needed, whole text selected
  EXPECT_EQ(valor->EditText(), "1234,5");
  EXPECT_EQ(valor->SelLength(), 6);
  tela->PressKey(VK_TAB);
  valor->DecimalPlacesAlways = true;
  tela->SetActiveControl(valor);
  EXPECT_EQ(valor->EditText(), "1234,50");
  tela->TypeText("-7");  // replaces the selection
  tela->PressKey(VK_TAB);
  EXPECT_EQ(valor->EditText(), "-R$ 7,00");
  EXPECT_TRUE(ui.Shown.empty());
}

TEST_F(CurrEdit, ZeroIsEmptyForTypingAndAnEmptyEditShowsZero) {
  tela->SetActiveControl(valor);
  EXPECT_EQ(valor->EditText(), "");
  tela->PressKey(VK_TAB);
  EXPECT_EQ(valor->EditText(), "R$ 0,00");
  valor->SetDecimalPlaces(0);
  valor->SetValue(12.75);
  tela->SetActiveControl(valor);
  EXPECT_EQ(valor->EditText(), "13");  // no decimals offered
}

TEST_F(CurrEdit, KeysOtherThanDigitsSignsAndSeparatorsAreDropped) {
  Digita("a1b.2%3,4x5 é");
  EXPECT_EQ(valor->EditText(), "R$ 123,45");  // the thousand point is typed but not kept
  tela->SetActiveControl(valor);
  tela->PressKey(VK_END);
  tela->PressKey(VK_BACK);
  tela->PressKey(VK_BACK);
  tela->PressKey(VK_TAB);
  EXPECT_EQ(valor->EditText(), "R$ 123,00");
  // A pasted text keeps its letters but still reads as its number.
  tela->SetActiveControl(valor);
  valor->SelectAll();
  valor->SetSelText("R$ 12,30");
  EXPECT_DOUBLE_EQ(valor->Value(), 12.3);
  tela->PressKey(VK_TAB);
  EXPECT_EQ(valor->EditText(), "R$ 12,30");
  EXPECT_EQ(valor->Text(), "12,3");
}

TEST_F(CurrEdit, OutOfRangeWarnsWithTheLimitAndKeepsTheTypedValue) {
  struct Caso {
    double min, max;
    const char* digitado;
    const char* aviso;  // "" for none
  };
  const Caso casos[] = {
      {10, 0, "5", "Valor inválido. O mínimo aceitável é R$ 10,00"},
      {10, 0, "10", ""},
      {0, 100, "100,01", "Valor inválido. O máximo aceitável é R$ 100,00"},
      {0, 0, "-99999", ""},
      {-5, 0, "-6", "Valor inválido. O mínimo aceitável é -R$ 5,00"},
      {-5, 0, "-5", ""},
  };
  for (const Caso& c : casos) {
    ui.Clear();
    valor->MinValue = c.min;
    valor->MaxValue = c.max;
    Digita(c.digitado);
    EXPECT_DOUBLE_EQ(valor->Value(), TVXCustomCurrEdit::TextToNumber(c.digitado)) << c.digitado;
    if (*c.aviso) {
      ASSERT_EQ(ui.Shown.size(), 1u) << c.digitado;
      EXPECT_EQ(ui.Last().Text, c.aviso);
      EXPECT_EQ(ui.Last().Caption, valor->EditText());  // titled with the shown text
      EXPECT_EQ(ui.Last().Type, mtInformation);
      EXPECT_EQ(tela->ActiveControl(), depois);  // the focus moves on
    } else {
      EXPECT_TRUE(ui.Shown.empty()) << c.digitado;
    }
  }
}

TEST_F(CurrEdit, DisplayFormatAndEventsOfTheScreen) {
  int saidas = 0;
  String vistoNaSaida;
  valor->OnExit = [&](TObject*) {
    ++saidas;
    vistoNaSaida = valor->EditText();
  };
  char32_t ultima = 0;
  valor->OnKeyPress = [&](TObject*, char32_t& k) {
    ultima = k;
    if (k == '9') k = '8';  // a screen handler may change the key before the filter
  };
  valor->SetDisplayFormat("#0.00");
  EXPECT_EQ(valor->EditText(), "0,00");
  Digita("19");
  EXPECT_EQ(ultima, U'9');
  EXPECT_EQ(valor->EditText(), "18,00");
  EXPECT_EQ(saidas, 1);
  EXPECT_EQ(vistoNaSaida, "18,00");  // the exit event sees the formatted text
  valor->SetText("3,5");
  EXPECT_EQ(valor->EditText(), "3,50");
  valor->SetDisplayFormat("");  // no format: the text stays as written
  valor->SetText("7,125");
  EXPECT_EQ(valor->EditText(), "7,125");
  EXPECT_EQ(valor->GetProp("Value").AsFloat(), 7.125);
  valor->SetProp("DisplayFormat", "R$ ,0.00;-R$ ,0.00");
  EXPECT_EQ(valor->EditText(), "R$ 7,13");
}

}  // namespace
