// PDF output of graphic pages through cairo. Coordinates are page pixels (96 per inch).
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/cairo_internal.h"

namespace vcl {

namespace {

constexpr double kPtPerPx = 72.0 / kReportPixelsPerInch;

void SetColor(cairo_t* cr, TColor c) { CairoSetColor(cr, c); }

const char* Family(const String& name) { return CairoFamily(name); }

class Painter {
public:
  explicit Painter(cairo_t* cr) : cr_(cr) {}

  void SetFont(const TprFontRec& f) {
    const bool bold = f.Style.Contains(fsBold), italic = f.Style.Contains(fsItalic);
    const char* fam = Family(f.Name);
    if (fam != fam_ || bold != bold_ || italic != italic_) {
      cairo_select_font_face(cr_, fam, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                             bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      fam_ = fam, bold_ = bold, italic_ = italic;
      size_ = -1;
    }
    if (f.Size != size_) {
      cairo_set_font_size(cr_, f.Size * 96.0 / 72.0);
      cairo_font_extents(cr_, &fe_);
      size_ = f.Size;
    }
    color_ = f.Color;
    underline_ = f.Style.Contains(fsUnderline);
  }
  double Width(const String& s) {
    if (s.empty()) return 0;
    cairo_text_extents_t e;
    cairo_text_extents(cr_, s.c_str(), &e);
    return e.x_advance;
  }
  double Height() const { return fe_.ascent + fe_.descent; }
  // Writes s with its cell's top-left corner at (x, y).
  void Text(double x, double y, const String& s) {
    if (s.empty()) return;
    SetColor(cr_, color_);
    cairo_move_to(cr_, x, y + fe_.ascent);
    cairo_show_text(cr_, s.c_str());
    if (underline_) {
      const double w = Width(s);
      cairo_set_line_width(cr_, std::max(1.0, size_ / 12.0));
      cairo_move_to(cr_, x, y + fe_.ascent + 2);
      cairo_line_to(cr_, x + w, y + fe_.ascent + 2);
      cairo_stroke(cr_);
    }
  }
  void Line(double x1, double y1, double x2, double y2, const TprFrameLine& l) {
    SetColor(cr_, l.Color);
    cairo_set_line_width(cr_, std::max(1, l.Width));
    const double dash[] = {l.Style == 1 ? 6.0 : 1.0, l.Style == 1 ? 3.0 : 2.0};
    cairo_set_dash(cr_, dash, l.Style ? 2 : 0, 0);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0);
  }

