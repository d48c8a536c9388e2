// Stock reservation of the items of a sales order (PED_RESERVA) in one deposit, on the shared
// connection of the calling session. Callers hold an operation scope around each command.
#pragma once

#include "vcl/sysutils.h"

namespace atendimento {

using vcl::String;

// Stock of the deposit (every deposit when blank) over all lots: PA_ITEN of the code and colour (and size when not blank), or
// MAT_ITEN of the code and colour for a material ("M").
double QuantidadeEstoque(const String& codigo, const String& cor, const String& tam, const String& tipo,
                         const String& deposito);

// The free balance of one size for the order: stock + packed for the order + packed for other orders
// that reserve the same article (once per reservation row) - other orders' reservations, 0 when
// negative; in the deposit, or in every deposit when it is blank.
double SaldoLivre(const String& numero, const String& codigo, const String& cor, const String& tam,
                  const String& tipo, const String& deposito);

// Takes the reservation lock of an item in a deposit until the transaction ends; another session
// reserving the same item waits for it. A failure raises "Item em reserva por outro usuário...".
void TravaItem(const String& codigo, const String& cor, const String& deposito);

struct TItemReserva {
  String numero, codigo, cor, deposito;
  double qtdeNec = 0;  // the item's shortage (0 or negative)
};

// Rewrites the reservation of one item (all its sizes). Returns the quantity reserved; when the
// order holds the item in another deposit nothing is written and that deposit is in outroDeposito.
double ReservaItem(const TItemReserva& item, bool parcial, bool minimo, String& outroDeposito);

// Deletes every reservation row of the order's item (all sizes, deposits and states).
void RemoveReservaItem(const String& numero, const String& codigo, const String& cor);

// Rounding of the screens: formatted with "0.00" and read back.
double Arredonda2(double v);

}  // namespace atendimento
