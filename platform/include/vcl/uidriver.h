// The one way every message box, confirmation, input box and modal form reaches the user.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "vcl/controls.h"

namespace vcl {

class TCustomForm;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,
                  mbClose };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
constexpr TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
constexpr TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};
String MsgDlgTypeToString(TMsgDlgType t);  // "mtConfirmation"
String MsgDlgBtnToString(TMsgDlgBtn b);    // "mbYes"
TModalResult ModalResultOf(TMsgDlgBtn b);  // mbYes -> mrYes ...

// Application.MessageBox flags and results.
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
                   MB_RETRYCANCEL = 0x5, MB_ICONHAND = 0x10, MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10,
                   MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30,
                   MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40, MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100,
                   MB_DEFBUTTON3 = 0x200, MB_APPLMODAL = 0x0, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000,
                   MB_TOPMOST = 0x40000;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// What a message box of given flags shows, in the order shown; the default button; the icon.
struct TMessageBoxLayout {
  std::vector<TMsgDlgBtn> Buttons;
  TMsgDlgBtn DefaultButton = mbOK;
  TMsgDlgType Icon = mtCustom;
};
TMessageBoxLayout MessageBoxLayout(unsigned flags);
int MessageBoxResultOf(TMsgDlgBtn b);  // mbYes -> IDYES ...

class TUIDriver {
public:
  virtual ~TUIDriver() = default;
  // Returns IDOK, IDYES ...
  virtual int MessageBox(const String& text, const String& caption, unsigned flags) = 0;
  // Returns the ModalResult of the button pressed.
  virtual TModalResult MessageDlg(const String& text, const String& caption, TMsgDlgType type,
                                  TMsgDlgButtons buttons, TMsgDlgBtn defaultButton) = 0;
  // True on OK, with value changed; false leaves value as it was.
  virtual bool InputQuery(const String& caption, const String& prompt, String& value) = 0;
  // Runs the form until TCustomForm::ModalCloseRequested answers true; returns its ModalResult.
  virtual TModalResult ShowModal(TCustomForm& form) = 0;
  // Asks for a file to open: true with fileName set to a readable local path. The default asks for
  // the path through InputQuery (caption the title or "Abrir", prompt "Arquivo:").
  virtual bool OpenFile(const String& title, const String& filter, String& fileName);
  // Asks for one or more files to open: true with files set to readable local paths in the order
  // picked (at least one). The default asks through InputQuery (caption the title or "Abrir", prompt
  // "Arquivos:") for the paths one per line; blank lines are left out.
  virtual bool OpenFiles(const String& title, const String& filter, std::vector<String>& files);
};

// The installed driver; without one, every dialog raises an Exception naming it (never blocks).
TUIDriver& UIDriver();
// Installs a driver (not owned); nullptr restores the default. Returns the previous one.
TUIDriver* SetUIDriver(TUIDriver* d);

// Raised by the default driver and by the scripted driver when no answer is queued, or the queued
// answer does not fit the dialog.
class EUnansweredDialog : public Exception {
public:
  using Exception::Exception;
};

// A driver for tests (and any non-interactive run): answers come from a queue, everything shown
// is recorded. A dialog whose only button is OK is acknowledged without an answer while AutoOk.
class TScriptedUIDriver : public TUIDriver {
public:
  enum TKind { dkMessageBox, dkMessageDlg, dkInputQuery, dkModalForm };
  struct TShown {
    TKind Kind;
    String Text;      // message or prompt
    String Caption;   // box caption, or the form's caption
    TMsgDlgType Type = mtCustom;  // the icon
    std::vector<TMsgDlgBtn> Buttons;
    TMsgDlgBtn DefaultButton = mbOK;
    String FormClass;  // modal forms
    int Result = 0;    // IDxx, mrXxx, 1/0 for input boxes
    String Value;      // input boxes: the value returned
  };
  using TModalScript = std::function<void(TCustomForm& form)>;

  TScriptedUIDriver();   // installs itself
  ~TScriptedUIDriver() override;  // restores the previous driver

  // Press a button of the next message box or MessageDlg (it must be one of the buttons shown).
  TScriptedUIDriver& Answer(TMsgDlgBtn button);
  // Answer the next input box: OK with a value, or Cancel.
  TScriptedUIDriver& AnswerInput(const String& value);
  TScriptedUIDriver& CancelInput();
  // Answer the next multi-select file dialog with these paths (an input answer of one path per line;
  // a single-file dialog takes AnswerInput(path)).
  TScriptedUIDriver& AnswerFiles(const std::vector<String>& paths);
  // Run a script against the next modal form; it must leave a ModalResult (click a button, set it,
  // Close) unless the form closes itself. Nested modal forms take the next scripts in order.
  TScriptedUIDriver& AnswerModal(TModalScript script);

  bool AutoOk = true;
  std::vector<TShown> Shown;
  const TShown& Last() const;
  int Pending() const { return int(queue_.size()); }
  void Clear() { Shown.clear(); queue_.clear(); }

  int MessageBox(const String& text, const String& caption, unsigned flags) override;
  TModalResult MessageDlg(const String& text, const String& caption, TMsgDlgType type, TMsgDlgButtons buttons,
                          TMsgDlgBtn defaultButton) override;
  bool InputQuery(const String& caption, const String& prompt, String& value) override;
  TModalResult ShowModal(TCustomForm& form) override;

private:
  struct TAnswer {
    int kind;  // 0 button, 1 input, 2 modal
    TMsgDlgBtn button = mbOK;
    bool ok = false;
    String value;
    TModalScript script;
  };
  TMsgDlgBtn PressButton(TShown& s);
  std::deque<TAnswer> queue_;
  TUIDriver* previous_ = nullptr;
};

}  // namespace vcl
