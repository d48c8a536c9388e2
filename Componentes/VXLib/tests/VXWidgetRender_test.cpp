// The tile's renderings: the single value, the grid, the drawn gauge, the chart and its print, and
// the page text of the web gauge, web chart and web card (escaping included).
#include <cmath>

#include "VXDBGrid.h"
#include "VXQuery.h"
#include "vcl/canvas.h"
#include "vcl/chart.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/spin.h"
#include "vcl/webbrowser.h"
#include "widget_support.h"

using namespace vcl;
using vxwtest::Resultado;
using vxwtest::Conta;
using vxwtest::WidgetTest;

namespace {

// ---------------------------------------------------------------- single value

TEST_F(WidgetTest, FieldShowsTheFirstColumnByItsType) {
  struct Caso {
    TFieldType tipo;
    Variant valor;
    const char* texto;
  } casos[] = {{ftCurrency, Variant(1234.5), "R$ 1.234,50"},
               {ftFloat, Variant(1234.5), "1.234,50"},
               {ftInteger, Variant(1234LL), "1234"},
               {ftString, Variant("abc"), "abc"}};
  w->SetKind(wdField);
  w->SetCaption("Total");
  w->FontColor = clNavy;
  w->SetTitle("Vendas");
  for (const Caso& c : casos) {
    TClientDataSet dados;
    Resultado(dados, {{"V", c.tipo, c.tipo == ftString ? 10 : 0}}, {{c.valor}});
    Mostra(*w, dados);
    EXPECT_EQ(w->oData, nullptr);
    auto* painel = dynamic_cast<TPanel*>(w->FindComponent("PanelInfo"));
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->Caption(), c.texto);
    EXPECT_EQ(painel->Font().Size(), 28);
    EXPECT_EQ(painel->Font().Color(), clNavy);
    auto* rotulo = dynamic_cast<TLabel*>(painel->Controls(0));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->Caption(), "Total");
    EXPECT_EQ(rotulo->Font().Size(), 9);
  }
  EXPECT_EQ(w->Title(), "");
  EXPECT_FALSE(w->Busy());
  // A new width sets both font sizes again.
  w->SetWidth(400);
  EXPECT_EQ(dynamic_cast<TPanel*>(w->FindComponent("PanelInfo"))->Font().Size(), 40);
  // The packet's currency column lost its currency display.
  EXPECT_FALSE(dynamic_cast<TFloatField*>(w->oCds->Fields()[0]) &&
               dynamic_cast<TFloatField*>(w->oCds->Fields()[0])->Currency());
}

// ---------------------------------------------------------------- grid

TEST_F(WidgetTest, GridFontSizeAndColumnWidths) {
  EXPECT_EQ(vxwidget::LarguraColuna(40, 8), 64);
  EXPECT_EQ(vxwidget::LarguraColuna(40, 12), 80);
  struct Caso {
    int fontSizeGrid, fonte, guardado;
  } casos[] = {{0, 8, 8}, {12, 12, 12}, {6, 8, 6}};
  for (const Caso& c : casos) {
    TVXWidget* t = NovoWidget(("G" + IntToStr(c.fontSizeGrid)).c_str());
    t->SetKind(wdGrid);
    t->SetFontSizeGrid(c.fontSizeGrid);
    TClientDataSet dados;
    Resultado(dados, {{"NOME", ftString, 20}, {"VALOR", ftFloat}},
              {{Variant("A"), Variant(5.0)}, {Variant("B"), Variant(123456789.5)}});
    Mostra(*t, dados);
    TVXDBGrid* g = t->Grid();
    EXPECT_EQ(g->Name(), "dbg" + t->Name());
    EXPECT_TRUE(g->Visible());
    EXPECT_EQ(g->Font().Size(), c.fonte) << c.fontSizeGrid;
    EXPECT_EQ(t->FontSizeGrid(), c.guardado);
    EXPECT_FALSE(g->Options().Contains(dgColLines));
    EXPECT_TRUE(g->Options().Contains(dgRowSelect));
    EXPECT_TRUE(g->Zebrado());
    EXPECT_EQ(g->DestL_Cor, RGB(0xD8, 0xD8, 0xD8));
    EXPECT_EQ(dynamic_cast<TNumericField*>(t->oCds->FieldByName("VALOR"))->DisplayFormat(), "#,##0.00");
    // The widest value ("123.456.789,50") sets the numeric column; the title is centred.
    auto medida = TCanvas::CreateBitmap(1, 1);
    medida->Font.SetSize(c.fonte);
    EXPECT_EQ(g->Columns()[1]->Width(), vxwidget::LarguraColuna(medida->TextWidth("123.456.789,50"), c.fonte));
    EXPECT_EQ(g->Columns()[1]->Title().Alignment, taCenter);
    EXPECT_EQ(t->oCds->RecNo(), 1);
  }
}

