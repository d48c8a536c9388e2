// The payables maintenance by period as a user drives it: the consultation of open titles and its
// refusals, the working list (moving in and back, interest and discount typed in the grid, the lump
// sum, the monthly discount, the due-date question), the settlement under one movement with the
// class filled or blank, cheques of customers marked by their code line, advances consumed and the
// new advance for an excess; and the whole road of a payable entered in six instalments, paid in part
// with an advance, settled by period with a cheque and reversed, which leaves every table as before.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CpoBusca.h"
#include "Pagar.h"
#include "Regras/Desdobra.h"
#include "Regras/Periodo.h"
#include "VXCurrencyEdit.h"
#include "VXQuery.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "Schema.h"
#include "vcl/report.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/grids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

std::string Dia(int dias) { return std::string(FormatDateTime("yyyy-mm-dd", Date() + dias)); }
std::string Num(double v) {
  char b[32];
  snprintf(b, sizeof b, "%.2f", v);
  return b;
}

class BaixaPeriodoTest : public PagarTeste {
protected:
  void SetUp() override {
    PagarTeste::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO ENTIDADE_001 (CODCLI, NOME, FANTASIA, TIPO, ATIVO, BLOQUEIO, TIPO_ENTIDADE) "
        "VALUES ('00020', 'MALHARIA CLIENTE', 'MALHA', 'J', 'S', 'N', 'C')");
  }
  void Titulo(const std::string& num, double valor, int venc, const std::string& bloqueio = "N",
              const std::string& status = "N", double pago = 0) {
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DUPLI, DOCTO, STATUS, BLOQUEIO, VALOR, VAL_PAG, JUROS, DESCONTO, "
        "VAL_DEV, DT_EMI, DT_VEN, DT_ATUAL, NUM_OS, HISTORICO, SITUACAO, BANCO, OBS) VALUES ('" + num + "', '00010', 'D" +
        num + "', 'NF" + num + "', '" + status + "', '" + bloqueio + "', " + Num(valor) + ", " + Num(pago) +
        ", 0, 0, 0, '" + Dia(-30) + "', '" + Dia(venc) + "', '" + Dia(-30) + "', '0200', '0001', '01', '001', 'OBS " +
        num + "')");
  }
  // A customer's cheque kept as a receivable of status "CH".
  void Cheque(const std::string& numero, const std::string& cheque, double valor, int venc) {
    Sql("INSERT INTO RECEBER_001 (NUMERO, FATURA, STATUS, CODCLI, VALOR2, VALOR, VALOR_PAGO, JUROS, DESCONTO, VAL_DEV,"
        " DT_EMISSAO, DT_VENCTO, BANCO_CH, AGENCIA_CH, NUMERO_CH, CONTA_CH, EMISSOR_CH, CLASSE, SITUACAO) VALUES ('" +
        numero + "', '" + numero + "', 'CH', '00020', " + Num(valor) + ", " + Num(valor) + ", 0, 0, 0, 0, '" + Dia(-5) +
        "', '" + Dia(venc) + "', '001', '1234', '" + cheque + "', '0012345', 'JOSE EMISSOR', '0200', '01')");
  }
  TForm* Abre() {
    TForm* f = AbreTela("modPayables", "TfmBaixaPeriodo");
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  }
  void Aba(TForm* f, const char* aba) { C<TPageControl>(f, "PageControl1")->SelectTabByUser(C<TTabSheet>(f, aba)); }
  std::string Lista(TForm* f, const char* tabela, const std::vector<std::string>& campos) {
    auto* t = C<TClientDataSet>(f, tabela);
    std::string r;
    const int marca = t->RecNo();
    for (t->First(); !t->Eof(); t->Next()) {
      std::string linha;
      for (const std::string& c : campos) {
        TField* fld = t->FieldByName(c);
        linha += (linha.empty() ? "" : "|") + (fld->DataType() == ftFloat ? std::string(FormatFloat("0.00", fld->AsFloat()))
                                                                           : std::string(fld->AsString()));
      }
      r += linha + "\n";
    }
    if (marca > 0) t->SetRecNo(marca);
    return r;
  }
  double Total(TForm* f, const char* nome) { return C<TVXCurrEdit>(f, nome)->Value(); }
  void Move(TForm* f, const char* num) {
    ASSERT_TRUE(C<TClientDataSet>(f, "TbConsulta")->Locate("NUMERO", Variant(String(num)))) << num;
    Clica(f, "BitBtn4");
  }
  // A cell of the current working row typed, then left for another column.
  void Celula(TForm* f, const char* campo, const std::string& texto) {
    auto* g = C<TVXDBGrid>(f, "DBGridBaixa");
    auto* t = C<TClientDataSet>(f, "TbBaixa");
    g->SetSelectedField(t->FieldByName(campo));
    g->SetEditText(texto);
    g->SetSelectedField(t->FieldByName("OBS"));
  }
  void Cabecalho(TForm* f, const char* conta, const char* classe) {
    Escreve(f, "EdtConta", conta);
    Escreve(f, "EdtHist", "0001");
    Escreve(f, "EdtClasse", classe);
    Escreve(f, "EdtDocto", "DOC1");
  }
  std::string Estado() {
    return Linhas("SELECT NUM_AP, STATUS, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV FROM PAGTO_001 ORDER BY NUM_AP") + "#" +
           Linhas("SELECT LANCAMENTO, NUM_AP, VAL_PAG FROM PAGTO1_001 ORDER BY 1, 2") + "#" +
           Linhas("SELECT NUMERO, VALOR_PAGO FROM RECEBER_001 ORDER BY 1") + "#" +
           Linhas("SELECT NUMERO, VALOR_PAGO FROM RECEBERB_001 ORDER BY 1") + "#" +
           Linhas("SELECT LANCAMENTO, TIPO, VALOR FROM CONTACOR_001 ORDER BY 1, 2, 3") + "#" +
           Linhas("SELECT NUMERO FROM RECB_ANT_001") + "#" + Linhas("SELECT LANCAMENTO, TIPO, VALOR FROM CONTABIL_001");
  }
};

