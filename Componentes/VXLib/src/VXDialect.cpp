// Portable SQL rewrite for Firebird, Oracle and PostgreSQL.
#include "VXDialect.h"

#include <map>
#include <mutex>

#include "vcl/sysutils.h"

namespace vx::dialect {

namespace {

using std::string;
using sv = std::string_view;
constexpr size_t npos = string::npos;

// ------------------------------------------------------------------ text helpers (bytes, ASCII case)

inline char Up(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

string Upper(sv s) {
  string r(s);
  for (char& c : r) c = Up(c);
  return r;
}

// Case-insensitive search of an ASCII pattern.
size_t IFind(sv s, sv pat, size_t from = 0) {
  if (pat.empty() || pat.size() > s.size()) return npos;
  const char first = Up(pat[0]);
  for (size_t i = from, last = s.size() - pat.size(); i <= last; ++i) {
    if (Up(s[i]) != first) continue;
    size_t j = 1;
    while (j < pat.size() && Up(s[i + j]) == Up(pat[j])) ++j;
    if (j == pat.size()) return i;
  }
  return npos;
}

size_t Find(sv s, sv pat, size_t from, bool ignoreCase) {
  if (ignoreCase) return IFind(s, pat, from);
  if (pat.empty()) return npos;
  return s.find(pat, from);
}

// Every occurrence, left to right, scanning on after each replacement.
string ReplaceAll(sv s, sv from, sv to, bool ignoreCase = true) {
  size_t p = Find(s, from, 0, ignoreCase);
  if (p == npos) return string(s);
  string r;
  r.reserve(s.size());
  size_t last = 0;
  while (p != npos) {
    r.append(s, last, p - last);
    r.append(to);
    last = p + from.size();
    p = Find(s, from, last, ignoreCase);
  }
  r.append(s, last, npos);
  return r;
}

bool Contains(sv s, sv pat) { return !pat.empty() && s.find(pat) != npos; }
bool IContains(sv s, sv pat) { return IFind(s, pat) != npos; }

sv TrimView(sv s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}
string Trim(sv s) { return string(TrimView(s)); }

// The text from the n-th character on (1-based, counting UTF-8 characters).
string FromChar(sv s, int n) {
  size_t i = 0;
  for (int k = 1; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return string(s.substr(std::min(i, s.size())));
}

string RemoveChars(sv s, sv chars) {
  string r;
  r.reserve(s.size());
  for (char c : s)
    if (chars.find(c) == npos) r += c;
  return r;
}

string Quoted(sv s) { return "'" + ReplaceAll(s, "'", "''", false) + "'"; }

// Closing-parenthesis search: the 0-based index in s of the ")" that closes the "(" at s[0] (or,
// when s begins inside the parentheses, of the first ")" after s[0] that closes no "(" opened
// after s[0]); npos when there is none. s[0] itself is never looked at.
size_t CloseParen(sv s) {
  size_t opens = 0, closes = 0;
  for (size_t j = 1; j < s.size(); ++j) {
    if (s[j] == ')') {
      if (++closes > opens) return j;
    } else if (s[j] == '(') {
      ++opens;
    }
  }
  return npos;
}

// ------------------------------------------------------------------ numbers and dates

// A piece of a date: trimmed, read in decimal after a "0" in front (empty = 0).
bool ReadPiece(sv piece, int& out) {
  sv t = TrimView(piece);
  int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > 1000000) return false;
  }
  out = int(v);
  return true;
}

bool ValidDate(int y, int m, int d) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static const int dim[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int max = dim[m - 1];
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) max = 29;
  return d <= max;
}

// ------------------------------------------------------------------ step 2: all servers

string CommonFunctions(string t) {
  t = ReplaceAll(t, "DESCENDING", "DESC");
  if (IContains(t, "UDF_")) {
    static const std::pair<sv, sv> rules[] = {
        {"udf_len", "char_length"},         {"udf_trim", "trim"},
        {"udf_replace", "replace"},         {"UDF_DAY(", "EXTRACT(DAY FROM "},
        {"UDF_MONTH(", "EXTRACT(MONTH FROM "}, {"UDF_YEAR(", "EXTRACT(YEAR FROM "},
        {"UDF_TRUNC", "TRUNC"},             {"UDF_UPPER", "UPPER"}};
    for (const auto& [from, to] : rules) t = ReplaceAll(t, from, to);
  }
  return t;
}

// ------------------------------------------------------------------ function rewrites

// SUBSTRING(x FROM a FOR b) -> SUBSTR(x,a,b), every occurrence. An occurrence that is not in
// that form is left as it stands.
string RewriteSubstring(string t) {
  size_t from = 0;
  for (;;) {
    size_t p = IFind(t, "SUBSTRING", from);
    if (p == npos) break;
    const size_t x0 = p + 9;
    const size_t f = IFind(t, " FROM ", x0);
    const size_t g = f == npos ? npos : IFind(t, " FOR ", f + 6);
    size_t e = npos;
    if (g != npos) {
      int depth = 0;
      for (size_t i = g + 5; i < t.size(); ++i) {
        if (t[i] == '(') {
          ++depth;
        } else if (t[i] == ')') {
          if (depth == 0) { e = i; break; }
          --depth;
        }
      }
    }
    if (e == npos) {  // not the FROM ... FOR form: leave it
      from = x0;
      continue;
    }
    string r = t.substr(0, p);
    r += "SUBSTR";
    r.append(t, x0, f - x0);
    r += ',';
    r.append(t, f + 6, g - (f + 6));
    r += ',';
    r.append(t, g + 5, e + 1 - (g + 5));
    r.append(t, e + 1, npos);
    t = std::move(r);
    from = p;  // the text is 12 characters shorter: the loop ends
  }
  return t;
}

// UDF_MINUTESBETWEEN(a,b) -> the whole minutes of a - b (sign kept), first occurrence only.
string RewriteMinutesBetween(string t, bool oracle) {
  const size_t p = IFind(t, "UDF_MINUTESBETWEEN");
  if (p == npos) return t;
  const size_t r0 = p + 19;  // after the name and its "("
  if (r0 > t.size()) return t;
  sv rest = sv(t).substr(r0);
  size_t c = CloseParen(rest);
  if (c == npos) return t;  // unclosed: left for the server
  size_t k = rest.find(',');
  string a, b;
  if (k == npos || k > c) {
    b = string(rest.substr(0, c));
  } else {
    a = string(rest.substr(0, k));
    b = string(rest.substr(k + 1, c - k - 1));
  }
  string minutos = oracle ? "(TRUNC((CAST(" + a + " AS DATE) - CAST(" + b + " AS DATE)) * 1440))"
                          : "(CAST(TRUNC(EXTRACT(EPOCH FROM (" + a + " - " + b + " )) / 60) AS INTEGER))";
  return t.substr(0, p) + minutos + t.substr(r0 + c + 1);
}

// UDF_NVL(x) -> prefix + x + ",0)", first occurrence only. The argument is kept whole.
string RewriteNvl(string t, sv prefix) {
  const size_t p = IFind(t, "UDF_NVL");
  if (p == npos) return t;
  const size_t r0 = p + 7;
  sv rest = sv(t).substr(r0);
  if (rest.empty() || rest[0] != '(') return t;
  size_t c = CloseParen(rest);
  if (c == npos) return t;
  string arg(rest.substr(1, c - 1));
  return t.substr(0, p) + string(prefix) + arg + ",0)" + t.substr(r0 + c + 1);
}

// N(x) -> (TO_CHAR((x),'F')), first occurrence only.
string RewriteToChar(string t, sv name, sv format) {
  const size_t p = IFind(t, name);
  if (p == npos) return t;
  const size_t r0 = p + name.size();
  sv rest = sv(t).substr(r0);
  size_t c = CloseParen(rest);
  if (c == npos) return t;
  string arg(rest.substr(0, c + 1));
  return t.substr(0, p) + "(TO_CHAR(" + arg + "," + Quoted(format) + "))" + t.substr(r0 + c + 1);
}

// POSITION(a, b) and POSITION(a IN b) -> INSTR(b,a). The form is chosen by the call's own text;
// a call in neither form is left as it stands.
string RewritePosition(string t) {
  string u = Upper(t);
  if (!Contains(u, "POSITION(") && !Contains(u, "POSITION (")) return t;
  t = ReplaceAll(t, "POSITION (", "POSITION(");
  static const string kKept = "\x01OSITION(";
  bool kept = false;
  for (;;) {
    size_t p = t.find("POSITION(");
    if (p == npos) break;
    const size_t s = p + 9;
    const size_t e = t.find(')', s);
    string needle, hay;
    bool ok = false;
    if (e != npos) {
      sv call = sv(t).substr(s, e - s);
      size_t comma = call.find(',');
      if (comma != npos) {
        needle = string(call.substr(0, comma));
        hay = string(call.substr(comma + 1));
        ok = true;
      } else if (size_t in = IFind(call, " IN "); in != npos) {
        needle = string(call.substr(0, in));
        hay = string(call.substr(in + 4));
        ok = true;
      }
    }
    if (!ok) {
      t.replace(p, 9, kKept);
      kept = true;
      continue;
    }
    const string snippet = t.substr(p, e + 1 - p);
    size_t q = IFind(t, snippet);  // the first occurrence in any letter case
    t.replace(q, snippet.size(), "INSTR(" + hay + "," + needle + ")");
  }
  if (kept) t = ReplaceAll(t, kKept, "POSITION(", false);
  return t;
}

// ------------------------------------------------------------------ Oracle: AS rule

bool KeepsAsBeforeType(sv t, size_t from) {
  size_t i = from;
  while (i < t.size() && IsBlank(t[i])) ++i;
  string w;
  for (size_t k = i; k < t.size() && w.size() < 7; ++k) {
    char c = t[k];
    w += (c == '\r' || c == '\n') ? ' ' : Up(c);
  }
  if (w == "DECIMAL" || w == "INTEGER" || w == "VARCHAR" || w == "NUMERIC") return true;
  return w.rfind("DATE", 0) == 0 || w.rfind("TIME", 0) == 0;
}

// ") AS alias" loses its AS; every other AS is left with its letters as written. Built in one
// pass: positions and lengths are those of the text as it stands after the earlier removals.
string RuleAs(const string& in) {
  const size_t n = in.size();
  string out;
  out.reserve(n);
  size_t i = 0;
  for (;;) {
    size_t k = i;
    while (k + 1 < n && !(Up(in[k]) == 'A' && Up(in[k + 1]) == 'S')) ++k;
    if (k + 1 >= n) break;
    const size_t p = out.size() + (k - i) + 1;  // 1-based position in the current text
    const size_t length = out.size() + (n - i);
    if (!(1 < p && p + 1 < length)) break;
    out.append(in, i, k - i);
    size_t j = out.size();
    while (j > 0 && (out[j - 1] == ' ' || out[j - 1] == '\r' || out[j - 1] == '\n')) --j;
    const bool afterParen = j > 0 && out[j - 1] == ')';
    const char next = in[k + 2];
    const bool nextOk = next == ' ' || next == '\r' || next == '\n' || next == '(';
    if (!(afterParen && nextOk && !KeepsAsBeforeType(in, k + 2))) out.append(in, k, 2);
    i = k + 2;
  }
  out.append(in, i, npos);
  return out;
}

// ------------------------------------------------------------------ Oracle: star expansion

std::map<string, string> CollectAliases(const string& text) {
  std::map<string, string> aliases;
  string s = Trim(ReplaceAll(Upper(text), "\r\n", "  ", false));
  for (;;) {
    size_t f = s.find(" FROM "), j = s.find(" JOIN ");
    size_t k = std::min(f, j);
    if (k == npos) break;
    s.erase(0, k + 6);
    size_t b = s.find(' ');
    string table = b == npos ? string() : s.substr(0, b);
    if (b != npos) s.erase(0, b + 1);
    b = s.find(' ');
    string alias = b == npos ? string() : s.substr(0, b);
    s.erase(0, alias.size());  // the blank after the alias stays
    aliases[alias] = table;
  }
  return aliases;
}

string ExpandStars(string t, const ColumnQuery& columns) {
  string u = Upper(t);
  if (!Contains(u, "DISTINCT") && !Contains(u, "GROUP BY")) return t;
  if (!Contains(t, ".*")) return t;
  const auto aliases = CollectAliases(t);
  size_t from = 0;
  for (;;) {
    size_t q = t.find(".*", from);
    if (q == npos) break;
    size_t b = q;
    while (b > 0 && t[b - 1] != ' ' && t[b - 1] != ',' && t[b - 1] != '\r' && t[b - 1] != '\n') --b;
    const string w = Upper(sv(t).substr(b, q - b));
    string list;
    auto it = aliases.find(w);
    if (w.find(')') == npos && it != aliases.end() && columns) {
      const auto names = columns(SQLColunasOracle(it->second));
      for (size_t r = 0; r < names.size(); ++r) {
        list += (r == 0 ? string(".") : w + ".") + Trim(names[r]);
        list += r + 1 < names.size() ? ", " : " ";
      }
    }
    if (list.empty()) {  // no alias of a table, or no columns: the star stays
      from = q + 2;
      continue;
    }
    t.replace(q, 2, list);
    from = q + list.size();
  }
  return t;
}

// ------------------------------------------------------------------ server passes

string OraclePass(string t, const ColumnQuery& columns) {
  t = InsereNull(t);
  t = ReplaceAll(t, "current_date", "sysdate");
  t = ReplaceAll(t, "current_timestamp", "current_time");
  t = ReplaceAll(t, "current_time", "current_timestamp");
  t = ReplaceAll(t, "char_length", "length");
  t = ReplaceAll(t, "coalesce", "nvl");
  t = ReplaceAll(t, "ASCII_CHAR", "CHR");
  t = RewriteSubstring(std::move(t));
  if (IContains(t, "UDF_")) {
    t = ReplaceAll(t, "UDF_STRIP", "REPLACE");
    t = ReplaceAll(t, "UDF_ROUNDDEC", "ROUND");
    t = RewriteMinutesBetween(std::move(t), true);
    t = RewriteNvl(std::move(t), "NVL(");
    t = RewriteToChar(std::move(t), "UDF_HOUR", "HH24");
    t = RewriteToChar(std::move(t), "UDF_MINUTE", "MI");
    t = RewriteToChar(std::move(t), "UDF_DAYNAME", "DAY");
    t = RewriteToChar(std::move(t), "UDF_DAYNAME", "DAY");
    t = ReplaceAll(t, "udf_copy", "substr");
  }
  if (IContains(t, "SELECT")) {
    t = RuleAs(std::move(t));
    t = ExpandStars(std::move(t), columns);
  }
  return RewritePosition(std::move(t));
}

inline bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Every occurrence of a whole word (ASCII case ignored) outside literals and quoted names.
string ReplaceWord(sv s, sv word, sv to) {
  if (IFind(s, word) == npos) return string(s);
  string r;
  r.reserve(s.size() + 16);
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\'' || c == '"') {
      size_t e = s.find(c, i + 1);
      e = e == npos ? s.size() : e + 1;
      r.append(s, i, e - i);
      i = e;
      continue;
    }
    if (IsWordChar(c)) {
      size_t e = i;
      while (e < s.size() && IsWordChar(s[e])) ++e;
      const sv w = s.substr(i, e - i);
      if (w.size() == word.size() && IFind(w, word) == 0) r.append(to);
      else r.append(w);
      i = e;
      continue;
    }
    r += c;
    ++i;
  }
  return r;
}

