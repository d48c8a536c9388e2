#include "Regras/Desdobra.h"

#include <algorithm>
#include <cmath>

#include "Regras/Titulos.h"

using namespace vcl;

namespace Receber {

namespace {
double R4(double v) { return std::round(v * 10000) / 10000; }
}  // namespace

double TotalParcelas(double V, double J, double t, bool comJuros) {
  double total = R4(comJuros ? V + J : V);
  if (t > 0) total = R4(total + total * t);
  return Arred2(total);
}

std::vector<double> ValoresParcelas(double V, double J, double t, int E, bool comJuros) {
  std::vector<double> r;
  if (E <= 0) return r;
  double soma = 0;
  for (int k = 1; k < E; ++k) {
    double a;
    if (comJuros) {
      a = R4(V / E + J / E);
      if (t > 0) a = R4(a + a * t);
    } else {
      a = V / E + (V / E) * t;
    }
    r.push_back(Arred2(a));
    soma += r.back();
  }
  if (t > 0) {
    r.push_back(Arred2(TotalParcelas(V, J, t, comJuros) - soma));
  } else {
    const double g = Arred2(V / E);
    const double b = R4(V - (E - 1) * g);
    r.push_back(comJuros ? Arred2(R4(b + J / E)) : Arred2(b));
  }
  return r;
}

String NumeroParcela(const String& base, int k) { return base + (k < 10 ? "-0" : "-") + IntToStr(k); }

std::vector<int> DiasDosCampos(const std::vector<String>& campos) {
  int ultimo = -1;
  for (int i = 0; i < int(campos.size()); ++i)
    if (!Trim(campos[i]).empty()) ultimo = i;
  std::vector<int> r;
  int filled = 0;
  for (const auto& c : campos)
    if (!Trim(c).empty()) ++filled;
  const int primeiro = campos.empty() ? 0 : StrToIntDef(Trim(campos[0]), 0);
  // Row k takes field k, counting blank fields in between.
  for (int k = 1; k <= filled && k - 1 <= ultimo; ++k) {
    const String c = Trim(campos[k - 1]);
    const int d = c.empty() || c == "0" ? k * primeiro : StrToIntDef(c, 0);
    r.push_back(d);
  }
  return r;
}

std::vector<TDateTime> VencimentosNoDia(int E, int D, TDateTime hoje) {
  std::vector<TDateTime> r;
  int a, m, d;
  DecodeDate(hoje, a, m, d);
  auto avanca = [&] {
    if (++m > 12) {
      m = 1;
      ++a;
    }
  };
  for (int k = 0; k < E; ++k) {
    if (D < d) avanca();
    const int dia = std::min(D, DaysInAMonth(a, m));
    r.push_back(EncodeDate(a, m, dia));
    if (D >= d) avanca();
  }
  return r;
}

}  // namespace Receber
