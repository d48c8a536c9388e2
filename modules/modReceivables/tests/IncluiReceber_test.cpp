// Manual entry and change of titles: new titles of each kind (budget without accounting, duplicata,
// advance with its account and bank movement), the refusals that write nothing, the cheque code
// line, "Lançar Doc." and a change that keeps status, settled amounts and a paid commission split.
#include <gtest/gtest.h>

#include "CpoBusca.h"
#include "Receber.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class IncluiReceberTest : public ReceberTeste {
protected:
  void SetUp() override {
    ReceberTeste::SetUp();
    if (IsSkipped()) return;
    InstalaPacote("modMasterData");  // the account search
    Sql("INSERT INTO REPRESEN_001 (CODREP, NOME, COMISSAO, COMISSAO2) VALUES ('00007', 'REPRES SETE', 3, 1)");
    Sql("UPDATE ENTIDADE_001 SET BANCO = '001', CODREP = '00007', CLASSE = '000100', HISTORICO = '0001',"
        " SIT_DUP = '01', ATIVO = 'S', BLOQUEIO = 'N' WHERE CODCLI = '00001'");
    Sql("UPDATE ENTIDADE_001 SET BLOQUEIO = 'S' WHERE CODCLI = '00002'");
    Sql("INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, OCORRENCIA, CONTA_CONT) "
        "VALUES ('0', '0001', '000100', '0', '0', '', '3.1.1')");
    Sql("INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, OCORRENCIA, CONTA_CONT) "
        "VALUES ('CC1', '0', '000100', '0', '0', '', '1.1.1')");
  }
  // The screen as the receivables screen opens it ("&Incluir").
  TForm* Abre() {
    TForm* r = AbreTela("modReceivables", "TfmReceber");
    EXPECT_NE(r, nullptr) << Ultima();
    if (!r) return nullptr;
    C<TPageControl>(r, "PageControl1")->SetActivePage(C<TTabSheet>(r, "tsManutencao"));
    Clica(r, "BtIncluir");
    auto* f = dynamic_cast<TForm*>(Application->FindComponent("fmIncluiReceber"));
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  }
  // Types into a field and leaves it (its exit runs).
  void Digita(TForm* f, const char* nome, const std::string& texto, const char* proximo = "EdtObservacao") {
    f->SetActiveControl(C<TWinControl>(f, nome));
    Escreve(f, nome, texto);
    f->SetActiveControl(C<TWinControl>(f, proximo));
  }
  void PoeValor(TForm* f, const char* nome, double v) { C<TVXCurrEdit>(f, nome)->SetValue(v); }
  // A new title's header typed: number, customer (its defaults), dates, value.
  void NovoTitulo(TForm* f, const std::string& numero, int tipo, double valor) {
    C<TComboBox>(f, "CbTipo")->SelectByUser(tipo);
    Digita(f, "edtDuplicata", numero);
    Digita(f, "edtCod_Cliente", "00001");
    C<TVXDateEdit>(f, "dteEmissao")->SetDate(Date());
    C<TVXDateEdit>(f, "dteVencimento")->SetDate(Date() + 30);
    C<TVXDateEdit>(f, "dtePrevRec")->SetDate(Date() + 30);
    PoeValor(f, "edtVal_Duplicata", valor);
    PoeValor(f, "edtVal_Fatura", valor);
  }
  // The next account search picks the account (or is closed without a choice).
  void EscolheConta(const char* conta) {
    driver->AnswerModal([conta](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      if (!conta) return m.SetModalResult(mrCancel);
      if (!busca.QryBusca->Active()) busca.Pesquisa(true);
      ASSERT_TRUE(busca.QryBusca->Locate("CONTA", Variant(String(conta))));
      UserClick(busca.BitBtn2);
    });
  }
  std::string Gravadas() {
    return Linhas("SELECT NUMERO, STATUS, CODCLI, CODREP, VALOR2, TIPFAT, LANCAMENTO FROM RECEBER_001 ORDER BY NUMERO") +
           Linhas("SELECT NUMERO, CODREP, COM1, COM2 FROM REC_COM_001 ORDER BY NUMERO") +
           Linhas("SELECT LANCAMENTO, CONTA, VALOR, OPERACAO FROM CONTACOR_001 ORDER BY LANCAMENTO");
  }
};

