// A small screen driven end to end: typing, tabbing, a confirmation, a timer and nested modal forms.
#include <gtest/gtest.h>

#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class TfmInner : public TForm {
public:
  explicit TfmInner(TComponent* owner) : TForm(owner) {
    SetCaption("Interno");
    BtnOk = new TButton(this);
    BtnOk->SetName("BtnOk");
    BtnOk->SetParent(this);
    BtnOk->SetModalResult(mrOk);
  }
  TButton* BtnOk;
};

class TfmMiddle : public TForm {
public:
  explicit TfmMiddle(TComponent* owner) : TForm(owner) {
    SetCaption("Meio");
    BtnAbre = new TButton(this);
    BtnAbre->SetName("BtnAbre");
    BtnAbre->SetParent(this);
    BtnAbre->OnClick = [this](TObject*) {
      TfmInner* inner = CreateForm<TfmInner>(this);
      InnerResult = inner->ShowModal();
      inner->Free();
      SetModalResult(InnerResult == mrOk ? mrYes : mrNo);
    };
  }
  TButton* BtnAbre;
  TModalResult InnerResult = mrNone;
};

class TfmPedido : public TForm {
public:
  explicit TfmPedido(TComponent* owner) : TForm(owner) {
    SetCaption("Cadastro de Pedidos");
    SetKeyPreview(true);
    Panel = new TPanel(this);
    Panel->SetName("Panel");
    Panel->SetParent(this);
    Panel->SetAlign(alClient);
    EdtCliente = MakeEdit("EdtCliente");
    EdtValor = MakeEdit("EdtValor");
    BtnGrava = new TButton(this);
    BtnGrava->SetName("BtnGrava");
    BtnGrava->SetParent(Panel);
    BtnGrava->SetCaption("&Gravar");
    BtnGrava->OnClick = [this](TObject* s) { BtnGravaClick(s); };
    Relogio = new TTimer(this);
    Relogio->SetInterval(5000);
    Relogio->OnTimer = [this](TObject*) { ++Ticks; };
    OnCreate = [this](TObject*) { Log += "create;"; };
    EdtValor->OnExit = [this](TObject*) { Log += "exit-valor;"; };
  }
  TEdit* MakeEdit(const char* name) {
    auto* e = new TEdit(this);
    e->SetName(name);
    e->SetParent(Panel);
    return e;
  }
  void BtnGravaClick(TObject*) {
    if (MessageDlg("Confirma a gravação do pedido de " + EdtCliente->Text() + "?", mtConfirmation, mbYesNo, 0) != mrYes)
      return;
    TfmMiddle* m = CreateForm<TfmMiddle>(this);
    MiddleResult = m->ShowModal();
    m->Free();
    Gravado = true;
  }
  TPanel* Panel;
  TEdit *EdtCliente, *EdtValor;
  TButton* BtnGrava;
  TTimer* Relogio;
  String Log;
  int Ticks = 0;
  bool Gravado = false;
  TModalResult MiddleResult = mrNone;
};

class FormsEndToEnd : public ::testing::Test {
protected:
  void SetUp() override { UseVirtualClock(EncodeDate(2024, 3, 1)); }
  void TearDown() override {
    Application->Reset();
    UseWallClock();
  }
  TScriptedUIDriver ui;
};

