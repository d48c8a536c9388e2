// Number to text: FloatToStr, FormatFloat, FormatFloatC, CurrToStr, FormatCurr.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "decimal_internal.h"
#include "vcl/sysutils.h"

namespace vcl {

namespace detail {

Dec MakeDec(std::string digits, int intLen) {
  size_t lead = 0;
  while (lead < digits.size() && digits[lead] == '0') ++lead;
  if (lead == digits.size()) return {};
  size_t end = digits.size();
  while (digits[end - 1] == '0') --end;
  Dec d;
  d.digits = digits.substr(lead, end - lead);
  d.exp = intLen - int(lead);
  return d;
}

Dec RoundDec(const Dec& d, int decimals, Tie tie) {
  if (d.IsZero()) return d;
  const long pos = long(d.exp) + decimals;  // digits kept
  if (pos >= long(d.digits.size())) return d;
  if (pos < 0) return {};
  const char next = d.digits[size_t(pos)];
  bool up = next > '5' || (next == '5' && (tie == Tie::AwayFromZero || size_t(pos) + 1 < d.digits.size()));
  if (!up && next == '5' && tie == Tie::ToEven) {
    // an exact tie: round to the even neighbour
    up = pos > 0 && ((d.digits[size_t(pos) - 1] - '0') & 1);
  }
  std::string kept = d.digits.substr(0, size_t(pos));
  if (!up) return MakeDec(kept, d.exp);
  long i = pos - 1;
  while (i >= 0 && kept[size_t(i)] == '9') kept[size_t(i--)] = '0';
  if (i < 0) return MakeDec("1" + kept, d.exp + 1);
  ++kept[size_t(i)];
  return MakeDec(kept, d.exp);
}

Dec ExactDec(double a) {
  a = std::fabs(a);
  if (a == 0 || !std::isfinite(a)) return {};
  // glibc prints the exact binary value when asked for enough digits (at most 1074 decimals).
  static thread_local char buf[1500];
  const int n = std::snprintf(buf, sizeof buf, "%.1080f", a);
  std::string s(buf, size_t(n));
  const size_t dot = s.find('.');
  const int intLen = int(dot);
  s.erase(dot, 1);
  return MakeDec(std::move(s), intLen);
}

namespace {
using u128 = unsigned __int128;

std::string U128ToString(u128 v) {
  char buf[48];
  int i = 48;
  do {
    buf[--i] = char('0' + int(v % 10));
    v /= 10;
  } while (v);
  return std::string(buf + i, size_t(48 - i));
}

int BitLength(u128 v) {
  int n = 0;
  while (v) {
    ++n;
    v >>= 1;
  }
  return n;
}
}  // namespace

Dec RoundBinary(double a, int decimals) {
  a = std::fabs(a);
  if (a == 0 || !std::isfinite(a)) return {};
  if (decimals >= 0 && decimals <= 22) {
    int e2;
    const double f = std::frexp(a, &e2);  // a = f * 2^e2, f in [0.5, 1)
    const auto m = static_cast<uint64_t>(std::ldexp(f, 53));
    const int shift = e2 - 53;  // a = m * 2^shift exactly
    u128 n = m;
    for (int k = 0; k < decimals; ++k) n *= 10;
    bool fast = true;
    u128 q = 0;
    if (shift >= 0) {
      if (BitLength(n) + shift <= 127)
        q = n << shift;
      else
        fast = false;
    } else {
      const int s = -shift;
      if (s >= 128) {
        q = 0;  // n < 2^127 <= half a unit
      } else {
        q = n >> s;
        const u128 rem = n & ((u128(1) << s) - 1);
        if (rem >= (u128(1) << (s - 1))) ++q;  // a tie goes away from zero
      }
    }
    if (fast) {
      if (q == 0) return {};
      std::string digits = U128ToString(q);
      const int intLen = int(digits.size()) - decimals;
      return MakeDec(std::move(digits), intLen);
    }
  }
  return RoundDec(ExactDec(a), decimals);
}

Dec RoundBinarySig(double a, int sig) {
  a = std::fabs(a);
  if (a == 0 || !std::isfinite(a)) return {};
  if (sig < 1) sig = 1;
  int e = int(std::floor(std::log10(a))) + 1;  // estimate: 10^(e-1) <= a < 10^e
  for (int tries = 0; tries < 4; ++tries) {
    // An exponent one lower would keep one digit more; a result that stays below 10^(e-1) shows it.
    const Dec lower = RoundBinary(a, sig - e + 1);
    if (!lower.IsZero() && lower.exp < e) {
      --e;
      continue;
    }
    Dec r = RoundBinary(a, sig - e);
    if (int(r.digits.size()) > sig) {
      ++e;
      continue;
    }
    return r;
  }
  return RoundDec(ExactDec(a), sig - e);
}

Dec CurrencyDec(int64_t raw) {
  uint64_t u = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
  std::string digits = std::to_string(u);
  const int intLen = int(digits.size()) - 4;
  return MakeDec(std::move(digits), intLen);
}

}  // namespace detail

using detail::Dec;

namespace {

// Plain or scientific text of a decimal, the way the general format writes it.
String GeneralText(const Dec& d, bool negative, int precision) {
  if (d.IsZero()) return "0";
  const char sep = FormatSettings().DecimalSeparator;
  String r;
  if (negative) r += '-';
  if (d.exp > precision || d.exp < -3) {
    r += d.digits[0];
    if (d.digits.size() > 1) {
      r += sep;
      r.append(d.digits, 1);
    }
    r += 'E';
    r += std::to_string(d.exp - 1);
    return r;
  }
  if (d.exp <= 0) {
    r += '0';
    r += sep;
    r.append(size_t(-d.exp), '0');
    r += d.digits;
    return r;
  }
  if (int(d.digits.size()) <= d.exp) {
    r += d.digits;
    r.append(size_t(d.exp) - d.digits.size(), '0');
    return r;
  }
  r.append(d.digits, 0, size_t(d.exp));
  r += sep;
  r.append(d.digits, size_t(d.exp));
  return r;
}

// Where the digits of a formatted number come from.
struct NumberSource {
  enum class Kind { Binary, Decimal } kind;
  double binary = 0;
  Dec decimal;
  bool negative = false;
  bool zero = false;

