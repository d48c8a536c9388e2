// The system's own message boxes and wait window: a borderless box with a dark title bar, an
// icon, a scrollable message in a fixed-pitch font, buttons with free captions and a "Copiar" link;
// the wait window "Carregando..." shown around long operations. Every box is a modal form shown
// through the UI driver.
#pragma once

#include <functional>
#include <vector>

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

// A label that remembers the pixel size of its caption in its font.
class TResizableLabel : public vcl::TLabel {
public:
  using vcl::TLabel::TLabel;
  void SetText(const vcl::String& v) override;
  int TextWidth() const { return textWidth_; }
  int TextHeight() const { return textHeight_; }
  int MaxWidth = 0;  // 0: none
  void Measure();

private:
  int textWidth_ = 0, textHeight_ = 0;
};

class TMessageDialog : public vcl::TForm {
public:
  explicit TMessageDialog(vcl::TComponent* AOwner);
  bool CanCloseForm = false;
  vcl::TScrollBox* ScrollBoxMsg = nullptr;
  vcl::TPanel* PanelCaption = nullptr;
  vcl::TPanel* PanelButtons = nullptr;
  TResizableLabel* LabelMessage = nullptr;
  vcl::TLabel* LabelCopy = nullptr;
  vcl::TImage* ImageIcon = nullptr;
  std::vector<vcl::TButton*> ButtonArray;
  vcl::String ExeVersion;
  vcl::TMsgDlgType DialogType = vcl::mtInformation;
  // Vertical scroll position of the message area, its range and increment.
  int ScrollPos = 0, ScrollIncrement = 16;
  int ScrollRange() const;
  // The copy text of the box (what "Copiar" and Ctrl+C place on the clipboard).
  vcl::String CopyText() const;
  void CopyToClipboard();
  // Clicks the button with that caption; false when there is none.
  bool PressButton(const vcl::String& caption);
};

class TWaitForm : public vcl::TForm {
public:
  explicit TWaitForm(vcl::TComponent* AOwner);
  ~TWaitForm() override;
  vcl::TPanel* PanelContainer = nullptr;
  vcl::TLabel* LabelTitle = nullptr;
  vcl::TLabel* LabelMessage = nullptr;
};

class TDialogMessage : public vcl::TObject {
public:
  static TDialogMessage* GetInstance();
  // Not to be used: raises "O método "Create" da classe não pode ser usado, utilize "GetInstance".".
  static TDialogMessage* Create();

  int ShowCustomMessageDialog(const vcl::String& AMessage, const vcl::String& ATitle, vcl::TMsgDlgType ADialogType,
                              const std::vector<vcl::String>& AButtons, int ADefaultIndex, int ACancelIndex,
                              int AHelpIndex, int AHelpContext, const vcl::String& AHelpFileName, int APositionX,
                              int APositionY);
  int ShowCustomMessageDialogPos(const vcl::String& AMessage, const vcl::String& ATitle, vcl::TMsgDlgType ADialogType,
                                 const std::vector<vcl::String>& AButtons, int ADefaultIndex, int ACancelIndex,
                                 int APositionX, int APositionY);
  int ShowMessageDialog(const vcl::String& AMessage, const vcl::String& ATitle, vcl::TMsgDlgType ADialogType,
                        const std::vector<vcl::String>& AButtons, int ADefaultIndex, int ACancelIndex);
  int ShowMessageDialog(const vcl::String& AMessage, vcl::TMsgDlgType ADialogType,
                        const std::vector<vcl::String>& AButtons, int ADefaultIndex, int ACancelIndex);
  int ShowMessageDialog(const vcl::String& AMessage, const vcl::String& ATitle, vcl::TMsgDlgType ADialogType,
                        const std::vector<vcl::String>& AButtons);
  int ShowMessageDialog(const vcl::String& AMessage, vcl::TMsgDlgType ADialogType,
                        const std::vector<vcl::String>& AButtons);
  int ShowMessageDialog(const vcl::String& AMessage, const vcl::String& ATitle);
  int ShowMessageDialog(const vcl::String& AMessage);
  bool ConfirmMessage(const vcl::String& AMessage, bool AWarningIcon = false);
  void ShowErrorMessage(const vcl::String& AErrorMessage);
  [[noreturn]] void ShowExceptionDialog(const vcl::String& AErrorMessage);
  [[noreturn]] void ShowExceptionDialog(const std::exception& AException);
  TDialogMessage* ShowWaitMessage(const vcl::String& AMessage);
  TDialogMessage* ShowWaitMessage(const vcl::String& AMessage, const std::function<void()>& AProc);
  TDialogMessage* ShowWaitMessage(const vcl::String& AMessage, const std::function<bool()>& AFunc);
  void CloseWaitMessage();

  // The wait window while shown (nullptr otherwise).
  static TWaitForm* WaitForm();
  // The last text placed on the clipboard by a box.
  static const vcl::String& ClipboardText();
  // Work area of the screen in pixels (the taskbar already left out).
  static int WorkAreaWidth, WorkAreaHeight;
  // Plays a system sound: "aviso" (warning), "pergunta" (question) or "copia"; nothing when unset.
  static std::function<void(const vcl::String& som)> Bipe;

private:
  TDialogMessage() = default;
};

// Plain functions of the unit, forwarding to the instance.
TDialogMessage* DialogMessage();
int ShowMessageDialog(const vcl::String& AMessage, const vcl::String& ATitle, vcl::TMsgDlgType ADialogType,
                      const std::vector<vcl::String>& AButtons, int ADefaultIndex, int ACancelIndex);
int ShowMessageDialog(const vcl::String& AMessage, vcl::TMsgDlgType ADialogType,
                      const std::vector<vcl::String>& AButtons, int ADefaultIndex, int ACancelIndex);
int ShowMessageDialog(const vcl::String& AMessage, const vcl::String& ATitle, vcl::TMsgDlgType ADialogType,
                      const std::vector<vcl::String>& AButtons);
int ShowMessageDialog(const vcl::String& AMessage, vcl::TMsgDlgType ADialogType, const std::vector<vcl::String>& AButtons);
int ShowMessageDialog(const vcl::String& AMessage, const vcl::String& ATitle);
int ShowMessageDialog(const vcl::String& AMessage);
bool ConfirmMessage(const vcl::String& AMessage, bool AWarningIcon = false);
void ShowErrorMessage(const vcl::String& AErrorMessage);
[[noreturn]] void ShowExceptionDialog(const vcl::String& AErrorMessage);
[[noreturn]] void ShowExceptionDialog(const std::exception& AException);
TDialogMessage* ShowWaitMessage(const vcl::String& AMessage);
TDialogMessage* ShowWaitMessage(const vcl::String& AMessage, const std::function<void()>& AProc);
TDialogMessage* ShowWaitMessage(const vcl::String& AMessage, const std::function<bool()>& AFunc);
void CloseWaitMessage();
