// Unit Contabil: closing-date tests of movements.
#pragma once

#include "vcl/sysutils.h"

namespace Contabil {

// True when a movement of that date is refused, after telling the user why ("Quelvo ERP", information
// icon): a date of 0 or less; with module "IV" (stock) a date on or before the current company's
// inventory closing date EMPRESA.EMP_DTINV. False when the date is free.
bool PeriodoConciliado(vcl::TDateTime Data, const vcl::String& Modulo);

}  // namespace Contabil
