#include "VXTabs.h"

#include <algorithm>
#include <cstdlib>

#include "ImgList.h"

using namespace vcl;

namespace {
constexpr int kPinnedWidth = 49;
constexpr int kMinWidth = 100;
constexpr int kMaxWidth = 192;
constexpr int kScrollStep = 25;
constexpr int kDragUnmoved = -1972;

// Rough text width of a caption in pixels (no font metrics here).
int LarguraTexto(const String& s) { return Length(s) * 7; }
}  // namespace

TVXTabs::TVXTabs(TComponent* AOwner) : TCustomControl(AOwner), FTabs(std::make_unique<TStringList>()) {
  if (auto* w = dynamic_cast<TWinControl*>(AOwner)) SetParent(w);
  TCustomControl::SetBounds(0, 0, 150, FTabOffsetTop + 26);
  ScrollTimer = new TTimer(this);
  ScrollTimer->SetEnabled(false);
  ScrollTimer->SetInterval(25);
  ScrollTimer->OnTimer = [this](TObject* s) { TimerTick(s); };
  SetActiveTab(0);
  InCreate = false;
}

TVXTabs::~TVXTabs() = default;

void TVXTabs::SetBounds(int l, int t, int w, int h) {
  TCustomControl::SetBounds(l, t, w, FTabOffsetTop + 26);
  Repaint();
}

void TVXTabs::FireTabChange() {
  if (OnTabChange) OnTabChange(this);
}

// ---------------------------------------------------------------- model

bool TVXTabs::TabPinned(int AIndex) const {
  if (AIndex < 0 || AIndex >= FTabs->Count() || PinnedStr.empty()) return false;
  return FTabs->Get(AIndex).starts_with(PinnedStr);
}

String TVXTabs::GetTabName(int AIndex) const {
  if (AIndex < 0 || AIndex >= FTabs->Count()) return {};
  String s = FTabs->Get(AIndex);
  return TabPinned(AIndex) ? s.substr(PinnedStr.size()) : s;
}

void TVXTabs::SetTabName(int AIndex, const String& AName) {
  if (AIndex < 0 || AIndex >= FTabs->Count()) return;
  FTabs->Put(AIndex, TabPinned(AIndex) ? PinnedStr + AName : AName);
  Repaint();
}

TObject* TVXTabs::TabObject(int AIndex) const {
  if (AIndex < 0 || AIndex >= FTabs->Count()) return nullptr;
  return FTabs->GetObject(AIndex);
}

void TVXTabs::ResetScroll() {
  ScrollOff = 0;
  ScrollView = {0, BmTWidth};
}

void TVXTabs::CheckScroll(int k) {
  int p = k * (FTabWidth - FTabOverLap);
  if (p < ScrollOff)
    ScrollOff = p;
  else if (ScrollView.Y < p + FTabWidth)
    ScrollOff += p + FTabWidth - ScrollView.Y;
  ScrollOff = std::max(0, std::min(ScrollOff, ScrollMax));
  ScrollView = {ScrollOff, ScrollOff + BmTWidth};
  Repaint();
}

void TVXTabs::ScrollIntoViewOrRepaint() {
  if (ScrollMode && FActiveTab >= 0 && FActiveTab < FTabs->Count() && !TabPinned(FActiveTab)) {
    Layout();
    if (FActiveTab == FTabs->Count() - 1) ResetScroll();
    CheckScroll(FActiveTab - FPinnedTabs);
  } else {
    Repaint();
  }
}

void TVXTabs::AddObject(const String& ATab, TObject* AObject) {
  bool wasScrolling = ScrollMode;
  FTabs->AddObject(ATab, AObject);
  FActiveTab = FTabs->Count() - 1;
  if (wasScrolling && !TabPinned(FActiveTab)) {
    Layout();
    ResetScroll();
    CheckScroll(FActiveTab - FPinnedTabs);
  } else {
    Repaint();
  }
  if (!InCreate) FireTabChange();
}