// The current date and time are the statement's (CURRENT_TIMESTAMP and CURRENT_DATE of PostgreSQL
// are the start of the transaction), without a time zone as on Firebird.
string StatementTime(string t) {
  if (!IContains(t, "CURRENT_")) return t;
  t = ReplaceWord(t, "CURRENT_TIMESTAMP", "CAST(statement_timestamp() AS TIMESTAMP)");
  t = ReplaceWord(t, "CURRENT_DATE", "CAST(statement_timestamp() AS DATE)");
  return ReplaceWord(t, "CURRENT_TIME", "CAST(statement_timestamp() AS TIME)");
}

string PostgresPass(string t) {
  t = StatementTime(std::move(t));
  t = ReplaceAll(t, "ASCII_CHAR", "CHR");
  t = RewriteSubstring(std::move(t));
  if (IContains(t, "UDF_")) {
    t = ReplaceAll(t, "UDF_STRIP", "REPLACE");
    t = ReplaceAll(t, "UDF_ROUNDDEC", "ROUND");
    t = RewriteMinutesBetween(std::move(t), false);
    t = RewriteNvl(std::move(t), "COALESCE(");
    t = RewriteToChar(std::move(t), "UDF_HOUR", "HH24");
    t = RewriteToChar(std::move(t), "UDF_MINUTE", "MI");
    t = RewriteToChar(std::move(t), "UDF_DAYNAME", "DAY");
    t = RewriteToChar(std::move(t), "UDF_DAYNAME", "DAY");
    t = ReplaceAll(t, "udf_copy", "SUBSTRING");
  }
  return t;
}

