// The payment authorization report: the default list holds the payables never printed, printing
// raises their counter so they leave it, a removed payable stays out of the list and of the
// apportionment, a history code leaves its payables out, advances only with their box and never in
// the apportionment.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"

using namespace vcl;

namespace {

class RelAPTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& status, const std::string& hist = "0001") {
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, STATUS, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV, DT_EMI, DT_VEN, "
        "DT_ATUAL, NUM_OS, HISTORICO, SITUACAO) VALUES ('" + num + "', '00010', '" + status +
        "', 10, 0, 0, 0, 0, '2024-01-02', '2024-02-02', '2024-01-02', '0200', '" + hist + "', '01')");
    Sql("INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, NUMERO, TIPO, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT) "
        "VALUES ('0', 1, '" + num + "', 'CP', '0200', 'C1', 100, 10)");
  }
  std::string Lista(TForm* f, const char* q) {
    auto* d = C<TVXQuery>(f, q);
    std::string r;
    for (d->First(); !d->Eof(); d->Next()) r += std::string(d->FieldByName("NUM_AP")->AsString()) + " ";
    d->First();
    return r;
  }
};

TEST_P(RelAPTest, ImpressasRemovidasEFiltros) {
  Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0009', 'IMPOSTOS', 'B', '03')");
  Titulo("000001", "N");
  Titulo("000002", "N");
  Titulo("000003", "N", "0009");
  Titulo("000004", "A");
  TForm* f = AbreTela("modPayables", "TFmRelAP");
  ASSERT_NE(f, nullptr) << Ultima();
  Clica(f, "BtConsultar");
  EXPECT_EQ(Lista(f, "QryRelatorio"), "000001 000002 000003 ");
  Escreve(f, "edtCodHist", "0009");
  C<TCheckBox>(f, "CbAntec")->SetChecked(true);
  Clica(f, "BtConsultar");
  EXPECT_EQ(Lista(f, "QryRelatorio"), "000001 000002 000004 ");
  EXPECT_EQ(Lista(f, "QryRateio"), "000001 000002 ");  // advances bring no apportionment

  // Delete on the list takes 000002 out of both lists until the next consultation.
  ASSERT_TRUE(C<TVXQuery>(f, "QryRelatorio")->Locate("NUM_AP", Variant(String("000002"))));
  Word tecla = VK_DELETE;
  auto* grade = C<TVXDBGrid>(f, "DBGrid13");
  grade->OnKeyDown(grade, tecla, {});
  EXPECT_EQ(Lista(f, "QryRelatorio"), "000001 000004 ");
  EXPECT_EQ(Lista(f, "QryRateio"), "000001 ");

  // Printing counts the listed payables as printed, chosen layout or not.
  driver->AnswerModal([](TCustomForm& m) { UserClick(dynamic_cast<TControl*>(m.FindComponent("btCancelar"))); });
  Clica(f, "BtImp");
  EXPECT_EQ(Linhas("SELECT NUM_AP, COALESCE(VEZES, 0) FROM PAGTO_001 ORDER BY NUM_AP"),
            "000001|1\n000002|0\n000003|0\n000004|1\n");
  Escreve(f, "edtCodHist", "");
  Clica(f, "BtConsultar");
  EXPECT_EQ(Lista(f, "QryRelatorio"), "000002 000003 ");
  C<TRadioGroup>(f, "RgImpressas")->SetItemIndex(0);
  Clica(f, "BtConsultar");
  EXPECT_EQ(Lista(f, "QryRelatorio"), "000001 000002 000003 000004 ");
}

VX_DB_SERVERS(RelAPTest);

}  // namespace
