// Panels, radio groups, images, bevels, scroll boxes, labelled edits and the timer.
#pragma once

#include <memory>

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace vcl {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TCustomPanel : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b) { bevelInner_ = b; }
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b) { bevelOuter_ = b; }
  bool ParentBackground() const { return parentBackground_; }
  void SetParentBackground(bool v) { parentBackground_ = v; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  TBevelCut bevelInner_ = bvNone, bevelOuter_ = bvRaised;
  bool parentBackground_ = true;
  TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
public:
  using TCustomPanel::TCustomPanel;
};

// Items as radio buttons; ItemIndex selects one (OnClick fires when it changes).
class TCustomRadioGroup : public TCustomControl {
public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  TStringList& Items() { return *items_; }
  const TStringList& Items() const { return *items_; }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int i);
  int Columns() const { return columns_; }
  void SetColumns(int c) { columns_ = c < 1 ? 1 : c; }
  // A user picking item i (focus, then selection).
  void SelectByUser(int index);
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  std::unique_ptr<TStringList> items_;
  int itemIndex_ = -1, columns_ = 1;
};

class TRadioGroup : public TCustomRadioGroup {
public:
  using TCustomRadioGroup::TCustomRadioGroup;
};

// A drop-down list of colours: the standard, extended and system colours by name ("clRed"), then
// "Personalizada" for any other colour. Selected is the chosen colour (clBlack when none is chosen);
// SetSelected chooses a colour (a colour outside the list becomes the custom item); ItemIndex -1
// leaves none chosen. A user's choice fires OnChange.
class TColorBox : public TCustomComboBox {
public:
  explicit TColorBox(TComponent* AOwner);
  TColor Selected() const;
  void SetSelected(TColor c);
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

private:
  TColor custom_ = clBlack;
};

class TImage : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { stretch_ = v; }
  bool Proportional() const { return proportional_; }
  void SetProportional(bool v) { proportional_ = v; }
  bool Center() const { return center_; }
  void SetCenter(bool v) { center_ = v; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; }
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  TPicture picture_;
  bool stretch_ = false, proportional_ = false, center_ = false, transparent_ = false;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
class TBevel : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape s) { shape_ = s; }

protected:
  TBevelShape shape_ = bsBox;
};

class TScrollBox : public TScrollingWinControl {
public:
  explicit TScrollBox(TComponent* AOwner);
};

// An edit with its own label (EditLabel, owned by the edit, following its parent and visibility).
enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };
class TBoundLabel : public TCustomLabel {
public:
  using TCustomLabel::TCustomLabel;
};

class TCustomLabeledEdit : public TCustomEdit {
public:
  explicit TCustomLabeledEdit(TComponent* AOwner);
  TBoundLabel* EditLabel() const { return editLabel_; }
  TLabelPosition LabelPosition() const { return labelPosition_; }
  void SetLabelPosition(TLabelPosition p);
  int LabelSpacing() const { return labelSpacing_; }
  void SetLabelSpacing(int s);
  void SetParent(TWinControl* p) override;
  void SetVisible(bool v) override;
  void SetEnabled(bool v) override;
  void SetBounds(int l, int t, int w, int h) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

protected:
  void Notification(TComponent* c, TOperation op) override;
  void PlaceLabel();
  TBoundLabel* editLabel_ = nullptr;
  TLabelPosition labelPosition_ = lpAbove;
  int labelSpacing_ = 3;
};

class TLabeledEdit : public TCustomLabeledEdit {
public:
  using TCustomLabeledEdit::TCustomLabeledEdit;
};

// Fires OnTimer every Interval milliseconds of the event loop's clock while Enabled and Interval > 0,
// counting from creation or the last change of Enabled or Interval.
class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  TNotifyEvent OnTimer;
  void Restart();
  bool Armed() const;
  int64_t NextDue() const { return nextDue_; }
  // Called by the event loop.
  void Fire();
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

private:
  bool enabled_ = true, firing_ = false;
  bool* alive_ = nullptr;  // cleared when freed inside OnTimer
  int interval_ = 1000;
  int64_t nextDue_ = 0;
};

}  // namespace vcl