TEST_F(WidgetTest, GridFontSizeDialog) {
  w->SetKind(wdGrid);
  TClientDataSet dados;
  Resultado(dados, {{"VALOR", ftFloat}}, {{Variant(10.0)}});
  Mostra(*w, dados);
  ASSERT_NE(w->Grid()->PopupMenu(), nullptr);
  ui.AnswerModal([](TCustomForm& f) {
    EXPECT_EQ(f.Caption(), "Alterar tamanho da fonte.");
    auto* sp = dynamic_cast<TSpinEdit*>(f.FindComponent("SpTamanho"));
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->Value(), 8);
    sp->SetValue(70);
    EXPECT_EQ(sp->Value(), 60);
    sp->SetValue(14);
    UserClick(dynamic_cast<TControl*>(f.FindComponent("BtnOK")));
  });
  w->Grid()->PopupMenu()->Items()->Find("Alterar tamanho da fonte")->Click();
  EXPECT_EQ(w->Grid()->Font().Size(), 14);
  EXPECT_EQ(w->FontSizeGrid(), 14);
}

// ---------------------------------------------------------------- gauge

TEST(VXWidgetGauge, LegendsAndPercentage) {
  TGauge g(nullptr);
  g.MaxValue = 100;
  g.LegendsQuantity = 3;
  EXPECT_EQ(vxwidget::LegendasGauge(g), (std::vector<String>{"0,00", "25,00", "50,00", "75,00", "100,00"}));
  g.MinValue = 10;
  g.MaxValue = 50;
  g.PercentFormat = true;
  g.MaskValues = "#0";
  g.LegendsQuantity = 1;
  EXPECT_EQ(vxwidget::LegendasGauge(g), (std::vector<String>{"0", "50", "100"}));
  g.LegendsQuantity = 0;
  EXPECT_TRUE(vxwidget::LegendasGauge(g).empty());
  EXPECT_EQ(vxwidget::Percentual(30, 10, 50), 50);
  EXPECT_EQ(vxwidget::Percentual(30, 20, 20), 0);
}

// The first run of non-white pixels from the top of column x: the ring's colour there.
TColor Anel(TCanvas& c, int x) {
  for (int y = 0; y < c.Height(); ++y)
    if (c.Pixel(x, y) != clWhite) return c.Pixel(x, y + 2);
  return clWhite;
}

TEST(VXWidgetGauge, SessionsColourTheRing) {
  TGauge g(nullptr);
  g.MaxValue = 100;
  auto sessao = [&](int inicio, TColor cor) {
    TSessionsItem* s = g.Sessions.Add();
    s->PercentStart = inicio;
    s->Color = cor;
  };
  sessao(0, clRed);
  sessao(50, clLime);
  sessao(100, clBlue);
  auto c = TCanvas::CreateBitmap(300, 150);
  vxwidget::DesenhaGauge(*c, g, 0);
  // Two gradients meeting at the middle: red to green, green to blue.
  EXPECT_EQ(Anel(*c, 1), clRed);
  const TColor quarto = Anel(*c, 75);
  EXPECT_NEAR(quarto & 0xFF, 127, 8);
  EXPECT_NEAR((quarto >> 8) & 0xFF, 127, 8);
  EXPECT_EQ(Anel(*c, 149), clLime);
  EXPECT_NEAR((Anel(*c, 225) >> 16) & 0xFF, 127, 8);
  // One session leaves the ring black.
  TGauge preto(nullptr);
  preto.MaxValue = 100;
  preto.Sessions.Add()->Color = clRed;
  auto d = TCanvas::CreateBitmap(300, 150);
  vxwidget::DesenhaGauge(*d, preto, 0);
  EXPECT_EQ(Anel(*d, 75), clBlack);
  EXPECT_EQ(Anel(*d, 225), clBlack);
}

