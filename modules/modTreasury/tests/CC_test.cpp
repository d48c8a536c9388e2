// The account movements screen: an entry typed and confirmed, the refusals of "C&onfirmar", the
// clearing and its reversal, a transfer's two rows under one number, the deletion of a transfer,
// the balances, and the cash-flow dialog's result.
#include <gtest/gtest.h>

#include "Tesouraria.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class CCTest : public TesourariaTeste {
protected:
  TForm* Abre() {
    TForm* f = AbreTela("modTreasury", "TfmCC");
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  }
  // "&Incluir" and the fields as a user types them.
  void Inclui(TForm* f, const std::string& conta, const std::string& docto, const std::string& valor,
              const std::string& classe, const std::string& historico) {
    Aba(f, "TabManutencao");
    Clica(f, "BitBtn1");
    Escreve(f, "EdtConta", conta);
    Escreve(f, "EdtNumDoc", docto);
    C<TVXCurrEdit>(f, "EdtValor")->SetValue(std::stod(valor));
    Escreve(f, "EdtTipo", classe);
    Escreve(f, "EdtHis", historico);
  }
  // The list tab with a situation filter ("Todos" 0, "Pendentes" 1...), filled.
  void Lista(TForm* f, int busca) {
    Aba(f, "TabAcesso");
    C<TRadioGroup>(f, "RgBusca")->SetItemIndex(busca);
    Clica(f, "BitBtn5");
  }
  TClientDataSet* ListaDs(TForm* f) { return C<TClientDataSet>(f, "TbConsulta"); }
};

TEST_P(CCTest, IncluiUmMovimentoEListaComTotais) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Inclui(f, "12345", "NF100", "150.00", "000200", "0001");
  EXPECT_EQ(std::string(C<TComboBox>(f, "CbOper")->Text()), "-");  // the class's sign
  const std::string lancto = std::string(C<TEdit>(f, "EdtLancto")->Text());
  EXPECT_EQ(lancto.size(), 6u);
  Clica(f, "SpeedButton2");
  EXPECT_EQ(Linhas("SELECT CONTA, DOCTO, OPERACAO, VALOR, PENDENTE, TIPO, TIPO_DOC, BANCO, GRUPO FROM CONTACOR_001"),
            "12345|NF100|-|150.00|N|L|DP|001|000200\n");
  EXPECT_EQ(Conta("LOG", "DESCRICAO LIKE 'INC. ALT. DOCTO: NF100 LANCTO: " + lancto + "%'"), 1);
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtLancto")->Text()), "");  // fields emptied
  Movimento("000900", "12345", "D1", "+", 400, "S");
  Lista(f, 0);
  EXPECT_EQ(ListaDs(f)->RecordCount(), 2);
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtDebito")->Text()), "150,00");
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtCredito")->Text()), "400,00");
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtSaldo")->Text()), "250,00");
  // A value bound of 0 is no bound; a remark part filters.
  Escreve(f, "EdtValorDe", "200");
  Lista(f, 0);
  EXPECT_EQ(ListaDs(f)->RecordCount(), 1);
}

TEST_P(CCTest, ConfirmarRecusaCampos) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  struct Caso {
    std::string conta, docto, valor, classe, historico, mensagem;
  } casos[] = {
      {"12345", "NF1", "0", "000200", "0001", "Valor Inválido."},
      {"12345", "NF1", "10", "000900", "0001", "Classe Inválida, Não é possível lançar com classe do tipo Título."},
      {"12345", "NF1", "10", "000200", "", "Histórico Inválido."},
      {"12345", "", "10", "000200", "0001", "Documento Inexistente."},
  };
  for (const auto& c : casos) {
    Inclui(f, c.conta, c.docto, c.valor, c.classe, c.historico);
    driver->Shown.clear();
    Clica(f, "SpeedButton2");
    EXPECT_EQ(Ultima(), c.mensagem);
    EXPECT_TRUE(C<TPanel>(f, "Panel5")->Visible()) << "stays editing";
    Clica(f, "SpeedButton1");
  }
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
}

