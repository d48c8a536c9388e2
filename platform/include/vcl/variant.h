// A value of any field or parameter: null, boolean, integer, float, money, text, date-time or bytes.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "vcl/sysutils.h"

namespace vcl {

struct NullValue {
  bool operator==(const NullValue&) const = default;
};
// A date-time kept apart from a plain double so that it converts to text as a date.
struct DateValue {
  TDateTime value = 0;
  bool operator==(const DateValue&) const = default;
};
// Raw bytes (blob).
struct Bytes {
  std::string data;
  bool operator==(const Bytes&) const = default;
};

class Variant {
public:
  enum class Kind { Null, Bool, Int, Float, Curr, Text, Date, Blob };

  Variant() = default;
  Variant(NullValue) {}
  Variant(bool v) : v_(v) {}
  Variant(int v) : v_(int64_t(v)) {}
  Variant(long v) : v_(int64_t(v)) {}
  Variant(long long v) : v_(int64_t(v)) {}
  Variant(unsigned v) : v_(int64_t(v)) {}
  Variant(double v) : v_(v) {}
  Variant(Currency v) : v_(v) {}
  Variant(const char* v) : v_(String(v)) {}
  Variant(String v) : v_(std::move(v)) {}
  Variant(std::string_view v) : v_(String(v)) {}
  Variant(DateValue v) : v_(v) {}
  Variant(Bytes v) : v_(std::move(v)) {}
  static Variant FromDate(TDateTime d) { return Variant(DateValue{d}); }

  Kind kind() const { return Kind(v_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsNumeric() const { return kind() == Kind::Int || kind() == Kind::Float || kind() == Kind::Curr; }

  // Conversions as the original run time did them; text converts with the regional format.
  // Null converts to "", 0, false and 0 (the empty date). A text that is no number raises EConvertError.
  String AsString() const;
  int64_t AsInteger() const;
  double AsFloat() const;
  Currency AsCurrency() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  const std::string& AsBytes() const;  // Blob or Text storage; "" otherwise

  // Typed access without conversion (precondition: kind matches).
  bool GetBool() const { return std::get<bool>(v_); }
  int64_t GetInt() const { return std::get<int64_t>(v_); }
  double GetFloat() const { return std::get<double>(v_); }
  Currency GetCurr() const { return std::get<Currency>(v_); }
  const String& GetText() const { return std::get<String>(v_); }
  TDateTime GetDate() const { return std::get<DateValue>(v_).value; }

  // Strict equality of kind and value, except that numbers compare by value.
  bool operator==(const Variant& o) const;
  // Ordering for sorting and filters: null first, numbers by value, text by code points, dates by value.
  int Compare(const Variant& o) const;

private:
  std::variant<NullValue, bool, int64_t, double, Currency, String, DateValue, Bytes> v_;
};

inline const Variant Null{};

}  // namespace vcl