void TVXTabs::InsertObj(int AIndex, const String& ATab, TObject* AObject) {
  if (AIndex < 0 || AIndex >= FTabs->Count()) return;
  FTabs->InsertObject(AIndex, ATab, AObject);
  Layout();
  int i = AIndex;
  if (TabPinned(i) && i > FPinnedTabs - 1) {
    FTabs->Move(i, FPinnedTabs - 1);
    i = FPinnedTabs - 1;
  } else if (!TabPinned(i) && i < FPinnedTabs) {
    FTabs->Move(i, FPinnedTabs);
    i = FPinnedTabs;
  }
  FActiveTab = i;
  if (ScrollMode && !TabPinned(i)) {
    if (i == FTabs->Count() - 1) ResetScroll();
    CheckScroll(i - FPinnedTabs);
  } else {
    Repaint();
  }
  FireTabChange();
}

void TVXTabs::DeleteTab(int AIndex) {
  if (AIndex < 0 || AIndex >= FTabs->Count()) return;
  FTabs->Delete(AIndex);
  int last = FTabs->Count() - 1;
  if (FActiveTab > last) FActiveTab = std::max(last, 0);
  FireTabChange();
  if (FTabs->Count() == 0) FPinnedTabs = 0;
  Layout();
  ScrollIntoViewOrRepaint();
}

void TVXTabs::SetActiveTab(int Value) {
  if (Value >= 0 && Value < FTabs->Count()) {
    FActiveTab = Value;
    ScrollIntoViewOrRepaint();
    if (!InCreate) FireTabChange();
  } else {
    FActiveTab = 0;
    if (ScrollMode && FPinnedTabs == 0)
      CheckScroll(0);
    else
      Repaint();
  }
}

void TVXTabs::SetTabs(const TStrings& Value) {
  FTabs->Assign(Value);
  Layout();
  if (FActiveTab > FTabs->Count() - 1) SetActiveTab(FTabs->Count() - 1);
  FireTabChange();
}

void TVXTabs::MoveTab(int from, int to) {
  if (from == to) return;
  FTabs->Move(from, to);
}

void TVXTabs::PinTab(int AIndex) {
  if (AIndex < 0 || AIndex >= FTabs->Count() || TabPinned(AIndex) || PinnedStr.empty()) return;
  Layout();
  bool wasActive = AIndex == FActiveTab;
  int dest = FPinnedTabs;
  String s = PinnedStr + FTabs->Get(AIndex);
  FTabs->Move(AIndex, dest);
  FTabs->Put(dest, s);
  Layout();
  if (wasActive)
    SetActiveTab(dest);
  else if (FActiveTab >= dest && FActiveTab < AIndex && FActiveTab != FTabs->Count() - 1)
    ++FActiveTab;
  Repaint();
}

void TVXTabs::UnPinTab(int AIndex) {
  if (!TabPinned(AIndex)) return;
  Layout();
  bool wasActive = AIndex == FActiveTab;
  --FPinnedTabs;
  String s = FTabs->Get(AIndex).substr(PinnedStr.size());
  FTabs->Move(AIndex, FPinnedTabs);
  FTabs->Put(FPinnedTabs, s);
  if (wasActive)
    SetActiveTab(FPinnedTabs);
  else if (AIndex < FActiveTab && FActiveTab <= FPinnedTabs && FActiveTab > 0)
    --FActiveTab;
  Layout();
  Repaint();
}

// ---------------------------------------------------------------- layout and geometry

void TVXTabs::Layout() {
  bool wasScrolling = ScrollMode;
  ScrollMode = false;
  const int ov = FTabOverLap;
  int room = Width() - TabOffset - ov;
  if (ShowButton) room -= 24;
  FPinnedTabs = 0;
  for (int i = 0; i < FTabs->Count(); ++i)
    if (TabPinned(i)) ++FPinnedTabs;
  int n = FTabs->Count() - FPinnedTabs;
  int pinnedRun = (kPinnedWidth - ov) * FPinnedTabs;
  room -= pinnedRun;
  int w = n > 0 ? room / n : 0;
  w = std::max(w, kMinWidth);
  if (room < n * (w - ov)) w = kMaxWidth;
  w = std::min(w, kMaxWidth);
  FTabWidth = w + ov;
  BmPWidth = FPinnedTabs > 0 ? ov + pinnedRun : 0;
  BmTWidth = Width() - BmPWidth - 64;
  if (n > 0 && n * w + pinnedRun + ov > Width() - 24) {
    ScrollMode = true;
    FTabWidth = kMinWidth + ov;
    ScrollView = {ScrollOff, ScrollOff + BmTWidth};
    ScrollTabs = n;
    ScrollMax = (FTabWidth - ov) * n + ov - BmTWidth;
  }
  BmTabs = {BmPWidth + 20, 0, Width() - 44, Height()};
  FTabsHeight = Height() - FTabOffsetTop - 1;
  ClsBtnX = FTabs->Count() > 0 ? EsquerdaAba(FTabs->Count() - 1) + LarguraAba(FTabs->Count() - 1) : TabOffset;
  if (!wasScrolling && ScrollMode && FActiveTab > FPinnedTabs) CheckScroll(FActiveTab - FPinnedTabs);
}

