// The cheque issue: a cheque paying two payables written as one operation and printed on a serial
// cheque printer, the checks of "Incluir", the proposed cheque numbers, advance, simple and deposit
// cheques, and the look-up, deletion and cancellation of issued cheques.
#include <gtest/gtest.h>

#include "Schema.h"
#include "Tabela.h"
#include "Tesouraria.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "support/pty_device.h"
#include "VXDBGrid.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/registry.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ChequeEmiTest : public TesourariaTeste {
protected:
  void SetUp() override {
    TesourariaTeste::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ) VALUES ('00200', 'TECELAGEM SUL', '11222333000144')",
             "INSERT INTO ENTIDADE_001 (CODCLI, NOME, CNPJ) VALUES ('00300', 'FIACAO NORTE', '55666777000188')",
             "UPDATE CADCONTA_001 SET AGENCIA = '0042' WHERE CONTA = '12345'",
         })
      Sql(s);
    Pagar("000101", "00200", 100, "D-1");
    Pagar("000102", "00200", 50, "D-2");
    Pagar("000103", "00300", 80, "D-3");
  }
  void Pagar(const std::string& ap, const std::string& codcre, double valor, const std::string& dupli) {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, DOCTO, DUPLI, DT_EMI, DT_VEN, VALOR, VAL_PAG, DESCONTO, JUROS, VAL_DEV,"
        " STATUS, BLOQUEIO, NUM_OS, HISTORICO) VALUES ('" + ap + "', '" + codcre + "', 'NF" + ap + "', '" + dupli +
        "', '" + Dia(-10) + "', '" + Dia(5) + "', " + v + ", 0, 0, 0, 0, 'N', 'N', '000200', '0001')");
  }
  TForm* Abre() {
    TForm* f = AbreTela("modTreasury", "TfmEmissao");
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  }
  TDataSet* Grade(TForm* f) { return C<TDBGrid>(f, "wwDBGrid1")->DataSource()->DataSet(); }
  TDataSet* Lista(TForm* f) { return C<TDBGrid>(f, "DBGrid2")->DataSource()->DataSet(); }
  void Painel(TForm* f, const std::string& docto, const std::string& nome = "TECELAGEM SUL") {
    Escreve(f, "EdtConta", "12345");
    Escreve(f, "EdtDocto", docto);
    Escreve(f, "EdtCodClasse", "000200");
    Escreve(f, "EdtHist", "0001");
    Escreve(f, "EdtDesNom", nome);
    Escreve(f, "EdtObs", "PAGTO DE CHEQUE A " + nome);
  }
  void ValorCheque(TForm* f, double v) { C<TVXCurrEdit>(f, "EdtValor")->SetValue(v); }
  void Tipo(TForm* f, int i) {
    C<TRadioGroup>(f, "RgTipo")->SetItemIndex(i);
    vcl::UserClick(C(f, "RgTipo"));
    C<TRadioGroup>(f, "RgTipo")->SetItemIndex(i);
  }
  // Ticks payables of the selection grid (and optionally lowers the amount to pay).
  void Marca(TForm* f, const std::string& ap, double valor = -1) {
    TDataSet* g = Grade(f);
    ASSERT_TRUE(g->Locate("Numero", Variant(String(ap)))) << ap;
    g->Edit();
    g->FieldByName("Baixar")->SetAsString("S");
    if (valor >= 0) g->FieldByName("Valor")->SetAsFloat(valor);
    g->Post();
  }
  std::string Pago(const std::string& ap) {
    return Linhas("SELECT VAL_PAG FROM PAGTO_001 WHERE NUM_AP = '" + ap + "'");
  }
};

