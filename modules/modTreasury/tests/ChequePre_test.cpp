// The cheque register: a new cheque with its bank entry (or none, when the entry is cancelled), the
// checks of "Confirmar" in their order, delete refused for cheques of title movements, and the
// status actions (cancel own, return, re-present) with their bank entries.
#include <gtest/gtest.h>

#include "Schema.h"
#include "Tabela.h"
#include "Tesouraria.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class ChequePreTest : public TesourariaTeste {
protected:
  TForm* Abre() {
    TForm* f = AbreTela("modTreasury", "TfmChequePre");
    EXPECT_NE(f, nullptr) << Ultima();
    return f;
  }
  TDataSet* T() { return Tabela->TbCheque_pre; }
  void Cheque(const std::string& chave, const std::string& numero, const std::string& status,
              const std::string& tipo, const std::string& cliente, double valor = 100) {
    char v[32];
    snprintf(v, sizeof v, "%.2f", valor);
    Sql("INSERT INTO CHEQUE_PRE_001 (CHAVE, BANCO, CONTA, AGENCIA, NUMERO, VALOR, EMISSAO, VENCIMENTO, CLIENTE,"
        " FORNECEDOR, REPRESENTANTE, STATUS, TIPO) VALUES ('" + chave + "', '001', '12345', '0042', '" + numero +
        "', " + v + ", '" + Dia(-5) + "', '" + Dia(5) + "', '" + cliente + "', '00200', '0000', '" + status +
        "', '" + tipo + "')");
  }
  // Re-reads the register and makes the cheque current.
  void Posiciona(const std::string& chave) {
    T()->Refresh();
    ASSERT_TRUE(T()->Locate("CHAVE", Variant(String(chave))));
  }
  // Answers the cash-flow entry: account 12345, class and history, then Confirmar (or Cancelar).
  void Fluxo(bool confirma, std::string* obs = nullptr, bool debito = false) {
    driver->AnswerModal([this, confirma, obs, debito](TCustomForm& d) {
      if (obs) *obs = std::string(C<TEdit>(&d, "EdtObs")->Text());
      if (!confirma) return Clica(&d, "BitBtn2");
      EXPECT_EQ(std::string(C<TComboBox>(&d, "CbOper")->Text()), "Crédito");
      Escreve(&d, "EdtConta", "12345");
      Escreve(&d, "EdtTipo", "000100");
      Escreve(&d, "EdtHis", "0001");
      if (debito) C<TComboBox>(&d, "CbOper")->SetItemIndex(0);
      Clica(&d, "BitBtn1");
    });
  }
  std::string Status(const std::string& chave) {
    return Valor("SELECT STATUS FROM CHEQUE_PRE_001 WHERE CHAVE = '" + chave + "'");
  }
};

