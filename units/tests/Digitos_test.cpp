// Check digits and the barcodes handed out to products and materials.
#include <set>

#include <gtest/gtest.h>

#include "Funcoes/Digitos.h"
#include "support/negocio_base.h"

using namespace Funcoes;

TEST(Digitos, BankCollectionDigits) {
  struct Caso {
    const char* digitos;
    int banco;
    const char* esperado;
  } casos[] = {
      {"0003", 1, "5"},   {"0006", 1, "X"},   {"0014", 1, "0"},   {"0006", 237, "P"}, {"0014", 237, "0"},
      {"0003", 237, "5"}, {"0006", 399, "0"}, {"0014", 399, "1"}, {"0006", 341, ""},  {"0014", 104, ""},
  };
  for (auto& c : casos) EXPECT_EQ(CalculaDigito(c.digitos, c.banco), c.esperado) << c.digitos << " " << c.banco;
  EXPECT_EQ(CalculaSoma("0006", 9), 10);
  EXPECT_EQ(CalculaSoma("0014", 9), 11);
  EXPECT_THROW(CalculaSoma("12A4", 9), vcl::EConvertError);
}

TEST(Digitos, Modulo11NamesTheDigitsTenAndEleven) {
  struct Caso {
    const char* digitos;
    const char* dez;
    const char* esperado;
  } casos[] = {
      {"0006", "X", "X"}, {"0014", "X", "0"}, {"0006", "A", "A"}, {"0014", "A", "0"},
      {"0006", "", "0"},  {"0014", "", "1"},  {"0003", "", "5"},  {"0003", "X", "5"},
  };
  for (auto& c : casos) EXPECT_EQ(DigitoVerificadorModulo11(c.digitos, 9, c.dez), c.esperado) << c.digitos << c.dez;
}

TEST(Digitos, Gtin) {
  EXPECT_EQ(CalcDigitoCB("123"), "1236");
  EXPECT_EQ(DigitoEAN14("0001234560001"), "2");
  EXPECT_EQ(DigitoEAN14(" 00000000000135 "), "0");  // weighted sum 10; only 13 characters count
  EXPECT_EQ(Calcula_digito_EAN13("400638133393"), "4006381333931");
  EXPECT_EQ(Calcula_digito_EAN13("590123412345", "a", "b", "c"), "5901234123457");
  struct Caso {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {"590123412345", "5901234123457"}, {"", ""}, {"   ", ""}, {"5901 3412345", ""}, {"59012341234X", ""},
  };
  for (auto& c : casos) EXPECT_EQ(DVEan13(c.texto), c.esperado) << c.texto;
}

class DigitosDbTest : public NegocioDbTest {
protected:
  void Prefixo(const std::string& p) { Sql("UPDATE EMPRESA SET EMP_EAN13 = '" + p + "'"); }
  std::string Barra(const std::string& cor, const std::string& tam, const std::string& tipo = "1") {
    return Valor("SELECT BARRA FROM PA_ITEN_001 WHERE CODIGO = 'CAM01' AND COR = '" + cor + "' AND TAM = '" + tam +
                 "' AND DEPOSITO = '01' AND TIPO = '" + tipo + "'");
  }
  vcl::TScriptedUIDriver ui;
};

TEST_P(DigitosDbTest, ProductCodesFollowTheCompanyPrefix) {
  Prefixo("78912345");
  EXPECT_FALSE(ExisteBarra("BARRA", "CAM01", "AZ", "P", "P"));
  EXPECT_TRUE(VerificaLimiteBarraEAN13("789123450002"));
  EXPECT_EQ(Gera_EAN13("CAM01", "AZ", "P", "P"), "7891234500014");
  // Every stock row of the item carries it, whatever its quality or deposit.
  EXPECT_EQ(Barra("AZ", "P"), "7891234500014");
  EXPECT_EQ(Barra("AZ", "P", "2"), "7891234500014");
  EXPECT_EQ(Valor("SELECT BARRA FROM PA_ITEN_001 WHERE COR = 'AZ' AND TAM = 'P' AND DEPOSITO = '02'"), "7891234500014");
  EXPECT_TRUE(ExisteBarra("BARRA", "CAM01", "AZ", "P", "P"));
  EXPECT_EQ(Gera_EAN13("CAM01", "AZ", "M", "P"), "7891234500021");
  EXPECT_EQ(Barra("VD", "P"), "");
  EXPECT_TRUE(ui.Shown.empty());

  // The limit is reached once a code at or above it exists.
  EXPECT_FALSE(VerificaLimiteBarraEAN13("789123450002"));
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text, "Número do código de barras ultrapassou o limite.");
  EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
  EXPECT_TRUE(VerificaLimiteBarraEAN13("789123459999"));
  EXPECT_TRUE(VerificaLimiteBarraEAN13(""));

  // A code typed in by hand moves the numbering on.
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, BARRA) VALUES ('CAM02', 'AZ', 'P', '01', '', '1', '7891234500038')");
  EXPECT_EQ(Gera_EAN13("CAM01", "VD", "P", "P"), "7891234500045");
  EXPECT_EQ(Gera_EAN13("CAM01", "XX", "P", "Z"), "");
}

