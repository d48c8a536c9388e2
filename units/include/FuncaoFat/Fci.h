// The import-content sheet (FCI) number of an item sold to another state.
#pragma once

#include "vcl/sysutils.h"

namespace FuncaoFat {

using vcl::String;

// The FCI number (NOTA_FCI.NRFCI of the latest NRANO_MES that has one) of the item of that type
// ("P" product, "M" material) and code, with its import-content percentage in Percentual; empty
// and 0 unless UF differs from the company's state, company parameter FAT 130 is "S" and the origin
// begins with 3, 4, 5 or 8, or when the number lacks the form of 36 characters with "-" at 9, 14,
// 19 and 24. Database errors pass to the caller.
String BuscaNrFCI(const String& Tipo, const String& Codigo, const String& Origem, const String& UF,
                  double& Percentual);

}  // namespace FuncaoFat
