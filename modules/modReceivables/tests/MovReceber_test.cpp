// The batch settlement screen: the spreads of a lot, of cheques and of advances; a batch of five
// titles paid by two cheques and an advance confirmed under one launch and then reversed, which
// leaves every table as it was; the refusals that write nothing.
#include <gtest/gtest.h>

#include "Receber.h"
#include "Regras/Desdobra.h"
#include "Regras/Lote.h"
#include "vcl/grids.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"

using namespace vcl;

namespace {

TEST(LoteRegras, Distribuicoes) {
  struct Caso {
    double total;
    std::vector<double> base, lote, cheques;
  };
  // lote: each title takes the smaller of its balance and what is left; cheques: the last title
  // takes what the others leave over.
  for (const Caso& c : std::vector<Caso>{
           {150, {100, 80, 60}, {100, 50, 0}, {100, 50, 0}},
           {250, {100, 100}, {100, 100}, {100, 150}},
           {150, {100, 100}, {100, 50}, {100, 50}},
           {0, {100}, {0}, {0}},
       }) {
    EXPECT_EQ(Receber::DistribuiLote(c.total, c.base), c.lote) << c.total;
    EXPECT_EQ(Receber::DistribuiCheques(c.total, c.base), c.cheques) << c.total;
  }
  EXPECT_NEAR(Receber::JurosCompostos(1000, 0.02, 45) - 1000, 30.15, 0.005);
  EXPECT_LT(Receber::JurosCompostos(1000, 0.02, -10) - 1000, 0);
}

TEST(LoteRegras, BandaEVencimentoMedio) {
  const String banda = "<0014321>0000123456<7890123456789>";
  ASSERT_EQ(banda.size(), 34u);
  Receber::TBandaCheque b;
  ASSERT_TRUE(Receber::LeBandaCheque(banda, b));
  EXPECT_EQ(b.Banco, "001");
  EXPECT_EQ(b.Agencia, "4321");
  EXPECT_EQ(b.Numero, "123456");
  EXPECT_EQ(b.Conta, "2345678");
  EXPECT_FALSE(Receber::LeBandaCheque(banda.substr(0, 33), b));
  EXPECT_FALSE(Receber::LeBandaCheque(banda + "1", b));

  const TDateTime hoje = EncodeDate(2026, 3, 2);
  std::vector<Receber::TChequeLote> ch(2);
  ch[0].Numero = "1";
  ch[0].Valor = 100;
  ch[0].Vencto = hoje + 30;
  ch[1].Numero = "2";
  ch[1].Valor = 300;
  ch[1].Vencto = hoje + 60;
  EXPECT_EQ(Receber::VencimentoMedio(ch, hoje), hoje + 52);  // 52,5 days
  ch[0].Vencto = ch[1].Vencto = hoje - 5;
  EXPECT_EQ(Receber::VencimentoMedio(ch, hoje), hoje);
}

TEST(LoteRegras, Parcelas) {
  EXPECT_EQ(Receber::ValoresParcelas(100, 0, 0, 3, false), (std::vector<double>{33.33, 33.33, 33.34}));
  // A rate raises every instalment and the last closes the raised total.
  EXPECT_EQ(Receber::ValoresParcelas(100, 0, 0.1, 3, false), (std::vector<double>{36.67, 36.67, 36.66}));
  EXPECT_EQ(Receber::TotalParcelas(100, 0, 0.1, false), 110);
  EXPECT_EQ(std::string(Receber::NumeroParcela("000123", 9)), "000123-09");
  EXPECT_EQ(std::string(Receber::NumeroParcela("000123", 10)), "000123-10");
  EXPECT_EQ(Receber::DiasDosCampos({"30", "", "90"}), (std::vector<int>{30, 60}));
  EXPECT_EQ(Receber::DiasDosCampos({"0"}), (std::vector<int>{0}));
  const TDateTime jan15 = EncodeDate(2027, 1, 15);
  EXPECT_EQ(Receber::VencimentosNoDia(4, 31, jan15),
            (std::vector<TDateTime>{EncodeDate(2027, 1, 31), EncodeDate(2027, 2, 28), EncodeDate(2027, 3, 31),
                                    EncodeDate(2027, 4, 30)}));
  EXPECT_EQ(Receber::VencimentosNoDia(1, 10, jan15), (std::vector<TDateTime>{EncodeDate(2027, 2, 10)}));
  EXPECT_EQ(Receber::VencimentosNoDia(1, 15, jan15), (std::vector<TDateTime>{jan15}));
}

class MovReceberTest : public ReceberTeste {
protected:
  void SetUp() override {
    ReceberTeste::SetUp();
    if (IsSkipped()) return;
    Parametro("FIN", 30, "S");
    // The account the cheque shares post to, keyed by the cheques' customer.
    Sql("INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO) VALUES ('1.1.3', 'CHEQUES A RECEBER')");
    Sql("INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, OCORRENCIA, CONTA_CONT) "
        "VALUES ('00001', '0', '0', '0', '0', '', '1.1.3')");
  }
  void Abre() {
    f = AbreTela("modReceivables", "TfmMovReceber");
    ASSERT_NE(f, nullptr) << Ultima();
  }
  TVXDBGrid* G(const char* nome) { return C<TVXDBGrid>(f, nome); }
  TClientDataSet* D(const char* nome) { return C<TClientDataSet>(f, nome); }
  double Cur(const char* nome) { return C<TVXCurrEdit>(f, nome)->Value(); }
  void Aba(const char* nome) { C<TPageControl>(f, "PageControl1")->SelectTabByUser(C<TTabSheet>(f, nome)); }
  // The column of a grid by its field.
  int Coluna(TVXDBGrid* g, const char* campo) {
    for (int i = 0; i < g->Columns().Count(); ++i)
      if (g->Columns().Items(i)->FieldName() == campo) return i;
    ADD_FAILURE() << campo;
    return 0;
  }
  // Types a cell of the current row and leaves the column.
  void Digita(TVXDBGrid* g, const char* campo, const std::string& texto) {
    g->SetSelectedIndex(Coluna(g, campo));
    g->SetEditText(texto);
    g->SetSelectedIndex(Coluna(g, campo) == 0 ? 1 : 0);
  }
  void Tecla(TVXDBGrid* g, Word k) { g->DefaultKeyDown(k, TShiftState()); }
  // A new cheque line typed in the Cheques grid.
  void Cheque(const std::string& numero, const std::string& valor, int dias) {
    auto* g = G("DBGrid3");
    f->SetActiveControl(g);
    Tecla(g, VK_INSERT);
    Digita(g, "Numero", numero);
    Digita(g, "Banco", "341");
    Digita(g, "Agencia", "0101");
    Digita(g, "Conta", "55555");
    Digita(g, "Emissao", DiaBr(0));
    Digita(g, "Vencto", DiaBr(dias));
    Digita(g, "Valor", valor);
    f->SetActiveControl(C<TWinControl>(f, "EdtCodCliCh"));  // leaving the grid stores the line
  }
  // The customer's titles listed and all moved to the work set.
  void MoveTodos() {
    Aba("tsAcesso");
    Escreve(f, "edtCodCliente", "00001");
    Clica(f, "BitBtn7");
    Clica(f, "BitBtn2");
    Aba("tsManutencao");
  }
  void Cabecalho() {
    Escreve(f, "edtConta", "CC1");
    Escreve(f, "EdtClasse", "000100");
    Escreve(f, "EdtHist", "0001");
    Escreve(f, "EdtDocto", "DOC1");
  }
  // Every row of the tables a batch writes, in key order.
  std::string Tabelas() {
    std::string r;
    for (const char* t : {"RECEBER_001 ORDER BY NUMERO", "RECEBERB_001 ORDER BY NUMERO, LANCAMENTO, VALOR_PAGO, JUROS",
                          "CHEQUE_DUP_001 ORDER BY CHAVE, DUPLI, NUMERO", "REC_COM_001 ORDER BY NUMERO, CODREP",
                          "CONTACOR_001 ORDER BY LANCAMENTO, VALOR", "CONTABIL_001 ORDER BY LANCAMENTO, ORDEM",
                          "CENTRO_RATEIO_001 ORDER BY 1, 2"})
      r += std::string(t) + ":\n" + Linhas("SELECT * FROM " + std::string(t));
    return r;
  }

