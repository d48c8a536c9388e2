// Deposits (DEPOSITO): the roles kept in PRIORIDADE ("1" the default deposit, held by one deposit
// only) and the ownership indicator POSSE.
#pragma once

#include <array>

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

// Items of the "Prioridade" list; the stored value is the item's index as a digit.
extern const std::array<const char*, 10> kPrioridades;
// Items of the "Indicador de Propriedade" list; the stored value is the leading digit.
extern const std::array<const char*, 3> kPosses;

// The list index of a stored digit (0 when it is not a number or out of the list).
int IndicePrioridade(const String& valor);
int IndicePosse(const String& valor);
// The code of the default deposit (PRIORIDADE "1"; "" when none).
String DepositoPadrao();
// Why a deposit cannot be saved with this role ("" when it can): only one deposit holds role "1";
// the deposit's own row does not count.
String RecusaPrioridade(const String& codigo, const String& prioridade);
// Why a deposit cannot be deleted ("" when no balance of products or materials names it).
String RecusaExclusaoDeposito(const String& codigo);

}  // namespace Suprimentos