  Dec Round(int decimals) const {
    return kind == Kind::Binary ? detail::RoundBinary(binary, decimals) : detail::RoundDec(decimal, decimals);
  }
  Dec RoundSig(int sig) const {
    if (kind == Kind::Binary) return detail::RoundBinarySig(binary, sig);
    return decimal.IsZero() ? decimal : detail::RoundDec(decimal, sig - decimal.exp);
  }
};

struct SectionInfo {
  int intPlaces = 0;        // digit placeholders before the decimal point
  int decPlaces = 0;        // digit placeholders after it
  int lastZeroDec = 0;      // decimals always shown (up to the last '0')
  bool thousands = false;
  bool scientific = false;
  bool hasPoint = false;
};

// Splits at ';' outside quotes.
std::vector<std::string_view> SplitSections(std::string_view f) {
  std::vector<std::string_view> out;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      out.push_back(f.substr(start, i - start));
      start = i + 1;
      if (out.size() == 2) break;  // the third section runs to the end
    }
  }
  out.push_back(f.substr(start));
  return out;
}

SectionInfo ScanSection(std::string_view s) {
  SectionInfo info;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    switch (c) {
      case '\'':
      case '"': {
        const size_t end = s.find(c, i + 1);
        i = end == std::string_view::npos ? s.size() : end;
        break;
      }
      case '0':
      case '#':
        if (info.hasPoint) {
          ++info.decPlaces;
          if (c == '0') info.lastZeroDec = info.decPlaces;
        } else {
          ++info.intPlaces;
        }
        break;
      case '.':
        if (!info.scientific) info.hasPoint = true;
        break;
      case ',': info.thousands = true; break;
      case 'E':
      case 'e':
        if (i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') && !info.scientific) {
          info.scientific = true;
          i += 2;
          while (i < s.size() && s[i] == '0') ++i;
          --i;
        }
        break;
      default: break;
    }
  }
  if (info.scientific) info.thousands = false;
  return info;
}

