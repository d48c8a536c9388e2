// The rules every screen of the package shares about a payable title (PAGTO) and its payments
// (PAGTO1): the status codes, the open balance and the release state of a new title.
#pragma once

#include "vcl/sysutils.h"

namespace Pagar {

using vcl::String;

// The open balance in SQL over the alias PAGTO, named SALDO.
extern const char* const kSaldoSQL;

// One code of PAGTO.STATUS: its list label (TIPO_DOC, empty for a cancelled title) and the caption
// of the state panel.
struct TStatusPagar {
  const char* Codigo;
  const char* TipoDoc;
  const char* Painel;
};
const TStatusPagar* StatusDe(const String& codigo);
String TipoDoc(const String& status);
// The state panel's caption: "Bloqueada" or "Análise" for a blocked or analysed title, else the kind's.
String CaptionStatus(const String& status, const String& bloqueio);

// Money rounded to cents as the screens write it.
double Arred2(double valor);

// (VALOR + JUROS) - (VAL_PAG + DESCONTO + VAL_DEV).
double Saldo(double valor, double juros, double pago, double desconto, double devolvido);
// Open while the value with surcharges exceeds what settled it (compared in cents).
bool Aberto(double valor, double juros, double pago, double desconto, double devolvido);

// BLOQUEIO of a new or altered title: FIN 60 "S" blocks, "A" puts it under analysis, anything else
// releases it; advances ("A") and budgets ("O") always start released.
String BloqueioInicial(const String& fin60, const String& status);

}  // namespace Pagar