// ------------------------------------------------------------------ macros

size_t CountOf(sv s, sv pat) {
  size_t n = 0;
  for (size_t p = s.find(pat); p != npos; p = s.find(pat, p + pat.size())) ++n;
  return n;
}

string ExpandList(sv inner, sv driver) {
  const size_t k = inner.find(',');
  const string f(k == npos ? sv() : inner.substr(0, k));
  const size_t q1 = inner.find('\'', k == npos ? 0 : k);
  string d;
  size_t q2 = npos;
  if (q1 != npos) {
    q2 = inner.find('\'', q1 + 1);
    d = string(inner.substr(q1 + 1, q2 == npos ? npos : q2 - q1 - 1));
  }
  string o;
  if (q2 != npos) {
    size_t c = inner.find(',', q2);
    if (c != npos) o = string(inner.substr(c + 1));
  }
  if (driver == "FB") return "LIST(" + f + ", " + Quoted(d) + ")";
  if (driver == "PG") return "STRING_AGG(" + f + ", " + Quoted(d) + ")";
  if (driver == "Ora") {
    const string f2 = ReplaceAll(f, "DISTINCT", "");
    return "REGEXP_REPLACE( REGEXP_REPLACE( XMLAGG(XMLELEMENT(E," + f2 + "," + Quoted(d) +
           ").EXTRACT(" + Quoted("//text()") + ") ORDER BY " + o + ").GETCLOBVAL() ," +
           Quoted("([^" + d + "]+)(" + d + "\\1)*(" + d + "|$)") + ", " + Quoted("\\1\\3") + ") ," +
           Quoted("(" + d + d + ")") + "," + Quoted("") + ") ";
  }
  return {};
}

