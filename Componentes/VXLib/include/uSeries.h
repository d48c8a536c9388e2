// The series of a dashboard widget's chart or web chart (TVXWidget, VXWidget.h).
#pragma once

#include "VXColecao.h"
#include "vcl/graphics.h"

enum TStyle { wtpArea, wtpArrow, wtpBar, wtpFastLine, wtpGantt, wtpHorizontalBar, wtpLine, wtpPie, wtpPoint, wtpShape };
enum TBarStyle {
  bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient, bsCone, bsBevel,
  bsSlantCube, bsDiamond, bsInvArrow, bsInvCone, bsCustom, bsRoundRectangle
};

class TSeriesItem : public TVXItemColecao {
public:
  vcl::String Vision;  // the series title
  bool Visible = false;
  vcl::String FieldX;  // result column of the values
  vcl::String FieldY;  // result column of the labels
  TStyle Style = wtpArea;
  vcl::TColor Color = 0;
  TBarStyle BarStyle = bsRectangle;
  int Tag = 0;
  bool ColorEachPoint = false;
  // From another series item: only Vision. Any other source raises the assignment error.
  void Assign(const vcl::TPersistent* Source);
};

class TSeries : public TVXColecao<TSeriesItem> {
public:
  explicit TSeries(vcl::TComponent* AOwner = nullptr) : TVXColecao(AOwner) {}
  // Appends a visible series.
  TSeriesItem* Add();
};