// The arithmetic of the working list, on its own.
TEST_P(BaixaPeriodoTest, Contas) {
  using V = std::vector<double>;
  EXPECT_EQ(Pagar::RateiaLote({100, 100, 100}, 250), (V{100, 100, 50}));
  EXPECT_EQ(Pagar::RateiaLote({100, 100, 100}, 0), (V{0, 0, 0}));
  EXPECT_EQ(Pagar::RateiaLote({100, 50}, 400), (V{100, 50}));
  // Cheques of 150 over amounts to pay: the excess stays on the last title.
  EXPECT_EQ(Pagar::ParteCheques({100, 100}, 150), (V{100, 50}));
  EXPECT_EQ(Pagar::ParteCheques({100, 30}, 150), (V{100, 50}));
  EXPECT_EQ(Pagar::ParteCreditos({100, 50}, 120), (V{100, 20}));
  EXPECT_DOUBLE_EQ(Pagar::DescontoMensal(3, 1000, 45010, 45000), 10.00);
  EXPECT_DOUBLE_EQ(Pagar::DescontoMensal(3, 1000, 44990, 45000), -10.00);
}

TEST_P(BaixaPeriodoTest, ConsultaEListaDeTrabalho) {
  Titulo("000001", 1000, 10);
  Titulo("000002", 100, 20);
  Titulo("000003", 100, 30);
  Titulo("000004", 50, 40, "S");
  Titulo("000005", 80, 50, "N", "N", 80);  // settled
  Titulo("000006", 100, 60, "N", "A");     // an advance: not listed
  Titulo("000007", 60, -5);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BitBtn5");
  EXPECT_EQ(Lista(f, "TbConsulta", {"NUMERO", "SALDO", "NOTA_FISCAL", "GRUPO"}),
            "000007|60,00|NF000007|0200\n000001|1000,00|NF000001|0200\n000002|100,00|NF000002|0200\n"
            "000003|100,00|NF000003|0200\n000004|50,00|NF000004|0200\n");
  EXPECT_DOUBLE_EQ(Total(f, "EdtTotAP"), 1310);

  // Refusals: a blocked title, and (with "Todas") a settled one.
  Move(f, "000004");
  EXPECT_EQ(Ultima(), "Duplicata bloqueada. Impossível efetuar a baixa.");
  C<TRadioGroup>(f, "RgStatus")->SetItemIndex(0);
  Clica(f, "BitBtn5");
  Move(f, "000005");
  EXPECT_EQ(Ultima(), "Saldo zerado. Impossível efetuar a baixa.");
  C<TRadioGroup>(f, "RgStatus")->SetItemIndex(1);

  // With FIN 20 = 5, a title due 10 days before the payment date asks; one due 5 days before does not.
  Parametro("FIN", 20, "5");
  C<TVXDateEdit>(f, "dtDataPag")->SetDate(Date() + 5);
  Clica(f, "BitBtn5");
  Mostrados();
  driver->Answer(mbNo);
  Move(f, "000007");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{"Data do Pagamento superior ao vencimento .Continuar?"});
  EXPECT_TRUE(C<TClientDataSet>(f, "TbBaixa")->IsEmpty());
  EXPECT_EQ(C<TPageControl>(f, "PageControl1")->ActivePage(), C<TTabSheet>(f, "tsManutencao"));
  Aba(f, "tsAcesso");
  C<TVXDateEdit>(f, "dtDataPag")->SetDate(Date());
  Move(f, "000007");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  Parametro("FIN", 20, "10");

  // "Mov. Todas" moves what it can; the blocked title stays.
  Clica(f, "BitBtn1");
  EXPECT_EQ(Lista(f, "TbConsulta", {"NUMERO"}), "000004\n");
  EXPECT_EQ(Lista(f, "TbBaixa", {"TIPO", "NUMERO", "DOCTO", "VALOR_PAGO", "SALDO", "CLASSE"}),
            "DUP|000007|NF000007|60,00|60,00|0200\nDUP|000001|NF000001|1000,00|1000,00|0200\n"
            "DUP|000002|NF000002|100,00|100,00|0200\nDUP|000003|NF000003|100,00|100,00|0200\n");
  EXPECT_DOUBLE_EQ(Total(f, "edtTotal"), 1260);
  EXPECT_DOUBLE_EQ(Total(f, "EdtTotAP"), 50);
  // The titles of the working list do not come back with another consultation.
  C<TRadioGroup>(f, "RgStatus")->SetItemIndex(0);
  Clica(f, "BitBtn5");
  EXPECT_EQ(Lista(f, "TbConsulta", {"NUMERO"}), "000004\n000005\n");

  // Interest and discount typed in the grid: the amount to pay follows.
  Aba(f, "tsManutencao");
  auto* t = C<TClientDataSet>(f, "TbBaixa");
  ASSERT_TRUE(t->Locate("NUMERO", Variant(String("000002"))));
  Celula(f, "JUROS", "10");
  Celula(f, "DESCONTO", "5");
  ASSERT_TRUE(t->Locate("NUMERO", Variant(String("000002"))));
  EXPECT_DOUBLE_EQ(t->FieldByName("VALOR_PAGO")->AsFloat(), 105);
  EXPECT_DOUBLE_EQ(t->FieldByName("PER_DESC")->AsFloat(), 5);
  Celula(f, "PER_DESC", "10");
  EXPECT_DOUBLE_EQ(t->FieldByName("DESCONTO")->AsFloat(), 10);
  EXPECT_DOUBLE_EQ(t->FieldByName("VALOR_PAGO")->AsFloat(), 100);
  EXPECT_DOUBLE_EQ(Total(f, "edtTotal"), 1260);
  EXPECT_DOUBLE_EQ(Total(f, "edtValDupCheq"), 1260);

  // Moving it back and in again leaves the totals as they were.
  Clica(f, "BitBtn3");
  EXPECT_DOUBLE_EQ(Total(f, "edtTotal"), 1160);
  EXPECT_DOUBLE_EQ(Total(f, "edtValSaldo"), 1160);
  EXPECT_DOUBLE_EQ(Total(f, "EdtTotAP"), 150);
  Aba(f, "tsAcesso");
  Move(f, "000002");
  EXPECT_DOUBLE_EQ(Total(f, "edtTotal"), 1260);
  EXPECT_DOUBLE_EQ(Total(f, "EdtTotAP"), 50);
  Aba(f, "tsManutencao");

  // Lump sum over the list in its order; then the monthly discount pro rata of the days left.
  C<TVXCurrEdit>(f, "EdtValLote")->SetValue(1100);
  Passa(f, "EdtValLote", "dtDataPag");
  EXPECT_EQ(Lista(f, "TbBaixa", {"NUMERO", "VALOR_PAGO"}), "000007|60,00\n000001|1000,00\n000003|40,00\n000002|0,00\n");
  EXPECT_DOUBLE_EQ(Total(f, "edtTotal"), 1100);
  C<TVXCurrEdit>(f, "EdtPercDesc")->SetValue(3);
  Passa(f, "EdtPercDesc", "dtDataPag");
  EXPECT_EQ(Lista(f, "TbBaixa", {"NUMERO", "DESCONTO", "PER_DESC", "VALOR_PAGO"}),
            "000007|-0,30|-0,50|60,30\n000001|10,00|1,00|990,00\n000003|3,00|3,00|97,00\n000002|2,00|2,00|98,00\n");

  // "Voltar Todas" and "&Cancelar" empty the list.
  Clica(f, "BitBtn2");
  EXPECT_TRUE(t->IsEmpty());
  EXPECT_DOUBLE_EQ(Total(f, "edtTotal"), 0);
  Aba(f, "tsAcesso");
  Move(f, "000001");
  Aba(f, "tsManutencao");
  Clica(f, "SbDesistir");
  EXPECT_TRUE(t->IsEmpty());
  EXPECT_EQ(Conta("PAGTO1_001"), 0);
}