TEST_P(ChequeEmiTest, DuasContasPagasNumChequeImpressoNaImpressoraDeCheque) {
  EXPECT_EQ(Valor("SELECT NOME_FORM FROM ACESSO_MENU WHERE NIVEL = '86'"), "TfmEmissao");
  vxtest::PtyDevice impressora;
  {
    TRegistry reg;
    reg.OpenKey("\\Vozuv\\Portas", true);
    reg.WriteString("COM2", impressora.Path());
    reg.OpenKey("\\Vozuv\\Parametros", true);
    reg.WriteInteger("PortaImpCheque", 1);
    reg.WriteInteger("TpImpCheque", 0);  // the screen's model: Chronos
  }
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BitBtn5");
  ASSERT_EQ(Grade(f)->RecordCount(), 3);
  Marca(f, "000101");
  Marca(f, "000102");
  EXPECT_EQ(C<TVXCurrEdit>(f, "EdtTotal")->Value(), 150.0);
  EXPECT_EQ(C<TVXCurrEdit>(f, "EdtValor")->Value(), 150.0);
  // More than the open value is brought back to it.
  driver->Shown.clear();
  Marca(f, "000103", 90);
  EXPECT_EQ(Ultima(), "O valor do Cheque não pode ser maior que o Saldo da Duplicata.");
  EXPECT_EQ(Grade(f)->FieldByName("Valor")->AsFloat(), 80.0);
  Grade(f)->Edit();
  Grade(f)->FieldByName("Baixar")->SetAsString("N");
  Grade(f)->Post();

  C<TEdit>(f, "EdtConta")->SetText("12345");
  f->SetActiveControl(C<TWinControl>(f, "EdtDocto"));
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtDocto")->Text()), "000001");
  Painel(f, "000001");
  ValorCheque(f, 120);  // pays 100.00 and 20.00, in grid order
  driver->Answer(mbNo);
  Clica(f, "BitBtn8");
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 0);
  driver->Answer(mbYes);
  Clica(f, "BitBtn8");
  const std::string lanc = Valor("SELECT CHAVE FROM CHEQUE_PRE_001");
  ASSERT_FALSE(lanc.empty()) << Ultima();
  EXPECT_EQ(Ultima(), "Concluído. Lançamento " + lanc);
  EXPECT_EQ(Pago("000101"), "100.00\n");
  EXPECT_EQ(Pago("000102"), "20.00\n");
  EXPECT_EQ(Pago("000103"), "0.00\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, DOCTO, LANCAMENTO, VAL_PAG, CLASSE FROM PAGTO1_001 ORDER BY NUM_AP"),
            "000101|000001|" + lanc + "|100.00|000200\n000102|000001|" + lanc + "|20.00|000200\n");
  EXPECT_EQ(Linhas("SELECT CONTA, DOCTO, OPERACAO, VALOR, TIPO_DOC, PENDENTE FROM CONTACOR_001 WHERE LANCAMENTO = '" +
                   lanc + "'"),
            "12345|000001|-|120.00|CH|N\n");
  EXPECT_EQ(Linhas("SELECT BANCO, CONTA, NUMERO, AGENCIA, VALOR, TIPO, STATUS, FORNECEDOR, DUPLICATA FROM CHEQUE_PRE_001"),
            "001|12345|000001|0042|120.00|P|P|00200|000101\n");
  EXPECT_EQ(Linhas("SELECT DUPLI, CHAVE, VALOR FROM CHEQUE_DUP_001 ORDER BY DUPLI"),
            "000101|" + lanc + "|100.00\n000102|" + lanc + "|50.00\n");
  EXPECT_EQ(Conta("LOG", "TELA = 'EMISSAO CHEQUE'"), 1);
  // The panel is ready for the next cheque and the paid payables are listed again with their balance.
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtDocto")->Text()), "000002");  // the next number, proposed on focus
  ASSERT_TRUE(Grade(f)->Locate("Numero", Variant(String("000102"))));
  EXPECT_EQ(Grade(f)->FieldByName("Valor")->AsFloat(), 30.0);
  ASSERT_EQ(Lista(f)->RecordCount(), 1);
  EXPECT_EQ(std::string(Lista(f)->FieldByName("Descricao")->AsString()), "CENTO E VINTE REAIS");

  C<TRadioGroup>(f, "RgTpImpressora")->SetItemIndex(1);
  Clica(f, "BtnImprimir");
  const String favorecido = "TECELAGEM SUL";
  const String cidade = Trim(Tabela->tbEmpresa->FieldByName("EMP_CIDADE")->AsString());
  const String esperado = String("\x1B\xA2") + "001\r" + "\x1B\xA3" + "120,00\r" + "\x1B\xA0" + favorecido + "\r" +
                          "\x1B\xA1" + Utf8ToWin1252(cidade) + "\r" + "\x1B\xA4" + FormatDateTime("dd/mm/yy", Date()) +
                          "\r" + "\x1B\xB0";
  ASSERT_TRUE(impressora.WaitBytes(esperado.size()));
  EXPECT_EQ(impressora.Received(), esperado);
  EXPECT_EQ(Lista(f)->RecordCount(), 0);
}