  TForm* f = nullptr;
};

// Five titles paid by two cheques and an advance: one launch for all, the titles' rows, the cheque
// links and cheque titles, the advance consumed, the surplus as a new advance, one bank row of the
// values paid; the reversal of the launch brings every table back row by row.
TEST_P(MovReceberTest, CincoTitulosDoisChequesEAntecipacaoEEstorno) {
  Titulo("700/1", "00001", 100, Dia(10), "2024-01-02", "N", ", CODREP, COM1, COM2", ", '00007', 5, 2");
  Titulo("700/2", "00001", 200, Dia(20));
  Titulo("700/3", "00001", 150, Dia(30));
  Titulo("700/4", "00001", 80, Dia(40));
  Titulo("700/5", "00001", 120, Dia(50));
  Titulo("ANT9", "00001", 100, Dia(0), "2024-01-02", "A");
  Titulo("900/1", "00002", 500, Dia(10));  // another customer's, left alone
  const std::string antes = Tabelas();

  Abre();
  MoveTodos();
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});  // "Mov. Todas" does not warn
  ASSERT_EQ(D("TbBaixa")->RecordCount(), 5);
  EXPECT_EQ(D("TbConsulta")->RecordCount(), 0);
  EXPECT_EQ(Cur("EdtValDuplicata"), 650);
  Cabecalho();

  // The advance marked: it pays the first title.
  Aba("tsAntecipacao");
  Clica(f, "BitBtn8");
  ASSERT_EQ(D("TbAntec")->RecordCount(), 1);
  G("wwDBGrid2")->ClickCurrentCell(Coluna(G("wwDBGrid2"), "SEL"));
  EXPECT_EQ(Cur("EdtValAntDevSel"), 100);
  auto* b = D("TbBaixa");
  b->First();
  EXPECT_EQ(b->FieldByName("VAL_ANT")->AsFloat(), 100);
  EXPECT_EQ(b->FieldByName("VALOR_PAGO")->AsFloat(), 0);
  EXPECT_EQ(std::string(b->FieldByName("OBS")->AsString()), "Ant. ANT9 - ");
  EXPECT_EQ(Cur("EdtValDuplicata"), 550);

  // Two cheques of 300 for 550 paid: 50 left over becomes an advance.
  Aba("tsCheques");
  Escreve(f, "EdtCodCliCh", "00001");
  Escreve(f, "EdtCodHisCh", "0001");
  Escreve(f, "EdtCodClasseCh", "000100");
  Escreve(f, "EdtCodSitCh", "01");
  Cheque("000101", "300", 30);
  Cheque("000102", "300", 60);
  ASSERT_EQ(D("TbCheque")->RecordCount(), 2);
  EXPECT_EQ(Cur("EdtValCheque"), 600);
  EXPECT_EQ(C<TVXDateEdit>(f, "DtVenctoMedCh")->Date(), Date() + 45);
  std::vector<double> cheque;
  for (b->First(); !b->Eof(); b->Next()) cheque.push_back(b->FieldByName("VAL_CHEQUE")->AsFloat());
  EXPECT_EQ(cheque, (std::vector<double>{0, 200, 150, 80, 170}));
  EXPECT_TRUE(C<TPanel>(f, "PnlAntecipa")->Visible());
  EXPECT_EQ(Cur("EdtValorAnt"), 50);
  const std::string nova = Le(f, "EdtNumeroAnt");
  EXPECT_EQ(nova.size(), 6u);

  // The advance's situation is required.
  Aba("tsManutencao");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Ultima(), "Situação da Antecipação não é válida.");
  EXPECT_EQ(Tabelas(), antes);
  Escreve(f, "EdtSitDupAnt", "01");
  Mostrados();
  Clica(f, "SbConfirmar");
  const std::string fim = Ultima();
  ASSERT_EQ(fim.rfind("Processo Concluído. Lançamento ", 0), 0u) << fim;
  const std::string lancto = Valor("SELECT MAX(LANCAMENTO) FROM RECEBERB_001");
  EXPECT_EQ(fim, "Processo Concluído. Lançamento " + lancto + ".");
  EXPECT_EQ(D("TbBaixa")->RecordCount(), 0);

  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO, STATUS FROM RECEBER_001 WHERE CODCLI = '00001' AND STATUS IN ('N', 'A') "
                   "ORDER BY NUMERO"),
            nova + "|0,00|A\n700/1|100,00|N\n700/2|200,00|N\n700/3|150,00|N\n700/4|80,00|N\n700/5|120,00|N\nANT9|100,00|A\n");
  EXPECT_EQ(Linhas("SELECT VALOR2, FATURA, LANCAMENTO, SITUACAO FROM RECEBER_001 WHERE NUMERO = '" + nova + "'"),
            "50,00|" + lancto + "|" + lancto + "|01\n");
  EXPECT_EQ(Linhas("SELECT NUMERO_CH, VALOR2, STATUS, CODCLI, DT_VENCTO FROM RECEBER_001 WHERE STATUS = 'CH' ORDER BY "
                   "NUMERO_CH"),
            "000101|300,00|CH|00001|" + DiaBr(30) + "\n000102|300,00|CH|00001|" + DiaBr(60) + "\n");
  EXPECT_EQ(Conta("RECEBERB_001", "LANCAMENTO = '" + lancto + "'"), 6);  // five payments and the advance used
  EXPECT_EQ(Conta("CHEQUE_DUP_001", "CHAVE = '" + lancto + "'"), 10);
  EXPECT_EQ(Linhas("SELECT VALOR FROM CONTACOR_001 WHERE LANCAMENTO = '" + lancto + "' ORDER BY VALOR"),
            "550,00\n");
  EXPECT_GT(Conta("CONTABIL_001", "LANCAMENTO = '" + lancto + "'"), 0);
  // Each cheque title carries the first title's representative and rates.
  EXPECT_EQ(Linhas("SELECT R.NUMERO_CH, C.CODREP, C.COM1, C.COM2, R.COM1, R.CODREP FROM REC_COM_001 C INNER JOIN "
                   "RECEBER_001 R ON (R.NUMERO = C.NUMERO) ORDER BY R.NUMERO_CH"),
            "000101|00007|5,00|2,00|5,00|00007\n000102|00007|5,00|2,00|5,00|00007\n");

  // The receivables screen's "Lançamentos" on a settled title shows the launch's records.
  Mostrados();
  {
    TForm* r = AbreTela("modReceivables", "TfmReceber");
    ASSERT_NE(r, nullptr) << Ultima();
    C<TPageControl>(r, "PageControl1")->SetActivePage(C<TTabSheet>(r, "tsManutencao"));
    Escreve(r, "txtNum_Dup", "700/2");
    r->SetActiveControl(C<TWinControl>(r, "txtNum_Dup"));
    r->SetActiveControl(C<TWinControl>(r, "txtObs"));
    Clica(r, "BtLancamentos");
    auto* l = dynamic_cast<TForm*>(Application->FindComponent("fmRecCheque"));
    ASSERT_NE(l, nullptr) << Ultima();
    EXPECT_EQ(Mostrados(), std::vector<std::string>{});
    EXPECT_EQ(C<TClientDataSet>(l, "QryDocumento")->RecordCount(), 1);
    EXPECT_EQ(C<TClientDataSet>(l, "QryBaixas")->RecordCount(), 7);  // six history rows and the new advance
    auto* ch = C<TClientDataSet>(l, "QryCheques");
    ASSERT_EQ(ch->RecordCount(), 2);
    EXPECT_EQ(std::string(ch->FieldByName("DUPLICATAS")->AsString()).size(), std::string("700/1,700/2,700/3,700/4,700/5").size());
    EXPECT_GT(C<TClientDataSet>(l, "QryContBaixa")->RecordCount(), 0);
    Mostrados();
    Clica(l, "BtImprimir");  // the list previewed from its template
    EXPECT_EQ(Mostrados(), std::vector<std::string>{});
    EXPECT_NE(l->FindComponent("FmSReport"), nullptr);
    Clica(l, "BtFechar");
    Application->ProcessMessages();
    r->Close();
    Application->ProcessMessages();
  }

  // The launch listed and reversed.
  Aba("tsLancamentos");
  C<TRadioGroup>(f, "rgBuscarLan")->SetItemIndex(0);
  Clica(f, "BitBtn12");
  ASSERT_EQ(D("QryLanc")->RecordCount(), 1);
  EXPECT_EQ(D("QryLanc")->FieldByName("VALOR")->AsFloat(), 550);
  EXPECT_EQ(D("QryFinan")->RecordCount(), 6);
  driver->Answer(mbYes);
  Clica(f, "BitBtn14");
  EXPECT_EQ(D("QryLanc")->RecordCount(), 0);
  EXPECT_EQ(Tabelas(), antes);
}