// Two titles of 100 and 50 paid from the account: with the class filled one movement of the whole;
// with it blank one movement per title, documents "number/document". Interest adds to the payment.
TEST_P(BaixaPeriodoTest, GravaComClasseOuPorTitulo) {
  Sql("INSERT INTO CONTA_CONT_001 (CODIGO, DESCRICAO, TIPO) VALUES ('3.1.1', 'JUROS PAGOS', 'PJ')");
  Parametro("FIN", 50, "N");
  struct Caso {
    const char* classe;
    const char* pagamentos;
    const char* movimentos;
  } const casos[] = {
      {"0200", "000001|DOC1|110,00|10,00\n000002|DOC1|50,00|0,00\n", "DOC1|0200|P|-|160,00\n"},
      {"", "000001|000001/DOC1|110,00|10,00\n000002|000002/DOC1|50,00|0,00\n",
       "000001/DOC1|0200|P|-|110,00\n000002/DOC1|0200|P|-|50,00\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.classe);
    for (const char* s : {"DELETE FROM PAGTO_001", "DELETE FROM PAGTO1_001", "DELETE FROM CONTACOR_001",
                          "DELETE FROM CONTABIL_001"})
      Sql(s);
    Titulo("000001", 100, 10);
    Titulo("000002", 50, 20);
    TForm* f = Abre();
    ASSERT_NE(f, nullptr);
    Clica(f, "BitBtn5");
    Clica(f, "BitBtn1");
    Aba(f, "tsManutencao");
    ASSERT_TRUE(C<TClientDataSet>(f, "TbBaixa")->Locate("NUMERO", Variant(String("000001"))));
    Celula(f, "JUROS", "10");
    EXPECT_DOUBLE_EQ(Total(f, "edtTotal"), 160);

    // The refusals write nothing.
    Clica(f, "SbConfirmar");
    EXPECT_EQ(Ultima(), "Número do documento não é válido.");
    Escreve(f, "EdtDocto", "DOC1");
    Clica(f, "SbConfirmar");
    EXPECT_EQ(Ultima(), "Conta não é válida.");
    Cabecalho(f, "XX9", c.classe);
    Passa(f, "EdtConta", "EdtObs");
    EXPECT_EQ(Ultima(), "Código da conta não encontrado.");
    EXPECT_EQ(Conta("PAGTO1_001") + Conta("CONTABIL_001") + Conta("CONTACOR_001"), 0);

    // With accounting on, its confirmation shows the postings before anything is written.
    Parametro("FIN", 30, "S");
    Cabecalho(f, "CC1", c.classe);
    driver->AnswerModal([&](TCustomForm& m) {
      UserClick(dynamic_cast<TControl*>(m.FindComponent("btnConfirmar")));
      for (auto& x : Mostrados()) ADD_FAILURE() << x;
    });
    Clica(f, "SbConfirmar");
    Parametro("FIN", 30, "N");
    const std::string lanc = Valor("SELECT MAX(LANCAMENTO) FROM CONTACOR_001");
    EXPECT_EQ(Ultima(), "Concluído. Lançamento " + lanc);
    EXPECT_EQ(Linhas("SELECT NUM_AP, DOCTO, VAL_PAG, JURO FROM PAGTO1_001 WHERE LANCAMENTO = '" + lanc + "' ORDER BY 1"),
              c.pagamentos);
    EXPECT_EQ(Linhas("SELECT DOCTO, GRUPO, TIPO, OPERACAO, VALOR FROM CONTACOR_001 ORDER BY DOCTO"), c.movimentos);
    EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG, JUROS FROM PAGTO_001 ORDER BY 1"), "000001|110,00|10,00\n000002|50,00|0,00\n");
    EXPECT_EQ(Linhas("SELECT TIPO, VALOR FROM CONTABIL_001 WHERE LANCAMENTO = '" + lanc + "' ORDER BY TIPO, VALOR"),
              "PJ|10,00\nPP|50,00\nPP|100,00\n");
    EXPECT_EQ(Conta("LOG", "DESCRICAO = 'BAIXA POR PERIODO A.P 000001 LANCAMENTO " + lanc + "'"), 1);
    EXPECT_TRUE(C<TClientDataSet>(f, "TbBaixa")->IsEmpty());
    EXPECT_EQ(Le(f, "EdtDocto"), "");
    f->Close();
    Application->ProcessMessages();
  }
}

// An advance of 120 for balances of 100 and 50 pays 100 and 20; the second title's interest cell
// brings its money to pay back; the confirmation consumes the advance; the reversal takes it all back.
TEST_P(BaixaPeriodoTest, AntecipacaoConsumidaEEstorno) {
  Titulo("000001", 100, 10);
  Titulo("000002", 50, 20);
  Titulo("000009", 120, 0, "N", "A");
  const std::string antes = Estado();
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BitBtn5");
  Clica(f, "BitBtn1");
  Aba(f, "tsAntecipacoes");
  Clica(f, "BtConsultaAnt");
  auto* a = C<TClientDataSet>(f, "TbAntec");
  EXPECT_EQ(Lista(f, "TbAntec", {"SEL", "NUMERO", "SALDO"}), "N|000009|120,00\n");
  // Above the balance: refused and set back.
  a->Edit();
  a->FieldByName("SALDO")->SetAsFloat(130);
  a->FieldByName("SEL")->SetAsString("S");
  a->Post();
  EXPECT_EQ(Ultima(), "O saldo não pode ser maior que R$120,00");
  EXPECT_EQ(Lista(f, "TbBaixa", {"NUMERO", "VAL_ANT", "VALOR_PAGO", "OBS"}),
            "000001|100,00|0,00|Ant. 000009 - \n000002|20,00|0,00|Ant. 000009 - \n");
  EXPECT_DOUBLE_EQ(Total(f, "EdtValAntecipa"), 120);
  Aba(f, "tsManutencao");
  auto* t = C<TClientDataSet>(f, "TbBaixa");
  ASSERT_TRUE(t->Locate("NUMERO", Variant(String("000002"))));
  Celula(f, "JUROS", "0");
  EXPECT_DOUBLE_EQ(t->FieldByName("VALOR_PAGO")->AsFloat(), 30);
  Cabecalho(f, "CC1", "");
  Clica(f, "SbConfirmar");
  const std::string lanc = Valor("SELECT MAX(LANCAMENTO) FROM CONTACOR_001");
  EXPECT_EQ(Ultima(), "Concluído. Lançamento " + lanc);
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_001 ORDER BY 1"), "000001|100,00\n000002|50,00\n000009|120,00\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO1_001 ORDER BY 1"),
            "000001|100,00\n000002|50,00\n000009|120,00\n");
  EXPECT_EQ(Linhas("SELECT DOCTO, VALOR FROM CONTACOR_001"), "000002/DOC1|30,00\n");

  Aba(f, "tsLancamentos");
  C<TRadioGroup>(f, "RgBusca")->SetItemIndex(0);
  Clica(f, "BitBtn12");
  driver->Answer(mbYes);
  Clica(f, "BitBtn14");
  EXPECT_EQ(Estado(), antes);
}