TEST(VXWidgetGauge, NeedleFollowsTheClampedValue) {
  TGauge g(nullptr);
  g.MinValue = 0;
  g.MaxValue = 100;
  // A point inside the dial on the needle of each value: left at the minimum (values below clamp),
  // straight up at the middle, right at the maximum (values above clamp).
  struct Caso {
    double valor;
    int x, y;
  } casos[] = {{-20, 75, 139}, {50, 150, 60}, {500, 225, 139}};
  for (const Caso& k : casos) {
    auto c = TCanvas::CreateBitmap(300, 150);
    vxwidget::DesenhaGauge(*c, g, k.valor);
    for (const Caso& outro : casos)
      EXPECT_EQ(c->Pixel(outro.x, outro.y), &outro == &k ? clBlack : clWhite) << k.valor << " em " << outro.x;
  }
}

TEST_F(WidgetTest, GaugeKindDrawsAPictureOrACard) {
  w->SetKind(wdGauge);
  w->Gauge().MaxValue = 200;
  w->Gauge().Value = 50;
  w->Gauge().PercentFormat = true;
  w->Execute();
  ProcessMessages();
  auto* img = dynamic_cast<TImage*>(w->FindComponent("imgPainel1"));
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->Picture().Data.substr(1, 3), "PNG");
  EXPECT_EQ(img->Top(), 35);
  EXPECT_EQ(img->Height(), w->Height() - 35 - 20);
  w->Gauge().Card = true;
  w->GeraComponents();
  EXPECT_EQ(w->FindComponent("imgPainel1"), nullptr);
  auto* card = dynamic_cast<TLabel*>(w->FindComponent("lblPainel1"));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Caption(), "25,00");
  EXPECT_EQ(card->Font().Name(), "Verdana");
  EXPECT_EQ(card->Height(), w->Height() - 35 - 25);
}

// ---------------------------------------------------------------- chart

