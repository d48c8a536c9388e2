// The boleto screen driven for one invoice by another screen (the invoice issue screen's
// "Enviar Boleto via E-mail" and "Imprimir Boleto").
#pragma once

#include "vcl/sysutils.h"

namespace fat {

// Opens "FmRelBloqueto" (or takes the open one), lists the invoice's instalments, moves them all
// into the issue list and takes the default bank account. With the account and its portfolio filled
// it prints (or e-mails) the boleto and closes the screen; otherwise the screen stays open with the
// focus on the account for the user to complete.
void BoletoDaNota(const vcl::String& fatura, bool email);

}  // namespace fat
