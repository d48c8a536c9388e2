#include "Regras/Titulos.h"

#include <cmath>

#include "Funcoes/Conversoes.h"
#include "Funcoes/Login.h"

namespace Receber {

const char* const kSaldoSQL =
    "(COALESCE(RECEBER.VALOR2, 0) + COALESCE(RECEBER.JUROS, 0) - COALESCE(RECEBER.VALOR_PAGO, 0) - "
    "COALESCE(RECEBER.DESCONTO, 0) - COALESCE(RECEBER.VAL_DEV, 0))";

String SaldoSQL(const String& alias) {
  const String a = alias.empty() ? String() : alias + ".";
  return "(COALESCE(" + a + "VALOR2, 0) + COALESCE(" + a + "JUROS, 0) - COALESCE(" + a + "VALOR_PAGO, 0) - COALESCE(" + a +
         "DESCONTO, 0) - COALESCE(" + a + "VAL_DEV, 0))";
}

String TabelaDaEmpresa(const String& raiz, const String& sufixo) {
  const String s = vcl::Trim(sufixo);
  bool valido = s.size() >= 2 && s[0] == '_';
  for (size_t i = 1; valido && i < s.size(); ++i) valido = s[i] >= '0' && s[i] <= '9';
  if (!valido || s == vcl::Trim(Funcoes::DadosFuncoes().EmpPat())) return Funcoes::DBLocal(raiz);
  return raiz + s;
}

namespace {

const TStatusTitulo kStatus[] = {
    {"N", "DUP", "Situação"},   {"A", "ANT", "Antecipação"}, {"O", "ORC", "Orçamento"},
    {"CH", "CHE", "Cheque"},    {"C", "", "Cancelada"},      {"D", "DES", "Desdobrada"},
    {"G", "AGR", "Agrupada"},   {"DV", "DEV", "Devolução"},  {"CD", "CHE", "Cheque Dev."},
};

}  // namespace

const TStatusTitulo* StatusDe(const String& codigo) {
  const String c = vcl::Trim(codigo);
  for (const auto& s : kStatus)
    if (c == s.Codigo) return &s;
  return nullptr;
}

String TipoDoc(const String& status) {
  const TStatusTitulo* s = StatusDe(status);
  return s ? String(s->TipoDoc) : String();
}

String CaptionStatus(const String& status) {
  const TStatusTitulo* s = StatusDe(status);
  return s ? String(s->Painel) : String();
}

double Arred2(double valor) { return vcl::StrToFloat(vcl::FormatFloat("0.00", valor)); }

double Saldo(double valor2, double juros, double pago, double desconto, double devolvido) {
  return valor2 + juros - pago - desconto - devolvido;
}

int Dias(TDateTime de, TDateTime ate) { return int(std::trunc(ate - de)); }

double JurosTitulo(double saldo, double taxa, TDateTime vencimento, TDateTime referencia) {
  if (vencimento <= 0) return 0;
  const double juros = Funcoes::JurosCompostos(saldo, taxa / 100, Dias(vencimento, referencia)) - saldo;
  return juros < 0 ? 0 : juros;
}

std::optional<int> DiasVencimento(TDateTime vencimento, TDateTime ultimoPagamento, double saldo, TDateTime hoje) {
  if (vencimento <= 0) return std::nullopt;
  if (ultimoPagamento > 0 && std::fabs(saldo) < 0.005) return Dias(ultimoPagamento, vencimento);  // 0,00
  return Dias(hoje, vencimento);
}

}  // namespace Receber
