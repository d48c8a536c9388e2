// Bank instructions: one title from the receivables screen, several titles as the bank-collection
// package hands them over by name; the effect on each title, the queued instruction, the audit row,
// and a refused accounting confirmation that leaves every title as it was.
#include <gtest/gtest.h>

#include "Funcoes/Interface.h"
#include "Funcoes/Telas.h"
#include "Receber.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"

using namespace vcl;

namespace {

class RecInstBancoTest : public ReceberTeste {
protected:
  void SetUp() override {
    ReceberTeste::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO BORDERO_001 (NUMERO, TIPO, CONTA, CARTEIRA) VALUES (7, 'R', 'CC1', '109')");
    Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, INSTRUCAO, DESCRICAO) VALUES ('44', "
        "'001', 'R', '109', '00', '04', 'ABATIMENTO')");
    Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, INSTRUCAO, DESCRICAO) VALUES ('46', "
        "'001', 'R', '109', '00', '06', 'VENCIMENTO')");
    for (const char* n : {"100/1", "100/2"})
      Titulo(n, "00001", 100, Dia(10), "2024-01-02", "N", ", NRBANCO, BORDERO, OBS",
             std::string(", 'NB-") + n + "', 7, 'ANTES'");
  }
  // The instruction dialog as the bank-collection package opens it: by name, numbers appended to
  // LstNumeros, shown modally, freed.
  void AbrePorNome(const std::vector<std::string>& numeros, std::function<void(TForm&)> script) {
    Funcoes::Carrega_Form("modReceivables", "TFmRecInstBanco", "", false, false);
    auto* d = dynamic_cast<TForm*>(Application->FindComponent("FmRecInstBanco"));
    if (!d) Funcoes::DescarregaPacote("modReceivables");
    ASSERT_NE(d, nullptr) << Ultima();
    String lista = Funcoes::GetVlrPropriedade(d, "LstNumeros").AsString();
    for (const auto& n : numeros) lista += n + "\n";
    Funcoes::SetVlrPropriedade(d, "LstNumeros", Variant(lista));
    driver->AnswerModal([script](TCustomForm& f) { script(static_cast<TForm&>(f)); });
    d->ShowModal();
    d->Free();
    Funcoes::DescarregaPacote("modReceivables");
  }
  void Escolhe(TForm& d, const char* codigo) {
    auto* cb = C<TComboBox>(&d, "CbInstrucao");
    for (int i = 0; i < cb->Items().Count(); ++i)
      if (std::string(cb->Items()[i]).rfind(codigo, 0) == 0) cb->SelectByUser(i);
  }
};

// One title from the receivables screen: its number, balance and bank shown; an abatement moves the
// title with a discount row, is queued with the bank's occurrence code and logged.
TEST_P(RecInstBancoTest, AbatimentoDeUmaDuplicata) {
  auto* f = AbreTela("modReceivables", "TfmReceber");
  ASSERT_NE(f, nullptr);
  C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "tsManutencao"));
  Escreve(f, "txtNum_Dup", "100/1");
  f->SetActiveControl(C<TWinControl>(f, "txtNum_Dup"));
  f->SetActiveControl(C<TWinControl>(f, "txtObs"));
  driver->AnswerModal([&](TCustomForm& c) {
    auto& d = static_cast<TForm&>(c);
    EXPECT_EQ(d.Caption(), "Instruções Bancárias");
    EXPECT_EQ(C<TComboBox>(&d, "CbInstrucao")->Items().Count(), 23);
    EXPECT_EQ(C<TComboBox>(&d, "CbInstrucao")->ItemIndex(), -1);
    EXPECT_TRUE(C(&d, "PanelNumero")->Visible());
    EXPECT_EQ(Le(&d, "EdtNumero"), "100/1");
    EXPECT_EQ(Le(&d, "EdtSaldo"), "100,00");
    EXPECT_EQ(Le(&d, "EdtBanco"), "001");
    EXPECT_EQ(Le(&d, "EdtNomeBanco"), "BANCO UM");
    EXPECT_EQ(Le(&d, "EdtObs"), "ANTES");
    EXPECT_EQ(Le(&d, "EdtCodSit"), "01");
    Escolhe(d, "04");
    EXPECT_TRUE(C(&d, "PnlValor")->Visible());
    EXPECT_EQ(C<TLabel>(&d, "LblValDesc")->Caption(), "Abatimento");
    Escolhe(d, "14");
    EXPECT_EQ(C<TLabel>(&d, "LblValDesc")->Caption(), "Desconto");
    Escolhe(d, "04");
    EXPECT_TRUE(C<TCheckBox>(&d, "CbMovReceber")->Checked());
    Escreve(&d, "EdtValDesc", "25");
    Clica(&d, "BitBtn1");
  });
  Clica(f, "BtInstBanco");
  EXPECT_EQ(Linhas("SELECT DESCONTO, DT_STATUS, OBS, SITUACAO FROM RECEBER_001 WHERE NUMERO = '100/1'"),
            "25,00|" + DiaBr(0) + "|ANTES|01\n");
  EXPECT_EQ(Linhas("SELECT VALOR2, DESCONTO, VALOR_PAGO, COMISSAO, DT_PAGTO, DT_CONT FROM RECEBERB_001"),
            "0,00|25,00|0,00|S|" + DiaBr(0) + "|" + DiaBr(0) + "\n");
  EXPECT_EQ(Valor("SELECT CHAR_LENGTH(LANCAMENTO) FROM RECEBERB_001"), "6");
  EXPECT_EQ(Linhas("SELECT NUMERO, INSTRUCAO, BORDERO, CONTA, CARTEIRA, DATA FROM REC_MOV_001"),
            "100/1|44|0|CC1|109|" + DiaBr(0) + "\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CHAVE, OPERACAO FROM LOG WHERE TELA = 'INSTRUCAO BANCARIA'"),
            "INCLUSAO DE INSTRUCAO 04-CONCESSAO DE ABATIMENTO. PARA A DUPLICATA 100/1 SALDO: 100,00 BANCO: 001 "
            "ABATIMENTO: 25,00|100/1|Inclusão\n");
  EXPECT_EQ(Le(f, "txtSaldo"), "75,00");  // the title shown again
}