// A lump sum of 200 over titles of 150 with the class filled: one movement of 200 and a new advance
// of 50 to the supplier, whose situation must be given first.
TEST_P(BaixaPeriodoTest, ExcessoViraAntecipacao) {
  Titulo("000001", 100, 10);
  Titulo("000002", 50, 20);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BitBtn5");
  Clica(f, "BitBtn1");
  Aba(f, "tsManutencao");
  C<TVXCurrEdit>(f, "EdtValLote")->SetValue(200);
  Passa(f, "EdtValLote", "dtDataPag");
  EXPECT_TRUE(C<TControl>(f, "PanelAntecipa")->Visible());
  EXPECT_DOUBLE_EQ(Total(f, "EdtValorAnt"), 50);
  const std::string numero = Le(f, "EdtNumeroAnt");
  EXPECT_EQ(numero.size(), 6u);
  EXPECT_EQ(Le(f, "edtCodFornAnt"), "00010");
  EXPECT_EQ(Le(f, "EdtCodClasseAnt"), "0200");
  Cabecalho(f, "CC1", "0200");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Ultima(), "Situação da antecipação não é válida.");
  EXPECT_EQ(Conta("PAGTO1_001"), 0);
  Escreve(f, "EdtSitDupAnt", "01");
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Linhas("SELECT VALOR, GRUPO FROM CONTACOR_001"), "200,00|0200\n");
  EXPECT_EQ(Linhas("SELECT STATUS, CODCRE, VALOR, VAL_PAG, BLOQUEIO, SITUACAO FROM PAGTO_001 WHERE NUM_AP = '" + numero + "'"),
            "A|00010|50,00|0,00|N|01\n");
  EXPECT_FALSE(C<TControl>(f, "PanelAntecipa")->Visible());
}