// A lot value over the balances, interest and discount typed in the grid, the refusals before any write,
// and a reversal refused once a cheque title of the launch has been settled.
TEST_P(MovReceberTest, LoteDigitacaoERecusas) {
  Titulo("710/1", "00002", 100, Dia(10));
  Titulo("710/2", "00002", 80, Dia(10));
  Titulo("710/3", "00002", 60, Dia(10));
  Sql("UPDATE RECEBER_001 SET TAXA = 2 WHERE CODCLI = '00002'");
  std::string antes = Tabelas();
  Abre();
  MoveTodos();  // customer 00001 has none
  EXPECT_EQ(D("TbBaixa")->RecordCount(), 0);
  Aba("tsAcesso");
  Escreve(f, "edtCodCliente", "00002");
  for (const char* cb : {"CbDuplicatas", "CbChequesDev"}) C<TCheckBox>(f, cb)->SetChecked(false);
  Clica(f, "BitBtn7");
  EXPECT_EQ(D("TbConsulta")->RecordCount(), 0);  // nothing ticked finds nothing
  C<TCheckBox>(f, "CbDuplicatas")->SetChecked(true);
  Clica(f, "BitBtn7");
  EXPECT_EQ(D("TbConsulta")->RecordCount(), 3);
  EXPECT_EQ(Cur("EdtTotDpl"), 240);
  Clica(f, "BitBtn2");
  Aba("tsManutencao");

  // A new due date for every title, written to the titles at once.
  G("DBGrid1")->SetSelectedIndex(Coluna(G("DBGrid1"), "VENCTO"));
  driver->Answer(mbYes).AnswerModal([&](TCustomForm& d) {
    dynamic_cast<TCustomEdit*>(d.FindComponent("Edit"))->SetText(DiaBr(45));
    d.SetModalResult(mrOk);
  });
  C<TMenuItem>(f, "Alterar1")->Click();
  EXPECT_EQ(std::string(C<TMenuItem>(f, "Alterar1")->Caption()), "Alterar Vencimento para todos");
  EXPECT_EQ(Conta("RECEBER_001", "CODCLI = '00002' AND DT_VENCTO = '" + Dia(45) + "'"), 3);
  G("DBGrid1")->SetSelectedIndex(0);
  antes = Tabelas();  // what the settlement and its reversal start from

  // Not yet due: negative compound interest proposals, which "Aplicar Juros Compostos" ignores.
  C<TMenuItem>(f, "AplicarJurosCompostos1")->Click();
  for (D("TbBaixa")->First(); !D("TbBaixa")->Eof(); D("TbBaixa")->Next()) {
    EXPECT_LT(D("TbBaixa")->FieldByName("JUROS_COMP")->AsFloat(), 0);
    EXPECT_EQ(D("TbBaixa")->FieldByName("ACRESCIMO")->AsFloat(), 0);
  }

  // Lot of 150 over 100, 80, 60.
  C<TVXCurrEdit>(f, "EdtValLote")->SetText("150");
  f->SetActiveControl(C<TWinControl>(f, "EdtValLote"));
  f->SetActiveControl(C<TWinControl>(f, "EdtDocto"));
  auto* b = D("TbBaixa");
  std::vector<double> pago;
  for (b->First(); !b->Eof(); b->Next()) pago.push_back(b->FieldByName("VALOR_PAGO")->AsFloat());
  EXPECT_EQ(pago, (std::vector<double>{100, 50, 0}));
  EXPECT_FALSE(C<TPanel>(f, "PnlAntecipa")->Visible());

  // Discount of 10 on the first title: it pays 90; interest of 5 keeps 90 and raises the payment.
  auto* g = G("DBGrid1");
  f->SetActiveControl(g);
  b->First();
  Digita(g, "DESCONTO", "10");
  EXPECT_EQ(b->FieldByName("VALOR_PAGO")->AsFloat(), 90);
  Digita(g, "JUROS", "5");
  EXPECT_EQ(b->FieldByName("VALOR_PAGO")->AsFloat(), 90);
  EXPECT_EQ(Cur("EdtValDuplicata"), 145);
  // "Aplicar para todos" copies the discount of 10 to every title, each recomputing its payment.
  g->SetSelectedIndex(Coluna(g, "DESCONTO"));
  C<TMenuItem>(f, "AplicarparaTodos1")->Click();
  pago.clear();
  for (b->First(); !b->Eof(); b->Next()) pago.push_back(b->FieldByName("VALOR_PAGO")->AsFloat());
  EXPECT_EQ(pago, (std::vector<double>{90, 70, 50}));
  b->First();
  Digita(g, "DESCONTO", "10");
  b->Next();
  Digita(g, "DESCONTO", "0");
  b->Next();
  Digita(g, "DESCONTO", "0");
  Digita(g, "VALOR_PAGO", "0");
  b->First();
  // Paid above the balance: told and zeroed.
  b->Next();
  Digita(g, "VALOR_PAGO", "81");
  EXPECT_EQ(Ultima(), "O Valor pago não pode ser maior que o Saldo.");
  EXPECT_EQ(b->FieldByName("VALOR_PAGO")->AsFloat(), 0);
  Digita(g, "VALOR_PAGO", "50");

  // Without the posting account nothing is written; an unknown one neither.
  Escreve(f, "EdtClasse", "000100");
  Escreve(f, "EdtHist", "0001");
  Escreve(f, "EdtDocto", "DOC2");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Ultima(), "Conta inválida.");
  Escreve(f, "edtConta", "XX9");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Ultima(), "Conta Inválida.");
  EXPECT_EQ(Tabelas(), antes);
  EXPECT_EQ(b->RecordCount(), 3);  // the work set is kept

  Escreve(f, "edtConta", "CC1");
  Clica(f, "SbConfirmar");
  ASSERT_EQ(Ultima().rfind("Processo Concluído.", 0), 0u) << Ultima();
  const std::string lancto = Valor("SELECT MAX(LANCAMENTO) FROM RECEBERB_001");
  // One bank row for the whole batch: paid + interest.
  EXPECT_EQ(Linhas("SELECT VALOR FROM CONTACOR_001 WHERE LANCAMENTO = '" + lancto + "'"), "145,00\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO, JUROS, DESCONTO FROM RECEBER_001 WHERE CODCLI = '00002' ORDER BY NUMERO"),
            "710/1|95,00|5,00|10,00\n710/2|50,00|0,00|0,00\n710/3|0,00|0,00|0,00\n");

  // Reconciled: the reversal is refused and nothing changes.
  Sql("UPDATE CONTACOR_001 SET LANC_CON = 'X1' WHERE LANCAMENTO = '" + lancto + "'");
  const std::string conciliado = Tabelas();
  Aba("tsLancamentos");
  C<TRadioGroup>(f, "rgBuscarLan")->SetItemIndex(0);
  Clica(f, "BitBtn12");
  Clica(f, "BitBtn14");
  EXPECT_EQ(Ultima(), "Lançamento já conciliado.");
  EXPECT_EQ(Tabelas(), conciliado);
  Sql("UPDATE CONTACOR_001 SET LANC_CON = NULL WHERE LANCAMENTO = '" + lancto + "'");
  driver->Answer(mbYes);
  Clica(f, "BitBtn14");
  EXPECT_EQ(Tabelas(), antes);
}

