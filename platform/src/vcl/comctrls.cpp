#include "vcl/comctrls.h"

#include <algorithm>

#include "vcl/props.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/destruction_internal.h"

namespace vcl {

// ---------------------------------------------------------------- tab sheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) { visible_ = false; }

TTabSheet::~TTabSheet() {
  if (pageControl_) detail::WhileDestroying([this] { pageControl_->RemovePage(this); });
}

void TTabSheet::SetPageControl(TPageControl* pc) {
  if (pc == pageControl_) return;
  if (pageControl_) pageControl_->RemovePage(this);
  SetParent(pc);
  if (pc) pc->InsertPage(this);
}

void TTabSheet::SetParentComponent(TComponent* parent) {
  if (auto* pc = dynamic_cast<TPageControl*>(parent))
    SetPageControl(pc);
  else
    TWinControl::SetParentComponent(parent);
}

void TTabSheet::SetTabVisible(bool v) {
  if (v == tabVisible_) return;
  tabVisible_ = v;
  if (!v && pageControl_ && pageControl_->ActivePage() == this)
    pageControl_->SetActivePage(pageControl_->FindNextPage(this, true, true));
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  auto& v = pageControl_->pages_;
  return int(std::find(v.begin(), v.end(), this) - v.begin());
}

void TTabSheet::SetPageIndex(int i) {
  if (!pageControl_) return;
  auto& v = pageControl_->pages_;
  v.erase(std::find(v.begin(), v.end(), this));
  i = std::clamp(i, 0, int(v.size()));
  v.insert(v.begin() + i, this);
}

int TTabSheet::TabIndex() const {
  if (!pageControl_ || !tabVisible_) return -1;
  int n = 0;
  for (TTabSheet* p : pageControl_->pages_) {
    if (p == this) return n;
    if (p->tabVisible_) ++n;
  }
  return -1;
}

void TTabSheet::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TWinControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TTabSheet, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TTabSheet, "TabVisible", o.TabVisible(), o.SetTabVisible(v.AsBoolean())),
      VX_PROP(TTabSheet, "PageIndex", o.PageIndex(), o.SetPageIndex(int(v.AsInteger()))),
  };
  AppendInfos(out, props);
}

// ---------------------------------------------------------------- page control

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  tabStop_ = true;
  width_ = 289;
  height_ = 193;
}

TPageControl::~TPageControl() {
  for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
  activePage_ = nullptr;
}

void TPageControl::InsertPage(TTabSheet* p) {
  pages_.push_back(p);
  p->pageControl_ = this;
  p->SetAlign(alClient);
  if (!activePage_) SetActivePage(p);
  else p->visible_ = false;
}

void TPageControl::RemovePage(TTabSheet* p) {
  bool wasActive = p == activePage_;
  TTabSheet* next = wasActive ? FindNextPage(p, true, true) : nullptr;
  pages_.erase(std::remove(pages_.begin(), pages_.end(), p), pages_.end());
  p->pageControl_ = nullptr;
  if (wasActive) {
    activePage_ = nullptr;
    SetActivePage(next == p ? nullptr : next);
  }
}

void TPageControl::ShowPage(TTabSheet* p) {
  if (activePage_ == p) return;
  TTabSheet* old = activePage_;
  if (old) {
    old->SetVisible(false);
    if (old->OnHide) old->OnHide(old);
  }
  activePage_ = p;
  if (p) {
    p->SetVisible(true);
    if (p->OnShow) p->OnShow(p);
  }
}

void TPageControl::SetActivePage(TTabSheet* p) {
  if (p && p->pageControl_ != this) return;
  ShowPage(p);
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int i) { SetActivePage(i >= 0 && i < PageCount() ? pages_[size_t(i)] : nullptr); }

TTabSheet* TPageControl::FindNextPage(TTabSheet* cur, bool goForward, bool checkTabVisible) const {
  int n = PageCount();
  if (n == 0) return nullptr;
  auto it = std::find(pages_.begin(), pages_.end(), cur);
  int start = it == pages_.end() ? (goForward ? n - 1 : 0) : int(it - pages_.begin());
  int i = start;
  for (int k = 0; k < n; ++k) {
    i = goForward ? (i + 1) % n : (i - 1 + n) % n;
    TTabSheet* p = pages_[size_t(i)];
    if (!checkTabVisible || p->TabVisible()) return p;
  }
  return nullptr;
}

bool TPageControl::SelectTabByUser(TTabSheet* p) {
  if (!p || p->pageControl_ != this || !p->TabVisible()) return false;
  if (p == activePage_) return true;
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  if (!allow) return false;
  ShowPage(p);
  if (OnChange) OnChange(this);
  return true;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
  TTabSheet* p = FindNextPage(activePage_, goForward, checkTabVisible);
  if (p) SelectTabByUser(p);
}

