// The dashboard tile itself: settings objects and collections, the button column by kind, the
// title, the layout, the refresh timer on the virtual clock, minimising, the long press, moving.
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "widget_support.h"

using namespace vcl;
using vxwtest::WidgetTest;

namespace {

// ---------------------------------------------------------------- collections and settings

TEST(VXWidgetColecoes, AddInsertAndCopy) {
  TSeries series;
  EXPECT_TRUE(series.Add()->Visible);
  EXPECT_FALSE(series.Insert(0)->Visible);
  TSeriesItem* s = series.Items(1);
  s->Vision = "Vendas";
  s->FieldX = "VALOR";
  s->FieldY = "MES";
  s->Style = wtpLine;
  series.Items(0)->Vision = "Compras";
  // A whole copy keeps the titles only; the new items are invisible.
  TSeries copia;
  copia.Add();
  copia.Assign(series);
  ASSERT_EQ(copia.Count(), 2);
  EXPECT_EQ(copia.Items(0)->Vision, "Compras");
  EXPECT_EQ(copia.Items(1)->Vision, "Vendas");
  EXPECT_FALSE(copia.Items(1)->Visible);
  EXPECT_EQ(copia.Items(1)->FieldX, "");
  EXPECT_EQ(copia.Items(1)->Style, wtpArea);
  // Sessions copy the colour only.
  TSessions sessoes;
  sessoes.Add()->Color = clRed;
  sessoes.Items(0)->PercentStart = 40;
  sessoes.Add();
  sessoes.Add();
  TSessions outra;
  outra.Assign(sessoes);
  EXPECT_EQ(outra.Items(0)->Color, clRed);
  EXPECT_EQ(outra.Items(0)->PercentStart, 0);
  EXPECT_EQ(outra.Items(2)->DisplayName(), "Item 2");
  // Items take only items of their own class.
  EXPECT_THROW(series.Items(0)->Assign(sessoes.Items(0)), EConvertError);
  series.SetItems(0, *series.Items(1));
  EXPECT_EQ(series.Items(0)->Vision, "Vendas");
}

TEST(VXWidgetColecoes, SettingsObjectsCopyTheirShareOnly) {
  TGauge g(nullptr), h(nullptr);
  g.MinValue = 1;
  g.MaxValue = 9;
  g.Value = 5;
  g.PercentFormat = true;
  g.LegendsQuantity = 4;
  g.Card = true;
  g.MaskValues = "#0.0";
  g.Sessions.Add()->Color = clBlue;
  h.Assign(&g);
  EXPECT_EQ(h.MinValue, 1);
  EXPECT_EQ(h.MaxValue, 9);
  EXPECT_EQ(h.MaskValues, "#0.0");
  EXPECT_EQ(h.Sessions.Items(0)->Color, clBlue);
  EXPECT_EQ(h.Value, 0);
  EXPECT_FALSE(h.PercentFormat);
  EXPECT_EQ(h.LegendsQuantity, 0);
  EXPECT_FALSE(h.Card);
  TWebGauge web(nullptr);
  EXPECT_THROW(web.Assign(&g), EConvertError);

  TWebChart a(nullptr), b(nullptr);
  a.SetLegenda(true);
  a.SetValores(true);
  a.SetPontosPagina(7);
  a.SetRodape(false);
  a.Angulo = 45;
  a.Estilo = "x";
  a.CodEstilo = 3;
  a.Series.Add()->Vision = "S";
  b.Assign(&a);
  EXPECT_TRUE(b.Legenda());
  EXPECT_TRUE(b.Valores());
  EXPECT_EQ(b.PontosPagina(), 7);
  EXPECT_TRUE(b.Rodape());
  EXPECT_EQ(b.Angulo, 0);
  EXPECT_EQ(b.Estilo, "");
  EXPECT_EQ(b.CodEstilo, 0);
  EXPECT_EQ(b.Series.Items(0)->Vision, "S");
  TChart c(nullptr);
  EXPECT_THROW(c.Assign(&a), EConvertError);
}

// ---------------------------------------------------------------- the tile

TEST_F(WidgetTest, StartsAsSpecified) {
  EXPECT_EQ(w->Kind(), wdWebGauge);
  EXPECT_EQ(w->Width(), 280);
  EXPECT_EQ(w->Height(), 170);
  EXPECT_EQ(w->Buttons(), (TWButtons{btFilter, btRefresh, btMinimize, btChart}));
  EXPECT_EQ(w->Color(), clWindow);
  EXPECT_EQ(w->BorderColor(), clSilver);
  EXPECT_EQ(w->Gauge().MaskValues, "#0.00");
  EXPECT_TRUE(w->Chart().Rodape());
  EXPECT_EQ(w->Chart().Font().Name(), "Tahoma");
  EXPECT_FALSE(w->ButtonsExpanded());
  EXPECT_EQ(w->ButtonColumn()->Height(), 18);
  EXPECT_EQ(w->ButtonColumn()->Left(), 280 - 34);
  EXPECT_TRUE(w->AutoRefreshMenu()->Items()->Find("Desligar")->Checked());
  // The tile can be created by class name.
  TComponent* outro = CreateComponentByClassName("TVXWidget", form);
  EXPECT_NE(dynamic_cast<TVXWidget*>(outro), nullptr);
}

TEST_F(WidgetTest, KindDecidesTheSettingsAndPrintButtons) {
  struct Caso {
    TVXKind kind;
    bool card;
    bool settings, print;
  } casos[] = {
      {wdChart, false, true, true},     {wdWebChart, false, true, false}, {wdGrid, false, false, false},
      {wdGauge, false, true, false},    {wdGauge, true, false, false},    {wdWebGauge, true, false, false},
      {wdField, false, false, false},
  };
  int n = 0;
  for (const Caso& c : casos) {
    TVXWidget* t = NovoWidget(("K" + IntToStr(n++)).c_str());
    t->Gauge().Card = c.card;
    t->SetKind(c.kind);
    SCOPED_TRACE(int(c.kind));
    EXPECT_EQ(t->ToolButton(btChart) != nullptr, c.settings);
    EXPECT_EQ(t->ToolButton(btReport) != nullptr, c.print);
    EXPECT_EQ(t->oBtnReport, t->ToolButton(btChart));
  }
  // The column keeps the fixed order; Arquivo adds and removes the print button.
  w->SetKind(wdGrid);
  w->SetArquivo("rel.prt");
  std::vector<String> nomes;
  for (TControl* c : w->ButtonColumn()->ControlList()) nomes.push_back(c->Name());
  EXPECT_EQ(nomes, (std::vector<String>{"BtnFilter", "BtnRefresh", "BtnPrint", "BtnMinimize"}));
  w->SetArquivo("");
  EXPECT_EQ(w->ToolButton(btReport), nullptr);
}

TEST_F(WidgetTest, TitleOrigKeepsTheLastRealTitle) {
  w->SetTitle("Vendas do mês");
  w->SetTitle("  Consulta excedeu o tempo limite.  ");
  EXPECT_EQ(w->TitleOrig, "Vendas do mês");
  w->SetTitle("Outro");
  EXPECT_EQ(w->TitleOrig, "Outro");
}

TEST_F(WidgetTest, WebGaugeTileKeepsItsHeightBelowTheWidth) {
  struct Caso {
    int largura, altura, esperada;
  } casos[] = {{250, 300, 205}, {100, 170, 100}, {200, 400, 125}, {300, 200, 200}};
  for (const Caso& c : casos) {
    w->SetBounds(0, 0, c.largura, c.altura);
    EXPECT_EQ(w->Height(), c.esperada) << c.largura << "x" << c.altura;
  }
  EXPECT_EQ(vxwidget::DescontoAlturaWebGauge(545), 105);  // the unsettled band takes the one below
  w->SetKind(wdGauge);
  w->SetBounds(0, 0, 200, 260);
  EXPECT_EQ(w->Height(), 200);
  // While the user drags a border nothing is laid out; at the end once.
  w->EnterSizeMove();
  w->SetBounds(0, 0, 150, 260);
  EXPECT_EQ(w->Height(), 260);
  w->ExitSizeMove();
  EXPECT_EQ(w->Height(), 150);
}

TEST_F(WidgetTest, TimerRefreshesOnTheLoopClockAndTheMenuFollows) {
  // Every run makes a new title label: a marked label tells whether a run happened since.
  w->SetKind(wdField);
  w->Execute();
  ProcessMessages();
  auto marca = [&] { w->LbPai()->Tag = 1; };
  auto rodou = [&] { return w->LbPai()->Tag == 0; };
  marca();
  w->SetTimer(5);
  EXPECT_TRUE(w->AutoRefreshMenu()->Items()->Find("05 minutos")->Checked());
  EXPECT_FALSE(w->AutoRefreshMenu()->Items()->Find("Desligar")->Checked());
  AdvanceClock(299999);
  EXPECT_FALSE(rodou());
  AdvanceClock(1);
  EXPECT_TRUE(rodou());
  marca();
  AdvanceClock(300000);
  EXPECT_TRUE(rodou());
  w->SetTimer(0);
  marca();
  AdvanceClock(900000);
  EXPECT_FALSE(rodou());
  EXPECT_TRUE(w->AutoRefreshMenu()->Items()->Find("Desligar")->Checked());
}

TEST_F(WidgetTest, LongPressOnRefreshOpensTheTimerMenu) {
  bool aberto = false;
  w->AutoRefreshMenu()->OnPopup = [&](TObject*) { aberto = true; };
  // A short press does nothing but the click.
  w->RefreshMouseDown();
  AdvanceClock(300);
  w->RefreshMouseUp();
  AdvanceClock(1000);
  EXPECT_FALSE(aberto);
  w->RefreshMouseDown();
  AdvanceClock(600);
  EXPECT_TRUE(aberto);
  TSpeedButton* b = w->ToolButton(btRefresh);
  EXPECT_EQ(w->MenuPopupPoint().X, w->ButtonColumn()->Left() + b->Left());
  EXPECT_EQ(w->MenuPopupPoint().Y, w->ButtonColumn()->Top() + b->Top() + b->Height());
  w->SetButtonsExpanded(true);
  w->AutoRefreshMenu()->Items()->Find("15 minutos")->Click();
  EXPECT_EQ(w->Timer(), 15);
  EXPECT_FALSE(w->ButtonsExpanded());
  w->SetTimer(0);
}

TEST_F(WidgetTest, MinimiseToTheTrayAndBack) {
  auto* tray = new TPanel(form);
  tray->SetParent(form);
  tray->SetBounds(0, 700, 600, 30);
  w->SetTray(tray);
  w->SetTitle("Contas a receber");
  w->ToolButton(btMinimize)->Click();
  EXPECT_FALSE(w->Visible());
  ASSERT_EQ(tray->ControlCount(), 1);
  auto* b = dynamic_cast<TSpeedButton*>(tray->Controls(0));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Hint(), "Contas a receber");
  EXPECT_TRUE(b->ShowHint());
  EXPECT_EQ(b->Align(), alLeft);
  b->Click();
  EXPECT_TRUE(w->Visible());
  ProcessMessages();
  EXPECT_EQ(tray->ControlCount(), 0);
  // A tray that goes away is forgotten.
  tray->Free();
  EXPECT_EQ(w->Tray(), nullptr);
}