TEST_F(WidgetTest, ChartModelFromTheSeries) {
  w->SetKind(wdChart);
  TSeriesItem* s = w->Chart().Series.Add();
  s->Vision = "Vendas";
  s->FieldX = "VALOR";
  s->FieldY = "MES";
  s->Style = wtpLine;
  s->Color = clRed;
  TSeriesItem* p = w->Chart().Series.Add();
  p->FieldX = "VALOR";
  p->FieldY = "MES";
  p->Style = wtpPie;
  p->Visible = false;
  w->Chart().SetValores(true);
  w->Chart().SetPontosPagina(2);
  TClientDataSet dados;
  Resultado(dados, {{"MES", ftString, 10}, {"VALOR", ftFloat}},
            {{Variant("Janeiro"), Variant(10.0)}, {Variant("Fev"), Variant(20.0)}, {Variant("Mar"), Variant(5.0)}});
  Mostra(*w, dados);
  TChartControl* c = w->ChartControl();
  EXPECT_TRUE(c->Visible());
  EXPECT_EQ(c->Name(), "dbcPainel1");
  EXPECT_EQ(w->Chart().ChartControl(), c);
  ASSERT_EQ(c->SeriesCount(), 2);
  TChartSeries* linha = c->Series(0);
  EXPECT_EQ(linha->Kind, skLine);
  EXPECT_TRUE(linha->Smooth);
  EXPECT_EQ(linha->LinePenWidth, 5);
  EXPECT_EQ(linha->Title, "Vendas");
  EXPECT_TRUE(linha->MarksVisible);
  EXPECT_EQ(linha->MarksAngle, 45);
  ASSERT_EQ(linha->Count(), 3);
  EXPECT_EQ(linha->Points[0].X, 1);
  EXPECT_EQ(linha->Points[1].Y, 20);
  EXPECT_EQ(linha->Points[2].Label, "Mar");
  EXPECT_EQ(linha->PointColor(0), clRed);
  EXPECT_EQ(c->Series(1)->Kind, skPie);
  EXPECT_FALSE(c->Series(1)->Active);
  EXPECT_EQ(c->Series(1)->MarksStyle, smsLabelValue);
  EXPECT_EQ(c->Palette.front(), RGB(0x1A, 0xBC, 0x9C));
  EXPECT_EQ(c->BottomAxis.TickLength, 3 - 10);  // the last row's label decides
  EXPECT_EQ(c->BottomAxis.LabelsSize, 9);
  EXPECT_EQ(c->PageFooterCaption, "Pág. 1 de 2");
  EXPECT_TRUE(c->PageFooterVisible);
  c->SetPage(2);
  EXPECT_EQ(c->PageFooterCaption, "Pág. 2 de 2");
  // The settings act on the live chart.
  w->Chart().SetLegenda(false);
  EXPECT_FALSE(c->LegendVisible);
  w->Chart().SetRodape(false);
  EXPECT_EQ(c->PageFooterTransparency, 100);
  // Drawn as a picture.
  const String png = c->PaintToPng(400, 250);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // A missing column ends the rendering with the error hint.
  s->FieldY = "NADA";
  w->GeraComponents();
  EXPECT_EQ(w->Hint().rfind("Erro na criação ", 0), 0u) << w->Hint();
  EXPECT_EQ(w->Font().Color(), clRed);
}

TEST_F(WidgetTest, ChartPrintPreviewShowsTitleAndParameters) {
  w->SetKind(wdChart);
  w->SQL().SetText("SELECT MES, VALOR FROM VENDAS WHERE DT >= :DTINI AND REGIAO = :REG");
  w->Params().Items(0)->DataTypeName = "Data inicial";
  w->Params().Items(0)->Value = "01/03/2024";
  w->Params().Items(1)->Value = "SUL";
  w->SetTitle("Vendas");
  String titulo, sub, rodape;
  TChartControl::PreviewHook() = [&](TChartControl& c) {
    titulo = c.Title;
    sub = c.SubTitle;
    rodape = c.PageFooterCaption;
    EXPECT_EQ(c.SubTitleFontSize, 6);
    EXPECT_FALSE(c.PrintProportional);
    EXPECT_EQ(c.PrintResolution, -15);
  };
  w->ToolButton(btReport)->Click();
  TChartControl::PreviewHook() = nullptr;
  EXPECT_EQ(titulo, "Vendas");
  EXPECT_EQ(sub, "Data inicial: 01/03/2024 / REG: SUL");
  EXPECT_EQ(rodape, " ");
  EXPECT_EQ(w->ChartControl()->Title, "");
  EXPECT_EQ(w->ChartControl()->SubTitle, "");
}

// ---------------------------------------------------------------- web pages

class WebTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    w->caminho = VX_CAMINHO_WIDGET;
  }
};

TEST_F(WebTest, WithoutTheAssetFolderTheRenderingFails) {
  w->caminho.clear();
  w->WebGauge().Sessions.Add();
  w->GeraComponents();
  EXPECT_EQ(w->Hint(), "Erro na criação Estrutura de arquivos necessários para montagem dos gráficos não encontrada.");
  w->SetKind(wdWebCard);
  w->GeraComponents();
  EXPECT_EQ(w->Hint(), "Erro na criação Estrutura de arquivos necessários para montagem dos gráficos não encontrada");
}

