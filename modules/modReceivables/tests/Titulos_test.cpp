// The rules of a title that need no database: compound interest, the days of the list, the status
// codes, the escaping of typed "contains" filters and how selected advances cover a payment.
#include <gtest/gtest.h>

#include "Regras/Baixa.h"
#include "Regras/ListaReceber.h"
#include "Regras/Titulos.h"

using namespace Receber;

namespace {

const vcl::TDateTime kDia = vcl::EncodeDate(2024, 3, 15);

TEST(Titulos, JurosCompostos) {
  struct Caso {
    const char* nome;
    double saldo, taxa;
    int atraso;  // days after the due date
    double juros;
  } const casos[] = {
      {"sem taxa", 1000, 0, 90, 0},
      {"antes do vencimento, com taxa", 1000, 2, -10, 0},
      {"no vencimento", 1000, 2, 0, 0},
      {"45 dias a 2% ao mês", 1000, 2, 45, 30.15},
      {"30 dias a 3% ao mês", 500, 3, 30, 15},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(vcl::FormatFloat("0.00", JurosTitulo(c.saldo, c.taxa, kDia, kDia + c.atraso)),
              vcl::FormatFloat("0.00", c.juros));
  }
  EXPECT_EQ(JurosTitulo(1000, 2, 0, kDia), 0);  // no due date
}

TEST(Titulos, DiasDaLista) {
  struct Caso {
    const char* nome;
    vcl::TDateTime vencto, pagamento;
    double saldo;
    std::optional<int> dias;
  } const casos[] = {
      {"recebida no vencimento", kDia, kDia, 0, 0},
      {"recebida dois dias antes", kDia, kDia - 2, 0, 2},
      {"recebida com atraso", kDia, kDia + 5, 0, -5},
      {"aberta três dias depois do vencimento", kDia - 3, 0, 100, -3},
      {"paga em parte: conta de hoje", kDia + 10, kDia - 1, 40, 10},
      {"sem vencimento", 0, 0, 100, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(DiasVencimento(c.vencto, c.pagamento, c.saldo, kDia), c.dias);
  }
}

TEST(Titulos, Status) {
  struct Caso {
    const char *status, *tipo, *painel;
  } const casos[] = {{"N", "DUP", "Situação"},   {"A", "ANT", "Antecipação"}, {"O", "ORC", "Orçamento"},
                     {"CH", "CHE", "Cheque"},    {"C", "", "Cancelada"},      {"D", "DES", "Desdobrada"},
                     {"G", "AGR", "Agrupada"},   {"DV", "DEV", "Devolução"},  {"CD", "CHE", "Cheque Dev."},
                     {"X", "", ""}};
  for (const auto& c : casos) {
    EXPECT_EQ(TipoDoc(c.status), c.tipo) << c.status;
    EXPECT_EQ(CaptionStatus(c.status), c.painel) << c.status;
  }
}

TEST(Titulos, FiltroContemEscapaCuringas) {
  EXPECT_EQ(PadraoContem("ABC"), "%ABC%");
  EXPECT_EQ(PadraoContem("10%_!"), "%10!%!_!!%");
  EXPECT_EQ(PadraoContem("D'ÁGUA"), "%D'ÁGUA%");
}

// The selected advances in list order, each up to its balance; what they leave uncovered.
TEST(Titulos, AntecipacoesCobremOPagamento) {
  struct Caso {
    const char* nome;
    double pago;
    std::vector<TAntecipacaoBaixa> antecipacoes;
    std::vector<std::pair<vcl::String, double>> usos;
    double restante;
  } const casos[] = {
      {"uma cobre tudo", 80, {{"A1", 100, 0}}, {{"A1", 80}}, 0},
      {"duas em ordem", 130, {{"A1", 100, 20}, {"A2", 60, 0}}, {{"A1", 80}, {"A2", 50}}, 0},
      {"não cobrem", 100, {{"A2", 50, 0}}, {{"A2", 50}}, 50},
      {"uma já consumida", 30, {{"A1", 100, 100}, {"A2", 60, 0}}, {{"A2", 30}}, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = DistribuiAntecipacoes(c.pago, c.antecipacoes);
    EXPECT_EQ(r.Usos, c.usos);
    EXPECT_DOUBLE_EQ(r.Restante, c.restante);
  }
}

}  // namespace
