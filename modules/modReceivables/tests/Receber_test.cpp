// The receivables screen as a user drives it: the list and its filters over one or every company,
// the totals, the overdue rows, showing a title, appending an observation, the single screen and
// the prints.
#include <gtest/gtest.h>

#include "Receber.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"

using namespace vcl;

namespace {

class ReceberTelaTest : public ReceberTeste {
protected:
  void Abre() {
    f = AbreTela("modReceivables", "TfmReceber");
    ASSERT_NE(f, nullptr) << Ultima();
  }
  TClientDataSet* Lista() { return C<TClientDataSet>(f, "QryReceber"); }
  // The numbers of the list in its order.
  std::string Numeros() {
    std::string r;
    for (Lista()->First(); !Lista()->Eof(); Lista()->Next())
      r += std::string(Lista()->FieldByName("NUMERO")->AsString()) + " ";
    Lista()->First();
    return r;
  }
  void Consulta() { Clica(f, "BtConsultar"); }
  void Marca(const char* caixa, bool v) { C<TCheckBox>(f, caixa)->SetChecked(v); }
  TForm* f = nullptr;
};

// A set of titles of every kind, dates and amounts; each case sets filters on a fresh screen and
// reads the list it gives, ordered by due date.
TEST_P(ReceberTelaTest, FiltrosDaLista) {
  Sql("INSERT INTO GRUPO_CLI_001 (CODIGO, DESCRICAO) VALUES ('G1', 'ATACADO')");
  Sql("UPDATE ENTIDADE_001 SET GRUPO = 'G1' WHERE CODCLI = '00002'");
  Titulo("100/1", "00001", 1000, Dia(-10));                                     // overdue
  Titulo("100/2", "00001", 500, Dia(20));                                       // not yet due
  Titulo("101/1", "00002", 300, Dia(5), "2024-01-02", "N", ", NRBANCO, OBS, DT_ENVIO",
         ", '10%_A', 'CLIENTE D''AGUA PEDIU PRAZO', '" + Dia(-3) + "'");
  Titulo("CH001", "00001", 200, Dia(1), "2024-01-02", "CH");
  Titulo("AD001", "00001", 150, Dia(30), "2024-01-02", "A");
  Titulo("CANC1", "00001", 700, Dia(2), "2024-01-02", "C");
  Titulo("PERD1", "00002", 80, Dia(-40));
  Sql("UPDATE RECEBER_001 SET SITUACAO = 'P' WHERE NUMERO = 'PERD1'");
  Titulo("PAGA1", "00002", 90, Dia(-5));
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 90 WHERE NUMERO = 'PAGA1'");
  Titulo("ANTIGO", "00001", 60, Dia(-2), "1979-12-31");  // issued before the default range

  // Each control named takes the value: an edit its text, a check box "S"/"N", a radio group its index.
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, std::string>> valores;
    const char* numeros;
  } const casos[] = {
      {"padrão: duplicatas e cheques em aberto", {}, "100/1 CH001 101/1 100/2 "},
      {"nenhum tipo marcado", {{"cbDuplicatas", "N"}, {"cbCheques", "N"}}, ""},
      {"todos os tipos: a cancelada nunca",
       {{"cbAntecipacoes", "S"}, {"cbOrcamentos", "S"}, {"cbDesdobradas", "S"}, {"cbAgrupadas", "S"},
        {"cbDevolucao", "S"}, {"cbChequesDev", "S"}},
       "100/1 CH001 101/1 100/2 AD001 "},
      {"perdidas", {{"rgSituacao", "2"}}, "PERD1 "},
      {"recebidas", {{"rgSituacao", "3"}}, "PAGA1 "},
      {"não recebidas", {{"rgSituacao", "4"}}, "PERD1 100/1 CH001 101/1 100/2 "},
      {"vencidas", {{"rgOpcao", "1"}}, "100/1 "},
      {"a vencer", {{"rgOpcao", "2"}}, "CH001 101/1 100/2 "},
      {"cliente", {{"EdtCliente", "00002"}}, "101/1 "},
      {"envio só o início", {{"dtEnvioIni", DiaBr(-3)}}, "101/1 "},
      {"envio só o fim, antes do envio", {{"dtEnvioFim", DiaBr(-4)}}, ""},
      {"vencimento com limite incompleto é ignorado", {{"dtVenctoFim", "1/1/24"}}, "100/1 CH001 101/1 100/2 "},
      {"vencimento até amanhã", {{"dtVenctoFim", DiaBr(1)}}, "100/1 CH001 "},
      {"valor", {{"EdtValorIni", "250"}, {"EdtValorFim", "600"}}, "101/1 100/2 "},
      {"nr banco com curingas digitados", {{"EdtNrBanco", "0%_"}}, "101/1 "},
      {"curinga digitado casa só a si mesmo", {{"EdtNrBanco", "%"}}, "101/1 "},
      {"curingas sem o texto", {{"EdtNrBanco", "_A_"}}, ""},
      {"observação com apóstrofo", {{"EdtObs", "D'AGUA"}}, "101/1 "},
      {"grupo de clientes", {{"EdtGrupoCli", "'G1'"}}, "101/1 "},
      {"bordero que não é número", {{"EdtBordero", "1 OR 1=1"}}, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Abre();
    for (const auto& [nome, valor] : c.valores) {
      TComponent* x = f->FindComponent(nome);
      if (auto* cb = dynamic_cast<TCheckBox*>(x))
        cb->SetChecked(valor == "S");
      else if (auto* rg = dynamic_cast<TRadioGroup*>(x))
        rg->SetItemIndex(std::stoi(valor));
      else if (auto* e = dynamic_cast<TCustomEdit*>(x))
        e->SetText(valor);
      else
        ADD_FAILURE() << nome;
    }
    Consulta();
    EXPECT_EQ(Numeros(), c.numeros) << Ultima();
    f->Close();
    Application->ProcessMessages();
  }
}

// Totals of the titles listed, the list type, the days to the due date, an empty shipment date and
// the overdue rows drawn in red (the balance column always).
TEST_P(ReceberTelaTest, TotaisDiasECores) {
  Titulo("100/1", "00001", 1000, Dia(-3));
  Titulo("100/2", "00001", 500, Dia(20));
  Titulo("CH001", "00001", 200, Dia(0), "2024-01-02", "CH");
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 100, DESCONTO = 50 WHERE NUMERO = '100/1'");
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 200 WHERE NUMERO = 'CH001'");
  Sql("INSERT INTO RECEBERB_001 (LANCAMENTO, NUMERO, DT_PAGTO, VALOR_PAGO) VALUES ('000001', 'CH001', '" + Dia(0) +
      "', 200)");
  Abre();
  C<TRadioGroup>(f, "rgSituacao")->SetItemIndex(0);
  Consulta();
  ASSERT_EQ(Numeros(), "100/1 CH001 100/2 ");
  EXPECT_EQ(Le(f, "EdtTotal"), "1.700,00");
  EXPECT_EQ(Le(f, "EdtTotPago"), "300,00");
  EXPECT_EQ(Le(f, "EdtTotDesconto"), "50,00");
  EXPECT_EQ(Le(f, "EdtTotSaldo"), "1.350,00");
  struct Linha {
    const char *numero, *tipo, *dias, *saldo;
    bool vermelha;
  } const linhas[] = {{"100/1", "DUP", "-3", "850,00", true},
                      {"CH001", "CHE", "0", "0,00", false},
                      {"100/2", "DUP", "20", "500,00", false}};
  auto* grade = C<TVXDBGrid>(f, "DBGrid1");
  int colNumero = -1, colSaldo = -1;
  for (int i = 0; i < grade->Columns().Count(); ++i) {
    if (grade->Columns().Items(i)->FieldName() == "NUMERO") colNumero = i;
    if (grade->Columns().Items(i)->FieldName() == "SALDO") colSaldo = i;
  }
  for (const Linha& l : linhas) {
    SCOPED_TRACE(l.numero);
    ASSERT_TRUE(Lista()->Locate("NUMERO", Variant(String(l.numero))));
    EXPECT_EQ(Lista()->FieldByName("TIPO_DOC")->AsString(), l.tipo);
    EXPECT_EQ(Lista()->FieldByName("DIAS")->AsString(), l.dias);
    EXPECT_EQ(Lista()->FieldByName("SALDO")->DisplayText(), l.saldo);
    EXPECT_TRUE(Lista()->FieldByName("DT_ENVIO")->IsNull());
    EXPECT_EQ(grade->CellFontOf(colNumero).Color() == clRed, l.vermelha);
    // "Devolver Cheque" only for a cheque received and not returned.
    C<TPopupMenu>(f, "PmLista")->Popup(0, 0);
    EXPECT_EQ(C<TMenuItem>(f, "DevolverCheque1")->Enabled(), std::string(l.tipo) == "CHE");
    EXPECT_EQ(grade->CellFontOf(colSaldo).Color(), clRed);
  }
}

// "Todas Empresas": the titles of every company with the company's suffix; a row of another company
// is not opened for maintenance here.
TEST_P(ReceberTelaTest, TodasAsEmpresas) {
  {
    static const auto esquema = EsquemaDe({"RECEBER", "RECEBERB", "ENTIDADE", "CADBAN", "TABSIT", "CADCEP", "CIDADE",
                                           "BORDERO", "GRUPO_CLI", "SITCLI", "SUBGRUPO", "REPRESEN", "HISTCP", "PEDIDO"});
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002", esquema);
    con->DefaultTransaction().Commit();
    con->Close();
  }
  Sql("INSERT INTO ENTIDADE_002 (CODCLI, NOME) VALUES ('00009', 'CLIENTE DA FILIAL')");
  Sql("INSERT INTO RECEBER_002 (NUMERO, CODCLI, VALOR2, VALOR_PAGO, JUROS, DESCONTO, VAL_DEV, DT_VENCTO, DT_EMISSAO, "
      "STATUS) VALUES ('F001', '00009', 250, 0, 0, 0, 0, '" + Dia(3) + "', '2024-01-02', 'N')");
  Titulo("100/1", "00001", 1000, Dia(1));
  Abre();
  Consulta();
  EXPECT_EQ(Numeros(), "100/1 ");
  Marca("cbTodasEmpresas", true);
  Consulta();
  EXPECT_EQ(Numeros(), "100/1 F001 ");
  EXPECT_EQ(Le(f, "EdtTotal"), "1.250,00");
  ASSERT_TRUE(Lista()->Locate("NUMERO", Variant(String("F001"))));
  EXPECT_EQ(Lista()->FieldByName("EMPRESA")->AsString(), "_002");
  EXPECT_EQ(Lista()->FieldByName("NOME")->AsString(), "CLIENTE DA FILIAL");
  UserDblClick(C<TVXDBGrid>(f, "DBGrid1"));
  EXPECT_EQ(Ultima(), "A duplicata F001 é da empresa _002. Entre nessa empresa para movimentá-la.");
  EXPECT_EQ(Le(f, "txtNum_Dup"), "");
  // The observation appended to a row of the other company goes to that company's title.
  Escreve(f, "EdtObs", "LIGAR");
  Clica(f, "BtObs");
  EXPECT_EQ(Valor("SELECT OBS FROM RECEBER_002 WHERE NUMERO = 'F001'"), " LIGAR");
}

// Showing a title: its fields, balance, compound interest, status panel and settlement rows; a
// cheque's panel and the return buttons; an unknown number.
TEST_P(ReceberTelaTest, MostraDuplicata) {
  Sql("INSERT INTO REPRESEN_001 (CODREP, NOME) VALUES ('R01', 'REPRESENTANTE UM')");
  Sql("INSERT INTO BORDERO_001 (NUMERO, TIPO, CONTA) VALUES (7, 'R', 'CC1')");
  Titulo("100/1", "00001", 1000, Dia(-45), "2024-01-02", "N", ", CODREP, BORDERO, FATURA, OBS",
         ", 'R01', 7, '100', 'OBS LONGA'");
  Sql("UPDATE RECEBER_001 SET TAXA = 2 WHERE NUMERO = '100/1'");
  Titulo("CH001", "00001", 200, Dia(1), "2024-01-02", "CH", ", NUMERO_CH, BANCO_CH", ", '000123', '001'");
  Titulo("CD001", "00001", 200, Dia(1), "2024-01-02", "CD");
  Sql("INSERT INTO RECEBERB_001 (LANCAMENTO, NUMERO, DT_PAGTO, DT_CONT, VALOR_PAGO) VALUES ('000001', 'CH001', '" +
      Dia(0) + "', '" + Dia(0) + "', 200)");
  Abre();
  auto* pc = C<TPageControl>(f, "PageControl1");
  EXPECT_EQ(pc->ActivePage(), C<TTabSheet>(f, "tsAcesso"));
  Consulta();
  ASSERT_TRUE(Lista()->Locate("NUMERO", Variant(String("100/1"))));
  UserDblClick(C<TVXDBGrid>(f, "DBGrid1"));
  EXPECT_EQ(pc->ActivePage(), C<TTabSheet>(f, "tsManutencao"));
  EXPECT_EQ(Le(f, "txtNum_Dup"), "100/1");
  EXPECT_EQ(Le(f, "txtCliente"), "CONFECCOES ALFA LTDA");
  EXPECT_EQ(Le(f, "txtRepresentante"), "REPRESENTANTE UM");
  EXPECT_EQ(Le(f, "txtContaCob"), "CC1");
  EXPECT_EQ(Le(f, "txtSaldo"), "1.000,00");
  EXPECT_EQ(Le(f, "txtJurosCompostos"), "30,15");
  EXPECT_EQ(C<TPanel>(f, "PnlStatus")->Caption(), "Situação");
  EXPECT_FALSE(C<TPanel>(f, "PnlCheque")->Visible());
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>(f, "BtBaixar"));