string ExpandHora(sv inner, sv driver) {
  const size_t k = inner.find(',');
  const string v(k == npos ? sv() : inner.substr(0, k));
  const string b(k == npos ? inner : inner.substr(k + 1));
  const bool value = vcl::StrToBool(b);
  if (!value && driver == "FB") return Trim(FromChar(v, 11));
  return v;
}

string ExpandWeekNumber(sv inner, sv driver) {
  const string x = Trim(inner);
  if (driver == "FB") return "EXTRACT(WEEK FROM " + x + ")";
  return "TO_CHAR(" + x + "," + Quoted("IW") + ")";
}

string ExpandFirst(sv innerRaw, sv driver) {
  const string inner = ReplaceAll(innerRaw, "\r\n", " ", false);
  const bool modeE = Contains(inner, "'E'");
  size_t k = inner.find(modeE ? "'E'" : "'I'");
  if (k == npos) k = 0;
  const size_t open = inner.find('('), close = inner.rfind(')');
  string s;
  if (open != npos && close != npos && close > open) s = Trim(sv(inner).substr(open + 1, close - open - 1));
  string n;
  if (size_t c = inner.find(',', k); c != npos) n = Trim(sv(inner).substr(c + 1));
  string a;
  if (close != npos) {
    size_t c = inner.find(',', close);
    a = Trim(sv(inner).substr(close + 1, c == npos ? npos : c - close - 1));
  }
  const string us = Upper(s);
  if (driver == "FB") return "SELECT FIRST " + n + " " + FromChar(s, 7);
  if (driver == "Ora") {
    if (modeE) return "SELECT * FROM (" + s + ") WHERE ROWNUM <= " + n;
    const string lim = "ROWNUM <= " + n;
    if (size_t w = us.find("WHERE"); w != npos)
      return s.substr(0, w + 5) + " " + lim + " AND " + s.substr(w + 5);
    size_t g = us.find("GROUP BY");
    if (g == npos) g = us.find("ORDER BY");
    if (g != npos) return s.substr(0, g) + " WHERE  " + lim + " " + s.substr(g);
    return s + " WHERE " + lim;
  }
  if (driver == "PG") {
    if (modeE) return "SELECT * FROM (" + s + " LIMIT " + n + ") " + a;
    const string lim = "LIMIT " + n;
    if (size_t w = us.find("WHERE"); w != npos)
      return s.substr(0, w) + " WHERE " + s.substr(w + 5) + " " + lim;
    size_t g = us.find("GROUP BY");
    if (g == npos) g = us.find("ORDER BY");
    if (g != npos) return s.substr(0, g) + " " + s.substr(g) + " " + lim;
    return s + " " + lim;
  }
  return s;
}