  void Memo(const TprObjRec& o);
  void Rich(const TprObjRec& o);
  void Frame(const TprObjRec& o);
  void Image(const TprObjRec& o);
  void Shape(const TprObjRec& o);
  void BarCode(const TprObjRec& o);

private:
  cairo_t* cr_;
  const char* fam_ = nullptr;
  bool bold_ = false, italic_ = false, underline_ = false;
  int size_ = -1;
  TColor color_ = clBlack;
  cairo_font_extents_t fe_{};
};

size_t PrevCharStart(const String& s, size_t end) {
  size_t i = end;
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
  }
  return i;
}

// Left, top, right and bottom lines, each only when shown.
void Painter::Frame(const TprObjRec& o) {
  const double left = o.Left, top = o.Top, right = o.Right, bottom = o.Bottom;
  if (o.LeftLine.Show) Line(left, top, left, bottom, o.LeftLine);
  if (o.TopLine.Show) Line(left, top, right, top, o.TopLine);
  if (o.RightLine.Show) Line(right, top, right, bottom, o.RightLine);
  if (o.BottomLine.Show) Line(left, bottom, right, bottom, o.BottomLine);
}

// Rich text prints its plain text in Tahoma 8, black, one line per text line from the top edge at the
// left edge; a line wider than the object is cut and the rest of it is not printed.
void Painter::Rich(const TprObjRec& o) {
  TprFontRec f;
  f.Name = "Tahoma";
  f.Size = 8;
  f.Color = clBlack;
  SetFont(f);
  Frame(o);
  const double boxW = o.Right - o.Left;
  double y = o.Top;
  // Lines end at CR (a line feed after it is dropped).
  std::vector<String> lines(1);
  for (char c : o.GetText()) {
    if (c == '\r') lines.emplace_back();
    else if (c != '\n') lines.back() += c;
  }
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  for (const String& line : lines) {
    String cand = line;
    while (!cand.empty() && Width(cand) > boxW) cand.resize(PrevCharStart(cand, cand.size()));
    Text(o.Left, y, cand);
    y += f.Size + 4;
  }
}

void Painter::Memo(const TprObjRec& o) {
  SetFont(o.Font);
  const double left = o.Left, top = o.Top, right = o.Right, bottom = o.Bottom;
  // The fill goes under the frame lines so that they stay whole.
  if (o.FillColor != clNone && o.FillColor != clWhite && o.FillColor != clWindow) {
    SetColor(cr_, o.FillColor);
    cairo_rectangle(cr_, left, top, right - left, bottom - top);
    cairo_fill(cr_);
  }
  const int lw = o.LeftLine.Show ? o.LeftLine.Width : 0, tw = o.TopLine.Show ? o.TopLine.Width : 0,
            rw = o.RightLine.Show ? o.RightLine.Width : 0, bw = o.BottomLine.Show ? o.BottomLine.Width : 0;
  Frame(o);
  if (o.Lines.empty() || (o.Lines.size() == 1 && o.Lines[0].empty())) return;
  const double h = Height();
  if (o.Vertical) {
    String all;
    for (size_t i = 0; i < o.Lines.size(); ++i) all += (i ? " " : "") + o.Lines[i];
    const double w = Width(all);
    double x = o.HAlign == 0 ? left : o.HAlign == 2 ? right - h : std::max(left, (left + right) / 2 - h / 2);
    double y = o.VAlign == 0 ? top + w : o.VAlign == 2 ? bottom : std::min(bottom, (top + bottom) / 2 + w / 2);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, -M_PI / 2);
    Text(0, 0, all);
    cairo_restore(cr_);
    return;
  }
  const double boxW = right - left;
  double y = top;
  if (o.Lines.size() == 1) {
    if (o.VAlign == 0) y = top + tw;
    else if (o.VAlign == 2) y = bottom - h - bw;
    else y = std::max(top, (top + bottom) / 2 - h / 2);
  }
  const double step = o.Font.Size + 4;
  for (const String& line : o.Lines) {
    String rest = line;
    bool first = true;
    while (first || !rest.empty()) {
      first = false;
      if (y + o.Font.Size >= bottom) return;
      // Word wrap: cut at the last blank that fits; a single character always goes out.
      String cand = rest;
      while (!cand.empty() && Width(cand) > boxW) {
        size_t cut = PrevCharStart(cand, cand.size());
        if (cut == 0) break;
        cand.resize(cut);
        const size_t blank = cand.rfind(' ');
        if (blank != String::npos) cand.resize(blank + 1);
      }
      // Aligned by its visible text: the blank a wrapped line ends with does not count.
      const double cw = Width(cand.substr(0, cand.find_last_not_of(' ') + 1));
      double x;
      if (o.HAlign == 0) x = left + lw;
      else if (o.HAlign == 2) x = right - cw - rw;
      else x = std::max(left, (left + right) / 2 - cw / 2);
      Text(x, y, cand);
      rest.erase(0, cand.size());
      y += step;
    }
  }
}

struct PngReader {
  const String* data;
  size_t pos;
};
cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int len) {
  auto* r = static_cast<PngReader*>(closure);
  if (r->pos + len > r->data->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->data->data() + r->pos, len);
  r->pos += len;
  return CAIRO_STATUS_SUCCESS;
}

void Painter::Image(const TprObjRec& o) {
  const TPicture& p = o.Picture;
  if (p.Data.empty()) return;
  cairo_surface_t* img = nullptr;
  if (p.Data.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    PngReader r{&p.Data, 0};
    img = cairo_image_surface_create_from_png_stream(ReadPng, &r);
  } else if (p.Width > 0 && p.Height > 0 && static_cast<unsigned char>(p.Data[0]) == 0xFF) {
    // JPEG: embedded as it is; the image surface only carries its size.
    img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.Width, p.Height);
    auto* copy = new String(p.Data);
    cairo_surface_set_mime_data(img, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(copy->data()),
                                copy->size(), [](void* d) { delete static_cast<String*>(d); }, copy);
  }
  if (!img) return;
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    return;
  }
  const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
  const double ow = o.Right - o.Left, oh = o.Bottom - o.Top;
  double x = o.Left, y = o.Top, sx, sy;
  if (iw > 0 && ih > 0 && ow > 0 && oh > 0) {
    if (o.DrawMode == 0 || o.DrawMode == 2) {
      double s = oh / ih;
      if (iw * s > ow) {
        s = ow / iw;
      } else {
        x = o.Left + std::trunc(ow / 2) - std::trunc(iw * s / 2);
      }
      sx = sy = s;
    } else {
      sx = ow / iw;
      sy = oh / ih;
    }
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, sx, sy);
    cairo_set_source_surface(cr_, img, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }
  cairo_surface_destroy(img);
}

