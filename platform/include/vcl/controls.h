// Headless controls: geometry, alignment, visibility, focus, tab order and keyboard events.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "vcl/classes.h"
#include "vcl/graphics.h"

namespace vcl {

using Word = uint16_t;

// ---- key codes
constexpr Word VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_BACK = 0x08, VK_TAB = 0x09,
               VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
               VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21,
               VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
               VK_DOWN = 0x28, VK_SELECT = 0x29, VK_PRINT = 0x2A, VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D,
               VK_DELETE = 0x2E, VK_HELP = 0x2F, VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62,
               VK_NUMPAD3 = 0x63, VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67,
               VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C,
               VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F2 = 0x71,
               VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78,
               VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
// Key is a character (code point); setting it to 0 swallows it.
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

// ---- modal results
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11, mrAll = 12,
                       mrNoToAll = 13, mrYesToAll = 14;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
String AlignToString(TAlign a);

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

// Raised on an operation the control's state does not allow (focusing a hidden control ...).
class EInvalidOperation : public Exception {
public:
  using Exception::Exception;
};

class TWinControl;
class TCustomForm;
class TPopupMenu;

class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* p);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int l, int t, int w, int h);
  TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
  int ClientWidth() const { return width_; }
  int ClientHeight() const { return height_; }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  // Visible (or enabled) itself and every parent below the form.
  bool Showing() const;
  bool EnabledInTree() const;

  // Caption and Text share one value, as in the original controls; edits and memos override Text.
  virtual String Text() const { return text_; }
  virtual void SetText(const String& v);
  String Caption() const { return Text(); }
  void SetCaption(const String& v) { SetText(v); }

  const String& Hint() const { return hint_; }
  void SetHint(const String& v) { hint_ = v; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v) { showHint_ = v; }
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c) { cursor_ = c; }
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* m);

  TNotifyEvent OnClick, OnDblClick, OnResize;
  TMouseEvent OnMouseDown, OnMouseUp;

  // A user pressing a mouse button over the control at (x, y): fires OnMouseDown.
  void UserMouseDown(TMouseButton button, TShiftState shift = {}, int x = 0, int y = 0);
  // The button released over the control: fires OnMouseUp (UserClick ends with it).
  void UserMouseUp(TMouseButton button, TShiftState shift = {}, int x = 0, int y = 0);

  // Programmatic click: fires OnClick (buttons add their own behaviour).
  virtual void Click();
  virtual void DblClick();
  // What a user's click does to the control: Click by default; check boxes toggle, radio buttons check.
  virtual void UserClickAction() { Click(); }
  void BringToFront();
  void SendToBack();

  // The form the control sits on (walking Parent); nullptr when none.
  TCustomForm* ParentForm() const;
  void SetParentComponent(TComponent* parent) override;

  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

protected:
  void Notification(TComponent* c, TOperation op) override;
  virtual void Resized() {}
  void ParentFontChanged();
  void ParentColorChanged();
  virtual TColor DefaultColor() const { return clBtnFace; }
  void RequestParentAlign();
  friend class TWinControl;
  void SetBoundsRaw(int l, int t, int w, int h);

  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true, enabled_ = true;
  String text_, hint_;
  bool showHint_ = false;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  TFont font_;
  bool parentFont_ = true;
  bool settingParentFont_ = false;
  TCursor cursor_ = crDefault;
  TPopupMenu* popupMenu_ = nullptr;
};

// A control that can hold other controls and take the focus.
class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  int ControlCount() const { return int(controls_.size()); }
  TControl* Controls(int i) const { return controls_.at(size_t(i)); }
  const std::vector<TControl*>& ControlList() const { return controls_; }
  bool ContainsControl(const TControl* c) const;  // c is this or below it

  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  // Position among the parent's focusable children; -1 without parent.
  int TabOrder() const;
  void SetTabOrder(int v);
  // This and its children, depth first in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& out) const;

  // Enabled and showing up to the form (the form's own visibility is not required).
  bool CanFocus() const;
  bool Focused() const;
  // Raises EInvalidOperation "Não é possível focar uma janela desabilitada ou invisível" when !CanFocus.
  virtual void SetFocus();
  // The next (previous) control after cur among this control's tab order list that can be focused.
  TWinControl* FindNextControl(TWinControl* cur, bool goForward, bool checkTabStop, bool checkParent) const;
  void SelectNext(TWinControl* cur, bool goForward, bool checkTabStop);

  void SetBounds(int l, int t, int w, int h) override;
  // Recomputes the bounds of the aligned children.
  void Realign();
  TRect ClientRect() const { return {0, 0, width_, height_}; }

  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter, OnExit;

  // ---- keyboard, called by the form's dispatcher
  // Whether the control uses the key itself (Tab in a memo that wants tabs, Enter in a memo ...).
  virtual bool WantsKey(Word key, TShiftState shift) const { return false; }
  // Fire the events, then the control's own behaviour for what the handlers left.
  virtual void KeyDown(Word& key, TShiftState shift);
  virtual void KeyPress(char32_t& key);
  virtual void KeyUp(Word& key, TShiftState shift);
  virtual void DefaultKeyDown(Word& key, TShiftState shift) {}
  virtual void DefaultKeyPress(char32_t& key) {}
  virtual void DoEnter();
  virtual void DoExit();

  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

protected:
  friend class TControl;
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  void Resized() override;
  virtual void ControlsChanged() {}

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  bool aligning_ = false;
};

class TGraphicControl : public TControl {
public:
  using TControl::TControl;
};

class TCustomControl : public TWinControl {
public:
  using TWinControl::TWinControl;
};

// The form a control sits on, as the run time's GetParentForm.
TCustomForm* GetParentForm(const TControl* c);

// The character a key gives (shift for letters), 0 for keys without one.
char32_t KeyToChar(Word key, TShiftState shift);

}  // namespace vcl
