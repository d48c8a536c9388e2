// The payables by month and class: due amounts with surcharges, the open balance or the payments of
// one year folded into one row per analytic class; heading classes and other years left out; a year
// that does not read is refused.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class RelCPMesTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& classe, const std::string& venc, double valor, double juros,
              double pago) {
    char v[80];
    snprintf(v, sizeof v, "%.2f, %.2f, %.2f", valor, juros, pago);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, STATUS, VALOR, JUROS, VAL_PAG, DESCONTO, VAL_DEV, DT_EMI, DT_VEN, "
        "NUM_OS) VALUES ('" + num + "', '00010', 'N', " + v + ", 0, 0, '2024-01-01', '" + venc + "', '" + classe + "')");
  }
  std::string Tabela(TForm* f) {
    auto* t = C<TClientDataSet>(f, "TbRel");
    std::string r;
    for (t->First(); !t->Eof(); t->Next()) {
      r += std::string(t->FieldByName("Grupo")->AsString()) + ":";
      for (int m = 1; m <= 12; ++m) {
        const double v = t->FieldByName("Mes" + std::to_string(m))->AsFloat();
        if (v != 0) r += " " + std::to_string(m) + "=" + std::string(FormatFloat("0.00", v));
      }
      r += "\n";
    }
    return r;
  }
};

TEST_P(RelCPMesTest, MesesPorClasse) {
  Sql("INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, TP_CONTA, OPERACAO, TIPO) VALUES ('0300', 'FRETES', 'A', '-', 'Normal')");
  Titulo("000001", "0200", "2024-01-10", 100, 10, 0);
  Titulo("000002", "0200", "2024-03-05", 50, 0, 20);
  Titulo("000003", "0002", "2024-02-01", 30, 0, 0);  // heading class
  Titulo("000004", "0300", "2024-03-20", 40, 0, 40);
  Titulo("000005", "0200", "2023-03-20", 70, 0, 0);  // another year
  Sql("INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG) VALUES ('000100', '000002', '2024-04-10', 20)");
  Sql("INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG) VALUES ('000101', '000004', '2024-04-11', 40)");
  TForm* f = AbreTela("modPayables", "TFmRelCPMes");
  ASSERT_NE(f, nullptr) << Ultima();
  Escreve(f, "EdtAno", "2024");
  const std::pair<int, const char*> casos[] = {
      {0, "0200: 1=110,00 3=50,00\n0300: 3=40,00\n"},
      {1, "0200: 1=110,00 3=30,00\n"},
      {2, "0200: 4=20,00\n0300: 4=40,00\n"},
  };
  for (const auto& [busca, tabela] : casos) {
    C<TRadioGroup>(f, "RgBusca")->SetItemIndex(busca);
    Clica(f, "BtnExecutaSQL");
    EXPECT_EQ(Tabela(f), tabela) << busca;
  }
  Escreve(f, "EdtAno", "24");
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Ultima(), "Ano inválido.");
}

VX_DB_SERVERS(RelCPMesTest);

}  // namespace
