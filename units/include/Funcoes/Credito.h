// Customer credit checks: the customer's note, overdue titles, the user's approval limits and the
// financial blocking of sales orders.
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// Shows the customer's note (warning box) when it is not blank.
void ObsCliente(const String& CodCli);
// Whether the debtor (same CNPJ, else the customer) has an overdue open title of status "N" or "DV"
// in any of the user's companies.
bool DuplicatasAtraso(const String& CodCli);
// The same with status "N" only.
bool DuplicatasVencidas(const String& CodCli);
// Whether the logged-in user may approve Valor for the kind of limit Tipo (VALIDA_CAMPO).
// Mostra shows the refusal; Obrigatorio refuses a user without a limit row.
bool ValidaLimiteUsuario(const String& Tipo, double Valor, bool Mostra, bool Obrigatorio);
// Whether the order must be blocked financially. CodMensagem gets MENSAGEM.CODMEN of the standard
// message of the first reason found (empty when none). Leaves a new TFatCliente in FatCliente.
bool BloqueioPedidoFinanceiro(const String& Pedido, const String& CodCli, double Valor, String& CodMensagem);

}  // namespace Funcoes
