#include "vcl/variant.h"

#include <cmath>

namespace vcl {

namespace {
bool IsNumberKind(Variant::Kind k) {
  return k == Variant::Kind::Int || k == Variant::Kind::Float || k == Variant::Kind::Curr;
}
const std::string kEmpty;
}  // namespace

String Variant::AsString() const {
  switch (kind()) {
    case Kind::Null: return {};
    case Kind::Bool: return GetBool() ? "True" : "False";
    case Kind::Int: return IntToStr(GetInt());
    case Kind::Float: return FloatToStr(GetFloat());
    case Kind::Curr: return CurrToStr(GetCurr());
    case Kind::Text: return GetText();
    case Kind::Date: {
      TDateTime d = GetDate();
      if (d == 0) return {};
      return DateTimeToStr(d);
    }
    case Kind::Blob: return std::get<Bytes>(v_).data;
  }
  return {};
}

int64_t Variant::AsInteger() const {
  switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Bool: return GetBool() ? 1 : 0;
    case Kind::Int: return GetInt();
    case Kind::Float: return Round(GetFloat());
    case Kind::Curr: return Round(GetCurr().ToDouble());
    case Kind::Text: {
      String t = Trim(GetText());
      if (t.empty()) return 0;
      int64_t i;
      if (TryStrToInt(t, i)) return i;
      return Round(StrToFloat(t));
    }
    case Kind::Date: return Trunc(GetDate());
    case Kind::Blob: return StrToInt(std::get<Bytes>(v_).data);
  }
  return 0;
}

double Variant::AsFloat() const {
  switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Bool: return GetBool() ? 1 : 0;
    case Kind::Int: return double(GetInt());
    case Kind::Float: return GetFloat();
    case Kind::Curr: return GetCurr().ToDouble();
    case Kind::Text: {
      String t = Trim(GetText());
      return t.empty() ? 0.0 : StrToFloat(t);
    }
    case Kind::Date: return GetDate();
    case Kind::Blob: return StrToFloat(std::get<Bytes>(v_).data);
  }
  return 0;
}

Currency Variant::AsCurrency() const {
  switch (kind()) {
    case Kind::Curr: return GetCurr();
    case Kind::Int: return Currency(GetInt());
    case Kind::Text: {
      String t = Trim(GetText());
      return t.empty() ? Currency() : StrToCurr(t);
    }
    default: return Currency(AsFloat());
  }
}

bool Variant::AsBoolean() const {
  switch (kind()) {
    case Kind::Null: return false;
    case Kind::Bool: return GetBool();
    case Kind::Text: {
      const String& t = GetText();
      bool b;
      if (TryStrToBool(t, b)) return b;
      // the system's own switches
      if (t == "S" || t == "s" || t == "T") return true;
      if (t == "N" || t == "n" || t == "F" || t.empty()) return false;
      throw EConvertError("'" + t + "' não é um valor booleano válido");
    }
    default: return AsFloat() != 0;
  }
}

TDateTime Variant::AsDateTime() const {
  switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Date: return GetDate();
    case Kind::Text: {
      String t = Trim(GetText());
      return t.empty() ? 0 : StrToDateTime(t);
    }
    default: return AsFloat();
  }
}

const std::string& Variant::AsBytes() const {
  if (kind() == Kind::Blob) return std::get<Bytes>(v_).data;
  if (kind() == Kind::Text) return GetText();
  return kEmpty;
}

bool Variant::operator==(const Variant& o) const {
  if (IsNumberKind(kind()) && IsNumberKind(o.kind())) {
    if (kind() == Kind::Int && o.kind() == Kind::Int) return GetInt() == o.GetInt();
    if (kind() == Kind::Curr && o.kind() == Kind::Curr) return GetCurr() == o.GetCurr();
    return AsFloat() == o.AsFloat();
  }
  return v_ == o.v_;
}

int Variant::Compare(const Variant& o) const {
  if (IsNull() || o.IsNull()) return int(!IsNull()) - int(!o.IsNull());
  if ((IsNumberKind(kind()) || kind() == Kind::Date || kind() == Kind::Bool) &&
      (IsNumberKind(o.kind()) || o.kind() == Kind::Date || o.kind() == Kind::Bool)) {
    if (kind() == Kind::Int && o.kind() == Kind::Int) return GetInt() < o.GetInt() ? -1 : GetInt() > o.GetInt();
    double a = AsFloat(), b = o.AsFloat();
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  const String a = AsString(), b = o.AsString();
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace vcl
