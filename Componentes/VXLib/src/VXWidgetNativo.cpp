// The tile's renderings with the toolkit's own controls: a single value, a grid, a drawn gauge (or a
// value card) and a chart; the chart's print preview and the grid's font-size dialog.
#include <algorithm>
#include <cmath>

#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXQuery.h"
#include "VXWidgetInternal.h"
#include "vcl/canvas.h"
#include "vcl/chart.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/spin.h"

using namespace vcl;

namespace {

const TColor kPaleta[] = {RGB(0x1A, 0xBC, 0x9C), RGB(0x40, 0x40, 0x40), RGB(0xE7, 0x4C, 0x3C), RGB(0xE6, 0x7E, 0x22),
                          RGB(0xF1, 0xC4, 0x0F), RGB(0x34, 0x98, 0xDB), RGB(0x9B, 0x59, 0xB6), RGB(0x95, 0xA5, 0xA6)};

bool IsFloatType(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd; }

// The space under the title bar: top and height, less what the buttons take.
struct TAreaUtil {
  int top, height;
};
TAreaUtil AreaUtil(TVXWidget& w, int menosComBotoes) {
  const int top = w.LbPai() ? w.LbPai()->Height() : 0;
  int h = w.Height() - top;
  h -= w.ShowsButtons() && h > menosComBotoes ? menosComBotoes : 2;
  return {top, h};
}

int MulDivArred(int a, int b, int c) { return c ? int(std::lround(double(a) * b / c)) : 0; }

}  // namespace

// ---------------------------------------------------------------- shared rules

String vxwidget::FormatoValor(const TField* f, const String& integerFormat) {
  switch (f->DataType()) {
    case ftFloat:
    case ftBCD:
    case ftFMTBcd: return "#,##0.00";
    case ftCurrency: return "R$ #,##0.00";
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc: return integerFormat;
    default: return String();
  }
}

String vxwidget::TextoValor(const TField* f, const String& integerFormat) {
  const String fmt = FormatoValor(f, integerFormat);
  return fmt.empty() ? f->AsString() : FormatFloat(fmt, f->AsFloat());
}

double vxwidget::Percentual(double v, double min, double max) {
  return max == min ? 0.0 : (v - min) * 100.0 / (max - min);
}

int vxwidget::LarguraColuna(int larguraTexto, int tamanhoFonte) {
  return std::max(64, larguraTexto + 7 * (tamanhoFonte - 8) + 12);
}

std::vector<String> vxwidget::LegendasGauge(const TGaugeBase& g) {
  std::vector<String> out;
  const int n = g.LegendsQuantity;
  if (n <= 0) return out;
  out.push_back(FormatFloat(g.MaskValues, g.PercentFormat ? 0.0 : g.MinValue));
  const double passo = (g.MaxValue - g.MinValue) / (n + 1);
  for (int i = 1; i <= n; ++i)
    out.push_back(FormatFloat(g.MaskValues, g.PercentFormat ? i * 100.0 / (n + 1) : g.MinValue + i * passo));
  out.push_back(FormatFloat(g.MaskValues, g.PercentFormat ? 100.0 : g.MaxValue));
  return out;
}

// ---------------------------------------------------------------- single value

void TWidgetRender::Field(TVXWidget& w) {
  String texto;
  if (w.oCds->Active() && w.oCds->FieldCount() > 0) texto = vxwidget::TextoValor(w.oCds->Fields()[0], String());
  auto* painel = new TPanel(&w);
  Mark(w, painel);
  painel->SetName("PanelInfo");
  painel->SetParent(&w);
  painel->SetAlign(alClient);
  painel->SetBevelOuter(bvNone);
  painel->SetParentBackground(false);
  painel->SetColor(w.Color());
  painel->SetParentFont(false);
  painel->Font().SetColor(w.FontColor);
  painel->Font().SetSize(w.Width() / 10);
  painel->SetCaption(texto);
  auto* rotulo = new TLabel(painel);
  rotulo->SetParent(painel);
  rotulo->SetColor(w.Color());
  rotulo->SetParentFont(false);
  rotulo->Font().SetColor(w.FontColor);
  rotulo->Font().SetSize(w.Width() / 30);
  rotulo->SetAutoSize(false);
  rotulo->SetCaption(w.Caption());
  rotulo->SetBounds(20, 20, 190, 30);
  w.SetTitle("");
}

