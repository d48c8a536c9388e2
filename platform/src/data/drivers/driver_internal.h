// Shared pieces of the Firebird and PostgreSQL drivers.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "vcl/dbdriver.h"
#include "../db_cells.h"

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

// Replaces a decoded value by value (made already: nothing can fail), with no temporary Variant
// to move-assign.
template <class T>
void Put(Variant& out, T value) {
  std::destroy_at(&out);
  std::construct_at(&out, std::move(value));
}

// Where a decoded value goes: a Variant (Fetch), or a cell of a dataset row (FetchCells).
struct TVariantOut {
  Variant& v;
  void Null() { v = Variant(); }
  void Bool(bool b) { Put(v, b); }
  void Int(int64_t x) { Put(v, x); }
  void Float(double d) { Put(v, d); }
  void Curr(int64_t raw) { Put(v, Currency::FromRaw(raw)); }
  void Date(TDateTime d) { Put(v, DateValue{d}); }
  void Text(const char* p, size_t n) {  // reuses the text buffer of a reused row
    if (v.kind() == Variant::Kind::Text) const_cast<String&>(v.GetText()).assign(p, n);
    else v = Variant(String(p, n));
  }
  void Blob(String&& b) { v = Variant(Bytes{std::move(b)}); }
};

struct TCellOut {
  TCellWriter& w;
  size_t i;
  void Null() { w.Null(i); }
  void Bool(bool b) { w.Bool(i, b); }
  void Int(int64_t x) { w.Int(i, x); }
  void Float(double d) { w.Float(i, d); }
  void Curr(int64_t raw) { w.Curr(i, raw); }
  void Date(TDateTime d) { w.Date(i, d); }
  void Text(const char* p, size_t n) { w.Text(i, p, n); }
  void Blob(String&& b) { w.Blob(i, b.data(), b.size()); }
};

extern const int64_t kPow10[19];

// A value of a mapped type from an exact decimal: unscaled value and scale (digits after point).
template <class Out>
void PutExact(Out& out, TDbDataType mapped, int64_t v, int scale) {
  auto asFloat = [&] { out.Float(scale == 0 ? double(v) : double(v) / double(kPow10[scale])); };
  switch (mapped) {
    case TDbDataType::dtInt16:
    case TDbDataType::dtInt32:
    case TDbDataType::dtInt64:
      out.Int(scale == 0 ? v : v / kPow10[scale]);
      return;
    case TDbDataType::dtSingle:
    case TDbDataType::dtDouble:
      asFloat();
      return;
    case TDbDataType::dtCurrency:
    case TDbDataType::dtBCD:
    case TDbDataType::dtFmtBCD:
      if (mapped != TDbDataType::dtCurrency && scale == 0) {
        out.Int(v);
        return;
      }
      if (scale <= 4) {
        int64_t f = kPow10[4 - scale];
        if (v > INT64_MAX / f || v < INT64_MIN / f) asFloat();
        else out.Curr(v * f);
        return;
      }
      if (mapped == TDbDataType::dtCurrency) {  // rounded to 4 decimals, half away from zero
        int64_t d = kPow10[scale - 4];
        int64_t q = v / d, r = v % d;
        if (2 * (r < 0 ? -r : r) >= d) q += v < 0 ? -1 : 1;
        out.Curr(q);
        return;
      }
      asFloat();
      return;
    case TDbDataType::dtBoolean:
      out.Bool(v != 0);
      return;
    default: {
      String s = std::to_string(v);
      out.Text(s.data(), s.size());
      return;
    }
  }
}

// Same from decimal text ("-123.4500"); for numbers beyond 64 bits.
template <class Out>
void PutDecimalText(Out& out, TDbDataType mapped, const char* text, int scale) {
  // Exact path when the digits fit in 64 bits.
  const char* p = text;
  bool neg = false;
  if (*p == '-' || *p == '+') {
    neg = *p == '-';
    ++p;
  }
  uint64_t acc = 0;  // 19 digits fit
  int digits = 0, frac = 0;
  for (unsigned d; (d = unsigned(*p - '0')) <= 9; ++p, ++digits) acc = acc * 10 + d;
  if (*p == '.')
    for (unsigned d; (d = unsigned(*++p - '0')) <= 9; ++frac) acc = acc * 10 + d;
  digits += frac;
  if (!*p && digits <= 19 && frac <= 18 && acc <= uint64_t(INT64_MAX)) {
    int64_t v = int64_t(acc);
    int useScale = frac;
    // a column scale larger than the text's decimals (PostgreSQL pads, but be safe)
    while (useScale < scale && useScale < 18 && v <= INT64_MAX / 10) {
      v *= 10;
      ++useScale;
    }
    PutExact(out, mapped, neg ? -v : v, useScale);
    return;
  }
  double d = std::strtod(text, nullptr);
  if (mapped == TDbDataType::dtCurrency) out.Curr(int64_t(std::llround(d * 10000.0)));
  else out.Float(d);
}

Variant ExactToVariant(TDbDataType mapped, int64_t unscaled, int scale);
Variant DecimalTextToVariant(TDbDataType mapped, const char* text, int scale);

String UpperAscii(std::string_view s);
[[noreturn]] void ThrowUsage(const String& msg);

// What every driver's statement shares: its text, the parsed parameters, their values and the
// time-out.
class TDbStatementBase : public IDbStatement {
public:
  const String& SQL() const override { return sql_; }
  int ParamCount() const override { return int(parsed_.Names.size()); }
  String ParamName(int i) const override { return parsed_.Names.at(size_t(i)); }
  int ParamIndex(const String& name) const override {
    String up = UpperAscii(name);
    for (size_t i = 0; i < parsed_.Names.size(); ++i)
      if (!parsed_.Names[i].empty() && UpperAscii(parsed_.Names[i]) == up) return int(i);
    return -1;
  }
  void SetParam(int i, const Variant& v) override {
    if (i < 0 || size_t(i) >= values_.size()) ThrowUsage("Índice de parâmetro fora da faixa: " + std::to_string(i));
    values_[size_t(i)] = v;
  }
  void ClearParams() override {
    for (Variant& v : values_) v = Variant();
  }
  void SetTimeout(int ms) override { timeoutMs_ = ms; }

protected:
  explicit TDbStatementBase(const String& sql) : sql_(sql) {}
  String sql_;
  TDbParsedSQL parsed_;
  std::vector<Variant> values_;
  int timeoutMs_ = 0;
};

}  // namespace vcl::dbi