// Three titles grouped into one of their total: the grouped titles closed with their balance paid,
// the new number recorded and a settlement row each, the new title with the reference's invoice
// and commission; the refusals before the dialog opens.
TEST_P(MovReceberTest, Agrupamento) {
  Titulo("720/1", "00002", 100, Dia(10), "2024-01-02", "N", ", FATURA, CODREP, COM1, COM2", ", '1234567', '00007', 3, 1");
  Titulo("720/2", "00002", 80, Dia(20), "2024-01-02", "N", ", FATURA, CODREP, COM1, COM2", ", '1234567', '00007', 3, 1");
  Titulo("720/3", "00002", 60, Dia(30), "2024-01-02", "N", ", FATURA, CODREP, COM1, COM2", ", '1234568', '00007', 4, 1");
  Abre();
  Aba("tsAcesso");
  Escreve(f, "edtCodCliente", "00002");
  Clica(f, "BitBtn7");
  Clica(f, "BitBtn1");  // one title
  Aba("tsManutencao");
  Clica(f, "BitBtn10");
  EXPECT_EQ(Ultima(), "É preciso duas ou mais duplicatas para poder agrupar.");
  Aba("tsAcesso");
  Clica(f, "BitBtn2");
  Aba("tsManutencao");
  auto* g = G("DBGrid1");
  f->SetActiveControl(g);
  D("TbBaixa")->First();
  Digita(g, "DESCONTO", "1");
  Clica(f, "BitBtn10");
  EXPECT_EQ(Ultima(), "Não é possível agrupar/desdobrar duplicatas com os campos Juros, Desconto, Desc. Contr., Desp. "
                      "Antec., Acréscimo ou Valor Dev. preenchidos.");
  Digita(g, "DESCONTO", "0");
  EXPECT_EQ(Cur("EdtValDuplicata"), 240);
  std::string numero;
  driver->AnswerModal([&](TCustomForm& d) {
    auto& t = static_cast<TForm&>(d);
    EXPECT_EQ(Le(&t, "edtFatura"), "123456G");
    EXPECT_EQ(Le(&t, "EdtObservacao"), "REF. DPL:  - 720/1 - 720/2 - 720/3");
    EXPECT_EQ(Le(&t, "EdtCodCli"), "00002");
    Clica(&t, "BtConfirmar");  // bank missing
    EXPECT_EQ(Ultima(), "Código do Banco não encontrado.");
    Escreve(&t, "edtCod_Banco", "001");
    Escreve(&t, "edtStc_Duplicata", "01");
    Clica(&t, "BtConfirmar");
    numero = Le(&t, "EdtNumero");
  });
  Clica(f, "BitBtn10");
  ASSERT_EQ(numero.size(), 6u) << Ultima();
  EXPECT_EQ(D("TbBaixa")->RecordCount(), 0);
  EXPECT_EQ(D("TbConsulta")->RecordCount(), 1);  // the new title
  EXPECT_EQ(Linhas("SELECT NUMERO, STATUS, NRBANCO, VALOR_PAGO FROM RECEBER_001 WHERE CODCLI = '00002' ORDER BY NUMERO"),
            numero + "|N||0,00\n720/1|G|" + numero + "|100,00\n720/2|G|" + numero + "|80,00\n720/3|G|" + numero +
                "|60,00\n");
  EXPECT_EQ(Linhas("SELECT VALOR2, FATURA, PEDIDO, CODREP, COM1, BANCO, SITUACAO, CLASSE FROM RECEBER_001 WHERE NUMERO = '" +
                   numero + "'"),
            "240,00|123456G|AGRUPADO|00007|4,00|001|01|000100\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO, OBS FROM RECEBERB_001 ORDER BY NUMERO"),
            "720/1|100,00|BAIXA REFERENTE A AGRUPAMENTO\n720/2|80,00|BAIXA REFERENTE A AGRUPAMENTO\n"
            "720/3|60,00|BAIXA REFERENTE A AGRUPAMENTO\n");
  EXPECT_EQ(Linhas("SELECT CODREP, COM1 FROM REC_COM_001 WHERE NUMERO = '" + numero + "'"), "00007|4,00\n");
}

