// Record locks of orders and quotations (column LOCADO: "0", empty or null = free).
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// Mode "1" takes the lock (releasing the order this workstation held), mode "0" releases it.
// True only when another holder was found; the user has then been told who holds it.
bool PedidoLocado(const String& numero, const String& modo);
bool OrcamentoLocado(const String& numero, const String& modo);

}  // namespace Funcoes