  struct Caso {
    const char* numero;
    const char* painel;
    bool cheque, devolver, reapresentar;
  } const casos[] = {{"CH001", "Cheque", true, true, false}, {"CD001", "Cheque Dev.", true, false, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    Escreve(f, "txtNum_Dup", c.numero);
    f->SetActiveControl(C<TWinControl>(f, "txtNum_Dup"));
    f->SetActiveControl(C<TWinControl>(f, "txtObs"));
    EXPECT_EQ(C<TPanel>(f, "PnlStatus")->Caption(), c.painel);
    EXPECT_EQ(C<TPanel>(f, "PnlCheque")->Visible(), c.cheque);
    EXPECT_EQ(C(f, "BtDevolver")->Enabled(), c.devolver);
    EXPECT_EQ(C(f, "BtReapresentar")->Enabled(), c.reapresentar);
  }
  EXPECT_EQ(Le(f, "txtNumeroCheque"), "");
  Escreve(f, "txtNum_Dup", "CH001");
  f->SetActiveControl(C<TWinControl>(f, "txtNum_Dup"));
  f->SetActiveControl(C<TWinControl>(f, "txtObs"));
  EXPECT_EQ(Le(f, "txtNumeroCheque"), "000123");
  EXPECT_EQ(C<TDataSet>(f, "qryaReceberBaixas")->RecordCount(), 1);

  // F3: the change log of the title shown (its audit rows on the three screens).
  Sql("INSERT INTO LOG (USUARIO, DATA, TELA, DESCRICAO, EMPRESA, CHAVE, OPERACAO) VALUES ('JOAO', CURRENT_DATE, "
      "'INSTRUCAO BANCARIA', 'INCLUSAO DE INSTRUCAO', '_001', 'CH001', 'Inclusão')");
  int logs = -1;
  driver->AnswerModal([&](TCustomForm& l) {
    logs = C<TDataSet>(static_cast<TForm*>(&l), "tbLog")->RecordCount();
    l.SetModalResult(mrCancel);
  });
  f->PressKey(VK_F3);
  EXPECT_EQ(logs, 1);

  Escreve(f, "txtNum_Dup", "NAO EXISTE");
  f->SetActiveControl(C<TWinControl>(f, "txtNum_Dup"));
  f->SetActiveControl(C<TWinControl>(f, "txtObs"));
  EXPECT_EQ(Ultima(), "Duplicata não Cadastrada!");
  EXPECT_EQ(driver->Last().Caption, "Contas a Receber");
  EXPECT_EQ(f->ActiveControl(), C<TWinControl>(f, "txtNum_Dup"));
}

// The observation typed on the first tab is appended to the selected title, apostrophes and all,
// with its audit row.
TEST_P(ReceberTelaTest, AcrescentaObservacao) {
  Titulo("100/1", "00001", 1000, Dia(1), "2024-01-02", "N", ", OBS", ", 'PRIMEIRA'");
  Abre();
  Consulta();
  Escreve(f, "EdtObs", "LIGAR P/ SR. D'AVILA");
  Clica(f, "BtObs");
  EXPECT_EQ(Valor("SELECT OBS FROM RECEBER_001 WHERE NUMERO = '100/1'"), "PRIMEIRA LIGAR P/ SR. D'AVILA");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'RECEBER' AND OPERACAO = 'Alteração'"),
            "ALTERACAO DA DUPLICATA: 100/1 OBS: LIGAR P/ SR. D´AVILA");
  EXPECT_EQ(Lista()->FieldByName("OBS")->AsString(), "PRIMEIRA LIGAR P/ SR. D'AVILA");
  // A text that would not fit is refused and nothing changes.
  Escreve(f, "EdtObs", std::string(240, 'X'));
  Clica(f, "BtObs");
  EXPECT_EQ(Ultima(), "A observação da duplicata 100/1 passaria de 250 caracteres.");
  EXPECT_EQ(Valor("SELECT OBS FROM RECEBER_001 WHERE NUMERO = '100/1'"), "PRIMEIRA LIGAR P/ SR. D'AVILA");
}