void Painter::Shape(const TprObjRec& o) {
  TprFrameLine l;
  l.Color = o.PenColor;
  l.Width = o.PenWidth;
  if (o.ShapeStyle == 0) {
    const double y = (o.Top + o.Bottom) / 2.0 - o.PenWidth / 2.0;
    Line(o.Left, y, o.Right, y, l);
  } else if (o.ShapeStyle == 3) {
    const double x = (o.Left + o.Right) / 2.0 - o.PenWidth / 2.0;
    Line(x, o.Top, x, o.Bottom, l);
  }
}

void Painter::BarCode(const TprObjRec& o) {
  cairo_set_source_rgb(cr_, 0, 0, 0);
  for (const TprBar& b : o.Bars) cairo_rectangle(cr_, o.Left + b.X, o.Top, b.Width, o.Bottom - o.Top);
  cairo_fill(cr_);
}

// A measuring context: a one-pixel image surface.
struct Measure {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  Painter painter{cr};
  ~Measure() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

}  // namespace

int TprCanvas::TextWidth(const String& text) const {
  Measure m;
  m.painter.SetFont(Font);
  return int(std::lround(m.painter.Width(text)));
}

int TprCanvas::TextHeight(const String&) const {
  Measure m;
  m.painter.SetFont(Font);
  return int(std::lround(m.painter.Height()));
}

namespace {
void PaintObjects(Painter& painter, const TprEndPage& page) {
  for (const TprObjRec& o : page.Objects) {
    switch (o.Kind) {
      case TprObjKind::Memo: painter.Memo(o); break;
      case TprObjKind::Rich: painter.Rich(o); break;
      case TprObjKind::Image: painter.Image(o); break;
      case TprObjKind::Shape: painter.Shape(o); break;
      case TprObjKind::BarCode: painter.BarCode(o); break;
    }
  }
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<String*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

String PagePng(const TprEndPage& page, int scalePercent, int maxSide) {
  auto pixels = [](int tenths) { return tenths / 254.0 * kReportPixelsPerInch; };
  const double w = std::max(1.0, pixels(page.PageInfo.Width)), h = std::max(1.0, pixels(page.PageInfo.Height));
  double scale = std::max(1, scalePercent) / 100.0;
  if (maxSide > 0) scale = std::min(scale, maxSide / std::max(w, h));
  const int width = std::max(1, int(std::lround(w * scale))), height = std::max(1, int(std::lround(h * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Unhinted metrics: the text runs as it does in the PDF at any scale.
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  cairo_scale(cr, scale, scale);
  Painter painter(cr);
  PaintObjects(painter, page);
  cairo_destroy(cr);
  String out;
  const cairo_status_t st = cairo_surface_write_to_png_stream(surface, AppendBytes, &out);
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS) throw EReportError(String("Não foi possível desenhar a página: ") + cairo_status_to_string(st));
  return out;
}

void WritePdf(const String& fileName, const std::vector<TprEndPage>& pages, const std::vector<int>& select) {
  std::vector<int> sel = select;
  if (sel.empty())
    for (int i = 0; i < int(pages.size()); ++i) sel.push_back(i);
  auto points = [](int tenths) { return std::trunc(tenths / 10.0 * 2.834645669291); };
  const String tmp = fileName + ".tmp";
  const TprPageInfo first = sel.empty() ? TprPageInfo{} : pages.at(size_t(sel[0])).PageInfo;
  cairo_surface_t* surface = cairo_pdf_surface_create(tmp.c_str(), points(first.Width), points(first.Height));
  cairo_t* cr = cairo_create(surface);
  Painter painter(cr);
  for (int idx : sel) {
    const TprEndPage& page = pages.at(size_t(idx));
    cairo_pdf_surface_set_size(surface, points(page.PageInfo.Width), points(page.PageInfo.Height));
    cairo_save(cr);
    cairo_scale(cr, kPtPerPx, kPtPerPx);
    PaintObjects(painter, page);
    cairo_restore(cr);
    cairo_show_page(cr);
    painter = Painter(cr);  // fonts are selected again on the next page
  }
  const cairo_status_t st = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t sst = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS || sst != CAIRO_STATUS_SUCCESS || std::rename(tmp.c_str(), fileName.c_str()) != 0) {
    DeleteFile(tmp);
    throw EReportError("Não foi possível gravar o PDF " + fileName + ": " +
                       cairo_status_to_string(st != CAIRO_STATUS_SUCCESS ? st : sst));
  }
}

}  // namespace vcl
