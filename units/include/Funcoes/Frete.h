// Freight quoted from a carrier's price table (regions by postal code, bands by weight, goods value
// or cubage, with their charges and the destination state's ICMS).
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// The freight of a shipment to the postal code (empty: the customer's delivery postal code); 0 when
// no band of the carrier (or of its head office) matches. A destination ICMS rate of 100 or more
// with a price that carries no ICMS raises EZeroDivide.
double ValorFrete(const String& CodCli, const String& CodTran, double Valor, double Peso, double Cubagem,
                  const String& Cep);

}  // namespace Funcoes
