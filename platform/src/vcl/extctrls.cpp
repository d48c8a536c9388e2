#include "vcl/extctrls.h"

#include "props_impl.h"
#include "vcl/eventloop.h"

namespace vcl {

namespace {
const char* const kBevelCuts[] = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
const char* const kAlignments[] = {"taLeftJustify", "taRightJustify", "taCenter"};
}  // namespace

void TCustomPanel::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TCustomPanel, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TCustomPanel, "ParentBackground", o.ParentBackground(), o.SetParentBackground(v.AsBoolean())),
      VX_PROP(TCustomPanel, "BevelInner", String(kBevelCuts[o.BevelInner()]),
              o.SetBevelInner(TBevelCut(EnumFromVariant(v, kBevelCuts, "um chanfro válido")))),
      VX_PROP(TCustomPanel, "BevelOuter", String(kBevelCuts[o.BevelOuter()]),
              o.SetBevelOuter(TBevelCut(EnumFromVariant(v, kBevelCuts, "um chanfro válido")))),
      VX_PROP(TCustomPanel, "Alignment", String(kAlignments[o.Alignment()]),
              o.SetAlignment(TAlignment(EnumFromVariant(v, kAlignments, "um alinhamento válido")))),
  };
  AppendInfos(out, props);
}

// ---------------------------------------------------------------- radio group

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomControl(AOwner), items_(new TStringList()) {
  tabStop_ = true;
  items_->OnChange = [this](TObject*) {
    if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  };
}

void TCustomRadioGroup::SetItemIndex(int i) {
  if (i < -1 || i >= items_->Count()) i = -1;
  if (i == itemIndex_) return;
  itemIndex_ = i;
  Click();
}

void TCustomRadioGroup::SelectByUser(int index) {
  if (index < 0 || index >= items_->Count())
    throw EOutOfRange("Índice de lista fora dos limites (" + IntToStr(index) + ")");
  if (!CanFocus()) throw EInvalidOperation("Não é possível focar uma janela desabilitada ou invisível");
  if (TCustomForm* f = ParentForm()) {
    f->SetActiveControl(this);
    if (f->ActiveControl() != this) return;
  }
  SetItemIndex(index);
}

void TCustomRadioGroup::DefaultKeyDown(Word& key, TShiftState) {
  int n = items_->Count();
  if (n == 0) return;
  if (key == VK_DOWN || key == VK_RIGHT) SetItemIndex(itemIndex_ + 1 < n ? itemIndex_ + 1 : itemIndex_), key = 0;
  else if (key == VK_UP || key == VK_LEFT) SetItemIndex(itemIndex_ > 0 ? itemIndex_ - 1 : 0), key = 0;
}

void TCustomRadioGroup::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TCustomRadioGroup, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TCustomRadioGroup, "Items", o.Items().Text(), o.Items().SetText(v.AsString())),
      VX_PROP(TCustomRadioGroup, "ItemIndex", o.ItemIndex(), o.SetItemIndex(int(v.AsInteger()))),
      VX_PROP(TCustomRadioGroup, "Columns", o.Columns(), o.SetColumns(int(v.AsInteger()))),
  };
  AppendInfos(out, props);
}

void TImage::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TGraphicControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TImage, "Stretch", o.Stretch(), o.SetStretch(v.AsBoolean())),
      VX_PROP(TImage, "Proportional", o.Proportional(), o.SetProportional(v.AsBoolean())),
      VX_PROP(TImage, "Center", o.Center(), o.SetCenter(v.AsBoolean())),
      VX_PROP(TImage, "Transparent", o.Transparent(), o.SetTransparent(v.AsBoolean())),
      VX_PROP_RO(TImage, "Picture.FileName", o.Picture().FileName),
  };
  AppendInfos(out, props);
}

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  width_ = 185;
  height_ = 41;
}

// ---------------------------------------------------------------- labelled edit

TCustomLabeledEdit::TCustomLabeledEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  editLabel_ = new TBoundLabel(this);
  editLabel_->SetFocusControl(this);
  FreeNotification(editLabel_);
}

