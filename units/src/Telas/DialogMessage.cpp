#include "DialogMessage.h"

#include <algorithm>

#include "Funcoes/Interface.h"
#include "vcl/eventloop.h"
#include "vcl/paths.h"

using namespace vcl;

int TDialogMessage::WorkAreaWidth = 1920;
int TDialogMessage::WorkAreaHeight = 1040;
std::function<void(const String&)> TDialogMessage::Bipe;

namespace {

String& Clipboard() {
  thread_local String c;
  return c;
}

// Wait-window state of the unit, per session thread.
thread_local TWaitForm* waitForm = nullptr;
thread_local TCustomForm* lockedForm = nullptr;
thread_local bool lockActive = false;
thread_local std::vector<TControl*> disabledWindows;
thread_local TNotifyEvent previousModalBegin;

// Pixel size of a text in a font: a fixed-pitch estimate (no font metrics here).
void MedeTexto(const String& text, const TFont& font, int& w, int& h) {
  int charW = std::max(1, font.Size() * 8 / 10);
  int lineH = std::max(1, font.Size() * 16 / 10);
  w = 0;
  int lines = 0;
  for (auto& line : SplitString(StringReplace(text, "\r\n", "\n"), "\n")) {
    w = std::max(w, Length(line) * charW);
    ++lines;
  }
  if (lines == 0) lines = 1;
  h = lines * lineH;
}

}  // namespace

// ---------------------------------------------------------------- TResizableLabel

void TResizableLabel::SetText(const String& v) {
  TLabel::SetText(v);
  Measure();
}

void TResizableLabel::Measure() {
  MedeTexto(Caption(), Font(), textWidth_, textHeight_);
  int w = textWidth_, h = textHeight_;
  if (MaxWidth > 0 && WordWrap() && w > MaxWidth) {
    int lineH = std::max(1, Font().Size() * 16 / 10);
    h = ((w + MaxWidth - 1) / MaxWidth) * lineH;
    w = MaxWidth;
  }
  if (AutoSize()) SetBounds(Left(), Top(), w, h);
}

// ---------------------------------------------------------------- TMessageDialog

TMessageDialog::TMessageDialog(TComponent* AOwner) : TForm(AOwner) {}

String TMessageDialog::CopyText() const {
  String L = StringOfChar(U'-', 80) + "\r\n";
  String botoes;
  for (TButton* b : ButtonArray)
    botoes += "|" + StringReplace(StringReplace(b->Caption(), "|", "||"), "&", "") + "|   ";
  return L + ExtractFileName(ExeName()) + " -> " + Caption() + "\r\n" + L + LabelMessage->Caption() + "\r\n" + L +
         botoes + "\r\n" + L;
}

void TMessageDialog::CopyToClipboard() { Clipboard() = CopyText(); }

int TMessageDialog::ScrollRange() const {
  return std::max(0, LabelMessage->Height() - ScrollBoxMsg->Height());
}

bool TMessageDialog::PressButton(const String& caption) {
  for (TButton* b : ButtonArray)
    if (b->Caption() == caption) {
      UserClick(b);
      return true;
    }
  return false;
}

// ---------------------------------------------------------------- TWaitForm

TWaitForm::TWaitForm(TComponent* AOwner) : TForm(AOwner) {}

TWaitForm::~TWaitForm() {
  // Freed with its owner while still shown: forget it and give the windows back.
  if (waitForm != this) return;
  waitForm = nullptr;
  Application->OnModalBegin = previousModalBegin;
  previousModalBegin = nullptr;
  for (TControl* c : disabledWindows)
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i) == c && c != lockedForm) c->SetEnabled(true);
  disabledWindows.clear();
  lockedForm = nullptr;
  lockActive = false;
  Screen->SetCursor(crDefault);
}

// ---------------------------------------------------------------- TDialogMessage

TDialogMessage* TDialogMessage::GetInstance() {
  thread_local TDialogMessage instance;
  return &instance;
}

TDialogMessage* TDialogMessage::Create() {
  throw Exception("O método \"Create\" da classe não pode ser usado, utilize \"GetInstance\".");
}

TWaitForm* TDialogMessage::WaitForm() { return waitForm; }
const String& TDialogMessage::ClipboardText() { return Clipboard(); }