// The road of a payable: six Price instalments from a typed boleto line; the first paid in part with
// an advance; the rest of it and the second settled by period with a customer's cheque marked by its
// code line; then the settlement and the advance payment reversed: every table as after the entry.
TEST_P(BaixaPeriodoTest, EntradaAntecipacaoChequeEEstorno) {
  {
    TForm* e = AbreTela("modPayables", "TfmIncluiPagar");
    ASSERT_NE(e, nullptr) << Ultima();
    Escreve(e, "txtDupli", "NF100");
    Escreve(e, "EdtSerie", "1");
    Escreve(e, "txtCodCre", "00010");
    Passa(e, "txtCodCre", "txtObs");
    C<TVXCurrEdit>(e, "txtValor")->SetValue(1000);
    Escreve(e, "EdtNParc", "6");
    C<TVXDateEdit>(e, "EdtVencto")->SetDate(Date() + 10);
    driver->Answer(mbYes);
    Clica(e, "BtGerar");
    driver->AnswerInput("2");
    UserMenuClick(C<TMenuItem>(e, "ParcelamentoPrice1"));
    auto* parcelas = C<TDataSet>(e, "TbParcelas");
    parcelas->First();
    parcelas->Edit();
    parcelas->FieldByName("LinhaDig")->SetAsString("00190373001000000001223456789012398765000017853");
    auto* g = C<TVXDBGrid>(e, "DBGrid1");
    g->SetSelectedField(parcelas->FieldByName("LinhaDig"));
    Word tab = VK_TAB;
    g->KeyDown(tab, {});
    Mostrados();
    Clica(e, "BtGravar");
    ASSERT_EQ(Mostrados(), std::vector<std::string>{});
    e->Close();
    Application->ProcessMessages();
  }
  ASSERT_EQ(Linhas("SELECT COUNT(*), SUM(VALOR) FROM PAGTO_001"), "6|1071,18\n");
  Titulo("000050", 30, 0, "N", "A");
  Cheque("C001", "000123", 326.06, 15);
  const std::string antes = Estado();

  // 000001 paid 30 by the advance, from the payables screen.
  TForm* cp = AbreTela("modPayables", "TfmCtasPagar");
  ASSERT_NE(cp, nullptr) << Ultima();
  C<TPageControl>(cp, "PageControl1")->SetActivePage(C<TTabSheet>(cp, "tsManutencao"));
  Escreve(cp, "txtNum_AP", "000001");
  Passa(cp, "txtNum_AP", "BtEstornar");
  driver->AnswerModal([&](TCustomForm& d) {
    auto* m = static_cast<TForm*>(&d);
    auto* antec = C<TClientDataSet>(m, "TbAntec");
    ASSERT_EQ(antec->RecordCount(), 1);
    antec->Edit();
    antec->FieldByName("SEL")->SetAsString("S");
    antec->Post();
    m->SetActiveControl(C<TWinControl>(m, "txtVal_Pag"));
    C<TVXCurrEdit>(m, "txtVal_Pag")->SetValue(30);
    m->SetActiveControl(C<TWinControl>(m, "EdtObs"));
    Clica(m, "bbtn_grava");
  });
  Clica(cp, "BtBaixar");
  Application->ProcessMessages();
  EXPECT_EQ(Le(cp, "txtSaldo"), "148,53") << Ultima();

  // The rest of 000001 and 000002 by period with the cheque of 326.06 (148.53 + 177.53 and 1.00 of
  // discount on the second).
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Escreve(f, "edtCodCliente", "00010");
  Clica(f, "BitBtn5");
  Move(f, "000001");
  Move(f, "000002");
  Aba(f, "tsManutencao");
  Celula(f, "DESCONTO", "1");
  EXPECT_EQ(Lista(f, "TbBaixa", {"NUMERO", "VALOR_PAGO"}), "000001|148,53\n000002|177,53\n");
  Aba(f, "tsCheques");
  Clica(f, "BtConsultaCheque");
  EXPECT_EQ(Lista(f, "TbCheque", {"Pagar", "Numero", "Valor", "Duplicata", "NomeCli"}),
            "N|000123|326,06|C001|MALHARIA CLIENTE\n");
  Escreve(f, "EdtLocalizaCheque", "999999");
  Passa(f, "EdtLocalizaCheque", "dtChequeIni");
  EXPECT_EQ(Ultima(), "Cheque não encontrado.");
  //                   <bbbaaaa.....cccccc......ddddddd..
  const std::string cmc7 = "<0011234XXXXX000123YYYYYY0012345ZZ";
  ASSERT_EQ(cmc7.size(), 34u);
  Escreve(f, "EdtLocalizaCheque", cmc7);
  Passa(f, "EdtLocalizaCheque", "dtChequeIni");
  EXPECT_EQ(Le(f, "EdtLocalizaCheque"), "");
  EXPECT_DOUBLE_EQ(Total(f, "EdtValCheque"), 326.06);
  EXPECT_DOUBLE_EQ(Total(f, "edtValSaldoCheq"), 0);
  Aba(f, "tsManutencao");
  EXPECT_EQ(Lista(f, "TbBaixa", {"NUMERO", "VAL_CHEQUE", "OBS"}),
            "000001|148,53|Cheques: 000123 - \n000002|177,53|Cheques: 000123 - \n");
  EXPECT_FALSE(C<TControl>(f, "PanelAntecipa")->Visible());
  Cabecalho(f, "CC1", "");
  Clica(f, "SbConfirmar");
  const std::string lanc = Valor("SELECT MAX(LANCAMENTO) FROM CONTACOR_001");
  EXPECT_EQ(Ultima(), "Concluído. Lançamento " + lanc);
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG, DESCONTO FROM PAGTO_001 WHERE NUM_AP IN ('000001', '000002') ORDER BY 1"),
            "000001|178,53|0,00\n000002|177,53|1,00\n");
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO FROM RECEBER_001"), "326,06\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO, VALOR2 FROM RECEBERB_001 WHERE LANCAMENTO = '" + lanc + "'"),
            "C001|326,06|326,06\n");
  EXPECT_EQ(Linhas("SELECT TIPO, OPERACAO, VALOR FROM CONTACOR_001 WHERE LANCAMENTO = '" + lanc + "' ORDER BY 1, 3"),
            "P|-|148,53\nP|-|177,53\nR|+|326,06\n");

  // The settlement reversed from its movement, then the advance payment from the payables screen.
  Aba(f, "tsLancamentos");
  C<TRadioGroup>(f, "RgBusca")->SetItemIndex(0);
  Escreve(f, "edtLanc", lanc);
  Clica(f, "BitBtn12");
  driver->Answer(mbYes);
  Clica(f, "BitBtn14");
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO FROM RECEBER_001"), "0,00\n");

  Escreve(cp, "txtNum_AP", "000001");
  Passa(cp, "txtNum_AP", "BtEstornar");
  driver->Answer(mbYes).Answer(mbYes);
  Clica(cp, "BtEstornar");
  EXPECT_EQ(Estado(), antes);
}

