// ICMS rules of an invoice item: reduction, deferral, substitution with FCP-ST, DIFAL with FCP.
#include <gtest/gtest.h>

#include "FuncaoFat/Icms.h"
#include "support/fatura_base.h"

using namespace FuncaoFat;

namespace {

struct Saida {
  double baseST = 1100, margem = -1, fcp = -1;
  String natureza = "5101", tabTrib = "00", destaca = "S";
};

double ST(const char* claFis, const char* cliente, Saida& s, double aliq = 12, double qtde = 100,
          const char* tpOper = "") {
  return ICMSSubstituicaoTributaria(claFis, cliente, tpOper, 1000, aliq, qtde, s.baseST, s.margem, s.fcp, s.natureza,
                                    s.tabTrib, s.destaca);
}

}  // namespace

class IcmsDbTest : public FaturaDbTest {
protected:
  void SetUp() override {
    FaturaDbTest::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE TABUF_001 SET ALIQ_INT = 18, PERC_FCP = 1 WHERE SIGLA_EST = 'PR'");
    Sql("UPDATE TABUF_001 SET ALIQ_INT = 18 WHERE SIGLA_EST = 'SP'");
  }
};

TEST_P(IcmsDbTest, SubstitutionByMarginFixedValueAndCustomerFactor) {
  Regra("'001', 'PR', '1', 'N', 'V', '0'", 0.40, 18, 0, 0, 2);
  Regra("'004', 'PR', '1', 'N', 'V', '4'", 0.40, 0, 7, 10, 0);    // own rate 7, ST base lowered 10 %, state FCP
  Regra("'005', 'PR', '1', 'N', 'V', '5'", 12.50, 18);
  Regra("'006', 'PR', '1', 'N', 'V', ' '", 0.40, 18);              // blank mode counts as "0"
  struct Caso {
    const char* claFis;
    double aliq, qtde, baseIn, st, base, margem, fcp;
  } casos[] = {
      {"001", 12, 100, 1100, 277.20 - 120, 1540, 40, 30.80},
      {"004", 12, 100, 1100, 249.48 - 70, 1386, 40, 13.86},
      {"005", 12, 100, 1100, 225 - 132, 1250, (1250.0 / 1100 - 1) * 100, 12.50},
      {"005", 0, 100, 1100, 225 - 132, 1250, (1250.0 / 1100 - 1) * 100, 12.50},  // own rate from the state
      {"005", 12, 100, 0, 225, 1250, 0, 12.50},   // no margin over an empty base
      {"006", 12, 100, 1100, 157.20, 1540, 40, 15.40},
  };
  for (auto& c : casos) {
    Saida s;
    s.baseST = c.baseIn;
    EXPECT_NEAR(ST(c.claFis, "00002", s, c.aliq, c.qtde), c.st, 1e-9) << c.claFis;
    EXPECT_NEAR(s.baseST, c.base, 1e-9) << c.claFis;
    EXPECT_NEAR(s.margem, c.margem, 1e-9) << c.claFis;
    EXPECT_NEAR(s.fcp, c.fcp, 1e-9) << c.claFis;
  }

  // The customer's own factor wins over the rule's mode: base grossed up by the state's internal rate.
  Sql("UPDATE ENTIDADE_001 SET ALIQ_ST = 0.2 WHERE CODCLI = '00002'");
  Saida s;
  EXPECT_NEAR(ST("005", "00002", s), 220, 1e-9);
  EXPECT_NEAR(s.baseST, (220 + 120) / 0.18, 1e-9);
  EXPECT_NEAR(s.margem, 20, 1e-9);
  EXPECT_NEAR(s.fcp, 18.89, 1e-9);  // the state's 1 %
  Sql("UPDATE TABUF_001 SET ALIQ_INT = 0 WHERE SIGLA_EST = 'PR'");
  Saida z;
  EXPECT_THROW(ST("005", "00002", z), vcl::EZeroDivide);
}

