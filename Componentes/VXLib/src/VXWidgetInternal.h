// Shared by the dashboard tile's sources: the renderings (native and web) and their text helpers.
#pragma once

#include "VXWidget.h"

namespace vcl {
class TField;
}

// The renderings of TVXWidget; each runs on the interface thread from GeraComponents.
class TWidgetRender {
public:
  static void Field(TVXWidget& w);
  static void Grid(TVXWidget& w);
  static void Gauge(TVXWidget& w);
  static void Chart(TVXWidget& w);
  static void WebGauge(TVXWidget& w);
  static void WebChart(TVXWidget& w);
  static void WebCard(TVXWidget& w);
  // The controls a rendering made, freed by the next one.
  static void Mark(TVXWidget& w, vcl::TControl* c) { w.MarcaRenderizacao(c); }
};

namespace vxwidget {

// Display format of a numeric column by its type: "#,##0.00" for floats and BCD, "R$ #,##0.00" for
// currency, integerFormat for whole numbers; empty for every other type (the text as it is).
vcl::String FormatoValor(const vcl::TField* f, const vcl::String& integerFormat);
// The field's value through that format, or its text.
vcl::String TextoValor(const vcl::TField* f, const vcl::String& integerFormat);

}  // namespace vxwidget
