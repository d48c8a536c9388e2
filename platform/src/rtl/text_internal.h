// Internal helpers shared by the run-time sources (UTF-8 walking, code point tables).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vcl::detail {

inline bool IsAscii(std::string_view s) {
  unsigned char acc = 0;
  for (unsigned char c : s) acc |= c;
  return acc < 0x80;
}

// Decodes the code point at s[i] and advances i. Malformed bytes decode as U+FFFD, one byte each.
char32_t NextCodePoint(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, char32_t cp);

// Byte offset of the character with 0-based index n (s.size() when past the end).
size_t ByteOffsetOfChar(std::string_view s, size_t n);

// Upper/lower case of a Latin code point (ASCII, Latin-1 and the letters of cp1252).
char32_t UpperLatin(char32_t cp);
char32_t LowerLatin(char32_t cp);
// Base letter of an accented Latin letter (the letter itself otherwise).
char32_t BaseLetter(char32_t cp);

}  // namespace vcl::detail
