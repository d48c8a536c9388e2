// The clock every part of the system reads. Tests install a virtual clock and advance it.
#pragma once

#include <functional>

#include "vcl/sysutils.h"

namespace vcl {

// Wall-clock by default; SetClockSource replaces it (nullptr restores the wall clock).
void SetClockSource(std::function<TDateTime()> source);
TDateTime ClockNow();

}  // namespace vcl
