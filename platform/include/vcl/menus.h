// Menus: items with captions, shortcuts, check marks and sub-items; pop-up menus.
#pragma once

#include "vcl/controls.h"

namespace vcl {

using TShortCut = Word;  // key | scShift | scCtrl | scAlt
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(Word key, TShiftState shift);
// "Ctrl+S", "F5", "Shift+Ctrl+Del" ...
String ShortCutToText(TShortCut s);
TShortCut TextToShortCut(std::string_view text);

// Items belong to their parent item (Items/Count) and are owned like any component.
class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;
  const String& Caption() const { return caption_; }
  void SetCaption(const String& c) { caption_ = c; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool RadioItem = false, AutoCheck = false;
  int GroupIndex = 0, ImageIndex = -1;
  TShortCut ShortCut = 0;
  String Hint;
  bool IsLine() const { return caption_ == "-"; }

  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(size_t(i)); }
  TMenuItem* Parent() const { return parent_; }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  int IndexOf(const TMenuItem* item) const;
  void Clear();  // frees the sub-items
  TMenuItem* Find(std::string_view caption) const;  // ignores "&" and case

  TNotifyEvent OnClick;
  // Enabled items only: AutoCheck toggles, then OnClick.
  void Click();
  void SetParentComponent(TComponent* parent) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

private:
  String caption_;
  bool enabled_ = true, visible_ = true, checked_ = false;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
};

class TMenu : public TComponent {
public:
  explicit TMenu(TComponent* AOwner);
  TMenuItem* Items() const { return items_; }
  // The enabled item with that shortcut (searching sub-items); nullptr when none.
  TMenuItem* FindItemByShortCut(TShortCut s) const;
  // Clicks the item of the shortcut; false when none.
  bool IsShortCut(Word key, TShiftState shift);

private:
  TMenuItem* items_;
};

class TMainMenu : public TMenu {
public:
  using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
public:
  using TMenu::TMenu;
  TComponent* PopupComponent = nullptr;
  TNotifyEvent OnPopup;
  // Fires OnPopup; headless, nothing is drawn.
  void Popup(int x, int y);
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;
};

}  // namespace vcl