TEST_P(ChequePreTest, NovoChequeComLancamentoEChecagensEmOrdem) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "Btincluir");
  ASSERT_EQ(T()->State(), dsInsert);
  EXPECT_EQ(std::string(T()->FieldByName("STATUS")->AsString()), "P");
  EXPECT_EQ(std::string(T()->FieldByName("TIPO")->AsString()), "R");
  const std::string chave = std::string(T()->FieldByName("CHAVE")->AsString());
  EXPECT_FALSE(chave.empty());
  struct {
    int emissao, vencto;
    const char *banco, *numero, *valor, *mensagem;
  } casos[] = {
      {0, -1, "", "", "", "A data de Vencimento não pode ser menor que a data de Emissão."},
      {0, 0, "", "10", "5", "O Código do Banco não pode ser vazio, por favor informe um Banco."},
      {0, 0, "001", "", "5", "É necessário informar um Nro. Cheque."},
      {0, 0, "001", "10", "", "É necessário informar um Valor para o Cheque."},
      {1, 2, "001", "10", "5", "É necessário informar uma Data de Emissão válida para o Cheque."},
  };
  for (const auto& c : casos) {
    T()->FieldByName("EMISSAO")->SetAsDateTime(Date() + c.emissao);
    T()->FieldByName("VENCIMENTO")->SetAsDateTime(Date() + c.vencto);
    T()->FieldByName("BANCO")->SetAsString(c.banco);
    T()->FieldByName("NUMERO")->SetAsString(c.numero);
    if (*c.valor) T()->FieldByName("VALOR")->SetAsString(c.valor);
    else T()->FieldByName("VALOR")->Clear();
    driver->Shown.clear();
    Clica(f, "SbConfirmar");
    EXPECT_EQ(Ultima(), c.mensagem);
    EXPECT_EQ(T()->State(), dsInsert);
  }
  T()->FieldByName("EMISSAO")->SetAsDateTime(Date());
  T()->FieldByName("VALOR")->SetAsFloat(321.5);
  // The bank entry cancelled: nothing saved, still in entry.
  Fluxo(false);
  Clica(f, "SbConfirmar");
  EXPECT_EQ(T()->State(), dsInsert);
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 0);
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
  Fluxo(true);
  Clica(f, "SbConfirmar");
  EXPECT_EQ(T()->State(), dsBrowse) << Ultima();
  EXPECT_EQ(Linhas("SELECT CHAVE, NUMERO, VALOR, CLIENTE, REPRESENTANTE, STATUS, TIPO FROM CHEQUE_PRE_001"),
            chave + "|10|321.50|00000|0000|P|R\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, DOCTO, CONTA, OPERACAO, VALOR, TIPO FROM CONTACOR_001"),
            chave + "|10|12345|+|321.50|L\n");
  // Registered here (entry type "L"): delete removes the cheque and its links, keeps the entry.
  Sql("INSERT INTO CHEQUE_DUP_001 (BANCO, CONTA, NUMERO, DUPLI) VALUES ('001', '', '10', 'X')");
  Posiciona(chave);
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 0) << Ultima();
  EXPECT_EQ(Conta("CHEQUE_DUP_001"), 0);
  EXPECT_EQ(Conta("CONTACOR_001"), 1);
}

TEST_P(ChequePreTest, ExclusaoDeChequeDeDuplicataRecusada) {
  Cheque("000700", "700", "P", "R", "00100");
  Movimento("000700", "12345", "700", "+", 100, "S", 0, "CR");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Posiciona("000700");
  driver->Shown.clear();
  Clica(f, "BtExcluir");
  EXPECT_EQ(Ultima(), "Cheque relacionado a Duplicatas. Impossível Excluir.");
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 1);
}

