// Dates and amounts in words, as receipts print them.
#pragma once

#include "vcl/sysutils.h"

namespace Pagar {

// "15 de MARCO de 2024": day, month name in upper case without accents, year.
vcl::String DataExtenso(vcl::TDateTime d);
// The amount in words, cut to 100 characters.
vcl::String ValorExtenso(double v);

}  // namespace Pagar
