// Consumption and shares of a fabric's component yarns.
#include <gtest/gtest.h>

#include <cmath>

#include "Regras/Composicao.h"

using namespace Suprimentos;

namespace {

TEST(Composicao, CalculaRoundsKnittingDataAndSharesTheTotal) {
  std::vector<LinhaComposicao> linhas = {{"FIO01", 12.6, 3.4, 30}, {"FIO02", 26, 3, 0}};
  EXPECT_TRUE(CalculaComposicao(linhas));
  const double c1 = 13 * 0.59 * 3 / (30 * 100.0), c2 = 26 * 0.59 * 3 / 100.0;  // NE 0 counts as 1
  EXPECT_DOUBLE_EQ(linhas[0].Consumo, c1);
  EXPECT_DOUBLE_EQ(linhas[1].Consumo, c2);
  EXPECT_DOUBLE_EQ(linhas[0].Perc, c1 / (c1 + c2) * 100);
  EXPECT_EQ(TotalPercentual(linhas), 100.0);

  // Typed in the line: the values as they stand; no consumption while NE is 0.
  LinhaComposicao l{"FIO01", 12.6, 3.4, 30};
  EXPECT_TRUE(ConsumoDaLinha(l));
  EXPECT_DOUBLE_EQ(l.Consumo, 12.6 * 0.59 * 3.4 / 3000);
  LinhaComposicao semNe{"FIO02", 26, 3, 0, 7};
  EXPECT_FALSE(ConsumoDaLinha(semNe));
  EXPECT_EQ(semNe.Consumo, 7);
}

TEST(Composicao, ZeroTotalStopsWithTheMessageAndKeepsTheLines) {
  std::vector<LinhaComposicao> linhas = {{"FIO01", 0.4, 3, 30, 1, 60}, {"FIO02", 20, 0, 30, 2, 40}};
  try {
    CalculaComposicao(linhas);
    ADD_FAILURE() << "a total of 0 went on";
  } catch (const vcl::Exception& e) {
    EXPECT_STREQ(e.what(), "Problemas no cálculo, verifique os dados.");
  }
  EXPECT_EQ(linhas[0].Perc, 60);
  EXPECT_EQ(linhas[1].Consumo, 2);
  EXPECT_TRUE(std::isfinite(linhas[0].Perc));
}

TEST(Composicao, TotalPercentualAtTwoDecimals) {
  struct Caso {
    std::vector<double> percs;
    double total;
  } casos[] = {{{33.332, 33.332, 33.332}, 100.0}, {{50, 49.99}, 99.99}, {{}, 0}, {{60, 40.006}, 100.01}};
  for (auto& c : casos) {
    std::vector<LinhaComposicao> linhas;
    for (double p : c.percs) linhas.push_back({"X", 0, 0, 0, 0, p});
    EXPECT_DOUBLE_EQ(TotalPercentual(linhas), c.total);
  }
}

}  // namespace
