#include "vcl/forms.h"

#include <algorithm>

#include "vcl/props.h"
#include "vcl/dialogs.h"
#include "vcl/eventloop.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/destruction_internal.h"

namespace vcl {

// Each thread that runs the run time has its own application and screen: sessions of a multi-user
// host run side by side, each on its own thread.
thread_local TApplication* Application = new TApplication(nullptr);
thread_local TScreen* Screen = new TScreen();

void FreeThreadApplication() {
  if (Application) {
    Application->Reset();
    delete Application;
    Application = nullptr;
  }
  delete Screen;
  Screen = nullptr;
  FreeThreadLoop();
}

namespace {
const char* const kFormStyles[] = {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"};
const char* const kBorderIcons[] = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
const char* const kBorderStyles[] = {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"};
const char* const kWindowStates[] = {"wsNormal", "wsMinimized", "wsMaximized"};
const char* const kPositions[] = {"poDesigned",       "poDefault",        "poDefaultPosOnly", "poDefaultSizeOnly",
                                  "poScreenCenter",   "poDesktopCenter",  "poMainFormCenter", "poOwnerFormCenter"};

// Runs a user action: exceptions go to the application's handler, as in the message loop.
template <class F>
void Guarded(TObject* sender, F&& f) {
  try {
    f();
  } catch (...) {
    Application->HandleException(sender);
  }
}
}  // namespace

// ---------------------------------------------------------------- TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  visible_ = false;
  parentFont_ = false;
  width_ = 640;
  height_ = 480;
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  detail::WhileDestroying([this] { Screen->RemoveForm(this); });
  activeControl_ = nullptr;
}

void TCustomForm::AfterConstruction() {
  if (OnCreate) OnCreate(this);
}

void TCustomForm::BeforeDestruction() {
  if (OnDestroy) OnDestroy(this);
}

bool TCustomForm::Active() const { return Screen->ActiveForm() == this; }

void TCustomForm::ControlRemoved(TWinControl* c) {
  if (!activeControl_ || !c) return;
  if (c->ContainsControl(activeControl_)) activeControl_ = nullptr;
  if (focusRequest_ && c->ContainsControl(focusRequest_)) focusRequest_ = nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* c) {
  if (c == this) c = nullptr;
  if (c && !ContainsControl(c)) throw EInvalidOperation("O controle não pertence a este formulário");
  if (changingFocus_) {  // a handler moves the focus elsewhere while it is being moved
    focusRequest_ = c;
    return;
  }
  if (c == activeControl_) return;
  if (c && !c->CanFocus()) throw EInvalidOperation("Não é possível focar uma janela desabilitada ou invisível");
  TWinControl* old = activeControl_;
  changingFocus_ = true;
  focusRequest_ = c;
  try {
    // Leave the old control and its containers up to the one shared with the new control.
    for (TWinControl* w = old; w && w != this && !(c && w->ContainsControl(c)); w = w->Parent()) w->DoExit();
  } catch (...) {
    changingFocus_ = false;
    focusRequest_ = nullptr;
    throw;
  }
  changingFocus_ = false;
  TWinControl* target = focusRequest_;
  focusRequest_ = nullptr;
  if (target == old) return;  // an exit handler kept the focus
  if (target != c) {
    // An exit handler chose another control: enter it instead.
    if (target && !target->CanFocus()) return;
    c = target;
  }
  activeControl_ = c;
  if (!c) return;
  std::vector<TWinControl*> chain;
  for (TWinControl* w = c; w && w != this && !(old && w->ContainsControl(old)); w = w->Parent()) chain.push_back(w);
  changingFocus_ = true;
  try {
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->DoEnter();
  } catch (...) {
    changingFocus_ = false;
    focusRequest_ = nullptr;
    throw;
  }
  changingFocus_ = false;
  TWinControl* again = focusRequest_;
  focusRequest_ = nullptr;
  if (again && again != activeControl_) SetActiveControl(again);
}

void TCustomForm::SetVisible(bool v) {
  if (v == visible_) {
    if (v) Activate();
    return;
  }
  visible_ = v;
  if (v) {
    DoShow();
    if (!activeControl_) {
      TWinControl* first = FindNextControl(nullptr, true, true, false);
      if (first) SetActiveControl(first);
    }
    Activate();
  } else {
    DoHide();
    Screen->FormHidden(this);
  }
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::Activate() {
  TCustomForm* old = Screen->ActiveForm();
  if (old == this) return;
  Screen->FormActivated(this);
  if (old && old->OnDeactivate) old->OnDeactivate(old);
  if (OnActivate) OnActivate(this);
}

TModalResult TCustomForm::ShowModal() {
  if (modal_ || visible_) throw EInvalidOperation("Não é possível tornar modal uma janela visível");
  Application->ModalStarted();
  modal_ = true;
  modalResult_ = mrNone;
  struct Restore {
    TCustomForm* f;
    ~Restore() {
      f->modal_ = false;
      if (f->visible_) {
        f->visible_ = false;
        Screen->FormHidden(f);
      }
      Application->ModalFinished();
    }
  } restore{this};
  SetVisible(true);
  TModalResult r = UIDriver().ShowModal(*this);
  return r;
}

bool TCustomForm::ModalCloseRequested() {
  if (modalResult_ == mrNone) return false;
  TModalResult r = modalResult_;
  if (!CloseQuery()) {
    modalResult_ = mrNone;
    return false;
  }
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) {
    modalResult_ = mrNone;
    return false;
  }
  modalResult_ = r;
  if (visible_) {
    visible_ = false;
    DoHide();
    Screen->FormHidden(this);
  }
  if (action == caFree) Release();
  return true;
}

bool TCustomForm::CloseQuery() {
  // An MDI frame asks its children first.
  if (formStyle_ == fsMDIForm)
    for (int i = 0; i < MDIChildCount(); ++i)
      if (!MDIChildren(i)->CloseQuery()) return false;
  bool can = true;
  if (OnCloseQuery) OnCloseQuery(this, can);
  return can;
}

void TCustomForm::Close() {
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (formStyle_ == fsMDIChild) action = borderIcons_.Contains(biMinimize) ? caMinimize : caNone;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  if (Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: SetVisible(false); break;
    case caMinimize: windowState_ = wsMinimized; break;
    case caFree: Release(); break;
    default: break;
  }
}

void TCustomForm::Release() {
  if (releasing_) return;
  releasing_ = true;
  if (visible_ && !modal_) {
    visible_ = false;
    Screen->FormHidden(this);
  }
  PostCall([this] { Free(); }, this);
}

int TCustomForm::MDIChildCount() const {
  if (formStyle_ != fsMDIForm) return 0;
  int n = 0;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->FormStyle() == fsMDIChild && !Screen->Forms(i)->releasing_) ++n;
  return n;
}

TCustomForm* TCustomForm::MDIChildren(int i) const {
  if (formStyle_ == fsMDIForm)
    for (int k = 0; k < Screen->FormCount(); ++k) {
      TCustomForm* f = Screen->Forms(k);
      if (f->FormStyle() == fsMDIChild && !f->releasing_ && i-- == 0) return f;
    }
  throw EOutOfRange("Índice de janela filha fora do intervalo");
}

TButton* TCustomForm::FindDialogButton(bool defaultButton) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  for (TWinControl* w : list)
    if (auto* b = dynamic_cast<TButton*>(w))
      if ((defaultButton ? b->Default() : b->Cancel()) && b->CanFocus()) return b;
  return nullptr;
}

