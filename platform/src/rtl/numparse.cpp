// Text to number and the rounding functions.
#include <charconv>
#include <cmath>
#include <limits>

#include "decimal_internal.h"
#include "vcl/sysutils.h"

namespace vcl {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

String InvalidInteger(std::string_view s) { return "'" + String(s) + "' não é um valor inteiro válido"; }
String InvalidFloat(std::string_view s) { return "'" + String(s) + "' não é um valor de ponto flutuante válido"; }

// A regional number: [blanks][sign]digits[,digits][E[sign]digits][blanks]. Fills a plain
// "[-]ddd.ddde[-]ddd" text for the C conversions.
bool ScanNumber(std::string_view s, std::string& plain, bool& negative, std::string& digits, int& intLen,
                long& exp10) {
  const char sep = FormatSettings().DecimalSeparator;
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  digits.clear();
  intLen = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (!point) ++intLen;
    } else if (c == sep && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return false;
  exp10 = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool eneg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    const size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      if (exp10 < 100000) exp10 = exp10 * 10 + (s[i] - '0');
      ++i;
    }
    if (i == start) return false;
    if (eneg) exp10 = -exp10;
  }
  while (i < s.size() && IsBlank(s[i])) ++i;
  if (i != s.size()) return false;
  plain.clear();
  if (negative) plain += '-';
  plain.append(digits, 0, size_t(intLen));
  if (intLen == 0) plain += '0';
  plain += '.';
  plain.append(digits, size_t(intLen));
  plain += '0';
  plain += 'e';
  plain += std::to_string(exp10);
  return true;
}

}  // namespace

bool TryStrToInt(std::string_view s, int64_t& out) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  uint64_t mag = 0;
  const uint64_t limit = neg ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                             : uint64_t(std::numeric_limits<int64_t>::max());
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    if (mag > (limit - uint64_t(d)) / uint64_t(base)) return false;
    mag = mag * uint64_t(base) + uint64_t(d);
  }
  out = neg ? int64_t(0 - mag) : int64_t(mag);
  return true;
}

int64_t StrToInt(std::string_view s) {
  int64_t v;
  if (!TryStrToInt(s, v)) throw EConvertError(InvalidInteger(s));
  return v;
}

int64_t StrToIntDef(std::string_view s, int64_t def) {
  int64_t v;
  return TryStrToInt(s, v) ? v : def;
}

bool TryStrToFloat(std::string_view s, double& out) {
  std::string plain, digits;
  bool neg;
  int intLen;
  long exp10;
  if (!ScanNumber(s, plain, neg, digits, intLen, exp10)) return false;
  double v = 0;
  const char* b = plain.data();
  const char* e = b + plain.size();
  auto res = std::from_chars(b, e, v);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is no value.
    if (exp10 > 0) return false;
    v = neg ? -0.0 : 0.0;
  } else if (res.ec != std::errc() || res.ptr != e) {
    return false;
  }
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

double StrToFloat(std::string_view s) {
  double v;
  if (!TryStrToFloat(s, v)) throw EConvertError(InvalidFloat(s));
  return v;
}

double StrToFloatDef(std::string_view s, double def) {
  double v;
  return TryStrToFloat(s, v) ? v : def;
}

bool TryStrToCurr(std::string_view s, Currency& out) {
  std::string plain, digits;
  bool neg;
  int intLen;
  long exp10;
  if (!ScanNumber(s, plain, neg, digits, intLen, exp10)) return false;
  if (exp10 > 40 || exp10 < -40) {
    // Only zero survives such exponents.
    if (digits.find_first_not_of('0') != std::string::npos && exp10 > 0) return false;
    out = Currency();
    return true;
  }
  const detail::Dec d = detail::RoundDec(detail::MakeDec(digits, intLen + int(exp10)), 4, detail::Tie::ToEven);
  if (d.IsZero()) {
    out = Currency();
    return true;
  }
  // raw = digits scaled so that 4 decimals are integral
  const int scale = d.exp + 4;  // digits of the raw integer
  if (scale > 19) return false;
  unsigned __int128 raw = 0;
  for (int k = 0; k < scale; ++k) {
    raw = raw * 10 + (k < int(d.digits.size()) ? unsigned(d.digits[size_t(k)] - '0') : 0u);
  }
  const unsigned __int128 limit = neg ? (unsigned __int128)(uint64_t(INT64_MAX) + 1) : INT64_MAX;
  if (raw > limit) return false;
  out = Currency::FromRaw(neg ? int64_t(0 - uint64_t(raw)) : int64_t(raw));
  return true;
}

Currency StrToCurr(std::string_view s) {
  Currency c;
  if (!TryStrToCurr(s, c)) throw EConvertError(InvalidFloat(s));
  return c;
}

// ---------------------------------------------------------------- rounding

namespace {
[[noreturn]] void InvalidOp() { throw EInvalidOp("Operação de ponto flutuante inválida"); }
bool FitsInt64(double v) { return v >= -9223372036854775808.0 && v < 9223372036854775808.0; }
long double Pow10(int n) {
  long double f = 1;
  for (int k = 0; k < n; ++k) f *= 10;
  return f;
}
}  // namespace

int64_t Round(double v) {
  const double r = std::nearbyint(v);  // default mode: ties to even
  if (!FitsInt64(r)) InvalidOp();
  return int64_t(r);
}

int64_t Trunc(double v) {
  const double t = std::trunc(v);
  if (!FitsInt64(t)) InvalidOp();
  return int64_t(t);
}

double Frac(double v) { return v - std::trunc(v); }
double Int(double v) { return std::trunc(v); }

double RoundTo(double v, int digit) {
  if (!std::isfinite(v)) return v;
  if (digit < -20 || digit > 20) InvalidOp();
  if (digit >= 0) {
    const long double f = Pow10(digit);
    return double(std::nearbyint(v / f) * f);
  }
  const long double f = Pow10(-digit);
  return double(std::nearbyint(v * f) / f);
}

double SimpleRoundTo(double v, int digit) {
  if (!std::isfinite(v)) return v;
  if (digit < -37 || digit > 37) InvalidOp();
  const long double f = Pow10(digit < 0 ? -digit : digit);
  const long double scaled = digit < 0 ? v * f : v / f;
  const long double q = v < 0 ? std::trunc(scaled - 0.5L) : std::trunc(scaled + 0.5L);
  return double(digit < 0 ? q / f : q * f);
}

}  // namespace vcl

namespace vcl {

bool TryStrToBool(std::string_view s, bool& out) {
  double v;
  if (TryStrToFloat(s, v)) {
    out = v != 0;
    return true;
  }
  if (SameText(s, "True")) {
    out = true;
    return true;
  }
  if (SameText(s, "False")) {
    out = false;
    return true;
  }
  return false;
}

bool StrToBool(std::string_view s) {
  bool b;
  if (!TryStrToBool(s, b)) throw EConvertError("'" + String(s) + "' não é um valor booleano válido");
  return b;
}

String BoolToStr(bool b, bool useBoolStrs) {
  if (useBoolStrs) return b ? "True" : "False";
  return b ? "-1" : "0";
}

}  // namespace vcl
