// Text functions over UTF-8 strings, counting characters (code points), 1-based.
#include <algorithm>
#include <cstring>

#include "text_internal.h"
#include "vcl/sysutils.h"

namespace vcl {

namespace detail {

char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += len;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

size_t ByteOffsetOfChar(std::string_view s, size_t n) {
  // ASCII prefix: eight bytes at a time
  const size_t limit = std::min(n, s.size());
  size_t i = 0;
  while (i + 8 <= limit) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if (w & 0x8080808080808080ULL) break;
    i += 8;
  }
  n -= i;
  while (n > 0 && i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80)
      ++i;
    else
      NextCodePoint(s, i);
    --n;
  }
  return i;
}

char32_t UpperLatin(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp < 0xE0) return cp;
  if (cp <= 0xFE) return cp == 0xF7 ? cp : cp - 32;
  switch (cp) {
    case 0xFF: return 0x178;
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    default: break;
  }
  // Latin Extended-A pairs (even upper, odd lower), e.g. ā Ā, ă Ă.
  if (cp >= 0x100 && cp <= 0x137 && (cp & 1)) return cp - 1;
  return cp;
}

char32_t LowerLatin(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp < 0xC0) return cp;
  if (cp <= 0xDE) return cp == 0xD7 ? cp : cp + 32;
  switch (cp) {
    case 0x178: return 0xFF;
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    default: break;
  }
  if (cp >= 0x100 && cp <= 0x137 && !(cp & 1)) return cp + 1;
  return cp;
}

char32_t BaseLetter(char32_t cp) {
  if (cp < 0xC0) return cp;
  // U+00C0..U+00FF
  static constexpr char kLatin1[] =
      "AAAAAAACEEEEIIII"   // C0-CF
      "DNOOOOO\0OUUUUY\0\0"  // D0-DF (× Þ ß kept)
      "aaaaaaaceeeeiiii"   // E0-EF
      "dnooooo\0ouuuuy\0y";  // F0-FF (÷ þ kept)
  if (cp <= 0xFF) {
    const char c = kLatin1[cp - 0xC0];
    return c ? char32_t(static_cast<unsigned char>(c)) : cp;
  }
  switch (cp) {
    case 0x160: return 'S';
    case 0x161: return 's';
    case 0x17D: return 'Z';
    case 0x17E: return 'z';
    case 0x178: return 'Y';
    default: return cp;
  }
}

}  // namespace detail

using detail::ByteOffsetOfChar;
using detail::IsAscii;
using detail::NextCodePoint;

[[noreturn]] void Abort() { throw EAbort("Operação abortada"); }

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

int Length(std::string_view s) {
  if (IsAscii(s)) return int(s.size());
  int n = 0;
  for (size_t i = 0; i < s.size(); ++n) NextCodePoint(s, i);
  return n;
}

String Copy(std::string_view s, int index, int count) {
  if (count <= 0) return {};
  if (index < 1) index = 1;
  const size_t b = ByteOffsetOfChar(s, size_t(index - 1));
  const std::string_view rest = s.substr(b);
  return String(rest.substr(0, ByteOffsetOfChar(rest, size_t(count))));
}

int Pos(std::string_view sub, std::string_view s, int offset) {
  if (sub.empty() || offset < 1) return 0;
  const size_t start = ByteOffsetOfChar(s, size_t(offset - 1));
  if (start >= s.size()) return 0;
  const size_t at = s.find(sub, start);
  if (at == std::string_view::npos) return 0;
  return Length(s.substr(0, at)) + 1;
}

String Delete(std::string_view s, int index, int count) {
  if (index < 1 || count <= 0) return String(s);
  const size_t b = ByteOffsetOfChar(s, size_t(index - 1));
  if (b >= s.size()) return String(s);
  const size_t e = b + ByteOffsetOfChar(s.substr(b), size_t(count));
  String r(s.substr(0, b));
  r.append(s.substr(e));
  return r;
}

String Insert(std::string_view sub, std::string_view s, int index) {
  if (index < 1) index = 1;
  const size_t b = ByteOffsetOfChar(s, size_t(index - 1));
  String r(s.substr(0, b));
  r.append(sub);
  r.append(s.substr(b));
  return r;
}

