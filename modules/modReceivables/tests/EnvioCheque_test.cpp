// Cheques sent as one lot: handed over from the batch screen, matched by their code line, written
// as the lot's file (a download) and confirmed in one operation; lots never share a number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuncaoRec.h"
#include "Receber.h"
#include "VXCurrencyEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

// Code line of a cheque: bank 001, agency 1234, cheque number, account 0012345 at their positions.
std::string Barra(const std::string& cheque) {
  std::string b = "<0011234>0000" + cheque + "0<000000012345>";
  b.resize(34, '0');
  b.replace(25, 7, "0012345");
  return b;
}

class EnvioChequeTest : public ReceberTeste {
protected:
  void SetUp() override {
    ReceberTeste::SetUp();
    if (IsSkipped()) return;
    Cheque("CH1", 300, "000111");
    Cheque("CH2", 200, "000222");
    Cheque("CH3", 90, "000333");
    Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 40 WHERE NUMERO = 'CH2'");  // partly paid before
    Titulo("D1", "00001", 100, Dia(10));
    Sql("INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, OCORRENCIA, CONTA_CONT) "
        "VALUES ('CC1', '0001', '0', '0', '0', '', '1.1.1')");
    Sql("INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, OCORRENCIA, CONTA_CONT) "
        "VALUES ('0', '0001', '0', '0', '0', '', '1.1.2')");
    Parametro("VEN", 100, "S");
  }
  void Cheque(const std::string& numero, double valor, const std::string& cheque) {
    Titulo(numero, "00001", valor, Dia(20), "2024-01-02", "CH", ", NUMERO_CH, BANCO_CH, AGENCIA_CH, CONTA_CH, EMISSOR_CH",
           ", '" + cheque + "', '001', '1234', '0012345', 'EMITENTE " + numero + "'");
  }
  // The batch screen with the listed titles moved into its work set.
  TForm* Lote(bool comDuplicata, TForm* m = nullptr) {
    if (!m) m = AbreTela("modReceivables", "TfmMovReceber");
    EXPECT_NE(m, nullptr) << Ultima();
    if (!m) return nullptr;
    C<TPageControl>(m, "PageControl1")->SelectTabByUser(C<TTabSheet>(m, "tsAcesso"));
    C<TCheckBox>(m, "CbCheque")->SetChecked(true);
    C<TCheckBox>(m, "CbDuplicatas")->SetChecked(comDuplicata);
    Escreve(m, "edtCodCliente", "00001");
    Clica(m, "BitBtn7");
    Clica(m, "BitBtn2");
    C<TPageControl>(m, "PageControl1")->SelectTabByUser(C<TTabSheet>(m, "tsManutencao"));
    Escreve(m, "EdtDocto", "DOC9");
    return m;
  }
  TClientDataSet* Lista(TForm& e) { return C<TClientDataSet>(&e, "TbEnvio"); }
  bool Marca(TForm& e, const char* cheque, const char* sel) {
    if (!Lista(e)->Locate("Cheque", Variant(String(cheque)))) return false;
    Lista(e)->Edit();
    Lista(e)->FieldByName("Sel")->SetAsString(sel);
    Lista(e)->Post();
    return true;
  }
  static std::string Arquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_P(EnvioChequeTest, LoteDeDoisChequesGravadoNumaOperacao) {
  TForm* m = Lote(true);
  ASSERT_NE(m, nullptr);
  // A work set with a title that is no cheque is refused as a whole.
  Mostrados();
  Clica(m, "BitBtn9");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{"A Seleção para envio deve ter apenas Cheques."});
  Clica(m, "BitBtn4");  // every title back to the list
  m = Lote(false, m);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(C<TClientDataSet>(m, "TbBaixa")->RecordCount(), 3);
  const std::string saida = (std::filesystem::path(pasta) / "lote.txt").string();
  std::string lote, loteArquivo;
  int passo = 0;
  driver->AnswerModal([&](TCustomForm& d) {
    auto& e = static_cast<TForm&>(d);
    ASSERT_EQ(std::string(e.Caption()), "Envio de Cheques");
    ASSERT_EQ(Lista(e)->RecordCount(), 3);
    EXPECT_EQ(C<TVXCurrEdit>(&e, "EdtTotCheque")->Value(), 300 + 160 + 90);
    // Only the ticked cheques count.
    ASSERT_TRUE(Marca(e, "000333", "F"));
    EXPECT_EQ(C<TVXCurrEdit>(&e, "EdtTotCheque")->Value(), 460);
    // A code line that does not match its row is refused on posting.
    ASSERT_TRUE(Lista(e)->Locate("Cheque", Variant(String("000111"))));
    Lista(e)->Edit();
    Lista(e)->FieldByName("Barra")->SetAsString(String(Barra("000999")));
    EXPECT_THROW(Lista(e)->Post(), EAbort);
    EXPECT_EQ(Ultima(), "Codigo de Barras diferente dos dados do cheque.");
    Lista(e)->Cancel();
    // The right line selects its listed cheque.
    Escreve(&e, "EdtLocalizaCheque", Barra("000111"));
    e.SetActiveControl(C<TWinControl>(&e, "EdtLocalizaCheque"));
    e.SetActiveControl(C<TWinControl>(&e, "edtObs"));
    EXPECT_EQ(std::string(Lista(e)->FieldByName("Barra")->AsString()), Barra("000111"));
    EXPECT_EQ(Lista(e)->RecordCount(), 3);

    // The checks, in order, write nothing.
    Escreve(&e, "EdtLote", "");
    e.SetActiveControl(C<TWinControl>(&e, "EdtLote"));
    e.SetActiveControl(C<TWinControl>(&e, "edtObs"));
    lote = std::string(Trim(C<TEdit>(&e, "EdtLote")->Text()));
    EXPECT_EQ(lote.size(), 6u);
    Clica(&e, "BitBtn1");
    EXPECT_EQ(Ultima(), "Informe a conta destino do Lote.");
    Escreve(&e, "EdtConta", "XX9");
    Clica(&e, "BitBtn1");
    EXPECT_EQ(Ultima(), "Informe a conta destino do Lote.");
    Escreve(&e, "EdtConta", "CC1");
    Clica(&e, "BitBtn1");
    EXPECT_EQ(Ultima(), "Informe o Histórico envio.");
    Escreve(&e, "EdtCodHist", "0001");
    Escreve(&e, "EdtCodClasse", "000100");
    Escreve(&e, "edtObs", "DEPOSITO");

    // The file leaves as a download under the lot's name.
    driver->AnswerInput(saida);
    Mostrados();
    Clica(&e, "BitBtn3");
    EXPECT_EQ(Mostrados(), std::vector<std::string>{});
    loteArquivo = Arquivo(saida);
    EXPECT_FALSE(loteArquivo.empty());
    // Another workstation takes this lot number meanwhile: the confirmation moves to the next one
    // and writes the file again under it.
    Sql("INSERT INTO BORDERO_001 (NUMERO, TIPO, CONTA) VALUES (" + lote + ", 'R', 'CC1')");
    driver->Answer(mbNo);
    Clica(&e, "BitBtn1");
    EXPECT_EQ(e.ModalResult(), 0);
    ++passo;
    driver->Answer(mbYes).AnswerInput(saida);
    Clica(&e, "BitBtn1");
    EXPECT_EQ(e.ModalResult(), mrOk) << Ultima();
    ++passo;
    if (!e.ModalResult()) e.SetModalResult(mrCancel);
  });
  Clica(m, "BitBtn9");
  ASSERT_EQ(passo, 2);
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO, BORDERO FROM RECEBER_001 WHERE NUMERO = 'CH3'"), "CH3|0,00|\n");
  const std::string novo = Valor("SELECT MAX(NUMERO) FROM BORDERO_001 WHERE TIPO = 'R' AND OCORRENCIA = 'CH'");
  ASSERT_FALSE(novo.empty());
  EXPECT_NE(std::stoi(novo), std::stoi(lote));
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO, BORDERO FROM RECEBER_001 WHERE NUMERO IN ('CH1', 'CH2') ORDER BY NUMERO"),
            "CH1|300,00|" + novo + "\nCH2|200,00|" + novo + "\n");  // CH2: 40 paid before + 160
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO, COMISSAO, DOCTO FROM RECEBERB_001 ORDER BY NUMERO"),
            "CH1|300,00|S|DOC9\nCH2|160,00|S|DOC9\n");
  EXPECT_EQ(Linhas("SELECT C.DOCTO, C.VALOR, C.OPERACAO, C.CONTA FROM CONTACOR_001 C JOIN RECEBERB_001 B ON"
                   " B.LANCAMENTO = C.LANCAMENTO ORDER BY C.DOCTO"),
            "000111|300,00|+|CC1\n000222|160,00|+|CC1\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'ENVIO DE CHEQUE' AND DESCRICAO LIKE '%000111, 000222%'"), 1);
  // The batch screen's work set was sent.
  EXPECT_EQ(C<TClientDataSet>(m, "TbBaixa")->RecordCount(), 0);
  // The file: the lot of the stored number with the two cheques sent.
  const std::string texto = Arquivo(saida);
  EXPECT_NE(texto, loteArquivo);
  char seis[16];
  snprintf(seis, sizeof seis, "%06d", std::stoi(novo));
  EXPECT_EQ(texto.rfind("0;" + std::string(seis) + ";", 0), 0u) << texto;
  EXPECT_NE(texto.find("1;000001;001;1234;0012345;000111;"), std::string::npos) << texto;
  EXPECT_NE(texto.find(";300,00;"), std::string::npos) << texto;
  EXPECT_NE(texto.find("\r\n9;2;460,00\r\n"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("000333"), std::string::npos);
}