TEST_P(IcmsDbTest, RuleWithoutValueNoRuleAndImposedTexts) {
  Regra("'002', 'PR', '1', 'N', 'V', '2'", 0.5, 18, 0, 0, 2, "'6403', '10', 'N'");
  Regra("'003', 'PR', '1', 'N', 'D', '0'", 0.5, 18);
  Saida s;
  EXPECT_EQ(ST("002", "00002", s), 0);
  EXPECT_EQ(s.baseST, 1100);  // modes 1 to 3 leave the base and margin as passed
  EXPECT_EQ(s.margem, -1);
  EXPECT_EQ(s.fcp, 0);
  EXPECT_EQ(s.natureza, "6403");
  EXPECT_EQ(s.tabTrib, "10");
  EXPECT_EQ(s.destaca, "N");

  for (const char* cliente : {"00003", "00001", "99999"}) {  // no postal code; no rule in SP; unknown
    Saida n;
    EXPECT_EQ(ST("003", cliente, n, 12, 100, "D"), 0) << cliente;
    EXPECT_EQ(n.baseST, 1100);
    EXPECT_EQ(n.fcp, 0);
  }
  Saida v, d;
  EXPECT_EQ(ST("003", "00002", v), 0);  // blank operation type is a sale: the return rule does not apply
  EXPECT_EQ(v.baseST, 1100);
  EXPECT_EQ(v.natureza, "5101");
  EXPECT_GT(ST("003", "00002", d, 12, 100, "D"), 0);
  EXPECT_EQ(d.natureza, "5101");  // a blank nature of the rule keeps the caller's
}

TEST_P(IcmsDbTest, ReductionAndDeferral) {
  Regra("'001', 'PR', '1', 'N', 'V', '9'", 33.33, 0, 0, 0, 0, "'6101', '20', ''");
  Regra("'001', 'PR', '1', 'N', 'V', '8'", 66.67);
  Regra("'001', 'PR', '1', 'N', 'R', '9'", 10);
  String nat = "5101", trib = "00", dest = "S";
  EXPECT_NEAR(ReducaoICMS("001", "00002", "", nat, trib, dest), 33.33, 1e-9);
  EXPECT_EQ(nat, "6101");
  EXPECT_EQ(trib, "20");
  EXPECT_EQ(dest, "S");
  EXPECT_NEAR(ReducaoICMS("001", "00002", "R", nat, trib, dest), 10, 1e-9);
  nat = "5101";
  EXPECT_NEAR(DiferimentoICMS("001", "00002", "V", nat, trib, dest), 66.67, 1e-9);
  EXPECT_EQ(nat, "5101");
  EXPECT_EQ(DiferimentoICMS("002", "00002", "V", nat, trib, dest), 0);
  EXPECT_EQ(ReducaoICMS("001", "00003", "V", nat, trib, dest), 0);
}

class DifalDbTest : public IcmsDbTest {
protected:
  void SetUp() override {
    IcmsDbTest::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE TABUF_001 SET PERC_FCP = 2 WHERE SIGLA_EST = 'PR'");
    Sql("INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, CONS_FINAL) VALUES ('6108', '6.108', 'V', 'S')");
    Sql("INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, CONS_FINAL) VALUES ('6999', '', 'V', 'S')");
    Sql("INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, CONS_FINAL) VALUES ('6949', '6.949', 'R', 'S')");
    Sql("INSERT INTO NATUREZA_001 (NATUREZA, CFOP, TIPO, CONS_FINAL) VALUES ('5108', '5.108', 'V', 'S')");
    Sql("UPDATE NATUREZA_001 SET CONS_FINAL = 'N' WHERE NATUREZA = '6101'");
  }
  struct Difal {
    double fcp = -1, difal = 99, base = -1, regra = -1;
  };
  Difal Calcula(const char* natureza, const char* claFis, double percRed = 0, const char* cliente = "00002") {
    Difal d;
    EXPECT_EQ(ICMSDIFAL(natureza, cliente, claFis, 12, 1000, percRed, d.fcp, d.difal, d.base, d.regra), 0);
    return d;
  }
};

