// Page controls and tab sheets, tool bars, progress and track bars, status bars, tree views.
#pragma once

#include <functional>
#include <memory>
#include <vector>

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

class TTreeNodes;
class TTreeView;

// A node of a tree view, owned by the view's TTreeNodes.
class TTreeNode {
public:
  const String& Text() const { return text_; }
  void SetText(const String& s) { text_ = s; }
  TTreeNode* Parent() const { return parent_; }
  int Level() const { return parent_ ? parent_->Level() + 1 : 0; }
  int Count() const { return int(children_.size()); }
  TTreeNode* Item(int i) const { return children_.at(size_t(i)); }
  bool HasChildren() const { return !children_.empty(); }
  int Index() const;          // among its siblings
  int AbsoluteIndex() const;  // in the whole tree, in tree order
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool v) { expanded_ = v; }
  void Expand(bool recurse);
  void Collapse(bool recurse);
  bool Selected() const;
  // Every node above it is expanded.
  bool IsVisible() const;
  TTreeView* TreeView() const;
  void* Data = nullptr;
  int ImageIndex = -1;

private:
  friend class TTreeNodes;
  explicit TTreeNode(TTreeNodes* owner) : owner_(owner) {}
  TTreeNodes* owner_;
  TTreeNode* parent_ = nullptr;
  std::vector<TTreeNode*> children_;
  String text_;
  bool expanded_ = false;
};

// The nodes of a tree view, in tree order (a node, then its children).
class TTreeNodes {
public:
  explicit TTreeNodes(TTreeView* view) : view_(view) {}
  ~TTreeNodes();
  int Count() const { return int(nodes_.size()); }
  TTreeNode* Item(int absoluteIndex) const { return nodes_.at(size_t(absoluteIndex)).get(); }
  TTreeNode* operator[](int absoluteIndex) const { return Item(absoluteIndex); }
  TTreeNode* GetFirstNode() const { return nodes_.empty() ? nullptr : nodes_.front().get(); }
  // A node after the last sibling of `sibling` (a root node when sibling is null).
  TTreeNode* Add(TTreeNode* sibling, const String& s);
  // A node after the last child of `parent` (a root node when parent is null).
  TTreeNode* AddChild(TTreeNode* parent, const String& s);
  void Clear();
  // One line per node, indented one blank (or tab) per level: what a layout's Items holds.
  String Text() const;
  void SetText(const String& s);
  int IndexOf(const TTreeNode* n) const;
  TTreeView* Owner() const { return view_; }

private:
  TTreeView* view_;
  std::vector<std::unique_ptr<TTreeNode>> nodes_;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

// A tree of captions. A user's click on a node (UserClickNode) selects it, firing OnChange when the
// selection moved, then OnClick; the node's button (UserToggle) expands or collapses it. Up and down
// move among the nodes shown, right expands, left collapses or goes to the parent.
class TTreeView : public TWinControl {
public:
  explicit TTreeView(TComponent* AOwner);
  ~TTreeView() override;
  TTreeNodes& Items() { return *items_; }
  const TTreeNodes& Items() const { return *items_; }
  TTreeNode* Selected() const { return selected_; }
  // Selects the node (nullptr: none), firing OnChange when it changes.
  void SetSelected(TTreeNode* n);
  void FullExpand();
  void FullCollapse();
  void UserClickNode(TTreeNode* n);
  void UserToggle(TTreeNode* n);
  TTVChangedEvent OnChange;

  // The rows drawn: every node whose parents are expanded, in order.
  struct TRow {
    TTreeNode* Node;
    int Level;
    bool HasChildren, Expanded, Selected;
  };
  std::vector<TRow> Rows() const;

  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void GetPropInfos(std::vector<const TPropInfo*>& out) const override;
  void GetEventInfos(std::vector<const TEventInfo*>& out) const override;

protected:
  TColor DefaultColor() const override { return clWindow; }

private:
  friend class TTreeNodes;
  std::unique_ptr<TTreeNodes> items_;
  TTreeNode* selected_ = nullptr;
};

}  // namespace vcl
