// The issued and received cheques report: register cheques with one row per instalment they pay,
// followed by the receivable instalments paid by cheque, by type and situation, and its templates.
#include <gtest/gtest.h>

#include "Tabela.h"
#include "Tesouraria.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class RelChequeRecTest : public TesourariaTeste {
protected:
  void SetUp() override {
    TesourariaTeste::SetUp();
    if (IsSkipped()) return;
    for (const std::string& s : std::vector<std::string>{
             std::string("INSERT INTO ENTIDADE_001 (CODCLI, NOME) VALUES ('00010', 'LOJAS ALFA')"),
             std::string("INSERT INTO ENTIDADE_001 (CODCLI, NOME) VALUES ('00200', 'TECELAGEM SUL')"),
             "INSERT INTO CHEQUE_PRE_001 (CHAVE, BANCO, CONTA, NUMERO, VALOR, EMISSAO, VENCIMENTO, CLIENTE, FORNECEDOR,"
             " STATUS, TIPO) VALUES ('000001', '001', '12345', '000050', 150, '" + Dia(-2) + "', '" + Dia(3) +
                 "', '00000', '00200', 'P', 'P')",
             "INSERT INTO CHEQUE_DUP_001 (BANCO, CONTA, NUMERO, DUPLI, VALOR) VALUES ('001', '12345', '000050', '000101', 100)",
             "INSERT INTO CHEQUE_DUP_001 (BANCO, CONTA, NUMERO, DUPLI, VALOR) VALUES ('001', '12345', '000050', '000102', 50)",
             "INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DUPLI, VALOR) VALUES ('000101', '00200', 'D-1', 100)",
             "INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DUPLI, VALOR) VALUES ('000102', '00200', 'D-2', 50)",
             "INSERT INTO CHEQUE_PRE_001 (CHAVE, BANCO, CONTA, NUMERO, VALOR, EMISSAO, VENCIMENTO, CLIENTE, EMISSOR,"
             " STATUS, TIPO) VALUES ('000002', '341', '9988', '777', 80, '" + Dia(-2) + "', '" + Dia(5) +
                 "', '00010', 'JOSE ALFA', 'P', 'R')",
             "INSERT INTO CHEQUE_PRE_001 (CHAVE, BANCO, CONTA, NUMERO, VALOR, EMISSAO, VENCIMENTO, CLIENTE, STATUS, TIPO)"
             " VALUES ('000003', '341', '9988', '778', 90, '" + Dia(-2) + "', '" + Dia(5) + "', '00010', 'C', 'R')",
             "INSERT INTO RECEBER_001 (NUMERO, CODCLI, DT_EMISSAO, DT_VENCTO, VALOR, STATUS, SITUACAO, BANCO_CH,"
             " NUMERO_CH, CONTA_CH, EMISSOR_CH) VALUES ('R00001', '00010', '" + Dia(-3) + "', '" + Dia(4) +
                 "', 60, 'CH', '01', '341', '555', '4433', 'MARIA ALFA')",
         })
      Sql(s);
  }
  TDataSet* R(TForm* f) { return C<TDBGrid>(f, "DBGrid1")->DataSource()->DataSet(); }
  std::string Resultado(TForm* f) {
    std::string r;
    for (R(f)->First(); !R(f)->Eof(); R(f)->Next()) {
      auto c = [&](const char* n) { return std::string(Trim(R(f)->FieldByName(n)->AsString())); };
      r += c("ORIGEM") + ":" + c("NUMERO") + ":" + c("DUPLI") + ":" + c("NOME_PAGTO") + " ";
    }
    return r;
  }
};

TEST_P(RelChequeRecTest, RegistroEDuplicatasPorTipoESituacao) {
  EXPECT_EQ(Valor("SELECT NOME_FORM FROM ACESSO_MENU WHERE NIVEL = '89'"), "TfmRelChequeRec");
  TForm* f = AbreTela("modTreasury", "TfmRelChequeRec");
  ASSERT_NE(f, nullptr) << Ultima();
  // Defaults: received pending register cheques, then the unsettled receivables paid by cheque.
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  EXPECT_EQ(Resultado(f), "E:777:: R:555:R00001: ");
  // Issued only: one row per payable the cheque pays.
  C<TRadioGroup>(f, "RgTipo")->SetItemIndex(1);
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(Resultado(f), "E:000050:000101:TECELAGEM SUL E:000050:000102:TECELAGEM SUL ");
  // Settled includes the cancelled cheque; with "Todos" the receivable (unsettled) is left out.
  C<TRadioGroup>(f, "RgTipo")->SetItemIndex(0);
  C<TRadioGroup>(f, "RgSituacao")->SetItemIndex(1);
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(Resultado(f), "E:778:: ");
  // All, printed by cheque: the issued cheque once with its two payables.
  C<TRadioGroup>(f, "RgSituacao")->SetItemIndex(2);
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(R(f)->RecordCount(), 5);
  const size_t n = driver->Shown.size();
  Clica(f, "BtnImprimir");
  ASSERT_EQ(driver->Shown.size(), n) << driver->Last().Text;
  auto* rep = C<TprReport>(f, "prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0);
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"000050", "000101", "000102", "TECELAGEM SUL", "MARIA ALFA", "R00001"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  for (int resumido : {1, 0}) {
    C<TCheckBox>(f, "CbResumido")->SetChecked(resumido);
    C<TRadioGroup>(f, "RgGrupo")->SetItemIndex(resumido ? 0 : 1);
    Clica(f, "BtnImprimir");
    ASSERT_EQ(driver->Shown.size(), n) << driver->Last().Text;
    EXPECT_GT(C<TprReport>(f, "prReport")->GetEndPagesCount(), 0);
  }
}

}  // namespace

VX_DB_SERVERS(RelChequeRecTest);
