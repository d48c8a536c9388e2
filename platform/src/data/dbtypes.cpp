#include "vcl/dbtypes.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

const char* FieldTypeName(TFieldType t) {
  static const char* const names[] = {
      "Unknown", "String",     "Smallint", "Integer",  "Word",     "Boolean",    "Float",
      "Currency", "BCD",       "Date",     "Time",     "DateTime", "Bytes",      "VarBytes",
      "AutoInc", "Blob",       "Memo",     "Graphic",  "FmtMemo",  "FixedChar",  "WideString",
      "Largeint", "OraClob",   "TimeStamp", "FMTBcd",  "WideMemo"};
  int i = int(t);
  return i >= 0 && i < int(sizeof(names) / sizeof(names[0])) ? names[i] : "Unknown";
}

bool IsTextFieldType(TFieldType t) {
  switch (t) {
    case ftString: case ftFixedChar: case ftWideString: case ftMemo: case ftFmtMemo:
    case ftWideMemo: case ftOraClob: case ftBlob:
      return true;
    default:
      return false;
  }
}

bool IsNumericFieldType(TFieldType t) {
  switch (t) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftAutoInc:
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
      return true;
    default:
      return false;
  }
}

bool IsDateFieldType(TFieldType t) {
  return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp;
}

bool IsBlobFieldType(TFieldType t) {
  switch (t) {
    case ftBlob: case ftMemo: case ftGraphic: case ftFmtMemo: case ftWideMemo: case ftOraClob:
      return true;
    default:
      return false;
  }
}

namespace {

// One decoded character: its base letter (primary weight), accent and case marks.
struct Weight {
  uint32_t primary;
  uint8_t accent;
  uint8_t upper;
};

uint32_t Decode(std::string_view s, size_t& i) {
  unsigned char c = (unsigned char)s[i];
  if (c < 0x80) { ++i; return c; }
  int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  uint32_t cp = n == 3 ? (c & 0x07) : n == 2 ? (c & 0x0F) : (c & 0x1F);
  ++i;
  for (int k = 0; k < n && i < s.size(); ++k, ++i) cp = (cp << 6) | ((unsigned char)s[i] & 0x3F);
  return n == 0 ? c : cp;
}

// Latin-1 letters 0xC0..0xFF mapped to their base letter (upper case); 0 = not a letter.
const char kBase[64] = {'A', 'A', 'A', 'A', 'A', 'A', 'A', 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
                        'D', 'N', 'O', 'O', 'O', 'O', 'O', 0,   'O', 'U', 'U', 'U', 'U', 'Y', 'T', 'S',
                        'A', 'A', 'A', 'A', 'A', 'A', 'A', 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
                        'D', 'N', 'O', 'O', 'O', 'O', 'O', 0,   'O', 'U', 'U', 'U', 'U', 'Y', 'T', 'Y'};

Weight WeightOf(uint32_t cp) {
  if (cp >= 'a' && cp <= 'z') return {cp - 32, 0, 0};
  if (cp >= 'A' && cp <= 'Z') return {cp, 0, 1};
  if (cp >= 0xC0 && cp <= 0xFF && kBase[cp - 0xC0]) {
    bool upper = cp < 0xE0;
    return {uint32_t((unsigned char)kBase[cp - 0xC0]), uint8_t(1 + (cp & 0x1F)), uint8_t(upper ? 1 : 0)};
  }
  return {cp, 0, 0};
}

int Cmp(uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int CollateText(std::string_view a, std::string_view b, bool caseInsensitive) {
  // Primary pass: base letters; the first difference decides.
  int accentDiff = 0, caseDiff = 0;
  // Equal leading bytes weigh the same: skip them, back to the start of a character.
  size_t same = 0, n = std::min(a.size(), b.size());
  while (same < n && a[same] == b[same]) ++same;
  if (same == a.size() && same == b.size()) return 0;
  while (same > 0 && ((unsigned char)a[same] & 0xC0) == 0x80) --same;
  size_t i = same, j = same;
  while (i < a.size() && j < b.size()) {
    Weight wa = WeightOf(Decode(a, i)), wb = WeightOf(Decode(b, j));
    if (int c = Cmp(wa.primary, wb.primary)) return c;
    if (!accentDiff) accentDiff = Cmp(wa.accent, wb.accent);
    if (!caseDiff) caseDiff = Cmp(wa.upper, wb.upper);
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  if (accentDiff) return accentDiff;
  return caseInsensitive ? 0 : caseDiff;
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    Weight wa = WeightOf(Decode(a, i)), wb = WeightOf(Decode(b, j));
    if (wa.primary != wb.primary || wa.accent != wb.accent) return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace vcl
