// Rules of a product as a whole: deletion with its own rows, the copy of a prototype's sheet rows,
// the default price-table row.
#pragma once

#include "vcl/sysutils.h"

namespace Produtos {

using vcl::String;

// False when a stock movement, an order line, a shop sale line, a production order or a dye-house
// roll refers to the product.
bool PodeExcluir(const String& codigo);
// Deletes the rows that belong only to the product (its price rows when comPreco), not the product
// row itself. No commit.
void ExcluiDependentes(const String& codigo, bool comPreco);
// Copies the rows of the prototype's sheet tables to the new code, each table only when it has no
// row of the new code yet. No commit.
void CopiaFichaPrototipo(const String& prototipo, const String& codigo);
// The default region's price row of the product (PRO 80).
void GravaPrecoPadrao(const String& codigo, double preco, const String& descricao);

}  // namespace Produtos
