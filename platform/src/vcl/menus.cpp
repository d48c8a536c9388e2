#include "vcl/menus.h"

#include <algorithm>

#include "vcl/props.h"

namespace vcl {

TShortCut ShortCut(Word key, TShiftState shift) {
  TShortCut s = key & 0xFF;
  if (shift.Contains(ssShift)) s |= scShift;
  if (shift.Contains(ssCtrl)) s |= scCtrl;
  if (shift.Contains(ssAlt)) s |= scAlt;
  return s;
}

namespace {
String KeyName(Word k) {
  if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) return String(1, char(k));
  if (k >= VK_F1 && k <= VK_F12) return "F" + IntToStr(k - VK_F1 + 1);
  switch (k) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    default: return {};
  }
}
}  // namespace

String ShortCutToText(TShortCut s) {
  String name = KeyName(Word(s & 0xFF));
  if (name.empty()) return {};
  String r;
  if (s & scShift) r += "Shift+";
  if (s & scCtrl) r += "Ctrl+";
  if (s & scAlt) r += "Alt+";
  return r + name;
}

TShortCut TextToShortCut(std::string_view text) {
  String t = Trim(text);
  TShortCut mods = 0;
  for (;;) {
    if (t.size() > 6 && SameText(t.substr(0, 6), "Shift+")) mods |= scShift, t.erase(0, 6);
    else if (t.size() > 5 && SameText(t.substr(0, 5), "Ctrl+")) mods |= scCtrl, t.erase(0, 5);
    else if (t.size() > 4 && SameText(t.substr(0, 4), "Alt+")) mods |= scAlt, t.erase(0, 4);
    else break;
  }
  for (int k = 1; k < 256; ++k)
    if (String n = KeyName(Word(k)); !n.empty() && SameText(n, t)) return TShortCut(k | mods);
  return 0;
}

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  if (parent_) parent_->Remove(this);
  while (!items_.empty()) {
    TMenuItem* i = items_.back();
    items_.pop_back();
    i->parent_ = nullptr;
    i->Free();
  }
}

void TMenuItem::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  if (v && RadioItem && parent_)
    for (TMenuItem* s : parent_->items_)
      if (s != this && s->RadioItem && s->GroupIndex == GroupIndex) s->checked_ = false;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  if (item->parent_) throw EInvalidOperation("O item de menu já está em outro menu");
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::Clear() {
  while (!items_.empty()) {
    TMenuItem* i = items_.back();
    items_.pop_back();
    i->parent_ = nullptr;
    i->Free();
  }
}

TMenuItem* TMenuItem::Find(std::string_view caption) const {
  auto strip = [](std::string_view s) { return StringReplace(s, "&", ""); };
  String want = strip(caption);
  for (TMenuItem* i : items_)
    if (AnsiCompareText(strip(i->caption_), want) == 0) return i;
  return nullptr;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  if (auto* m = dynamic_cast<TMenu*>(parent))
    m->Items()->Add(this);
  else if (auto* i = dynamic_cast<TMenuItem*>(parent))
    i->Add(this);
  else
    throw Exception("TMenuItem não pode ficar dentro de " + (parent ? parent->ClassName() : String("nada")));
}

void TMenuItem::Click() {
  if (!enabled_) return;
  if (AutoCheck) SetChecked(!checked_);
  if (OnClick) OnClick(this);
}

void TMenuItem::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TComponent::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TMenuItem, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TMenuItem, "Enabled", o.Enabled(), o.SetEnabled(v.AsBoolean())),
      VX_PROP(TMenuItem, "Visible", o.Visible(), o.SetVisible(v.AsBoolean())),
      VX_PROP(TMenuItem, "Checked", o.Checked(), o.SetChecked(v.AsBoolean())),
      VX_PROP(TMenuItem, "ShortCut", ShortCutToText(o.ShortCut), o.ShortCut = TextToShortCut(v.AsString())),
      VX_PROP(TMenuItem, "Hint", o.Hint, o.Hint = v.AsString()),
  };
  AppendInfos(out, props);
}

void TMenuItem::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TComponent::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TMenuItem, OnClick)};
  AppendInfos(out, events);
}

// ---------------------------------------------------------------- TMenu

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) {}

static TMenuItem* FindShortCut(TMenuItem* root, TShortCut s) {
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* it = root->Items(i);
    if (!it->Enabled() || !it->Visible()) continue;
    if (it->ShortCut == s && s != 0) return it;
    if (TMenuItem* sub = FindShortCut(it, s)) return sub;
  }
  return nullptr;
}

TMenuItem* TMenu::FindItemByShortCut(TShortCut s) const { return FindShortCut(items_, s); }

bool TMenu::IsShortCut(Word key, TShiftState shift) {
  TMenuItem* it = FindItemByShortCut(ShortCut(key, shift));
  if (!it) return false;
  it->Click();
  return true;
}

void TPopupMenu::Popup(int, int) {
  if (OnPopup) OnPopup(this);
}

void TPopupMenu::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TMenu::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TPopupMenu, OnPopup)};
  AppendInfos(out, events);
}

}  // namespace vcl
