// The rules every screen of the package shares about a receivable title (RECEBER): its status codes,
// the open balance, the compound interest offered on it and the days to its due date.
#pragma once

#include <optional>

#include "vcl/sysutils.h"

namespace Receber {

using vcl::String;
using vcl::TDateTime;

// The open balance in SQL, over the table alias RECEBER; a column left null counts as 0.
extern const char* const kSaldoSQL;
// The same over another alias (none: the bare columns).
String SaldoSQL(const String& alias);

// The physical table of a root for a row of a list over several companies: the root + the row's
// company suffix ("_002") when it holds one, else the current company's table.
String TabelaDaEmpresa(const String& raiz, const String& sufixo);

// One status code of RECEBER.STATUS: its list type (TIPO_DOC, empty for a cancelled title, which is
// never listed) and the caption of the status panel.
struct TStatusTitulo {
  const char* Codigo;
  const char* TipoDoc;
  const char* Painel;
};
// The status of a code; nullptr for an unknown one.
const TStatusTitulo* StatusDe(const String& codigo);
String TipoDoc(const String& status);
String CaptionStatus(const String& status);

// Money rounded to cents the way the screens do it (formatted "0.00" and read back).
double Arred2(double valor);
// Whether an amount of money is above zero once rounded to cents.
inline bool Positivo(double valor) { return Arred2(valor) > 0; }

// VALOR2 + JUROS - VALOR_PAGO - DESCONTO - VAL_DEV.
double Saldo(double valor2, double juros, double pago, double desconto, double devolvido);

// The whole days from one day to another (ate - de), cut toward zero.
int Dias(TDateTime de, TDateTime ate);
// The compound interest on the balance at the monthly rate (percent) from the due date to the
// reference day, months of 30 days, fractions counting; 0 before the due date or without a rate.
double JurosTitulo(double saldo, double taxa, TDateTime vencimento, TDateTime referencia);
// The days of the list: due date minus the last payment when the balance is exactly 0 and there was
// a payment, else due date minus today; none without a due date.
std::optional<int> DiasVencimento(TDateTime vencimento, TDateTime ultimoPagamento, double saldo, TDateTime hoje);

}  // namespace Receber