TEST_P(DifalDbTest, SingleAndDoubleBaseByRegime) {
  Regra("'006', 'PR', '1', 'N', 'V', '6'", 0);
  Regra("'007', 'PR', '1', 'N', 'V', '7'", 7.5);
  Regra("'077', 'PR', '1', 'N', 'V', '7'", 7.5, 0, 7, 0, 4);
  struct Caso {
    const char *natureza, *claFis;
    double difal, fcp, base, regra;
  } casos[] = {
      {"6108", "006", 60, 20, 1000, 0},
      {"6108", "000", 60, 20, 1000, 0},  // no rule: the state's rates
      {"6999", "006", 60, 20, 1000, 0},  // no CFOP: the nature's code tells the operation
      {"6108", "007", 73.17, 21.46, 880 / 0.82, 7.5},
      {"6108", "077", 84.15, 45.37, 930 / 0.82, 7.5},  // interstate 7 %, FCP 4 % of the rule
  };
  for (auto& c : casos) {
    auto d = Calcula(c.natureza, c.claFis);
    EXPECT_NEAR(d.difal, c.difal, 1e-9) << c.natureza << " " << c.claFis;
    EXPECT_NEAR(d.fcp, c.fcp, 1e-9) << c.claFis;
    EXPECT_NEAR(d.base, c.base, 1e-9) << c.claFis;
    EXPECT_EQ(d.regra, c.regra) << c.claFis;
  }
  // A Simples Nacional issuer deducts the interstate rate instead of its own tax.
  Sql("UPDATE EMPRESA SET EMP_REGIME_TRIB = '1' WHERE EMP_PAT = '_001'");
  EXPECT_NEAR(Calcula("6108", "006").difal, 60, 1e-9);
  Regra("'008', 'PR', '1', 'N', 'V', '6'", 0, 0, 7);
  EXPECT_NEAR(Calcula("6108", "008").difal, 110, 1e-9);
  Sql("UPDATE EMPRESA SET EMP_REGIME_TRIB = '3' WHERE EMP_PAT = '_001'");
  EXPECT_NEAR(Calcula("6108", "008").difal, 60, 1e-9);
}

TEST_P(DifalDbTest, ReductionOfTheIssuersStateAndOperationsWithoutDifal) {
  Regra("'009', 'SP', '2', 'N', 'V', '9'", 10);
  Regra("'010', 'SP', '2', 'N', 'V', '9'", 20);
  EXPECT_NEAR(Calcula("6108", "009").difal, 42, 1e-9);        // 18 % of 900 - 120
  EXPECT_NEAR(Calcula("6108", "010", 20).difal, 60, 1e-9);    // 18 % of 80 % of 1000 / 80 % - 120
  EXPECT_NEAR(Calcula("6108", "010", 100).difal, 0, 1e-9);    // fully reduced item: reduced base 0
  EXPECT_NEAR(Calcula("6108", "010", 100).fcp, 20, 1e-9);
  Sql("DELETE FROM TABUF_001 WHERE SIGLA_EST = 'SP'");        // no rate of the issuer's state: 1 %
  EXPECT_NEAR(Calcula("6108", "009").difal, 0, 1e-9);

  for (const char* natureza : {"5108", "6101", "6949", "9999"}) {
    auto d = Calcula(natureza, "000");
    EXPECT_EQ(d.difal, 99) << natureza;  // left as passed
    EXPECT_EQ(d.fcp, 0) << natureza;
    EXPECT_EQ(d.base, 0) << natureza;
    EXPECT_EQ(d.regra, 0) << natureza;
  }
  auto semCep = Calcula("6108", "000", 0, "00003");
  EXPECT_EQ(semCep.difal, 99);
  EXPECT_EQ(semCep.base, 0);
}

TEST_P(DifalDbTest, DoubleBaseWithAFullInternalRateIsAnError) {
  Regra("'007', 'PR', '1', 'N', 'V', '7'", 1, 100);
  Difal d;
  EXPECT_THROW(ICMSDIFAL("6108", "00002", "007", 12, 1000, 0, d.fcp, d.difal, d.base, d.regra), vcl::EZeroDivide);
}

VX_DB_SERVERS(IcmsDbTest);
VX_DB_SERVERS(DifalDbTest);