using MacroExpander = string (*)(sv inner, sv driver);

// Expands every occurrence of name[...]. Each round replaces one occurrence text wherever it
// stands; a round that does not lower the number of occurrences would never end and raises.
string ExpandMacro(string t, sv name, MacroExpander expand, sv driver) {
  const string open = string(name) + "[";
  size_t count = CountOf(t, open);
  while (count > 0) {
    const size_t p = t.find(open);
    const size_t b0 = p + open.size();
    const size_t e = t.find(']', b0);
    if (e == npos)
      throw vcl::EDatabaseError("Macro " + string(name) + " sem o colchete de fechamento \"]\" no SQL.");
    const string occurrence = t.substr(p, e + 1 - p);
    const string expansion = expand(sv(t).substr(b0, e - b0), driver);
    t = ReplaceAll(t, occurrence, expansion, false);
    const size_t left = CountOf(t, open);
    if (left >= count)
      throw vcl::EDatabaseError("Macro " + string(name) + " aninhada não pode ser expandida no SQL.");
    count = left;
  }
  return t;
}

// ------------------------------------------------------------------ final pass helpers

// Every quoted literal 'v' in s becomes CAST('v' AS DATE).
string CastLiterals(sv s) {
  string r;
  size_t i = 0;
  for (;;) {
    size_t a = s.find('\'', i);
    size_t b = a == npos ? npos : s.find('\'', a + 1);
    if (b == npos) break;
    r.append(s, i, a - i);
    r += "CAST(";
    r.append(s, a, b + 1 - a);
    r += " AS DATE)";
    i = b + 1;
  }
  r.append(s, i, npos);
  return r;
}

