// Pieces of the release screens' list query that both screens build alike.
#pragma once

#include "vcl/sysutils.h"

namespace liberacao {

// The per-order line sums (VALOR, QTDE) of the lines with an open quantity, as a derived table
// aliased PED_ITEN; produto and tipo ("P", "M" or "") narrow the lines.
vcl::String SomaDosItens(bool comProduto, const vcl::String& tipo);
// The condition that the order has an open line (of the product and kind when given).
vcl::String TemItemAberto(bool comProduto, const vcl::String& tipo);

}  // namespace liberacao
