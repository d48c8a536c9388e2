// The order computations with worked values: the cascaded discounts, the totals with IPI shares of
// freight and discount, weights and margin, the ICMS-ST bases, a line's margin, the due dates of a
// condition and the price column of a term.
#include <gtest/gtest.h>

#include "Pedidos/Calculos.h"

using namespace Pedidos;

namespace {

TEST(CalculosPedido, DescontosEmCascata) {
  struct {
    const char *d1, *d2, *d3, *d4;
    double combinado;
  } casos[] = {{"10", "5", "0", "0", 14.5},  {"10", "5", "", "", 14.5},     {"10", "10", "10", "10", 34.39},
               {"33,33", "33,33", "", "", 55.55}, {"100", "5", "", "", 100}, {"", "", "", "", 0}};
  for (auto& c : casos) EXPECT_DOUBLE_EQ(DescontoCombinado(c.d1, c.d2, c.d3, c.d4), c.combinado) << c.d1 << "+" << c.d2;
  // A loaded order recomputes in money arithmetic, without the final rounding to two decimals.
  EXPECT_DOUBLE_EQ(SomaDescontos(10, 5, 0, 0), 14.5);
  EXPECT_DOUBLE_EQ(SomaDescontos(33.33, 33.33, 0, 0), 55.5511);
  for (const char* t : {"", "10", " 7,5 ", "0"}) EXPECT_TRUE(DescontoValido(t)) << t;
  for (const char* t : {"abc", "-5", "+5", "1.000", "5%", "10,5,1"}) EXPECT_FALSE(DescontoValido(t)) << t;
}

LinhaTotal Linha(double qtde, double faturado, double preco, double ipi, const char* unidade = "UN", double peso = 0,
                 double pesoBr = 0, double margem = 0) {
  LinhaTotal l;
  l.Qtde = qtde;
  l.Faturado = faturado;
  l.PrecoLiq = preco;
  l.Valor = (qtde + faturado) * preco;
  l.IPI = ipi;
  l.Unidade = unidade;
  l.Peso = peso;
  l.PesoBr = pesoBr;
  l.PercMarg = margem;
  return l;
}

TEST(CalculosPedido, TotaisDoPedido) {
  struct Caso {
    const char* nome;
    std::vector<LinhaTotal> linhas;
    double frete, descPerc, descValor;
    bool freteNoIPI;
    double produtos, quantidade, ipi, liquido, total;
  } casos[] = {
      {"freight in the IPI base: 1000 at 10 % with freight 100", {Linha(10, 0, 100, 10)}, 100, 0, 0, true, 1000, 10,
       110, 1100, 1210},
      {"freight outside the IPI base", {Linha(10, 0, 100, 10)}, 100, 0, 0, false, 1000, 10, 100, 1100, 1200},
      {"percentage discount: each IPI base loses its share of 31.50",
       {Linha(3, 0, 25, 0), Linha(2, 1, 80, 5)}, 0, 10, 0, false, 315, 6, 10.8, 283.5, 294.3},
      {"value discount: base 201.90, IPI 10.095 rounded half up",
       {Linha(3, 0, 25, 0), Linha(2, 1, 80, 5)}, 0, 0, 50, false, 315, 6, 10.1, 265, 275.1},
      {"no value: nothing but the quantity", {Linha(4, 0, 0, 10)}, 30, 0, 0, true, 0, 4, 0, 0, 30},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const Totais t = CalculaTotais(c.linhas, c.frete, c.descPerc, c.descValor, c.freteNoIPI);
    EXPECT_NEAR(t.Produtos, c.produtos, 1e-9);
    EXPECT_NEAR(t.Quantidade, c.quantidade, 1e-9);
    EXPECT_NEAR(t.IPI, c.ipi, 1e-9);
    EXPECT_NEAR(t.Liquido, c.liquido, 1e-9);
    EXPECT_NEAR(TotalPedido(t, 0, c.frete, c.descPerc, c.descValor), c.total, 1e-9);
  }
  // Weights: a KG line adds its quantity to both whatever its unit weights; others quantity x weight.
  const Totais p = CalculaTotais({Linha(12.5, 0, 10, 0, "KG", 3, 4), Linha(2, 1, 10, 0, "UN", 0.2, 0.25)}, 0, 0, 0,
                                 false);
  EXPECT_DOUBLE_EQ(p.Peso, 12.5 + 0.6);
  EXPECT_DOUBLE_EQ(p.PesoBr, 12.5 + 0.75);
  // Margin weighted by value: 20 % of 75 and 10 % of 240.
  const Totais m = CalculaTotais({Linha(3, 0, 25, 0, "UN", 0, 0, 20), Linha(3, 0, 80, 0, "UN", 0, 0, 10)}, 0, 0, 0,
                                 false);
  EXPECT_NEAR(m.Margem, (20 * 75 + 10 * 240) / 315.0, 1e-12);
}

TEST(CalculosPedido, BasesDoICMSST) {
  // Freight 10 less 10 % of 315: an adjustment of -21.50 spread by value.
  const double ajuste = 10 - 315 * 10 / 100.0;
  BasesST b = BasesDaLinha(240, ajuste, 315, 5, 0);
  EXPECT_NEAR(b.ICMS, 240 - 240 * 21.5 / 315, 1e-9);
  EXPECT_NEAR(b.ST, b.ICMS + 12, 1e-9);
  BasesST r = BasesDaLinha(240, ajuste, 315, 5, 20);
  EXPECT_NEAR(r.ICMS, b.ICMS * 0.8, 1e-9);
  EXPECT_NEAR(r.ST, b.ST, 1e-9);  // the starting ST base is taken before the reduction
}

TEST(CalculosPedido, MargemDaLinha) {
  EXPECT_DOUBLE_EQ(Margem(100, 60, 10, 15, 2), 13);
  EXPECT_DOUBLE_EQ(Margem(0, 60, 10, 15, 2), 0);
  EXPECT_NEAR(Margem(50, 20, 0, 0, 0), 60, 1e-12);
}

TEST(CalculosPedido, DatasDePagamento) {
  const vcl::TDateTime base = vcl::EncodeDate(2024, 6, 10);
  struct {
    const char* condicao;
    int parcelas;
    const char* datas;
  } casos[] = {
      {"30 60 90 ", 0, "10/07/24-09/08/24-08/09/24-"},
      {"1  2  3  4  5  6  7  8  9  10 ", 0, "11/06/24-12/06/24-13/06/24-14/06/24-15/06/24-16/06/24-17/06/24-18/06/24-19/06/24-"},
      {"30", 3, "10/07/24-09/08/24-08/09/24-"},
      {"0  ", 0, "10/06/24-"},
      {"3x 30 ", 0, "10/07/24-"},
      {"abc", 2, ""},
      {"", 0, ""},
  };
  for (auto& c : casos) EXPECT_EQ(DatasPagamento(base, c.condicao, c.parcelas), c.datas) << c.condicao;
}

TEST(CalculosPedido, ColunaDePrecoSoDaListaDePrazos) {
  EXPECT_EQ(ColunaPreco("00"), "PRECO_00");
  EXPECT_EQ(ColunaPreco("28"), "PRECO_28");
  EXPECT_EQ(ColunaPreco("91"), "PRECO_91");
  for (const char* p : {"29", "", "0", "28 ", "28, CODIGO", "MEDIO"}) EXPECT_EQ(ColunaPreco(p), "") << p;
}

}  // namespace
