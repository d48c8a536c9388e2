// The instalment plans of the payable entry: the split of a document total, the due dates, the
// instalment names, the Price and SAC tables, the typeable line of a boleto and the amounts of an
// imported file.
#pragma once

#include <optional>
#include <vector>

#include "vcl/sysutils.h"

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

// n instalments of the total: each the total / n in cents, the last taking the remainder.
std::vector<double> ValoresParcelas(double total, int n);
// Due date of instalment p (from 1): interval days apart, or with interval 0 the same day of the
// following months (clamped to the month's last day).
TDateTime VencimentoParcela(TDateTime primeiro, int intervalo, int p);
// The instalment's own number: document "-0" p (or "-" p from 10 on), cut to 18 characters.
String NomeDuplicata(const String& documento, int p);

// The monthly rate typed for a plan (percent): a text that is not a number reads as 1.
double TaxaDigitada(const String& texto);
// Price table: n equal instalments of the present value at the rate (percent); a rate of 0 splits
// the value in n equal parts. Each rounded to cents.
std::vector<double> TabelaPrice(double pv, double taxa, int n);
// SAC table: amortisation A = pv / n, instalment k = (pv - (k - 1) A) rate / 100 + A, for the
// `linhas` rows of the grid. Each rounded to cents.
std::vector<double> TabelaSAC(double pv, double taxa, int n, int linhas);

// The 44-digit barcode of a 47-digit typeable line (characters 1-4, 33-47, 5-9, 11-20, 22-31);
// none when the line is not 47 digits.
std::optional<String> BarraDaLinha(const String& linha);

// An amount of the imported file: "R$ " and the thousands points removed, read with the decimal
// comma; a text that is not a number reads 0. Rounded to cents.
double ValorImportado(const String& texto);

}  // namespace Pagar
