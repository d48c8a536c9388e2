// The book of duplicates: a title settled on two dates listed twice, one without settlements once;
// "Pagas" and "Pendentes" strictly by the paid amount; a customer without a city listed all the same.
#include <gtest/gtest.h>

#include "Contabilidade.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"

using namespace vcl;

namespace {

class RelDupGeralTest : public ContabilidadeTest {};

TEST_P(RelDupGeralTest, DuplicatasDoPeriodo) {
  for (const char* s : {
           "INSERT INTO CIDADE_001 (COD_CID, NOME_CID, COD_EST) VALUES ('3550308', 'SAO PAULO', 'SP')",
           "INSERT INTO CADCEP_001 (CEP, COD_CID) VALUES ('01001000', '3550308')",
           "UPDATE ENTIDADE_001 SET CEP = '01001000' WHERE CODCLI = '00001'",
           "INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR2, VALOR_PAGO) VALUES "
           "('D1', '00001', '2024-06-01', '2024-07-01', 100, 100)",
           "INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR2, VALOR_PAGO) VALUES "
           "('D2', '00002', '2024-06-02', '2024-07-02', 200, 50)",
           "INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR2, VALOR_PAGO) VALUES "
           "('D3', '00002', '2024-06-03', '2024-07-03', 80, 90)",
           "INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR2, VALOR_PAGO) VALUES "
           "('D4', '00001', '2023-06-03', '2023-07-03', 10, 0)",
           "INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO) VALUES ('D1', '2024-06-20', 60)",
           "INSERT INTO RECEBERB_001 (NUMERO, DT_PAGTO, VALOR_PAGO) VALUES ('D1', '2024-06-25', 40)",
       })
    Sql(s);
  TForm* f = AbreTela("modLedger", "TfmRelDupGeral");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Comp<TVXDateEdit>(f, "DtEmiIni")->Text(), "01/01/1980");
  Comp<TVXDateEdit>(f, "DtEmiIni")->SetText("01/06/2024");
  Comp<TVXDateEdit>(f, "EdtEmiFim")->SetText("30/06/2024");
  Comp<TEdit>(f, "EdtSel")->SetText("JUNHO");
  Comp<TEdit>(f, "EdtPagina")->SetText("7");
  auto* q = Comp<TDataSet>(f, "QryDup");
  auto lista = [&](int busca) {
    Comp<TRadioGroup>(f, "RgBusca")->SetItemIndex(busca);
    UserClick(Comp<TControl>(f, "BtnConfirmar"));
    std::vector<std::string> r;
    for (q->First(); !q->Eof(); q->Next())
      r.push_back(Trim(q->FieldByName("NUMERO")->AsString()) + "|" + Trim(q->FieldByName("NOMCEP")->AsString()) + "|" +
                  q->FieldByName("PAGINA")->AsString() + "|" + Trim(q->FieldByName("SELECAO")->AsString()));
    std::sort(r.begin(), r.end());
    std::string t;
    for (auto& s : r) t += s + "\n";
    return t;
  };
  EXPECT_EQ(lista(0), "D1|SAO PAULO|7|JUNHO\nD1|SAO PAULO|7|JUNHO\nD2||7|JUNHO\nD3||7|JUNHO\n");
  EXPECT_EQ(lista(1), "D3||7|JUNHO\n");
  EXPECT_EQ(lista(2), "D2||7|JUNHO\n");
  Comp<TEdit>(f, "EdtPagina")->SetText("X");
  UserClick(Comp<TControl>(f, "BtnConfirmar"));
  EXPECT_NE(driver->Last().Text.find("X"), std::string::npos) << driver->Last().Text;
}

VX_DB_SERVERS(RelDupGeralTest);

}  // namespace
