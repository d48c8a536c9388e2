#include "VXBoundLabel.h"

void VXPlaceBoundLabel(vcl::TControl& e, vcl::TControl& l, vcl::TLabelPosition pos, int spacing) {
  int x = e.Left(), y = e.Top();
  switch (pos) {
    case vcl::lpAbove: y = e.Top() - l.Height() - spacing; break;
    case vcl::lpBelow: y = e.Top() + e.Height() + spacing; break;
    case vcl::lpLeft:
      x = e.Left() - l.Width() - spacing;
      y = e.Top() + (e.Height() - l.Height()) / 2;
      break;
    case vcl::lpRight:
      x = e.Left() + e.Width() + spacing;
      y = e.Top() + (e.Height() - l.Height()) / 2;
      break;
  }
  l.SetBounds(x, y, l.Width(), l.Height());
}