void TCustomLabeledEdit::Notification(TComponent* c, TOperation op) {
  TCustomEdit::Notification(c, op);
  if (op == TOperation::opRemove && c == editLabel_) editLabel_ = nullptr;
}

void TCustomLabeledEdit::PlaceLabel() {
  if (!editLabel_) return;
  int lw = editLabel_->Width(), lh = editLabel_->Height();
  switch (labelPosition_) {
    case lpAbove: editLabel_->SetBounds(left_, top_ - lh - labelSpacing_, lw, lh); break;
    case lpBelow: editLabel_->SetBounds(left_, top_ + height_ + labelSpacing_, lw, lh); break;
    case lpLeft: editLabel_->SetBounds(left_ - lw - labelSpacing_, top_ + (height_ - lh) / 2, lw, lh); break;
    case lpRight: editLabel_->SetBounds(left_ + width_ + labelSpacing_, top_ + (height_ - lh) / 2, lw, lh); break;
  }
}

void TCustomLabeledEdit::SetLabelPosition(TLabelPosition p) {
  labelPosition_ = p;
  PlaceLabel();
}

void TCustomLabeledEdit::SetLabelSpacing(int s) {
  labelSpacing_ = s;
  PlaceLabel();
}

void TCustomLabeledEdit::SetParent(TWinControl* p) {
  TCustomEdit::SetParent(p);
  if (editLabel_) editLabel_->SetParent(p);
  PlaceLabel();
}

void TCustomLabeledEdit::SetVisible(bool v) {
  TCustomEdit::SetVisible(v);
  if (editLabel_) editLabel_->SetVisible(v);
}

void TCustomLabeledEdit::SetEnabled(bool v) {
  TCustomEdit::SetEnabled(v);
  if (editLabel_) editLabel_->SetEnabled(v);
}

void TCustomLabeledEdit::SetBounds(int l, int t, int w, int h) {
  TCustomEdit::SetBounds(l, t, w, h);
  PlaceLabel();
}

void TCustomLabeledEdit::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomEdit::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TCustomLabeledEdit, "EditLabel.Caption", o.EditLabel() ? o.EditLabel()->Caption() : String(),
              if (o.EditLabel()) o.EditLabel()->SetCaption(v.AsString())),
      VX_PROP(TCustomLabeledEdit, "LabelSpacing", o.LabelSpacing(), o.SetLabelSpacing(int(v.AsInteger()))),
  };
  AppendInfos(out, props);
}

// ---------------------------------------------------------------- timer

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { Restart(); }

TTimer::~TTimer() {
  if (alive_) *alive_ = false;
  TimerRemoved(this);
}

void TTimer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Restart();
}

void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Restart();
}

void TTimer::Restart() {
  nextDue_ = TickCount() + interval_;
  TimerChanged(this);
}

bool TTimer::Armed() const { return enabled_ && interval_ > 0; }

void TTimer::Fire() {
  if (!Armed()) return;
  // The next tick counts from this one; a late loop does not fire the missed ones.
  nextDue_ += interval_;
  if (nextDue_ <= TickCount()) nextDue_ = TickCount() + interval_;
  if (firing_ || !OnTimer) return;  // no re-entry from a handler that pumps messages
  bool alive = true;
  alive_ = &alive;
  firing_ = true;
  try {
    TNotifyEvent handler = OnTimer;
    handler(this);
  } catch (...) {
    if (alive) {
      firing_ = false;
      alive_ = nullptr;
    }
    Application->HandleException(alive ? this : nullptr);
    return;
  }
  if (alive) {
    firing_ = false;
    alive_ = nullptr;
  }
}

void TTimer::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TComponent::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TTimer, "Enabled", o.Enabled(), o.SetEnabled(v.AsBoolean())),
      VX_PROP(TTimer, "Interval", o.Interval(), o.SetInterval(int(v.AsInteger()))),
  };
  AppendInfos(out, props);
}

void TTimer::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TComponent::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TTimer, OnTimer)};
  AppendInfos(out, events);
}

}  // namespace vcl