// ---------------------------------------------------------------- grid

void TWidgetRender::Grid(TVXWidget& w) {
  for (TField* f : w.oCds->Fields().List())
    if (IsFloatType(f->DataType()))
      if (auto* n = dynamic_cast<TNumericField*>(f)) n->SetDisplayFormat("#,##0.00");
  TVXDBGrid* g = w.Grid();
  if (g->Name() != "dbg" + w.Name()) g->SetName("dbg" + w.Name());
  g->SetParent(&w);
  g->SetVisible(true);
  w.Layout();
  TDBGridOptions o = g->Options();
  o.Exclude(dgColLines).Exclude(dgRowLines).Include(dgRowSelect);
  g->SetOptions(o);
  g->SetOrdenacao(true);
  g->SetZebrado(true);
  g->Zeb_Cor1 = clWhite;
  g->Zeb_Cor2 = RGB(0xF0, 0xF0, 0xF0);
  g->SetDestacarLinha(true);
  g->DestL_Cor = RGB(0xD8, 0xD8, 0xD8);
  g->SetParentFont(false);
  g->OnDrawColumnCell = [&w](TObject*, const TRect&, int, TColumn*, TGridDrawState) {
    if (Trim(w.MaskGrid).empty()) return;
    for (TField* f : w.oCds->Fields().List())
      if (f->DataType() == ftFloat)
        if (auto* n = dynamic_cast<TNumericField*>(f); n && n->DisplayFormat() != w.MaskGrid)
          n->SetDisplayFormat(w.MaskGrid);
  };
  const int atual = g->Font().Size();
  if (w.FontSizeGrid() >= atual) g->Font().SetSize(w.FontSizeGrid());
  else if (w.FontSizeGrid() == 0) w.SetFontSizeGrid(atual);
  w.AjustaLarguraColunasGrid(g->Font().Size());
  if (!g->PopupMenu() || g->PopupMenu()->Owner() != &w) {
    auto* menu = new TPopupMenu(&w);
    auto* item = new TMenuItem(&w);
    item->SetCaption("Alterar tamanho da fonte");
    item->OnClick = [&w](TObject*) { w.AlterarTamanhoFonte(); };
    menu->Items()->Add(item);
    g->SetPopupMenu(menu);
  }
  for (int i = 0; i < g->Columns().Count(); ++i) {
    TColumn* c = g->Columns()[i];
    if (c->Width() < c->DefaultWidth()) c->SetWidth(c->DefaultWidth());
  }
  g->Paint();
}

void TVXWidget::AjustaLarguraColunasGrid(int tamanhoFonte) {
  TClientDataSet& ds = *oCds;
  if (!ds.Active()) return;
  ds.DisableControls();
  const String ordem = ds.IndexFieldNames();
  auto medida = TCanvas::CreateBitmap(1, 1);
  medida->Font.SetName(grid_->Font().Name());
  medida->Font.SetSize(tamanhoFonte);
  for (int i = 0; i < ds.FieldCount(); ++i) {
    TField* f = ds.Fields()[i];
    if (!IsFloatType(f->DataType())) continue;
    ds.SetIndexFieldNames(f->FieldName());
    ds.Last();
    const int largura = medida->TextWidth(f->DisplayText());
    if (i < grid_->Columns().Count()) {
      TColumn* c = grid_->Columns()[i];
      c->SetWidth(vxwidget::LarguraColuna(largura, tamanhoFonte));
      c->Title().Alignment = taCenter;
    }
  }
  ds.SetIndexFieldNames(ordem);
  ds.First();
  ds.EnableControls();
}