// Walks the calls of word (exact) in the text, up to their first ")", and replaces each call by
// build(args). A call whose parenthesis never closes ends the walk.
template <class Build>
string RewriteCalls(string text, sv word, sv keepCommas, Build build) {
  const string snapshot = text;
  size_t pos = 0;
  for (;;) {
    size_t w = snapshot.find(word, pos);
    if (w == npos) break;
    size_t close = snapshot.find(')', w);
    if (close == npos) break;  // left for the server to judge
    const string call = snapshot.substr(w, close + 1 - w);
    string args = RemoveChars(ReplaceAll(call, word, "", false), "()");
    if (keepCommas.empty()) args = ReplaceAll(args, ",", "-", false);
    text = ReplaceAll(text, call, build(args));
    pos = close + 1;
  }
  return text;
}

}  // namespace

// ------------------------------------------------------------------ public functions

std::string StrNumb(int64_t n, int width) {
  std::string s = std::to_string(n);
  if (int(s.size()) < width) s.insert(0, size_t(width) - s.size(), '0');
  return s;
}

bool HasCaracter(std::string_view s, char ch, int count) {
  int n = 0;
  for (char c : s) n += c == ch;
  return n == count;
}

bool IsData(std::string_view s, int& month, int& day, int& year) {
  if (s.size() != 10) return false;
  int m, d, y;
  if (!ReadPiece(s.substr(0, 2), m) || !ReadPiece(s.substr(3, 2), d) || !ReadPiece(s.substr(6, 4), y))
    return false;
  if (!ValidDate(y, m, d)) return false;
  month = m;
  day = d;
  year = y;
  return true;
}