// One title of 100 split by a condition of three instalments on day 10: 33,33 + 33,33 + 33,34,
// numbered after the title, the title closed as split with its settlement row; a total that does
// not match is refused with nothing written.
TEST_P(MovReceberTest, DesdobramentoPorCondicao) {
  Titulo("730", "00002", 100, Dia(10), "2024-01-02", "N", ", CODREP, COM1", ", '00007', 3");
  Sql("INSERT INTO CONDICAO_001 (CODCOND, DESCRICAO, NRPAR, NRDIA, TAXA) VALUES (5, 'TRES VEZES', 3, 10, 0)");
  Abre();
  Aba("tsAcesso");
  Escreve(f, "edtCodCliente", "00002");
  Clica(f, "BitBtn7");
  Clica(f, "BitBtn1");
  Aba("tsManutencao");
  const auto venc = Receber::VencimentosNoDia(3, 10, Date());
  driver->AnswerModal([&](TCustomForm& d) {
    auto& t = static_cast<TForm&>(d);
    EXPECT_EQ(C<TVXCurrEdit>(&t, "EdtValor")->Value(), 100);
    Escreve(&t, "EdtCondicao", "5");
    t.SetActiveControl(C<TWinControl>(&t, "EdtCondicao"));
    t.SetActiveControl(C<TWinControl>(&t, "edtDia"));
    EXPECT_EQ(Le(&t, "edtNrParcelas"), "3");
    Clica(&t, "BitBtn2");
    auto* g = C<TStringGrid>(&t, "stgDup");
    ASSERT_EQ(g->RowCount(), 4);
    g->SetCells(3, 3, "40,00");  // typed: the sum no longer matches
    Clica(&t, "btn_grava");
    EXPECT_EQ(Ultima(), "O Valor da soma das duplicatas precisa ser o mesmo da duplicata.");
    g->SetCells(3, 3, "33,34");
    Clica(&t, "btn_grava");
  });
  Clica(f, "btnDesdobra");
  EXPECT_EQ(D("TbBaixa")->RecordCount(), 0);
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR2, DT_VENCTO, STATUS, CODREP, COM1 FROM RECEBER_001 WHERE NUMERO LIKE '730-%' "
                   "ORDER BY NUMERO"),
            "730-01|33,33|" + std::string(DateToStr(venc[0])) + "|N|00007|3,00\n730-02|33,33|" +
                std::string(DateToStr(venc[1])) + "|N|00007|3,00\n730-03|33,34|" + std::string(DateToStr(venc[2])) +
                "|N|00007|3,00\n");
  EXPECT_EQ(Linhas("SELECT STATUS, VALOR_PAGO FROM RECEBER_001 WHERE NUMERO = '730'"), "D|100,00\n");
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO, OBS FROM RECEBERB_001 WHERE NUMERO = '730'"),
            "100,00|BAIXA REFERENTE A DESDOBRAMENTO\n");
}

