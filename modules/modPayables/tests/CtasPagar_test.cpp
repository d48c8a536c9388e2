// The payables list: the default filters (open titles of kind "A.P."), the kinds, the paid and the
// cancelled titles, one row per title with its last payment date, the overdue option, a typed
// observation taken literally, the totals and the print.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "VXCurrencyEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class CtasPagarTest : public PagarTeste {
protected:
  // A title: number, status, value, paid, days from today to its due date, observation.
  void Titulo(const std::string& num, const std::string& status, double valor, double pago, int dias,
              const std::string& obs = "") {
    char v[32], p[32];
    snprintf(v, sizeof v, "%.2f", valor);
    snprintf(p, sizeof p, "%.2f", pago);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, STATUS, BLOQUEIO, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV, DT_EMI, "
        "DT_VEN, DT_ATUAL, NUM_OS, HISTORICO, SITUACAO, BANCO, OBS) VALUES ('" + num + "', '00010', '" + status +
        "', 'N', " + v + ", " + p + ", 0, 0, 0, '2024-01-02', '" +
        std::string(FormatDateTime("yyyy-mm-dd", Date() + dias)) + "', '2024-01-02', '0200', '0001', '01', '001', '" +
        obs + "')");
  }
  std::string Numeros(TForm* f) {
    auto* q = C<TDataSet>(f, "QryConsulta");
    std::string r;
    for (q->First(); !q->Eof(); q->Next()) r += q->FieldByName("NUM_AP")->AsString() + " ";
    return r;
  }
};

TEST_P(CtasPagarTest, ListaEFiltros) {
  Titulo("000001", "N", 100.00, 0, -1, "AJUSTE 100%");
  Titulo("000002", "N", 50.00, 20.00, 5);
  Titulo("000003", "N", 30.00, 30.00, 5);  // paid
  Titulo("000004", "C", 10.00, 0, 5);      // cancelled
  Titulo("000005", "A", 70.00, 0, 0);      // advance, due today
  Sql("INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG) VALUES ('000010', '000002', '2024-03-01', 10)");
  Sql("INSERT INTO PAGTO1_001 (LANCAMENTO, NUM_AP, DT_LAN, VAL_PAG) VALUES ('000011', '000002', '2024-04-01', 10)");
  TForm* f = AbreTela("modPayables", "TfmCtasPagar");
  ASSERT_NE(f, nullptr) << Ultima();
  EXPECT_EQ(f->Name(), "fmCtasPagar");
  Clica(f, "BtConsultar");
  EXPECT_EQ(Numeros(f), "000001 000002 ");
  auto* q = C<TDataSet>(f, "QryConsulta");
  ASSERT_TRUE(q->Locate("NUM_AP", Variant(String("000002"))));
  EXPECT_EQ(std::string(FormatDateTime("yyyy-mm-dd", q->FieldByName("DT_PAGTO")->AsDateTime())), "2024-04-01");
  EXPECT_EQ(q->FieldByName("TIPO_DOC")->AsString(), "AP");
  EXPECT_DOUBLE_EQ(C<TVXCurrEdit>(f, "EdtTotal")->Value(), 150.00);
  EXPECT_DOUBLE_EQ(C<TVXCurrEdit>(f, "EdtTotSaldo")->Value(), 130.00);

  struct Caso {
    int sit, venc;
    bool ant;
    const char* obs;
    const char* numeros;
  } const casos[] = {
      {0, 0, true, "", "000001 000005 000002 000003 "},  // every situation, advances too; never the cancelled
      {2, 0, false, "", "000003 "},                      // paid
      {1, 1, true, "", "000001 "},                       // overdue: due today is not
      {1, 2, true, "", "000005 000002 "},                // not yet due
      {1, 0, false, "100%", "000001 "},                  // the typed text taken literally
      {1, 0, false, "10%", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numeros);
    C<TRadioGroup>(f, "RgSit")->SetItemIndex(c.sit);
    C<TRadioGroup>(f, "RgVenc")->SetItemIndex(c.venc);
    C<TCheckBox>(f, "cbTipoAnt")->SetChecked(c.ant);
    Escreve(f, "EdtCObs", c.obs);
    Clica(f, "BtConsultar");
    EXPECT_EQ(Numeros(f), c.numeros);
  }
  // With no kind ticked the list is empty.
  C<TCheckBox>(f, "cbTipoAP")->SetChecked(false);
  C<TCheckBox>(f, "cbTipoAnt")->SetChecked(false);
  Escreve(f, "EdtCObs", "");
  Clica(f, "BtConsultar");
  EXPECT_EQ(Numeros(f), "");

  C<TCheckBox>(f, "cbTipoAP")->SetChecked(true);
  Clica(f, "BtConsultar");
  driver->AnswerModal([](TCustomForm& m) {
    auto* tipo = dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"));
    tipo->SelectByUser(tipo->Items().IndexOf("Gráfico"));
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  Clica(f, "BtImprimir");
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr) << Ultima();
}

VX_DB_SERVERS(CtasPagarTest);

}  // namespace