// Refusals by status, type and ownership, in their order; then a cancel of an own cheque undoes
// its bank entries and the payable settlement; a cleared received cheque comes back and is
// presented again, each time with its bank entry.
TEST_P(ChequePreTest, AcoesDeSituacao) {
  Parametro("FAC", 80, "00077");
  Cheque("000801", "801", "B", "R", "00100");  // cleared received
  Cheque("000802", "802", "P", "R", "00100");  // pending received
  Cheque("000803", "803", "P", "P", "00077");  // own pending
  Cheque("000804", "804", "C", "P", "00077");  // own cancelled
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  struct {
    const char *chave, *botao, *mensagem;
  } recusas[] = {
      {"000802", "BtCancelaCheque", "Não é possível cancelar cheques de terceiros."},
      {"000804", "BtCancelaCheque", "Cheque não pode ser Cancelado. Não está Pendente."},
      {"000801", "BtCancelaCheque", "Cheque não pode ser Cancelado. Não está Pendente."},
      {"000802", "BtDevolver", "Cheque não pode ser Devolvido."},
      {"000803", "BtDevolver", "Cheque não pode ser Devolvido."},
      {"000803", "BtReapresentar", "É somente possível Reapresentar Cheques Recebidos."},
      {"000801", "BtReapresentar", "É possível Reapresentar apenas cheques devolvidos."},
  };
  for (const auto& r : recusas) {
    SCOPED_TRACE(std::string(r.chave) + " " + r.botao);
    Posiciona(r.chave);
    driver->Shown.clear();
    Clica(f, r.botao);
    EXPECT_EQ(Ultima(), r.mensagem);
  }
  EXPECT_EQ(Linhas("SELECT STATUS FROM CHEQUE_PRE_001 ORDER BY CHAVE"), "B\nP\nP\nC\n");

  // Own cheque: two bank entries with its number, one of them paying a payable.
  Movimento("000900", "12345", "803", "-", 60, "S");
  Movimento("000901", "12345", "803", "-", 40, "S");
  Movimento("000902", "12345", "999", "-", 10, "S");
  Sql("INSERT INTO PAGTO_001 (NUM_AP, VAL_PAG) VALUES ('AP0001', 100)");
  Sql("INSERT INTO PAGTO1_001 (NUM_AP, LANCAMENTO, VAL_PAG) VALUES ('AP0001', '000900', 60)");
  Posiciona("000803");
  driver->Answer(mbNo);
  Clica(f, "BtCancelaCheque");
  EXPECT_EQ(Status("000803"), "P");
  driver->Answer(mbYes);
  Clica(f, "BtCancelaCheque");
  EXPECT_EQ(Status("000803"), "C") << Ultima();
  EXPECT_EQ(Linhas("SELECT LANCAMENTO FROM CONTACOR_001"), "000902\n");
  EXPECT_EQ(Conta("PAGTO1_001"), 0);
  EXPECT_EQ(Linhas("SELECT VAL_PAG FROM PAGTO_001"), "40.00\n");

  // Return: the question answered No changes nothing; a cancelled entry neither.
  Posiciona("000801");
  driver->Answer(mbNo);
  Clica(f, "BtDevolver");
  driver->Answer(mbYes);
  Fluxo(false);
  Clica(f, "BtDevolver");
  EXPECT_EQ(Status("000801"), "B");
  std::string obs;
  driver->Answer(mbYes);
  Fluxo(true, &obs, true);  // the user takes the money back out
  Clica(f, "BtDevolver");
  EXPECT_EQ(obs, "DEVOLUCAO DO CHEQUE NR: 801");
  EXPECT_EQ(Status("000801"), "D") << Ultima();
  Posiciona("000801");
  driver->Answer(mbYes);
  Fluxo(true, &obs);
  Clica(f, "BtReapresentar");
  EXPECT_EQ(obs, "REAPRESENTANCAO DO CHEQUE NR: 801");
  EXPECT_EQ(Status("000801"), "P");
  EXPECT_EQ(Linhas("SELECT OPERACAO, VALOR, OBSERVACAO FROM CONTACOR_001 WHERE LANCAMENTO = '000801' ORDER BY OPERACAO"),
            "+|100.00|REAPRESENTANCAO DO CHEQUE NR: 801\n-|100.00|DEVOLUCAO DO CHEQUE NR: 801\n");
}

// The transfer copies the row, every column as stored (an empty clearing date stays empty), into
// the chosen company and removes it here; the own company is refused.
TEST_P(ChequePreTest, TransfereParaOutraEmpresa) {
  {
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  Cheque("000901", "901", "P", "R", "00100", 55.4);
  const std::string colunas = "SELECT CHAVE, BANCO, AGENCIA, CONTA, NUMERO, VALOR, EMISSAO, VENCIMENTO, DT_BAIXA,"
                              " CLIENTE, FORNECEDOR, REPRESENTANTE, STATUS, TIPO, OBS FROM ";
  const std::string antes = Linhas(colunas + "CHEQUE_PRE_001");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Posiciona("000901");
  Clica(f, "BtTransferir");
  auto* cb = C<TComboBox>(f, "CBEmpresa");
  ASSERT_TRUE(cb->Visible());
  cb->SetItemIndex(cb->Items().IndexOf("_001"));
  driver->Shown.clear();
  Clica(f, "SbConfirmar");
  EXPECT_EQ(Ultima(), "Escolha a empresa de destino do cheque.");
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 1);
  cb->SetItemIndex(cb->Items().IndexOf("_002"));
  Clica(f, "SbConfirmar");
  EXPECT_FALSE(cb->Visible()) << Ultima();
  EXPECT_EQ(Conta("CHEQUE_PRE_001"), 0);
  EXPECT_EQ(Linhas(colunas + "CHEQUE_PRE_002"), antes);
  EXPECT_NE(antes.find("|55.40|"), std::string::npos);
}

TEST_P(ChequePreTest, AbrePeloMenuEAbreOLote) {
  EXPECT_EQ(Valor("SELECT NOME_FORM FROM ACESSO_MENU WHERE NIVEL = '85'"), "TfmChequePre");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Clica(f, "BtLote");
  bool lote = false;
  for (int i = 0; i < Screen->FormCount(); ++i) lote |= Screen->Forms(i)->ClassName() == "TFmCadChequeLote";
  EXPECT_TRUE(lote) << Ultima();
}

}  // namespace

VX_DB_SERVERS(ChequePreTest);
