// Dates and times: TDateTime is days since 1899-12-30 with the time as the fraction.
#include <algorithm>
#include <cmath>

#include "vcl/clock.h"
#include "vcl/sysutils.h"

namespace vcl {

namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

const int64_t kEpoch = DaysFromCivil(1899, 12, 30);

// Whole days and milliseconds of the day, rounded to the millisecond as the original did.
void Split(TDateTime t, int64_t& days, int64_t& ms) {
  const double total = std::nearbyint(t * double(kMsPerDay));
  const auto all = int64_t(total);
  days = all / kMsPerDay;  // toward zero: -1.25 is day -1 at 06:00
  ms = (all < 0 ? -all : all) % kMsPerDay;
}

struct Parts {
  int year, month, day, hour, min, sec, msec, dow;  // dow: 1 = Sunday
};

Parts Decode(TDateTime t) {
  int64_t days, ms;
  Split(t, days, ms);
  Parts p{};
  CivilFromDays(days + kEpoch, p.year, p.month, p.day);
  p.hour = int(ms / 3600000);
  p.min = int(ms / 60000 % 60);
  p.sec = int(ms / 1000 % 60);
  p.msec = int(ms % 1000);
  p.dow = int(((days + 6) % 7 + 7) % 7) + 1;
  return p;
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
    return false;
  out = double(DaysFromCivil(year, unsigned(month), unsigned(day)) - kEpoch);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime d;
  if (!TryEncodeDate(year, month, day, d)) throw EConvertError("Argumento inválido para codificar data");
  return d;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
    throw EConvertError("Argumento inválido para codificar hora");
  return double(((int64_t(hour) * 60 + min) * 60 + sec) * 1000 + msec) / double(kMsPerDay);
}

void DecodeDate(TDateTime d, int& year, int& month, int& day) {
  const Parts p = Decode(d);
  year = p.year;
  month = p.month;
  day = p.day;
}

void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec) {
  const Parts p = Decode(d);
  hour = p.hour;
  min = p.min;
  sec = p.sec;
  msec = p.msec;
}

int DayOfWeek(TDateTime d) { return Decode(d).dow; }

TDateTime DateOf(TDateTime d) {
  int64_t days, ms;
  Split(d, days, ms);
  return double(days);
}

TDateTime TimeOf(TDateTime d) {
  int64_t days, ms;
  Split(d, days, ms);
  return double(ms) / double(kMsPerDay);
}

namespace {
TDateTime Combine(TDateTime date, TDateTime time) { return date < 0 ? date - time : date + time; }
}  // namespace

TDateTime IncMonth(TDateTime d, int months) {
  const Parts p = Decode(d);
  int64_t total = int64_t(p.year) * 12 + (p.month - 1) + months;
  int y = int(total / 12), m = int(total % 12) + 1;
  if (m < 1) {
    m += 12;
    --y;
  }
  const int day = std::min(p.day, DaysInAMonth(y, m));
  return Combine(EncodeDate(y, m, day), TimeOf(d));
}

TDateTime StartOfTheMonth(TDateTime d) {
  const Parts p = Decode(d);
  return EncodeDate(p.year, p.month, 1);
}

TDateTime EndOfTheMonth(TDateTime d) {
  const Parts p = Decode(d);
  return Combine(EncodeDate(p.year, p.month, DaysInAMonth(p.year, p.month)), EncodeTime(23, 59, 59, 999));
}

// ---------------------------------------------------------------- formatting

