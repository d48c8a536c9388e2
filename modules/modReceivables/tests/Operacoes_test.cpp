// The operations of the receivables screen that write titles themselves: reversing a settlement in
// its special cases, deleting a title, duplicating one, the commission flag of a settlement, and the
// refusals of the actions that open other dialogs.
#include <gtest/gtest.h>

#include "Receber.h"
#include "VXDBGrid.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"

using namespace vcl;

namespace {

class OperacoesTest : public ReceberTeste {
protected:
  void Mostra(const char* numero) {
    if (!f) f = AbreTela("modReceivables", "TfmReceber");
    ASSERT_NE(f, nullptr) << Ultima();
    C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "tsManutencao"));
    Escreve(f, "txtNum_Dup", numero);
    f->SetActiveControl(C<TWinControl>(f, "txtNum_Dup"));
    f->SetActiveControl(C<TWinControl>(f, "txtObs"));
    driver->Shown.clear();
  }
  // A settlement row of a title.
  void Baixa(const std::string& lancto, const std::string& numero, const std::string& colunas,
             const std::string& valores) {
    Sql("INSERT INTO RECEBERB_001 (LANCAMENTO, NUMERO, DT_PAGTO, DT_CONT" + colunas + ") VALUES ('" + lancto + "', '" +
        numero + "', '" + Dia(0) + "', '" + Dia(0) + "'" + valores + ")");
  }
  // Selects the settlement row of the entry code in the settlement grid.
  void Seleciona(const char* lancto) {
    ASSERT_TRUE(C<TDataSet>(f, "qryaReceberBaixas")->Locate("LANCAMENTO", Variant(String(lancto))));
  }
  TForm* f = nullptr;
};

