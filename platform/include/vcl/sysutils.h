// Run-time core: text, numbers, dates, money and exceptions in the Brazilian regional format.
//
// Text is UTF-8 in std::string. The Delphi-style text functions (Length, Copy, Pos, ...) count
// characters (code points), 1-based, so that fixed-width layouts and positions hold for accented
// text; the Byte* variants count bytes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

using String = std::string;
using TDateTime = double;  // days since 1899-12-30; 0 is the empty date

// ---------------------------------------------------------------- exceptions
class Exception : public std::exception {
public:
  explicit Exception(String msg = {}) : Message(std::move(msg)) {}
  const char* what() const noexcept override { return Message.c_str(); }
  String Message;
};
// Silent exception: aborts an operation without a message box.
class EAbort : public Exception {
public:
  using Exception::Exception;
};
class EConvertError : public Exception {
public:
  using Exception::Exception;
};
class EDatabaseError : public Exception {
public:
  using Exception::Exception;
};
class EOutOfRange : public Exception {
public:
  using Exception::Exception;
};
// Arithmetic faults: an invalid operation (overflow of an integer or currency conversion) and a
// division by zero.
class EInvalidOp : public Exception {
public:
  using Exception::Exception;
};
class EZeroDivide : public Exception {
public:
  using Exception::Exception;
};
[[noreturn]] void Abort();

// ---------------------------------------------------------------- Currency
// Fixed point, signed 64-bit scaled by 10000.
struct Currency {
  int64_t raw = 0;
  constexpr Currency() = default;
  static constexpr Currency FromRaw(int64_t r) { Currency c; c.raw = r; return c; }
  Currency(double v);  // rounds to 4 decimals, ties to even (EInvalidOp out of range)
  Currency(int v) : raw(int64_t(v) * 10000) {}
  Currency(int64_t v) : raw(v * 10000) {}
  double ToDouble() const { return double(raw) / 10000.0; }
  explicit operator double() const { return ToDouble(); }
  Currency operator+(Currency o) const { return FromRaw(raw + o.raw); }
  Currency operator-(Currency o) const { return FromRaw(raw - o.raw); }
  Currency operator-() const { return FromRaw(-raw); }
  Currency operator*(Currency o) const;  // rounded to 4 decimals (banker's, as the original run time)
  Currency operator/(Currency o) const;  // EZeroDivide on zero
  Currency& operator+=(Currency o) { raw += o.raw; return *this; }
  Currency& operator-=(Currency o) { raw -= o.raw; return *this; }
  auto operator<=>(const Currency&) const = default;
};

// ---------------------------------------------------------------- regional settings
struct TFormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  String ShortDateFormat = "dd/mm/yyyy";
  String LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
  String ShortTimeFormat = "hh:nn";
  String LongTimeFormat = "hh:nn:ss";
  String CurrencyString = "R$";
  int CurrencyDecimals = 2;
  String ShortMonthNames[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                "jul", "ago", "set", "out", "nov", "dez"};
  String LongMonthNames[12] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                               "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  String ShortDayNames[7] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
  String LongDayNames[7] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                            "quinta-feira", "sexta-feira",   "sábado"};
};
// The process-wide settings (Brazilian by default).
TFormatSettings& FormatSettings();

// ---------------------------------------------------------------- text
int Length(std::string_view s);                            // characters
String Copy(std::string_view s, int index, int count);     // 1-based, characters
int Pos(std::string_view sub, std::string_view s, int offset = 1);  // 0 when absent
String Delete(std::string_view s, int index, int count);
String Insert(std::string_view sub, std::string_view s, int index);
String StringOfChar(char32_t ch, int count);
String Trim(std::string_view s);
String TrimLeft(std::string_view s);
String TrimRight(std::string_view s);
String UpperCase(std::string_view s);     // ASCII letters only
String LowerCase(std::string_view s);     // ASCII letters only
String AnsiUpperCase(std::string_view s); // accent-aware (é -> É)
String AnsiLowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);  // ASCII case-insensitive
int CompareText(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b);  // accent-aware, case-insensitive
bool AnsiSameText(std::string_view a, std::string_view b);
String StringReplace(std::string_view s, std::string_view from, std::string_view to, bool all = true,
                     bool ignoreCase = false);
