// The postings by cost centre: the shares of the entries whose first line falls in the period, summed
// by centre and account; the shares of a document by class (no entry) and of unknown accounts left
// out; the printed page of the standard design.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/report.h"

using namespace vcl;

namespace {

class RelRatCentroTest : public ContabilidadeTest {};

TEST_P(RelRatCentroTest, SomaPorCentroEConta) {
  SemeiaJunho();
  for (const char* s : {
           "('000102', 2, '4201', '0001', 50, 90)", "('000102', 2, '4201', '0002', 50, 90)",
           "('000103', 1, '4101', '0001', 100, 300)", "('000103', 1, '9XXX', '0001', 100, 7)",
           "('000101', 1, '4101', '0001', 100, 11)",  // an entry of May
       })
    Sql(std::string("INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, CENTROCUSTO, PERC_RAT, VALOR_RAT) VALUES ") +
        s);
  Sql("INSERT INTO CENTRO_RATEIO_001 (CONTA, CENTROCUSTO, NUMERO, TIPO, DATA, PERC_RAT, VALOR_RAT) VALUES "
      "('4101', '0001', 'P1', 'CP', '2024-06-10', 100, 55)");  // a document by class
  UsaRelatorios();
  TForm* f = AbreTela("modLedger", "TFmRelRatCentro");
  ASSERT_NE(f, nullptr);
  Comp<TVXDateEdit>(f, "EdtDataIni")->SetText("01/06/2024");
  Comp<TVXDateEdit>(f, "EdtDataFim")->SetText("30/06/2024");
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  auto* lista = Comp<TClientDataSet>(f, "TbCont");
  std::string r;
  for (lista->First(); !lista->Eof(); lista->Next())
    r += lista->FieldByName("Centro")->AsString() + "|" + lista->FieldByName("Classe")->AsString() + "|" +
         lista->FieldByName("Descricao")->AsString() + "|" + Numero(lista->FieldByName("Valor")->AsFloat()) + "\n";
  EXPECT_EQ(r, "0001|4.1.01|MATERIAIS|300\n0001|4.2.01|ICMS SOBRE VENDAS|90\n0002|4.2.01|ICMS SOBRE VENDAS|90\n");

  UserClick(Comp<TControl>(f, "BtnImprimir"));
  auto* rep = Comp<TprReport>(f, "prReport");
  ASSERT_NE(rep, nullptr);
  std::string texto;
  for (int p = 0; p < rep->GetEndPagesCount(); ++p)
    for (auto& o : rep->GetEndPage(p).Objects) texto += o.GetText() + "\n";
  for (const char* e : {"MALHARIA MODELO LTDA", "Centro de Custo - 0001 - ADMINISTRACAO", "300,00", "WPlanoCentro"})
    EXPECT_NE(texto.find(e), std::string::npos) << e << "\n" << texto;
}

VX_DB_SERVERS(RelRatCentroTest);

}  // namespace
