// Shared pieces of the Firebird and PostgreSQL drivers.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/dbdriver.h"

namespace vcl::dbi {

std::unique_ptr<IDbConnection> CreateFbConnection();
std::unique_ptr<IDbConnection> CreatePgConnection();

// Days since 1970-01-01 of a civil date, and back.
int64_t DaysFromCivil(int y, int m, int d);
void CivilFromDays(int64_t z, int& y, int& m, int& d);
// TDateTime <-> whole days since 1899-12-30 and milliseconds of the day (negative dates keep the
// time as a positive fraction, as the run time did).
TDateTime MakeDateTime(int64_t days, int64_t msOfDay);
void SplitDateTime(TDateTime dt, int64_t& days, int64_t& msOfDay);

// A Variant of a mapped type from an exact decimal: unscaled value and scale (digits after point).
Variant ExactToVariant(TDbDataType mapped, int64_t unscaled, int scale);
// Same from decimal text ("-123.4500"); for numbers beyond 64 bits.
Variant DecimalTextToVariant(TDbDataType mapped, const char* text, int scale);

String UpperAscii(std::string_view s);
[[noreturn]] void ThrowUsage(const String& msg);

}  // namespace vcl::dbi