String QuotedStr(std::string_view s);  // 'it''s'
String IntToStr(int64_t v);
String IntToHex(uint64_t v, int digits);
String PadLeft(std::string_view s, int width, char32_t fill = ' ');   // characters
String PadRight(std::string_view s, int width, char32_t fill = ' ');  // characters
std::vector<String> SplitString(std::string_view s, std::string_view sep);  // whole separator; "" -> none

// Windows-1252 <-> UTF-8. Characters without a code page byte become '?'.
String Utf8ToWin1252(std::string_view utf8);
String Win1252ToUtf8(std::string_view bytes);
// Strips accents: "Ação" -> "Acao".
String RemoveAcentos(std::string_view s);

// ---------------------------------------------------------------- numbers
int64_t StrToInt(std::string_view s);  // EConvertError "'x' não é um valor inteiro válido"
int64_t StrToIntDef(std::string_view s, int64_t def);
bool TryStrToInt(std::string_view s, int64_t& out);
double StrToFloat(std::string_view s);  // regional: decimal comma, no thousands separator
double StrToFloatDef(std::string_view s, double def);
bool TryStrToFloat(std::string_view s, double& out);
Currency StrToCurr(std::string_view s);
bool TryStrToCurr(std::string_view s, Currency& out);
String FloatToStr(double v);                        // 15 significant digits, decimal comma
String CurrToStr(Currency v);
String FormatFloat(std::string_view pattern, double v);   // rounds the exact binary value, ties away
// FormatFloat after a nudge of +0.0000001 when the value's decimal text (15 significant digits) has
// a 5 just past the pattern's decimals: 2.675 -> "2,68", but -2.675 -> "-2,67".
String FormatFloatC(std::string_view pattern, double v);
String FormatCurr(std::string_view pattern, Currency v);
int64_t Round(double v);  // banker's rounding; EInvalidOp beyond 64 bits
int64_t Trunc(double v);
double Frac(double v);
double Int(double v);
double RoundTo(double v, int digit);  // Delphi RoundTo: digit -2 = hundredths, banker's
double SimpleRoundTo(double v, int digit = -2);  // half away from zero on the scaled value
// Booleans: a number (zero false, other true) or the words "True"/"False" in any case.
bool StrToBool(std::string_view s);  // EConvertError "'x' não é um valor booleano válido"
bool TryStrToBool(std::string_view s, bool& out);
String BoolToStr(bool b, bool useBoolStrs = false);  // "-1"/"0", or "True"/"False"

// ---------------------------------------------------------------- dates
TDateTime EncodeDate(int year, int month, int day);  // EConvertError on an invalid date
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
void DecodeDate(TDateTime d, int& year, int& month, int& day);
void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec);
int DayOfWeek(TDateTime d);  // 1 = Sunday
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
TDateTime IncMonth(TDateTime d, int months = 1);
TDateTime StartOfTheMonth(TDateTime d);
TDateTime EndOfTheMonth(TDateTime d);
TDateTime DateOf(TDateTime d);
TDateTime TimeOf(TDateTime d);
String FormatDateTime(std::string_view pattern, TDateTime d);
String DateToStr(TDateTime d);      // dd/mm/yyyy
String TimeToStr(TDateTime d);      // hh:nn:ss
String DateTimeToStr(TDateTime d);  // dd/mm/yyyy hh:nn:ss (time left out at midnight)
// "d/m/yyyy", "d/m/yy" (years within 50 back and 49 ahead of the clock's), "d/m" (this year) or
// "yyyy-mm-dd"; EConvertError "'x' não é uma data válida".
TDateTime StrToDate(std::string_view s);
TDateTime StrToDateDef(std::string_view s, TDateTime def);
bool TryStrToDate(std::string_view s, TDateTime& out);
TDateTime StrToTime(std::string_view s);  // "h:n[:s[.zzz]]" with an optional am/pm
bool TryStrToTime(std::string_view s, TDateTime& out);
TDateTime StrToDateTime(std::string_view s);
bool TryStrToDateTime(std::string_view s, TDateTime& out);

// The clock. Tests replace it (see vcl/clock.h); Now/Date/Time read it.
TDateTime Now();
TDateTime Date();
TDateTime Time();

}  // namespace vcl
