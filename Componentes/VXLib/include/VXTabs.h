// The tab strip of the window bar: trapezoid tabs that overlap, pinned tabs kept in front, a "+"
// button after the last tab, a scrolling layout with arrow zones when the tabs no longer fit,
// close buttons, dragging and a context menu. Headless: the layout, hit testing and the painted
// state (Pintura) are kept; no pixels are drawn.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vcl/controls.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/strings.h"

class TImageList;

enum TabState { stNormal, stHot, stSelected };
using vcl::TMouseButton;
using vcl::mbLeft;
using vcl::mbRight;
using vcl::mbMiddle;

using TPoint = vcl::TPoint;

using TCloseTabEvent = std::function<void(vcl::TObject* Sender, int Index, bool& Close)>;
using TGetImageIndexEvent = std::function<void(vcl::TObject* Sender, int Tab, int& Index)>;
// The drawing canvas is not modelled; the event gets the tab's rectangle, text, state and index.
using TCustomDrawEvent =
    std::function<void(vcl::TObject* Sender, const vcl::TRect& Rect, const vcl::String& Text, TabState State, int Index)>;

class TVXTabs : public vcl::TCustomControl {
public:
  explicit TVXTabs(vcl::TComponent* AOwner);
  ~TVXTabs() override;

  // ---- tab model
  void AddTab(const vcl::String& ATab) { AddObject(ATab, nullptr); }
  void AddObject(const vcl::String& ATab, vcl::TObject* AObject);
  void InsertTab(int AIndex, const vcl::String& ATab) { InsertObj(AIndex, ATab, nullptr); }
  void InsertObj(int AIndex, const vcl::String& ATab, vcl::TObject* AObject);
  void DeleteTab(int AIndex);
  int ActiveTab() const { return FActiveTab; }
  void SetActiveTab(int Value);
  const vcl::TStringList& Tabs() const { return *FTabs; }
  void SetTabs(const vcl::TStrings& Value);
  int TabCount() const { return FTabs->Count(); }
  vcl::String GetTabName(int AIndex) const;
  void SetTabName(int AIndex, const vcl::String& AName);
  vcl::TObject* TabObject(int AIndex) const;
  bool TabPinned(int AIndex) const;
  void PinTab(int AIndex);
  void UnPinTab(int AIndex);
  int GetTabAtXY(int X, int Y);
  bool InScrollMode() const { return ScrollMode; }
  int PopUpTab = -1;

  // ---- published properties
  bool AllowTabDrag = false, AutoHideClose = false, AutoHideImages = false;
  vcl::TColor ColorTabActive = vcl::clWhite, ColorTabHot = vcl::clWhite, ColorTabInActive = vcl::clWhite;
  uint8_t LevelTabActive = 255, LevelTabHot = 192, LevelTabInActive = 224;
  vcl::TColor ColorBrdActive = vcl::clBlack, ColorBrdHot = vcl::clBlack, ColorBrdInActive = vcl::clBlack;
  vcl::TColor ColorTxtActive = vcl::clBlack, ColorTxtHot = vcl::clBlack, ColorTxtInActive = vcl::clBlack;
  vcl::TColor ColorOutActive = vcl::clGray, ColorOutHot = vcl::clGray, ColorOutInActive = vcl::clGray;
  vcl::TColor ColorBackground = vcl::clBtnFace;
  bool GdiPlusText = false, Outline = false, SeeThruTabs = false, ShowButton = true, ShowClose = true,
       ShowImages = false, Transparent = false;
  TImageList* Images = nullptr;
  vcl::String PinnedStr = "!";
  int TabOffset = 0;

  // ---- events
  vcl::TNotifyEvent OnTabChange, OnAddClick, OnMouseEnter, OnMouseLeave;
  TCloseTabEvent OnCloseTab;
  TGetImageIndexEvent OnGetImageIndex;
  TCustomDrawEvent OnCustomDraw;