TEST_P(IncluiReceberTest, NovosTitulosPorTipo) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  // An empty number takes the next code; the customer's defaults fill the new title.
  Digita(f, "edtDuplicata", "");
  EXPECT_EQ(Le(f, "edtDuplicata").size(), 6u);
  Digita(f, "edtCod_Cliente", "00002");
  EXPECT_EQ(Ultima(), "Cliente Bloqueado.");
  EXPECT_EQ(Le(f, "edtCod_Cliente"), "");
  Digita(f, "edtCod_Cliente", "99999");
  EXPECT_EQ(Ultima(), "Cliente Inválido.");
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>(f, "edtCod_Cliente"));  // the focus stays
  Digita(f, "edtCod_Cliente", "00001");
  NovoTitulo(f, "ORC1", 2, 250);
  EXPECT_EQ(Le(f, "edtCod_Representante"), "00007");
  EXPECT_EQ(Le(f, "EdtCodClasse"), "000100");
  EXPECT_EQ(Le(f, "edtStc_Duplicata"), "01");
  EXPECT_EQ(C<TVXCurrEdit>(f, "edtComissao1")->Value(), 3);
  // "Cancelada" wins over the type.
  C<TRadioGroup>(f, "RgTipo")->SetItemIndex(1);
  driver->Answer(mbNo);
  Clica(f, "btn_grava");
  EXPECT_EQ(Conta("RECEBER_001"), 0);
  driver->Answer(mbYes);
  Clica(f, "btn_grava");
  EXPECT_EQ(Linhas("SELECT STATUS, TIPFAT, VALOR2, COM1 FROM RECEBER_001 WHERE NUMERO = 'ORC1'"), "C|M|250,00|3,00\n");
  EXPECT_EQ(Linhas("SELECT CODREP, COM1, COM2 FROM REC_COM_001 WHERE NUMERO = 'ORC1'"), "00007|3,00|1,00\n");
  EXPECT_EQ(Conta("LOG", "DESCRICAO = 'INCLUSAO DA DUPLICATA ORC1'"), 1);
  EXPECT_EQ(Le(f, "edtDuplicata"), "");  // "&Gravar" empties the screen
  C<TRadioGroup>(f, "RgTipo")->SetItemIndex(0);

  // An advance asks for the account: none chosen writes nothing; the chosen one gets the money.
  NovoTitulo(f, "ANT1", 1, 400);
  const std::string antes = Gravadas();
  driver->Answer(mbYes);
  EscolheConta(nullptr);
  Clica(f, "btn_grava");
  EXPECT_EQ(Ultima(), "Conta Inválida.");
  EXPECT_EQ(Gravadas(), antes);
  EXPECT_EQ(Le(f, "edtDuplicata"), "ANT1");  // the screen keeps its input
  driver->Answer(mbYes);
  EscolheConta("CC1");
  Clica(f, "btn_grava");
  const std::string lanc = Valor("SELECT LANCAMENTO FROM RECEBER_001 WHERE NUMERO = 'ANT1'");
  ASSERT_FALSE(lanc.empty()) << Ultima();
  EXPECT_EQ(Linhas("SELECT STATUS, VALOR2 FROM RECEBER_001 WHERE NUMERO = 'ANT1'"), "A|400,00\n");
  EXPECT_EQ(Linhas("SELECT CONTA, VALOR, OPERACAO, TIPO FROM CONTACOR_001 WHERE LANCAMENTO = '" + lanc + "'"),
            "CC1|400,00|+|R\n");

  // A failing write (a number too long for the table) leaves neither title nor bank movement.
  NovoTitulo(f, "ANT2", 1, 90);
  C<TEdit>(f, "edtDuplicata")->SetText("ANT2-MUITO-LONGO");
  const std::string meio = Gravadas();
  driver->Answer(mbYes);
  EscolheConta("CC1");
  Clica(f, "btn_grava");
  EXPECT_EQ(Gravadas(), meio);
  EXPECT_EQ(Le(f, "edtDuplicata"), "ANT2-MUITO-LONGO");

  // "&Lançar Doc." keeps the data for the next instalment under the next number.
  Clica(f, "BitBtn1");  // "&Cancelar"
  NovoTitulo(f, "DUP1", 0, 120);
  Digita(f, "EdtObservacao", "PARCELA", "edtFatura");
  driver->Answer(mbYes);
  Clica(f, "BitBtn3");
  EXPECT_EQ(Linhas("SELECT STATUS, VALOR2, OBS FROM RECEBER_001 WHERE NUMERO = 'DUP1'"), "N|120,00|PARCELA\n");
  EXPECT_NE(Le(f, "edtDuplicata"), "DUP1");
  EXPECT_EQ(Le(f, "edtDuplicata").size(), 6u);
  EXPECT_EQ(Le(f, "dteVencimento"), "");
  EXPECT_EQ(Le(f, "edtCod_Cliente"), "00001");
  EXPECT_EQ(Le(f, "EdtObservacao"), "PARCELA");
  EXPECT_EQ(C<TVXCurrEdit>(f, "edtVal_Duplicata")->Value(), 120);
}