// A cheque read by its code line is added with its open balance; a fully paid one is refused; a
// failing write leaves nothing; two claims never give the same lot.
TEST_P(EnvioChequeTest, ChequeLidoSemSaldoEFalhaSemNadaGravado) {
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 90 WHERE NUMERO = 'CH3'");
  const String a = FuncaoRec::ProximoNumeroBordero("R"), b = FuncaoRec::ProximoNumeroBordero("R");
  EXPECT_NE(a, b);
  Funcoes::Carrega_Form("modReceivables", "TFmEnvioCheque", "", false, false);
  auto* e = dynamic_cast<TForm*>(Application->FindComponent("FmEnvioCheque"));
  ASSERT_NE(e, nullptr) << Ultima();
  driver->AnswerModal([&](TCustomForm& d) {
    auto& t = static_cast<TForm&>(d);
    auto le = [&](const std::string& linha) {
      Escreve(&t, "EdtLocalizaCheque", linha);
      t.SetActiveControl(C<TWinControl>(&t, "EdtLocalizaCheque"));
      t.SetActiveControl(C<TWinControl>(&t, "edtObs"));
    };
    le(Barra("000333"));
    EXPECT_EQ(Ultima(), "Cheque sem saldo.");
    le(Barra("000404"));
    EXPECT_EQ(Ultima(), "Cheque não encontrado.");
    EXPECT_EQ(Lista(t)->RecordCount(), 0);
    le(Barra("000222"));
    ASSERT_EQ(Lista(t)->RecordCount(), 1);
    EXPECT_EQ(Lista(t)->FieldByName("Valor")->AsFloat(), 160);  // its open balance
    EXPECT_EQ(std::string(Lista(t)->FieldByName("Empresa")->AsString()), "_001");
    EXPECT_EQ(C<TVXCurrEdit>(&t, "EdtTotCheque")->Value(), 160);
    // Paid elsewhere meanwhile: the confirmation writes nothing and the screen keeps its list.
    Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 150 WHERE NUMERO = 'CH2'");
    Escreve(&t, "EdtLote", std::string(b));
    Escreve(&t, "EdtConta", "CC1");
    Escreve(&t, "EdtCodHist", "0001");
    driver->Answer(mbYes);
    Clica(&t, "BitBtn1");
    EXPECT_EQ(t.ModalResult(), 0);
    EXPECT_NE(Ultima().find("não tem mais este saldo"), std::string::npos) << Ultima();
    EXPECT_EQ(Lista(t)->RecordCount(), 1);
    t.SetModalResult(mrCancel);
  });
  static_cast<TForm*>(e)->ShowModal();
  EXPECT_EQ(Conta("BORDERO_001") + Conta("RECEBERB_001") + Conta("CONTACOR_001") + Conta("CONTABIL_001"), 0);
}

VX_DB_SERVERS(EnvioChequeTest);

}  // namespace
