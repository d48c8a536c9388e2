#include "vcl/controls.h"

#include <algorithm>

#include "vcl/props.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/destruction_internal.h"

namespace vcl {

namespace {
const char* kAlignNames[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};

TAlign AlignFromVariant(const Variant& v) {
  if (v.kind() == Variant::Kind::Text) {
    for (int i = 0; i < 7; ++i)
      if (SameText(v.GetText(), kAlignNames[i])) return TAlign(i);
    throw EConvertError("'" + v.GetText() + "' não é um alinhamento válido");
  }
  int64_t i = v.AsInteger();
  if (i < 0 || i > 6) throw EConvertError("'" + v.AsString() + "' não é um alinhamento válido");
  return TAlign(i);
}

TColor ColorFromVariant(const Variant& v) {
  return v.kind() == Variant::Kind::Text ? StringToColor(v.GetText()) : TColor(v.AsInteger());
}
}  // namespace

String AlignToString(TAlign a) { return kAlignNames[int(a)]; }

TCustomForm* GetParentForm(const TControl* c) {
  for (const TControl* p = c; p; p = p->Parent())
    if (auto* f = dynamic_cast<const TCustomForm*>(p)) return const_cast<TCustomForm*>(f);
  return nullptr;
}

char32_t KeyToChar(Word key, TShiftState shift) {
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return 0;
  if (key >= 'A' && key <= 'Z') return shift.Contains(ssShift) ? key : key - 'A' + 'a';
  if (key >= '0' && key <= '9' && !shift.Contains(ssShift)) return key;
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return '0' + (key - VK_NUMPAD0);
  switch (key) {
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_SPACE: return ' ';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DIVIDE: return '/';
    case VK_DECIMAL: return ',';
    default: return 0;
  }
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  font_.OnChange = [this] {
    if (!settingParentFont_) parentFont_ = false;
    if (auto* w = dynamic_cast<TWinControl*>(this))
      for (TControl* ch : w->ControlList()) ch->ParentFontChanged();
  };
}

TControl::~TControl() {
  if (parent_) detail::WhileDestroying([this] { parent_->RemoveControl(this); });
}

void TControl::SetParent(TWinControl* p) {
  if (p == parent_) return;
  if (p == this || (p && dynamic_cast<TWinControl*>(this) && static_cast<TWinControl*>(this)->ContainsControl(p)))
    throw EInvalidOperation("Um controle não pode ser seu próprio pai");
  if (parent_) parent_->RemoveControl(this);
  if (p) {
    p->InsertControl(this);
    ParentFontChanged();
    ParentColorChanged();
  }
}

void TControl::SetBoundsRaw(int l, int t, int w, int h) {
  bool resized = w != width_ || h != height_;
  left_ = l;
  top_ = t;
  width_ = w;
  height_ = h;
  if (resized) {
    Resized();
    if (OnResize) OnResize(this);
  }
}

void TControl::SetBounds(int l, int t, int w, int h) {
  if (l == left_ && t == top_ && w == width_ && h == height_) return;
  SetBoundsRaw(l, t, w, h);
  if (align_ != alNone) RequestParentAlign();
}

void TControl::RequestParentAlign() {
  if (parent_) parent_->Realign();
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  RequestParentAlign();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (!v)
    if (TCustomForm* f = ParentForm(); f && f != this)
      if (auto* w = dynamic_cast<TWinControl*>(this)) f->ControlRemoved(w);
  if (align_ != alNone) RequestParentAlign();
}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (!v)
    if (TCustomForm* f = ParentForm(); f && f != this)
      if (auto* w = dynamic_cast<TWinControl*>(this)) f->ControlRemoved(w);
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (dynamic_cast<const TCustomForm*>(c)) return true;
    if (!c->visible_) return false;
  }
  return true;
}

bool TControl::EnabledInTree() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

void TControl::SetText(const String& v) { text_ = v; }

void TControl::SetColor(TColor c) {
  color_ = c;
  parentColor_ = false;
  if (auto* w = dynamic_cast<TWinControl*>(this))
    for (TControl* ch : w->ControlList()) ch->ParentColorChanged();
}

void TControl::SetParentColor(bool v) {
  parentColor_ = v;
  ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_) return;
  color_ = parent_->Color();
  if (auto* w = dynamic_cast<TWinControl*>(this))
    for (TControl* ch : w->ControlList()) ch->ParentColorChanged();
}

void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  settingParentFont_ = true;
  font_.Assign(parent_->Font());  // propagates to the children through OnChange
  settingParentFont_ = false;
  parentFont_ = true;
}