// "Todas Empresas": a payable of the second company is paid in its own tables while the cheque, its
// bank entry and its accounting stay with the current company; the reload and the deletion reach it
// there too, and a company the user does not have never becomes a table name.
TEST_P(ChequeEmiTest, TodasEmpresasPagaNasTabelasDeCadaEmpresa) {
  {
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  Sql("INSERT INTO PAGTO_002 (NUM_AP, CODCRE, DOCTO, DUPLI, DT_EMI, DT_VEN, VALOR, VAL_PAG, DESCONTO, JUROS, VAL_DEV,"
      " STATUS, BLOQUEIO, NUM_OS, HISTORICO) VALUES ('000101', '00200', 'NF2', 'E-1', '" + Dia(-10) + "', '" + Dia(5) +
      "', 70, 0, 0, 0, 0, 'N', 'N', '000200', '0001')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BitBtn5");
  EXPECT_EQ(Grade(f)->RecordCount(), 3);
  C<TCheckBox>(f, "CbEmpresa")->SetChecked(true);
  Clica(f, "BitBtn5");
  ASSERT_EQ(Grade(f)->RecordCount(), 4) << Ultima();
  auto marca = [&](const char* ap, const char* emp) {
    ASSERT_TRUE(Grade(f)->Locate("Numero;Empresa", std::vector<Variant>{Variant(String(ap)), Variant(String(emp))}));
    Grade(f)->Edit();
    Grade(f)->FieldByName("Baixar")->SetAsString("S");
    Grade(f)->Post();
  };
  marca("000101", "_001");
  marca("000101", "_002");
  EXPECT_EQ(C<TVXCurrEdit>(f, "EdtValor")->Value(), 170.0);

  // A row whose company is not one of the user's is refused and nothing is written.
  const std::string sem = Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_002") + Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_001");
  Grade(f)->Edit();
  Grade(f)->FieldByName("Empresa")->SetAsString("_999");
  Grade(f)->Post();
  Painel(f, "000001");
  driver->Answer(mbYes);
  Clica(f, "BitBtn8");
  EXPECT_EQ(Ultima(), "Empresa _999 não liberada para o usuário.");
  EXPECT_EQ(Conta("CHEQUE_PRE_001") + Conta("PAGTO1_001") + Conta("CONTACOR_001") + Conta("CONTABIL_001"), 0);
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_002") + Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_001"), sem);
  Grade(f)->Edit();
  Grade(f)->FieldByName("Empresa")->SetAsString("_002");
  Grade(f)->Post();

  Painel(f, "000001");
  driver->Answer(mbYes);
  Clica(f, "BitBtn8");
  const std::string lanc = Valor("SELECT CHAVE FROM CHEQUE_PRE_001");
  ASSERT_FALSE(lanc.empty()) << Ultima();
  EXPECT_EQ(Pago("000101"), "100.00\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, VAL_PAG FROM PAGTO_002"), "000101|70.00\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, LANCAMENTO, VAL_PAG FROM PAGTO1_002"), "000101|" + lanc + "|70.00\n");
  EXPECT_EQ(Linhas("SELECT NUM_AP, LANCAMENTO, VAL_PAG FROM PAGTO1_001"), "000101|" + lanc + "|100.00\n");
  EXPECT_EQ(Linhas("SELECT VALOR FROM CONTACOR_001 WHERE LANCAMENTO = '" + lanc + "'"), "170.00\n");
  EXPECT_EQ(Conta("CONTACOR_002") + Conta("CHEQUE_PRE_002") + Conta("CONTABIL_002"), 0);
  Clica(f, "BitBtn1");

  // The reload ticks both payables, each in its company.
  C<TCheckBox>(f, "CbEmpresa")->SetChecked(false);
  Aba(f, "TabAcesso");
  Clica(f, "BitBtn3");
  UserDblClick(C(f, "DBGrid1"));
  ASSERT_EQ(Lista(f)->RecordCount(), 1);
  EXPECT_TRUE(C<TCheckBox>(f, "CbEmpresa")->Checked());
  std::string marcadas;
  for (Grade(f)->First(); !Grade(f)->Eof(); Grade(f)->Next())
    if (Grade(f)->FieldByName("Baixar")->AsString() == "S")
      marcadas += std::string(Grade(f)->FieldByName("Numero")->AsString() + Grade(f)->FieldByName("Empresa")->AsString()) + " ";
  EXPECT_EQ(marcadas, "000101_001 000101_002 ");

  // Deleting the cheque undoes both payments in one operation.
  driver->Answer(mbYes);
  Clica(f, "BitBtn2");
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 0) << Ultima();
  EXPECT_EQ(Pago("000101"), "0.00\n");
  EXPECT_EQ(Linhas("SELECT VAL_PAG FROM PAGTO_002"), "0.00\n");
  EXPECT_EQ(Conta("PAGTO1_001") + Conta("PAGTO1_002") + Conta("CONTACOR_001"), 0);
}

