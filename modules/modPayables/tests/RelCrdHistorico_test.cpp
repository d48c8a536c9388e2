// The payables report by history code: the typed or picked history list, the two orders, the date
// limits as two-digit-year texts and an invalid date refused before the query.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"

using namespace vcl;

namespace {

class RelCrdHistoricoTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& codcre, const std::string& hist, const std::string& venc) {
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, STATUS, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV, DT_EMI, DT_VEN, "
        "DT_ATUAL, HISTORICO) VALUES ('" + num + "', '" + codcre + "', 'N', 10, 0, 0, 0, 0, '2024-01-01', '" + venc +
        "', '2024-01-02', '" + hist + "')");
  }
  std::string Lista(TForm* f) {
    auto* q = C<TVXQuery>(f, "TbRelatorio");
    std::string r;
    for (q->First(); !q->Eof(); q->Next()) r += std::string(q->FieldByName("NUM_AP")->AsString()) + " ";
    return r;
  }
};

TEST_P(RelCrdHistoricoTest, ListaEOrdens) {
  Sql("INSERT INTO HISTCP_001 (HISTORICO, DESCRICAO, SITUACAO, TIPO) VALUES ('0009', 'IMPOSTOS', 'B', '03')");
  Titulo("000001", "00010", "0009", "2024-03-01");
  Titulo("000002", "00011", "0001", "2024-03-05");
  Titulo("000003", "00010", "0001", "2024-02-01");
  TForm* f = AbreTela("modPayables", "TfmRelCrdHistorico");
  ASSERT_NE(f, nullptr) << Ultima();
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f), "000003 000002 000001 ");
  auto* q = C<TVXQuery>(f, "TbRelatorio");
  EXPECT_EQ(std::string(q->FieldByName("VI")->AsString()), "01/01/80");
  EXPECT_EQ(std::string(q->FieldByName("VF")->AsString()), "31/12/50");
  C<TRadioGroup>(f, "rgOrdem")->SetItemIndex(1);  // history, then supplier name: BLOQUEADA before FIACAO
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f), "000002 000003 000001 ");
  Escreve(f, "edt_Hist", "0009");
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f), "000001 ");
  Escreve(f, "edt_Hist", "'0009','0001'");
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Lista(f), "000002 000003 000001 ");
  Escreve(f, "dteVctFim", "31/02/2024");
  Clica(f, "BtnExecutaSQL");
  EXPECT_EQ(Ultima(), "Data inválida.");
  EXPECT_FALSE(q->Active());
}

VX_DB_SERVERS(RelCrdHistoricoTest);

}  // namespace