TEST_P(CCTest, CompensarEEstornar) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Movimento("000700", "12345", "TRF1", "-", 300, "S", 0, "TR");
  Movimento("000700", "77777", "TRF1", "+", 300, "S", 0, "TR");
  Movimento("000701", "12345", "CH55", "-", 80, "S", 0, "L", "CH");
  Sql("INSERT INTO CHEQUE_PRE_001 (CHAVE, NUMERO, BANCO, CONTA, VALOR, STATUS, TIPO) "
      "VALUES ('000701', 'CH55', '001', '12345', 80, 'P', 'P')");
  Lista(f, 1);
  ASSERT_EQ(ListaDs(f)->RecordCount(), 3);
  ASSERT_TRUE(ListaDs(f)->Locate("LANCAMENTO", Variant("000700")));
  Clica(f, "SpeedButton8");
  // Both rows of the transfer cleared under one clearing number, without accounting (no cheque).
  EXPECT_EQ(Linhas("SELECT DISTINCT PENDENTE FROM CONTACOR_001 WHERE LANCAMENTO = '000700'"), "N\n");
  const std::string numero = Valor("SELECT MAX(LANC_CON) FROM CONTACOR_001 WHERE LANCAMENTO = '000700'");
  EXPECT_EQ(Conta("CONTACOR_001", "LANC_CON = '" + numero + "'"), 2);
  EXPECT_EQ(Conta("CONTABIL_001"), 0);
  // The cheque: its clearing is posted and the cheque marked cleared.
  Parametro("FIN", 30, "S");
  Sql("INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, CONTA_CONT) "
      "VALUES ('12345', '0001', '0', '0', '', '3.1.1')");
  ASSERT_TRUE(ListaDs(f)->Locate("LANCAMENTO", Variant("000701")));
  Clica(f, "SpeedButton8");
  EXPECT_EQ(Linhas("SELECT STATUS FROM CHEQUE_PRE_001"), "B\n");
  const std::string numCh = Valor("SELECT LANC_CON FROM CONTACOR_001 WHERE LANCAMENTO = '000701'");
  EXPECT_EQ(Linhas("SELECT CONTA_D, CONTA_C, VALOR FROM CONTABIL_001 WHERE LANCAMENTO = '" + numCh + "'"),
            "3.1.1|1.1.1|80.00\n");
  // A second "Compensar" on a cleared row is refused.
  Lista(f, 0);
  ASSERT_TRUE(ListaDs(f)->Locate("LANCAMENTO", Variant("000701")));
  driver->Shown.clear();
  Clica(f, "SpeedButton8");
  EXPECT_EQ(Ultima(), "Lançamento já compensado.");
  // "Estornar": pending again, the clearing's accounting gone, the cheque pending.
  ASSERT_TRUE(ListaDs(f)->Locate("LANCAMENTO", Variant("000701")));
  Clica(f, "SpeedButton6");
  EXPECT_EQ(Linhas("SELECT PENDENTE, LANC_CON FROM CONTACOR_001 WHERE LANCAMENTO = '000701'"), "S|\n");
  EXPECT_EQ(Conta("CONTABIL_001"), 0);
  EXPECT_EQ(Linhas("SELECT STATUS FROM CHEQUE_PRE_001"), "P\n");
  // A row reconciled with a statement line cannot be reversed here.
  Sql("INSERT INTO EXTRATO_001 (LANCTO, CONTA, VALOR, OPERACAO, CONCILIADO, LANC_CON) "
      "VALUES ('000001', '12345', 300, 'D', 'S', '" + numero + "')");
  ASSERT_TRUE(ListaDs(f)->Locate("LANCAMENTO", Variant("000700")));
  driver->Shown.clear();
  Clica(f, "SpeedButton6");
  EXPECT_EQ(Ultima(), "Lançamento conciliado com o extrato. Impossível continuar.");
  EXPECT_EQ(Conta("CONTACOR_001", "LANC_CON = '" + numero + "'"), 2);
}

