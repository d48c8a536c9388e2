// Pieces of the release screens' list query that both screens build alike.
#pragma once

#include "vcl/sysutils.h"

namespace liberacao {

// The sum over the order P's lines with an open quantity of expressao (of alias S), as a
// subquery of the list's SELECT (run only for the orders listed); produto and tipo ("P", "M" or "")
// narrow the lines.
vcl::String SomaDosItens(const vcl::String& expressao, bool comProduto, const vcl::String& tipo);
// The condition that the order has an open line (of the product and kind when given).
vcl::String TemItemAberto(bool comProduto, const vcl::String& tipo);

}  // namespace liberacao