int TDialogMessage::ShowCustomMessageDialog(const String& AMessage, const String& ATitle, TMsgDlgType ADialogType,
                                            const std::vector<String>& AButtons, int ADefaultIndex, int ACancelIndex,
                                            int AHelpIndex, int AHelpContext, const String& AHelpFileName,
                                            int APositionX, int APositionY) {
  auto* dlg = new TMessageDialog(Application);
  struct Libera {
    TMessageDialog* d;
    ~Libera() { d->Free(); }
  } libera{dlg};
  dlg->DialogType = ADialogType;
  dlg->Font().SetName("Tahoma");
  dlg->Font().SetSize(9);
  dlg->SetShowHint(true);
  dlg->SetPosition(poScreenCenter);
  dlg->SetBorderIcons({});
  dlg->SetBorderStyle(bsNone);
  dlg->SetColor(RGB(234, 234, 234));
  dlg->SetAlphaBlend(true);
  dlg->SetAlphaBlendValue(235);
  dlg->SetKeyPreview(true);
  dlg->OnCloseQuery = [dlg](TObject*, bool& can) { can = dlg->CanCloseForm; };

  dlg->PanelCaption = new TPanel(dlg);
  dlg->PanelCaption->SetParent(dlg);
  dlg->PanelCaption->SetAlign(alTop);
  dlg->PanelCaption->SetHeight(25);
  dlg->PanelCaption->SetBevelOuter(bvNone);
  dlg->PanelCaption->SetColor(RGB(79, 79, 79));
  dlg->PanelCaption->SetParentFont(false);
  dlg->PanelCaption->Font().SetColor(clWhite);
  dlg->PanelCaption->Font().SetStyle({fsBold});
  dlg->PanelCaption->SetCursor(crDrag);

  dlg->ImageIcon = new TImage(dlg);
  dlg->ImageIcon->SetParent(dlg);
  dlg->ImageIcon->SetBounds(16, 25 + 16, 32, 32);
  dlg->ImageIcon->SetTransparent(true);

  dlg->PanelButtons = new TPanel(dlg);
  dlg->PanelButtons->SetParent(dlg);
  dlg->PanelButtons->SetAlign(alBottom);
  dlg->PanelButtons->SetHeight(25 + 16);
  dlg->PanelButtons->SetBevelOuter(bvNone);

  dlg->LabelCopy = new TLabel(dlg);
  dlg->LabelCopy->SetParent(dlg->PanelButtons);
  dlg->LabelCopy->SetParentFont(false);
  dlg->LabelCopy->Font().SetSize(7);
  dlg->LabelCopy->Font().SetStyle({fsUnderline});
  dlg->LabelCopy->SetCursor(crHandPoint);
  dlg->LabelCopy->SetCaption("Copiar");
  dlg->LabelCopy->SetHint("Copia a mensagem para a área de transferência");
  int copyW = 0, copyH = 0;
  MedeTexto("Copiar", dlg->LabelCopy->Font(), copyW, copyH);
  dlg->LabelCopy->SetBounds(16, (41 - copyH) / 2, copyW, copyH);
  dlg->LabelCopy->OnClick = [dlg](TObject*) { dlg->CopyToClipboard(); };

  dlg->ScrollBoxMsg = new TScrollBox(dlg);
  dlg->ScrollBoxMsg->SetParent(dlg);
  dlg->ScrollBoxMsg->SetParentFont(false);
  dlg->ScrollBoxMsg->Font().SetName("Lucida Sans Typewriter");
  dlg->ScrollBoxMsg->Font().SetSize(10);

  dlg->LabelMessage = new TResizableLabel(dlg);
  dlg->LabelMessage->SetParent(dlg->ScrollBoxMsg);
  dlg->LabelMessage->Font().Assign(dlg->ScrollBoxMsg->Font());
  dlg->LabelMessage->SetTransparent(true);
  dlg->LabelMessage->SetCaption(AMessage);

  // Version of the program: "v%d.%d.%d (%.3d) %s" of the four parts.
  String versao = Funcoes::VersaoDoPrograma();
  if (!versao.empty()) {
    auto p = SplitString(versao, ".");
    while (p.size() < 4) p.push_back("0");
    String build = IntToStr(StrToIntDef(p[3], 0));
    while (Length(build) < 3) build = "0" + build;
    dlg->ExeVersion = Trim("v" + IntToStr(StrToIntDef(p[0], 0)) + "." + IntToStr(StrToIntDef(p[1], 0)) + "." +
                           IntToStr(StrToIntDef(p[2], 0)) + " (" + build + ") ");
  }

  int B = copyW + 10;
  for (size_t i = 0; i < AButtons.size(); ++i) {
    auto* b = new TButton(dlg);
    b->SetParent(dlg->PanelButtons);
    b->Tag = int(i) + 1;
    b->SetCaption(AButtons[i]);
    int tw = 0, th = 0;
    MedeTexto(AButtons[i], dlg->Font(), tw, th);
    b->SetBounds(0, 8, std::max(75, tw + 20), 25);
    b->SetModalResult(int(i) + 1);
    if (int(i) + 1 == ADefaultIndex) b->SetDefault(true);
    if (int(i) + 1 == ACancelIndex) b->SetCancel(true);
    b->OnClick = [dlg](TObject*) { dlg->CanCloseForm = true; };
    dlg->ButtonArray.push_back(b);
    B += b->Width() + 4;
  }
  if (AHelpIndex >= 0 && AHelpIndex <= 255 && AHelpIndex < int(AButtons.size())) {
    TButton* h = dlg->ButtonArray[size_t(AHelpIndex)];
    h->Tag = 0;
    h->SetModalResult(mrNone);
    h->OnClick = nullptr;
  }

  // Sizes.
  int W = std::max(32 + dlg->LabelMessage->TextWidth() + 16, 250);
  int clientW = std::min(std::max(B, W) + 32, WorkAreaWidth - 64);
  if (clientW < dlg->LabelMessage->TextWidth()) {
    dlg->LabelMessage->SetWordWrap(true);
    dlg->LabelMessage->MaxWidth = clientW - 80;
    dlg->LabelMessage->Measure();
  }
  int H = 25 + 41;
  int clientH = std::min(std::max(H + dlg->LabelMessage->Height() + 32, H + 32) + 32, WorkAreaHeight - 32);
  dlg->SetBounds(0, 0, clientW, clientH);
  dlg->ScrollBoxMsg->SetBounds(64, 25 + 16, std::max(0, clientW - 64), std::max(0, clientH - 25 - 41 - 16 - 8));
  int x = copyW + 10 + (clientW - B) / 2;
  for (TButton* b : dlg->ButtonArray) {
    b->SetLeft(x);
    x += b->Width() + 6;
  }

  String title = Trim(ATitle);
  if (title.empty()) title = Trim(Application->Title());
  dlg->PanelCaption->SetCaption(title);
  dlg->SetCaption(!dlg->ExeVersion.empty() && !title.empty() ? dlg->ExeVersion + " - " + title : title);
  (void)AHelpContext;
  (void)AHelpFileName;
  if (APositionX >= 0) dlg->SetLeft(APositionX);
  if (APositionY >= 0) dlg->SetTop(APositionY);
  if (APositionX < 0 && APositionY < 0) dlg->SetPosition(poOwnerFormCenter);

  dlg->OnKeyDown = [dlg](TObject*, Word& key, TShiftState shift) {
    bool ctrl = shift.Contains(ssCtrl);
    if (ctrl && (key == 'C' || key == 'c')) {
      if (Bipe) Bipe("copia");
      dlg->CopyToClipboard();
    } else if (ctrl && key == VK_HOME) {
      dlg->ScrollPos = 0;
    } else if (ctrl && key == VK_END) {
      dlg->ScrollPos = dlg->ScrollRange();
    } else if (key == VK_DOWN || key == VK_UP) {
      if (dlg->ScrollBoxMsg->CanFocus()) dlg->SetActiveControl(dlg->ScrollBoxMsg);
      int d = key == VK_DOWN ? dlg->ScrollIncrement : -dlg->ScrollIncrement;
      dlg->ScrollPos = std::clamp(dlg->ScrollPos + d, 0, dlg->ScrollRange());
      key = 0;
    }
  };
  if (ADefaultIndex >= 1 && ADefaultIndex <= int(dlg->ButtonArray.size()))
    dlg->SetActiveControl(dlg->ButtonArray[size_t(ADefaultIndex - 1)]);
  TModalResult r = dlg->ShowModal();
  return r;
}

