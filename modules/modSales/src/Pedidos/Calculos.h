// The computations of an order that need no database: the combined discount, the order totals of the
// simple screen, the bases of a line's ICMS-ST, a line's margin, the due dates of a payment condition
// and the price column of a payment term.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace Pedidos {

using vcl::String;

// The payment terms of a price table, "00" to "91" in steps of seven: the price of a line is read
// from the TABPRECO column "PRECO_" followed by one of them.
extern const char* const kPrazos[14];
// "PRECO_" + the term when it is one of kPrazos; empty otherwise (no column is named from free text).
String ColunaPreco(const String& prazo);

// Whether a discount field's text reads as a percentage where the combined discount puts it ("0" +
// the text): blank, or a number without sign.
bool DescontoValido(const String& texto);
// The single percentage equal to the four successive discounts, rounded to two decimals
// (10 and 5 give 14.50). REQUIRES: every text DescontoValido.
double DescontoCombinado(const String& d1, const String& d2, const String& d3, const String& d4);
// The same in money arithmetic (four decimals at each step, no final rounding), as a loaded order
// recomputes it.
double SomaDescontos(double d1, double d2, double d3, double d4);

// A line of the simple screen's grid as the totals read it.
struct LinhaTotal {
  double Qtde = 0, Faturado = 0, PrecoLiq = 0, Valor = 0, IPI = 0, Peso = 0, PesoBr = 0, PercMarg = 0;
  String Unidade;
};
struct Totais {
  double Produtos = 0;    // sum of (Qtde + Faturado) x PrecoLiq
  double Quantidade = 0;  // sum of Qtde + Faturado
  double IPI = 0;
  double Liquido = 0;     // products less the percentage discount, plus freight, less the value discount
  double Peso = 0, PesoBr = 0;
  double Margem = 0;      // value-weighted margin of the lines
  std::vector<double> IPILinha;  // each line's IPI
};
// The totals of the simple screen (its AtualizaTotais without the ICMS-ST and the quoted freight).
// The IPI base of a line takes its share of the freight when freteNoIPI, and loses its share of the
// discount (the value discount, else the percentage of the lines' value).
Totais CalculaTotais(const std::vector<LinhaTotal>& linhas, double frete, double descPerc, double descValor,
                     bool freteNoIPI);
// The total value: ICMS-ST + IPI + freight + products less the percentage discount, less the value discount.
double TotalPedido(const Totais& t, double st, double frete, double descPerc, double descValor);

// The bases of a line's ICMS-ST: the line's share of the adjustment (freight less discounts) over the
// products value, the ST starting base with the line's IPI, then the ICMS base reduced by reducao %.
struct BasesST {
  double ICMS = 0, ST = 0;
};
BasesST BasesDaLinha(double valor, double ajuste, double totalProdutos, double aliqIPI, double reducao);

// A line's margin %: 100 - S - I - Fin - 100 x C / P, the price rounded to four decimals (halves to
// even); 0 when the price is 0.
double Margem(double preco, double custo, double impostos, double indice, double financeiro);

// The due dates of a condition for the printed order, "DD/MM/YY-" each. With parcelas above zero the
// whole condition is a number of days d: date + d, + 2d ... + parcelas x d. With zero, each of the
// first nine three-character fields that holds a number gives date + its days. A text that is not a
// number gives no date.
String DatasPagamento(vcl::TDateTime data, const String& condicao, int parcelas);

}  // namespace Pedidos
