#include <gtest/gtest.h>

#include "CpoBusca.h"
#include "Enter.h"
#include "Pesquisa.h"
#include "VXDBEdit.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class EnterTab : public ::testing::Test {
protected:
  void SetUp() override {
    semHook = !Application->OnMessage;
    tela = CreateForm<TForm>(Application);
    tela->SetName("fmTeste");
    painel = NovoPainel("Panel1", 0);
    outro = NovoPainel("Panel2", 200);
    codigo = Novo<TEdit>(painel, "edCodigo", 10, 10);
    nome = Novo<TEdit>(painel, "edNome", 10, 40);
    obs = Novo<TMemo>(painel, "mmObs", 10, 70);
    dbEdit = Novo<TVXDBEdit>(painel, "edDb", 10, 160);
    tela->Show();
    tela->SetActiveControl(codigo);
  }
  void TearDown() override {
    Application->Reset();
    EXPECT_EQ(!Application->OnMessage, semHook);
  }
  TPanel* NovoPainel(const char* n, int top) {
    auto* p = new TPanel(tela);
    p->SetName(n);
    p->SetParent(tela);
    p->SetBounds(0, top, 400, 200);
    return p;
  }
  template <class T>
  T* Novo(TWinControl* pai, const char* n, int left, int top) {
    auto* c = new T(tela);
    c->SetName(n);
    c->SetParent(pai);
    c->SetBounds(left, top, 100, 21);
    c->SetTabStop(true);
    return c;
  }
  TPesquisa* NovaPesquisa(TWinControl* pai, const char* n, int left, int top) {
    auto* p = new TPesquisa(tela);
    p->SetName(n);
    p->SetParent(pai);
    p->SetBounds(left, top, 23, 22);
    return p;
  }
  // The search button whose search F4 opened (nullptr: none). Without a database the search form
  // is created and then fails to show; the form created names its button.
  TPesquisa* F4() {
    tela->PressKey(VK_F4);
    TfrmCpoBusca* f = TPesquisa::FormAtual();
    TPesquisa* aberta = f ? dynamic_cast<TPesquisa*>(f->fPesquisa) : nullptr;
    ProcessMessages();  // the failed form frees itself
    EXPECT_EQ(TPesquisa::FormAtual(), nullptr);
    EXPECT_EQ(ui.Shown.size(), aberta ? 1u : 0u);
    ui.Clear();
    return aberta;
  }
  bool semHook = true;
  TScriptedUIDriver ui;
  TForm* tela;
  TPanel *painel, *outro;
  TEdit *codigo, *nome;
  TMemo* obs;
  TVXDBEdit* dbEdit;
};

TEST_F(EnterTab, EnterMovesOnlyFromTheListedClasses) {
  auto* mr = new TMREnter(tela);
  tela->PressKey(VK_RETURN);
  EXPECT_EQ(tela->ActiveControl(), nome);
  tela->PressKey(VK_RETURN);
  EXPECT_EQ(tela->ActiveControl(), obs);
  tela->TypeText("a");
  tela->PressKey(VK_RETURN);  // a memo keeps its line break
  EXPECT_EQ(tela->ActiveControl(), obs);
  EXPECT_EQ(obs->Text(), "a\r\n");
  tela->SetActiveControl(dbEdit);  // derived edits do not match by their base's name
  tela->PressKey(VK_RETURN);
  EXPECT_EQ(tela->ActiveControl(), dbEdit);
  mr->ClassList().Add("tvxdbedit");  // compared without case
  tela->PressKey(VK_RETURN);
  EXPECT_NE(tela->ActiveControl(), dbEdit);
}

