// A drawing surface of our own over cairo: a picture in memory (read back pixel by pixel and
// written as PNG) or a PDF file. Coordinates are pixels; fonts are sized at 96 pixels per inch.
//
//   auto c = vcl::TCanvas::CreateBitmap(200, 100);   // opaque white
//   c->BrushColor = vcl::clRed;
//   c->FillRect({0, 0, 50, 50});
//   vcl::String png = c->SaveToPngBytes();
//
// One canvas belongs to one thread.
#pragma once

#include <memory>
#include <vector>

#include "vcl/controls.h"
#include "vcl/graphics.h"

namespace vcl {

class TCanvas {
public:
  // A picture cleared to opaque white.
  static std::unique_ptr<TCanvas> CreateBitmap(int width, int height);
  // One page of a PDF file, written when the canvas is freed (or at Finish).
  static std::unique_ptr<TCanvas> CreatePdf(const String& fileName, int width, int height);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  TColor PenColor = clBlack;
  int PenWidth = 1;
  TColor BrushColor = clWhite;
  bool BrushClear = false;  // shapes are not filled, text has no background
  TFont Font;
  bool Antialias() const { return antialias_; }
  void SetAntialias(bool on);

  // Filled with the brush, no outline.
  void FillRect(const TRect& r);
  // Outlined with the pen and filled with the brush (unless clear), in the box l,t - r,b.
  void Rectangle(int l, int t, int r, int b);
  void Ellipse(int l, int t, int r, int b);
  // Part of the ellipse of the box l,t - r,b: from the radial through (x1, y1) counter-clockwise to
  // the radial through (x2, y2), closed at the centre.
  void Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  void Polygon(const std::vector<TPoint>& points);
  // An open polyline with the pen; smooth draws a curve through the points.
  void Polyline(const std::vector<TPoint>& points, bool smooth = false);
  void Line(int x1, int y1, int x2, int y2);

  int TextWidth(const String& text);
  int TextHeight(const String& text);
  // Writes text with its top-left corner at (x, y); the brush fills behind it unless clear.
  void TextOut(int x, int y, const String& text);
  // The same, turned by angle degrees counter-clockwise round (x, y).
  void TextOutAngle(int x, int y, const String& text, int angle);

  // Pictures only (0 for a PDF page): the colour of a pixel, and writing one.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);
  // The picture as PNG bytes.
  String SaveToPngBytes();
  // Ends a PDF page and writes the file; raises EInOutError when it cannot be written.
  void Finish();

private:
  TCanvas() = default;
  void Fill();
  void Stroke();
  void SelectFont();
  struct Impl;
  std::unique_ptr<Impl> d_;
  int width_ = 0, height_ = 0;
  bool antialias_ = true;
};

}  // namespace vcl