TEST_F(WebTest, GaugePage) {
  TWebGauge& g = w->WebGauge();
  g.MinValue = 2.5;
  g.MaxValue = 80;
  g.LegendsQuantity = 1;
  g.MaskValues = "R$ #,##0.00";
  auto sessao = [&](int inicio, TColor cor) {
    TSessionsItem* s = g.Sessions.Add();
    s->PercentStart = inicio;
    s->Color = cor;
  };
  sessao(0, clRed);
  sessao(50, RGB(0x12, 0x34, 0x56));
  w->SetBounds(0, 0, 300, 300);
  const String p = w->PaginaWebGauge();
  EXPECT_NE(p.find("<html lang=\"br\">"), String::npos);
  EXPECT_NE(p.find("<meta charset=\"iso-8859-1\">"), String::npos);
  EXPECT_NE(p.find("file://" VX_CAMINHO_WIDGET "/arquivos/webchart/js/highcharts-more.js"), String::npos);
  EXPECT_NE(p.find("min: 2.5, max: 80,"), String::npos) << p;
  // 300 high: offset 10, height 290 + 145, pane 430, label step 200, body 280.
  EXPECT_NE(p.find("type: 'gauge', height: 435,"), String::npos);
  EXPECT_NE(p.find("size: 430 }"), String::npos);
  EXPECT_NE(p.find("step: 200,"), String::npos);
  EXPECT_NE(p.find("return 'R$ ' + Highcharts.numberFormat(this.value, 2) + '';"), String::npos) << p;
  EXPECT_NE(p.find("{ from: 2.5, to: 0, color: '#FF0000' },{ from: 0, to: 40, color: '#123456' }"), String::npos) << p;
  EXPECT_NE(p.find("height: 280px"), String::npos);
  EXPECT_NE(p.find("series: [{ name: 'Valor', data: [0.00]"), String::npos);
  // Without legends the labels are off; a percent gauge without maximum runs 0 to 100.
  g.LegendsQuantity = 0;
  g.MaxValue = 0;
  g.PercentFormat = true;
  const String q = w->PaginaWebGauge();
  EXPECT_NE(q.find("labels: { enabled: false }"), String::npos);
  EXPECT_NE(q.find("min: 0, max: 100,"), String::npos);
  EXPECT_EQ(g.MaxValue, 100);
  EXPECT_NE(q.find("{ from: 2.5, to: 0, color: '#FF0000' },{ from: 0, to: 50,"), String::npos);
}

TEST_F(WebTest, GaugeValueFromTheTilesQueryIsCappedAndWrittenWithAPoint) {
  w->WebGauge().Sessions.Add();
  w->WebGauge().MaxValue = 1000;
  // The tile's own query has no connection here: opening it fails and the rendering says so.
  w->SQL().SetText("SELECT 1 FROM RDB$DATABASE");
  w->GeraComponents();
  EXPECT_EQ(w->Hint().rfind("Erro na criação ", 0), 0u) << w->Hint();
  // Without SQL the value is 0, shown on the tile's browser.
  w->SQL().Clear();
  w->SetHint("");
  w->GeraComponents();
  ASSERT_NE(w->Browser(), nullptr);
  EXPECT_EQ(w->Browser()->Name(), "WebPainel1");
  EXPECT_TRUE(w->Browser()->Silent);
  EXPECT_EQ(w->Browser()->LocationURL(), "about:blank");
  EXPECT_NE(w->Browser()->DocumentBytes().find("data: [0.00]"), String::npos);
  EXPECT_EQ(w->WebGauge().Value, 0);
}

// A web chart of the given styles over the rows of a result.
class WebChartTest : public WebTest {
protected:
  TSeriesItem* Serie(const char* x, const char* y, TStyle estilo, bool visivel = true) {
    TSeriesItem* s = w->WebChart().Series.Add();
    s->Vision = x;
    s->FieldX = x;
    s->FieldY = y;
    s->Style = estilo;
    s->Visible = visivel;
    return s;
  }
  void Linhas(std::initializer_list<double> valores) {
    dados_.Close();
    dados_.FieldDefs().Clear();
    dados_.FieldDefs().Add("MES", ftString, 40);
    dados_.FieldDefs().Add("V", ftFloat);
    dados_.FieldDefs().Add("W", ftFloat);
    dados_.CreateDataSet();
    int i = 0;
    for (double v : valores) dados_.AppendRecordValues({Variant("M" + IntToStr(++i)), Variant(v), Variant(v * 2)});
    w->oData = &dados_;
    w->SetKind(wdWebChart);
    w->Execute();
  }
  TClientDataSet dados_;
};