// The receivables screen's "Desdobrar" opens the split on its title by days: 30, nothing, 90 make two
// instalments due in 30 and 60 days.
TEST_P(MovReceberTest, DesdobramentoPelaTelaDeReceber) {
  Titulo("740", "00002", 90, Dia(10));
  TForm* r = AbreTela("modReceivables", "TfmReceber");
  ASSERT_NE(r, nullptr) << Ultima();
  C<TPageControl>(r, "PageControl1")->SetActivePage(C<TTabSheet>(r, "tsManutencao"));
  Escreve(r, "txtNum_Dup", "740");
  r->SetActiveControl(C<TWinControl>(r, "txtNum_Dup"));
  r->SetActiveControl(C<TWinControl>(r, "txtObs"));
  driver->AnswerModal([&](TCustomForm& d) {
    auto& t = static_cast<TForm&>(d);
    EXPECT_EQ(C<TVXCurrEdit>(&t, "EdtValor")->Value(), 90);
    Escreve(&t, "EdtPgt1", "30");
    Escreve(&t, "EdtPgt3", "90");
    Clica(&t, "BitBtn2");
    Clica(&t, "btn_grava");
  });
  Clica(r, "BtDesdobrar");
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR2, DT_VENCTO FROM RECEBER_001 WHERE NUMERO LIKE '740-%' ORDER BY NUMERO"),
            "740-01|45,00|" + DiaBr(30) + "\n740-02|45,00|" + DiaBr(60) + "\n");
  EXPECT_EQ(Valor("SELECT STATUS FROM RECEBER_001 WHERE NUMERO = '740'"), "D");
}

