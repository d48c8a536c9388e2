// Focus, keys, closing, masked edits and timers of the headless forms.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/dialogs.h"
#include "vcl/memds.h"
#include "vcl/strings.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class FormsBehaviour : public ::testing::Test {
protected:
  void SetUp() override { UseVirtualClock(EncodeDate(2024, 1, 2)); }
  void TearDown() override {
    Application->Reset();
    UseWallClock();
  }
  template <class T>
  T* Add(TWinControl* parent, const char* name) {
    auto* c = new T(form);
    c->SetName(name);
    c->SetParent(parent);
    return c;
  }
  TScriptedUIDriver ui;
  TForm* form = CreateForm<TForm>(Application);
};

TEST_F(FormsBehaviour, TabOrderSkipsHiddenDisabledAndNonStopControlsAndWraps) {
  Add<TEdit>(form, "A");
  auto* box = Add<TGroupBox>(form, "Box");
  auto* b = Add<TEdit>(box, "B");
  auto* c = Add<TEdit>(box, "C");
  auto* d = Add<TEdit>(form, "D");
  auto* e = Add<TButton>(form, "E");
  c->SetEnabled(false);
  d->SetTabStop(false);
  e->SetTabOrder(0);  // first now
  form->Show();
  EXPECT_EQ(form->ActiveControl(), e);
  std::vector<String> seen;
  for (int i = 0; i < 4; ++i) {
    form->PressKey(VK_TAB);
    seen.push_back(form->ActiveControl()->Name());
  }
  EXPECT_EQ(seen, (std::vector<String>{"A", "B", "E", "A"}));
  box->Hide();
  form->PressKey(VK_TAB, {ssShift});
  EXPECT_EQ(form->ActiveControl(), e);
  EXPECT_THROW(b->SetFocus(), EInvalidOperation);
  EXPECT_THROW(UserClick(b), EInvalidOperation);
}

TEST_F(FormsBehaviour, ExitHandlersCanKeepTheFocus) {
  auto* cod = Add<TEdit>(form, "EdtCodigo");
  auto* nome = Add<TEdit>(form, "EdtNome");
  auto* btn = Add<TButton>(form, "BtnGrava");
  int clicks = 0;
  btn->OnClick = [&](TObject*) { ++clicks; };
  std::vector<String> log;
  cod->OnExit = [&](TObject*) {
    log.push_back("exit");
    if (cod->Text().empty()) {
      ShowMessage("Informe o código");
      cod->SetFocus();  // the classic validation
    }
  };
  nome->OnEnter = [&](TObject*) { log.push_back("enter-nome"); };
  form->Show();
  form->PressKey(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), cod);
  UserClick(btn);  // the click does not happen: the focus stayed
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui.Last().Text, "Informe o código");
  cod->OnExit = [&](TObject*) { throw Exception("Código inválido"); };
  form->PressKey(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), cod);
  EXPECT_EQ(ui.Last().Text, "Código inválido.");
  cod->OnExit = nullptr;
  form->TypeText("12");
  form->PressKey(VK_TAB);
  EXPECT_EQ(form->ActiveControl(), nome);
  EXPECT_EQ(log, (std::vector<String>{"exit", "exit", "enter-nome"}));
}

