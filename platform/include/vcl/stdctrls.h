// Labels, edits, masked edits, memos, buttons, check boxes, radio buttons, combo and list boxes,
// group boxes.
#pragma once

#include <memory>

#include "vcl/controls.h"
#include "vcl/strings.h"

namespace vcl {

#ifndef VCL_TALIGNMENT_DEFINED  // also defined, identically, by vcl/db.h
#define VCL_TALIGNMENT_DEFINED
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
#endif
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomLabel : public TGraphicControl {
public:
  explicit TCustomLabel(TComponent* AOwner);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { autoSize_ = v; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { wordWrap_ = v; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l) { layout_ = l; }
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  void Notification(TComponent* c, TOperation op) override;
  TWinControl* focusControl_ = nullptr;
  bool autoSize_ = true, wordWrap_ = false, transparent_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
};

class TLabel : public TCustomLabel {
public:
  using TCustomLabel::TCustomLabel;
};

// A one-line edit with caret and selection (positions in characters of the text as shown, which
// a subclass may read back differently through Text()).
class TCustomEdit : public TWinControl {
public:
  explicit TCustomEdit(TComponent* AOwner);
  String Text() const override { return text_; }
  // Fires OnChange when the text changes (CharCase applied; MaxLength not, as the original).
  void SetText(const String& v) override;

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v) { maxLength_ = v; }
  char32_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char32_t c) { passwordChar_ = c; }
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c);
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool v) { autoSelect_ = v; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }
  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }
  // The text as shown: PasswordChar repeated when set.
  String DisplayText() const;

  int SelStart() const { return selStart_; }
  void SetSelStart(int v);
  int SelLength() const { return selLength_; }
  void SetSelLength(int v);
  String SelText() const;
  void SetSelText(const String& v);  // replaces the selection (user edit: OnChange, Modified)
  void SelectAll();
  void Clear() { SetText(String()); }

  TNotifyEvent OnChange;

  void DoEnter() override;
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void DefaultKeyPress(char32_t& key) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

protected:
  TColor DefaultColor() const override { return clWindow; }
  virtual void Change();
  String ApplyCase(const String& s) const;
  // The edit a user makes: replaces the selection with s (MaxLength respected).
  virtual void UserInsert(const String& s);
  virtual void UserDelete(bool backward);
  bool readOnly_ = false;
  int maxLength_ = 0;
  char32_t passwordChar_ = 0;
  TEditCharCase charCase_ = ecNormal;
  bool autoSelect_ = true;
  TAlignment alignment_ = taLeftJustify;
  bool modified_ = false;
  int selStart_ = 0, selLength_ = 0;
};

class TEdit : public TCustomEdit {
public:
  using TCustomEdit::TCustomEdit;
};

// An edit with an input mask "mask;save literals;blank". The empty text shows the literals with the
// blank character in every input position ("  /  /    " for "!99/99/9999;1; ").
class TCustomMaskEdit : public TCustomEdit {
public:
  using TCustomEdit::TCustomEdit;
  const String& EditMask() const { return editMask_; }
  void SetEditMask(const String& m);
  // With a mask: the text with literals (EditText); Text drops them when the mask does not save them.
  String EditText() const { return text_; }
  String Text() const override;
  void SetText(const String& v) override;
  bool IsMasked() const { return !mask_.empty(); }
  // Every required position filled (or the whole text blank).
  bool IsComplete() const;
  // Raises EDBEditError-like Exception "Valor de entrada inválido" when a required position is blank
  // while something was typed.
  void ValidateEdit() const;
  String EmptyText() const;

  void DoExit() override;
  void DefaultKeyPress(char32_t& key) override;
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  struct Pos {
    bool literal;
    char32_t ch;   // literal char or mask char (0 9 # L l A a C c)
    int caseMode;  // 0 none, 1 upper, 2 lower
  };
  bool Accepts(const Pos& p, char32_t c) const;
  std::vector<Pos> mask_;
  String editMask_;
  bool saveLiterals_ = true;
  char32_t blank_ = '_';
};

class TMaskEdit : public TCustomMaskEdit {
public:
  using TCustomMaskEdit::TCustomMaskEdit;
};

class TCustomMemo : public TCustomEdit {
public:
  explicit TCustomMemo(TComponent* AOwner);
  TStringList& Lines() { return *lines_; }
  const TStringList& Lines() const { return *lines_; }
  // The lines joined with CR LF, without a final break.
  String Text() const override;
  void SetText(const String& v) override;
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool v) { wantReturns_ = v; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool v) { wantTabs_ = v; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { wordWrap_ = v; }
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s) { scrollBars_ = s; }

  bool WantsKey(Word key, TShiftState shift) const override;
  void DefaultKeyPress(char32_t& key) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  void UserInsert(const String& s) override;
  void UserDelete(bool backward) override;
  std::unique_ptr<TStringList> lines_;
  bool wantReturns_ = true, wantTabs_ = false, wordWrap_ = true, inLinesChange_ = false;
  TScrollStyle scrollBars_ = ssNone;
};

