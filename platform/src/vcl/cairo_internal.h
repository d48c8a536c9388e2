// Colours and font families of the cairo drawing (the PDF pages, pictures and charts).
#pragma once

#include <cairo.h>

#include "vcl/graphics.h"

namespace vcl {

// A colour's RGB, with the few system colours that pages and pictures meet resolved.
inline TColor CairoRgb(TColor c) {
  if (c & clSystemColor) {
    const int idx = c & 0xFF;
    c = idx == 5 ? clWhite : idx == 15 ? clSilver : clBlack;  // window, button face, text
  }
  return c & 0xFFFFFF;
}

inline void CairoSetColor(cairo_t* cr, TColor c, double alpha = 1.0) {
  c = CairoRgb(c);
  cairo_set_source_rgba(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, alpha);
}

// The installed family that stands in for a font name of the original screens and layouts.
inline const char* CairoFamily(const String& name) {
  const String n = LowerCase(name);
  if (n.find("courier") != String::npos || n.find("mono") != String::npos || n.find("consol") != String::npos)
    return "DejaVu Sans Mono";
  if (n.find("times") != String::npos || n.find("serif") != String::npos || n.find("georgia") != String::npos)
    return "DejaVu Serif";
  return "DejaVu Sans";
}

}  // namespace vcl