TEST_F(FormsBehaviour, KeyRouting) {
  auto* edt = Add<TEdit>(form, "Edt");
  auto* memo = Add<TMemo>(form, "Memo");
  auto* ok = Add<TButton>(form, "Ok");
  auto* cancel = Add<TButton>(form, "Cancel");
  ok->SetDefault(true);
  cancel->SetCancel(true);
  String log;
  ok->OnClick = [&](TObject*) { log += "ok;"; };
  cancel->OnClick = [&](TObject*) { log += "cancel;"; };
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](TObject*, Word& k, TShiftState) {
    log += "form-down;";
    if (k == VK_F5) k = 0;  // the form takes F5
  };
  edt->OnKeyDown = [&](TObject*, Word& k, TShiftState) { log += "edt-down;"; };
  edt->OnKeyPress = [&](TObject*, char32_t& k) {
    if (k == 'x') k = 0;  // swallowed
    else k = U'Á';
  };
  form->Show();
  ASSERT_EQ(form->ActiveControl(), edt);
  form->PressKey(VK_F5);
  EXPECT_EQ(log, "form-down;");
  log.clear();
  form->TypeText("xa");
  EXPECT_EQ(edt->Text(), "Á");
  log.clear();
  form->PressKey(VK_RETURN);
  EXPECT_EQ(log, "form-down;edt-down;ok;");
  log.clear();
  form->PressKey(VK_ESCAPE);
  EXPECT_EQ(log, "form-down;edt-down;cancel;");
  memo->SetFocus();
  form->TypeText("um");
  form->PressKey(VK_RETURN);  // the memo wants Enter
  form->TypeText("dois");
  EXPECT_EQ(memo->Text(), "um\r\ndois");
  EXPECT_EQ(memo->Lines().Count(), 2);
  EXPECT_EQ(log.find("ok;"), String::npos);
  // Enter as Tab through the application's hook.
  Application->OnMessage = [&](TMsg& m, bool&) {
    if (m.message == WM_KEYDOWN && m.wParam == VK_RETURN && dynamic_cast<TEdit*>(m.target)) m.wParam = VK_TAB;
  };
  edt->SetFocus();
  form->PressKey(VK_RETURN);
  EXPECT_EQ(form->ActiveControl(), memo);
  Application->OnMessage = nullptr;
  // Menu shortcuts: the focused control's pop-up menu first, then the form's main menu.
  auto* menu = new TMainMenu(form);
  auto* popup = new TPopupMenu(form);
  auto* salvar = new TMenuItem(form);
  salvar->ShortCut = TextToShortCut("Ctrl+S");
  salvar->OnClick = [&](TObject*) { log += "salvar;"; };
  menu->Items()->Add(salvar);
  auto* copiar = new TMenuItem(form);
  copiar->ShortCut = ShortCut('S', {ssCtrl});
  copiar->OnClick = [&](TObject*) { log += "copiar;"; };
  popup->Items()->Add(copiar);
  log.clear();
  form->PressKey('S', {ssCtrl});
  memo->SetPopupMenu(popup);
  form->PressKey('S', {ssCtrl});
  salvar->SetEnabled(false);
  memo->SetPopupMenu(nullptr);
  form->PressKey('S', {ssCtrl});
  EXPECT_EQ(log, "salvar;copiar;form-down;");
  EXPECT_EQ(ShortCutToText(salvar->ShortCut), "Ctrl+S");
}

TEST_F(FormsBehaviour, CloseQueryCloseActionsAndSafeFreeFromOwnHandler) {
  auto* child = CreateForm<TForm>(Application);
  bool allow = false;
  std::vector<String> log;
  child->OnCloseQuery = [&](TObject*, bool& can) { can = allow; };
  child->OnClose = [&](TObject* s, TCloseAction& a) {
    log.push_back("close");
    a = caFree;
  };
  child->OnDestroy = [&](TObject*) { log.push_back("destroy"); };
  auto* btn = new TButton(child);
  btn->SetParent(child);
  btn->OnClick = [&](TObject*) {
    child->Close();
    log.push_back("after-close");  // the form is still whole here
  };
  child->Show();
  UserClick(btn);
  EXPECT_TRUE(child->Visible());
  allow = true;
  UserClick(btn);
  EXPECT_EQ(log, (std::vector<String>{"after-close", "close", "after-close"}));
  EXPECT_FALSE(child->Visible());
  ProcessMessages();
  EXPECT_EQ(log.back(), "destroy");
  EXPECT_EQ(Screen->FormCount(), 1);

  // An MDI child minimises by default; the main form's close terminates the application.
  auto* mdi = CreateForm<TForm>(Application);
  mdi->SetFormStyle(fsMDIChild);
  mdi->Show();
  mdi->Close();
  EXPECT_EQ(mdi->WindowState(), wsMinimized);
  Application->SetMainForm(form);
  form->Show();
  form->Close();
  EXPECT_TRUE(Application->Terminated());
}