namespace {

// The small dialog of the grid's font size, laid out in dialog units of its font.
class TFmTamanhoFonte : public TForm {
public:
  explicit TFmTamanhoFonte(TComponent* AOwner) : TForm(AOwner) {
    SetName("fmTamanhoFonte");
    SetCaption("Alterar tamanho da fonte.");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    auto medida = TCanvas::CreateBitmap(1, 1);
    medida->Font.Assign(Font());
    const String letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int mediaX = medida->TextWidth(letras) / 52, mediaY = medida->TextHeight(letras);
    auto hu = [&](int n) { return MulDivArred(n, mediaX, 4); };
    auto vu = [&](int n) { return MulDivArred(n, mediaY, 8); };
    Prompt = new TLabel(this);
    Prompt->SetParent(this);
    Prompt->SetCaption("Tamanho da fonte:");
    Prompt->SetWordWrap(true);
    Prompt->SetBounds(hu(8), vu(8), hu(164), mediaY);
    Tamanho = new TSpinEdit(this);
    Tamanho->SetName("SpTamanho");
    Tamanho->SetParent(this);
    Tamanho->MinValue = 8;
    Tamanho->MaxValue = 60;
    Tamanho->SetBounds(hu(8), Prompt->Top() + Prompt->Height() + 5, hu(164), mediaY + 8);
    const int topo = Tamanho->Top() + Tamanho->Height() + 15;
    BtnOK = new TButton(this);
    BtnOK->SetName("BtnOK");
    BtnOK->SetParent(this);
    BtnOK->SetCaption("&OK");
    BtnOK->SetModalResult(mrOk);
    BtnOK->SetDefault(true);
    BtnOK->SetBounds(hu(38), topo, hu(50), vu(14));
    BtnCancelar = new TButton(this);
    BtnCancelar->SetName("BtnCancelar");
    BtnCancelar->SetParent(this);
    BtnCancelar->SetCaption("&Cancelar");
    BtnCancelar->SetModalResult(mrCancel);
    BtnCancelar->SetCancel(true);
    BtnCancelar->SetBounds(hu(92), topo, hu(50), vu(14));
    SetBounds(0, 0, hu(180), topo + vu(14) + 13);
  }
  TLabel* Prompt;
  TSpinEdit* Tamanho;
  TButton *BtnOK, *BtnCancelar;
};

}  // namespace

void TVXWidget::AlterarTamanhoFonte() {
  auto* f = CreateForm<TFmTamanhoFonte>(Application);
  struct Libera {
    TFmTamanhoFonte* f;
    ~Libera() { f->Free(); }
  } libera{f};
  f->Tamanho->SetValue(grid_->Font().Size());
  if (f->ShowModal() != mrOk) return;
  const int tamanho = int(f->Tamanho->Value());
  grid_->Font().SetSize(tamanho);
  SetFontSizeGrid(tamanho);
  AjustaLarguraColunasGrid(tamanho);
}

// ---------------------------------------------------------------- gauge

namespace {

// Repaints the first run of black pixels along line pos (a column of a wide picture, a row of a tall one).
void PintaLinha(TCanvas& c, bool largo, int pos, TColor cor) {
  const int n = largo ? c.Height() : c.Width();
  auto px = [&](int i) { return largo ? c.Pixel(pos, i) : c.Pixel(i, pos); };
  int i = 0;
  while (i < n && px(i) != clBlack) ++i;
  for (; i < n && px(i) == clBlack; ++i) largo ? c.SetPixel(pos, i, cor) : c.SetPixel(i, pos, cor);
}

int Canal(TColor c, int shift) { return (c >> shift) & 0xFF; }

}  // namespace