TEST_F(WidgetTest, MinimiseWithoutTrayAsksBeforeRemoving) {
  ui.Answer(mbNo);
  w->MinimizeClick();
  ProcessMessages();
  ASSERT_EQ(form->FindComponent("Painel1"), w);
  EXPECT_EQ(ui.Last().Text, "Tem certeza que deseja eliminar esse Widget?");
  EXPECT_EQ(ui.Last().Caption, "Quelvo ERP");
  EXPECT_EQ(ui.Last().Type, mtConfirmation);
  EXPECT_EQ(ui.Last().DefaultButton, mbNo);
  ui.Answer(mbYes);
  w->MinimizeClick();
  EXPECT_EQ(form->FindComponent("Painel1"), w);  // freed once the click is over
  ProcessMessages();
  EXPECT_EQ(form->FindComponent("Painel1"), nullptr);
}

TEST_F(WidgetTest, MovingInAScrollBoxFollowsTheCursor) {
  auto* caixa = new TScrollBox(form);
  caixa->SetParent(form);
  caixa->SetBounds(0, 0, 900, 700);
  w->SetParent(caixa);
  w->SetBounds(10, 20, 280, 170);
  int movendo = 0, fim = 0;
  w->OnMoving = [&](TObject*) { ++movendo; };
  w->OnAfterMove = [&](TObject*) { ++fim; };
  w->TitleMouseDown(50, 30);
  w->TitleMouseMove(60, 45);
  w->TitleMouseMove(70, 45);
  w->TitleMouseUp();
  EXPECT_EQ(w->Left(), 30);
  EXPECT_EQ(w->Top(), 35);
  EXPECT_EQ(movendo, 2);
  EXPECT_EQ(fim, 1);
  // Aligned tiles do not move.
  w->SetAlign(alTop);
  w->TitleMouseDown(50, 30);
  w->TitleMouseUp();
  EXPECT_EQ(fim, 1);
}