// An event that a destructor fires and that raises (a screen's edit bound to the data of a module
// freed before it) cannot leave the destructors: Free raises it once the module and all it owns are
// gone, and a plain delete drops it. A data-aware edit being freed fires no change of its own.
TEST_F(FormsBehaviour, ErrorsOfEventsFiredWhileFreeingReachFree) {
  struct Vigia : TComponent {
    int liberados = 0;
    void Notification(TComponent* c, TOperation op) override {
      TComponent::Notification(c, op);
      if (op == TOperation::opRemove) ++liberados;
    }
  } vigia;
  // A module holding a table and its source, and an edit of the form showing it.
  auto modulo = [&](TComponent* dono) {
    auto* dados = new TClientDataSet(dono);
    dados->FieldDefs().Add("CODCLI", ftString, 10);
    dados->CreateDataSet();
    dados->AppendRecordValues({Variant("00001")});
    auto* fonte = new TDataSource(dono);
    fonte->SetDataSet(dados);
    auto* edit = new TDBEdit(form);
    edit->SetParent(form);
    edit->SetDataSource(fonte);
    edit->SetDataField("CODCLI");
    EXPECT_EQ(edit->Text(), "00001");
    edit->OnChange = [dados](TObject*) { dados->FieldByName("NAO_EXISTE"); };
    dados->FreeNotification(&vigia);
    return edit;
  };
  TComponent* m = new TComponent(nullptr);
  m->FreeNotification(&vigia);
  modulo(m);
  try {
    m->Free();
    ADD_FAILURE() << "sem erro";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(String(e.what()).find("Campo 'NAO_EXISTE' não encontrado"), String::npos) << e.what();
  }
  EXPECT_EQ(vigia.liberados, 2);  // the module and what it owned are gone

  m = new TComponent(nullptr);
  modulo(m);
  ::testing::internal::CaptureStderr();
  delete m;
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Campo 'NAO_EXISTE' não encontrado"), std::string::npos);
  EXPECT_EQ(vigia.liberados, 3);

  // Raised once, by the outermost Free: the module freed with its owner.
  TComponent* dono = new TComponent(nullptr);
  modulo(new TComponent(dono));
  EXPECT_THROW(dono->Free(), EDatabaseError);
  auto* depois = new TComponent(nullptr);
  EXPECT_NO_THROW(depois->Free());  // nothing was left behind

  // The edit goes without a change while its data is whole.
  TDBEdit* edit = modulo(new TComponent(form));
  edit->OnChange = [](TObject*) { ADD_FAILURE() << "OnChange do controle liberado"; };
  edit->Free();
}

TEST_F(FormsBehaviour, ModalFormRefusingToCloseKeepsRunning) {
  auto* dlg = CreateForm<TForm>(Application);
  int asked = 0;
  dlg->OnCloseQuery = [&](TObject*, bool& can) { can = ++asked > 1; };
  ui.AnswerModal([&](TCustomForm& f) {
    f.Close();  // mrCancel
    EXPECT_FALSE(f.ModalCloseRequested());  // refused once
    f.SetModalResult(mrOk);
  });
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  EXPECT_FALSE(dlg->Visible());
  EXPECT_EQ(asked, 2);
  dlg->Show();
  EXPECT_THROW(dlg->ShowModal(), EInvalidOperation);
}