String ApplySection(std::string_view s, const SectionInfo& info, const Dec& r, bool minus, int sciExp) {
  const TFormatSettings& fs = FormatSettings();
  // Integer and fraction digits of the rounded number.
  std::string intDigits;
  if (info.scientific) {
    intDigits = r.digits.substr(0, std::min<size_t>(r.digits.size(), size_t(info.intPlaces)));
    intDigits.append(size_t(info.intPlaces) - intDigits.size(), '0');
  } else if (r.exp > 0) {
    intDigits = r.digits.substr(0, std::min<size_t>(r.digits.size(), size_t(r.exp)));
    intDigits.append(size_t(r.exp) - intDigits.size(), '0');
  }
  const int fracStart = info.scientific ? info.intPlaces : r.exp;  // digit index of the first decimal
  std::string frac(size_t(info.decPlaces), '0');
  for (int k = 0; k < info.decPlaces; ++k) {
    const long idx = long(fracStart) + k;
    if (idx >= 0 && idx < long(r.digits.size())) frac[size_t(k)] = r.digits[size_t(idx)];
  }
  int shown = info.decPlaces;
  while (shown > info.lastZeroDec && frac[size_t(shown) - 1] == '0') --shown;

  String out;
  if (minus) out += '-';
  const int intLen = int(intDigits.size());
  int delta = intLen - info.intPlaces;      // extra digits (>0) or missing ones (<0)
  int place = std::max(intLen, info.intPlaces);  // integer positions still to write
  size_t next = 0;                          // next integer digit to write
  bool pointDone = false;
  int decWritten = 0;
  auto put = [&](char ch) {
    out += ch;
    if (info.thousands && place > 1 && place % 3 == 1) out += fs.ThousandSeparator;
    --place;
  };
  auto flushInt = [&] {
    while (next < intDigits.size()) put(intDigits[next++]);
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    switch (c) {
      case '\'':
      case '"': {
        const size_t end = s.find(c, i + 1);
        const size_t stop = end == std::string_view::npos ? s.size() : end;
        out.append(s.substr(i + 1, stop - i - 1));
        i = stop;
        break;
      }
      case '0':
      case '#':
        if (!pointDone) {
          if (delta < 0) {
            ++delta;
            if (c == '0')
              put('0');
            else
              --place;
          } else {
            int count = 1 + delta;
            delta = 0;
            while (count-- > 0 && next < intDigits.size()) put(intDigits[next++]);
          }
        } else {
          if (decWritten < shown) out += frac[size_t(decWritten)];
          ++decWritten;
        }
        break;
      case '.':
        if (!pointDone && info.hasPoint) {
          flushInt();
          pointDone = true;
          if (shown > 0) out += fs.DecimalSeparator;
        }
        break;
      case ',': break;
      case 'E':
      case 'e':
        if (info.scientific && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
          flushInt();
          pointDone = true;
          out += c;
          const char sign = s[i + 1];
          if (sciExp < 0)
            out += '-';
          else if (sign == '+')
            out += '+';
          i += 2;
          int zeros = 0;
          while (i < s.size() && s[i] == '0') {
            ++zeros;
            ++i;
          }
          --i;
          String e = std::to_string(sciExp < 0 ? -sciExp : sciExp);
          if (int(e.size()) < std::min(zeros, 4)) e.insert(0, size_t(std::min(zeros, 4)) - e.size(), '0');
          out += e;
        } else {
          out += c;
        }
        break;
      default: out += c; break;
    }
  }
  return out;
}

String FormatNumber(std::string_view pattern, const NumberSource& src) {
  const auto sections = SplitSections(pattern);
  auto nonEmpty = [&](size_t i) { return i < sections.size() && !sections[i].empty(); };
  size_t idx = src.zero ? 2 : (src.negative ? 1 : 0);
  if (!nonEmpty(idx)) idx = 0;
  bool minus = src.negative && idx == 0;
  std::string_view sec = sections[idx];
  SectionInfo info = ScanSection(sec);
  Dec r;
  int sciExp = 0;
  if (!src.zero) {
    if (info.scientific) {
      r = src.RoundSig(std::max(1, info.intPlaces + info.decPlaces));
      sciExp = r.IsZero() ? 0 : r.exp - info.intPlaces;
    } else {
      r = src.Round(info.decPlaces);
    }
    if (r.IsZero()) {
      // A value that rounds to zero is written as zero, without a sign.
      minus = false;
      if (nonEmpty(2)) {
        idx = 2;
        sec = sections[2];
        info = ScanSection(sec);
      } else if (idx == 1) {
        idx = 0;
        sec = sections[0];
        info = ScanSection(sec);
      }
    }
  }
  return ApplySection(sec, info, r, minus, sciExp);
}

}  // namespace

String FloatToStr(double v) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  return GeneralText(detail::RoundBinarySig(v, 15), v < 0, 15);
}

String CurrToStr(Currency v) { return GeneralText(detail::CurrencyDec(v.raw), v.raw < 0, 19); }

String FormatFloat(std::string_view pattern, double v) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  if (pattern.empty()) return FloatToStr(v);
  NumberSource src{NumberSource::Kind::Binary, v, {}, v < 0, v == 0};
  return FormatNumber(pattern, src);
}

String FormatFloatC(std::string_view pattern, double v) {
  if (pattern.empty() || !std::isfinite(v)) return FormatFloat(pattern, v);
  // Decimals of the pattern: what follows its first point (or the pattern itself), 9 at most.
  const int point = Pos(".", pattern);
  const int decimals = Length(Trim(Copy(pattern, point + 1, 9)));
  // The value's decimal text, from its decimal comma (or its start), 9 characters at most.
  const String text = FloatToStr(v);
  const int comma = Pos(String(1, FormatSettings().DecimalSeparator), text);
  const String digits = Trim(Copy(text, comma + 1, 9));
  // A 5 just past the decimals is a tie on the text, which the stored value may miss by a hair:
  // nudge the value up before the ordinary rounding.
  if (decimals < Length(digits) && Copy(digits, decimals + 1, 1) == "5") v += 0.0000001;
  return FormatFloat(pattern, v);
}

String FormatCurr(std::string_view pattern, Currency v) {
  if (pattern.empty()) return CurrToStr(v);
  NumberSource src{NumberSource::Kind::Decimal, 0, detail::CurrencyDec(v.raw), v.raw < 0, v.raw == 0};
  return FormatNumber(pattern, src);
}

}  // namespace vcl