// A received cheque returned and presented again from the receivables screen: the returned value,
// status, settlement rows and bank movements; a missing account writes nothing.
TEST_P(MovReceberTest, DevolucaoEReapresentacaoDeCheque) {
  Titulo("CH500", "00002", 500, Dia(10), "2024-01-02", "CH", ", NUMERO_CH, BANCO_CH", ", '000777', '341'");
  // The ledger accounts of the class and of the customer.
  Parametro("FIN", 50, "N");
  Sql("INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, OCORRENCIA, CONTA_CONT) "
      "VALUES ('0', '0', '000100', '0', '0', '', '4.1.2')");
  Sql("INSERT INTO CLASSE_CONTA_001 (CONTA, HISTORICO, CLASSE, CARTEIRA, CODCLI, OCORRENCIA, CONTA_CONT) "
      "VALUES ('CC1', '0', '000100', '0', '00002', '', '1.1.2')");
  // Deposited: a settlement under a bank movement on CC1.
  Sql("INSERT INTO RECEBERB_001 (LANCAMENTO, NUMERO, VALOR2, VALOR_PAGO, JUROS, VAL_DEV, DESCONTO, DT_PAGTO) VALUES "
      "('900001', 'CH500', 500, 500, 0, 0, 0, '2024-02-01')");
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 500 WHERE NUMERO = 'CH500'");
  Sql("INSERT INTO CONTACOR_001 (LANCAMENTO, CONTA, DOCTO, OPERACAO, VALOR, TIPO) VALUES ('900001', 'CC1', 'D1', '+', "
      "500, 'R')");
  TForm* r = AbreTela("modReceivables", "TfmReceber");
  ASSERT_NE(r, nullptr) << Ultima();
  C<TPageControl>(r, "PageControl1")->SetActivePage(C<TTabSheet>(r, "tsManutencao"));
  auto mostra = [&] {
    Escreve(r, "txtNum_Dup", "CH500");
    r->SetActiveControl(C<TWinControl>(r, "txtNum_Dup"));
    r->SetActiveControl(C<TWinControl>(r, "txtObs"));
  };
  auto evento = [&](const char* botao, const std::string& conta) {
    mostra();
    driver->AnswerModal([&](TCustomForm& d) {
      auto& t = static_cast<TForm&>(d);
      Escreve(&t, "EdtClasse", "000100");
      Escreve(&t, "EdtHis", "0001");
      EXPECT_EQ(Le(&t, "EdtCodConta"), "CC1");  // where it was deposited
      Escreve(&t, "EdtCodConta", conta);
      Clica(&t, "BitBtn1");
      if (!t.ModalResult()) t.SetModalResult(mrCancel);
    });
    Clica(r, botao);
  };
  evento("BtDevolver", "");
  EXPECT_EQ(Ultima(), "Conta inválida.");
  EXPECT_EQ(Conta("RECEBERB_001"), 1);
  EXPECT_EQ(Conta("CONTACOR_001"), 1);
  Mostrados();
  evento("BtDevolver", "CC1");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  EXPECT_EQ(Linhas("SELECT STATUS, VAL_DEV FROM RECEBER_001 WHERE NUMERO = 'CH500'"), "CD|-500,00\n");
  EXPECT_EQ(Linhas("SELECT VALOR, OPERACAO, TIPO, OBSERVACAO FROM CONTACOR_001 WHERE LANCAMENTO <> '900001'"),
            "500,00|-|L|Cheque devolvido Nr. 000777\n");
  evento("BtReapresentar", "CC1");
  EXPECT_EQ(Linhas("SELECT STATUS, VAL_DEV FROM RECEBER_001 WHERE NUMERO = 'CH500'"), "CH|0,00\n");
  EXPECT_EQ(Linhas("SELECT VAL_DEV FROM RECEBERB_001 WHERE LANCAMENTO <> '900001' ORDER BY VAL_DEV"), "-500,00\n500,00\n");
  EXPECT_EQ(Linhas("SELECT OPERACAO FROM CONTACOR_001 WHERE LANCAMENTO <> '900001' ORDER BY OPERACAO"), "+\n-\n");
}