TEST_P(ChequeEmiTest, FalhaNoMeioNaoDeixaNadaEChecagensEmOrdem) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  struct {
    const char *conta, *docto, *classe, *hist, *nome;
    double valor;
    const char* mensagem;
  } casos[] = {
      {"", "000001", "000200", "0001", "TECELAGEM SUL", 10, "Conta Inválida."},
      {"12345", "", "000200", "0001", "TECELAGEM SUL", 10, "Nº do Cheque Inválido."},
      {"12345", "000001", "", "0001", "TECELAGEM SUL", 10, "Classe Gerencial Inválida."},
      {"12345", "000001", "000900", "0001", "TECELAGEM SUL", 10,
       "Classe Inválida. Não é possível lançar com classe do tipo Título."},
      {"12345", "000001", "000200", "", "TECELAGEM SUL", 10, "Histórico Inválido."},
      {"12345", "000001", "000200", "0001", "", 10, "Credor Inválido."},
      {"12345", "000001", "000200", "0001", "TECELAGEM SUL", 0, "O Valor deve ser maior que Zero."},
      {"12345", "000001", "000200", "0001", "TECELAGEM SUL", 10,
       "Para Fazer Pagamento de AP é necessário selecionar ao menos uma AP."},
  };
  for (const auto& c : casos) {
    Escreve(f, "EdtConta", c.conta);
    Escreve(f, "EdtDocto", c.docto);
    Escreve(f, "EdtCodClasse", c.classe);
    Escreve(f, "EdtHist", c.hist);
    Escreve(f, "EdtDesNom", c.nome);
    ValorCheque(f, c.valor);
    driver->Shown.clear();
    Clica(f, "BitBtn8");
    EXPECT_EQ(Ultima(), c.mensagem) << c.mensagem;
  }
  // A payee typed by hand that is not registered gets no cheque.
  Tipo(f, 2);
  Painel(f, "000001", "QUALQUER UM");
  ValorCheque(f, 10);
  driver->Shown.clear();
  Clica(f, "BitBtn8");
  EXPECT_EQ(Ultima(), "Credor não cadastrado. Escolha o credor pela pesquisa (F4).");

  // The register cannot take the number: nothing of the payment stays.
  Tipo(f, 0);
  Clica(f, "BitBtn5");
  Marca(f, "000101");
  Painel(f, "123456789");
  driver->Answer(mbYes);
  Clica(f, "BitBtn8");
  EXPECT_FALSE(Ultima().empty());
  EXPECT_EQ(Pago("000101"), "0.00\n");
  EXPECT_EQ(Conta("PAGTO1_001"), 0);
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 0);
  EXPECT_EQ(Lista(f)->RecordCount(), 0);
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtDocto")->Text()), "123456789");  // the input stays
}