void vxwidget::DesenhaGauge(TCanvas& c, const TGaugeBase& g, double valor) {
  const int l = 0, t = 0, w = c.Width(), b = c.Height(), h = b - t, cx = c.Width() / 2;
  const double mn = g.MinValue, mx = g.MaxValue;
  valor = std::max(std::min(valor, std::max(mn, mx)), std::min(mn, mx));
  const double pct = vxwidget::Percentual(valor, mn, mx);
  const double a = pct / 100.0 * M_PI;

  // Background: the upper half-ellipse in white.
  c.BrushColor = clWhite;
  c.FillRect({l, t, w, b});
  c.PenColor = clWhite;
  c.PenWidth = 1;
  c.Pie(l, t, w, 2 * h - 1, l + w, b - 1, l, b - 1);
  c.Line(l, b, l + w, b);

  // The ring, without anti-aliasing so that its pixels are plain black.
  c.SetAntialias(false);
  c.BrushClear = true;
  c.PenColor = clBlack;
  c.PenWidth = 16;
  c.Ellipse(l + 8, t + 8, l + 8 + (w - l) - 16, t + 8 + 2 * (b - (t + 8)) - 1);
  c.BrushClear = false;
  c.PenWidth = 1;
  c.SetAntialias(true);

  // Colour bands between consecutive sessions.
  const bool largo = c.Width() > c.Height();
  const int D = largo ? c.Width() : c.Height();
  for (int k = 1; k < g.Sessions.Count(); ++k) {
    const TColor c0 = g.Sessions.Items(k - 1)->Color, c1 = g.Sessions.Items(k)->Color;
    const int ini = int(std::trunc(g.Sessions.Items(k - 1)->PercentStart / 100.0 * D)) + 1;
    const int fim = int(std::trunc(g.Sessions.Items(k)->PercentStart / 100.0 * D)) - 1;
    const int len = fim - ini;
    for (int pos = ini; pos < fim; ++pos) {
      const double f = len > 0 ? double(pos - ini) / len : 0.0;
      auto mistura = [&](int s) { return Canal(c0, s) + int(std::trunc(f * (Canal(c1, s) - Canal(c0, s)))); };
      PintaLinha(c, largo, pos, RGB(mistura(0), mistura(8), mistura(16)));
    }
    if (fim >= ini) PintaLinha(c, largo, fim, c1);
  }

  // Needle and hub.
  const double hy = b - 20;
  auto base = [&](double ang) { return TPoint{int(std::lround(cx - 4.5 * std::cos(ang))), int(std::lround(hy - 4.5 * std::sin(ang)))}; };
  c.BrushColor = clBlack;
  c.PenColor = clBlack;
  c.Polygon({TPoint{int(std::lround((1 - std::cos(a)) * cx)), int(std::lround((1 - std::sin(a)) * (b - 1)))},
             base(a + 2 * M_PI / 3), base(a + 4 * M_PI / 3)});
  c.Ellipse(cx - 10, int(hy) - 10, cx + 10, int(hy) + 10);

  // The value, then the legends one point smaller.
  c.BrushClear = true;
  const String texto = FormatFloat(g.MaskValues, g.PercentFormat ? pct : valor);
  c.TextOut((w - l + 1 - c.TextWidth(texto)) / 2, b - t + 1 - c.TextHeight(texto), texto);
  const std::vector<String> legendas = vxwidget::LegendasGauge(g);
  if (legendas.empty()) return;
  c.Font.SetSize(c.Font.Size() - 1);
  const int n = g.LegendsQuantity;
  c.TextOut(12, b - c.TextHeight(legendas.front()), legendas.front());
  const double passo = (mx - mn) / (n + 1);
  for (int i = 1; i <= n; ++i) {
    const double alfa = vxwidget::Percentual(mn + i * passo, mn, mx) / 100.0 * M_PI;
    const String& s = legendas[size_t(i)];
    c.TextOut(int(std::lround((1 - 0.85 * std::cos(alfa)) * cx)) - c.TextWidth(s) / 2,
              int(std::lround((1 - 0.98 * std::sin(alfa)) * (b - 1))), s);
  }
  c.TextOut(w - c.TextWidth(legendas.back()) - 12, b - c.TextHeight(legendas.back()), legendas.back());
}

