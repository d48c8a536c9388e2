// The cheque control report: the default selection and its order, accumulated queries, the number
// list (refusal, precedence over the batch number), the clearing-date bound and the printed groups.
#include <gtest/gtest.h>

#include "Tabela.h"
#include "Tesouraria.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class RelContCheqTest : public TesourariaTeste {
protected:
  void SetUp() override {
    TesourariaTeste::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO ENTIDADE_001 (CODCLI, NOME) VALUES ('00010', 'LOJAS ALFA')");
    Sql("INSERT INTO ENTIDADE_001 (CODCLI, NOME) VALUES ('00020', 'BETA MODAS')");
    // key, number, status, type, customer, due (days), value, batch, cleared (days, or none)
    Cheque("000001", "101", "P", "R", "00020", 10, 100, "B1", "");
    Cheque("000002", "102", "P", "R", "00010", 20, 200, "B1", "");
    Cheque("000003", "103", "P", "P", "00010", 5, 300, "", "");
    Cheque("000004", "104", "B", "R", "00010", 1, 400, "B2", Dia(-1));
    Cheque("000005", "105", "C", "P", "00020", 1, 500, "", "");
  }
  void Cheque(const std::string& chave, const std::string& numero, const std::string& status, const std::string& tipo,
              const std::string& cliente, int vence, double valor, const std::string& lote, const std::string& baixa) {
    Sql("INSERT INTO CHEQUE_PRE_001 (CHAVE, BANCO, CONTA, AGENCIA, NUMERO, VALOR, EMISSAO, VENCIMENTO, DT_BAIXA, CLIENTE,"
        " FORNECEDOR, REPRESENTANTE, STATUS, TIPO, DUPLICATA, OBS) VALUES ('" + chave + "', '001', '12345', '0042', '" +
        numero + "', " + std::to_string(valor) + ", '" + Dia(-5) + "', '" + Dia(vence) + "', " +
        (baixa.empty() ? std::string("NULL") : "'" + baixa + "'") + ", '" + cliente + "', '', '', '" + status + "', '" +
        tipo + "', '" + lote + "', 'OBS " + numero + "')");
  }
  TDataSet* R(TForm* f) { return C<TDBGrid>(f, "DBGrid1")->DataSource()->DataSet(); }
  std::string Resultado(TForm* f) {
    std::string r;
    for (R(f)->First(); !R(f)->Eof(); R(f)->Next())
      r += std::string(R(f)->FieldByName("NUMERO")->AsString()) + ":" + std::string(R(f)->FieldByName("OPCOES")->AsString()) + " ";
    return r;
  }
};

TEST_P(RelContCheqTest, SelecaoOrdemListaEImpressao) {
  EXPECT_EQ(Valor("SELECT NOME_FORM FROM ACESSO_MENU WHERE NIVEL = '88'"), "TfmRelContCheq");
  TForm* f = AbreTela("modTreasury", "TfmRelContCheq");
  ASSERT_NE(f, nullptr) << Ultima();
  // Defaults: pending cheques of both types, by customer then due date, grouping "C" with totals.
  Clica(f, "BtnConfirmar");
  for (auto& m : Mostrados()) ADD_FAILURE() << m;
  EXPECT_EQ(Resultado(f), "103:CS 102:CS 101:CS ");
  EXPECT_EQ(std::string(R(f)->FieldByName("NOMECLI")->AsString()), "BETA MODAS");
  // Keeping the earlier rows adds the new ones after them.
  driver->Answer(mbNo);
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(R(f)->RecordCount(), 6);
  // A clearing-date bound leaves out cheques never cleared; grouping by bank with totals.
  driver->Answer(mbYes);
  C<TRadioGroup>(f, "RgBusca")->SetItemIndex(0);
  C<TRadioGroup>(f, "rgAgrupar")->SetItemIndex(0);
  C<TVXDateEdit>(f, "DtBaiIni")->SetDate(Date() - 30);
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(Resultado(f), "104:BS ");
  C<TVXDateEdit>(f, "DtBaiIni")->SetDate(0);
  // Number list: unknown numbers refused; with a list the batch number is ignored.
  Escreve(f, "EdtCheque", "999");
  driver->Shown.clear();
  f->SetActiveControl(C<TWinControl>(f, "EdtCheque"));
  f->SetActiveControl(C<TWinControl>(f, "EdtObs"));
  EXPECT_EQ(Ultima(), "Cheque não encontrado.");
  for (const char* n : {"101", "105"}) {
    f->SetActiveControl(C<TWinControl>(f, "EdtCheque"));
    Escreve(f, "EdtCheque", n);
    f->SetActiveControl(C<TWinControl>(f, "EdtObs"));
  }
  EXPECT_EQ(C<TListBox>(f, "LbCheque")->Items().Count(), 2);
  Escreve(f, "EdtBordero", "B2");
  C<TRadioGroup>(f, "rgAgrupar")->SetItemIndex(4);
  driver->Answer(mbYes);
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(Resultado(f), "105:S 101:S ");  // "Nenhum" orders as "Cliente"
  // "Emitidos" only, by due date with totals, printed with the group total and the grand total.
  C<TListBox>(f, "LbCheque")->Items().Clear();
  Escreve(f, "EdtBordero", "");
  C<TRadioGroup>(f, "RgTipo")->SetItemIndex(2);
  C<TRadioGroup>(f, "rgAgrupar")->SetItemIndex(2);
  driver->Answer(mbYes);
  Clica(f, "BtnConfirmar");
  EXPECT_EQ(Resultado(f), "105:VS 103:VS ");
  const size_t n = driver->Shown.size();
  Clica(f, "BtnImprimir");
  ASSERT_EQ(driver->Shown.size(), n) << driver->Last().Text;
  auto* rep = C<TprReport>(f, "prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0);
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"Vencimento: ", "105", "500,00", "300,00", "Total do grupo", "800,00", "2 cheque(s)"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

}  // namespace

VX_DB_SERVERS(RelContCheqTest);