int TVXTabs::LarguraAba(int i) const { return TabPinned(i) ? kPinnedWidth : FTabWidth; }

int TVXTabs::EsquerdaAba(int i) const {
  const int ov = FTabOverLap;
  if (i < FPinnedTabs) return TabOffset + i * (kPinnedWidth - ov);
  int k = i - FPinnedTabs;
  if (ScrollMode) return k * (FTabWidth - ov) + BmPWidth + 20 - ScrollOff;
  return TabOffset + (kPinnedWidth - ov) * FPinnedTabs + k * (FTabWidth - ov);
}

std::vector<TPoint> TVXTabs::FormaAba(int L, int R) const {
  const int T = FTabOffsetTop, B = Height() - 1;
  return {{L, B},          {L + 3, B - 4},  {L + 11, T + 3}, {L + 13, T + 1}, {L + 15, T},
          {R - 15, T},     {R - 13, T + 1}, {R - 11, T + 3}, {R - 3, B - 4},  {R, B}};
}

bool TVXTabs::PontoNaForma(const std::vector<TPoint>& p, int x, int y) const {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    if ((p[i].Y > y) != (p[j].Y > y)) {
      double xc = double(p[j].X - p[i].X) * (y - p[i].Y) / double(p[j].Y - p[i].Y) + p[i].X;
      if (x < xc) in = !in;
    }
  }
  return in;
}

bool TVXTabs::PontoNaAba(int i, int x, int y) const {
  if (i < 0 || i >= FTabs->Count()) return false;
  int L = EsquerdaAba(i);
  return PontoNaForma(FormaAba(L, L + LarguraAba(i)), x, y);
}

int TVXTabs::GetTabAtXY(int X, int Y) {
  Layout();
  const int ov = FTabOverLap;
  int count = FTabs->Count();
  auto escolhe = [&](int c, int lo, int hi) {
    auto in = [&](int k) { return k >= lo && k < hi && PontoNaAba(k, X, Y); };
    int res = c;
    if (in(c - 1)) {
      if (!(c == FActiveTab && in(c))) res = c - 1;
    } else if (in(c + 1) && (c + 1 == FActiveTab || !in(c))) {
      res = c + 1;
    }
    return in(res) ? res : -1;
  };
  if (ScrollMode && X > BmPWidth) {
    if (X < BmTabs.Left || X >= BmTabs.Right) return -1;
    int k = (X - BmPWidth - 20 + ScrollOff) / (FTabWidth - ov);
    if (k >= ScrollTabs) k = ScrollTabs - 1;
    return escolhe(k + FPinnedTabs, FPinnedTabs, count);
  }
  int xl = X - TabOffset;
  int pinnedRun = (kPinnedWidth - ov) * FPinnedTabs;
  int lastRight = ScrollMode ? (FPinnedTabs > 0 ? EsquerdaAba(FPinnedTabs - 1) + kPinnedWidth : TabOffset)
                             : (count > 0 ? EsquerdaAba(count - 1) + LarguraAba(count - 1) : TabOffset);
  if (X > lastRight || xl < 0) return -1;
  int c;
  if (FPinnedTabs > 0 && xl > 0 && xl < pinnedRun + ov)
    c = xl / (kPinnedWidth - ov);
  else
    c = (xl - pinnedRun) / (FTabWidth - ov) + FPinnedTabs;
  int hi = count;
  if (ScrollMode) {
    hi = FPinnedTabs;
    if (c >= FPinnedTabs) c = FPinnedTabs - 1;
  }
  if (c >= hi) c = hi - 1;
  return escolhe(c, 0, hi);
}

