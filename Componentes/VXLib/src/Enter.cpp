#include "Enter.h"

#include <cstdlib>

#include "Pesquisa.h"

using namespace vcl;

TMREnter::TMREnter(TComponent* AOwner) : TComponent(AOwner), classList_(new TStringList()) {
  for (const char* c : {"TMaskEdit", "TEdit", "TDBEdit", "TDBCheckBox", "TTabbedNoteBook", "TDBCheckDocEdit",
                        "TMRDBExtEdit", "TDBDateEdit"})
    classList_->Add(c);
  saved_ = Application->OnMessage;
  Application->OnMessage = [this](TMsg& msg, bool& handled) { AppMessage(msg, handled); };
}

TMREnter::~TMREnter() {
  // Also when there was none, so that no message reaches a freed component.
  Application->OnMessage = saved_;
}

bool TMREnter::NaLista(const TWinControl* c) const {
  const String nome = c->ClassName();
  for (int i = 0; i < classList_->Count(); ++i)
    if (SameText((*classList_)[i], nome)) return true;
  return false;
}

void TMREnter::AbrePesquisaAoLado(TWinControl* c) {
  TCustomForm* form = Screen->ActiveForm();
  if (!form) return;
  const int direita = c->Left() + c->Width();
  TPesquisa* escolhida = nullptr;
  for (int i = 1; i < form->ComponentCount(); ++i) {
    TComponent* comp = form->Components(i);
    if (comp->ClassName() != "TPesquisa") continue;
    auto* p = static_cast<TPesquisa*>(comp);
    if (!p->Parent() || !c->Parent() || p->Parent()->Name() != c->Parent()->Name()) continue;
    if (std::abs(p->Top() - c->Top()) < 3 && p->Left() - direita < 5 && p->Left() + p->Width() - direita > 5)
      escolhida = p;
  }
  if (escolhida) escolhida->Click();
}

void TMREnter::AppMessage(TMsg& msg, bool& handled) {
  TWinControl* ativo = Screen->ActiveControl();
  if (Enabled && ativo && msg.message == WM_KEYDOWN && NaLista(ativo)) {
    if (msg.wParam == VK_RETURN) msg.wParam = VK_TAB;
    else if (msg.wParam == VK_F4) AbrePesquisaAoLado(ativo);
  }
  if (saved_) saved_(msg, handled);
  if (OnMessage) OnMessage(msg, handled);
}