// Several titles handed over by name: the panel of one title stays hidden; a new bank number is
// refused for several titles, while observation and situation go to each; each title is queued
// (without an occurrence, with an empty code) and logged; a new due date; an abatement that does not
// move the receivable changes no title.
TEST_P(RecInstBancoTest, VariasDuplicatas) {
  AbrePorNome({"100/1", "100/2"}, [&](TForm& d) {
    EXPECT_FALSE(C(&d, "PanelNumero")->Visible());
    Escolhe(d, "08");
    EXPECT_EQ(Ultima(), "Alteração de Número de Banco não permitida quando há mais de uma Duplicata");
    EXPECT_FALSE(C(&d, "PnlNrBanco")->Visible());
    Escreve(&d, "EdtObs", "PEDIDO D'ALTERACAO");
    Escreve(&d, "EdtCodSit", "P");
    EXPECT_EQ(Le(&d, "EdtDescSit"), "PERDIDA");
    Clica(&d, "BitBtn1");
  });
  EXPECT_EQ(Linhas("SELECT NUMERO, NRBANCO, OBS, SITUACAO, DT_STATUS FROM RECEBER_001 ORDER BY NUMERO"),
            "100/1|NB-100/1|PEDIDO D'ALTERACAO|P|" + DiaBr(0) + "\n100/2|NB-100/2|PEDIDO D'ALTERACAO|P|" + DiaBr(0) +
                "\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, INSTRUCAO FROM REC_MOV_001 ORDER BY NUMERO"), "100/1|\n100/2|\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'INSTRUCAO BANCARIA'"), 2);

  AbrePorNome({"100/2"}, [&](TForm& d) {
    Escolhe(d, "06");
    ASSERT_TRUE(C(&d, "PnlVencto")->Visible());
    Escreve(&d, "DtVencto", DiaBr(40));
    Clica(&d, "BitBtn1");
  });
  EXPECT_EQ(Linhas("SELECT DT_VENCTO FROM RECEBER_001 WHERE NUMERO = '100/2'"), DiaBr(40) + "\n");
  EXPECT_EQ(Linhas("SELECT INSTRUCAO FROM REC_MOV_001 WHERE NUMERO = '100/2' AND INSTRUCAO <> ''"), "46\n");

  AbrePorNome({"100/1"}, [&](TForm& d) {
    Escolhe(d, "04");
    Escreve(&d, "EdtValDesc", "10");
    C<TCheckBox>(&d, "CbMovReceber")->SetChecked(false);
    Clica(&d, "BitBtn1");
  });
  EXPECT_EQ(Linhas("SELECT DESCONTO FROM RECEBER_001 WHERE NUMERO = '100/1'"), "0,00\n");
  EXPECT_EQ(Conta("RECEBERB_001"), 0);
  EXPECT_EQ(Conta("REC_MOV_001", "NUMERO = '100/1'"), 2);
}

// The accounting confirmation refused at the first title: no title of the instruction is changed,
// queued or logged, and the dialog stays open.
TEST_P(RecInstBancoTest, ConfirmacaoContabilRecusada) {
  Parametro("FIN", 30, "S");
  Parametro("FIN", 70, "S");
  AbrePorNome({"100/1", "100/2"}, [&](TForm& d) {
    Escolhe(d, "04");
    Escreve(&d, "EdtValDesc", "10");
    driver->AnswerModal([](TCustomForm& l) { UserClick(dynamic_cast<TControl*>(l.FindComponent("btnCancelar"))); });
    Clica(&d, "BitBtn1");
    EXPECT_EQ(d.ModalResult(), mrNone);
    Clica(&d, "BitBtn2");
  });
  EXPECT_EQ(Linhas("SELECT SUM(DESCONTO) FROM RECEBER_001"), "0,00\n");
  for (const char* t : {"RECEBERB_001", "REC_MOV_001", "CONTABIL_001"}) EXPECT_EQ(Conta(t), 0) << t;
  EXPECT_EQ(Conta("LOG", "TELA = 'INSTRUCAO BANCARIA'"), 0);
}

VX_DB_SERVERS(RecInstBancoTest);

}  // namespace
