// Driver-independent parts: factory, mapping rules, parameter parsing and value helpers.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "driver_internal.h"

namespace vcl {

const char* DbDataTypeName(TDbDataType t) {
  switch (t) {
    case TDbDataType::dtUnknown: return "Unknown";
    case TDbDataType::dtBoolean: return "Boolean";
    case TDbDataType::dtInt16: return "Int16";
    case TDbDataType::dtInt32: return "Int32";
    case TDbDataType::dtInt64: return "Int64";
    case TDbDataType::dtSingle: return "Single";
    case TDbDataType::dtDouble: return "Double";
    case TDbDataType::dtCurrency: return "Currency";
    case TDbDataType::dtBCD: return "BCD";
    case TDbDataType::dtFmtBCD: return "FmtBCD";
    case TDbDataType::dtDate: return "Date";
    case TDbDataType::dtTime: return "Time";
    case TDbDataType::dtDateTime: return "DateTime";
    case TDbDataType::dtDateTimeStamp: return "DateTimeStamp";
    case TDbDataType::dtAnsiString: return "AnsiString";
    case TDbDataType::dtWideString: return "WideString";
    case TDbDataType::dtMemo: return "Memo";
    case TDbDataType::dtWideMemo: return "WideMemo";
    case TDbDataType::dtMemoHandle: return "MemoHandle";
    case TDbDataType::dtWideMemoHandle: return "WideMemoHandle";
    case TDbDataType::dtBlob: return "Blob";
  }
  return "?";
}

static bool InRange(int v, int lo, int hi) { return (lo < 0 || v >= lo) && (hi < 0 || v <= hi); }

TDbDataType ApplyMapRules(const std::vector<TDbMapRule>& rules, const TDbColumn& col) {
  for (const TDbMapRule& r : rules) {
    if (r.SourceDataType != col.SourceType) continue;
    if (!InRange(col.Precision, r.PrecMin, r.PrecMax) || !InRange(col.Scale, r.ScaleMin, r.ScaleMax) ||
        !InRange(col.Size, r.SizeMin, r.SizeMax))
      continue;
    return r.TargetDataType;
  }
  return col.SourceType;
}

bool IDbCursor::FetchValues(Variant* values) {
  std::vector<Variant> row;
  if (!Fetch(row)) return false;
  std::move(row.begin(), row.end(), values);
  return true;
}

void IDbCursor::FetchAll(std::vector<std::vector<Variant>>& rows) {
  std::vector<Variant> row;
  while (Fetch(row)) rows.push_back(row);
}

void IDbStatement::SetParam(const String& name, const Variant& value) {
  int i = ParamIndex(name);
  if (i < 0) dbi::ThrowUsage("Parâmetro '" + name + "' não encontrado");
  SetParam(i, value);
}

int64_t IDbConnection::ExecuteDirect(const String& sql, IDbTransaction* tx) {
  return Prepare(sql, tx, false)->Execute();
}

std::unique_ptr<IDbConnection> CreateDbConnection(const String& driverId) {
  String id = dbi::UpperAscii(driverId);
  if (id == "FB") return dbi::CreateFbConnection();
  if (id == "PG") return dbi::CreatePgConnection();
  if (id == "ORA")
    dbi::ThrowUsage("Driver \"Ora\" não suportado: o Oracle é atendido só na reescrita do SQL");
  dbi::ThrowUsage("Driver de banco de dados desconhecido: \"" + driverId + "\"");
}

static bool IsIdentChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         (unsigned char)c >= 0x80;
}