TEST_P(CCTest, TransferenciaEscreveDuasLinhasEUmLancamentoContabil) {
  Parametro("FIN", 30, "S");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto preenche = [this](TCustomForm& d, const std::string& destino) {
    d.SetActiveControl(C<TWinControl>(&d, "DtLan"));
    d.SetActiveControl(C<TWinControl>(&d, "DtCont"));
    Escreve(&d, "EdtDocto", "TRF-01");
    C<TVXCurrEdit>(&d, "EdtValor")->SetValue(1234.56);
    Escreve(&d, "EdtConta", "12345");
    Escreve(&d, "EdtContaDest", destino);
    Escreve(&d, "EdtClasseSai", "000200");
    Escreve(&d, "EdtClasseEnt", "000100");
    Escreve(&d, "EdtHisSai", "0001");
    Escreve(&d, "EdtHisEnt", "0002");  // a pending history ticks "Pendente"
  };
  // The same account on both sides is refused and the dialog stays open; then the real transfer.
  std::vector<std::string> vistos;
  driver->AnswerModal([&](TCustomForm& d) {
    preenche(d, "12345");
    Clica(&d, "BitBtn1");
    vistos.push_back(Ultima());
    EXPECT_TRUE(C<TCheckBox>(&d, "CbPendente")->Checked());
    Escreve(&d, "EdtContaDest", "77777");
    d.SetActiveControl(C<TWinControl>(&d, "EdtContaDest"));
    d.SetActiveControl(C<TWinControl>(&d, "EdtObs"));
    vistos.push_back(std::string(C<TEdit>(&d, "EdtObs")->Text()));
    Clica(&d, "BitBtn1");
  });
  Clica(f, "BitBtn7");
  Application->ProcessMessages();
  ASSERT_EQ(vistos.size(), 2u);
  EXPECT_EQ(vistos[0], "A conta de destino deve ser diferente da conta de origem.");
  EXPECT_EQ(vistos[1], "Trf. cc - de 12345 para 77777");
  EXPECT_EQ(Linhas("SELECT CONTA, OPERACAO, VALOR, TIPO, PENDENTE, GRUPO, HISTORICO, DOCTO FROM CONTACOR_001 "
                   "ORDER BY CONTA"),
            "12345|-|1234.56|TR|N|000200|0001|TRF-01\n77777|+|1234.56|TR|S|000100|0002|TRF-01\n");
  EXPECT_EQ(Conta("CONTACOR_001", "LANCAMENTO = (SELECT MIN(LANCAMENTO) FROM CONTACOR_001)"), 2);
  const std::string lancto = Valor("SELECT MIN(LANCAMENTO) FROM CONTACOR_001");
  EXPECT_EQ(Linhas("SELECT CONTA_D, CONTA_C, VALOR FROM CONTABIL_001 WHERE LANCAMENTO = '" + lancto + "'"),
            "1.1.2|1.1.1|1234.56\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'TRANSFERENCIA ENTRE CONTAS'"), 1);

  // Deleting either row deletes both and the accounting entry.
  auto* cc = C<TClientDataSet>(f, "TbConsulta");
  Lista(f, 0);
  ASSERT_TRUE(cc->Locate("CONTA", Variant("77777")));
  auto* grade = C<TControl>(f, "DBGridApagar");
  grade->OnDblClick(grade);  // it shows "Manutenção"
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtLancto")->Text()), lancto);
  EXPECT_FALSE(C<TControl>(f, "EdtConta")->Enabled());  // the key of a stored row
  driver->Answer(mbYes);
  Clica(f, "BitBtn3");
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
  EXPECT_EQ(Conta("CONTABIL_001"), 0);
}

TEST_P(CCTest, ContabilidadeDoLancamentoPropostaConferidaEGravada) {
  Parametro("FIN", 30, "S");
  Sql("DELETE FROM CLASSE_CONTA_001 WHERE HISTORICO = '0008'");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Inclui(f, "12345", "NF200", "150.00", "000200", "0001");
  // Leaving the remark proposes the line: no rule for the class, the bank on the credit side.
  f->SetActiveControl(C<TWinControl>(f, "EdtObs"));
  f->SetActiveControl(C<TWinControl>(f, "EdtNumDoc"));
  auto* linhas = C<TClientDataSet>(f, "TbContabil");
  ASSERT_EQ(linhas->RecordCount(), 1);
  EXPECT_EQ(std::string(linhas->FieldByName("Credita")->AsString()), "1.1.1");
  EXPECT_EQ(std::string(linhas->FieldByName("Debita")->AsString()), "");
  driver->Shown.clear();
  Clica(f, "SpeedButton2");
  EXPECT_EQ(Ultima(), "Conta Contábil Inválida.");
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
  // The user completes the line, and adds one that takes the rest of the entry.
  linhas->Edit();
  linhas->FieldByName("Debita")->SetAsString("3.1.1");
  linhas->FieldByName("Valor")->SetAsFloat(100);
  linhas->Post();
  EXPECT_EQ(std::string(linhas->FieldByName("Desc_D")->AsString()), "DESPESAS GERAIS");
  linhas->Append();
  EXPECT_NEAR(linhas->FieldByName("Valor")->AsFloat(), 50.0, 1e-9);
  linhas->FieldByName("Debita")->SetAsString("3.1.1");
  linhas->FieldByName("Credita")->SetAsString("1.1.1");
  linhas->Post();
  Clica(f, "SpeedButton2");
  const std::string lancto = Valor("SELECT LANCAMENTO FROM CONTACOR_001");
  EXPECT_EQ(Linhas("SELECT CONTA_D, CONTA_C, VALOR FROM CONTABIL_001 WHERE LANCAMENTO = '" + lancto + "' ORDER BY ORDEM"),
            "3.1.1|1.1.1|100.00\n3.1.1|1.1.1|50.00\n");
}

