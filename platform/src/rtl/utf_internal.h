// UTF-8 <-> code points for the text controls.
#pragma once

#include <string>

#include "text_internal.h"

namespace vcl::detail {

inline std::u32string ToU32(const std::string& s) {
  std::u32string r;
  size_t i = 0;
  while (i < s.size()) r.push_back(NextCodePoint(s, i));
  return r;
}

inline std::string ToU8(const std::u32string& s) {
  std::string r;
  for (char32_t c : s) AppendUtf8(r, c);
  return r;
}

}  // namespace vcl::detail
