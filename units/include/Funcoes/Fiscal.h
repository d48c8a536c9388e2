// Fiscal, carrier and certificate checks made before an order or invoice is saved.
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// Whether the CFOP of the nature of operation suits the customer's state against the company's
// (operations inside the state start with 1 or 5; with other states or abroad with 2, 3 or 6).
bool ValidaNatureza(const String& cliente, const String& natureza);
// The entry CST that TABTRI names for the exit CST of the tax type; the CST itself otherwise.
String TrocaCST(const String& tipo, const String& cst);
// The carrier exists and is not marked inactive.
bool ValidaTransportadora(const String& transportadora);
// Whether the customer holds every certificate of the type that the product's brand requires, valid
// on the date; mensagem lists the missing (" - Inexistente") and expired (" - Vencido") ones.
bool ValidaCertificados(const String& produto, const String& cliente, vcl::TDateTime data, String& mensagem,
                        const String& tipo);

}  // namespace Funcoes