TEST_P(CCTest, SaldosDasContasNoFluxo) {
  Movimento("000001", "12345", "A", "+", 1000, "N");
  Movimento("000002", "12345", "B", "-", 200, "N", -1);
  Movimento("000003", "12345", "C", "+", 50, "C");
  Movimento("000004", "12345", "D", "+", 300, "S");
  Movimento("000005", "12345", "E", "-", 100, "S", -1);
  Movimento("000006", "12345", "F", "+", 500, "S", 5);
  Movimento("000007", "12345", "G", "-", 70, "N", 3);
  Movimento("000008", "CX1", "H", "+", 999, "N");
  Movimento("000009", "12345", "I", "+", 33, "N");
  Sql("UPDATE CONTACOR_001 SET DT_CONT = NULL WHERE LANCAMENTO = '000009'");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BitBtn8");
  auto* t = C<TClientDataSet>(f, "TbContas");
  std::string r;
  for (t->First(); !t->Eof(); t->Next())
    r += std::string(t->FieldByName("Contas")->AsString()) + "|" +
         std::string(FormatFloat("0.00", t->FieldByName("Saldo")->AsFloat())) + "|" +
         std::string(FormatFloat("0.00", t->FieldByName("Pendente")->AsFloat())) + "|" +
         std::string(FormatFloat("0.00", t->FieldByName("Previsao")->AsFloat())) + "\n";
  // By description; the cash account (not in the cash flow) left out; no movements give zeros.
  EXPECT_EQ(r, "12345|850,00|200,00|430,00\n77777|0,00|0,00|0,00\n");
}

TEST_P(CCTest, FluxoCanceladoEConfirmado) {
  TForm* f = AbreTela("modTreasury", "TFmConcilia");
  ASSERT_NE(f, nullptr) << Ultima();
  Escreve(f, "EdtConta", "12345");
  int tagFechado = -1, tagConfirmado = -1;
  // Closed by the window, without a movement: cancelled, nothing written.
  driver->AnswerModal([&](TCustomForm& d) {
    EXPECT_EQ(std::string(C<TEdit>(&d, "EdtConta")->Text()), "12345");
    d.Close();
  });
  Clica(f, "BtnLancaCaixa");
  tagFechado = C<TForm>(f, "FmCCLancFluxo")->Tag;
  EXPECT_EQ(tagFechado, 1);
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
  // A refused check keeps the dialog open; then a movement recorded reads as success.
  std::vector<std::string> vistos;
  driver->AnswerModal([&](TCustomForm& d) {
    d.SetActiveControl(C<TWinControl>(&d, "DtLancto"));
    d.SetActiveControl(C<TWinControl>(&d, "DtCont"));
    Escreve(&d, "EdtDocto", "FX1");
    Escreve(&d, "EdtTipo", "000100");
    EXPECT_EQ(std::string(C<TComboBox>(&d, "CbOper")->Text()), "Crédito");
    Escreve(&d, "EdtHis", "0001");
    Clica(&d, "BitBtn1");
    vistos.push_back(Ultima());
    C<TVXCurrEdit>(&d, "EdtValor")->SetValue(75.5);
    Clica(&d, "BitBtn1");
  });
  Clica(f, "BtnLancaCaixa");
  tagConfirmado = C<TForm>(f, "FmCCLancFluxo")->Tag;
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_EQ(vistos[0], "Valor inválido.");
  EXPECT_EQ(tagConfirmado, 0);
  EXPECT_EQ(Linhas("SELECT CONTA, DOCTO, OPERACAO, VALOR, PENDENTE, TIPO FROM CONTACOR_001"),
            "12345|FX1|+|75.50|S|L\n");
}

}  // namespace

VX_DB_SERVERS(CCTest);