int TDialogMessage::ShowCustomMessageDialogPos(const String& AMessage, const String& ATitle, TMsgDlgType ADialogType,
                                               const std::vector<String>& AButtons, int ADefaultIndex,
                                               int ACancelIndex, int APositionX, int APositionY) {
  return ShowCustomMessageDialog(AMessage, ATitle, ADialogType, AButtons, ADefaultIndex, ACancelIndex, -1, 0, "",
                                 APositionX, APositionY);
}

int TDialogMessage::ShowMessageDialog(const String& AMessage, const String& ATitle, TMsgDlgType ADialogType,
                                      const std::vector<String>& AButtons, int ADefaultIndex, int ACancelIndex) {
  return ShowCustomMessageDialogPos(AMessage, ATitle, ADialogType, AButtons, ADefaultIndex, ACancelIndex, -1, -1);
}
int TDialogMessage::ShowMessageDialog(const String& AMessage, TMsgDlgType ADialogType,
                                      const std::vector<String>& AButtons, int ADefaultIndex, int ACancelIndex) {
  return ShowMessageDialog(AMessage, "", ADialogType, AButtons, ADefaultIndex, ACancelIndex);
}
int TDialogMessage::ShowMessageDialog(const String& AMessage, const String& ATitle, TMsgDlgType ADialogType,
                                      const std::vector<String>& AButtons) {
  return ShowMessageDialog(AMessage, ATitle, ADialogType, AButtons, 0, -1);
}
int TDialogMessage::ShowMessageDialog(const String& AMessage, TMsgDlgType ADialogType,
                                      const std::vector<String>& AButtons) {
  return ShowMessageDialog(AMessage, "", ADialogType, AButtons, 0, -1);
}
int TDialogMessage::ShowMessageDialog(const String& AMessage, const String& ATitle) {
  return ShowMessageDialog(AMessage, ATitle, mtInformation, {"&Ok"}, 0, -1);
}
int TDialogMessage::ShowMessageDialog(const String& AMessage) {
  return ShowMessageDialog(AMessage, Application->Title(), mtInformation, {"&Ok"}, 0, -1);
}