class TMemo : public TCustomMemo {
public:
  using TCustomMemo::TCustomMemo;
};

class TButtonControl : public TWinControl {
public:
  explicit TButtonControl(TComponent* AOwner);
};

// Click sets the form's ModalResult to the button's, then fires OnClick.
class TButton : public TButtonControl {
public:
  using TButtonControl::TButtonControl;
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  void Click() override;
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  bool default_ = false, cancel_ = false;
  TModalResult modalResult_ = mrNone;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
public:
  using TButton::TButton;
  TBitBtnKind Kind() const { return kind_; }
  // Sets the ModalResult of the kind (bkOK -> mrOk ...), Default for bkOK, Cancel for bkCancel.
  void SetKind(TBitBtnKind k);
  TPicture& Glyph() { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n) { numGlyphs_ = n; }
  int Spacing() const { return spacing_; }
  void SetSpacing(int s) { spacing_ = s; }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l) { layout_ = l; }
  void Click() override;  // bkClose closes the form
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  TBitBtnKind kind_ = bkCustom;
  TPicture glyph_;
  int numGlyphs_ = 1, spacing_ = 4;
  TButtonLayout layout_ = blGlyphLeft;
};

// A button that takes no focus.
class TSpeedButton : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  bool Flat() const { return flat_; }
  void SetFlat(bool v) { flat_ = v; }
  bool Down() const { return down_; }
  void SetDown(bool v);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int g) { groupIndex_ = g; }
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v) { allowAllUp_ = v; }
  TPicture& Glyph() { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n) { numGlyphs_ = n; }
  int Spacing() const { return spacing_; }
  void SetSpacing(int s) { spacing_ = s; }
  void Click() override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  bool flat_ = false, down_ = false, allowAllUp_ = false;
  int groupIndex_ = 0, numGlyphs_ = 1, spacing_ = 4;
  TPicture glyph_;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Setting Checked fires OnClick when it changes, as the original; a user click or Space toggles.
class TCheckBox : public TButtonControl {
public:
  explicit TCheckBox(TComponent* AOwner);
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState s);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v) { allowGrayed_ = v; }
  void Toggle();
  void UserClickAction() override { Toggle(); }
  void DefaultKeyPress(char32_t& key) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
};

// Checking a radio button unchecks its siblings under the same parent; OnClick fires on checking.
class TRadioButton : public TButtonControl {
public:
  explicit TRadioButton(TComponent* AOwner);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  void UserClickAction() override { SetChecked(true); }
  void DefaultKeyPress(char32_t& key) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  bool checked_ = false;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TCustomEdit {
public:
  explicit TCustomComboBox(TComponent* AOwner);
  TStringList& Items() { return *items_; }
  const TStringList& Items() const { return *items_; }
  int ItemIndex() const { return itemIndex_; }
  // Selects the item and shows its text; OnChange does not fire (as the original).
  void SetItemIndex(int i);
  // A drop-down list shows only items: a text not among them selects nothing and shows "".
  void SetText(const String& v) override;
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle s) { style_ = s; }
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int n) { dropDownCount_ = n; }
  bool Sorted() const { return items_->Sorted(); }
  void SetSorted(bool v) { items_->SetSorted(v); }
  // What a user picking an item from the list does: select it, OnChange, OnClick.
  void SelectByUser(int index);

  TNotifyEvent OnSelect, OnDropDown, OnCloseUp;

  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void DefaultKeyPress(char32_t& key) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

protected:
  std::unique_ptr<TStringList> items_;
  int itemIndex_ = -1;
  TComboBoxStyle style_ = csDropDown;
  int dropDownCount_ = 8;
};

class TComboBox : public TCustomComboBox {
public:
  using TCustomComboBox::TCustomComboBox;
};

class TListBox : public TWinControl {
public:
  explicit TListBox(TComponent* AOwner);
  TStringList& Items() { return *items_; }
  const TStringList& Items() const { return *items_; }
  int ItemIndex() const;
  void SetItemIndex(int i);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v) { multiSelect_ = v; }
  bool Selected(int i) const;
  void SetSelected(int i, bool v);
  int SelCount() const;
  void ClearSelection();
  bool Sorted() const { return items_->Sorted(); }
  void SetSorted(bool v) { items_->SetSorted(v); }
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  TColor DefaultColor() const override { return clWindow; }
  std::unique_ptr<TStringList> items_;
  std::vector<char> selected_;
  int itemIndex_ = -1;
  bool multiSelect_ = false;
};

class TGroupBox : public TCustomControl {
public:
  using TCustomControl::TCustomControl;

protected:
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
};

}  // namespace vcl
