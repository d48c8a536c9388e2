// The caption label that the edits of the library create for themselves.
#pragma once

#include "vcl/extctrls.h"

class TVXBoundLabel : public vcl::TBoundLabel {
public:
  using vcl::TBoundLabel::TBoundLabel;
};

// Position of a bound label beside its edit (halves truncated toward zero).
void VXPlaceBoundLabel(vcl::TControl& edit, vcl::TControl& label, vcl::TLabelPosition pos, int spacing);