// Reversal: a settlement paid partly with a cheque that was deposited stops before any change; once
// the cheque has no settlement its title and link go with the reversal. A returned cheque's
// devolution row brings the cheque back to "CH". A row without an entry code resets the title.
// A reconciled entry and a closed commission period refuse.
TEST_P(OperacoesTest, EstornoDeBaixa) {
  Titulo("C1", "00001", 300, Dia(0));
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 300 WHERE NUMERO = 'C1'");
  Baixa("000077", "C1", ", VALOR_PAGO", ", 300");
  Sql("INSERT INTO CHEQUE_DUP_001 (CHAVE, DUPLI, NUMERO, BANCO, AGENCIA, CONTA) VALUES ('000077', 'C1', '555', '001', "
      "'0001', '99')");
  Titulo("CH555", "00001", 300, Dia(0), "2024-01-02", "CH", ", NUMERO_CH, BANCO_CH, AGENCIA_CH, CONTA_CH",
         ", '555', '001', '0001', '99'");
  Baixa("000088", "CH555", ", VALOR_PAGO", ", 300");

  Mostra("C1");
  driver->Answer(mbNo);
  Clica(f, "BtEstornar");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(Mostrados(), std::vector<std::string>{"Deseja eliminar o item posicionado?"});
  driver->Answer(mbYes).Answer(mbYes);
  Clica(f, "BtEstornar");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Deseja eliminar o item posicionado?",
                                                   "Atenção. Esta baixa está vinculada a cheques. \nDeseja excluir os Cheques?",
                                                   "O cheque 555 possui baixas.\nImpossível excluir."}));
  EXPECT_EQ(Conta("RECEBERB_001"), 2);
  EXPECT_EQ(Conta("CHEQUE_DUP_001"), 1);

  Sql("DELETE FROM RECEBERB_001 WHERE NUMERO = 'CH555'");
  Mostra("C1");
  driver->Answer(mbYes).Answer(mbYes);
  Clica(f, "BtEstornar");
  EXPECT_EQ(Conta("RECEBER_001", "NUMERO = 'CH555'"), 0);
  EXPECT_EQ(Conta("CHEQUE_DUP_001"), 0);
  EXPECT_EQ(Valor("SELECT VALOR_PAGO FROM RECEBER_001 WHERE NUMERO = 'C1'"), "0");
  EXPECT_EQ(Conta("LOG", "DESCRICAO = 'EXCLUSAO DE CHEQUES POR ESTORNO DE BAIXA. CHEQUE 555, LANCTO. 000077' AND "
                         "CHAVE = 'C1'"),
            1);

  // A returned cheque: the devolution row's reversal gives it back its value and status.
  Titulo("CH9", "00001", 200, Dia(0), "2024-01-02", "CD");
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 200, VAL_DEV = -200 WHERE NUMERO = 'CH9'");
  Baixa("000101", "CH9", ", VALOR_PAGO", ", 200");
  Baixa("000102", "CH9", ", VAL_DEV", ", -200");
  Mostra("CH9");
  Seleciona("000102");
  driver->Answer(mbYes);
  Clica(f, "BtEstornar");
  EXPECT_EQ(Linhas("SELECT STATUS, VALOR_PAGO, VAL_DEV FROM RECEBER_001 WHERE NUMERO = 'CH9'"), "CH|200,00|0,00\n");
  EXPECT_EQ(Conta("RECEBERB_001", "NUMERO = 'CH9'"), 1);

  // A row without an entry code: the title's amounts start again from nothing.
  Titulo("SEM", "00001", 100, Dia(0));
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 60, DESCONTO = 10, JUROS = 5 WHERE NUMERO = 'SEM'");
  Baixa("", "SEM", ", VALOR_PAGO", ", 60");
  Mostra("SEM");
  driver->Answer(mbYes);
  Clica(f, "BtEstornar");
  EXPECT_EQ(Ultima(), "Número do Lançamento Inválido.");
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO, VAL_DEV, DESCONTO, JUROS FROM RECEBER_001 WHERE NUMERO = 'SEM'"),
            "0,00|0,00|0,00|0,00\n");

  // Refusals: nothing changes.
  Titulo("R1", "00001", 100, Dia(0), "2024-01-02", "N", ", COM2", ", 5");
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 100 WHERE NUMERO = 'R1'");
  Baixa("000201", "R1", ", VALOR_PAGO", ", 50");
  Baixa("000202", "R1", ", VALOR_PAGO", ", 50");
  Sql("INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, VALOR, LANC_CON) VALUES ('CC1', '000201', '+', "
      "'R1', 50, '000900')");
  Sql("INSERT INTO RECB_COM_001 (NUMERO, LANCAMENTO, CODREP, DT_COMISSAO) VALUES ('R1', '000202', 'R01', '" + Dia(-1) +
      "')");
  struct Caso {
    const char* lancto;
    const char* mensagem;
  } const casos[] = {{"000201", "Lançamento já Conciliado. Impossível Estornar."},
                     {"000202", "Período de comissões fechado para esse lançamento na duplicata R1. Impossível continuar."}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lancto);
    Mostra("R1");
    Seleciona(c.lancto);
    Clica(f, "BtEstornar");
    EXPECT_EQ(Mostrados(), std::vector<std::string>{c.mensagem});
  }
  EXPECT_EQ(Conta("RECEBERB_001", "NUMERO = 'R1'"), 2);
}

