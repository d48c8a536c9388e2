#include "vcl/canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "vcl/cairo_internal.h"
#include "vcl/paths.h"

namespace vcl {

struct TCanvas::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  bool pdf = false;
  String fileName;
  ~Impl() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

namespace {

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<String*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The centre and radii of a box, in cairo's coordinates (pixel centres at half units).
struct Box {
  double cx, cy, rx, ry;
  Box(int l, int t, int r, int b) : cx((l + r) / 2.0), cy((t + b) / 2.0), rx((r - l) / 2.0), ry((b - t) / 2.0) {}
  bool Empty() const { return rx <= 0 || ry <= 0; }
};

}  // namespace

std::unique_ptr<TCanvas> TCanvas::CreateBitmap(int width, int height) {
  std::unique_ptr<TCanvas> c(new TCanvas());
  c->width_ = width < 1 ? 1 : width;
  c->height_ = height < 1 ? 1 : height;
  c->d_ = std::make_unique<Impl>();
  c->d_->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, c->width_, c->height_);
  c->d_->cr = cairo_create(c->d_->surface);
  cairo_set_source_rgb(c->d_->cr, 1, 1, 1);
  cairo_paint(c->d_->cr);
  return c;
}

std::unique_ptr<TCanvas> TCanvas::CreatePdf(const String& fileName, int width, int height) {
  std::unique_ptr<TCanvas> c(new TCanvas());
  c->width_ = width < 1 ? 1 : width;
  c->height_ = height < 1 ? 1 : height;
  c->d_ = std::make_unique<Impl>();
  c->d_->pdf = true;
  c->d_->fileName = fileName;
  // Points on the page: one pixel is 0.75 point.
  c->d_->surface = cairo_pdf_surface_create(fileName.c_str(), c->width_ * 0.75, c->height_ * 0.75);
  c->d_->cr = cairo_create(c->d_->surface);
  cairo_scale(c->d_->cr, 0.75, 0.75);
  return c;
}

TCanvas::~TCanvas() {
  try {
    if (d_ && d_->pdf && d_->cr) Finish();
  } catch (...) {
  }
}

void TCanvas::Finish() {
  if (!d_->pdf || !d_->cr) return;
  cairo_show_page(d_->cr);
  cairo_destroy(d_->cr);
  d_->cr = nullptr;
  cairo_surface_finish(d_->surface);
  const cairo_status_t st = cairo_surface_status(d_->surface);
  cairo_surface_destroy(d_->surface);
  d_->surface = nullptr;
  if (st != CAIRO_STATUS_SUCCESS) throw EInOutError("Não foi possível gravar " + d_->fileName);
}

