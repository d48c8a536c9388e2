#include "Pedidos/Calculos.h"

#include <cmath>

#include "Funcoes/Receber.h"

namespace Pedidos {

using vcl::Currency;

const char* const kPrazos[14] = {"00", "07", "14", "21", "28", "35", "42", "49", "56", "63", "70", "77", "84", "91"};

String ColunaPreco(const String& prazo) {
  for (const char* p : kPrazos)
    if (prazo == p) return String("PRECO_") + p;
  return {};
}

bool DescontoValido(const String& texto) {
  const String t = vcl::Trim(texto);
  if (t.empty()) return true;
  double v = 0;
  return vcl::TryStrToFloat("0" + t, v) && t[0] != '-' && t[0] != '+';
}

double DescontoCombinado(const String& d1, const String& d2, const String& d3, const String& d4) {
  return Funcoes::DescontoUnificado("0" + vcl::Trim(d1) + "+0" + vcl::Trim(d2) + "+0" + vcl::Trim(d3) + "+0" +
                                    vcl::Trim(d4));
}

double SomaDescontos(double d1, double d2, double d3, double d4) {
  Currency resto(100);
  for (double d : {d1, d2, d3, d4}) resto = resto - resto / Currency(100) * Currency(d);
  return (Currency(100) - resto).ToDouble();
}

namespace {
// Rounded half up to two decimals, as the system's formatter reads it back.
double DuasCasas(double v) { return vcl::StrToFloat(vcl::FormatFloatC("0.00", v)); }
}  // namespace

Totais CalculaTotais(const std::vector<LinhaTotal>& linhas, double frete, double descPerc, double descValor,
                     bool freteNoIPI) {
  Totais t;
  double valorLinhas = 0;
  for (const auto& l : linhas) valorLinhas += l.Valor;
  Currency desconto = 0;
  if (descValor > 0)
    desconto = Currency(descValor);
  else if (descPerc > 0)
    desconto = Currency(vcl::RoundTo(valorLinhas * descPerc / 100, -2));
  double somaMargem = 0;
  for (const auto& l : linhas) {
    double ipi = 0;
    if (l.IPI > 0 && l.Valor > 0) {
      const double s = l.Valor / valorLinhas;
      const double f = freteNoIPI ? frete * s : 0;
      const double base = DuasCasas(l.Valor + f - s * desconto.ToDouble());
      ipi = DuasCasas(l.IPI * base / 100);
      t.IPI += ipi;
    }
    t.IPILinha.push_back(ipi);
    const double q = l.Qtde + l.Faturado;
    if (vcl::UpperCase(vcl::Trim(l.Unidade)) != "KG") {
      t.Peso += q * l.Peso;
      t.PesoBr += q * l.PesoBr;
    } else {
      t.Peso += l.Qtde;
      t.PesoBr += l.Qtde;
    }
    somaMargem += l.PercMarg * l.Valor;
    t.Produtos += q * l.PrecoLiq;
    t.Quantidade += q;
  }
  if (t.Produtos > 0) {
    t.Liquido = frete + (t.Produtos - t.Produtos * descPerc / 100) - descValor;
    t.Margem = somaMargem / t.Produtos;
  }
  return t;
}

double TotalPedido(const Totais& t, double st, double frete, double descPerc, double descValor) {
  return st + t.IPI + frete + (t.Produtos - t.Produtos * descPerc / 100) - descValor;
}

BasesST BasesDaLinha(double valor, double ajuste, double totalProdutos, double aliqIPI, double reducao) {
  BasesST b;
  b.ICMS = totalProdutos != 0 ? valor + valor * ajuste / totalProdutos : valor;
  b.ST = b.ICMS + valor / 100 * aliqIPI;
  if (reducao > 0) b.ICMS -= b.ICMS * reducao / 100;
  return b;
}

double Margem(double preco, double custo, double impostos, double indice, double financeiro) {
  const double p = Currency(preco).ToDouble();
  if (p == 0) return 0;
  return (p - ((impostos + indice + financeiro) / 100 * p + custo)) * 100 / p;
}

String DatasPagamento(vcl::TDateTime data, const String& condicao, int parcelas) {
  String r;
  auto poe = [&](int64_t dias) { r += vcl::FormatDateTime("dd/mm/yy", data + double(dias)) + "-"; };
  int64_t dias = 0;
  if (parcelas > 0) {
    if (vcl::TryStrToInt(vcl::Trim(condicao), dias))
      for (int i = 1; i <= parcelas; ++i) poe(dias * i);
    return r;
  }
  for (int i = 0; i < 9; ++i) {
    const String campo = vcl::Trim(vcl::Copy(condicao, 3 * i + 1, 3));
    if (!campo.empty() && vcl::TryStrToInt(campo, dias)) poe(dias);
  }
  return r;
}

}  // namespace Pedidos