// Deleting: refused for a title with settlements and for a closed period; an advance whose bank
// account is not registered skips the date lock and takes its bank movement along; a title that had
// replaced grouped titles gives them back their grouping payment.
TEST_P(OperacoesTest, Exclusao) {
  Titulo("B1", "00001", 100, Dia(0));
  Baixa("000301", "B1", ", VALOR_PAGO", ", 10");
  Mostra("B1");
  Clica(f, "BtExcluir");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{"Duplicata possui Baixas!"});

  // A title that replaced two grouped ones.
  Titulo("G1", "00001", 150, Dia(10), "2024-01-02", "N", ", LANCAMENTO, TIPFAT", ", '000400', 'M'");
  Sql("INSERT INTO REC_COM_001 (NUMERO, CODREP, COM1, COM2) VALUES ('G1', 'R01', 1, 2)");
  for (auto [numero, valor] : {std::pair{"A1", 100.0}, std::pair{"A2", 50.0}}) {
    Titulo(numero, "00001", valor, Dia(0), "2024-01-02", "G", ", NRBANCO", ", 'G1'");
    Sql("UPDATE RECEBER_001 SET VALOR_PAGO = " + Num(valor) + " WHERE NUMERO = '" + numero + "'");
    Baixa("000400", numero, ", VALOR_PAGO, OBS", ", " + Num(valor) + ", 'BAIXA REFERENTE A AGRUPAMENTO'");
  }
  Mostra("G1");
  driver->Answer(mbNo);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{"Deseja eliminar o item Posicionado?"});
  EXPECT_EQ(Conta("RECEBER_001", "NUMERO = 'G1'"), 1);
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Conta("RECEBER_001", "NUMERO = 'G1'"), 0);
  EXPECT_EQ(Conta("REC_COM_001"), 0);
  EXPECT_EQ(Linhas("SELECT NUMERO, STATUS, NRBANCO, VALOR_PAGO FROM RECEBER_001 WHERE NUMERO IN ('A1', 'A2') ORDER BY "
                   "NUMERO"),
            "A1|N||0,00\nA2|N||0,00\n");
  EXPECT_EQ(Conta("RECEBERB_001", "LANCAMENTO = '000400'"), 0);
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE OPERACAO = 'Exclusão' AND TELA = 'RECEBER'"),
            "EXCLUSAO DUPLICATA G1 BORDERO ");
  EXPECT_EQ(Le(f, "txtNum_Dup"), "");
  EXPECT_EQ(Le(f, "txtSaldo"), "");

  // Closed accounting period: an ordinary title is refused, an advance of an unregistered account is not.
  Sql("UPDATE EMPRESA SET EMP_DTCONT = '" + Dia(0) + "' WHERE EMP_PAT = '_001'");
  Titulo("N1", "00001", 100, Dia(0));
  Mostra("N1");
  Clica(f, "BtExcluir");
  EXPECT_EQ(Mostrados(), std::vector<std::string>{"Período já conciliado em " + DiaBr(0) + " na Empresa. Impossível movimentar."});
  EXPECT_EQ(Conta("RECEBER_001", "NUMERO = 'N1'"), 1);
  Titulo("AD7", "00001", 80, Dia(0), "2024-01-02", "A", ", LANCAMENTO", ", '000500'");
  Sql("INSERT INTO CONTACOR_001 (CONTA, LANCAMENTO, OPERACAO, DOCTO, VALOR, TIPO, TIPO_DOC) VALUES ('XX9', '000500', "
      "'+', 'AD7', 80, 'R', 'DP')");
  Mostra("AD7");
  driver->Answer(mbYes);
  Clica(f, "BtExcluir");
  EXPECT_EQ(Conta("RECEBER_001", "NUMERO = 'AD7'"), 0);
  EXPECT_EQ(Conta("CONTACOR_001", "LANCAMENTO = '000500'"), 0);
}

// Duplicating: the number proposed with "D", at most 10 characters, not one that exists; a quote
// becomes an ordinary title with the due date entered and the representatives copied.
TEST_P(OperacoesTest, Duplicacao) {
  Titulo("ORC1", "00001", 321.5, Dia(0), "2024-01-02", "O", ", CODREP, OBS, PEDIDO", ", 'R01', 'COPIAR', 'P77'");
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 21.5, TAXA = 2 WHERE NUMERO = 'ORC1'");
  Sql("INSERT INTO REC_COM_001 (NUMERO, CODREP, COM1, COM2) VALUES ('ORC1', 'R01', 1, 2)");
  Titulo("EXISTE", "00001", 1, Dia(0));
  auto data = [this](const std::string& d) {
    driver->AnswerModal([d](TCustomForm& c) {
      dynamic_cast<TCustomEdit*>(c.FindComponent("Edit"))->SetText(d);
      UserClick(dynamic_cast<TControl*>(c.FindComponent("OKButton")));
    });
  };
  struct Caso {
    const char* numero;  // nullptr: the number question cancelled
    const char* mensagem;
    bool grava;
  } const casos[] = {{"ABCDEFGHIJK", "Numero da Duplicata não pode ter mais de 10 digitos.", false},
                     {"EXISTE", "Número da duplicata já existe. Digite outro.", false},
                     {nullptr, "Tem certeza que deseja duplicar este Documento.?", false},
                     {"ABCDEFGHIJ", "Documento Duplicado com Sucesso.", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero ? c.numero : "cancelada");
    Mostra("ORC1");
    driver->Answer(mbYes);
    if (c.numero)
      driver->AnswerInput(c.numero);
    else
      driver->CancelInput();
    data(DiaBr(30));
    Clica(f, "BtDuplica");
    EXPECT_EQ(Ultima(), c.mensagem);
    EXPECT_EQ(Conta("RECEBER_001", "NUMERO = 'ABCDEFGHIJ'"), c.grava ? 1 : 0);
  }
  EXPECT_EQ(Linhas("SELECT STATUS, TIPFAT, VALOR2, VAL_ORIGIN, VALOR_PAGO, JUROS, DT_VENCTO, DT_PREVISAO, ORIGINAL, "
                   "CODREP, OBS, PEDIDO, TAXA, NRBANCO FROM RECEBER_001 WHERE NUMERO = 'ABCDEFGHIJ'"),
            "N|M|321,50|321,50|0,00|0,00|" + DiaBr(30) + "|" + DiaBr(30) + "|" + DiaBr(0) + "|R01|COPIAR|P77|2,00|\n");
  EXPECT_EQ(Linhas("SELECT CODREP, COM1, COM2 FROM REC_COM_001 WHERE NUMERO = 'ABCDEFGHIJ'"), "R01|1,00|2,00\n");
  EXPECT_EQ(Le(f, "txtNum_Dup"), "ABCDEFGHIJ");
  // "Duplica" is off while settlements post to the accounts.
  Parametro("FIN", 30, "S");
  f->Close();
  Application->ProcessMessages();
  f = nullptr;
  Mostra("ORC1");
  EXPECT_FALSE(C(f, "BtDuplica")->Enabled());
}