TEST_P(ChequeEmiTest, NumeroPropostoPelaContaEBanco) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  auto proposto = [&] {
    Escreve(f, "EdtDocto", "999999");
    f->SetActiveControl(C<TWinControl>(f, "EdtConta"));
    f->SetActiveControl(C<TWinControl>(f, "EdtDocto"));
    return std::string(C<TEdit>(f, "EdtDocto")->Text());
  };
  Escreve(f, "EdtConta", "12345");
  EXPECT_EQ(proposto(), "000001");
  Sql("INSERT INTO CHEQUE_PRE_001 (CHAVE, BANCO, CONTA, NUMERO, TIPO, STATUS) VALUES ('000010', '001', '12345', '41', 'P', 'P')");
  Sql("INSERT INTO CHEQUE_PRE_001 (CHAVE, BANCO, CONTA, NUMERO, TIPO, STATUS) VALUES ('000005', '001', '12345', '900', 'P', 'P')");
  EXPECT_EQ(proposto(), "000042");  // after the last entry, not the highest number
  Sql("INSERT INTO CHEQUE_PRE_001 (CHAVE, BANCO, CONTA, NUMERO, TIPO, STATUS) VALUES ('000003', '001', '12345', '000042', 'P', 'P')");
  EXPECT_EQ(proposto(), "000043");
  // A number already registered for the account is refused on leaving the field.
  Escreve(f, "EdtDocto", "41");
  driver->Shown.clear();
  f->SetActiveControl(C<TWinControl>(f, "EdtObs"));
  EXPECT_EQ(Ultima(), "Cheque já Gerado.");
  EXPECT_EQ(std::string(C<TEdit>(f, "EdtDocto")->Text()), "");
}

TEST_P(ChequeEmiTest, AntecipacaoSimplesEDeposito) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  // Advance: a payable of status "A" for the payee and one bank debit.
  Tipo(f, 1);
  Painel(f, "000501");
  ValorCheque(f, 500);
  Escreve(f, "EdtHistAnt", "0009");
  driver->Shown.clear();
  Clica(f, "BitBtn8");
  EXPECT_EQ(Ultima(), "Histórico de Antecipação Inválido.");
  Escreve(f, "EdtHistAnt", "0002");
  Clica(f, "BitBtn8");
  const std::string l1 = Valor("SELECT CHAVE FROM CHEQUE_PRE_001 WHERE NUMERO = '000501'");
  ASSERT_FALSE(l1.empty()) << Ultima();
  EXPECT_EQ(Linhas("SELECT CODCRE, STATUS, VALOR, VAL_NOTA, VALOR_ORIG, VAL_PAG, DOCTO, HISTORICO FROM PAGTO_001"
                   " WHERE STATUS = 'A'"),
            "00200|A|500.00|500.00|500.00|0.00|000501|0001\n");
  EXPECT_EQ(Linhas("SELECT CONTA, OPERACAO, VALOR FROM CONTACOR_001 WHERE LANCAMENTO = '" + l1 + "'"), "12345|-|500.00\n");
  EXPECT_EQ(Linhas("SELECT DUPLICATA FROM CHEQUE_PRE_001 WHERE CHAVE = '" + l1 + "'"),
            Linhas("SELECT NUM_AP FROM PAGTO_001 WHERE STATUS = 'A'"));

  // Simple payment: the bank debit only.
  Tipo(f, 2);
  Painel(f, "000502", "FIACAO NORTE");
  ValorCheque(f, 35.5);
  Clica(f, "BitBtn8");
  const std::string l2 = Valor("SELECT CHAVE FROM CHEQUE_PRE_001 WHERE NUMERO = '000502'");
  ASSERT_FALSE(l2.empty()) << Ultima();
  EXPECT_EQ(Linhas("SELECT CONTA, OPERACAO, VALOR FROM CONTACOR_001 WHERE LANCAMENTO = '" + l2 + "'"), "12345|-|35.50\n");
  EXPECT_EQ(Valor("SELECT FORNECEDOR FROM CHEQUE_PRE_001 WHERE CHAVE = '" + l2 + "'"), "00300");

  // Deposit: debit of the issuing account, credit of the deposit account under the same entry.
  Tipo(f, 3);
  Painel(f, "000503");
  ValorCheque(f, 200);
  driver->Shown.clear();
  Clica(f, "BitBtn8");
  EXPECT_EQ(Ultima(), "Conta de Depósito não Encontrada. Operação Cancelada.");
  Escreve(f, "EdtContaDep", "77777");
  C<TVXDateEdit>(f, "DtDeposito")->SetDate(Date() + 2);
  Clica(f, "BitBtn8");
  const std::string l3 = Valor("SELECT CHAVE FROM CHEQUE_PRE_001 WHERE NUMERO = '000503'");
  ASSERT_FALSE(l3.empty()) << Ultima();
  EXPECT_EQ(Linhas("SELECT CONTA, OPERACAO, VALOR, PENDENTE, DT_CONT FROM CONTACOR_001 WHERE LANCAMENTO = '" + l3 +
                   "' ORDER BY CONTA"),
            "12345|-|200.00|N|" + std::string(DateToStr(Date())) + "\n77777|+|200.00|N|" +
                std::string(DateToStr(Date() + 2)) + "\n");
  EXPECT_EQ(Lista(f)->RecordCount(), 3);
}