bool IsDataHora(std::string_view s, int& month, int& day, int& year, int& hour, int& minute,
                int& second) {
  if (s.size() != 19) return false;
  int m, d, y, h, n, sec;
  if (!IsData(s.substr(0, 10), m, d, y)) return false;
  if (!ReadPiece(s.substr(11, 2), h) || !ReadPiece(s.substr(14, 2), n) || !ReadPiece(s.substr(17, 2), sec))
    return false;
  if (h > 23 || n > 59 || sec > 59) return false;
  month = m;
  day = d;
  year = y;
  hour = h;
  minute = n;
  second = sec;
  return true;
}

std::string InsereNull(std::string_view sql) {
  string t = ReplaceAll(sql, "<> ''", " IS NOT NULL ");
  t = ReplaceAll(t, "<>''", " IS NOT NULL ");
  if (!Contains(t, "''")) return t;
  string head, body = t;
  const string u = Upper(t);
  if (((Contains(u, "UPDATE") && Contains(u, "SET")) || (Contains(u, "DELETE") && Contains(u, "FROM"))) &&
      Contains(u, "WHERE")) {
    const size_t w = u.find("WHERE");
    head = t.substr(0, w);
    body = t.substr(w, t.size() >= 2 && t.size() - 2 > w ? t.size() - 2 - w : 0);
  }
  for (;;) {
    size_t p = body.find("= ''");
    size_t len = 4;
    if (p == npos) {
      p = body.find("=''");
      len = 3;
    }
    if (p == npos) break;
    if (p > 0 && (body[p - 1] == '>' || body[p - 1] == '<'))
      body.replace(p - 1, len + 1, " IS NOT NULL ");
    else
      body.replace(p, len, " IS NULL ");
  }
  return head + body;
}

std::string SQLColunasOracle(std::string_view table) {
  return "SELECT T.COLUMN_NAME AS NmCampo FROM USER_TAB_COLUMNS t\r\n"
         "WHERE t.TABLE_NAME = " + Quoted(table) + "\r\n"
         "AND Ltrim(Rtrim(T.DATA_TYPE)) NOT IN (" + Quoted("BLOB") + ", " + Quoted("CLOB") + ")\r\n"
         "ORDER BY T.COLUMN_ID\r\n";
}

std::string ExpandeMacros(std::string_view sql, std::string_view driver) {
  string t(sql);
  t = ExpandMacro(std::move(t), "LIST", ExpandList, driver);
  t = ExpandMacro(std::move(t), "HORA", ExpandHora, driver);
  t = ExpandMacro(std::move(t), "WEEK_NUMBER", ExpandWeekNumber, driver);
  t = ExpandMacro(std::move(t), "FIRST", ExpandFirst, driver);
  return t;
}

