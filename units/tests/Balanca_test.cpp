// Scale readings and unit conversion.
#include <gtest/gtest.h>

#include <filesystem>

#include "Funcoes/Balanca.h"
#include "support/negocio_base.h"
#include "vcl/paths.h"
#include "vcl/registry.h"

using namespace Funcoes;

namespace {

void Decimal(const std::string& chave, int valor) {
  vcl::TRegistry reg;
  reg.OpenKey(chave, true);
  reg.WriteInteger("Decimal", valor);
}

}  // namespace

TEST(Balanca, ReadingsFollowTheScaleDecimals) {
  const auto pasta = std::filesystem::temp_directory_path() / ("balanca_" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  vcl::SetUserDir(pasta.string() + "/");
  vcl::TScriptedUIDriver ui;
  struct Caso {
    int decimal;  // of the default scale; -1 leaves it unset
    const char* leitura;
    const char* separador;
    const char* balanca;
    double peso;
  } casos[] = {
      {-1, "001234", "0", "", 123.4},  // no setting counts as 0
      {2, "001234", "0", "", 1.234},
      {0, "001234", "0", "", 123.4},
      {2, "+P001234+kg", "+", "", 1.234},
      {2, "ST,GS,+001.234kg", "0", "", 1.234},
      {2, "12", "0", "", 0.12},
      {2, "", "0", "", 0},
      {2, "001234", "0", "B1", 12.34},  // the scale's own key
  };
  for (auto& c : casos) {
    if (c.decimal >= 0) Decimal("\\Vozuv\\Parametros", c.decimal);
    EXPECT_DOUBLE_EQ(PegaPesoBalanca(c.leitura, c.separador, c.balanca), c.peso) << c.leitura << " " << c.decimal;
    if (c.decimal < 0) Decimal("\\Vozuv\\Parametros\\Balanca\\B1", 1);
  }
  EXPECT_TRUE(ui.Shown.empty());
  EXPECT_EQ(PegaPesoBalanca("ST,I,+001234", "0", ""), 0);
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text, "Peso não estabilizado. Confirme novamente.");
  EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
  vcl::SetUserDir("");
  std::filesystem::remove_all(pasta);
}

class BalancaDbTest : public NegocioDbTest {};

TEST_P(BalancaDbTest, UnitConversion) {
  struct Conv {
    const char *origem, *destino;
    double qtde;
    const char* resultante;
    double esperado;
  } convs[] = {
      {"CX", "KG", 2, "KG", 24}, {"KG", "CX", 6, "CX", 0.5}, {"CX", "CX", 2, "CX", 2}, {"", "KG", 2, "", 2},
      {"CX", "", 2, "CX", 2},    {"CX", "XX", 2, "XX", 2},   {"XX", "CX", 2, "CX", 0},
  };
  for (auto& c : convs) {
    String r = "?";
    EXPECT_DOUBLE_EQ(ConverteUnidade(c.origem, c.destino, r, c.qtde), c.esperado) << c.origem << ">" << c.destino;
    EXPECT_EQ(r, c.resultante) << c.origem << ">" << c.destino;
  }
  String r;
  EXPECT_THROW(ConverteUnidade("CX", "ZERO", r, 2), vcl::EZeroDivide);

  struct Fator {
    const char* com30;
    const char *codigo, *unidade, *origem;
    double qtde, conv, compra;
  } fatores[] = {
      {"N", "FIO01", "CX", "M", 2, 24, 2.0 / 12}, {"S", "FIO01", "CX", "M", 2, 50, 0.08},
      {"S", "FIO01", "CX", "P", 2, 24, 2.0 / 12}, {"S", "", "CX", "M", 2, 24, 2.0 / 12},
      {"N", "FIO01", "XX", "M", 2, 2, 2},         {"N", "FIO01", "", "M", 2, 2, 2},
      {"N", "FIO01", "ZERO", "M", 2, 2, 2},       {"N", "FIO01", "CX", "M", -3, -3, -3},
      {"N", "FIO01", "CX", "M", 0, 0, 0},         {"S", "NADA", "CX", "M", 2, 2, 2},
  };
  for (auto& c : fatores) {
    Parametro("COM", 30, c.com30);
    EXPECT_DOUBLE_EQ(QuantidadeConv(c.codigo, c.unidade, c.origem, c.qtde), c.conv) << c.com30 << c.unidade << c.origem;
    EXPECT_DOUBLE_EQ(QtdeUnCompra(c.codigo, c.unidade, c.origem, c.qtde), c.compra) << c.com30 << c.unidade << c.origem;
  }
}

VX_DB_SERVERS(BalancaDbTest);