TEST_F(WebChartTest, PointsPerPageAndAxisLimits) {
  Serie("V", "MES", wtpLine);
  w->WebChart().CodEstilo = -1;
  w->WebChart().SetPontosPagina(3);
  Linhas({5, 0, 3, 8, 1, 2, 9, 4, 7, 250});
  const TWebChart& c = w->WebChart();
  EXPECT_NE(c.Dados.find("data:[5,0,3]"), String::npos) << c.Dados;
  EXPECT_NE(c.Categories.find("categories: ['M1','M2','M3'], title"), String::npos) << c.Categories;
  // The maximum considers every row; the minimum rule keeps 3 from 5, 0, 3.
  EXPECT_NE(c.Categories.find("yAxis: { min: 1, max: 350, title: { text: 'MES'"), String::npos) << c.Categories;
  EXPECT_NE(c.Dados.find("type: 'line',"), String::npos);
  EXPECT_NE(c.Dados.find("color:'#000000',"), String::npos);
  const String pagina = w->Browser()->DocumentBytes();
  EXPECT_NE(pagina.find("      " + c.Categories), String::npos);
  EXPECT_NE(pagina.find("highcharts.scss"), String::npos);
}

TEST_F(WebChartTest, MinimumRule) {
  struct Caso {
    std::initializer_list<double> valores;
    const char* min;
  } casos[] = {{{5, 0, 3}, "min: 3,"}, {{5, 3, 0}, "min: 0,"}};
  Serie("V", "MES", wtpArea);
  w->WebChart().CodEstilo = -1;
  for (const Caso& k : casos) {
    Linhas(k.valores);
    EXPECT_NE(w->WebChart().Categories.find(k.min), String::npos) << w->WebChart().Categories;
  }
  // Bars start at 0 whatever the values.
  w->WebChart().Series.Items(0)->Style = wtpBar;
  Linhas({5, 3, 9});
  EXPECT_NE(w->WebChart().Categories.find("yAxis: { min: 0,  title"), String::npos) << w->WebChart().Categories;
}

TEST_F(WebChartTest, PieCentres) {
  Serie("V", "MES", wtpPie);
  Serie("W", "MES", wtpPie);
  Linhas({1, 2});
  EXPECT_NE(w->WebChart().Dados.find("center:['25%','50%'],"), String::npos);
  EXPECT_NE(w->WebChart().Dados.find("center:['75%','50%'],"), String::npos);
  EXPECT_EQ(w->WebChart().Categories, "  series: [ ");
  EXPECT_EQ(w->WebChart().Dados.back(), ']');
  EXPECT_NE(w->WebChart().Estilo.find("type: 'pie'"), String::npos);
  Serie("V", "MES", wtpPie);
  Linhas({1, 2});
  EXPECT_EQ(Conta(w->WebChart().Dados, "center:"), 1);
  EXPECT_NE(w->WebChart().Dados.find("center:['100%','50%'],"), String::npos);
  // The pie style of the dialog makes every series a pie.
  w->WebChart().Series.Clear();
  Serie("V", "MES", wtpBar);
  w->WebChart().CodEstilo = 2;
  Linhas({1, 2});
  EXPECT_NE(w->WebChart().Dados.find("{ type: 'pie', size: '100%', center:['50%','50%'], name: 'MES'"),
            String::npos)
      << w->WebChart().Dados;
}

