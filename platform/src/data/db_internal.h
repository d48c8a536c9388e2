// Helpers shared by the dataset sources.
#pragma once

#include <string_view>

#include "vcl/sysutils.h"

namespace vcl::dbi {

// A number in the regional form: optional sign, thousands points in groups of three, decimal comma.
bool ParseRegionalNumber(std::string_view s, double& out);
// A number with a decimal point and no grouping ("1234.5", "-3", "1e3").
bool ParseIsoNumber(std::string_view s, double& out);
// "yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss]" or "yyyy-mm-ddThh:nn[:ss]".
bool ParseIsoDateTime(std::string_view s, TDateTime& out);
// A text that holds only blanks, mask placeholders and mask literals ("  /  /    ").
bool IsBlankMaskedText(std::string_view s);
String Quoted(std::string_view s);  // 'name' for messages

}  // namespace vcl::dbi
