// The rules of a payable title and of the instalment plans of the entry: the balance and its open or
// paid state, the labels of each status, the release state of a new title, the split of a total, the
// due dates, the Price and SAC tables (a rate of 0 included), the barcode of a typeable line and the
// amounts of an imported file.
#include <gtest/gtest.h>

#include "Regras/Parcelas.h"
#include "Regras/Titulos.h"

using namespace vcl;

namespace {

TEST(PagarRegras, SaldoEAberto) {
  struct Caso {
    double valor, juros, pago, desconto, devolvido, saldo;
    bool aberto;
  } const casos[] = {
      {100.00, 2.00, 90.00, 5.00, 7.00, 0.00, false},  // paid exactly by payment, discount and return
      {100.00, 0, 120.00, 0, 0, -20.00, false},         // paid beyond its value: negative balance, paid
      {100.00, 0, 99.99, 0, 0, 0.01, true},
      {0.1 + 0.2, 0, 0.3, 0, 0, 0.00, false},           // float noise is not an open cent
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor + c.pago);
    EXPECT_DOUBLE_EQ(Pagar::Saldo(c.valor, c.juros, c.pago, c.desconto, c.devolvido), c.saldo);
    EXPECT_EQ(Pagar::Aberto(c.valor, c.juros, c.pago, c.desconto, c.devolvido), c.aberto);
  }
  EXPECT_STREQ(Pagar::kSaldoSQL,
               "((PAGTO.VALOR + PAGTO.JUROS) - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) AS SALDO");
}

TEST(PagarRegras, StatusEBloqueio) {
  struct Caso {
    const char *status, *tipo, *painel;
  } const casos[] = {{"N", "AP", "Situação"},     {"A", "ANT", "Antecipação"}, {"O", "ORC", "Orçamento"},
                     {"DV", "DEV", "Devolução"},  {"D", "DES", "Desdobrada"},  {"G", "AGR", "Agrupada"},
                     {"C", "", "Cancelada"}};
  for (const Caso& c : casos) {
    EXPECT_EQ(Pagar::TipoDoc(c.status), c.tipo) << c.status;
    EXPECT_EQ(Pagar::CaptionStatus(c.status, "N"), c.painel) << c.status;
  }
  EXPECT_EQ(Pagar::CaptionStatus("N", "S"), "Bloqueada");
  EXPECT_EQ(Pagar::CaptionStatus("A", "A"), "Análise");

  struct Bloq {
    const char *fin60, *status, *bloqueio;
  } const bloqs[] = {{"S", "N", "S"}, {"A", "N", "A"}, {"N", "N", "N"}, {" ", "DV", "N"},
                     {"S", "A", "N"}, {"S", "O", "N"}, {"A", "DV", "A"}};
  for (const Bloq& b : bloqs) EXPECT_EQ(Pagar::BloqueioInicial(b.fin60, b.status), b.bloqueio) << b.fin60 << b.status;
}

TEST(PagarRegras, ParcelasEVencimentos) {
  EXPECT_EQ(Pagar::ValoresParcelas(100.00, 3), (std::vector<double>{33.33, 33.33, 33.34}));
  EXPECT_EQ(Pagar::ValoresParcelas(100.00, 1), (std::vector<double>{100.00}));
  EXPECT_EQ(Pagar::ValoresParcelas(10.00, 6), (std::vector<double>{1.67, 1.67, 1.67, 1.67, 1.67, 1.65}));
  EXPECT_TRUE(Pagar::ValoresParcelas(10.00, 0).empty());

  auto dias = [](TDateTime primeiro, int intervalo) {
    std::vector<std::string> r;
    for (int p = 1; p <= 3; ++p) r.push_back(FormatDateTime("dd/mm/yyyy", Pagar::VencimentoParcela(primeiro, intervalo, p)));
    return r;
  };
  EXPECT_EQ(dias(EncodeDate(2025, 1, 31), 0), (std::vector<std::string>{"31/01/2025", "28/02/2025", "31/03/2025"}));
  EXPECT_EQ(dias(EncodeDate(2024, 1, 31), 0), (std::vector<std::string>{"31/01/2024", "29/02/2024", "31/03/2024"}));
  EXPECT_EQ(dias(EncodeDate(2025, 1, 10), 30), (std::vector<std::string>{"10/01/2025", "09/02/2025", "11/03/2025"}));

  EXPECT_EQ(Pagar::NomeDuplicata("NF123", 1), "NF123-01");
  EXPECT_EQ(Pagar::NomeDuplicata("NF123", 12), "NF123-12");
  EXPECT_EQ(Pagar::NomeDuplicata("123456789012345", 3), "123456789012345-03");
  EXPECT_EQ(Pagar::NomeDuplicata("1234567890123456", 3), "1234567890123456-0");
}

TEST(PagarRegras, PriceESac) {
  // 1000.00 at 2% in 6: 178.53 each.
  EXPECT_EQ(Pagar::TabelaPrice(1000.00, 2, 6), std::vector<double>(6, 178.53));
  // A rate of 0 splits the value; nothing infinite or undefined reaches the grid.
  EXPECT_EQ(Pagar::TabelaPrice(600.00, 0, 6), std::vector<double>(6, 100.00));
  EXPECT_EQ(Pagar::TabelaSAC(1000.00, 1, 4, 4), (std::vector<double>{260.00, 257.50, 255.00, 252.50}));
  EXPECT_EQ(Pagar::TabelaSAC(1000.00, 0, 4, 4), std::vector<double>(4, 250.00));
  EXPECT_EQ(Pagar::TabelaSAC(900.00, 0, 0, 2), (std::vector<double>{900.00, 900.00}));  // no count reads as 1
  EXPECT_DOUBLE_EQ(Pagar::TaxaDigitada("2,5"), 2.5);
  EXPECT_DOUBLE_EQ(Pagar::TaxaDigitada("0"), 0);
  EXPECT_DOUBLE_EQ(Pagar::TaxaDigitada("dois"), 1);
}

TEST(PagarRegras, LinhaDigitavelEValorImportado) {
  const std::string a = "0019", b = "37300", c = "0000000012", d = "3456789012", e = "987650000012345";
  const std::string linha = a + b + "1" + c + "2" + d + "3" + e;
  ASSERT_EQ(linha.size(), 47u);
  EXPECT_EQ(Pagar::BarraDaLinha(linha), a + e + b + c + d);
  EXPECT_EQ(Pagar::BarraDaLinha(linha)->size(), 44u);
  for (const std::string& ruim : {linha.substr(1), linha + "0", std::string("00190.37300 10000.000012 23456.789012 3 98765000001234")}) {
    EXPECT_FALSE(Pagar::BarraDaLinha(ruim)) << ruim;
  }
  struct Valor {
    const char* texto;
    double valor;
  } const valores[] = {{"R$ 1.234.567,89", 1234567.89}, {"1.500,5", 1500.50}, {"abc", 0}, {"", 0}, {"12,345", 12.35}};
  for (const Valor& v : valores) EXPECT_DOUBLE_EQ(Pagar::ValorImportado(v.texto), v.valor) << v.texto;
}

}  // namespace