TEST_P(ChequeEmiTest, ConsultaRecargaExclusaoECancelamento) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BitBtn5");
  Marca(f, "000101");
  Marca(f, "000102");
  Painel(f, "000001");
  driver->Answer(mbYes);
  Clica(f, "BitBtn8");
  const std::string lanc = Valor("SELECT CHAVE FROM CHEQUE_PRE_001");
  ASSERT_FALSE(lanc.empty()) << Ultima();
  Clica(f, "BitBtn1");  // "Limpar" empties the list
  ASSERT_EQ(Lista(f)->RecordCount(), 0);

  Aba(f, "TabAcesso");
  Clica(f, "BitBtn3");
  TDataSet* q = C<TDBGrid>(f, "DBGrid1")->DataSource()->DataSet();
  ASSERT_EQ(q->RecordCount(), 1);
  UserDblClick(C(f, "DBGrid1"));
  ASSERT_EQ(Lista(f)->RecordCount(), 1);
  int marcadas = 0;  // its payables are ticked again
  for (Grade(f)->First(); !Grade(f)->Eof(); Grade(f)->Next()) marcadas += Grade(f)->FieldByName("Baixar")->AsString() == "S";
  EXPECT_EQ(marcadas, 2);
  driver->Shown.clear();
  Aba(f, "TabAcesso");
  UserDblClick(C(f, "DBGrid1"));
  EXPECT_EQ(Ultima(), "Cheque já selecionado.");
  EXPECT_EQ(Lista(f)->RecordCount(), 1);
  Aba(f, "TabEmissao");

  // A closed period refuses the deletion.
  Sql("UPDATE EMPRESA SET EMP_DTCONT = '" + Dia(1) + "' WHERE EMP_PAT = '_001'");
  Clica(f, "BitBtn2");
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 1);
  Sql("UPDATE EMPRESA SET EMP_DTCONT = NULL WHERE EMP_PAT = '_001'");

  // Cancelling keeps the cheque with the reason and undoes its payment.
  driver->Answer(mbYes).AnswerInput("EMITIDO ERRADO");
  Clica(f, "BitBtn7");
  EXPECT_EQ(Linhas("SELECT STATUS, OBS FROM CHEQUE_PRE_001"), "C|PAGTO DE CHEQUE A TECELAGEM SUL / EMITIDO ERRADO\n");
  EXPECT_EQ(Pago("000101") + Pago("000102"), "0.00\n0.00\n");
  EXPECT_EQ(Conta("PAGTO1_001"), 0);
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
  EXPECT_EQ(Lista(f)->RecordCount(), 0);

  // "Ativos" hides it, "Cancelados" shows it; deleting removes it.
  Aba(f, "TabAcesso");
  Clica(f, "BitBtn3");
  EXPECT_EQ(q->RecordCount(), 0);
  C<TRadioGroup>(f, "RgCStatus")->SetItemIndex(2);
  Clica(f, "BitBtn3");
  ASSERT_EQ(q->RecordCount(), 1);
  UserDblClick(C(f, "DBGrid1"));
  ASSERT_EQ(Lista(f)->RecordCount(), 1);
  driver->Answer(mbYes);
  Clica(f, "BitBtn2");  // the handler shows "Emissão"
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 0);
  EXPECT_EQ(Conta("LOG", "TELA = 'EMISSAO DE CHEQUES'"), 2);
}

}  // namespace

VX_DB_SERVERS(ChequeEmiTest);