TEST_F(FormsEndToEnd, TypesTabsConfirmsFiresTimerAndReturnsNestedModalResults) {
  TfmPedido* f = Application->CreateForm<TfmPedido>();
  EXPECT_EQ(f->Log, "create;");
  EXPECT_EQ(Application->MainForm(), f);
  f->Show();
  ASSERT_EQ(f->ActiveControl(), f->EdtCliente);  // first tab stop

  f->TypeText("Malharia São João");
  f->PressKey(VK_TAB);
  EXPECT_EQ(f->ActiveControl(), f->EdtValor);
  f->TypeText("150,00");
  f->PressKey(VK_TAB, {});
  EXPECT_EQ(f->ActiveControl(), f->BtnGrava);
  EXPECT_EQ(f->Log, "create;exit-valor;");
  EXPECT_EQ(f->EdtCliente->Text(), "Malharia São João");
  EXPECT_EQ(f->EdtValor->Text(), "150,00");
  f->PressKey(VK_TAB, {ssShift});
  EXPECT_EQ(f->ActiveControl(), f->EdtValor);

  ui.Answer(mbYes);
  ui.AnswerModal([](TCustomForm& middle) {
    EXPECT_EQ(middle.Caption(), "Meio");
    UserClick(static_cast<TfmMiddle&>(middle).BtnAbre);  // opens the inner form
  });
  ui.AnswerModal([](TCustomForm& inner) {
    EXPECT_EQ(inner.Caption(), "Interno");
    EXPECT_EQ(Screen->ActiveForm(), &inner);
    inner.PressKey(VK_RETURN);  // the focused OK button
  });
  UserClick(f->BtnGrava);

  EXPECT_TRUE(f->Gravado);
  EXPECT_EQ(f->MiddleResult, mrYes);
  EXPECT_EQ(ui.Pending(), 0);
  ASSERT_EQ(ui.Shown.size(), 3u);
  EXPECT_EQ(ui.Shown[0].Kind, TScriptedUIDriver::dkMessageDlg);
  EXPECT_EQ(ui.Shown[0].Text, "Confirma a gravação do pedido de Malharia São João?");
  EXPECT_EQ(ui.Shown[0].Caption, "Confirmação");
  EXPECT_EQ(ui.Shown[0].Type, mtConfirmation);
  EXPECT_EQ(ui.Shown[0].Buttons, (std::vector<TMsgDlgBtn>{mbYes, mbNo}));
  EXPECT_EQ(ui.Shown[1].FormClass, "TfmMiddle");
  EXPECT_EQ(ui.Shown[1].Result, mrYes);
  EXPECT_EQ(ui.Shown[2].FormClass, "TfmInner");
  EXPECT_EQ(ui.Shown[2].Result, mrOk);
  EXPECT_EQ(Screen->ActiveForm(), f);

  AdvanceClock(4999);
  EXPECT_EQ(f->Ticks, 0);
  AdvanceClock(1);
  EXPECT_EQ(f->Ticks, 1);
  AdvanceClock(10000);
  EXPECT_EQ(f->Ticks, 3);
  EXPECT_DOUBLE_EQ(Now(), EncodeDate(2024, 3, 1) + 15000.0 / 86400000.0);
}

TEST_F(FormsEndToEnd, RefusedConfirmationAndErrorsInHandlersAreShownNotThrown) {
  TfmPedido* f = Application->CreateForm<TfmPedido>();
  f->Show();
  ui.Answer(mbNo);
  UserClick(f->BtnGrava);
  EXPECT_FALSE(f->Gravado);

  f->BtnGrava->OnClick = [](TObject*) { throw Exception("Cliente bloqueado"); };
  UserClick(f->BtnGrava);  // shown as an error box with the application title, acknowledged
  EXPECT_EQ(ui.Last().Kind, TScriptedUIDriver::dkMessageBox);
  EXPECT_EQ(ui.Last().Text, "Cliente bloqueado.");
  EXPECT_EQ(ui.Last().Caption, Application->Title());
  EXPECT_EQ(ui.Last().Type, mtError);

  f->BtnGrava->OnClick = [](TObject*) { Abort(); };
  size_t before = ui.Shown.size();
  UserClick(f->BtnGrava);
  EXPECT_EQ(ui.Shown.size(), before);  // EAbort is silent
}

TEST_F(FormsEndToEnd, UnansweredDialogsNameTheDialog) {
  ui.AutoOk = false;
  try {
    ShowMessage("Pedido gravado");
    FAIL();
  } catch (const EUnansweredDialog& e) {
    EXPECT_NE(String(e.what()).find("Pedido gravado"), String::npos);
  }
  ui.Answer(mbCancel);  // a button the box does not have
  EXPECT_THROW(MessageDlg("Excluir?", mtConfirmation, mbYesNo, 0), EUnansweredDialog);
  ui.Clear();
  TUIDriver* mine = SetUIDriver(nullptr);
  EXPECT_THROW(Application->MessageBox("Sem driver", "Quelvo ERP", MB_YESNO), EUnansweredDialog);
  SetUIDriver(mine);
}

}  // namespace