bool TDialogMessage::ConfirmMessage(const String& AMessage, bool AWarningIcon) {
  if (Bipe) Bipe(AWarningIcon ? "aviso" : "pergunta");
  return ShowMessageDialog(AMessage, "", AWarningIcon ? mtWarning : mtConfirmation, {"&Sim", "&Não", "Cancela"}, 0,
                           3) == 1;
}

void TDialogMessage::ShowErrorMessage(const String& AErrorMessage) {
  String m = Trim(AErrorMessage);
  if (m.empty()) m = "Error Message";
  ShowMessageDialog(m, Application->Title(), mtError, {"&Ok"}, 0, -1);
}

void TDialogMessage::ShowExceptionDialog(const String& AErrorMessage) {
  ShowErrorMessage(AErrorMessage);
  throw EAbort("Operação cancelada");
}

void TDialogMessage::ShowExceptionDialog(const std::exception& AException) { ShowExceptionDialog(String(AException.what())); }

TDialogMessage* TDialogMessage::ShowWaitMessage(const String& AMessage) {
  if (!waitForm) {
    TCustomForm* ativo = Screen->ActiveForm();
    if (!lockedForm && ativo && !dynamic_cast<TWaitForm*>(ativo)) {
      lockedForm = ativo;
      lockActive = true;
    }
    auto* w = new TWaitForm(lockedForm ? static_cast<TComponent*>(lockedForm) : nullptr);
    waitForm = w;
    w->SetName("WaitForm");
    w->SetBorderIcons({});
    w->SetBorderStyle(bsNone);
    w->SetColor(clSilver);
    w->Tag = -99;
    w->SetPosition(poMainFormCenter);
    w->SetCaption(Application->Title());
    w->SetBounds(0, 0, 450, 120);
    w->SetAlphaBlend(true);
    w->SetAlphaBlendValue(200);
    w->PanelContainer = new TPanel(w);
    w->PanelContainer->SetParent(w);
    w->PanelContainer->SetBounds(0, 0, 450, 120);
    w->PanelContainer->SetColor(RGB(64, 64, 64));
    w->PanelContainer->SetBevelOuter(lockedForm ? bvNone : bvRaised);
    w->LabelTitle = new TLabel(w);
    w->LabelTitle->SetParent(w->PanelContainer);
    w->LabelTitle->SetAlign(alTop);
    w->LabelTitle->SetAlignment(taCenter);
    w->LabelTitle->SetParentFont(false);
    w->LabelTitle->Font().SetName("Tahoma");
    w->LabelTitle->Font().SetSize(18);
    w->LabelTitle->Font().SetStyle({fsBold});
    w->LabelTitle->Font().SetColor(clWhite);
    w->LabelTitle->SetCaption("Carregando...");
    w->LabelMessage = new TLabel(w);
    w->LabelMessage->SetParent(w->PanelContainer);
    w->LabelMessage->SetAlign(alClient);
    w->LabelMessage->SetAlignment(taCenter);
    w->LabelMessage->SetLayout(tlCenter);
    w->LabelMessage->SetWordWrap(true);
    w->LabelMessage->SetParentFont(false);
    w->LabelMessage->Font().SetName("Tahoma");
    w->LabelMessage->Font().SetSize(12);
    w->LabelMessage->Font().SetStyle({fsBold});
    w->LabelMessage->Font().SetColor(clWhite);
    w->LabelMessage->SetCaption("Aguarde um instante.");
    // Any modal dialog that starts closes the wait window first.
    previousModalBegin = Application->OnModalBegin;
    Application->OnModalBegin = [](TObject* s) {
      TNotifyEvent prev = previousModalBegin;
      GetInstance()->CloseWaitMessage();
      if (prev) prev(s);
    };
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      if (f != w && f->Enabled()) {
        f->SetEnabled(false);
        disabledWindows.push_back(f);
      }
    }
    w->Show();
    Screen->SetCursor(crHourGlass);
  }
  String m = Trim(AMessage);
  waitForm->LabelMessage->SetCaption(m.empty() ? String("Processando ...") : m);
  return this;
}