void TWidgetRender::Gauge(TVXWidget& w) {
  TGauge& g = w.Gauge();
  double valor = g.Value;
  if (w.DataBase() && w.oCds->Active() && !w.oCds->IsEmpty()) {
    TField* f = Trim(w.Field).empty() ? w.oCds->Fields()[0] : w.oCds->FieldByName(w.Field);
    valor = f->AsFloat();
  }
  const double pct = vxwidget::Percentual(valor, g.MinValue, g.MaxValue);
  if (g.Card) {
    auto* rotulo = new TLabel(&w);
    Mark(w, rotulo);
    rotulo->SetName("lbl" + w.Name());
    rotulo->SetParent(&w);
    rotulo->SetAutoSize(false);
    rotulo->SetTransparent(false);
    rotulo->SetColor(w.ClientColor());
    rotulo->SetParentFont(false);
    rotulo->Font().SetName("Verdana");
    rotulo->Font().SetSize(20);
    rotulo->SetAlignment(taCenter);
    rotulo->SetLayout(tlCenter);
    rotulo->SetCaption(FormatFloat(g.MaskValues, g.PercentFormat ? pct : valor));
    const TAreaUtil a = AreaUtil(w, 25);
    rotulo->SetBounds(1, a.top, w.Width() - 2, a.height);
    return;
  }
  auto* img = new TImage(&w);
  Mark(w, img);
  img->SetName("img" + w.Name());
  img->SetParent(&w);
  const TAreaUtil a = AreaUtil(w, 20);
  img->SetBounds(1, a.top, w.Width() - 2, a.height);
  auto canvas = TCanvas::CreateBitmap(img->Width(), img->Height());
  vxwidget::DesenhaGauge(*canvas, g, valor);
  img->Picture().Data = canvas->SaveToPngBytes();
  img->Picture().Width = canvas->Width();
  img->Picture().Height = canvas->Height();
}

// ---------------------------------------------------------------- chart

namespace {

void RodapePagina(TChartControl& c, bool visivel) {
  c.PageFooterCaption = "Pág. " + IntToStr(c.Page()) + " de " + IntToStr(c.NumPages());
  c.PageFooterVisible = visivel;
}

TChartSeriesKind TipoSerie(TStyle s) {
  switch (s) {
    case wtpArea: return skArea;
    case wtpArrow: return skArrow;
    case wtpFastLine: return skFastLine;
    case wtpGantt: return skGantt;
    case wtpHorizontalBar: return skHorizBar;
    case wtpLine: return skLine;
    case wtpPie: return skPie;
    case wtpPoint: return skPoint;
    default: return skBar;  // bars and shapes
  }
}

}  // namespace

