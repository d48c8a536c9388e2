#include "vcl/chart.h"

#include <algorithm>
#include <cmath>

#include "vcl/canvas.h"

namespace vcl {

namespace {

const std::vector<TColor> kDefaultPalette = {clRed, clGreen, clYellow, clBlue, clWhite, clGray, clFuchsia, clTeal};

// A round step for about n divisions of the range.
double NiceStep(double range, int n) {
  if (range <= 0) return 1;
  const double raw = range / n;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / mag;
  return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * mag;
}

bool IsPie(const TChartSeries& s) { return s.Kind == skPie; }
bool IsHorizontal(const TChartSeries& s) { return s.Kind == skHorizBar; }
bool IsBar(const TChartSeries& s) { return s.Kind == skBar || s.Kind == skHorizBar || s.Kind == skGantt; }

}  // namespace

int TChartSeries::AddXY(double x, double y, const String& label, TColor color) {
  Points.push_back(TChartPoint{x, y, label, color});
  return int(Points.size()) - 1;
}

TColor TChartSeries::PointColor(int i) const {
  const TChartPoint& p = Points.at(size_t(i));
  if (p.Color != clDefault) return p.Color;
  const std::vector<TColor>& pal = chart_ && !chart_->Palette.empty() ? chart_->Palette : kDefaultPalette;
  if (ColorEachPoint || Kind == skPie) return pal[size_t(i) % pal.size()];
  if (Color != clDefault) return Color;
  int idx = 0;
  if (chart_)
    for (int k = 0; k < chart_->SeriesCount(); ++k)
      if (chart_->Series(k) == this) idx = k;
  return pal[size_t(idx) % pal.size()];
}

String TChartSeries::MarkText(int i) const {
  const TChartPoint& p = Points.at(size_t(i));
  const String v = FormatFloat(ValueFormat, p.Y);
  return MarksStyle == smsLabelValue && !p.Label.empty() ? p.Label + " " + v : v;
}

TChartControl::TChartControl(TComponent* AOwner) : TCustomControl(AOwner) {
  width_ = 400;
  height_ = 250;
  color_ = clWhite;
}

TChartControl::~TChartControl() = default;

TChartSeries* TChartControl::AddSeries(TChartSeriesKind kind) {
  series_.push_back(std::make_unique<TChartSeries>(this, kind));
  return series_.back().get();
}

void TChartControl::SetMaxPointsPerPage(int n) {
  pointsPerPage_ = n < 0 ? 0 : n;
  SetPage(page_);
}

int TChartControl::NumPages() const {
  if (pointsPerPage_ <= 0) return 1;
  int most = 0;
  for (auto& s : series_) most = std::max(most, s->Count());
  return std::max(1, (most + pointsPerPage_ - 1) / pointsPerPage_);
}

void TChartControl::SetPage(int p) {
  p = std::clamp(p, 1, NumPages());
  if (p == page_) return;
  page_ = p;
  if (OnPageChange) OnPageChange(this);
}

std::pair<int, int> TChartControl::PageRange(const TChartSeries& s) const {
  if (pointsPerPage_ <= 0 || IsPie(s)) return {0, s.Count()};
  const int first = std::min(s.Count(), (page_ - 1) * pointsPerPage_);
  return {first, std::min(s.Count(), first + pointsPerPage_)};
}

std::function<void(TChartControl&)>& TChartControl::PreviewHook() {
  static std::function<void(TChartControl&)> hook;
  return hook;
}

void TChartControl::PrintPreview() {
  if (!PreviewHook()) throw EInvalidOperation("Visualização de impressão indisponível");
  PreviewHook()(*this);
}

String TChartControl::PaintToPng(int width, int height) {
  auto c = TCanvas::CreateBitmap(width, height);
  Draw(*c);
  return c->SaveToPngBytes();
}

void TChartControl::SaveToPdf(const String& fileName, int width, int height) {
  auto c = TCanvas::CreatePdf(fileName, width, height);
  Draw(*c);
  c->Finish();
}

void TChartControl::Draw(TCanvas& c) {
  const int W = c.Width(), H = c.Height();
  c.BrushClear = false;
  c.BrushColor = BackColor;
  c.FillRect({0, 0, W, H});
  TRect area{MarginLeft, MarginTop, W - MarginRight, H - MarginBottom};

  // Titles at the top, foot and page footer at the bottom.
  c.BrushClear = true;
  c.Font.SetName("Tahoma");
  c.Font.SetColor(TitleFontColor);
  if (!Title.empty()) {
    c.Font.SetSize(10);
    c.Font.SetStyle({fsBold});
    c.TextOut((W - c.TextWidth(Title)) / 2, area.Top, Title);
    area.Top += c.TextHeight(Title) + 2;
    c.Font.SetStyle({});
  }
  if (!SubTitle.empty()) {
    c.Font.SetSize(SubTitleFontSize);
    const int tw = c.TextWidth(SubTitle);
    const int x = SubTitleAlignment == taLeftJustify ? area.Left : SubTitleAlignment == taRightJustify ? area.Right - tw
                                                                                                         : (W - tw) / 2;
    c.TextOut(x, area.Top, SubTitle);
    area.Top += c.TextHeight(SubTitle) + 2;
  }
  c.Font.SetSize(8);
  if (PageFooterVisible && PageFooterTransparency < 100 && !PageFooterCaption.empty()) {
    area.Bottom -= c.TextHeight(PageFooterCaption) + 2;
    const int grey = 255 * PageFooterTransparency / 100;
    c.Font.SetColor(RGB(grey, grey, grey));
    c.TextOut(area.Right - c.TextWidth(PageFooterCaption), area.Bottom + 2, PageFooterCaption);
    c.Font.SetColor(TitleFontColor);
  }
  if (!Foot.empty()) {
    area.Bottom -= c.TextHeight(Foot) + 2;
    c.TextOut((W - c.TextWidth(Foot)) / 2, area.Bottom + 2, Foot);
  }

  std::vector<TChartSeries*> shown;
  for (auto& s : series_)
    if (s->Active) shown.push_back(s.get());
  TChartSeries* pie = nullptr;
  for (TChartSeries* s : shown)
    if (IsPie(*s) && !pie) pie = s;

  // Legend at the right: series titles, or the slices of a pie.
  if (LegendVisible && !shown.empty()) {
    std::vector<std::pair<String, TColor>> items;
    if (pie)
      for (int i = 0; i < pie->Count(); ++i) items.emplace_back(pie->Points[size_t(i)].Label, pie->PointColor(i));
    else
      for (TChartSeries* s : shown) items.emplace_back(s->Title, s->Count() ? s->PointColor(0) : s->Color);
    int lw = 0;
    for (auto& it : items) lw = std::max(lw, c.TextWidth(it.first));
    lw += 24;
    const int lh = c.TextHeight("Ag") + 4;
    area.Right -= lw + 4;
    int y = area.Top + 4;
    c.PenColor = clGray;
    for (auto& it : items) {
      c.BrushClear = false;
      c.BrushColor = it.second;
      c.Rectangle(area.Right + 8, y + 2, area.Right + 18, y + 12);
      c.BrushClear = true;
      c.TextOut(area.Right + 22, y, it.first);
      y += lh;
    }
  }

  c.PenColor = clBlack;
  c.PenWidth = 1;
  if (pie) {
    // One pie in the middle of the area, slices counter-clockwise from the top.
    double total = 0;
    for (auto& p : pie->Points) total += std::fabs(p.Y);
    const int d = std::max(10, std::min(area.Width(), area.Height()) - 40);
    const int cx = (area.Left + area.Right) / 2, cy = (area.Top + area.Bottom) / 2;
    double a = M_PI / 2;
    for (int i = 0; i < pie->Count() && total > 0; ++i) {
      const double sweep = 2 * M_PI * std::fabs(pie->Points[size_t(i)].Y) / total;
      const double b = a + sweep;
      c.BrushClear = false;
      c.BrushColor = pie->PointColor(i);
      c.PenColor = clWhite;
      c.Pie(cx - d / 2, cy - d / 2, cx + d / 2, cy + d / 2, int(cx + 100 * std::cos(a)), int(cy - 100 * std::sin(a)),
            int(cx + 100 * std::cos(b)), int(cy - 100 * std::sin(b)));
      if (pie->MarksVisible) {
        const double m = (a + b) / 2;
        c.BrushClear = true;
        c.Font.SetName(pie->MarksFontName);
        c.Font.SetSize(pie->MarksFontSize);
        c.Font.SetColor(clBlack);
        const String t = pie->MarkText(i);
        c.TextOut(int(cx + (d / 2 + 8) * std::cos(m)) - (std::cos(m) < 0 ? c.TextWidth(t) : 0),
                  int(cy - (d / 2 + 8) * std::sin(m)) - c.TextHeight(t) / 2, t);
      }
      a = b;
    }
    return;
  }

  // Value range over the points shown.
  double lo = 0, hi = 0;
  int slots = 0;
  bool horizontal = false;
  for (TChartSeries* s : shown) {
    auto [first, last] = PageRange(*s);
    slots = std::max(slots, last - first);
    horizontal = horizontal || IsHorizontal(*s);
    for (int i = first; i < last; ++i) {
      lo = std::min(lo, s->Points[size_t(i)].Y);
      hi = std::max(hi, s->Points[size_t(i)].Y);
    }
  }
  if (hi == lo) hi = lo + 1;
  const double step = NiceStep(hi - lo, 5);
  lo = std::floor(lo / step) * step;
  hi = std::ceil(hi / step) * step;

  // Category labels of the first series with points.
  std::vector<String> labels;
  for (TChartSeries* s : shown) {
    auto [first, last] = PageRange(*s);
    if (last > first) {
      for (int i = first; i < last; ++i) labels.push_back(s->Points[size_t(i)].Label);
      break;
    }
  }
  c.Font.SetName(LeftAxis.LabelsFontName);
  c.Font.SetSize(LeftAxis.LabelsFontSize);
  c.Font.SetColor(LeftAxis.LabelsFontColor);
  int valueLabelW = 0;
  for (double v = lo; v <= hi + step / 2; v += step) valueLabelW = std::max(valueLabelW, c.TextWidth(FloatToStr(v)));
  int catLabelSize = 0;
  c.Font.SetName(BottomAxis.LabelsFontName);
  c.Font.SetSize(BottomAxis.LabelsFontSize);
  for (auto& l : labels) {
    const int w = c.TextWidth(l), h = c.TextHeight(l);
    const double ang = BottomAxis.LabelsAngle * M_PI / 180.0;
    catLabelSize = std::max(catLabelSize, horizontal ? w : int(std::fabs(w * std::sin(ang)) + h));
  }
  catLabelSize = std::max(catLabelSize, BottomAxis.LabelsSize);
  TRect plot = area;
  if (horizontal) {
    plot.Left += catLabelSize + 6;
    plot.Bottom -= c.TextHeight("0") + 6;
  } else {
    plot.Left += valueLabelW + 6;
    plot.Bottom -= catLabelSize + 6;
  }
  if (plot.Width() < 10 || plot.Height() < 10 || slots == 0) return;

  // Value axis position of v, and the middle of category slot k.
  const double vlen = horizontal ? plot.Width() : plot.Height();
  auto valuePos = [&](double v) {
    const double f = (v - lo) / (hi - lo);
    return horizontal ? plot.Left + f * vlen : plot.Bottom - f * vlen;
  };
  const double slot = (horizontal ? plot.Height() : plot.Width()) / double(slots);
  auto slotMid = [&](int k) { return horizontal ? plot.Top + (k + 0.5) * slot : plot.Left + (k + 0.5) * slot; };

  // Grid and value labels.
  c.Font.SetName(LeftAxis.LabelsFontName);
  c.Font.SetSize(LeftAxis.LabelsFontSize);
  c.BrushClear = true;
  for (double v = lo; v <= hi + step / 2; v += step) {
    const int p = int(std::lround(valuePos(v)));
    c.PenColor = RGB(0xE0, 0xE0, 0xE0);
    if (LeftAxis.GridVisible) horizontal ? c.Line(p, plot.Top, p, plot.Bottom) : c.Line(plot.Left, p, plot.Right, p);
    const String t = FloatToStr(v);
    if (horizontal) c.TextOut(p - c.TextWidth(t) / 2, plot.Bottom + 4, t);
    else c.TextOut(plot.Left - 4 - c.TextWidth(t), p - c.TextHeight(t) / 2, t);
  }
  c.PenColor = clGray;
  if (LeftAxis.AxisPenVisible) horizontal ? c.Line(plot.Left, plot.Top, plot.Left, plot.Bottom)
                                          : c.Line(plot.Left, plot.Bottom, plot.Right, plot.Bottom);
  // Category labels.
  c.Font.SetName(BottomAxis.LabelsFontName);
  c.Font.SetSize(BottomAxis.LabelsFontSize);
  c.Font.SetColor(BottomAxis.LabelsFontColor);
  for (int k = 0; k < int(labels.size()); ++k) {
    const int m = int(slotMid(k));
    const String& t = labels[size_t(k)];
    if (horizontal) c.TextOut(plot.Left - 4 - c.TextWidth(t), m - c.TextHeight(t) / 2, t);
    else if (BottomAxis.LabelsAngle) c.TextOutAngle(m - c.TextHeight(t) / 2, plot.Bottom + 4 + c.TextWidth(t), t,
                                                   BottomAxis.LabelsAngle);
    else c.TextOut(m - c.TextWidth(t) / 2, plot.Bottom + 4, t);
  }

  // Series.
  int bars = 0;
  for (TChartSeries* s : shown) bars += IsBar(*s) ? 1 : 0;
  int barIndex = 0;
  const double zero = valuePos(std::clamp(0.0, lo, hi));
  for (TChartSeries* s : shown) {
    auto [first, last] = PageRange(*s);
    std::vector<TPoint> pts;
    for (int i = first; i < last; ++i) {
      const double mid = slotMid(i - first), v = valuePos(s->Points[size_t(i)].Y);
      pts.push_back(horizontal ? TPoint{int(std::lround(v)), int(std::lround(mid))}
                               : TPoint{int(std::lround(mid)), int(std::lround(v))});
    }
    c.BrushClear = false;
    c.PenColor = clBlack;
    c.PenWidth = 1;
    if (IsBar(*s)) {
      const double bw = slot * 0.7 / std::max(1, bars);
      for (int i = first; i < last; ++i) {
        const double a = slotMid(i - first) - slot * 0.35 + barIndex * bw;
        const double v = valuePos(s->Points[size_t(i)].Y);
        c.BrushColor = s->PointColor(i);
        c.PenColor = s->PointColor(i);
        if (horizontal) c.Rectangle(int(std::min(zero, v)), int(a), int(std::max(zero, v)) + 1, int(a + bw));
        else c.Rectangle(int(a), int(std::min(zero, v)), int(a + bw), int(std::max(zero, v)) + 1);
      }
      ++barIndex;
    } else if (s->Kind == skArea) {
      if (!pts.empty()) {
        std::vector<TPoint> poly = pts;
        poly.push_back({pts.back().X, int(zero)});
        poly.push_back({pts.front().X, int(zero)});
        c.BrushColor = s->Count() ? s->PointColor(first) : clGray;
        c.PenColor = c.BrushColor;
        c.Polygon(poly);
      }
    } else if (s->Kind == skLine || s->Kind == skFastLine || s->Kind == skArrow) {
      c.PenColor = s->Count() ? s->PointColor(first) : clGray;
      c.PenWidth = std::max(1, s->LinePenWidth);
      c.Polyline(pts, s->Smooth);
      c.PenWidth = 1;
    } else {  // points
      for (int i = first; i < last; ++i) {
        const TPoint& p = pts[size_t(i - first)];
        c.BrushColor = s->PointColor(i);
        c.PenColor = clBlack;
        c.Ellipse(p.X - 4, p.Y - 4, p.X + 5, p.Y + 5);
      }
    }
    if (s->MarksVisible) {
      c.BrushClear = s->MarksTransparent;
      c.BrushColor = RGB(0xFF, 0xFF, 0xE1);
      c.Font.SetName(s->MarksFontName);
      c.Font.SetSize(s->MarksFontSize);
      c.Font.SetColor(clBlack);
      for (int i = first; i < last; ++i) {
        const TPoint& p = pts[size_t(i - first)];
        const String t = s->MarkText(i);
        c.TextOutAngle(p.X, p.Y - 4, t, s->MarksAngle);
      }
    }
  }
}

}  // namespace vcl