void TPageControl::DefaultKeyDown(Word& key, TShiftState shift) {
  if (key == VK_RIGHT || key == VK_LEFT) {
    SelectNextPage(key == VK_RIGHT);
    key = 0;
  }
}

void TPageControl::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TWinControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TPageControl, "ActivePageIndex", o.ActivePageIndex(), o.SetActivePageIndex(int(v.AsInteger()))),
      VX_PROP_REF(TPageControl, "ActivePage", TTabSheet, ActivePage, SetActivePage),
      VX_PROP(TPageControl, "TabHeight", o.TabHeight, o.TabHeight = int(v.AsInteger())),
      VX_PROP(TPageControl, "TabWidth", o.TabWidth, o.TabWidth = int(v.AsInteger())),
  };
  AppendInfos(out, props);
}

void TPageControl::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TWinControl::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TPageControl, OnChange), VX_EVENT(TPageControl, OnChanging)};
  AppendInfos(out, events);
}

// ---------------------------------------------------------------- tool bar

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
  align_ = alTop;
  height_ = 29;
}

int TToolBar::ButtonCount() const {
  int n = 0;
  for (TControl* c : controls_) n += dynamic_cast<TToolButton*>(c) ? 1 : 0;
  return n;
}

TToolButton* TToolBar::Buttons(int i) const {
  for (TControl* c : controls_)
    if (auto* b = dynamic_cast<TToolButton*>(c); b && i-- == 0) return b;
  throw EOutOfRange("Índice de botão fora dos limites");
}

void TToolButton::Click() {
  if (Style == tbsCheck) down_ = !down_;
  TControl::Click();
}

void TToolButton::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TGraphicControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TToolButton, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TToolButton, "ImageIndex", o.ImageIndex, o.ImageIndex = int(v.AsInteger())),
      VX_PROP(TToolButton, "Down", o.Down(), o.SetDown(v.AsBoolean())),
  };
  AppendInfos(out, props);
}

// ---------------------------------------------------------------- progress and track bars

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) { width_ = 150; height_ = 17; }
void TProgressBar::SetMin(int v) { min_ = v; position_ = std::max(position_, min_); }
void TProgressBar::SetMax(int v) { max_ = v; position_ = std::min(position_, max_); }
void TProgressBar::SetPosition(int v) { position_ = std::clamp(v, min_, std::max(min_, max_)); }
void TProgressBar::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TWinControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TProgressBar, "Min", o.Min(), o.SetMin(int(v.AsInteger()))),
      VX_PROP(TProgressBar, "Max", o.Max(), o.SetMax(int(v.AsInteger()))),
      VX_PROP(TProgressBar, "Position", o.Position(), o.SetPosition(int(v.AsInteger()))),
  };
  AppendInfos(out, props);
}

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) { tabStop_ = true; width_ = 150; height_ = 45; }
void TTrackBar::SetMin(int v) { min_ = v; if (position_ < min_) SetPosition(min_); }
void TTrackBar::SetMax(int v) { max_ = v; if (position_ > max_) SetPosition(max_); }
void TTrackBar::SetPosition(int v) {
  v = std::clamp(v, min_, std::max(min_, max_));
  if (v == position_) return;
  position_ = v;
  if (OnChange) OnChange(this);
}
void TTrackBar::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TWinControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TTrackBar, "Min", o.Min(), o.SetMin(int(v.AsInteger()))),
      VX_PROP(TTrackBar, "Max", o.Max(), o.SetMax(int(v.AsInteger()))),
      VX_PROP(TTrackBar, "Position", o.Position(), o.SetPosition(int(v.AsInteger()))),
  };
  AppendInfos(out, props);
}
void TTrackBar::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TWinControl::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TTrackBar, OnChange)};
  AppendInfos(out, events);
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
  align_ = alBottom;
  height_ = 19;
}

// ---------------------------------------------------------------- tree view

int TTreeNode::Index() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
  }
  int i = 0;
  for (int k = 0; k < owner_->Count() && owner_->Item(k) != this; ++k) i += owner_->Item(k)->parent_ ? 0 : 1;
  return i;
}

int TTreeNode::AbsoluteIndex() const { return owner_->IndexOf(this); }

void TTreeNode::Expand(bool recurse) {
  expanded_ = true;
  if (recurse)
    for (TTreeNode* c : children_) c->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
  expanded_ = false;
  if (recurse)
    for (TTreeNode* c : children_) c->Collapse(true);
}

bool TTreeNode::Selected() const { return owner_->Owner() && owner_->Owner()->Selected() == this; }

bool TTreeNode::IsVisible() const {
  for (TTreeNode* p = parent_; p; p = p->parent_)
    if (!p->expanded_) return false;
  return true;
}

TTreeView* TTreeNode::TreeView() const { return owner_->Owner(); }

TTreeNodes::~TTreeNodes() = default;