bool TVXTabs::NoBotaoFechar(int tab, int x, int y) const {
  if (tab < 0 || tab >= FTabs->Count() || TabPinned(tab)) return false;
  if (ScrollMode) {
    if (tab != FActiveTab) return false;
  } else if (AutoHideClose && tab != FActiveTab && FTabWidth <= FMinCloseWidth) {
    return false;
  }
  int R = EsquerdaAba(tab) + LarguraAba(tab);
  int T = FTabOffsetTop, h = FTabsHeight / 2;
  return x >= R - 27 && x < R - 15 && y >= T + h - 4 && y < T + h + 8;
}

int TVXTabs::TabUnderClose(int x, int y) {
  int t = GetTabAtXY(x, y);
  return t >= 0 && NoBotaoFechar(t, x, y) ? t : -1;
}

bool TVXTabs::NoBotaoMais(int x, int y) const {
  if (!ShowButton) return false;
  const int T = FTabOffsetTop;
  if (ScrollMode) return x >= Width() - 24 && x < Width() - 6 && y >= Height() - 20 && y < Height() - 4;
  int x0 = ClsBtnX;
  std::vector<TPoint> p{{x0 + 3, T + 21},  {x0, T + 19},      {x0 - 4, T + 8},   {x0 - 3, T + 6},
                        {x0 + 13, T + 6}, {x0 + 16, T + 8}, {x0 + 20, T + 19}, {x0 + 20, T + 21}};
  return PontoNaForma(p, x, y);
}

// ---------------------------------------------------------------- mouse

void TVXTabs::MouseDown(TMouseButton Button, TShiftState, int X, int Y) {
  FTabX = -1;
  FCloseDown = false;
  FDragging = false;
  FDragPoint = {-1, -1};
  Layout();
  if (Button == mbLeft) {
    int t = GetTabAtXY(X, Y);
    if (!ScrollMode) {
      if (ShowClose && t >= 0 && NoBotaoFechar(t, X, Y)) {
        FTabX = t;
        FCloseDown = true;
      } else if (t >= 0) {
        SetActiveTab(t);
        FireTabChange();
        FDragTab = t;
        FDragPoint = {X, Y};
      }
    } else {
      if (t >= 0) {
        FTabClose = t;
        if (ShowClose && t == FActiveTab && NoBotaoFechar(t, X, Y)) {
          FTabX = t;
          FCloseDown = true;
        } else {
          SetActiveTab(t);
          FireTabChange();
          FDragTab = t;
          FDragPoint = {X, Y};
        }
      }
      bool left = X >= BmPWidth && X < BmPWidth + 20;
      bool right = X >= Width() - 44 && X < Width() - 24;
      ScrollLeft = left;
      ScrollTimer->SetEnabled(left || right);
    }
    if (ShowButton) {
      bool b = NoBotaoMais(X, Y);
      if (b != FButtonDown) {
        FButtonDown = b;
        Repaint();
      }
    }
  } else if (Button == mbRight && !PopupMenu()) {
    PopUpTab = GetTabAtXY(X, Y);
    BuildMenu();
    FDefPopup->Popup(X, Y);
  }
}