// FAT 250 "S": typing a customer with overdue titles shows them ("Duplicatas do Cliente" of the sales
// package, modally); a customer without them opens nothing.
TEST_P(IncluiReceberTest, ClienteComAtrasoMostraSuasDuplicatas) {
  Parametro("FAT", 250, "S");
  Titulo("ATR1", "00001", 100, Dia(-40), Dia(-70));
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  std::vector<std::string> abertas;
  const auto responde = [&] {
    driver->AnswerModal([&](TCustomForm& m) {
      abertas.push_back(std::string(m.ClassName()));
      m.SetModalResult(mrOk);
    });
  };
  Digita(f, "edtDuplicata", "NOVA1");
  Sql("UPDATE ENTIDADE_001 SET BLOQUEIO = 'N' WHERE CODCLI = '00002'");
  responde();
  Digita(f, "edtCod_Cliente", "00002");
  EXPECT_TRUE(abertas.empty()) << ::testing::PrintToString(abertas);
  Digita(f, "edtCod_Cliente", "00001");
  EXPECT_EQ(abertas, std::vector<std::string>{"TfmVenDupAtraso"}) << Ultima();
  EXPECT_EQ(driver->Pending(), 0);
}

TEST_P(IncluiReceberTest, ChequesPelaLinhaEDuplicados) {
  Titulo("CHX", "00001", 50, Dia(5), "2024-01-02", "CH", ", NUMERO_CH, BANCO_CH, CONTA_CH, AGENCIA_CH",
         ", '000111', '001', '0012345', '1234'");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  NovoTitulo(f, "CHY", 3, 50);
  EXPECT_TRUE(C<TPanel>(f, "PanelCheque")->Visible());
  struct Caso {
    std::string linha, numero, banco, agencia, conta, mensagem;
  };
  for (const Caso& c : std::vector<Caso>{
           {"<0011234>00000001110<000000123455>", "000111", "001", "1234", "0012345", ""},
           {"12345678901", "", "", "", "", "Campo de número de cheque maior que o permitido."},
           {"1234567890", "1234567890", "", "", "", ""},
       }) {
    for (const char* e : {"EdtBancoCh", "EdtAgenciaCh", "EdtContaCh"}) Escreve(f, e, "");
    Mostrados();
    Digita(f, "EdtNumeroCh", c.linha, "EdtEmissorCh");
    EXPECT_EQ(Le(f, "EdtNumeroCh"), c.numero) << c.linha;
    EXPECT_EQ(Le(f, "EdtBancoCh") + "|" + Le(f, "EdtAgenciaCh") + "|" + Le(f, "EdtContaCh"),
              c.banco + "|" + c.agencia + "|" + c.conta)
        << c.linha;
    EXPECT_EQ(Mostrados(), c.mensagem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.mensagem});
  }
  // The same cheque on another title is refused before any question.
  Digita(f, "EdtNumeroCh", "<0011234>00000001110<000000123455>", "EdtEmissorCh");
  Clica(f, "btn_grava");
  EXPECT_EQ(Ultima(), "Cheque já cadastrado.");
  EXPECT_EQ(Conta("RECEBER_001"), 1);
}