// The working list of two companies' titles: a due date changed for the titles issued before it, in
// each title's own company; the class changed through its search; the print with the header and the
// apportionment; then the list grouped into one new title of its total.
TEST_P(BaixaPeriodoTest, AlteraImprimeEAgrupa) {
  {
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  for (const char* s : {"INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '001', 'S')",
                        "INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '002', 'S')",
                        "INSERT INTO SUBGRUPO_001 (CODIGO, DESCRICAO, TP_CONTA, OPERACAO, TIPO) "
                        "VALUES ('0300', 'SERVICOS', 'A', '-', 'Normal')",
                        "INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO) VALUES ('C1', 'TECELAGEM')",
                        "INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, NUMERO, TIPO, CENTROCUSTO, PERC_RAT,"
                        " VALOR_RAT) VALUES ('000009', 1, '0200', '000001', 'CP', 'C1', 100, 100)",
                        "INSERT INTO CENTRO_RATEIO_001 (LANCAMENTO, ORDEM, CONTA, NUMERO, TIPO, CENTROCUSTO, PERC_RAT,"
                        " VALOR_RAT) VALUES ('000009', 2, '0200', '000001', 'AP', 'C1', 100, 999)"})
    Sql(s);
  Titulo("000001", 100, 10);
  Titulo("000002", 50, 20);
  Sql("UPDATE PAGTO_001 SET DT_EMI = '" + Dia(-5) + "', LOTE = '000007' WHERE NUM_AP = '000002'");
  Sql("INSERT INTO PAGTO_002 (NUM_AP, CODCRE, DUPLI, DOCTO, STATUS, BLOQUEIO, VALOR, VAL_PAG, JUROS, DESCONTO, VAL_DEV,"
      " DT_EMI, DT_VEN, DT_ATUAL, NUM_OS, HISTORICO, SITUACAO) VALUES ('000001', '00010', 'X1', 'NF2', 'N', 'N', 25, 0,"
      " 0, 0, 0, '" + Dia(-30) + "', '" + Dia(30) + "', '" + Dia(-30) + "', '0200', '0001', '01')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  C<TCheckBox>(f, "CbEmpresa")->SetChecked(true);
  Clica(f, "BitBtn5");
  Clica(f, "BitBtn1");
  EXPECT_EQ(Lista(f, "TbBaixa", {"NUMERO", "EMP", "SALDO"}), "000001|_001|100,00\n000002|_001|50,00\n000001|_002|25,00\n");
  Aba(f, "tsManutencao");
  auto* g = C<TVXDBGrid>(f, "DBGridBaixa");
  auto* t = C<TClientDataSet>(f, "TbBaixa");
  auto* menu = C<TPopupMenu>(f, "PopupBaixa");
  auto* item = C<TMenuItem>(f, "Alterar1");
  g->SetSelectedField(t->FieldByName("JUROS"));
  menu->Popup(0, 0);
  EXPECT_FALSE(item->Visible());

  // A due date ten days ago: the title issued five days ago is passed over.
  g->SetSelectedField(t->FieldByName("VENCTO"));
  menu->Popup(0, 0);
  EXPECT_EQ(std::string(item->Caption()), "Alterar Vencimento para todos");
  const std::string novo = std::string(FormatDateTime("dd/mm/yyyy", Date() - 10));
  driver->Answer(mbYes);
  driver->AnswerModal([&](TCustomForm& m) {
    dynamic_cast<TCustomEdit*>(m.FindComponent("Edit"))->SetText(novo);
    UserClick(dynamic_cast<TControl*>(m.FindComponent("OKButton")));
  });
  UserMenuClick(item);
  const std::string iso = Dia(-10);
  EXPECT_EQ(Linhas("SELECT NUM_AP FROM PAGTO_001 WHERE DT_VEN = '" + iso + "'"), "000001\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP FROM PAGTO_002 WHERE DT_VEN = '" + iso + "'"), "000001\n");
  EXPECT_EQ(Conta("PAGTO_001", "DT_VEN = '" + iso + "'"), 1);
  EXPECT_EQ(Conta("LOG", "DESCRICAO = 'ALTERACAO DA DATA DE VENCIMENTO " + novo + " DA A.P 000001'"), 2);

  // The class and the situation are picked in their searches: the item only names the column.
  g->SetSelectedField(t->FieldByName("CLASSE"));
  menu->Popup(0, 0);
  EXPECT_EQ(std::string(item->Caption()), "Alterar Classe para todos");
  g->SetSelectedField(t->FieldByName("SITUACAO"));
  menu->Popup(0, 0);
  EXPECT_EQ(std::string(item->Caption()), "Alterar Situação para todos");
  // No answer: nothing changes.
  driver->Answer(mbNo);
  UserMenuClick(item);
  EXPECT_EQ(Linhas("SELECT SITUACAO FROM PAGTO_001 ORDER BY NUM_AP"), "01\n01\n");

  // The print: header, titles and the "CP" apportionment of the listed numbers.
  Cabecalho(f, "CC1", "0200");
  Clica(f, "BitBtn7");
  EXPECT_EQ(Lista(f, "qryCentroRateio", {"NUMERO", "CENTROCUSTO", "VALOR_RAT"}), "000001|C1|100,00\n");
  auto* rep = C<TprReport>(f, "prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0) << Ultima();
  const std::string pdf = pasta + "/periodo.pdf", txt = pasta + "/periodo.txt";
  rep->SaveToPdf(pdf);
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
  const std::string texto = ReadFileBytes(txt);
  for (const char* s : {"BAIXA DE DUPLICATAS A PAGAR POR PERÍODO", "Conta: CC1", "000002", "NF000002", "100,00", "TECELAGEM"})
    EXPECT_NE(texto.find(s), std::string::npos) << s << "\n" << texto;

  // Grouping: the title sent to the bank is named first; the new title carries the total.
  Mostrados();
  driver->Answer(mbYes);
  std::string numero;
  driver->AnswerModal([&](TCustomForm& d) {
    auto* m = static_cast<TForm*>(&d);
    numero = Le(m, "EdtNumero");
    EXPECT_EQ(Le(m, "edtCodForn"), "00010");
    EXPECT_EQ(Le(m, "EdtObservacao"), "REF. DOCTOS: NF000001 / NF000002 / NF2");
    Escreve(m, "edtDupli", "AGR1");
    Escreve(m, "edtCod_Banco", "999");
    Escreve(m, "edtStc_Duplicata", "01");
    Clica(m, "BitBtn1");
    EXPECT_EQ(Ultima(), "Banco inválido.");
    Escreve(m, "edtCod_Banco", "001");
    Clica(m, "BitBtn1");
  });
  Clica(f, "BitBtn9");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"As APs abaixo já foram enviadas a banco. Deseja Continuar?\n  000002",
                                                   "Banco inválido."}));
  ASSERT_EQ(numero.size(), 6u);
  EXPECT_EQ(Linhas("SELECT VALOR, STATUS, DOCTO, DUPLI, CODCRE, NUM_OS, BANCO FROM PAGTO_001 WHERE NUM_AP = '" + numero + "'"),
            "175,00|N|AGR1|AGR1|00010|0200|001\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, STATUS, NRBANCO, VAL_PAG FROM PAGTO_001 WHERE NUM_AP <> '" + numero + "' ORDER BY 1") +
                Linhas("SELECT NUM_AP, STATUS, NRBANCO, VAL_PAG FROM PAGTO_002"),
            "000001|G|" + numero + "|100,00\n000002|G|" + numero + "|50,00\n000001|G|" + numero + "|25,00\n");
  EXPECT_EQ(Linhas("SELECT P1.NUM_AP, P1.OBS, P1.VAL_PAG FROM PAGTO1_001 P1 INNER JOIN PAGTO_001 P ON "
                   "(P.LANCAMENTO = P1.LANCAMENTO) ORDER BY 1"),
            "000001|BAIXA REFERENTE A AGRUPAMENTO|100,00\n000002|BAIXA REFERENTE A AGRUPAMENTO|50,00\n");
  EXPECT_EQ(Conta("PAGTO1_002"), 1);
  EXPECT_EQ(Conta("LOG", "TELA = 'AGRUPAMENTO PAGAR' AND DESCRICAO = 'INCLUI AP: " + numero +
                             " AGRUPAR AP: 000001 / 000002 / 000001'"),
            1);
  EXPECT_TRUE(t->IsEmpty());
  EXPECT_DOUBLE_EQ(Total(f, "edtTotal"), 0);
}