void TCanvas::SetAntialias(bool on) {
  antialias_ = on;
  cairo_set_antialias(d_->cr, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void TCanvas::Fill() {
  if (BrushClear) return;
  CairoSetColor(d_->cr, BrushColor);
  cairo_fill_preserve(d_->cr);
}

void TCanvas::Stroke() {
  if (PenWidth > 0) {
    CairoSetColor(d_->cr, PenColor);
    cairo_set_line_width(d_->cr, PenWidth);
    cairo_stroke_preserve(d_->cr);
  }
  cairo_new_path(d_->cr);
}

void TCanvas::FillRect(const TRect& r) {
  cairo_rectangle(d_->cr, r.Left, r.Top, r.Width(), r.Height());
  CairoSetColor(d_->cr, BrushColor);
  cairo_fill(d_->cr);
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
  cairo_rectangle(d_->cr, l + 0.5, t + 0.5, r - l - 1, b - t - 1);
  Fill();
  Stroke();
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
  Box e(l, t, r, b);
  if (e.Empty()) return;
  cairo_save(d_->cr);
  cairo_translate(d_->cr, e.cx, e.cy);
  cairo_scale(d_->cr, e.rx, e.ry);
  cairo_arc(d_->cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(d_->cr);
  Fill();
  Stroke();
}

void TCanvas::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  Box e(l, t, r, b);
  if (e.Empty()) return;
  const double a1 = std::atan2((y1 - e.cy) / e.ry, (x1 - e.cx) / e.rx);
  const double a2 = std::atan2((y2 - e.cy) / e.ry, (x2 - e.cx) / e.rx);
  cairo_save(d_->cr);
  cairo_translate(d_->cr, e.cx, e.cy);
  cairo_scale(d_->cr, e.rx, e.ry);
  cairo_move_to(d_->cr, 0, 0);
  // Counter-clockwise on the screen is the negative direction of cairo's angles.
  cairo_arc_negative(d_->cr, 0, 0, 1, a1, a2);
  cairo_close_path(d_->cr);
  cairo_restore(d_->cr);
  Fill();
  Stroke();
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  cairo_move_to(d_->cr, points[0].X, points[0].Y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(d_->cr, points[i].X, points[i].Y);
  cairo_close_path(d_->cr);
  Fill();
  Stroke();
}

void TCanvas::Polyline(const std::vector<TPoint>& p, bool smooth) {
  if (p.size() < 2) return;
  cairo_move_to(d_->cr, p[0].X, p[0].Y);
  for (size_t i = 1; i < p.size(); ++i) {
    if (!smooth) {
      cairo_line_to(d_->cr, p[i].X, p[i].Y);
      continue;
    }
    // Catmull-Rom through the points, as cubic Bézier pieces.
    const TPoint& p0 = p[i >= 2 ? i - 2 : 0];
    const TPoint& p1 = p[i - 1];
    const TPoint& p2 = p[i];
    const TPoint& p3 = p[i + 1 < p.size() ? i + 1 : i];
    cairo_curve_to(d_->cr, p1.X + (p2.X - p0.X) / 6.0, p1.Y + (p2.Y - p0.Y) / 6.0, p2.X - (p3.X - p1.X) / 6.0,
                   p2.Y - (p3.Y - p1.Y) / 6.0, p2.X, p2.Y);
  }
  Stroke();
}

void TCanvas::Line(int x1, int y1, int x2, int y2) { Polyline({{x1, y1}, {x2, y2}}); }

void TCanvas::SelectFont() {
  cairo_select_font_face(d_->cr, CairoFamily(Font.Name()),
                         Font.Style().Contains(fsItalic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         Font.Style().Contains(fsBold) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(d_->cr, Font.Size() * 96.0 / 72.0);
}

int TCanvas::TextWidth(const String& text) {
  if (text.empty()) return 0;
  SelectFont();
  cairo_text_extents_t e;
  cairo_text_extents(d_->cr, text.c_str(), &e);
  return int(std::lround(e.x_advance));
}

int TCanvas::TextHeight(const String&) {
  SelectFont();
  cairo_font_extents_t fe;
  cairo_font_extents(d_->cr, &fe);
  return int(std::lround(fe.ascent + fe.descent));
}

void TCanvas::TextOut(int x, int y, const String& text) { TextOutAngle(x, y, text, 0); }

void TCanvas::TextOutAngle(int x, int y, const String& text, int angle) {
  if (text.empty()) return;
  SelectFont();
  cairo_font_extents_t fe;
  cairo_font_extents(d_->cr, &fe);
  cairo_save(d_->cr);
  cairo_translate(d_->cr, x, y);
  if (angle) cairo_rotate(d_->cr, -angle * M_PI / 180.0);
  if (!BrushClear) {
    cairo_text_extents_t e;
    cairo_text_extents(d_->cr, text.c_str(), &e);
    CairoSetColor(d_->cr, BrushColor);
    cairo_rectangle(d_->cr, 0, 0, e.x_advance, fe.ascent + fe.descent);
    cairo_fill(d_->cr);
  }
  CairoSetColor(d_->cr, Font.Color());
  cairo_move_to(d_->cr, 0, fe.ascent);
  cairo_show_text(d_->cr, text.c_str());
  cairo_restore(d_->cr);
}

TColor TCanvas::Pixel(int x, int y) const {
  if (d_->pdf || x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  cairo_surface_flush(d_->surface);
  const unsigned char* data = cairo_image_surface_get_data(d_->surface);
  const int stride = cairo_image_surface_get_stride(d_->surface);
  const uint32_t px = *reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4);
  return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (d_->pdf || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cairo_surface_flush(d_->surface);
  unsigned char* data = cairo_image_surface_get_data(d_->surface);
  const int stride = cairo_image_surface_get_stride(d_->surface);
  c = CairoRgb(c);
  *reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4) =
      0xFF000000u | (uint32_t(c & 0xFF) << 16) | (uint32_t((c >> 8) & 0xFF) << 8) | uint32_t((c >> 16) & 0xFF);
  cairo_surface_mark_dirty_rectangle(d_->surface, x, y, 1, 1);
}

namespace {

// The PNGs made lately, by the pixels they were made of: a picture drawn again alike (a chart, a
// gauge, a report page redrawn for each state of a screen) is encoded once. Pixels are compared
// whole, so a hash that collides costs an encoding, never a wrong picture.
class TPngCache {
public:
  static TPngCache& Instance() {
    static TPngCache* c = new TPngCache;  // left alive for threads still drawing at exit
    return *c;
  }
  bool Find(size_t hash, int w, int h, int format, std::string_view pixels, String& png) {
    std::lock_guard<std::mutex> g(m_);
    auto [a, b] = byHash_.equal_range(hash);
    for (auto it = a; it != b; ++it) {
      TEntry& e = *it->second;
      if (e.W == w && e.H == h && e.Format == format && e.Pixels.size() == pixels.size() &&
          std::memcmp(e.Pixels.data(), pixels.data(), pixels.size()) == 0) {
        entries_.splice(entries_.begin(), entries_, it->second);
        png = e.Png;
        return true;
      }
    }
    return false;
  }
  void Add(size_t hash, int w, int h, int format, std::string_view pixels, const String& png) {
    const size_t bytes = pixels.size() + png.size();
    if (bytes > kMaxBytes / 4) return;
    std::lock_guard<std::mutex> g(m_);
    entries_.push_front({hash, w, h, format, std::string(pixels), png});
    byHash_.emplace(hash, entries_.begin());
    bytes_ += bytes;
    while (bytes_ > kMaxBytes && entries_.size() > 1) {
      TEntry& last = entries_.back();
      auto [a, b] = byHash_.equal_range(last.Hash);
      for (auto it = a; it != b; ++it)
        if (&*it->second == &last) {
          byHash_.erase(it);
          break;
        }
      bytes_ -= last.Pixels.size() + last.Png.size();
      entries_.pop_back();
    }
  }

private:
  static constexpr size_t kMaxBytes = 48u << 20;
  struct TEntry {
    size_t Hash;
    int W, H, Format;
    std::string Pixels;
    String Png;
  };
  std::mutex m_;
  std::list<TEntry> entries_;  // most recently used first
  std::unordered_multimap<size_t, std::list<TEntry>::iterator> byHash_;
  size_t bytes_ = 0;
};

}  // namespace

String TCanvas::SaveToPngBytes() {
  String out;
  if (d_->pdf) return out;
  cairo_surface_flush(d_->surface);
  const unsigned char* data = cairo_image_surface_get_data(d_->surface);
  const int stride = cairo_image_surface_get_stride(d_->surface);
  const int h = cairo_image_surface_get_height(d_->surface), w = cairo_image_surface_get_width(d_->surface);
  if (!data || stride <= 0 || h <= 0) {
    cairo_surface_write_to_png_stream(d_->surface, AppendPng, &out);
    return out;
  }
  const std::string_view pixels(reinterpret_cast<const char*>(data), size_t(stride) * size_t(h));
  const int format = int(cairo_image_surface_get_format(d_->surface));
  const size_t hash = std::hash<std::string_view>{}(pixels) ^ (size_t(w) * 0x9E3779B97F4A7C15ull);
  TPngCache& cache = TPngCache::Instance();
  if (cache.Find(hash, w, h, format, pixels, out)) return out;
  cairo_surface_write_to_png_stream(d_->surface, AppendPng, &out);
  cache.Add(hash, w, h, format, pixels, out);
  return out;
}

}  // namespace vcl