TDialogMessage* TDialogMessage::ShowWaitMessage(const String& AMessage, const std::function<void()>& AProc) {
  ShowWaitMessage(AMessage);
  try {
    if (AProc) AProc();
  } catch (...) {
    CloseWaitMessage();
    throw;
  }
  CloseWaitMessage();
  return this;
}

TDialogMessage* TDialogMessage::ShowWaitMessage(const String& AMessage, const std::function<bool()>& AFunc) {
  return ShowWaitMessage(AMessage, std::function<void()>([&] {
                           if (AFunc) (void)AFunc();
                         }));
}

void TDialogMessage::CloseWaitMessage() {
  if (waitForm) {
    TWaitForm* w = waitForm;
    waitForm = nullptr;
    Application->OnModalBegin = previousModalBegin;
    previousModalBegin = nullptr;
    for (TControl* c : disabledWindows) {
      // A window freed meanwhile is no longer among the open forms.
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == c) {
          c->SetEnabled(true);
          break;
        }
    }
    disabledWindows.clear();
    w->Tag = -1;
    w->Free();
    if (lockedForm) {
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == lockedForm && lockedForm->Visible()) {
          lockedForm->Activate();
          break;
        }
    }
    lockedForm = nullptr;
    Screen->SetCursor(crDefault);
  }
  lockActive = false;
}

// ---------------------------------------------------------------- plain functions

TDialogMessage* DialogMessage() { return TDialogMessage::GetInstance(); }
int ShowMessageDialog(const String& AMessage, const String& ATitle, TMsgDlgType ADialogType,
                      const std::vector<String>& AButtons, int ADefaultIndex, int ACancelIndex) {
  return DialogMessage()->ShowMessageDialog(AMessage, ATitle, ADialogType, AButtons, ADefaultIndex, ACancelIndex);
}
int ShowMessageDialog(const String& AMessage, TMsgDlgType ADialogType, const std::vector<String>& AButtons,
                      int ADefaultIndex, int ACancelIndex) {
  return DialogMessage()->ShowMessageDialog(AMessage, ADialogType, AButtons, ADefaultIndex, ACancelIndex);
}
int ShowMessageDialog(const String& AMessage, const String& ATitle, TMsgDlgType ADialogType,
                      const std::vector<String>& AButtons) {
  return DialogMessage()->ShowMessageDialog(AMessage, ATitle, ADialogType, AButtons);
}
int ShowMessageDialog(const String& AMessage, TMsgDlgType ADialogType, const std::vector<String>& AButtons) {
  return DialogMessage()->ShowMessageDialog(AMessage, ADialogType, AButtons);
}
int ShowMessageDialog(const String& AMessage, const String& ATitle) {
  return DialogMessage()->ShowMessageDialog(AMessage, ATitle);
}
int ShowMessageDialog(const String& AMessage) { return DialogMessage()->ShowMessageDialog(AMessage); }
bool ConfirmMessage(const String& AMessage, bool AWarningIcon) {
  return DialogMessage()->ConfirmMessage(AMessage, AWarningIcon);
}
void ShowErrorMessage(const String& AErrorMessage) { DialogMessage()->ShowErrorMessage(AErrorMessage); }
void ShowExceptionDialog(const String& AErrorMessage) { DialogMessage()->ShowExceptionDialog(AErrorMessage); }
void ShowExceptionDialog(const std::exception& AException) { DialogMessage()->ShowExceptionDialog(AException); }
TDialogMessage* ShowWaitMessage(const String& AMessage) { return DialogMessage()->ShowWaitMessage(AMessage); }
TDialogMessage* ShowWaitMessage(const String& AMessage, const std::function<void()>& AProc) {
  return DialogMessage()->ShowWaitMessage(AMessage, AProc);
}
TDialogMessage* ShowWaitMessage(const String& AMessage, const std::function<bool()>& AFunc) {
  return DialogMessage()->ShowWaitMessage(AMessage, AFunc);
}
void CloseWaitMessage() { DialogMessage()->CloseWaitMessage(); }