TEST_F(EnterTab, DisabledLeavesTheKeysButStillChainsTheHooks) {
  std::vector<String> vistos;
  Application->OnMessage = [&](TMsg& m, bool&) { vistos.push_back("app:" + IntToStr(m.wParam)); };
  auto* mr = new TMREnter(tela);
  mr->OnMessage = [&](TMsg& m, bool&) { vistos.push_back("mr:" + IntToStr(m.wParam)); };
  mr->Enabled = false;
  NovaPesquisa(painel, "psCodigo", 112, 10);
  tela->PressKey(VK_RETURN);
  EXPECT_EQ(tela->ActiveControl(), codigo);
  EXPECT_EQ(F4(), nullptr);
  mr->Enabled = true;
  tela->PressKey(VK_RETURN);
  EXPECT_EQ(tela->ActiveControl(), nome);
  // The saved hook first, then the component's event, each with the message as changed.
  EXPECT_EQ(vistos, (std::vector<String>{"app:13", "mr:13", "app:115", "mr:115", "app:9", "mr:9"}));
  mr->Free();  // the hook it found comes back
  TMsg m;
  bool h = false;
  Application->OnMessage(m, h);
  EXPECT_EQ(vistos.back(), "app:0");
  Application->OnMessage = nullptr;
}

TEST_F(EnterTab, F4OpensTheSearchButtonRightOfTheEdit) {
  new TMREnter(tela);
  // The edit ends at x 110; a button qualifies on the same parent (compared by name), less than 3
  // pixels above or below, starting less than 5 pixels after the edit and ending more than 5 after.
  auto* longe = NovaPesquisa(painel, "psLonge", 115, 10);        // starts 5 pixels after: no
  auto* outroPainel = NovaPesquisa(outro, "psOutro", 112, 10);   // other panel: no
  auto* abaixo = NovaPesquisa(painel, "psAbaixo", 112, 13);      // 3 pixels lower: no
  auto* estreito = NovaPesquisa(painel, "psEstreito", 100, 10);  // ends 13 pixels after: yes
  EXPECT_EQ(F4(), estreito);
  auto* certa = NovaPesquisa(painel, "psCodigo", 112, 12);  // the last qualifying one wins
  EXPECT_EQ(F4(), certa);
  certa->SetLeft(80);  // ends only 5 pixels after the edit: no
  EXPECT_EQ(F4(), estreito);
  (void)longe, (void)outroPainel, (void)abaixo;
  tela->SetActiveControl(nome);
  EXPECT_EQ(F4(), nullptr);
  tela->SetActiveControl(obs);
  NovaPesquisa(painel, "psObs", 112, 70);
  EXPECT_EQ(F4(), nullptr);  // a memo is not in the list
}

TEST_F(EnterTab, TheFormsFirstComponentIsNeverChosen) {
  auto* f2 = CreateForm<TForm>(Application);
  auto* primeira = new TPesquisa(f2);
  auto* ed = new TEdit(f2);
  ed->SetParent(f2);
  ed->SetBounds(10, 10, 100, 21);
  primeira->SetParent(f2);
  primeira->SetBounds(112, 10, 23, 22);
  new TMREnter(f2);
  f2->Show();
  f2->SetActiveControl(ed);
  f2->PressKey(VK_F4);
  EXPECT_EQ(TPesquisa::FormAtual(), nullptr);
  EXPECT_TRUE(ui.Shown.empty());
  ui.Clear();
}

TEST_F(EnterTab, HooksNestAndComeBackInReverseOrder) {
  int app = 0;
  Application->OnMessage = [&](TMsg&, bool&) { ++app; };
  auto* primeiro = new TMREnter(tela);
  auto* segundo = new TMREnter(tela);
  int eventos = 0;
  primeiro->OnMessage = [&](TMsg&, bool&) { ++eventos; };
  segundo->OnMessage = [&](TMsg&, bool&) { ++eventos; };
  tela->PressKey(VK_RETURN);  // both turn Enter into Tab: the focus moves once
  EXPECT_EQ(tela->ActiveControl(), nome);
  EXPECT_EQ(app, 1);
  EXPECT_EQ(eventos, 2);
  segundo->Free();
  primeiro->Free();
  ASSERT_TRUE(Application->OnMessage);
  TMsg m;
  bool h = false;
  Application->OnMessage(m, h);
  EXPECT_EQ(app, 2);
  EXPECT_EQ(eventos, 2);
  Application->OnMessage = nullptr;
}

}  // namespace