namespace {

void Pad(String& out, int v, int width) {
  char buf[12];
  int i = 12;
  unsigned u = unsigned(v < 0 ? -v : v);
  do {
    buf[--i] = char('0' + u % 10);
    u /= 10;
  } while (u);
  while (12 - i < width) buf[--i] = '0';
  out.append(buf + i, size_t(12 - i));
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool StartsWithNoCase(std::string_view s, size_t i, std::string_view w) {
  if (s.size() - i < w.size()) return false;
  for (size_t k = 0; k < w.size(); ++k)
    if (Lower(s[i + k]) != Lower(w[k])) return false;
  return true;
}

bool HasAmPm(std::string_view f) {
  char quote = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (StartsWithNoCase(f, i, "am/pm") || StartsWithNoCase(f, i, "a/p") ||
               StartsWithNoCase(f, i, "ampm")) {
      return true;
    }
  }
  return false;
}

void FormatInto(String& out, std::string_view f, const Parts& p, TDateTime t, int depth) {
  const TFormatSettings& fs = FormatSettings();
  const bool twelve = HasAmPm(f);
  char last = 0;  // the previous date/time letter, for m after h
  size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    const char lc = Lower(c);
    // A run of one letter is one token: its length picks the form, and the whole run is used up.
    size_t n = 1;
    while (i + n < f.size() && Lower(f[i + n]) == lc) ++n;
    switch (lc) {
      case '\'':
      case '"': {
        const size_t end = f.find(c, i + 1);
        const size_t stop = end == std::string_view::npos ? f.size() : end;
        out.append(f.substr(i + 1, stop - i - 1));
        i = stop + 1;
        continue;
      }
      case 'd': {
        const size_t k = std::min<size_t>(n, 6);
        if (k == 1) out += std::to_string(p.day);
        else if (k == 2) Pad(out, p.day, 2);
        else if (k == 3) out += fs.ShortDayNames[p.dow - 1];
        else if (k == 4) out += fs.LongDayNames[p.dow - 1];
        else if (depth < 2) FormatInto(out, k == 5 ? fs.ShortDateFormat : fs.LongDateFormat, p, t, depth + 1);
        last = 'd';
        break;
      }
      case 'm': {
        const size_t k = std::min<size_t>(n, 4);
        if (last == 'h' && k <= 2) {
          if (k == 1) out += std::to_string(p.min);
          else Pad(out, p.min, 2);
        } else if (k == 1) {
          out += std::to_string(p.month);
        } else if (k == 2) {
          Pad(out, p.month, 2);
        } else if (k == 3) {
          out += fs.ShortMonthNames[p.month - 1];
        } else {
          out += fs.LongMonthNames[p.month - 1];
        }
        last = 'm';
        break;
      }
      case 'y':
        if (n <= 2) Pad(out, p.year % 100, 2);
        else Pad(out, p.year, 4);
        last = 'y';
        break;
      case 'h': {
        int h = p.hour;
        if (twelve) {
          h %= 12;
          if (h == 0) h = 12;
        }
        if (n == 1) out += std::to_string(h);
        else Pad(out, h, 2);
        last = 'h';
        break;
      }
      case 'n':
        if (n == 1) out += std::to_string(p.min);
        else Pad(out, p.min, 2);
        last = 'n';
        break;
      case 's':
        if (n == 1) out += std::to_string(p.sec);
        else Pad(out, p.sec, 2);
        last = 's';
        break;
      case 'z':  // one "z": no leading zeros; any longer run: three digits
        if (n >= 2) Pad(out, p.msec, 3);
        else out += std::to_string(p.msec);
        last = 'z';
        break;
      case 't':
        if (depth < 2) FormatInto(out, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, t, depth + 1);
        last = 't';
        break;
      case 'c':
        if (depth < 2) {
          FormatInto(out, fs.ShortDateFormat, p, t, depth + 1);
          if (p.hour || p.min || p.sec || p.msec) {
            out += ' ';
            FormatInto(out, fs.LongTimeFormat, p, t, depth + 1);
          }
        }
        last = 'c';
        break;
      case 'a':
        if (StartsWithNoCase(f, i, "am/pm")) {
          const bool pm = p.hour >= 12;
          out.append(f.substr(i + (pm ? 3 : 0), 2));
          n = 5;
        } else if (StartsWithNoCase(f, i, "a/p")) {
          out += f[i + (p.hour >= 12 ? 2 : 0)];
          n = 3;
        } else if (StartsWithNoCase(f, i, "ampm")) {
          out += p.hour >= 12 ? "PM" : "AM";
          n = 4;
        } else {
          out += c;
          n = 1;
        }
        break;
      case '/':
        n = 1;
        out += fs.DateSeparator;
        break;
      case ':':
        n = 1;
        out += fs.TimeSeparator;
        break;
      default:
        n = 1;
        out += c;
        break;
    }
    i += n;
  }
}

}  // namespace

String FormatDateTime(std::string_view pattern, TDateTime d) {
  String out;
  const Parts p = Decode(d);
  FormatInto(out, pattern.empty() ? std::string_view("c") : pattern, p, d, 0);
  return out;
}

String DateToStr(TDateTime d) { return FormatDateTime(FormatSettings().ShortDateFormat, d); }
String TimeToStr(TDateTime d) { return FormatDateTime(FormatSettings().LongTimeFormat, d); }
String DateTimeToStr(TDateTime d) { return FormatDateTime("c", d); }

