// Numbers and texts as electronic documents (NF-e, NFC-e, CT-e, state-tax guides) carry them.
#pragma once

#include "vcl/sysutils.h"

namespace FuncaoFat {

using vcl::String;

// The system's half-up rounding for money and quantities: the run time's FormatFloatC (the value's
// decimal text rounded half up, decimal comma): FormatFloatC("0.00", 2.675) = "2,68".
using vcl::FormatFloatC;

// The value with a fixed count of decimals (at least one) and a point as decimal separator, rounded
// half up: (1234.5, 2) -> "1234.50"; (5, 0) -> "5.0". No thousands separators.
String FormataPonto(double valor, int decimais);

// The trimmed text reduced to the characters an NF-e accepts (blank, digits, letters, the accented
// letters of Portuguese and a few more, and ( ) { } [ ] , . : + - / | \ * # % $ & @), or with
// somenteNumeros to its digits. The exact text "ISENTO" is returned as it is.
String LimpaCaracterNFe(const String& texto, bool somenteNumeros);

// Whether the CFOP is an import or export: it begins with "3" or "7", or it is one of the export
// sales 1501, 2501, 5501, 5502, 5504, 5505, 6501, 6502, 6504, 6505 (compared as written, untrimmed).
bool NaturezaExp(const String& cfop);

}  // namespace FuncaoFat