void TVXTabs::MouseMove(TShiftState Shift, int X, int Y) {
  Layout();
  if (!FDragging) {
    SetHint({});
    int h = GetTabAtXY(X, Y);
    if (h != FHotIdx) {
      FHotIdx = h;
      Repaint();
    }
    int under = TabUnderClose(X, Y);
    if (!FCloseDown) FTabX = under;
    FHotClose = FTabX >= 0 && under == FTabX;
    FHotButton = NoBotaoMais(X, Y);
    if (Shift.Contains(ssLeft) && AllowTabDrag && !(FDragPoint == TPoint{-1, -1})) {
      if (std::abs(X - FDragPoint.X) < 10 && std::abs(Y - FDragPoint.Y) < 10) {
        FDragging = true;
        FDragPoint = {-1, -1};
        FDragTab = FActiveTab;
        FDragOff = X - EsquerdaAba(FDragTab);
        FDragX = (ScrollMode && !TabPinned(FDragTab)) ? kDragUnmoved : EsquerdaAba(FDragTab);
      }
    }
  } else {
    int t = GetTabAtXY(X, Height() / 2);
    if (t >= 0 && t != FDragTab && TabPinned(t) == TabPinned(FDragTab)) {
      MoveTab(FDragTab, t);
      FActiveTab = t;
      FDragTab = t;
    }
    FHotClose = false;
    FDragX = X - FDragOff;
    if (!ScrollMode)
      FDragX = std::clamp(FDragX, TabOffset, std::max(TabOffset, Width() - LarguraAba(FDragTab)));
    else if (TabPinned(FDragTab))
      FDragX = std::clamp(FDragX, TabOffset, std::max(TabOffset, BmPWidth - LarguraAba(FDragTab)));
    Repaint();
  }
  if (ScrollMode && Shift.Contains(ssLeft) && !(FDragging && TabPinned(FDragTab))) {
    bool left = X >= BmPWidth && X < BmPWidth + 20;
    bool right = X >= Width() - 44 && X < Width() - 24;
    ScrollLeft = left;
    ScrollTimer->SetEnabled(left || right);
  }
}

void TVXTabs::MouseUp(TMouseButton, TShiftState, int X, int Y) {
  ScrollTimer->SetEnabled(false);
  Layout();
  if (FDragging) {
    FDragging = false;
    FDragOff = 0;
    if (ScrollMode)
      SetActiveTab(FActiveTab);
    else
      Repaint();
  }
  if (ShowButton && FButtonDown && NoBotaoMais(X, Y) && OnAddClick) OnAddClick(this);
  if (ShowClose && FCloseDown && FTabX >= 0 && TabUnderClose(X, Y) == FTabX) {
    int idx = FTabX;
    if (OnCloseTab) {
      bool close = true;
      OnCloseTab(this, idx, close);
      if (close) DeleteTab(idx);
    }
    Repaint();
  }
  FButtonDown = FHotButton = FCloseDown = FHotClose = false;
  FTabX = -1;
}

void TVXTabs::ScrollStep() {
  ScrollOff = ScrollLeft ? std::max(0, ScrollOff - kScrollStep) : std::min(ScrollMax, ScrollOff + kScrollStep);
  ScrollView = {ScrollOff, ScrollOff + BmTWidth};
  if (FDragging) {
    int t = GetTabAtXY(ScrollLeft ? BmPWidth + 21 : Width() - 45, Height() / 2);
    if (t >= 0 && t != FDragTab && !TabPinned(t) && !TabPinned(FDragTab)) {
      MoveTab(FDragTab, t);
      FActiveTab = FDragTab = t;
    }
  }
  Repaint();
}

void TVXTabs::TimerTick(TObject*) { ScrollStep(); }

void TVXTabs::MouseWheel(int WheelDelta) {
  Layout();
  if (!Visible() || !ScrollMode) return;
  ScrollLeft = WheelDelta < 0;
  bool dragging = FDragging;
  FDragging = false;
  ScrollStep();
  FDragging = dragging;
}

void TVXTabs::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TVXTabs::MouseLeave() {
  FHotIdx = -1;
  FHotButton = false;
  if (!FCloseDown) FTabX = -1;
  Repaint();
  if (OnMouseLeave) OnMouseLeave(this);
}

String TVXTabs::HintAt(int X, int Y) {
  if (FDragging) return {};
  int t = GetTabAtXY(X, Y);
  if (t < 0) return {};
  String name = GetTabName(t);
  int room = FTabWidth - 2 * FTabOverLap - (ShowImages ? 16 : 0);
  bool inScrollZone = ScrollMode && !TabPinned(t);
  if (LarguraTexto(name) > room || (!inScrollZone && TabPinned(t))) return name;
  return {};
}

// ---------------------------------------------------------------- context menu