// ---------------------------------------------------------------- parsing

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Strip(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Reads 1..4 digits; `len` receives how many.
bool ReadNumber(std::string_view s, size_t& i, int& v, int& len) {
  v = 0;
  len = 0;
  while (i < s.size() && IsDigit(s[i]) && len < 4) {
    v = v * 10 + (s[i++] - '0');
    ++len;
  }
  return len > 0;
}

int CurrentYear() {
  int y, m, d;
  DecodeDate(ClockNow(), y, m, d);
  return y;
}

// Two-digit years fall in the hundred years that start 50 years before the current one.
int ExpandYear(int y) {
  const int base = CurrentYear() - 50;
  y += base / 100 * 100;
  if (y < base) y += 100;
  return y;
}

bool ParseDate(std::string_view s, TDateTime& out) {
  s = Strip(s);
  if (s.empty()) return false;
  int a, b, c, la, lb, lc;
  size_t i = 0;
  if (!ReadNumber(s, i, a, la)) return false;
  // ISO yyyy-mm-dd
  if (la == 4 && i < s.size() && s[i] == '-') {
    ++i;
    if (!ReadNumber(s, i, b, lb) || i >= s.size() || s[i] != '-') return false;
    ++i;
    if (!ReadNumber(s, i, c, lc) || i != s.size()) return false;
    return TryEncodeDate(a, b, c, out);
  }
  const char sep = FormatSettings().DateSeparator;
  int num[3] = {a, 0, 0}, len[3] = {la, 0, 0}, count = 1;
  while (count < 3 && i < s.size() && s[i] == sep) {
    ++i;
    if (!ReadNumber(s, i, num[count], len[count])) return false;
    ++count;
  }
  if (count < 2 || i != s.size()) return false;
  // Order of day, month and year in the regional short date format.
  const String& f = FormatSettings().ShortDateFormat;
  const size_t fd = f.find_first_of("dD"), fm = f.find_first_of("mM"), fy = f.find_first_of("yY");
  int day, month, year;
  if (count == 2) {  // day and month of the current year
    const bool monthFirst = fm < fd;
    day = num[monthFirst ? 1 : 0];
    month = num[monthFirst ? 0 : 1];
    year = CurrentYear();
  } else {
    const int pd = int(fd > fm) + int(fd > fy), pm = int(fm > fd) + int(fm > fy), py = int(fy > fd) + int(fy > fm);
    if (pd == pm || pd == py || pm == py) return false;
    day = num[pd];
    month = num[pm];
    year = len[py] <= 2 ? ExpandYear(num[py]) : num[py];
  }
  return TryEncodeDate(year, month, day, out);
}

bool ParseTime(std::string_view s, TDateTime& out) {
  s = Strip(s);
  if (s.empty()) return false;
  int h, m = 0, sec = 0, ms = 0, len;
  size_t i = 0;
  if (!ReadNumber(s, i, h, len) || len > 2) return false;
  const char sep = FormatSettings().TimeSeparator;
  if (i >= s.size() || s[i] != sep) return false;
  ++i;
  if (!ReadNumber(s, i, m, len) || len > 2) return false;
  if (i < s.size() && s[i] == sep) {
    ++i;
    if (!ReadNumber(s, i, sec, len) || len > 2) return false;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
      ++i;
      if (!ReadNumber(s, i, ms, len) || len > 3) return false;
      while (len++ < 3) ms *= 10;
    }
  }
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size()) {
    std::string_view rest = s.substr(i);
    const bool am = StartsWithNoCase(rest, 0, "am") && rest.size() == 2;
    const bool pm = StartsWithNoCase(rest, 0, "pm") && rest.size() == 2;
    if (!am && !pm) return false;
    if (h < 1 || h > 12) return false;
    if (h == 12) h = 0;
    if (pm) h += 12;
  }
  if (h > 23 || m > 59 || sec > 59) return false;
  out = EncodeTime(h, m, sec, ms);
  return true;
}

}  // namespace

bool TryStrToDate(std::string_view s, TDateTime& out) { return ParseDate(s, out); }

TDateTime StrToDate(std::string_view s) {
  TDateTime d;
  if (!ParseDate(s, d)) throw EConvertError("'" + String(s) + "' não é uma data válida");
  return d;
}

TDateTime StrToDateDef(std::string_view s, TDateTime def) {
  TDateTime d;
  return ParseDate(s, d) ? d : def;
}

bool TryStrToTime(std::string_view s, TDateTime& out) { return ParseTime(s, out); }

TDateTime StrToTime(std::string_view s) {
  TDateTime t;
  if (!ParseTime(s, t)) throw EConvertError("'" + String(s) + "' não é uma hora válida");
  return t;
}

bool TryStrToDateTime(std::string_view s, TDateTime& out) {
  const std::string_view t = Strip(s);
  const size_t blank = t.find(' ');
  if (blank == std::string_view::npos) {
    if (ParseDate(t, out)) return true;
    return ParseTime(t, out);
  }
  TDateTime d, tm;
  if (!ParseDate(t.substr(0, blank), d) || !ParseTime(t.substr(blank + 1), tm)) return false;
  out = Combine(d, tm);
  return true;
}

TDateTime StrToDateTime(std::string_view s) {
  TDateTime d;
  if (!TryStrToDateTime(s, d)) throw EConvertError("'" + String(s) + "' não é uma data e hora válida");
  return d;
}

TDateTime Now() { return ClockNow(); }
TDateTime Date() { return DateOf(ClockNow()); }
TDateTime Time() { return TimeOf(ClockNow()); }

}  // namespace vcl
