// The income statement and the chart balance over a seeded June 2024 (sums worked out by hand below),
// the monthly analysis, the zeroing lines left out, and the close of the period.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class RelContabeisTest : public ContabilidadeTest {
protected:
  void SetUp() override {
    ContabilidadeTest::SetUp();
    if (IsSkipped()) return;
    SemeiaJunho();
  }
  static void Periodo(TForm* f, const char* de, const char* ate) {
    Comp<TVXDateEdit>(f, "EdtDataIni")->SetText(de);
    Comp<TVXDateEdit>(f, "EdtDataFim")->SetText(ate);
  }
  // The rows of a list shown: "number|fields...".
  static std::string Lista(TDataSet* d, const std::vector<const char*>& campos) {
    std::string r;
    for (d->First(); !d->Eof(); d->Next()) {
      r += d->FieldByName("Classe")->AsString();
      for (const char* c : campos) r += "|" + Numero(d->FieldByName(c)->AsFloat());
      r += "\n";
    }
    return r;
  }
};

TEST_P(RelContabeisTest, DemonstrativoDeResultados) {
  TForm* f = AbreTela("modLedger", "TfmRelDRE");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Comp<TVXDateEdit>(f, "EdtDataIni")->Text(), "01/01/1980");
  auto* dre = Comp<TClientDataSet>(f, "TbDRE");
  Periodo(f, "01/06/2024", "30/06/2024");
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  // Titles total the accounts beneath them, whatever was posted on the title itself.
  EXPECT_EQ(Lista(dre, {"Debito", "Credito", "Saldo"}),
            "3|200|1000|800\n3.1.01|200|1000|800\n3.1.02|0|0|0\n4|480|0|-480\n4.1.01|300|0|-300\n4.2.01|180|0|-180\n");
  ASSERT_TRUE(dre->Locate("Codigo", Variant("3")));
  EXPECT_EQ(dre->FieldByName("Imp")->AsString(), "S");
  EXPECT_EQ(dre->FieldByName("Grupo")->AsString(), "01");

  Comp<TCheckBox>(f, "CbZeramento")->SetChecked(true);
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  ASSERT_TRUE(dre->Locate("Codigo", Variant("3101")));
  EXPECT_EQ(dre->FieldByName("Saldo")->AsFloat(), 1000);

  // Month by month from May to June: each month within the period, added over the whole period.
  Comp<TCheckBox>(f, "CbZeramento")->SetChecked(false);
  Comp<TCheckBox>(f, "CbMes")->SetChecked(true);
  Periodo(f, "01/05/2024", "30/06/2024");
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  EXPECT_EQ(Lista(dre, {"Saldo", "Saldo5", "Saldo6", "Saldo7"}),
            "3|1300|500|800|0\n3.1.01|1300|500|800|0\n3.1.02|0|0|0|0\n4|-480|0|-480|0\n4.1.01|-300|0|-300|0\n"
            "4.2.01|-180|0|-180|0\n");
  // November to February: no month is filled.
  Periodo(f, "01/11/2023", "29/02/2024");
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  ASSERT_TRUE(dre->Locate("Codigo", Variant("3101")));
  EXPECT_EQ(dre->FieldByName("Saldo11")->AsFloat() + dre->FieldByName("Saldo1")->AsFloat(), 0);
}

TEST_P(RelContabeisTest, BalanceteEFechamentoDoPeriodo) {
  Entra("MASTER");
  TForm* f = AbreTela("modLedger", "TFmRelPlanoCont");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Exportação de Arquivo Contábil");
  auto* plano = Comp<TClientDataSet>(f, "TbPlano");
  Periodo(f, "01/06/2024", "30/06/2024");
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  // Balance before the period, credits, debits; zero analytic accounts hidden, titles always shown.
  EXPECT_EQ(Lista(plano, {"Saldo_Ant", "Credito", "Debito"}),
            "1|-500|340|1000\n1.1.01|0|340|0\n1.2.01|-500|0|1000\n2.2.01|0|180|0\n3|500|1000|200\n3.1.01|500|1000|200\n"
            "4|0|0|480\n4.1.01|0|0|300\n4.2.01|0|0|180\n9.9.99|0|200|0\n");
  Comp<TCheckBox>(f, "CbZerado")->SetChecked(true);
  Comp<TEdit>(f, "EdtContaIni")->SetText("2");
  Comp<TEdit>(f, "EdtContaFim")->SetText("2.9");
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  EXPECT_EQ(Lista(plano, {"Credito"}), "2.1.01|0\n2.2.01|180\n");

  // Closing the period: refused by the question's No, done by its Yes.
  Comp<TCheckBox>(f, "CbFechar")->SetChecked(true);
  driver->Answer(mbNo);
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  EXPECT_EQ(driver->Last().Caption, "Relatorio de Contas");
  EXPECT_EQ(Linhas("SELECT EMP_DTCONT FROM EMPRESA WHERE EMP_PAT = '_001'"), "\n");
  driver->Answer(mbYes);
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  EXPECT_EQ(Linhas("SELECT EMP_DTCONT FROM EMPRESA WHERE EMP_PAT = '_001'"), "30/06/2024\n");
}

VX_DB_SERVERS(RelContabeisTest);

}  // namespace