// A change keeps status, settled amounts, the second representative and the hidden columns, asks
// the bank question for a registered title moved to the past, and leaves a paid split alone.
TEST_P(IncluiReceberTest, AlteracaoMantemOQueNaoMostra) {
  Titulo("ALT1", "00001", 300, Dia(20), "2024-01-02", "N", ", CODREP, CODREP2, COM3, ALIQUOTA, NRBANCO",
         ", '00007', '00009', 2, 12, '777'");
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 100 WHERE NUMERO = 'ALT1'");
  Sql("INSERT INTO REC_COM_001 (NUMERO, CODREP, COM1, COM2, DT_COMISSAO) VALUES ('ALT1', '00007', 5, 0, '2024-02-01')");
  Sql("INSERT INTO RECEBERB_001 (LANCAMENTO, NUMERO, VALOR2, VALOR_PAGO, JUROS, VAL_DEV, DESCONTO, DT_PAGTO) VALUES "
      "('900001', 'ALT1', 100, 100, 0, 0, 0, '2024-02-01')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Digita(f, "edtDuplicata", "ALT1");
  EXPECT_EQ(Le(f, "edtCod_Cliente"), "00001");
  EXPECT_FALSE(C<TControl>(f, "edtDuplicata")->Enabled());
  EXPECT_FALSE(C<TControl>(f, "edtVal_Duplicata")->Enabled());  // it has settlements
  EXPECT_FALSE(C<TControl>(f, "RgTipo")->Enabled());
  EXPECT_EQ(C<TVXCurrEdit>(f, "EdtValorPago")->Value(), 100);
  C<TComboBox>(f, "CbTipo")->SelectByUser(2);  // the type list never changes the status
  Digita(f, "EdtObservacao", "RENEGOCIADA", "edtFatura");
  C<TVXDateEdit>(f, "dteVencimento")->SetDate(Date() - 3);
  C<TVXDateEdit>(f, "dtePrevRec")->SetDate(Date() - 3);
  driver->Answer(mbNo);  // the bank question
  Clica(f, "btn_grava");
  EXPECT_EQ(Ultima(), "O banco pode não aceitar uma data de vencimento inferior a data atual.\rDeseja realmente continuar?");
  EXPECT_EQ(Conta("LOG", "DESCRICAO LIKE 'ALTERACAO%'"), 0);
  driver->Answer(mbYes).Answer(mbYes);
  Clica(f, "btn_grava");
  EXPECT_EQ(Linhas("SELECT STATUS, VALOR_PAGO, CODREP2, COM3, ALIQUOTA, OBS, DT_VENCTO FROM RECEBER_001"),
            "N|100,00|00009|2,00|12,00|RENEGOCIADA|" + DiaBr(-3) + "\n");
  EXPECT_EQ(Linhas("SELECT CODREP, COM1 FROM REC_COM_001"), "00007|5,00\n");
  EXPECT_EQ(Conta("LOG", "DESCRICAO = 'ALTERACAO DA DUPLICATA ALT1 SITUACAO: 01 DATA VENC.: " + DiaBr(-3) + "'"), 1);
}

VX_DB_SERVERS(IncluiReceberTest);

}  // namespace
