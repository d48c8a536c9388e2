// UTF-8 <-> code points for the text controls.
#pragma once

#include <string>

namespace vcl::detail {

inline std::u32string ToU32(const std::string& s) {
  std::u32string r;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = (unsigned char)s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
      if (i + size_t(k) >= s.size()) break;
      cp = (cp << 6) | ((unsigned char)s[i + size_t(k)] & 0x3F);
    }
    r.push_back(cp);
    i += size_t(len);
  }
  return r;
}

inline void AppendU8(std::string& out, char32_t cp) {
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

inline std::string ToU8(const std::u32string& s) {
  std::string r;
  for (char32_t c : s) AppendU8(r, c);
  return r;
}

}  // namespace vcl::detail