void TCustomForm::PressKey(Word key, TShiftState shift) {
  Guarded(this, [&] { PressKeyUnguarded(key, shift); });
}

void TCustomForm::PressKeyUnguarded(Word key, TShiftState shift) {
  TWinControl* target = activeControl_ ? activeControl_ : this;
  if (Application->OnMessage) {
    TMsg msg{WM_KEYDOWN, key, shift, target};
    bool handled = false;
    Application->OnMessage(msg, handled);
    if (handled) return;
    key = msg.wParam;
    shift = msg.shift;
    // The hook may have moved the focus.
    target = activeControl_ ? activeControl_ : this;
  }
  const Word original = key;
  // Tab navigation happens before the key events, unless the control takes tabs itself.
  if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && !target->WantsKey(VK_TAB, shift)) {
    SelectNext(activeControl_, !shift.Contains(ssShift), true);
    return;
  }
  // Menu shortcuts come before the key events: the focused control's pop-up menu, then the form's menus.
  if (key != VK_TAB) {
    for (TControl* c = target; c; c = c->Parent())
      if (c->PopupMenu() && c->PopupMenu()->IsShortCut(key, shift)) return;
    for (TComponent* c : ComponentList())
      if (auto* m = dynamic_cast<TMainMenu*>(c); m && m->IsShortCut(key, shift)) return;
  }
  Word k = key;
  if (keyPreview_ && target != this) {
    if (OnKeyDown) OnKeyDown(this, k, shift);
  }
  if (k) target->KeyDown(k, shift);
  bool consumed = k == 0;
  if (!consumed && (k == VK_RETURN || k == VK_ESCAPE) && !target->WantsKey(k, shift) && shift.Empty()) {
    TButton* b = nullptr;
    if (k == VK_RETURN) b = dynamic_cast<TButton*>(activeControl_) ? static_cast<TButton*>(activeControl_) : FindDialogButton(true);
    else b = FindDialogButton(false);
    if (b) {
      b->Click();
      consumed = true;
    }
  }
  if (!consumed) {
    char32_t ch = KeyToChar(k, shift);
    if (ch) {
      TWinControl* t = activeControl_ ? activeControl_ : this;
      if (keyPreview_ && t != this && OnKeyPress) OnKeyPress(this, ch);
      if (ch) t->KeyPress(ch);
    }
  }
  Word up = original;
  TWinControl* t = activeControl_ ? activeControl_ : this;
  if (keyPreview_ && t != this && OnKeyUp) OnKeyUp(this, up, shift);
  if (up) t->KeyUp(up, shift);
}

