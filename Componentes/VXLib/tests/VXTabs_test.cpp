#include <gtest/gtest.h>

#include "ImgList.h"
#include "VXTabs.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"

using namespace vcl;

namespace {

struct TabsTest : ::testing::Test {
  void SetUp() override {
    form = new TForm(nullptr);
    tabs = new TVXTabs(form);
    tabs->SetBounds(0, 0, 600, 50);
    tabs->OnTabChange = [this](TObject*) { ++changes; };
  }
  void TearDown() override {
    form->Free();
    if (VirtualClockActive()) UseWallClock();
  }
  // A point inside the tab's text area, clear of its neighbours' overlap.
  TPoint Centro(int i) {
    tabs->Layout();
    int L = tabs->EsquerdaAba(i);
    return {L + tabs->LarguraAba(i) / 2, 15};
  }
  void Click(int x, int y) {
    tabs->MouseDown(mbLeft, {ssLeft}, x, y);
    tabs->MouseUp(mbLeft, {}, x, y);
  }
  TForm* form;
  TVXTabs* tabs;
  int changes = 0;
};

TEST_F(TabsTest, ModelAddDeleteAndActiveIndex) {
  EXPECT_EQ(tabs->Height(), 30);  // always FTabOffsetTop + 26
  tabs->AddTab("Um");
  EXPECT_EQ(tabs->ActiveTab(), 0);
  EXPECT_EQ(changes, 1);
  tabs->AddTab("Dois");
  tabs->AddTab("Três");
  EXPECT_EQ(tabs->ActiveTab(), 2);

  // Deleting a tab left of the active one keeps the index, which now names the next tab.
  tabs->SetActiveTab(1);
  tabs->DeleteTab(0);
  EXPECT_EQ(tabs->ActiveTab(), 1);
  EXPECT_EQ(tabs->GetTabName(1), "Três");
  // Deleting the active last tab selects the new last one.
  tabs->DeleteTab(1);
  EXPECT_EQ(tabs->ActiveTab(), 0);
  tabs->DeleteTab(7);  // ignored
  EXPECT_EQ(tabs->TabCount(), 1);

  // An invalid index becomes 0 without the event.
  tabs->AddTab("Quatro");
  int before = changes;
  tabs->SetActiveTab(-1);
  EXPECT_EQ(tabs->ActiveTab(), 0);
  tabs->SetActiveTab(5);
  EXPECT_EQ(tabs->ActiveTab(), 0);
  EXPECT_EQ(changes, before);
}

TEST_F(TabsTest, PinnedTabsStayInFront) {
  tabs->AddTab("!B");  // arrives pinned
  tabs->AddTab("A");
  tabs->AddTab("C");
  EXPECT_TRUE(tabs->TabPinned(0));
  EXPECT_EQ(tabs->GetTabName(0), "B");
  tabs->InsertTab(2, "!D");  // behind the pinned group: moves to its end
  EXPECT_EQ(tabs->Tabs().CommaText(), "!B,!D,A,C");
  EXPECT_EQ(tabs->ActiveTab(), 1);
  tabs->InsertTab(0, "E");  // unpinned inside the group: moves right behind it
  EXPECT_EQ(tabs->Tabs().CommaText(), "!B,!D,E,A,C");
  tabs->DeleteTab(2);

  tabs->PinTab(3);  // "C" goes right behind the group
  EXPECT_EQ(tabs->Tabs().CommaText(), "!B,!D,!C,A");
  // Unpinning the active pinned tab moves it right behind the group and keeps it active.
  tabs->SetActiveTab(0);
  tabs->UnPinTab(0);
  EXPECT_EQ(tabs->Tabs().CommaText(), "!D,!C,B,A");
  EXPECT_EQ(tabs->ActiveTab(), 2);
  tabs->SetTabName(0, "Novo");
  EXPECT_EQ(tabs->Tabs()[0], "!Novo");
  tabs->UnPinTab(3);  // not pinned: nothing
  EXPECT_EQ(tabs->Tabs().CommaText(), "!Novo,!C,B,A");
}

TEST_F(TabsTest, LayoutSwitchesToScrollingAndBack) {
  for (int i = 0; i < 5; ++i) tabs->AddTab("Tela " + IntToStr(i));
  tabs->Layout();
  EXPECT_FALSE(tabs->InScrollMode());
  EXPECT_EQ(tabs->FTabWidth, (600 - 20 - 24) / 5 + 20);
  tabs->AddTab("Tela 5");
  tabs->Layout();
  EXPECT_TRUE(tabs->InScrollMode());
  EXPECT_EQ(tabs->FTabWidth, 120);
  // The last tab added is scrolled into view.
  EXPECT_EQ(tabs->ScrollOff, tabs->ScrollMax);
  tabs->DeleteTab(5);
  tabs->Layout();
  EXPECT_FALSE(tabs->InScrollMode());
}

TEST_F(TabsTest, ArrowZonesScrollOnTheTimerAndTheWheelScrolls) {
  UseVirtualClock(45000);
  for (int i = 0; i < 10; ++i) tabs->AddTab("Tela " + IntToStr(i));
  tabs->Layout();
  ASSERT_TRUE(tabs->InScrollMode());
  int fim = tabs->ScrollMax;
  ASSERT_EQ(tabs->ScrollOff, fim);
  // Holding the left arrow: one 25-pixel step per 25 ms tick, never below 0.
  tabs->MouseDown(mbLeft, {ssLeft}, tabs->BmPWidth + 5, 15);
  EXPECT_TRUE(tabs->TimerRolagem()->Enabled());
  AdvanceClock(100);
  EXPECT_EQ(tabs->ScrollOff, fim - 4 * 25);
  tabs->MouseUp(mbLeft, {}, tabs->BmPWidth + 5, 15);
  EXPECT_FALSE(tabs->TimerRolagem()->Enabled());
  AdvanceClock(100);
  EXPECT_EQ(tabs->ScrollOff, fim - 4 * 25);
  tabs->MouseWheel(120);
  EXPECT_EQ(tabs->ScrollOff, fim - 3 * 25);
  for (int i = 0; i < 100; ++i) tabs->MouseWheel(-120);
  EXPECT_EQ(tabs->ScrollOff, 0);
  auto p = tabs->Pinta();
  EXPECT_FALSE(p.ArrowLeftActive);
  EXPECT_TRUE(p.ArrowRightActive);
}

TEST_F(TabsTest, HitTestingGivesTheOverlapToTheLeftTabUnlessActive) {
  for (int i = 0; i < 3; ++i) tabs->AddTab("T" + IntToStr(i));
  tabs->Layout();
  int L1 = tabs->EsquerdaAba(1);
  // Bottom of the overlap between tabs 0 and 1: inside both shapes.
  int x = L1 + 5, y = 25;
  tabs->SetActiveTab(0);
  EXPECT_EQ(tabs->GetTabAtXY(x, y), 0);
  tabs->SetActiveTab(1);
  EXPECT_EQ(tabs->GetTabAtXY(x, y), 1);
  // Above the rounded corners nothing is hit, and beyond the last tab neither.
  EXPECT_EQ(tabs->GetTabAtXY(L1 + 9, 5), -1);
  EXPECT_EQ(tabs->GetTabAtXY(590, 15), -1);
}

TEST_F(TabsTest, ClickSelectsAndFiresTwiceCloseNeedsHandler) {
  for (int i = 0; i < 3; ++i) tabs->AddTab("T" + IntToStr(i));
  changes = 0;
  TPoint c = Centro(0);
  Click(c.X, c.Y);
  EXPECT_EQ(tabs->ActiveTab(), 0);
  EXPECT_EQ(changes, 2);  // setter and click

  // The close button of tab 1: without a handler nothing is deleted.
  tabs->Layout();
  int R = tabs->EsquerdaAba(1) + tabs->LarguraAba(1);
  int cx = R - 20, cy = 4 + tabs->FTabsHeight / 2 + 2;
  Click(cx, cy);
  EXPECT_EQ(tabs->TabCount(), 3);
  int asked = -1;
  tabs->OnCloseTab = [&](TObject*, int i, bool& close) {
    asked = i;
    close = true;
  };
  Click(cx, cy);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(tabs->TabCount(), 2);
  tabs->OnCloseTab = [&](TObject*, int, bool& close) { close = false; };
  R = tabs->EsquerdaAba(1) + tabs->LarguraAba(1);
  Click(R - 20, cy);
  EXPECT_EQ(tabs->TabCount(), 2);
}

TEST_F(TabsTest, DragStartsOnlyCloseToThePressPointAndKeepsPinnedApart) {
  tabs->AllowTabDrag = true;
  tabs->AddTab("!P");
  for (int i = 0; i < 3; ++i) tabs->AddTab("T" + IntToStr(i));
  TPoint c = Centro(1);
  tabs->MouseDown(mbLeft, {ssLeft}, c.X, c.Y);
  tabs->MouseMove({ssLeft}, c.X + 12, c.Y);  // 10 or more away: nothing starts
  EXPECT_FALSE(tabs->FDragging);
  tabs->MouseUp(mbLeft, {}, c.X + 12, c.Y);

  tabs->MouseDown(mbLeft, {ssLeft}, c.X, c.Y);
  tabs->MouseMove({ssLeft}, c.X + 3, c.Y);
  EXPECT_TRUE(tabs->FDragging);
  TPoint to = Centro(3);
  tabs->MouseMove({ssLeft}, to.X, to.Y);
  EXPECT_EQ(tabs->GetTabName(3), "T0");
  EXPECT_EQ(tabs->ActiveTab(), 3);
  // Over the pinned tab: an unpinned tab does not go among pinned ones.
  TPoint p = Centro(0);
  tabs->MouseMove({ssLeft}, p.X, p.Y);
  EXPECT_TRUE(tabs->TabPinned(0));
  EXPECT_EQ(tabs->GetTabName(0), "P");
  tabs->MouseUp(mbLeft, {}, p.X, p.Y);
  EXPECT_FALSE(tabs->FDragging);
}

TEST_F(TabsTest, ContextMenuCommands) {
  for (int i = 0; i < 3; ++i) tabs->AddTab("T" + IntToStr(i));
  int adds = 0;
  tabs->OnAddClick = [&](TObject*) { ++adds; };
  TPoint c = Centro(1);
  tabs->MouseDown(mbRight, {}, c.X, c.Y);
  EXPECT_EQ(tabs->PopUpTab, 1);
  TMenuItem* root = tabs->MenuContexto()->Items();
  ASSERT_EQ(root->Count(), 2 + 2 + 3);
  EXPECT_EQ(root->Items(0)->Caption(), "Abrir Tela");
  EXPECT_EQ(root->Items(2)->Caption(), "Pin this tab");
  EXPECT_TRUE(root->Items(4 + 2)->Checked());  // the active tab, 2
  root->Items(0)->Click();
  EXPECT_EQ(adds, 1);
  root->Items(2)->Click();  // pin tab 1
  EXPECT_TRUE(tabs->TabPinned(0));
  EXPECT_EQ(tabs->GetTabName(0), "T1");
  root->Items(4 + 0)->Click();  // entry of tab 0 selects it
  EXPECT_EQ(tabs->ActiveTab(), 0);

  // Right click off any tab: no pin entry.
  tabs->MouseDown(mbRight, {}, 590, 15);
  EXPECT_EQ(tabs->PopUpTab, -1);
  EXPECT_EQ(tabs->MenuContexto()->Items()->Count(), 2 + 3);
}

TEST_F(TabsTest, PaintedStateSelectedTabLastWithCloseButton) {
  auto empty = tabs->Pinta();
  EXPECT_TRUE(empty.Abas.empty());
  EXPECT_FALSE(empty.PlusButton);  // no tab: only the background

  TImageList images(nullptr);
  images.Add({});
  tabs->Images = &images;
  tabs->ShowImages = true;
  tabs->OnGetImageIndex = [](TObject*, int, int& idx) { idx = -1; };
  for (int i = 0; i < 3; ++i) tabs->AddTab("T" + IntToStr(i));
  tabs->SetActiveTab(1);
  auto p = tabs->Pinta();
  ASSERT_EQ(p.Abas.size(), 3u);
  EXPECT_EQ(p.Abas.back().Index, 1);
  EXPECT_EQ(p.Abas.back().State, stSelected);
  EXPECT_EQ(p.Abas.back().Level, 255);
  EXPECT_EQ(p.Abas[0].Level, 224);
  EXPECT_TRUE(p.PlusButton);
  EXPECT_TRUE(p.Abas.back().CloseButton);
  // Images apply and the index is -1: only the selected tab's text moves 16 to the right.
  const auto& sel = p.Abas.back();
  EXPECT_EQ(sel.TextRect.Left, sel.Rect.Left + 20 + 16);
  EXPECT_EQ(p.Abas[0].TextRect.Left, p.Abas[0].Rect.Left + 20);
}

}  // namespace