// The commission flag of the selected settlement: the rows of its entry with the same received amount.
TEST_P(OperacoesTest, ComissaoDaBaixa) {
  Titulo("K1", "00001", 100, Dia(0));
  Baixa("000601", "K1", ", VALOR_PAGO, COMISSAO", ", 70, 'S'");
  Baixa("000601", "K1", ", VALOR_PAGO, COMISSAO", ", 30, 'S'");
  Mostra("K1");
  auto* baixas = C<TDataSet>(f, "qryaReceberBaixas");
  ASSERT_TRUE(baixas->Locate("VALOR_PAGO", Variant(70.0)));
  UserMenuClick(C<TMenuItem>(f, "DesconsiderarComissao1"));
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO, COMISSAO FROM RECEBERB_001 ORDER BY VALOR_PAGO"), "30,00|S\n70,00|N\n");
  ASSERT_TRUE(baixas->Locate("VALOR_PAGO", Variant(70.0)));
  UserMenuClick(C<TMenuItem>(f, "ConsiderarComissao1"));
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO, COMISSAO FROM RECEBERB_001 ORDER BY VALOR_PAGO"), "30,00|S\n70,00|S\n");
}

// The actions that open other dialogs refuse first when the title does not allow them.
TEST_P(OperacoesTest, RecusasDasAcoes) {
  Titulo("Z1", "00001", 100, Dia(0));
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 100 WHERE NUMERO = 'Z1'");
  Titulo("Z2", "00001", 100, Dia(0), "2024-01-02", "CH");
  struct Caso {
    const char *numero, *botao, *mensagem;
  } const casos[] = {
      {"Z1", "BtDesdobrar", "Duplicata sem saldo. Não é possível desdobrar!"},
      {"Z2", "BtDesdobrar", "Para desdobrar a duplicata deve ser do tipo \"Duplicata\" ou \"Orçamento\".!"},
      {"Z2", "BtInstBanco", "Duplicata ainda não enviada para Banco. Impossível Gerar Instrução."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    Mostra(c.numero);
    Clica(f, c.botao);
    EXPECT_EQ(Mostrados(), std::vector<std::string>{c.mensagem});
  }
  // Without the right to change, the settlement does not open.
  Entra("JOAO");
  Direito("JOAO", "61", "Sim", "Não", "Não");
  Titulo("Z3", "00001", 100, Dia(0));
  Mostra("Z3");
  Clica(f, "BtBaixar");
  EXPECT_EQ(Application->FindComponent("fmBaixaReceber"), nullptr);
}

VX_DB_SERVERS(OperacoesTest);

}  // namespace
