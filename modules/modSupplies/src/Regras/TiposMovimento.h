// Movement types (TABBAI): the flag string TIPO, one "S"/"N" per kind of stock movement at the
// position TEstoque reads (entries 1 to 9, exits 11 to 19; 10 and 20 always "N").
#pragma once

#include <array>

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

// One mark per kind, in the order of TTipoMovimentoEstoque (entries, then exits).
using MarcasTipo = std::array<bool, 18>;

// The 20-character TIPO of the marks.
String MontaTipoBaixa(const MarcasTipo& marcas);
// Sets the marks from a stored TIPO; a value shorter than 20 characters leaves them as they were
// (false).
bool LeTipoBaixa(const String& tipo, MarcasTipo& marcas);
// Why the movement type cannot be deleted ("" when nothing uses it).
String RecusaExclusaoTipoBaixa(const String& codigo);

}  // namespace Suprimentos