TEST_F(WidgetTest, BorderHitTest) {
  w->SetBounds(100, 100, 200, 150);
  struct Caso {
    int x, y;
    TVXWidget::THitArea area;
  } casos[] = {{101, 102, TVXWidget::haTopLeft},    {101, 248, TVXWidget::haBottomLeft},
               {103, 180, TVXWidget::haLeft},       {298, 101, TVXWidget::haTopRight},
               {297, 249, TVXWidget::haBottomRight}, {297, 180, TVXWidget::haRight},
               {200, 103, TVXWidget::haTop},        {200, 247, TVXWidget::haBottom},
               {200, 104, TVXWidget::haClient},     {50, 50, TVXWidget::haClient}};
  for (const Caso& c : casos) EXPECT_EQ(w->HitTest(c.x, c.y), c.area) << c.x << "," << c.y;
}

TEST_F(WidgetTest, BusyShowsOnTheUnderline) {
  EXPECT_EQ(w->UnderlineColor(), clSilver);
  EXPECT_EQ(w->UnderlineWidth(), 1);
  w->Ocupado(true);
  EXPECT_EQ(w->UnderlineColor(), clBlue);
  EXPECT_EQ(w->UnderlineWidth(), 2);
  EXPECT_EQ(w->Cursor(), crHourGlass);
  w->Ocupado(false);
  EXPECT_EQ(w->Cursor(), crDefault);
}

TEST_F(WidgetTest, PublishedPropertiesByName) {
  w->SetProp("Title", Variant("Faturamento"));
  w->SetProp("Kind", Variant(int(wdGrid)));
  w->SetProp("Field", Variant("REGIAO"));
  w->SetProp("SQL", Variant("SELECT REGIAO FROM VENDAS WHERE DT >= :DTINI"));
  EXPECT_EQ(w->Title(), "Faturamento");
  EXPECT_EQ(w->Kind(), wdGrid);
  EXPECT_EQ(w->Field, "REGIAO");
  ASSERT_EQ(w->Params().Count(), 1);
  EXPECT_EQ(w->Params().Items(0)->Name, "DTINI");
  EXPECT_EQ(w->oQry->ParamCount(), 1);
  EXPECT_TRUE(w->HasEvent("OnAfterMove"));
}

}  // namespace