// A second receivables screen tells the user and closes; the first stays.
TEST_P(ReceberTelaTest, UmaTelaSo) {
  Abre();
  Funcoes::Carrega_Form("modReceivables", "TfmReceber", "", false, true);
  EXPECT_EQ(Ultima(), "Já Existe uma Tela do Contas a Receber Aberta.");
  Application->ProcessMessages();
  int telas = 0;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->ClassName() == "TfmReceber") ++telas;
  EXPECT_EQ(telas, 1);
  EXPECT_EQ(Application->FindComponent("fmReceber"), f);
}

// The list and the title print from their templates.
TEST_P(ReceberTelaTest, Impressoes) {
  Titulo("100/1", "00001", 1234.56, Dia(1));
  Abre();
  Consulta();
  RespondeGrafico();
  Clica(f, "BtImprimir");
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr) << Ultima();
  UserDblClick(C<TVXDBGrid>(f, "DBGrid1"));
  RespondeGrafico();
  Clica(f, "BtImprimirDup");
  EXPECT_NE(f->FindComponent("FmSReport"), nullptr) << Ultima();
  EXPECT_EQ(C<TDataSet>(f, "QryImprime")->FieldByName("NOME")->AsString(), "CONFECCOES ALFA LTDA");
}

VX_DB_SERVERS(ReceberTelaTest);

}  // namespace
