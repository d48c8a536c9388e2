// Forms, data modules, the application object and the screen.
#pragma once

#include <functional>
#include <vector>

#include "vcl/controls.h"

namespace vcl {

class TMenuItem;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                 poMainFormCenter, poOwnerFormCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TScrollingWinControl : public TWinControl {
public:
  using TWinControl::TWinControl;
};

class TButton;

// A form. Subclasses create their components in the constructor and are made with CreateForm
// (or the class registry), so that OnCreate fires once they are whole.
class TCustomForm : public TScrollingWinControl {
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle s) { formStyle_ = s; }
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons b) { borderIcons_ = b; }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle b) { borderStyle_ = b; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState w) { windowState_ = w; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool v) { alphaBlend_ = v; }
  int AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(int v) { alphaBlendValue_ = v; }

  TWinControl* ActiveControl() const { return activeControl_; }
  // Moves the focus (OnExit of the controls left, OnEnter of the ones entered). A handler may move
  // it elsewhere; an exception in OnExit keeps the focus where it was and passes on.
  void SetActiveControl(TWinControl* c);
  void FocusControl(TWinControl* c) { SetActiveControl(c); }
  // Where the focus is going while the exit handlers of a focus change run (a click on a button
  // first moves the focus to it); otherwise the active control.
  TWinControl* FocusTarget() const { return changingFocus_ ? focusRequest_ : activeControl_; }

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  bool Modal() const { return modal_; }
  bool Active() const;

  // Shows the form (OnShow, then activation with OnActivate).
  void SetVisible(bool v) override;
  void Show() { SetVisible(true); }
  // Shows the form modally through the UI driver and returns its ModalResult. Raises
  // EInvalidOperation when the form is already visible or modal.
  virtual TModalResult ShowModal();
  // OnCloseQuery, then OnClose with the action (caHide; caMinimize for MDI children; caFree for
  // the main form terminates the application). A modal form gets ModalResult mrCancel instead.
  void Close();
  virtual bool CloseQuery();
  // Frees the form once the events under way are over (a posted call).
  void Release();
  // The modal loop's step: when ModalResult is set, asks CloseQuery/OnClose; true when the form
  // may leave the modal state (else ModalResult goes back to mrNone).
  bool ModalCloseRequested();
  void Activate();

  // MDI children of an MDI frame, most recently activated first.
  int MDIChildCount() const;
  TCustomForm* MDIChildren(int i) const;

  // ---- user actions (what a person at the keyboard does); exceptions of handlers go to
  // Application->HandleException as in the original message loop.
  // Application->OnMessage, KeyPreview and the form's key events, then the focused control; Tab and
  // Shift+Tab move the focus, Enter clicks the focused or default button, Esc the cancel button.
  void PressKey(Word key, TShiftState shift = {});
  // Types each character into the focused control as key presses.
  void TypeText(const String& text);

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  void AfterConstruction() override;
  void BeforeDestruction() override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

  // Called by a control being freed or hidden.
  void ControlRemoved(TWinControl* c);

protected:
  TColor DefaultColor() const override { return clBtnFace; }
  void DoShow();
  void DoHide();
  TButton* FindDialogButton(bool defaultButton) const;
  void PressKeyUnguarded(Word key, TShiftState shift);
  void TypeChar(char32_t ch);

  TFormStyle formStyle_ = fsNormal;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TFormBorderStyle borderStyle_ = bsSizeable;
  TWindowState windowState_ = wsNormal;
  TPosition position_ = poDesigned;
  bool keyPreview_ = false, alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusRequest_ = nullptr;
  bool changingFocus_ = false;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool releasing_ = false;
};

class TForm : public TCustomForm {
public:
  using TCustomForm::TCustomForm;
};

// A non-visual container of components with OnCreate and OnDestroy.
class TDataModule : public TComponent {
public:
  using TComponent::TComponent;
  TNotifyEvent OnCreate, OnDestroy;
  void AfterConstruction() override;
  void BeforeDestruction() override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;
};

// new T(owner), then OnCreate; on an exception the form is freed and the exception passed on.
template <class T>
T* CreateForm(TComponent* owner) {
  return CreateComponent<T>(owner);
}

// A message as the application's hook sees it (key messages only).
constexpr unsigned WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102;
struct TMsg {
  unsigned message = 0;
  Word wParam = 0;          // the key
  TShiftState shift;
  TWinControl* target = nullptr;
};
using TMessageEvent = std::function<void(TMsg& Msg, bool& Handled)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
public:
  explicit TApplication(TComponent* AOwner = nullptr);

  const String& Title() const { return title_; }
  void SetTitle(const String& t) { title_ = t; }
  TCustomForm* MainForm() const { return mainForm_; }
  void SetMainForm(TCustomForm* f);
  TCustomForm* ActiveForm() const;
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // Clears Terminated and MainForm and frees every form and data module the application owns.
  void Reset();

  // Creates a form or data module owned by the application; the first form becomes MainForm.
  template <class T>
  T* CreateForm() {
    T* f = vcl::CreateForm<T>(this);
    Created(f);
    return f;
  }
  TComponent* CreateForm(std::string_view className);

  // Runs posted calls and due timers.
  void ProcessMessages();
  // Shows the exception as an error box titled with Title (EAbort silently), or hands it to
  // OnException. Call it from a catch block.
  void HandleException(TObject* Sender);
  void ShowException(const std::exception& e);
  // Application.MessageBox: through the UI driver; returns IDOK, IDYES ...
  int MessageBox(const String& text, const String& caption, unsigned flags = 0);

  // Modal dialogs tell the application when they start and end (a wait window closes then).
  void ModalStarted();
  void ModalFinished();
  int ModalLevel() const { return modalLevel_; }

  TMessageEvent OnMessage;
  TExceptionEvent OnException;
  TNotifyEvent OnModalBegin, OnModalEnd;

protected:
  void Notification(TComponent* c, TOperation op) override;

private:
  void Created(TComponent* c);
  String title_ = "Quelvo ERP";
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
  int modalLevel_ = 0;
};

// The open forms, most recently activated first; the active form; the cursor.
class TScreen {
public:
  int FormCount() const { return int(forms_.size()); }
  TCustomForm* Forms(int i) const { return forms_.at(size_t(i)); }
  TCustomForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const;
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c) { cursor_ = c; }
  // Internal bookkeeping of TCustomForm.
  void AddForm(TCustomForm* f);
  void RemoveForm(TCustomForm* f);
  void FormActivated(TCustomForm* f);
  void FormHidden(TCustomForm* f);

private:
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TCursor cursor_ = crDefault;
};

// The application and the screen of the calling thread (created on first use).
extern thread_local TApplication* Application;
extern thread_local TScreen* Screen;
// Frees the calling thread's forms, application, screen and message loop; the thread must not use
// the run time afterwards.
void FreeThreadApplication();

// A user's click: focus moves to the control first (its OnExit handlers run); then Click. A hidden
// or disabled control raises EInvalidOperation. Exceptions of handlers go to HandleException.
void UserClick(TControl* c);
// A user's double click: as a click, the focus first (a data grid's row stays), then DblClick.
void UserDblClick(TControl* c);
// A user's choice of a menu item: a pop-up menu is opened first on a showing, enabled control that
// offers it (OnPopup fires); the item and the items above it must then be visible and enabled.
// Otherwise EInvalidOperation is raised and nothing is clicked.
void UserMenuClick(TMenuItem* item);

}  // namespace vcl
