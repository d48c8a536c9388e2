// The instalments that replace the open balance of receivable titles: their values, numbers and
// due dates (by day counts or by a day of the month).
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace Receber {

using vcl::String;
using vcl::TDateTime;

// E instalment values of the balance V (with the compound interest J when comJuros) raised by the
// rate t (a fraction). Without a rate the last one takes what the others leave; with a rate every
// one is the raised share and the last closes the raised total.
std::vector<double> ValoresParcelas(double V, double J, double t, int E, bool comJuros);
// The raised total the instalments add up to.
double TotalParcelas(double V, double J, double t, bool comJuros);
// "000123-01" ... "000123-10".
String NumeroParcela(const String& base, int k);
// Day counts of the "Vencimentos" fields in screen order: as many instalments as filled fields;
// instalment k takes the k-th field, and k x the first field's count when that one is blank or 0.
std::vector<int> DiasDosCampos(const std::vector<String>& campos);
// E due dates on day D of successive months from today (the last day of a shorter month); the
// first falls this month unless D is before today's day.
std::vector<TDateTime> VencimentosNoDia(int E, int D, TDateTime hoje);

}  // namespace Receber