void TVXTabs::BuildMenu() {
  if (FDefPopup) FDefPopup->Free();
  FDefPopup = new TPopupMenu(this);
  auto add = [&](const String& caption, int command) {
    auto* item = new TMenuItem(FDefPopup);
    item->SetCaption(caption);
    item->Tag = command;
    if (command >= 0) item->OnClick = [this, command](TObject*) { MenuClick(command); };
    FDefPopup->Items()->Add(item);
    return item;
  };
  add("Abrir Tela", 99);
  add("-", -1);
  if (PopUpTab != -1) {
    add(TabPinned(PopUpTab) ? "Unpin this tab" : "Pin this tab", TabPinned(PopUpTab) ? 96 : 95);
    add("-", -1);
  }
  for (int i = 0; i < FTabs->Count(); ++i) {
    TMenuItem* item = add(GetTabName(i), i);
    item->RadioItem = i < 95;
    item->SetChecked(i == FActiveTab);
  }
}

void TVXTabs::MenuClick(int command) {
  if (command == 95 && PopUpTab != -1)
    PinTab(PopUpTab);
  else if (command == 96 && PopUpTab != -1)
    UnPinTab(PopUpTab);
  else if (command == 99) {
    if (OnAddClick) OnAddClick(this);
  } else
    SetActiveTab(command);
  Repaint();
}

// ---------------------------------------------------------------- painted state

TVXTabs::Pintura TVXTabs::Pinta() {
  Pintura p;
  ++paintCount_;
  int count = FTabs->Count();
  if (count == 0) return p;
  Layout();
  const int T = FTabOffsetTop, B = Height() - 1, ov = FTabOverLap;
  auto desenha = [&](int i) {
    AbaPintada a;
    a.Index = i;
    bool pinned = TabPinned(i);
    int L = (FDragging && i == FDragTab && FDragX != kDragUnmoved) ? FDragX : EsquerdaAba(i);
    int R = L + LarguraAba(i);
    a.Rect = {L, T, R, B};
    a.Text = FTabs->Get(i);
    a.State = i == FActiveTab ? stSelected : (i == FHotIdx ? stHot : stNormal);
    a.Fill = a.State == stSelected ? ColorTabActive : a.State == stHot ? ColorTabHot : ColorTabInActive;
    a.Level = a.State == stSelected ? LevelTabActive : a.State == stHot ? LevelTabHot : LevelTabInActive;
    a.TextColor = a.State == stSelected ? ColorTxtActive : a.State == stHot ? ColorTxtHot : ColorTxtInActive;
    int textL = L + ov, textR = R - ov;
    bool images = OnGetImageIndex && Images &&
                  (pinned || (ShowImages && (FTabWidth > 80 || !AutoHideImages)));
    if (images) {
      int idx = -1;
      OnGetImageIndex(this, i, idx);
      if (idx != -1) {
        a.ImageIndex = idx;
        textL += 16;
      } else if (a.State == stSelected) {
        textL += 16;
      }
    }
    if (!pinned && ShowClose) {
      bool show = ScrollMode ? a.State == stSelected
                             : (!AutoHideClose || a.State == stSelected || FTabWidth > FMinCloseWidth);
      if (show) {
        a.CloseButton = true;
        a.CloseHot = FTabX == i && FHotClose;
        a.ClosePressed = a.CloseHot && FCloseDown;
        textR -= 10;
      }
    }
    a.TextRect = {textL, T, textR, B};
    if (!pinned)
      a.Fade = !ScrollMode || a.State == stSelected || LarguraTexto(GetTabName(i)) > textR - textL;
    if (OnCustomDraw) OnCustomDraw(this, a.Rect, a.Text, a.State, i);
    p.Abas.push_back(a);
  };
  auto faixa = [&](int first, int last) {
    bool selected = false;
    for (int i = last; i >= first; --i) {
      if (i == FActiveTab)
        selected = true;
      else
        desenha(i);
    }
    if (selected) desenha(FActiveTab);
  };
  if (!ScrollMode) {
    faixa(0, count - 1);
    p.PlusButton = ShowButton;
  } else {
    faixa(0, FPinnedTabs - 1);
    int step = FTabWidth - ov;
    int first = std::max(ScrollView.X / step - 1, 0);
    int last = std::min(ScrollView.Y / step, ScrollTabs - 1);
    faixa(first + FPinnedTabs, last + FPinnedTabs);
    p.ArrowLeftActive = ScrollOff > 0;
    p.ArrowRightActive = ScrollOff != ScrollMax;
    p.PlusButton = ShowButton;
  }
  p.BottomLineGrey = true;
  return p;
}