TDbParsedSQL ParseDbParams(const String& sql, TServerKind kind) {
  TDbParsedSQL out;
  out.Text.reserve(sql.size() + 8);
  const size_t n = sql.size();
  auto placeholder = [&](int index) {
    out.Positions.push_back(index);
    if (kind == TServerKind::Firebird)
      out.Text += '?';
    else {
      out.Text += '$';
      out.Text += std::to_string(index + 1);
    }
  };
  size_t i = 0;
  while (i < n) {
    char c = sql[i];
    if (c == '\'' || c == '"') {  // quoted literal or identifier; doubled quote stays inside
      size_t j = i + 1;
      while (j < n) {
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
          break;
        }
        ++j;
      }
      size_t end = j < n ? j + 1 : n;
      out.Text.append(sql, i, end - i);
      i = end;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      size_t j = sql.find('\n', i);
      size_t end = j == String::npos ? n : j;
      out.Text.append(sql, i, end - i);
      i = end;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      size_t j = sql.find("*/", i + 2);
      size_t end = j == String::npos ? n : j + 2;
      out.Text.append(sql, i, end - i);
      i = end;
    } else if (c == '$' && kind == TServerKind::PostgreSQL && (i == 0 || !IsIdentChar(sql[i - 1]))) {
      // dollar quoting: $tag$ ... $tag$
      size_t j = i + 1;
      while (j < n && IsIdentChar(sql[j]) && sql[j] != '$') ++j;
      if (j < n && sql[j] == '$' && !(j > i + 1 && sql[i + 1] >= '0' && sql[i + 1] <= '9')) {
        String tag = sql.substr(i, j - i + 1);
        size_t close = sql.find(tag, j + 1);
        size_t end = close == String::npos ? n : close + tag.size();
        out.Text.append(sql, i, end - i);
        i = end;
      } else {
        out.Text += c;
        ++i;
      }
    } else if (c == '?') {
      out.Names.emplace_back();
      placeholder(int(out.Names.size()) - 1);
      ++i;
    } else if (c == ':' && i + 1 < n && sql[i + 1] == ':') {  // PostgreSQL cast
      out.Text += "::";
      i += 2;
    } else if (c == ':' && i + 1 < n && IsIdentChar(sql[i + 1]) && sql[i + 1] != '$' &&
               !(sql[i + 1] >= '0' && sql[i + 1] <= '9') && (i == 0 || !IsIdentChar(sql[i - 1]))) {
      size_t j = i + 1;
      while (j < n && IsIdentChar(sql[j])) ++j;
      String name = sql.substr(i + 1, j - i - 1);
      String up = dbi::UpperAscii(name);
      int index = -1;
      for (size_t k = 0; k < out.Names.size(); ++k)
        if (!out.Names[k].empty() && dbi::UpperAscii(out.Names[k]) == up) { index = int(k); break; }
      if (index < 0) {
        out.Names.push_back(name);
        index = int(out.Names.size()) - 1;
      }
      placeholder(index);
      i = j;
    } else {
      out.Text += c;
      ++i;
    }
  }
  return out;
}

namespace dbi {

String UpperAscii(std::string_view s) {
  String r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return r;
}

void ThrowUsage(const String& msg) { throw EDbError(msg, TDbErrorKind::Usage); }

int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yy + (m <= 2));
}

TDateTime MakeDateTime(int64_t days, int64_t msOfDay) {
  double frac = double(msOfDay) / 86400000.0;
  return days >= 0 ? double(days) + frac : double(days) - frac;
}

void SplitDateTime(TDateTime dt, int64_t& days, int64_t& msOfDay) {
  double whole = std::trunc(dt);
  double frac = std::fabs(dt - whole);
  int64_t ms = int64_t(std::llround(frac * 86400000.0));
  days = int64_t(whole);
  if (ms >= 86400000) { ms -= 86400000; days += dt < 0 ? -1 : 1; }
  msOfDay = ms;
}

const int64_t kPow10[19] = {1,          10,          100,          1000,          10000,
                           100000,     1000000,     10000000,     100000000,     1000000000,
                           10000000000, 100000000000, 1000000000000, 10000000000000,
                           100000000000000, 1000000000000000, 10000000000000000,
                           100000000000000000, 1000000000000000000};

Variant ExactToVariant(TDbDataType mapped, int64_t v, int scale) {
  Variant r;
  TVariantOut out{r};
  PutExact(out, mapped, v, scale);
  return r;
}

Variant DecimalTextToVariant(TDbDataType mapped, const char* text, int scale) {
  Variant r;
  TVariantOut out{r};
  PutDecimalText(out, mapped, text, scale);
  return r;
}

}  // namespace dbi
}  // namespace vcl