void TControl::SetPopupMenu(TPopupMenu* m) {
  if (popupMenu_) RemoveFreeNotification(popupMenu_);
  popupMenu_ = m;
  if (m) FreeNotification(m);
}

void TControl::Notification(TComponent* c, TOperation op) {
  TComponent::Notification(c, op);
  if (op == TOperation::opRemove && c == popupMenu_) popupMenu_ = nullptr;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::BringToFront() {
  if (!parent_) return;
  auto& v = parent_->controls_;
  v.erase(std::find(v.begin(), v.end(), this));
  v.push_back(this);
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& v = parent_->controls_;
  v.erase(std::find(v.begin(), v.end(), this));
  v.insert(v.begin(), this);
}

TCustomForm* TControl::ParentForm() const { return GetParentForm(this); }

void TControl::SetParentComponent(TComponent* parent) {
  auto* w = dynamic_cast<TWinControl*>(parent);
  if (!w) throw Exception(ClassName() + " não pode ficar dentro de " + (parent ? parent->ClassName() : String("nada")));
  SetParent(w);
}

void TControl::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TComponent::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TControl, "Left", o.Left(), o.SetLeft(int(v.AsInteger()))),
      VX_PROP(TControl, "Top", o.Top(), o.SetTop(int(v.AsInteger()))),
      VX_PROP(TControl, "Width", o.Width(), o.SetWidth(int(v.AsInteger()))),
      VX_PROP(TControl, "Height", o.Height(), o.SetHeight(int(v.AsInteger()))),
      VX_PROP(TControl, "Align", AlignToString(o.Align()), o.SetAlign(AlignFromVariant(v))),
      VX_PROP(TControl, "Visible", o.Visible(), o.SetVisible(v.AsBoolean())),
      VX_PROP(TControl, "Enabled", o.Enabled(), o.SetEnabled(v.AsBoolean())),
      VX_PROP(TControl, "Hint", o.Hint(), o.SetHint(v.AsString())),
      VX_PROP(TControl, "ShowHint", o.ShowHint(), o.SetShowHint(v.AsBoolean())),
      VX_PROP(TControl, "Color", ColorToString(o.Color()), o.SetColor(ColorFromVariant(v))),
      VX_PROP(TControl, "ParentColor", o.ParentColor(), o.SetParentColor(v.AsBoolean())),
      VX_PROP(TControl, "ParentFont", o.ParentFont(), o.SetParentFont(v.AsBoolean())),
      VX_PROP(TControl, "Font.Name", o.Font().Name(), o.Font().SetName(v.AsString())),
      VX_PROP(TControl, "Font.Size", o.Font().Size(), o.Font().SetSize(int(v.AsInteger()))),
      VX_PROP(TControl, "Font.Height", o.Font().Height(), o.Font().SetHeight(int(v.AsInteger()))),
      VX_PROP(TControl, "Font.Color", ColorToString(o.Font().Color()), o.Font().SetColor(ColorFromVariant(v))),
      VX_PROP(TControl, "Font.Style", FontStylesToString(o.Font().Style()),
              o.Font().SetStyle(StringToFontStyles(v.AsString()))),
      VX_PROP(TControl, "Cursor", int(o.Cursor()), o.SetCursor(TCursor(v.AsInteger()))),
      VX_PROP_RO(TControl, "Parent", o.Parent() ? o.Parent()->Name() : String()),
      VX_PROP_REF(TControl, "PopupMenu", TPopupMenu, PopupMenu, SetPopupMenu),
  };
  AppendInfos(out, props);
}

void TControl::UserMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::UserMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TComponent::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TControl, OnClick), VX_NOTIFY(TControl, OnDblClick),
                                      VX_NOTIFY(TControl, OnResize), VX_EVENT(TControl, OnMouseDown),
                                      VX_EVENT(TControl, OnMouseUp)};
  AppendInfos(out, events);
}

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  if (parent_) detail::WhileDestroying([this] { parent_->RemoveControl(this); });
  // Child controls go with their parent, whoever owns them.
  while (!controls_.empty()) {
    TControl* c = controls_.back();
    controls_.pop_back();
    c->parent_ = nullptr;
    if (auto* w = dynamic_cast<TWinControl*>(c)) tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), w), tabList_.end());
    detail::WhileDestroying([c] { c->Free(); });
  }
}