void TWidgetRender::Chart(TVXWidget& w) {
  TChartControl& c = *w.ChartControl();
  TChart& cfg = w.Chart();
  c.Palette.assign(std::begin(kPaleta), std::end(kPaleta));
  c.SetParent(&w);
  c.SetVisible(true);
  cfg.SetChartControl(&c);

  c.LegendVisible = cfg.Legenda();
  c.BackWallVisible = c.BottomWallVisible = false;
  c.MarginLeft = c.MarginRight = c.MarginBottom = 5;
  for (TChartAxis* ax : {&c.LeftAxis, &c.BottomAxis}) {
    ax->AxisPenVisible = false;
    ax->GridVisible = false;
  }
  c.SetMaxPointsPerPage(cfg.PontosPagina());
  c.BackColor = clWhite;
  c.BevelOuter = false;
  c.TitleFontColor = clBlack;
  c.View3D = false;
  cfg.Font().SetSize(8);
  for (TChartAxis* ax : {&c.LeftAxis, &c.BottomAxis}) {
    ax->LabelsFontSize = cfg.Font().Size();
    ax->LabelsFontColor = cfg.Font().Color();
    ax->LabelsFontName = cfg.Font().Name();
  }
  c.BottomAxis.LabelsAngle = cfg.Angulo;
  c.PageFooterTransparency = 30;
  c.OnPageChange = [&w](TObject*) { RodapePagina(*w.ChartControl(), w.Chart().Rodape()); };

  if (c.Name() != "dbc" + w.Name()) c.SetName("dbc" + w.Name());
  w.Layout();
  c.Title.clear();
  c.Foot.clear();
  c.RemoveAllSeries();

  TClientDataSet& ds = *w.oCds;
  for (int i = 0; i < cfg.Series.Count(); ++i) {
    const TSeriesItem& item = *cfg.Series.Items(i);
    TChartSeries* s = c.AddSeries(skBar);
    s->Active = item.Visible;
    s->Title = item.Vision;
    s->MarksVisible = cfg.Valores();
    s->ValueFormat = "#,##0.00";
    s->MarksStyle = smsValue;
    s->MarksTransparent = true;
    s->MarksAngle = 45;
    s->MarksFontName = "Tahoma";
    s->MarksFontSize = 7;
    s->MarksArrowVisible = false;
    s->ColorEachPoint = item.ColorEachPoint;
    s->Color = item.Color;
    if (ds.Active())
      for (ds.First(); !ds.Eof(); ds.Next()) {
        const String rotulo = ds.FieldByName(item.FieldY)->AsString();
        c.BottomAxis.LabelsFontName = "Tahoma";
        c.BottomAxis.LabelsFontSize = 7;
        c.BottomAxis.LabelsMultiLine = true;
        c.BottomAxis.TickLength = Length(rotulo) - 10;
        s->AddXY(ds.RecNo(), ds.FieldByName(item.FieldX)->AsFloat(), rotulo);
      }
    s->Kind = TipoSerie(item.Style);
    switch (item.Style) {
      case wtpArea: s->Smooth = true; break;
      case wtpBar:
      case wtpHorizontalBar: s->RoundBars = true; break;
      case wtpFastLine:
      case wtpLine:
        s->Smooth = true;
        s->LinePenWidth = 5;
        break;
      case wtpPie:
        s->MarksAngle = 0;
        s->MarksStyle = smsLabelValue;
        break;
      default: break;
    }
  }
  c.SmoothShadows = true;
  // The footer counts the pages once the points are in.
  RodapePagina(c, cfg.Rodape());
  if (c.BottomAxis.CustomLabels.empty()) {
    c.BottomAxis.LabelsSize = 9;
  } else {
    auto medida = TCanvas::CreateBitmap(1, 1);
    medida->Font.SetName(c.BottomAxis.LabelsFontName);
    medida->Font.SetSize(c.BottomAxis.LabelsFontSize);
    c.BottomAxis.LabelsSize = medida->TextWidth(c.BottomAxis.CustomLabels.front()) / 2 + 5;
  }
}

void TVXWidget::ImprimeGrafico() {
  TChartControl& c = *chartCtl_;
  c.PrintProportional = false;
  c.Title = title_;
  const TParams& fonte = oCds->Active() ? oQry->Params() : params_;
  String sub;
  for (int i = 0; i < fonte.Count(); ++i) {
    const TParam* p = fonte.Items(i);
    const String rotulo = i < params_.Count() && !params_.Items(i)->DataTypeName.empty()
                              ? params_.Items(i)->DataTypeName
                              : p->Name;
    if (!sub.empty()) sub += " / ";
    sub += rotulo + ": " + p->AsString();
  }
  c.SubTitle = sub;
  c.SubTitleFontSize = 6;
  c.SubTitleAlignment = taLeftJustify;
  const String rodape = c.PageFooterCaption;
  c.PageFooterCaption = " ";
  for (int& m : c.PrintMargins) m = 2;
  c.PrintResolution = -15;
  struct Restaura {
    TChartControl& c;
    String rodape;
    ~Restaura() {
      c.Title.clear();
      c.SubTitle.clear();
      c.PageFooterCaption = rodape;
    }
  } restaura{c, rodape};
  c.PrintPreview();
}
