// The code proposed for a new material under each scheme of parameter MAT 100.
#include <gtest/gtest.h>

#include "Regras/CodigoMaterial.h"
#include "Suprimentos.h"

using namespace Suprimentos;

namespace {

TEST(CodigoMaterial, IncrementaCodigoCarriesToTheLeft) {
  const char* casos[][2] = {{"007", "008"}, {"099", "100"}, {"99", "100"}, {"", "1"}, {"A1", "A2"}, {"A9", "100"}};
  for (auto& c : casos) EXPECT_EQ(IncrementaCodigo(c[0]), c[1]) << c[0];
}

class CodigoMaterialTest : public SuprimentosTest {
protected:
  void Material(const std::string& codigo, const std::string& grupo, const std::string& sub = "",
                const std::string& linha = "", const std::string& estampa = "") {
    Sql("INSERT INTO MATERIAL_001 (CODIGO, DESCRICAO, GRUPO, SUB_GRUPO, LINHA, ESTAMPA) VALUES ('" + codigo + "', 'M', '" +
        grupo + "', '" + sub + "', '" + linha + "', '" + estampa + "')");
  }
};

TEST_P(CodigoMaterialTest, SchemesProposeOneAboveTheHighestNumberOfThePrefix) {
  ClassificacaoMaterial ab{"AB", "S1", "L2", ""};
  EXPECT_EQ(PropoeCodigoMaterial("N", 3, ab), "AB001");  // nothing in the group yet
  Material("AB001", "AB");
  Material("AB007", "AB");
  Material("AB0X9", "AB");  // a tail that is not a number is passed over
  EXPECT_EQ(PropoeCodigoMaterial("N", 3, ab), "AB008");

  ClassificacaoMaterial cd{"CD", "", "", ""};
  Material("CD001.00", "CD");
  Material("CD007.00", "CD");
  EXPECT_EQ(PropoeCodigoMaterial("Z", 3, cd), "CD008.00");

  Material("S1L2001", "", "S1", "L2");
  EXPECT_EQ(PropoeCodigoMaterial("SL", 3, ab), "S1L2002");
  EXPECT_EQ(PropoeCodigoMaterial("SL", 0, ab), "S1L22");  // length 0: no zeros in front
  EXPECT_EQ(PropoeCodigoMaterial("B", 3, ClassificacaoMaterial{"", "S1", "", ""}), "S1001");  // "L2001" is no number

  // The sequence grows past its length when it overflows.
  Material("A1B99", "A1", "B");
  EXPECT_EQ(PropoeCodigoMaterial("S", 2, ClassificacaoMaterial{"A1", "B", "", ""}), "A1B100");

  // "E": the print joins the prefix; a blank print takes every print of the group and subgroup.
  Material("G1S1E1005", "G1", "S1", "", "E1");
  Material("G1S1E2009", "G1", "S1", "", "E2");
  EXPECT_EQ(PropoeCodigoMaterial("E", 3, ClassificacaoMaterial{"G1", "S1", "", "E1"}), "G1S1E1006");

  EXPECT_EQ(PropoeCodigoMaterial("X", 3, ab), std::nullopt);
}

// A code under the prefix that is not a number no longer makes the sequence start again at 1.
TEST_P(CodigoMaterialTest, SchemeSSkipsTakenCodesWithoutRestarting) {
  for (int i = 1; i <= 9; ++i) Material("A1B" + std::to_string(i), "A1", "B");
  Material("A1BX", "A1", "B");
  EXPECT_EQ(PropoeCodigoMaterial("S", 1, ClassificacaoMaterial{"A1", "B", "", ""}), "A1B10");
  // The existence loop increments the whole candidate: A1B10 taken by a material of another group.
  Material("A1B10", "ZZ", "Q");
  EXPECT_EQ(PropoeCodigoMaterial("S", 1, ClassificacaoMaterial{"A1", "B", "", ""}), "A1B11");
}

TEST_P(CodigoMaterialTest, SequentialSchemeConsumesACounterNumberPerProposal) {
  EXPECT_EQ(PropoeCodigoMaterial("P", 5, {}), "00001");
  EXPECT_EQ(PropoeCodigoMaterial("P", 5, {}), "00002");
  EXPECT_EQ(Valor("SELECT PROXIMO FROM CODIGOS_001 WHERE TABELA = 'MATERIAL'"), "3");
}

VX_DB_SERVERS(CodigoMaterialTest);

}  // namespace
