// The coloured sessions (bands) of a dashboard widget's gauge or web gauge (TVXWidget, VXWidget.h).
#pragma once

#include "VXColecao.h"
#include "vcl/graphics.h"

class TSessionsItem : public TVXItemColecao {
public:
  vcl::TColor Color = 0;
  int PercentStart = 0;  // where the session begins, in percent of the gauge's range
  // From another session item: only Color. Any other source raises the assignment error.
  void Assign(const vcl::TPersistent* Source);
};

class TSessions : public TVXColecao<TSessionsItem> {
public:
  explicit TSessions(vcl::TComponent* AOwner = nullptr) : TVXColecao(AOwner) {}
  TSessionsItem* Add() { return Append(); }
};
