#include "Regras/Parcelas.h"

#include <cmath>

#include "Regras/Titulos.h"

namespace Pagar {

std::vector<double> ValoresParcelas(double total, int n) {
  std::vector<double> r;
  if (n <= 0) return r;
  const double parcela = Arred2(total / n);
  for (int p = 1; p < n; ++p) r.push_back(parcela);
  r.push_back(Arred2(total - (n - 1) * parcela));
  return r;
}

TDateTime VencimentoParcela(TDateTime primeiro, int intervalo, int p) {
  if (intervalo != 0) return primeiro + double(intervalo) * (p - 1);
  return p <= 1 ? primeiro : vcl::IncMonth(primeiro, p - 1);
}

String NomeDuplicata(const String& documento, int p) {
  const String n = std::to_string(p);
  String r = documento + (p < 10 ? "-0" : "-") + n;
  return r.size() > 18 ? r.substr(0, 18) : r;
}

double TaxaDigitada(const String& texto) {
  double v = 0;
  String t = vcl::Trim(texto);
  for (char& c : t)
    if (c == '.') c = ',';
  return vcl::TryStrToFloat(t, v) ? v : 1.0;
}

std::vector<double> TabelaPrice(double pv, double taxa, int n) {
  std::vector<double> r;
  if (n <= 0) return r;
  const double i = taxa / 100.0;
  double pmt;
  if (std::fabs(i) < 1e-12) {
    pmt = pv / n;
  } else {
    const double f = std::pow(1.0 + i, n);
    pmt = pv * i * f / (f - 1.0);
  }
  r.assign(n, Arred2(pmt));
  return r;
}

std::vector<double> TabelaSAC(double pv, double taxa, int n, int linhas) {
  std::vector<double> r;
  if (n <= 0) n = 1;
  const double a = pv / n;
  for (int k = 1; k <= linhas; ++k) r.push_back(Arred2((pv - (k - 1) * a) * taxa / 100.0 + a));
  return r;
}

std::optional<String> BarraDaLinha(const String& linha) {
  if (linha.size() != 47) return std::nullopt;
  for (char c : linha)
    if (c < '0' || c > '9') return std::nullopt;
  return linha.substr(0, 4) + linha.substr(32, 15) + linha.substr(4, 5) + linha.substr(10, 10) + linha.substr(21, 10);
}

double ValorImportado(const String& texto) {
  String t;
  String s = texto;
  const size_t rs = s.find("R$ ");
  if (rs != String::npos) s.erase(rs, 3);
  for (char c : s)
    if (c != '.') t += (c == ',' ? '.' : c);
  t = vcl::Trim(t);
  if (t.empty()) return 0;
  char* fim = nullptr;
  const double v = std::strtod(t.c_str(), &fim);
  if (!fim || *fim != '\0' || !std::isfinite(v)) return 0;
  return Arred2(v);
}

}  // namespace Pagar