TEST_F(FormsBehaviour, MaskedEditTyping) {
  struct Case {
    const char* mask;
    const char* typed;
    const char* editText;
    const char* text;
    bool complete;
  } cases[] = {
      {"!99/99/9999;1; ", "", "  /  /    ", "  /  /    ", true},
      {"!99/99/9999;1; ", "01022024", "01/02/2024", "01/02/2024", true},
      {"!99/99/9999;1;_", "0102", "01/02/____", "01/02/    ", true},
      {"00.000-000;0;_", "01234", "01.234-___", "01234   ", false},
      {"00.000-000;0;_", "01a2345678", "01.234-567", "01234567", true},
      {">LL-0000;1;_", "ab1234", "AB-1234", "AB-1234", true},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(String(k.mask) + " <- " + k.typed);
    auto* m = new TMaskEdit(form);
    m->SetParent(form);
    m->SetEditMask(k.mask);
    m->SetFocus();
    form->TypeText(k.typed);
    EXPECT_EQ(m->EditText(), k.editText);
    EXPECT_EQ(m->Text(), k.text);
    EXPECT_EQ(m->IsComplete(), k.complete);
    if (k.complete) {
      EXPECT_NO_THROW(form->SetActiveControl(nullptr));
    } else {  // leaving a half-typed mask raises and keeps the focus
      EXPECT_THROW(form->SetActiveControl(nullptr), Exception);
      EXPECT_EQ(form->ActiveControl(), m);
    }
    m->Free();
  }
  auto* m = new TMaskEdit(form);
  m->SetParent(form);
  m->SetEditMask("!99/99/9999;1; ");
  m->SetText("15/03/2024");
  EXPECT_EQ(m->Text(), "15/03/2024");
  m->SetText("");
  EXPECT_EQ(m->Text(), "  /  /    ");
}

TEST_F(FormsBehaviour, TimersStopFromTheirOwnHandlerAndFreedOwnersCancelThem) {
  auto* t1 = new TTimer(form);
  auto* t2 = new TTimer(form);
  t1->SetInterval(100);
  t2->SetInterval(250);
  String log;
  t1->OnTimer = [&](TObject*) {
    log += "a" + IntToStr(TickCount()) + ";";
    if (TickCount() >= 300) t1->SetEnabled(false);
  };
  t2->OnTimer = [&](TObject*) {
    log += "b" + IntToStr(TickCount()) + ";";
    t2->Free();
  };
  AdvanceClock(1000);
  EXPECT_EQ(log, "a100;a200;b250;a300;");
  int posted = 0;
  PostCall([&] { ++posted; }, form);
  PostCall([&] { ++posted; });
  form->Free();
  form = nullptr;
  ProcessMessages();
  EXPECT_EQ(posted, 1);
  Sleep(500);  // blocks, fires nothing
  EXPECT_EQ(TickCount(), 1500);
}

// A call handed over by a worker runs on the loop the worker names (a session's thread), never on
// another thread's; a freed loop drops what it had not run.
TEST(EventLoop, CallsFromWorkersReachTheirOwnLoop) {
  ProcessMessages();  // the main thread's loop exists and is empty
  std::atomic<int> naSessao{0}, naPrincipal{0};
  TLoopHandle sessao;
  std::mutex m;
  std::condition_variable cv;
  bool pronta = false, postado = false;
  std::thread t([&] {
    {
      std::lock_guard<std::mutex> g(m);
      sessao = CurrentLoop();
      pronta = true;
    }
    cv.notify_all();
    {
      std::unique_lock<std::mutex> g(m);
      cv.wait_for(g, std::chrono::seconds(10), [&] { return postado; });
    }
    EXPECT_TRUE(WaitForThreadCalls(10000));
    ProcessMessages();
    PostCallFromThread(CurrentLoop(), [&] { ++naSessao; });
    FreeThreadLoop();
  });
  {
    std::unique_lock<std::mutex> g(m);
    cv.wait_for(g, std::chrono::seconds(10), [&] { return pronta; });
  }
  std::thread([&] {
    PostCallFromThread(sessao, [&] { ++naSessao; });
    PostCallFromThread([&] { ++naPrincipal; });
  }).join();
  {
    std::lock_guard<std::mutex> g(m);
    postado = true;
  }
  cv.notify_all();
  t.join();
  EXPECT_EQ(naSessao, 1);
  EXPECT_EQ(naPrincipal, 0);
  ProcessMessages();
  EXPECT_EQ(naPrincipal, 1);
}