  // ---- mouse (client coordinates)
  void MouseDown(TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void MouseMove(vcl::TShiftState Shift, int X, int Y);
  void MouseUp(TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void MouseWheel(int WheelDelta);
  void MouseEnter();
  void MouseLeave();
  // The context menu built by the last right click (nullptr before one); choosing an entry calls
  // its OnClick.
  vcl::TPopupMenu* MenuContexto() const { return FDefPopup; }
  // The scroll timer (25 ms) while a mouse button is held on an arrow zone.
  vcl::TTimer* TimerRolagem() const { return ScrollTimer; }
  // Hint of the tab under a point: the text shown ("" for none).
  vcl::String HintAt(int X, int Y);

  void SetBounds(int l, int t, int w, int h) override;

  // ---- geometry and painted state
  void Layout();
  // The polygon of a tab with left edge L and right edge R.
  std::vector<TPoint> FormaAba(int L, int R) const;
  // Left edge of tab i in client coordinates (scrolling layout: where its strip position maps to).
  int EsquerdaAba(int i) const;
  int LarguraAba(int i) const;
  // What one paint draws.
  struct AbaPintada {
    int Index = -1;
    vcl::TRect Rect;            // bounding rectangle (L, T, R, B)
    vcl::String Text;           // the stored string
    TabState State = stNormal;
    vcl::TColor Fill = 0;
    uint8_t Level = 0;
    vcl::TColor TextColor = 0;
    int ImageIndex = -1;        // image drawn, -1 none
    bool CloseButton = false;   // close cross drawn
    bool CloseHot = false;      // red disc (dark grey when pressed)
    bool ClosePressed = false;
    vcl::TRect TextRect;
    bool Fade = false;
  };
  struct Pintura {
    bool Background = true;
    std::vector<AbaPintada> Abas;  // in drawing order (the selected tab last)
    bool PlusButton = false;
    bool ArrowLeftActive = false, ArrowRightActive = false;
    bool BottomLineGrey = false;  // the bottom row, except under the selected tab
  };
  Pintura Pinta();
  int PaintCount() const { return paintCount_; }
  void Repaint() { ++paintCount_; }

  // ---- state (names of the original fields)
  int FPinnedTabs = 0, FHotIdx = -1, FTabX = -1, FTabClose = -1, FDragTab = -1, FDragX = 0, FDragOff = 0;
  bool FCloseDown = false, FHotClose = false, FButtonDown = false, FHotButton = false, FDragging = false;
  TPoint FDragPoint{-1, -1};
  int FTabWidth = 0, FTabOverLap = 20, FTabOffsetTop = 4, FTabsHeight = 0, FMinCloseWidth = 100, ClsBtnX = 0;
  bool ScrollMode = false, ScrollLeft = false;
  int ScrollOff = 0, ScrollMax = 0, ScrollTabs = 0, BmPWidth = 0, BmTWidth = 0;
  TPoint ScrollView{0, 0};
  vcl::TRect BmTabs;

private:
  void CheckScroll(int k);
  void ResetScroll();
  void ScrollIntoViewOrRepaint();
  void ScrollStep();
  void TimerTick(vcl::TObject*);
  bool PontoNaForma(const std::vector<TPoint>& forma, int x, int y) const;
  bool PontoNaAba(int i, int x, int y) const;
  bool NoBotaoFechar(int tab, int x, int y) const;
  bool NoBotaoMais(int x, int y) const;
  int TabUnderClose(int x, int y);
  void MoveTab(int from, int to);
  void BuildMenu();
  void MenuClick(int command);
  void FireTabChange();

  std::unique_ptr<vcl::TStringList> FTabs;
  int FActiveTab = 0;
  vcl::TTimer* ScrollTimer = nullptr;
  vcl::TPopupMenu* FDefPopup = nullptr;
  bool InCreate = true;
  int paintCount_ = 0;
};
