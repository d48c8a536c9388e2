// Helpers of the invoicing functions (private to modCommon).
#pragma once

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace FuncaoFat::detalhe {

// Money rounded as the invoicing functions do: formatted with "0.00" and read back.
inline double Arredonda2(double v) { return vcl::StrToFloat(vcl::FormatFloat("0.00", v)); }
// The same with the half-up rounding of FormatFloatC.
inline double Arredonda2C(double v) { return vcl::StrToFloat(vcl::FormatFloatC("0.00", v)); }

// A column's text as stored, untrimmed (null gives "").
inline vcl::String Bruto(const vcl::Variant& v) { return v.IsNull() ? vcl::String() : v.AsString(); }

}  // namespace FuncaoFat::detalhe
