// The cells of a legacy Excel workbook (.xls, BIFF) as the spreadsheet program displays them, read
// with libfreexl: no spreadsheet program is needed.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace faturamento {

// The rows of the workbook's first worksheet, each the displayed text of its cells ("" for an
// empty cell; whole numbers without decimals, other numbers with the decimal comma). Raises
// vcl::Exception when the file cannot be read as a workbook.
std::vector<std::vector<vcl::String>> LePrimeiraPlanilha(const vcl::String& arquivo);

}  // namespace faturamento
