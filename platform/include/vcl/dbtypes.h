// Small shared types of the dataset layer: field data types and the text collation of sorts.
#pragma once

#include <string_view>

namespace vcl {

enum TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftFmtMemo,
  ftFixedChar,
  ftWideString,
  ftLargeint,
  ftOraClob,
  ftTimeStamp,
  ftFMTBcd,
  ftWideMemo,
};

const char* FieldTypeName(TFieldType t);
bool IsTextFieldType(TFieldType t);     // string, fixed char, wide string, memo kinds, blob
bool IsNumericFieldType(TFieldType t);  // integers, float, currency, BCD
bool IsDateFieldType(TFieldType t);     // date, time, date-time, time stamp
bool IsBlobFieldType(TFieldType t);     // memo kinds, blob, graphic

// Text order of sorts and filters: letters compare by their base letter first (accents and,
// with caseInsensitive false, letter case only break ties), other characters by code point.
int CollateText(std::string_view a, std::string_view b, bool caseInsensitive);
// Equality ignoring letter case (accent-aware for Latin-1 letters), no allocation.
bool SameTextNoCase(std::string_view a, std::string_view b);

}  // namespace vcl