TEST(UiDriver, MessageBoxFlagsGiveButtonsIconsAndResults) {
  struct Case {
    unsigned flags;
    std::vector<TMsgDlgBtn> buttons;
    TMsgDlgBtn def;
    TMsgDlgType icon;
    TMsgDlgBtn press;
    int result;
  } cases[] = {
      {MB_OK, {mbOK}, mbOK, mtCustom, mbOK, IDOK},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {mbYes, mbNo}, mbNo, mtConfirmation, mbNo, IDNO},
      {MB_YESNOCANCEL | MB_ICONWARNING, {mbYes, mbNo, mbCancel}, mbYes, mtWarning, mbCancel, IDCANCEL},
      {MB_OKCANCEL | MB_ICONERROR, {mbOK, mbCancel}, mbOK, mtError, mbOK, IDOK},
      {MB_RETRYCANCEL | MB_ICONINFORMATION, {mbRetry, mbCancel}, mbRetry, mtInformation, mbRetry, IDRETRY},
  };
  TScriptedUIDriver ui;
  ui.AutoOk = false;
  for (auto& k : cases) {
    ui.Answer(k.press);
    EXPECT_EQ(Application->MessageBox("Texto", "Quelvo Sistemas", k.flags), k.result);
    EXPECT_EQ(ui.Last().Buttons, k.buttons);
    EXPECT_EQ(ui.Last().DefaultButton, k.def);
    EXPECT_EQ(ui.Last().Type, k.icon);
    EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
  }
  ui.AnswerInput("42").CancelInput();
  String v = "1";
  EXPECT_TRUE(InputQuery("Quantidade", "Informe:", v));
  EXPECT_EQ(v, "42");
  EXPECT_EQ(InputBox("Quantidade", "Informe:", "7"), "7");
  EXPECT_EQ(ui.Last().Text, "Informe:");
  int begins = 0;
  Application->OnModalBegin = [&](TObject*) { ++begins; };
  ui.Answer(mbYes);
  EXPECT_EQ(MessageDlg("Excluir?", mtWarning, mbYesNoCancel, 0, mbNo), mrYes);
  EXPECT_EQ(ui.Last().Caption, "Aviso");
  EXPECT_EQ(ui.Last().DefaultButton, mbNo);
  EXPECT_EQ(begins, 1);
  // The file dialog: the path answered sets FileName; cancel keeps the old one.
  ui.AnswerInput("/tmp/nota.xml").CancelInput();
  TOpenDialog dlg(nullptr);
  dlg.Title = "Anexar documento";
  EXPECT_TRUE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, "/tmp/nota.xml");
  EXPECT_EQ(ui.Last().Caption, "Anexar documento");
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.FileName, "/tmp/nota.xml");
  EXPECT_EQ(begins, 3);
  ASSERT_EQ(dlg.Files()->Count(), 1);
  EXPECT_EQ(dlg.Files()->Strings(0), "/tmp/nota.xml");
  // Multi-select: every path answered, in order, FileName the first; blank lines are no file, and an
  // answer of blanks only is a cancel that keeps the last pick.
  TOpenDialog varios(nullptr);
  varios.Options.Include(ofAllowMultiSelect);
  varios.Title = "Arquivo";
  ui.AnswerFiles({"/tmp/contrato.pdf", "/tmp/ficha cadastral.doc"}).AnswerInput("/tmp/x.txt\r\n\n  \n/tmp/y.txt\n");
  ui.AnswerInput(" \n").CancelInput();
  EXPECT_TRUE(varios.Execute());
  EXPECT_EQ(ui.Last().Text, "Arquivos:");
  EXPECT_EQ(ui.Last().Caption, "Arquivo");
  EXPECT_EQ(varios.FileName, "/tmp/contrato.pdf");
  EXPECT_EQ(varios.Files()->Text(), "/tmp/contrato.pdf\r\n/tmp/ficha cadastral.doc\r\n");
  EXPECT_TRUE(varios.Execute());
  EXPECT_EQ(varios.Files()->Text(), "/tmp/x.txt\r\n/tmp/y.txt\r\n");
  EXPECT_FALSE(varios.Execute());
  EXPECT_FALSE(varios.Execute());
  EXPECT_EQ(varios.FileName, "/tmp/x.txt");
  EXPECT_EQ(varios.Files()->Count(), 2);
  EXPECT_EQ(ui.Pending(), 0);
  Application->OnModalBegin = nullptr;
}

}  // namespace
