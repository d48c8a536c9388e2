// Windows-1252 <-> UTF-8 and accent removal.
#include "text_internal.h"
#include "utf_internal.h"
#include "vcl/sysutils.h"

namespace vcl {

namespace {
// Code points of bytes 0x80..0x9F. The five bytes without a character (81 8D 8F 90 9D) map to the
// C1 control with the same number, so that any byte sequence survives a round trip.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

int ToWin1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == cp) return 0x80 + k;
  return -1;
}
}  // namespace

String Utf8ToWin1252(std::string_view utf8) {
  if (detail::IsAscii(utf8)) return String(utf8);
  String r;
  r.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const int b = ToWin1252(detail::NextCodePoint(utf8, i));
    r += b < 0 ? '?' : char(b);
  }
  return r;
}

String Win1252ToUtf8(std::string_view bytes) {
  if (detail::IsAscii(bytes)) return String(bytes);
  String r;
  r.reserve(bytes.size() + bytes.size() / 4);
  for (unsigned char c : bytes) {
    if (c < 0x80)
      r += char(c);
    else if (c < 0xA0)
      detail::AppendUtf8(r, kHigh[c - 0x80]);
    else
      detail::AppendUtf8(r, c);
  }
  return r;
}

std::u32string Utf8ToU32(std::string_view utf8) { return detail::ToU32(String(utf8)); }

String U32ToUtf8(std::u32string_view codePoints) { return detail::ToU8(std::u32string(codePoints)); }

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  for (char32_t c : Utf8ToU32(utf8)) {
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(char16_t(0xD800 + (c >> 10)));
      out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(char16_t(c));
    }
  }
  return out;
}

String Utf16ToUtf8(std::u16string_view utf16) {
  std::u32string u;
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    u.push_back(c);
  }
  return U32ToUtf8(u);
}

String RemoveAcentos(std::string_view s) {
  if (detail::IsAscii(s)) return String(s);
  String r;
  r.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const size_t from = i;
    const char32_t cp = detail::NextCodePoint(s, i);
    const char32_t b = detail::BaseLetter(cp);
    if (b == cp)
      r.append(s.substr(from, i - from));
    else
      detail::AppendUtf8(r, b);
  }
  return r;
}

}  // namespace vcl