TEST_P(DigitosDbTest, OnlyQualityOneCountsForExisteBarra) {
  Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, BARRA) VALUES ('CAM01', 'VD', 'P', '01', '', '2', '123')");
  EXPECT_FALSE(ExisteBarra("BARRA", "CAM01", "VD", "P", "P"));
  Sql("UPDATE PA_ITEN_001 SET BARRA28 = '000007' WHERE COR = 'VD' AND TIPO = '1'");
  EXPECT_TRUE(ExisteBarra("BARRA28", "CAM01", "VD", "P", "P"));
  EXPECT_THROW(ExisteBarra("BARRA FROM X --", "CAM01", "VD", "P", "P"), vcl::EDatabaseError);
  Sql("UPDATE MAT_ITEN_001 SET BARRA = '0000000000017' WHERE LOTE = 'L2'");
  EXPECT_TRUE(ExisteBarra("BARRA", "FIO01", "CRU", "", "M"));
  EXPECT_FALSE(ExisteBarra("BARRA", "FIO01", "AZ", "", "M"));
}

TEST_P(DigitosDbTest, StemsThatCannotMakeTwelveDigitsAreRefused) {
  struct Caso {
    const char* prefixo;
  } casos[] = {{""}, {"07891234"}};  // no code at all gives the stem 1; a leading zero is lost in the sum
  for (auto& c : casos) {
    Prefixo(c.prefixo);
    ui.Clear();
    EXPECT_EQ(Gera_EAN13("CAM01", "AZ", "P", "P"), "") << c.prefixo;
    ASSERT_EQ(ui.Shown.size(), 1u);
    EXPECT_EQ(ui.Last().Text, "Número de dígitos do código de barras incorreto.");
    EXPECT_EQ(Barra("AZ", "P"), "");
  }
  // A stem past twelve digits would not fit the code either.
  Prefixo("99999999");
  Sql("UPDATE PA_ITEN_001 SET BARRA = '9999999999994' WHERE COR = 'VD'");
  ui.Clear();
  EXPECT_EQ(Gera_EAN13("CAM01", "AZ", "P", "P"), "");
  EXPECT_EQ(ui.Last().Text, "Número de dígitos do código de barras incorreto.");
}

TEST_P(DigitosDbTest, MaterialCodesSkipReservedValues) {
  EXPECT_EQ(Gera_EAN13("FIO01", "CRU", "", "M"), "0000000000017");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM MAT_ITEN_001 WHERE BARRA = '0000000000017'"), "2");
  Sql("INSERT INTO CODIGOSVALOR_001 (TABELA, CAMPO, LIVRE, VALOR) VALUES ('MATERIAL', 'CODIGO', 0, 24)");
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO) VALUES ('FIO02', 'CRU', '', '01')");
  EXPECT_EQ(Gera_EAN13("FIO02", "CRU", "", "M"), "0000000000031");
}

TEST_P(DigitosDbTest, InternalCodesCountNumerically) {
  EXPECT_EQ(Gera_EAN28("CAM01", "AZ", "P"), "000001");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_001 WHERE BARRA28 = '000001'"), "3");
  Sql("UPDATE PA_ITEN_001 SET BARRA28 = '999999' WHERE COR = 'VD'");
  EXPECT_EQ(Gera_EAN28("CAM01", "AZ", "M"), "1000000");
  EXPECT_EQ(Gera_EAN28("CAM01", "AZ", "P"), "1000001");  // not 999999 + 1 again
}

TEST_P(DigitosDbTest, TwoConnectionsNeverDrawTheSameNumber) {
  Prefixo("78912345");
  constexpr int kItens = 40;
  for (int i = 0; i < 2 * kItens; ++i)
    Sql("INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO) VALUES ('T" + std::to_string(i) +
        "', 'C', 'U', '01', '', '1')");
  const auto codigos = DuasEstacoes<std::string>([](TVXDatabase& con, int t, std::vector<std::string>& saida) {
    for (int i = t; i < 2 * kItens; i += 2) {
      const std::string item = "T" + std::to_string(i);
      saida.push_back(Gera_EAN13NaConexao(con, item, "C", "U", "P"));
      saida.push_back(Gera_EAN28NaConexao(con, item, "C", "U"));
    }
  });
  const std::set<std::string> todos(codigos.begin(), codigos.end());
  EXPECT_EQ(todos.size(), size_t(4 * kItens));
  EXPECT_EQ(todos.count(""), 0u);
  EXPECT_EQ(Valor("SELECT COUNT(DISTINCT BARRA) FROM PA_ITEN_001 WHERE CODIGO LIKE 'T%'"), std::to_string(2 * kItens));
}

VX_DB_SERVERS(DigitosDbTest);