int TTreeNodes::IndexOf(const TTreeNode* n) const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].get() == n) return int(i);
  return -1;
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const String& s) {
  // After the parent's last descendant (at the end for a root node).
  size_t pos = nodes_.size();
  if (parent) {
    pos = size_t(IndexOf(parent)) + 1;
    while (pos < nodes_.size()) {
      bool abaixo = false;
      for (TTreeNode* p = nodes_[pos]->parent_; p && !abaixo; p = p->parent_) abaixo = p == parent;
      if (!abaixo) break;
      ++pos;
    }
  }
  std::unique_ptr<TTreeNode> n(new TTreeNode(this));
  n->parent_ = parent;
  n->text_ = s;
  TTreeNode* r = n.get();
  if (parent) parent->children_.push_back(r);
  nodes_.insert(nodes_.begin() + std::ptrdiff_t(pos), std::move(n));
  return r;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const String& s) { return AddChild(sibling ? sibling->parent_ : nullptr, s); }

void TTreeNodes::Clear() {
  if (view_) view_->selected_ = nullptr;
  nodes_.clear();
}

String TTreeNodes::Text() const {
  String r;
  for (auto& n : nodes_) r += String(size_t(n->Level()), ' ') + n->text_ + "\n";
  return r;
}

void TTreeNodes::SetText(const String& s) {
  Clear();
  std::vector<TTreeNode*> ultimo;  // the last node added at each level
  for (const String& linha : SplitString(s, "\n")) {
    String l = linha;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    size_t nivel = 0;
    while (nivel < l.size() && (l[nivel] == ' ' || l[nivel] == '\t')) ++nivel;
    if (nivel == l.size()) continue;
    nivel = std::min(nivel, ultimo.size());
    TTreeNode* n = AddChild(nivel ? ultimo[nivel - 1] : nullptr, l.substr(nivel));
    ultimo.resize(nivel);
    ultimo.push_back(n);
  }
}

TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner), items_(new TTreeNodes(this)) {
  tabStop_ = true;
  color_ = clWindow;
  width_ = 121;
  height_ = 97;
}

TTreeView::~TTreeView() = default;

void TTreeView::SetSelected(TTreeNode* n) {
  if (n == selected_) return;
  selected_ = n;
  if (OnChange) OnChange(this, n);
}

void TTreeView::FullExpand() {
  for (int i = 0; i < items_->Count(); ++i) items_->Item(i)->SetExpanded(true);
}

void TTreeView::FullCollapse() {
  for (int i = 0; i < items_->Count(); ++i) items_->Item(i)->SetExpanded(false);
}

void TTreeView::UserClickNode(TTreeNode* n) {
  if (!n || n->TreeView() != this) return;
  SetSelected(n);
  Click();
}

void TTreeView::UserToggle(TTreeNode* n) {
  if (!n || n->TreeView() != this || !n->HasChildren()) return;
  n->SetExpanded(!n->Expanded());
  // A selection hidden under a collapsed node moves up to it.
  if (selected_ && !selected_->IsVisible()) SetSelected(n);
}

std::vector<TTreeView::TRow> TTreeView::Rows() const {
  std::vector<TRow> r;
  for (int i = 0; i < items_->Count(); ++i) {
    TTreeNode* n = items_->Item(i);
    if (n->IsVisible()) r.push_back({n, n->Level(), n->HasChildren(), n->Expanded(), n == selected_});
  }
  return r;
}

void TTreeView::DefaultKeyDown(Word& key, TShiftState shift) {
  const auto linhas = Rows();
  if (linhas.empty()) return TWinControl::DefaultKeyDown(key, shift);
  int atual = -1;
  for (size_t i = 0; i < linhas.size(); ++i)
    if (linhas[i].Selected) atual = int(i);
  if (key == VK_DOWN || key == VK_UP) {
    const int i = std::clamp(atual + (key == VK_DOWN ? 1 : -1), 0, int(linhas.size()) - 1);
    if (i != atual) UserClickNode(linhas[size_t(i)].Node);
    key = 0;
  } else if ((key == VK_RIGHT || key == VK_LEFT) && selected_) {
    if (key == VK_RIGHT && selected_->HasChildren() && !selected_->Expanded()) UserToggle(selected_);
    else if (key == VK_LEFT && selected_->Expanded() && selected_->HasChildren()) UserToggle(selected_);
    else if (key == VK_LEFT && selected_->Parent()) UserClickNode(selected_->Parent());
    key = 0;
  } else {
    TWinControl::DefaultKeyDown(key, shift);
  }
}

void TTreeView::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TWinControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TTreeView, "Items", o.Items().Text(), o.Items().SetText(v.AsString())),
  };
  AppendInfos(out, props);
}

void TTreeView::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TWinControl::GetEventInfos(out);
  static const TEventInfo events[] = {VX_EVENT(TTreeView, OnChange)};
  AppendInfos(out, events);
}

}  // namespace vcl
