// Shared pieces of the Firebird and PostgreSQL drivers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// Replaces a decoded value by value (made already: nothing can fail), with no temporary Variant
// to move-assign.
template <class T>
void Put(Variant& out, T value) {
  std::destroy_at(&out);
  std::construct_at(&out, std::move(value));
}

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
