#include "Regras/Titulos.h"

#include <cmath>

namespace Pagar {

const char* const kSaldoSQL =
    "((PAGTO.VALOR + PAGTO.JUROS) - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) AS SALDO";

namespace {
const TStatusPagar kStatus[] = {
    {"N", "AP", "Situação"},        {"A", "ANT", "Antecipação"}, {"O", "ORC", "Orçamento"},
    {"DV", "DEV", "Devolução"},     {"D", "DES", "Desdobrada"},  {"G", "AGR", "Agrupada"},
    {"C", "", "Cancelada"},
};
}  // namespace

const TStatusPagar* StatusDe(const String& codigo) {
  const String c = vcl::Trim(codigo);
  for (const TStatusPagar& s : kStatus)
    if (c == s.Codigo) return &s;
  return nullptr;
}

String TipoDoc(const String& status) {
  const TStatusPagar* s = StatusDe(status);
  return s ? String(s->TipoDoc) : String();
}

String CaptionStatus(const String& status, const String& bloqueio) {
  if (bloqueio == "S") return "Bloqueada";
  if (bloqueio == "A") return "Análise";
  const TStatusPagar* s = StatusDe(status);
  return s ? String(s->Painel) : String("Situação");
}

double Arred2(double valor) { return std::round(valor * 100.0 + (valor >= 0 ? 1e-9 : -1e-9)) / 100.0; }

double Saldo(double valor, double juros, double pago, double desconto, double devolvido) {
  return Arred2((valor + juros) - (pago + desconto + devolvido));
}

bool Aberto(double valor, double juros, double pago, double desconto, double devolvido) {
  return Saldo(valor, juros, pago, desconto, devolvido) > 0;
}

String BloqueioInicial(const String& fin60, const String& status) {
  if (status == "A" || status == "O") return "N";
  const String p = vcl::Trim(fin60);
  if (p == "S") return "S";
  if (p == "A") return "A";
  return "N";
}

}  // namespace Pagar
