// The "Manutenção" tab of the payables screen as a user drives it: a title loaded by its number, paid
// in part from the bank account with interest, then paid by an advance (a value above the advance
// refused and set back), both payments reversed, leaving every table as before; a title under
// analysis cannot be paid.
#include <gtest/gtest.h>

#include "Pagar.h"
#include "VXCurrencyEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class ManutencaoPagarTest : public PagarTeste {
protected:
  void Titulo(const std::string& num, const std::string& status, double valor, const std::string& bloqueio = "N") {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DUPLI, DOCTO, STATUS, BLOQUEIO, VALOR, VAL_PAG, JUROS, DESCONTO, "
        "VAL_DEV, DT_EMI, DT_VEN, DT_ATUAL, NUM_OS, HISTORICO, SITUACAO, BANCO) VALUES ('" + num + "', '00010', 'D" +
        num + "', 'NF1', '" + status + "', '" + bloqueio + "', " + v +
        ", 0, 0, 0, 0, '2024-01-02', '2024-02-02', '2024-01-02', '0200', '0001', '01', '001')");
  }
  std::string Estado() {
    return Linhas("SELECT NUM_AP, VAL_PAG, JUROS, DESCONTO, VAL_DEV FROM PAGTO_001 ORDER BY NUM_AP") + "#" +
           Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO1_001") + "#" + Linhas("SELECT CONTA, VALOR FROM CONTACOR_001") +
           "#" + Linhas("SELECT NUMERO FROM RECB_ANT_001") + "#" + Linhas("SELECT TIPO FROM CONTABIL_001");
  }
  TForm* Carrega(const std::string& num) {
    TForm* f = AbreTela("modPayables", "TfmCtasPagar");
    EXPECT_NE(f, nullptr) << Ultima();
    if (!f) return nullptr;
    C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "tsManutencao"));
    Escreve(f, "txtNum_AP", num);
    Passa(f, "txtNum_AP", "BtEstornar");
    return f;
  }
};

TEST_P(ManutencaoPagarTest, PagaComContaEAntecipacaoEEstorna) {
  Titulo("000001", "N", 100);
  Titulo("000010", "A", 30);
  const std::string antes = Estado();
  TForm* f = Carrega("000001");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Le(f, "txtSaldo"), "100,00");
  EXPECT_EQ(Le(f, "EdtFornecedor"), "FIACAO DELTA LTDA");

  // 50 of the balance with 2 of interest, from the title's bank's default account.
  driver->AnswerModal([&](TCustomForm& d) {
    auto* m = static_cast<TForm*>(&d);
    EXPECT_EQ(Le(m, "edtCodConta"), "CC1");
    EXPECT_EQ(Le(m, "EdtCheque"), "D000001");
    C<TVXCurrEdit>(m, "txtVal_juros")->SetValue(2);
    Passa(m, "txtVal_Pag", "EdtObs");
    EXPECT_DOUBLE_EQ(C<TVXCurrEdit>(m, "txtVal_Pag")->Value(), 102);  // the balance with the interest
    C<TVXCurrEdit>(m, "txtVal_Pag")->SetValue(52);
    Clica(m, "bbtn_grava");
  });
  Clica(f, "BtBaixar");
  Application->ProcessMessages();  // the closed dialog is freed
  EXPECT_EQ(Le(f, "txtSaldo"), "50,00") << Ultima();
  EXPECT_EQ(Linhas("SELECT VALOR, OPERACAO FROM CONTACOR_001"), "52,00|-\n");

  // The advance of 30: 40 is refused and set back to 30, which is paid without a bank movement.
  driver->AnswerModal([&](TCustomForm& d) {
    auto* m = static_cast<TForm*>(&d);
    auto* antec = C<TClientDataSet>(m, "TbAntec");
    ASSERT_EQ(antec->RecordCount(), 1);
    antec->Edit();
    antec->FieldByName("SEL")->SetAsString("S");
    antec->Post();
    EXPECT_DOUBLE_EQ(C<TVXCurrEdit>(m, "EdtAntecipa")->Value(), 30);
    m->SetActiveControl(C<TWinControl>(m, "txtVal_Pag"));
    C<TVXCurrEdit>(m, "txtVal_Pag")->SetValue(40);
    m->SetActiveControl(C<TWinControl>(m, "EdtObs"));
    EXPECT_EQ(Ultima(), "O valor da baixa deve ser menor ou igual ao valor das antecipações.");
    EXPECT_DOUBLE_EQ(C<TVXCurrEdit>(m, "txtVal_Pag")->Value(), 30);
    Clica(m, "bbtn_grava");
  });
  Clica(f, "BtBaixar");
  EXPECT_EQ(Le(f, "txtSaldo"), "20,00") << Ultima();
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_001 ORDER BY NUM_AP"), "000001|82,00\n000010|30,00\n");
  EXPECT_EQ(Conta("RECB_ANT_001"), 1);
  EXPECT_EQ(Conta("CONTACOR_001"), 1);

  // Both payments reversed: the advance's payment row goes with the title's.
  auto* baixas = C<TDataSet>(f, "qryAPagarBaixas");
  ASSERT_EQ(baixas->RecordCount(), 2);
  baixas->Last();
  driver->Answer(mbYes).Answer(mbYes);
  Clica(f, "BtEstornar");
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_001 ORDER BY NUM_AP"), "000001|52,00\n000010|0,00\n");
  EXPECT_EQ(Conta("RECB_ANT_001"), 0);
  driver->Answer(mbYes);
  Clica(f, "BtEstornar");
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(Le(f, "txtSaldo"), "100,00");
  EXPECT_EQ(Conta("LOG", "TELA = 'PAGAR' AND DESCRICAO LIKE 'EXCLUIR BAIXA DO PAGAR A.P 000001 LANCAMENTO %'"), 2);
}

TEST_P(ManutencaoPagarTest, Recusas) {
  Titulo("000002", "N", 100, "A");
  TForm* f = Carrega("000002");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(C<TPanel>(f, "PanelSituacao")->Caption(), "Análise");
  Clica(f, "BtBaixar");
  EXPECT_EQ(Ultima(), "Esta AP está bloqueada. Não é possível baixar.");
  Clica(f, "BtEstornar");
  EXPECT_EQ(Ultima(), "Não há Baixas para excluir.");
  Escreve(f, "txtNum_AP", "999999");
  Passa(f, "txtNum_AP", "BtEstornar");
  EXPECT_EQ(Ultima(), "AP não encontrada.");
  EXPECT_EQ(Le(f, "txtSaldo"), "0,00");
}

VX_DB_SERVERS(ManutencaoPagarTest);

}  // namespace
