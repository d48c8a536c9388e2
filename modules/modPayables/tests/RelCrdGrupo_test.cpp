// The payables report by management class: rows ordered by class alone, then by the checked boxes in
// their fixed order (due date before entry date whatever the order of checking), an empty class as its
// own group, and the printed page with the class and overall totals.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Pagar.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

class RelCrdGrupoTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& classe, const std::string& venc, const std::string& ent,
              double valor, double pago) {
    char v[64];
    snprintf(v, sizeof v, "%.2f, %.2f", valor, pago);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, STATUS, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV, DT_EMI, DT_VEN, "
        "DT_ATUAL, NUM_OS, HISTORICO) VALUES ('" + num + "', '00010', 'N', " + v + ", 0, 0, 0, '2024-01-01', '" + venc +
        "', '" + ent + "', '" + classe + "', '0001')");
  }
  std::string Lista(TForm* f) {
    auto* t = C<TClientDataSet>(f, "tbRelatorio");
    std::string r;
    for (t->First(); !t->Eof(); t->Next()) r += std::string(t->FieldByName("NUM_AP")->AsString()) + " ";
    return r;
  }
};

TEST_P(RelCrdGrupoTest, OrdemPorClasseECaixas) {
  Titulo("000001", "0200", "2024-03-10", "2024-01-05", 100, 0);
  Titulo("000002", "0002", "2024-03-01", "2024-01-09", 50, 20);
  Titulo("000003", "0200", "2024-02-10", "2024-01-08", 30, 0);
  Titulo("000004", "0200", "2024-02-10", "2024-01-02", 20, 0);
  Titulo("000005", "", "2024-04-01", "2024-01-03", 10, 0);
  TForm* f = AbreTela("modPayables", "TfmRelCrdGrupo");
  ASSERT_NE(f, nullptr) << Ultima();
  Clica(f, "BtnExecutaSQL");
  const std::string lista = Lista(f);
  EXPECT_EQ(lista.substr(0, 14), "000005 000002 ");  // the empty class first, then 0002
  C<TCheckBox>(f, "cbOrdDtEnt")->SetChecked(true);
  C<TCheckBox>(f, "cbOrdemMes")->SetChecked(true);
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f), "000005 000002 000004 000003 000001 ");
  EXPECT_EQ(std::string(C<TClientDataSet>(f, "tbRelatorio")->FieldByName("ORDEM")->AsString()), "SNN");

  driver->AnswerModal([](TCustomForm& m) {
    auto* tipo = dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"));
    tipo->SelectByUser(tipo->Items().IndexOf("Gráfico"));
    UserClick(dynamic_cast<TControl*>(m.FindComponent("btOk")));
  });
  Clica(f, "BtnImprimir");
  auto* rep = C<TprReport>(f, "prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0) << Ultima();
  const std::string pdf = pasta + "/grupo.pdf", txt = pasta + "/grupo.txt";
  rep->SaveToPdf(pdf);
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
  const std::string texto = ReadFileBytes(txt);
  for (const char* s : {"0200 - MATERIA PRIMA", "Total do Grupo", "150,00", "Total Geral", "210,00", "190,00"})
    EXPECT_NE(texto.find(s), std::string::npos) << s << "\n" << texto;
}

VX_DB_SERVERS(RelCrdGrupoTest);

}  // namespace