TEST_F(WebChartTest, ValueLabelsByStyle) {
  w->WebChart().SetValores(true);
  w->WebChart().CodEstilo = -1;
  TSeriesItem* s = Serie("V", "MES", wtpBar);
  w->SetWidth(280);
  Linhas({1, 2, 3});
  EXPECT_NE(w->WebChart().Dados.find("rotation: 0, y: -5"), String::npos);  // one series, few rows, narrow
  w->SetWidth(600);
  Linhas({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  EXPECT_NE(w->WebChart().Dados.find("rotation: -45, y: -5"), String::npos);
  s->Style = wtpHorizontalBar;
  Linhas({1, 2});
  EXPECT_NE(w->WebChart().Dados.find("rotation: 0, y: 0"), String::npos);
  EXPECT_NE(w->WebChart().Dados.find("type: 'bar',"), String::npos);
  s->ColorEachPoint = true;
  Linhas({1, 2});
  EXPECT_NE(w->WebChart().Dados.find("{colorByPoint: true,"), String::npos);
}

TEST_F(WebChartTest, DataCannotBreakOutOfThePage) {
  Serie("V", "MES", wtpBar);
  w->WebChart().CodEstilo = -1;
  dados_.Close();
  dados_.FieldDefs().Clear();
  dados_.FieldDefs().Add("MES", ftString, 80);
  dados_.FieldDefs().Add("V", ftFloat);
  dados_.CreateDataSet();
  const String rotulo = "D'Ávila</script><script>window.invadido=1</script>\\";
  dados_.AppendRecordValues({Variant(rotulo), Variant(1.0)});
  w->oData = &dados_;
  w->SetKind(wdWebChart);
  w->Execute();
  const String p = w->Browser()->DocumentBytes();
  EXPECT_EQ(Conta(p, "</script>"), 5);  // the four script files and the page's own block
  EXPECT_EQ(p.find("invadido=1</"), String::npos);
  EXPECT_NE(p.find("'D\\u0027\\u00C1vila\\u003C/script\\u003E\\u003Cscript\\u003Ewindow.invadido=1"), String::npos) << p;
  // The card writes the caption and the value as text.
  TClientDataSet card;
  Resultado(card, {{"V", ftString, 40}}, {{Variant("<b>\"x\" & 'y'</b>")}});
  w->SetCaption("Título <i>");
  w->SetKind(wdWebCard);
  Mostra(*w, card);
  const String c = w->Browser()->DocumentBytes();
  EXPECT_NE(c.find(">T&#237;tulo &lt;i&gt;</div>"), String::npos) << c;
  EXPECT_NE(c.find(">&lt;b&gt;&quot;x&quot; &amp; &#39;y&#39;&lt;/b&gt;</div>"), String::npos) << c;
}

TEST_F(WebTest, CardFontSizeByValueLength) {
  w->SetKind(wdWebCard);
  w->SetBounds(0, 0, 360, 150);
  w->SetColor(RGB(0x11, 0x22, 0x33));
  w->FontColor = clWhite;
  w->SetTitle("Some");
  struct Caso {
    const char* valor;
    int tamanho;
  } casos[] = {{"12", 72}, {"123456789012", 45}, {"1234567890123", 40}};
  for (const Caso& k : casos) {
    TClientDataSet dados;
    Resultado(dados, {{"V", ftString, 20}}, {{Variant(k.valor)}});
    Mostra(*w, dados);
    const String p = w->Browser()->DocumentBytes();
    EXPECT_NE(p.find("class=\"value_card\" style=\"font-size: " + IntToStr(k.tamanho) + "px\">" + k.valor),
              String::npos)
        << p;
    EXPECT_NE(p.find("color: #FFFFFF; background-color: #112233; height: 120px"), String::npos);
    EXPECT_NE(p.find("class=\"title_card\" style=\"font-size: 12px\""), String::npos);
  }
  EXPECT_EQ(w->Title(), "");
  // Integer and currency values are formatted.
  TClientDataSet inteiro;
  Resultado(inteiro, {{"V", ftInteger}}, {{Variant(1234567LL)}});
  Mostra(*w, inteiro);
  EXPECT_NE(w->Browser()->DocumentBytes().find(">1.234.567</div>"), String::npos);
}

}  // namespace
