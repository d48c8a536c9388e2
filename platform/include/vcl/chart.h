// A chart control of our own: series of points (bar, horizontal bar, line, area, point, pie ...),
// legend, value marks, axes, pages of points and a page footer, drawn with cairo into a PNG picture
// or a PDF page. Headless: the model is what screens and tests read; Draw paints it.
//
//   vcl::TChartControl chart(owner);
//   auto* s = chart.AddSeries(vcl::skBar);
//   s->AddXY(0, 12.5, "Janeiro");
//   vcl::String png = chart.PaintToPng(400, 300);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vcl/controls.h"
#include "vcl/stdctrls.h"

namespace vcl {

class TCanvas;

enum TChartSeriesKind { skBar, skHorizBar, skLine, skFastLine, skArea, skPoint, skPie, skArrow, skGantt };
// What a value mark shows.
enum TSeriesMarksStyle { smsValue, smsLabelValue };

struct TChartPoint {
  double X = 0, Y = 0;
  String Label;
  TColor Color = clDefault;  // clDefault: the series colour, or the palette with one colour per point
};

class TChartControl;

class TChartSeries {
public:
  TChartSeries(TChartControl* chart, TChartSeriesKind kind) : Kind(kind), chart_(chart) {}
  TChartControl* Chart() const { return chart_; }

  TChartSeriesKind Kind;
  String Title;
  bool Active = true;
  TColor Color = clDefault;  // clDefault: the chart palette's colour of the series
  bool ColorEachPoint = false;
  // Value marks
  bool MarksVisible = false;
  TSeriesMarksStyle MarksStyle = smsValue;
  String ValueFormat = "#,##0.00";
  bool MarksTransparent = false;
  int MarksAngle = 0;
  String MarksFontName = "Tahoma";
  int MarksFontSize = 8;
  bool MarksArrowVisible = true;  // the callout line from the mark to its point
  // Lines and areas
  bool Smooth = false;
  int LinePenWidth = 1;
  // Bars
  bool RoundBars = false;

  std::vector<TChartPoint> Points;
  // Appends a point; returns its index.
  int AddXY(double x, double y, const String& label = {}, TColor color = clDefault);
  void Clear() { Points.clear(); }
  int Count() const { return int(Points.size()); }
  // The colour point i is drawn in.
  TColor PointColor(int i) const;
  // The text of point i's mark.
  String MarkText(int i) const;

private:
  TChartControl* chart_;
};

struct TChartAxis {
  bool Visible = true;
  bool AxisPenVisible = true;
  bool GridVisible = true;
  int LabelsAngle = 0;
  String LabelsFontName = "Tahoma";
  int LabelsFontSize = 8;
  TColor LabelsFontColor = clBlack;
  bool LabelsMultiLine = false;
  int TickLength = 4;
  int LabelsSize = 0;  // space kept for the labels; 0 = as they need
  std::vector<String> CustomLabels;
};

class TChartControl : public TCustomControl {
public:
  explicit TChartControl(TComponent* AOwner);
  ~TChartControl() override;

  // ---- series (owned by the chart)
  TChartSeries* AddSeries(TChartSeriesKind kind);
  int SeriesCount() const { return int(series_.size()); }
  TChartSeries* Series(int i) const { return series_.at(size_t(i)).get(); }
  void RemoveAllSeries() { series_.clear(); }
  // Replaces the series' kind keeping its points and settings (the run time's change of series class).
  void ChangeSeriesKind(TChartSeries* s, TChartSeriesKind kind) { s->Kind = kind; }

  // ---- look
  std::vector<TColor> Palette;  // colours of series and points in turn
  bool LegendVisible = true;
  bool View3D = true;
  bool BackWallVisible = true, BottomWallVisible = true;
  int MarginLeft = 3, MarginRight = 3, MarginTop = 4, MarginBottom = 4;
  bool BevelOuter = true;
  TColor BackColor = clWhite;
  bool SmoothShadows = false;
  String Title, Foot;
  String SubTitle;
  int SubTitleFontSize = 8;
  TAlignment SubTitleAlignment = taCenter;
  TColor TitleFontColor = clBlack;
  TChartAxis LeftAxis, BottomAxis;

  // ---- pages of points
  // Points per page; 0 shows every point on one page.
  int MaxPointsPerPage() const { return pointsPerPage_; }
  void SetMaxPointsPerPage(int n);
  int Page() const { return page_; }
  // Goes to page p (kept within 1..NumPages); OnPageChange fires when it changes.
  void SetPage(int p);
  int NumPages() const;
  String PageFooterCaption;
  bool PageFooterVisible = false;
  int PageFooterTransparency = 0;
  TNotifyEvent OnPageChange;

  // ---- printing
  bool PrintProportional = true;
  int PrintMargins[4] = {15, 15, 15, 15};  // left, top, right, bottom in percent
  int PrintResolution = 0;
  // Opens the print preview: the installed hook, else EInvalidOperation (no window system).
  void PrintPreview();
  static std::function<void(TChartControl&)>& PreviewHook();

  // ---- drawing
  void Draw(TCanvas& canvas);
  String PaintToPng(int width, int height);
  void SaveToPdf(const String& fileName, int width, int height);

  // Points of series s shown on the current page (indexes into Points).
  std::pair<int, int> PageRange(const TChartSeries& s) const;

private:
  std::vector<std::unique_ptr<TChartSeries>> series_;
  int pointsPerPage_ = 0;
  int page_ = 1;
};

}  // namespace vcl
