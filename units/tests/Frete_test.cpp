// Freight from a carrier's price table.
#include <gtest/gtest.h>

#include "Funcoes/Frete.h"
#include "support/negocio_base.h"

using namespace Funcoes;

class FreteDbTest : public NegocioDbTest {
protected:
  void SetUp() override {
    NegocioDbTest::SetUp();
    if (IsSkipped()) return;
    // Carrier 0001 (head office) serves São Paulo (table T1) and Paraná (T2); 0002 is its branch;
    // 0003 charges by goods value everywhere.
    Sql("INSERT INTO TABTRAN_001 (CODIGO, CODTRAN) VALUES ('0002', '0001')");
    Sql("INSERT INTO TABTRAN_001 (CODIGO, CODTRAN) VALUES ('0003', ' ')");
    Sql("INSERT INTO TRANS_REGIAO_001 (CODTRAN, TABELA, CEP, CEP_FIM) VALUES ('0001', 'T1', '01000000', '09999999')");
    Sql("INSERT INTO TRANS_REGIAO_001 (CODTRAN, TABELA, CEP, CEP_FIM) VALUES ('0001', 'T2', '80000000', '89999999')");
    Sql("INSERT INTO TRANS_REGIAO_001 (CODTRAN, TABELA, CEP, CEP_FIM) VALUES ('0003', 'T3', '00000000', '99999999')");
    Faixa("'0001', 'T1', 'P', 0, 99.99, 0, 0, 30, 0, 0, 0, 3, 'N'");
    Faixa("'0001', 'T1', 'P', 100, 1000, 0, 0, 50, 0, 0.5, 0, 3, 'N'");
    Faixa("'0001', 'T1', 'C', 0.01, 10, 0, 0, 0, 200, 0, 60, 0, 'N'");
    Faixa("'0001', 'T2', 'V', 0, 100000, 1000, 5000, 88, 0, 0, 0, 0, 'S'");
    Faixa("'0003', 'T3', 'V', 0, 1000000, 0, 0, 0, 0, 0, 0, 0, 'N'");
    Sql("UPDATE TABPRE_TRAN_001 SET TRT = 10, TRT_MIN = 5 WHERE REGIAO = 'T2'");
    Sql("UPDATE TABPRE_TRAN_001 SET GRIS = 0.1, GRIS_MIN = 20, AD_VALOR = 1, AD_VALOR_MIN = 50, "
        "AD_VALOR_NF = 10000, TADM = 1, SUFRAMA = 1, SEFAZ = 2, TAXA = 3 WHERE REGIAO = 'T3'");
  }
  void Faixa(const std::string& v) {
    Sql("INSERT INTO TABPRE_TRAN_001 (CODTRAN, REGIAO, TP_FAIXA, PESO_INI, PESO_FIM, VALOR_DE, VALOR_ATE, PRECO, "
        "PRECO_TON, PRECO_EXC, FRETE_MIN, PEDAGIO, TP_ICMS) VALUES (" + v + ")");
  }
};

TEST_P(FreteDbTest, BandsChargesAndTax) {
  struct Caso {
    const char *cliente, *transp;
    double valor, peso, cubagem;
    const char* cep;
    double frete;
  } casos[] = {
      {"", "0001", 0, 50, 0, "01001000", 33},              // inner band 30 + one toll unit
      {"", "0001", 0, 0, 0, "01001000", 33},               // no weight still pays one toll unit
      {"", "0001", 0, 130, 0, "01001000", 71},             // last band: 50 + 30 x 0.5, two toll units
      {"", "0001", 0, 250, 0, "01001000", 50 + 75 + 9},    // three started 100 kg
      {"", "0001", 0, 300, 0, "01001000", 50 + 100 + 9},
      {"", "0001", 0, 300.01, 0, "01001000", 50 + 100.005 + 12},
      {"", "0001", 0, 2000, 0, "01001000", 0},             // outside every band
      {"", "0001", 0, 150, 0, "", 0},                      // no customer, no postal code
      {"00001", "0001", 0, 130, 0, "", 71},                // the customer's delivery postal code
      {"00001", "0002", 0, 130, 0, "", 71},                // the branch uses the head office's table
      {"", "0001", 0, 0, 5, "01001000", 60},               // cubage band (taken before the weight band that also matches)
      {"", "0001", 1000, 0, 0, "80010000", 110},           // 88 with 12% ICMS inside is 100, plus 10% TRT
      {"", "0001", 5000, 0, 0, "80010000", 110},
      {"", "0001", 5000.01, 0, 0, "80010000", 0},
      {"", "0001", 1000, 0, 0, "01001000", 33},            // no value band in São Paulo: weight 0 is in the first band
      {"", "0003", 10000, 0, 0, "80010000", 3 + 20 + 100 + 1 + 2 + 100},
      {"", "0003", 9999.99, 0, 0, "80010000", 3 + 20 + 0 + 1 + 2 + 99.9999},  // no ad valorem, not even its minimum
  };
  for (auto& c : casos)
    EXPECT_NEAR(ValorFrete(c.cliente, c.transp, c.valor, c.peso, c.cubagem, c.cep), c.frete, 1e-6)
        << c.transp << " valor " << c.valor << " peso " << c.peso << " cep " << c.cep;
}

TEST_P(FreteDbTest, TaxRateThatLeavesNothingIsAnError) {
  Sql("INSERT INTO TABUF_001 (CODIGO, SIGLA_EST, ALIQUOTA) VALUES ('XX', 'XX', 100)");
  Sql("INSERT INTO CIDADE_001 (COD_CID, COD_EST) VALUES ('9999999', 'XX')");
  Sql("INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('85000000', '9999999')");
  EXPECT_THROW(ValorFrete("", "0001", 1000, 0, 0, "85000000"), vcl::EZeroDivide);
  Sql("UPDATE TABPRE_TRAN_001 SET TP_ICMS = 'N' WHERE REGIAO = 'T2'");
  EXPECT_NEAR(ValorFrete("", "0001", 1000, 0, 0, "85000000"), 88 + 8.8, 1e-9);
}

VX_DB_SERVERS(FreteDbTest);
