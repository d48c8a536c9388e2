// Freight quoted from a carrier's price table (regions by postal code, bands by weight, goods value
// or cubage, with their charges and the destination state's ICMS).
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// The freight of a shipment to the postal code (empty: the customer's delivery postal code); 0 when
// no band of the carrier (or of its head office) matches. A band whose TP_ICMS is not "N" charges
// ICMS: the total is grossed up so that the destination state's ICMS is inside it, and a destination
// rate of 100 or more then raises EZeroDivide. With "N" no ICMS is added.
double ValorFrete(const String& CodCli, const String& CodTran, double Valor, double Peso, double Cubagem,
                  const String& Cep);

}  // namespace Funcoes