void TCustomForm::TypeChar(char32_t ch) {
  // Letters and digits come with their key codes, everything else as a bare character.
  if (ch >= 'a' && ch <= 'z') return PressKeyUnguarded(Word(ch - 'a' + 'A'), {});
  if (ch >= 'A' && ch <= 'Z') return PressKeyUnguarded(Word(ch), {ssShift});
  if (ch >= '0' && ch <= '9') return PressKeyUnguarded(Word(ch), {});
  if (ch == ' ') return PressKeyUnguarded(VK_SPACE, {});
  TWinControl* t = activeControl_ ? activeControl_ : this;
  if (keyPreview_ && t != this && OnKeyPress) OnKeyPress(this, ch);
  if (ch) t->KeyPress(ch);
}

void TCustomForm::TypeText(const String& text) {
  Guarded(this, [&] {
    size_t i = 0;
    while (i < text.size()) {
      unsigned char c = (unsigned char)text[i];
      char32_t cp;
      int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
      if (len == 1) cp = c;
      else {
        cp = c & (0xFF >> (len + 1));
        for (int k = 1; k < len && i + size_t(k) < text.size(); ++k) cp = (cp << 6) | ((unsigned char)text[i + size_t(k)] & 0x3F);
      }
      i += size_t(len);
      TypeChar(cp);
    }
  });
}

void TCustomForm::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TWinControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TCustomForm, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TCustomForm, "FormStyle", String(kFormStyles[o.FormStyle()]),
              o.SetFormStyle(TFormStyle(EnumFromVariant(v, kFormStyles, "um estilo de formulário válido")))),
      VX_PROP(TCustomForm, "BorderIcons", SetToText(o.BorderIcons(), kBorderIcons),
              o.SetBorderIcons(SetFromText<TBorderIcon>(v.AsString(), kBorderIcons, "um ícone de borda válido"))),
      VX_PROP(TCustomForm, "BorderStyle", String(kBorderStyles[o.BorderStyle()]),
              o.SetBorderStyle(TFormBorderStyle(EnumFromVariant(v, kBorderStyles, "um estilo de borda válido")))),
      VX_PROP(TCustomForm, "Position", String(kPositions[o.Position()]),
              o.SetPosition(TPosition(EnumFromVariant(v, kPositions, "uma posição válida")))),
      VX_PROP(TCustomForm, "WindowState", String(kWindowStates[o.WindowState()]),
              o.SetWindowState(TWindowState(EnumFromVariant(v, kWindowStates, "um estado de janela válido")))),
      VX_PROP(TCustomForm, "KeyPreview", o.KeyPreview(), o.SetKeyPreview(v.AsBoolean())),
      VX_PROP(TCustomForm, "ModalResult", o.ModalResult(), o.SetModalResult(int(v.AsInteger()))),
      VX_PROP(TCustomForm, "AlphaBlend", o.AlphaBlend(), o.SetAlphaBlend(v.AsBoolean())),
      VX_PROP(TCustomForm, "AlphaBlendValue", o.AlphaBlendValue(), o.SetAlphaBlendValue(int(v.AsInteger()))),
      TPropInfo{"ActiveControl",
                [](const TComponent& c) {
                  auto* a = static_cast<const TCustomForm&>(c).ActiveControl();
                  return Variant(a ? a->Name() : String());
                },
                [](TComponent& c, const Variant& v) {
                  auto& f = static_cast<TCustomForm&>(c);
                  f.SetActiveControl(dynamic_cast<TWinControl*>(f.FindComponent(v.AsString())));
                },
                [](TComponent& c, TComponent* r) {
                  auto* w = dynamic_cast<TWinControl*>(r);
                  if (r && !w) throw EConvertError(r->Name() + " não é TWinControl");
                  static_cast<TCustomForm&>(c).SetActiveControl(w);
                }},
  };
  AppendInfos(out, props);
}