bool TWinControl::ContainsControl(const TControl* c) const {
  for (; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* c) {
  controls_.push_back(c);
  c->parent_ = this;
  if (auto* w = dynamic_cast<TWinControl*>(c)) tabList_.push_back(w);
  if (c->Align() != alNone) Realign();
  ControlsChanged();
}

void TWinControl::RemoveControl(TControl* c) {
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    if (TCustomForm* f = ParentForm()) f->ControlRemoved(w);
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), w), tabList_.end());
  }
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  c->parent_ = nullptr;
  if (c->Align() != alNone) Realign();
  ControlsChanged();
}

int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  auto& v = parent_->tabList_;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : int(it - v.begin());
}

void TWinControl::SetTabOrder(int v) {
  if (!parent_) return;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  if (v < 0 || v > int(list.size())) v = int(list.size());
  list.insert(list.begin() + v, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& out) const {
  for (TWinControl* c : tabList_) {
    out.push_back(c);
    c->GetTabOrderList(out);
  }
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->Enabled()) return false;
    if (dynamic_cast<const TCustomForm*>(c)) return true;
    if (!c->Visible()) return false;
  }
  return true;
}

bool TWinControl::Focused() const {
  TCustomForm* f = ParentForm();
  return f && f->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Não é possível focar uma janela desabilitada ou invisível");
  TCustomForm* f = ParentForm();
  if (f && f != this) f->SetActiveControl(this);
}

TWinControl* TWinControl::FindNextControl(TWinControl* cur, bool goForward, bool checkTabStop, bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int n = int(list.size());
  auto it = std::find(list.begin(), list.end(), cur);
  int start = it == list.end() ? (goForward ? n - 1 : 0) : int(it - list.begin());
  int i = start;
  for (int step = 0; step < n; ++step) {
    i = goForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[size_t(i)];
    if (c == cur && step < n - 1) continue;
    if ((!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this) && c->CanFocus()) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* cur, bool goForward, bool checkTabStop) {
  TWinControl* next = FindNextControl(cur, goForward, checkTabStop, false);
  if (next) next->SetFocus();
}

void TWinControl::SetBounds(int l, int t, int w, int h) { TControl::SetBounds(l, t, w, h); }

void TWinControl::Resized() { Realign(); }

void TWinControl::Realign() {
  if (aligning_) return;
  aligning_ = true;
  TRect r = ClientRect();
  auto place = [&](TAlign which) {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
      if (c->Align() == which && c->Visible()) list.push_back(c);
    // Stable by position along the edge, as controls keep their order when aligned together.
    std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) {
      switch (which) {
        case alTop: return a->Top() < b->Top();
        case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
        case alLeft: return a->Left() < b->Left();
        case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
        default: return false;
      }
    });
    for (TControl* c : list) {
      int w = c->Width(), h = c->Height();
      switch (which) {
        case alTop:
          c->SetBoundsRaw(r.Left, r.Top, r.Width(), h);
          r.Top += h;
          break;
        case alBottom:
          c->SetBoundsRaw(r.Left, r.Bottom - h, r.Width(), h);
          r.Bottom -= h;
          break;
        case alLeft:
          c->SetBoundsRaw(r.Left, r.Top, w, r.Height());
          r.Left += w;
          break;
        case alRight:
          c->SetBoundsRaw(r.Right - w, r.Top, w, r.Height());
          r.Right -= w;
          break;
        case alClient: c->SetBoundsRaw(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height())); break;
        default: break;
      }
      if (r.Bottom < r.Top) r.Bottom = r.Top;
      if (r.Right < r.Left) r.Right = r.Left;
    }
  };
  try {
    place(alTop);
    place(alBottom);
    place(alLeft);
    place(alRight);
    place(alClient);
  } catch (...) {
    aligning_ = false;
    throw;
  }
  aligning_ = false;
}

void TWinControl::KeyDown(Word& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
  if (key) DefaultKeyDown(key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
  if (key) DefaultKeyPress(key);
}

void TWinControl::KeyUp(Word& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TWinControl, "TabStop", o.TabStop(), o.SetTabStop(v.AsBoolean())),
      VX_PROP(TWinControl, "TabOrder", o.TabOrder(), o.SetTabOrder(int(v.AsInteger()))),
  };
  AppendInfos(out, props);
}

void TWinControl::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TControl::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TWinControl, OnEnter), VX_NOTIFY(TWinControl, OnExit),
                                      VX_EVENT(TWinControl, OnKeyDown), VX_EVENT(TWinControl, OnKeyUp),
                                      VX_EVENT(TWinControl, OnKeyPress)};
  AppendInfos(out, events);
}

}  // namespace vcl
