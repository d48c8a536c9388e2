// Page controls and tab sheets, tool bars, progress and track bars, status bars.
#pragma once

#include <functional>

#include "vcl/controls.h"

namespace vcl {

class TPageControl;

// A page of a page control; only the active page shows (Visible follows it).
class TTabSheet : public TWinControl {
public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;
  TPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* pc);
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  int PageIndex() const;
  void SetPageIndex(int i);
  // Index among the visible tabs; -1 when the tab is hidden.
  int TabIndex() const;
  int ImageIndex = -1;
  TNotifyEvent OnShow, OnHide;
  void SetParentComponent(TComponent* parent) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// Setting ActivePage/ActivePageIndex programmatically fires no change events; a user's tab change
// (SelectTabByUser, Ctrl+Tab) fires OnChanging (which may refuse), then OnChange.
class TPageControl : public TWinControl {
public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  int PageCount() const { return int(pages_.size()); }
  TTabSheet* Pages(int i) const { return pages_.at(size_t(i)); }
  TTabSheet* ActivePage() const { return activePage_; }
  void SetActivePage(TTabSheet* p);
  int ActivePageIndex() const;
  void SetActivePageIndex(int i);
  // Index of the active page among the visible tabs.
  int TabIndex() const { return activePage_ ? activePage_->TabIndex() : -1; }
  TTabSheet* FindNextPage(TTabSheet* cur, bool goForward, bool checkTabVisible) const;
  void SelectNextPage(bool goForward, bool checkTabVisible = true);
  bool SelectTabByUser(TTabSheet* p);
  int TabHeight = 0, TabWidth = 0;
  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* p);
  void RemovePage(TTabSheet* p);
  void ShowPage(TTabSheet* p);
  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
};

class TToolButton;
class TToolBar : public TWinControl {
public:
  explicit TToolBar(TComponent* AOwner);
  int ButtonCount() const;
  TToolButton* Buttons(int i) const;
  bool ShowCaptions = false, Flat = true;
  int ButtonWidth = 23, ButtonHeight = 22;
};

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
class TToolButton : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  TToolButtonStyle Style = tbsButton;
  int ImageIndex = -1;
  bool Down() const { return down_; }
  void SetDown(bool v) { down_ = v; }
  class TPopupMenu* DropdownMenu = nullptr;
  void Click() override;  // tbsCheck toggles Down
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

private:
  bool down_ = false;
};

class TProgressBar : public TWinControl {
public:
  explicit TProgressBar(TComponent* AOwner);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);  // kept within Min..Max
  void StepIt() { SetPosition(position_ + Step); }
  void StepBy(int d) { SetPosition(position_ + d); }
  int Step = 10;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;

private:
  int min_ = 0, max_ = 100, position_ = 0;
};

class TTrackBar : public TWinControl {
public:
  explicit TTrackBar(TComponent* AOwner);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);  // kept within Min..Max; OnChange when it changes
  TNotifyEvent OnChange;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

private:
  int min_ = 0, max_ = 10, position_ = 0;
};

class TStatusPanel {
public:
  String Text;
  int Width = 50;
};
class TStatusBar : public TWinControl {
public:
  explicit TStatusBar(TComponent* AOwner);
  std::vector<TStatusPanel> Panels;
  bool SimplePanel = false;
  String SimpleText;
};

}  // namespace vcl