VX_DB_SERVERS(MovReceberTest);

}  // namespace

namespace {

// Commissions of an open statement: two representatives of one partner give one payable of their
// nets (120 less 1,5 % = 118,20, plus 50), written with the company's blocking; a representative
// without partner stops the proposal.
class GeraComissaoTest : public ReceberTeste {};

TEST_P(GeraComissaoTest, PagaveisPorParceiroComRetencao) {
  Sql("INSERT INTO REPRESEN_001 (CODREP, NOME, CODCLI) VALUES ('R1', 'UM', '00002')");
  Sql("INSERT INTO REPRESEN_001 (CODREP, NOME, CODCLI) VALUES ('R2', 'DOIS', '00002')");
  Sql("INSERT INTO REPRESEN_001 (CODREP, NOME, CODCLI) VALUES ('R3', 'TRES', '')");
  Sql("UPDATE ENTIDADE_001 SET CLASSE = '000100', BANCO = '001' WHERE CODCLI = '00002'");
  Parametro("FIN", 60, "S");
  // The statement screen as it stands with its rows loaded.
  auto* rel = new TForm(Application);
  rel->SetName("fmRelRepCom");
  auto* tb = new TClientDataSet(rel);
  tb->SetName("tbRelatorio");
  tb->FieldDefs().Add("CODREP", ftString, 5);
  for (const char* c : {"VLR_COM1", "VLR_COM2", "IMP_RENDA"}) tb->FieldDefs().Add(c, ftFloat);
  tb->CreateDataSet();
  auto linha = [&](const char* rep, double c1, double c2, double ir) {
    tb->Append();
    tb->FieldByName("CODREP")->SetAsString(rep);
    tb->FieldByName("VLR_COM1")->SetAsFloat(c1);
    tb->FieldByName("VLR_COM2")->SetAsFloat(c2);
    tb->FieldByName("IMP_RENDA")->SetAsFloat(ir);
    tb->Post();
  };
  linha("R1", 100, 20, 1.5);
  linha("R2", 50, 0, 0);
  linha("Tot", 170, 20, 0);
  linha("R3", 999, 0, 0);  // after the totals: never read

  TForm* f = AbreTela("modReceivables", "TFmRecGeraCom");
  ASSERT_NE(f, nullptr) << Ultima();
  EXPECT_EQ(Le(f, "EdtObs"), "PAGAMENTO DE COMISSAO REF. MES: " + std::string(FormatDateTime("mm", Date())));
  Clica(f, "BitBtn3");
  auto* p = C<TClientDataSet>(f, "TbPagar");
  ASSERT_EQ(p->RecordCount(), 1);
  EXPECT_EQ(std::string(p->FieldByName("CodRep")->AsString()), "00002");
  EXPECT_NEAR(p->FieldByName("Valor")->AsFloat(), 168.20, 0.001);
  Clica(f, "BitBtn1");
  EXPECT_EQ(Ultima(), "Comissões a Pagar geradas com Sucesso.");
  EXPECT_EQ(Linhas("SELECT CODCRE, VALOR, NUM_OS, BANCO, BLOQUEIO, STATUS, HISTORICO, DOCTO, DT_VEN FROM PAGTO_001"),
            "00002|168,20|000100|001|S|N|0000|" + std::string(FormatDateTime("ddmmyy", Date())) + "|" + DiaBr(0) + "\n");

  // A representative without partner stops the proposal at its row.
  tb->First();
  tb->Edit();
  tb->FieldByName("CODREP")->SetAsString("R3");
  tb->Post();
  Clica(f, "BitBtn3");
  EXPECT_EQ(Ultima(), "Representante R3 sem Entidade Cadastrada.");
  EXPECT_EQ(p->RecordCount(), 0);
  rel->Release();
}

VX_DB_SERVERS(GeraComissaoTest);

}  // namespace