std::string ArrumaStringsSQL(std::string_view sql, std::string_view driver) {
  string text(sql);
  if (driver != "FB") {
    // Date and date-time literals, month first, rewritten once each; "@/@" keeps a rewritten
    // literal from being taken again by a later replacement.
    {
      const string t = text;
      size_t i = 0;
      for (;;) {
        size_t a = t.find('\'', i);
        if (a == npos) break;
        size_t b = a + 1;
        while (b < t.size() && IsBlank(t[b])) ++b;
        size_t c = t.find('\'', b);
        if (c != npos) {
          sv lit = sv(t).substr(b, c - b);
          string repl;
          int m, d, y, h, n, s;
          if (lit.size() == 10 && HasCaracter(lit, '/', 2) && IsData(lit, m, d, y)) {
            if (driver == "Ora")
              repl = StrNumb(d, 2) + "@/@" + StrNumb(m, 2) + "/" + std::to_string(y);
            else if (driver == "PG")
              repl = std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
          } else if (lit.size() == 19 && HasCaracter(lit, '/', 2) && Contains(lit, ":") &&
                     IsDataHora(lit, m, d, y, h, n, s)) {
            const string time = " " + std::to_string(h) + ":" + std::to_string(n) + ":" + std::to_string(s);
            if (driver == "Ora")
              repl = StrNumb(d, 2) + "@/@" + StrNumb(m, 2) + "/" + std::to_string(y) + time;
            else if (driver == "PG")
              repl = std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d) + time;
          }
          if (!repl.empty()) {
            text = ReplaceAll(text, lit, repl);
          }
        }
        // Past the opening apostrophe, then past the next one.
        i = a + 1;
        size_t next = t.find('\'', i);
        if (next == npos) break;
        i = next + 1;
      }
      if (Contains(text, "'")) text = ReplaceAll(text, "@/@", "/", false);
    }
    if (IContains(text, "UDF_")) {
      text = ReplaceAll(text, "UDF_DAYSPAN", "DIFERENCAENTREDATAS");
      text = ReplaceAll(text, "UDF_DAYSBETWEEN", "DIFERENCAENTREDATAS");
      text = RewriteCalls(std::move(text), "DIFERENCAENTREDATAS", {}, [](const string& args) {
        return "CAST(" + CastLiterals(args) + " AS INTEGER)";
      });
    }
    text = RewriteCalls(std::move(text), "UDF_WEEKDAY", ",", [](const string& args) {
      return "CAST(TO_CHAR(" + CastLiterals(args) + ", 'D') AS INTEGER)-1";
    });
  }
  text = ReplaceAll(text, "dbms_lob.substr", "VX_BLOB");
  const bool ora = driver == "Ora";
  text = RewriteCalls(std::move(text), "VX_BLOB", ",", [ora](const string& arg) {
    return ora ? "dbms_lob.substr(" + arg + ") " : arg;
  });
  return text;
}

std::string RewriteSQL(std::string_view sql, std::string_view driver, const ColumnQuery& columns,
                       std::string_view platformDriver) {
  string t = CommonFunctions(string(sql));
  sv pass = driver;
  if (!Contains(pass, "Ora") && !Contains(pass, "PG")) pass = platformDriver;
  if (Contains(pass, "Ora"))
    t = OraclePass(std::move(t), columns);
  else if (Contains(pass, "PG"))
    t = PostgresPass(std::move(t));
  t = ExpandeMacros(t, driver);
  return ArrumaStringsSQL(t, driver);
}

// ------------------------------------------------------------------ cache

struct TDialectCache::Impl {
  mutable std::mutex mu;
  string original, anterior, driver;
  bool filled = false;
  bool lastHit = false;
};

TDialectCache::TDialectCache() : d_(std::make_unique<Impl>()) {}
TDialectCache::~TDialectCache() = default;

std::string TDialectCache::Rewrite(std::string_view sql, std::string_view driver,
                                   const ColumnQuery& columns, std::string_view platformDriver) {
  {
    std::lock_guard lock(d_->mu);
    if (d_->filled && d_->original == sql && d_->driver == driver) {
      d_->lastHit = true;
      return d_->anterior;
    }
  }
  string out = RewriteSQL(sql, driver, columns, platformDriver);
  std::lock_guard lock(d_->mu);
  d_->original = string(sql);
  d_->anterior = out;
  d_->driver = string(driver);
  d_->filled = true;
  d_->lastHit = false;
  return out;
}

bool TDialectCache::LastWasHit() const {
  std::lock_guard lock(d_->mu);
  return d_->lastHit;
}

std::string TDialectCache::SQLOriginal() const {
  std::lock_guard lock(d_->mu);
  return d_->original;
}

std::string TDialectCache::SQLAnterior() const {
  std::lock_guard lock(d_->mu);
  return d_->anterior;
}

void TDialectCache::Clear() {
  std::lock_guard lock(d_->mu);
  d_->original.clear();
  d_->anterior.clear();
  d_->driver.clear();
  d_->filled = false;
  d_->lastHit = false;
}

}  // namespace vx::dialect