String StringOfChar(char32_t ch, int count) {
  if (count <= 0) return {};
  if (ch < 0x80) return String(size_t(count), char(ch));
  String one;
  detail::AppendUtf8(one, ch);
  String r;
  r.reserve(one.size() * size_t(count));
  for (int i = 0; i < count; ++i) r += one;
  return r;
}

namespace {
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

String Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return String(s.substr(b, e - b));
}

String TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return String(s.substr(b));
}

String TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return String(s.substr(0, e));
}

String UpperCase(std::string_view s) {
  String r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return r;
}

String LowerCase(std::string_view s) {
  String r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  return r;
}

namespace {
template <class F>
String MapCodePoints(std::string_view s, F f) {
  String r;
  r.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      r += char(f(c));
      ++i;
      continue;
    }
    const size_t from = i;
    const char32_t cp = NextCodePoint(s, i);
    const char32_t m = f(cp);
    if (m == cp)
      r.append(s.substr(from, i - from));  // keep the original bytes (also malformed ones)
    else
      detail::AppendUtf8(r, m);
  }
  return r;
}
}  // namespace

String AnsiUpperCase(std::string_view s) { return MapCodePoints(s, detail::UpperLatin); }
String AnsiLowerCase(std::string_view s) { return MapCodePoints(s, detail::LowerLatin); }

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

int CompareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return x - y;
  }
  return int(a.size()) - int(b.size());
}

int AnsiCompareText(std::string_view a, std::string_view b) {
  // Primary: letters without accents and case; secondary: the accents, then code points.
  size_t i = 0, j = 0;
  int secondary = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = NextCodePoint(a, i), y = NextCodePoint(b, j);
    const char32_t ux = detail::UpperLatin(x), uy = detail::UpperLatin(y);
    const char32_t bx = detail::BaseLetter(ux), by = detail::BaseLetter(uy);
    if (bx != by) return bx < by ? -1 : 1;
    if (secondary == 0 && ux != uy) secondary = ux < uy ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return secondary;
}

bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

String StringReplace(std::string_view s, std::string_view from, std::string_view to, bool all,
                     bool ignoreCase) {
  if (from.empty()) return String(s);
  String hay, needle;
  std::string_view h = s, n = from;
  if (ignoreCase) {
    hay = AnsiUpperCase(s);
    needle = AnsiUpperCase(from);
    // Case mapping may change byte lengths (ÿ <-> Ÿ); fall back to exact matching then.
    if (hay.size() == s.size() && needle.size() == from.size()) {
      h = hay;
      n = needle;
    }
  }
  String r;
  r.reserve(s.size());
  size_t pos = 0;
  while (pos <= s.size()) {
    const size_t at = h.find(n, pos);
    if (at == std::string_view::npos) break;
    r.append(s.substr(pos, at - pos));
    r.append(to);
    pos = at + n.size();
    if (!all) break;
  }
  r.append(s.substr(std::min(pos, s.size())));
  return r;
}

String QuotedStr(std::string_view s) {
  String r;
  r.reserve(s.size() + 2);
  r += '\'';
  for (char c : s) {
    if (c == '\'') r += '\'';
    r += c;
  }
  r += '\'';
  return r;
}

String IntToStr(int64_t v) { return std::to_string(v); }

String IntToHex(uint64_t v, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  String r;
  do {
    r += kHex[v & 0xF];
    v >>= 4;
  } while (v);
  while (int(r.size()) < digits) r += '0';
  std::reverse(r.begin(), r.end());
  return r;
}

String PadLeft(std::string_view s, int width, char32_t fill) {
  const int len = Length(s);
  if (len >= width) return String(s);
  return StringOfChar(fill, width - len) + String(s);
}

String PadRight(std::string_view s, int width, char32_t fill) {
  const int len = Length(s);
  if (len >= width) return String(s);
  return String(s) + StringOfChar(fill, width - len);
}

std::vector<String> SplitString(std::string_view s, std::string_view sep) {
  std::vector<String> parts;
  if (s.empty()) return parts;
  if (sep.empty()) {
    parts.emplace_back(s);
    return parts;
  }
  size_t pos = 0;
  for (;;) {
    const size_t at = s.find(sep, pos);
    if (at == std::string_view::npos) {
      parts.emplace_back(s.substr(pos));
      break;
    }
    parts.emplace_back(s.substr(pos, at - pos));
    pos = at + sep.size();
  }
  return parts;
}

}  // namespace vcl