void TCustomForm::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TWinControl::GetEventInfos(out);
  static const TEventInfo events[] = {
      VX_NOTIFY(TCustomForm, OnCreate),   VX_NOTIFY(TCustomForm, OnDestroy),    VX_NOTIFY(TCustomForm, OnShow),
      VX_NOTIFY(TCustomForm, OnHide),     VX_NOTIFY(TCustomForm, OnActivate),   VX_NOTIFY(TCustomForm, OnDeactivate),
      VX_EVENT(TCustomForm, OnClose),     VX_EVENT(TCustomForm, OnCloseQuery),
  };
  AppendInfos(out, events);
}

// ---------------------------------------------------------------- TDataModule

void TDataModule::AfterConstruction() {
  if (OnCreate) OnCreate(this);
}
void TDataModule::BeforeDestruction() {
  if (OnDestroy) OnDestroy(this);
}
void TDataModule::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TComponent::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TDataModule, OnCreate), VX_NOTIFY(TDataModule, OnDestroy)};
  AppendInfos(out, events);
}

// ---------------------------------------------------------------- TApplication

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

void TApplication::SetMainForm(TCustomForm* f) {
  if (mainForm_) RemoveFreeNotification(mainForm_);
  mainForm_ = f;
  if (f) FreeNotification(f);
}

TCustomForm* TApplication::ActiveForm() const { return Screen->ActiveForm(); }

void TApplication::Created(TComponent* c) {
  if (!mainForm_)
    if (auto* f = dynamic_cast<TCustomForm*>(c)) SetMainForm(f);
}

TComponent* TApplication::CreateForm(std::string_view className) {
  TComponent* c = CreateComponentByClassName(className, this);
  Created(c);
  return c;
}

void TApplication::Notification(TComponent* c, TOperation op) {
  TComponent::Notification(c, op);
  if (op == TOperation::opRemove && c == mainForm_) mainForm_ = nullptr;
}

void TApplication::Reset() {
  SetMainForm(nullptr);
  DestroyComponents();
  terminated_ = false;
  modalLevel_ = 0;
  for (int round = 0; round < 100 && vcl::ProcessMessages(); ++round) {
  }
}

void TApplication::ProcessMessages() { vcl::ProcessMessages(); }

void TApplication::HandleException(TObject* sender) {
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    if (OnException) OnException(sender, e);
    else ShowException(e);
  }
}

void TApplication::ShowException(const std::exception& e) {
  String msg = e.what();
  if (!msg.empty() && msg.back() != '.') msg += '.';
  MessageBox(msg, title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const String& text, const String& caption, unsigned flags) {
  ModalStarted();
  struct End {
    ~End() { Application->ModalFinished(); }
  } end;
  return UIDriver().MessageBox(text, caption, flags);
}

void TApplication::ModalStarted() {
  ++modalLevel_;
  if (OnModalBegin) OnModalBegin(this);
}

void TApplication::ModalFinished() {
  if (modalLevel_ > 0) --modalLevel_;
  if (OnModalEnd) OnModalEnd(this);
}

// ---------------------------------------------------------------- TScreen

TWinControl* TScreen::ActiveControl() const { return activeForm_ ? activeForm_->ActiveControl() : nullptr; }

void TScreen::AddForm(TCustomForm* f) { forms_.push_back(f); }

void TScreen::RemoveForm(TCustomForm* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  if (activeForm_ == f) {
    activeForm_ = nullptr;
    for (TCustomForm* o : forms_)
      if (o->Visible()) {
        activeForm_ = o;
        break;
      }
  }
}

void TScreen::FormActivated(TCustomForm* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  forms_.insert(forms_.begin(), f);
  activeForm_ = f;
}

void TScreen::FormHidden(TCustomForm* f) {
  if (activeForm_ != f) return;
  activeForm_ = nullptr;
  for (TCustomForm* o : forms_)
    if (o != f && o->Visible()) {
      FormActivated(o);
      if (o->OnActivate) o->OnActivate(o);
      break;
    }
}

// ---------------------------------------------------------------- user actions

void UserClick(TControl* c) {
  if (!c) return;
  if (!c->Showing() || !c->EnabledInTree())
    throw EInvalidOperation("O controle " + c->Name() + " não está visível ou habilitado");
  Guarded(c, [&] {
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->TabStop()) {
      TCustomForm* f = w->ParentForm();
      if (f && f != w) {
        f->SetActiveControl(w);
        if (f->ActiveControl() != w) return;  // an exit handler kept the focus elsewhere
      }
    }
    const bool soltura = bool(c->OnMouseUp);  // read first: a click may free its control
    c->UserClickAction();
    if (soltura) c->UserMouseUp(mbLeft);  // the release that ends a click
  });
}

}  // namespace vcl