// Splitting: the plan's values add up to the balance and fall on the day (or the month's last day);
// the confirmation refuses a number that exists, then closes both titles and writes the instalments.
TEST_P(BaixaPeriodoTest, Desdobra) {
  struct Caso {
    double total;
    int n, dia;
    TDateTime hoje;
    const char* plano;
  } const casos[] = {
      {100, 3, 10, EncodeDate(2024, 12, 15), "10/01/2025 33,33|10/02/2025 33,33|10/03/2025 33,34|"},
      {100, 2, 31, EncodeDate(2024, 1, 31), "29/02/2024 50,00|31/03/2024 50,00|"},
  };
  for (const Caso& c : casos) {
    std::string r;
    for (const auto& p : Pagar::PlanoDesdobramento(c.total, c.n, c.dia, c.hoje))
      r += std::string(FormatDateTime("dd/mm/yyyy", p.Vencto)) + " " + std::string(FormatFloat("0.00", p.Valor)) + "|";
    EXPECT_EQ(r, c.plano);
  }

  Titulo("000001", 60, 10);
  Titulo("000002", 40, 20);
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BitBtn5");
  Clica(f, "BitBtn1");
  Aba(f, "tsManutencao");
  std::vector<std::string> novos;
  driver->AnswerModal([&](TCustomForm& d) {
    auto* m = static_cast<TForm*>(&d);
    EXPECT_DOUBLE_EQ(C<TVXCurrEdit>(m, "EdtValDup")->Value(), 100);
    Escreve(m, "edtNrParcelas", "2");
    Escreve(m, "edtDia", "10");
    Clica(m, "btGerar");
    auto* g = C<TStringGrid>(m, "stgDup");
    ASSERT_EQ(g->RowCount(), 3);
    EXPECT_EQ(std::string(g->Cells(3, 1)) + " " + std::string(g->Cells(3, 2)), "50,00 50,00");
    EXPECT_EQ(std::string(g->Cells(5, 1)), "0200");
    const String gerado = g->Cells(0, 1);
    g->SetCells(0, 1, "000001");
    Clica(m, "btn_grava");
    EXPECT_EQ(Ultima(), "AP número: 000001 já existe, impossível continuar.");
    g->SetCells(0, 1, gerado);
    novos = {std::string(g->Cells(0, 1)), std::string(g->Cells(0, 2))};
    driver->Answer(mbYes);
    Clica(m, "btn_grava");
  });
  Clica(f, "btnDesdobra");
  ASSERT_EQ(novos.size(), 2u);
  EXPECT_EQ(Linhas("SELECT NUM_AP, STATUS, VAL_PAG FROM PAGTO_001 WHERE NUM_AP IN ('000001', '000002') ORDER BY 1"),
            "000001|D|60,00\n000002|D|40,00\n");
  EXPECT_EQ(Linhas("SELECT DUPLI, VALOR, STATUS, CODCRE, NUM_OS FROM PAGTO_001 WHERE NUM_AP IN ('" + novos[0] + "', '" +
                   novos[1] + "') ORDER BY DUPLI"),
            "D000001/1|50,00|N|00010|0200\nD000001/2|50,00|N|00010|0200\n");
  EXPECT_EQ(Linhas("SELECT COUNT(DISTINCT LANCAMENTO), COUNT(*), MIN(OBS) FROM PAGTO1_001"),
            "1|2|BAIXA REFERENTE A DESDOBRAMENTO\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'DESDOBRAMENTO PAGAR'"), 2);
  EXPECT_TRUE(C<TClientDataSet>(f, "TbBaixa")->IsEmpty());
}

VX_DB_SERVERS(BaixaPeriodoTest);

}  // namespace
