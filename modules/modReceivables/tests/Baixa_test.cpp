// The settlement of a title from the receivables screen: the worked settlements with their rows,
// bank movement and accounting, their reversal, the refusals, and two workstations settling the
// same title (or consuming the same advance) at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Funcoes/Codigos.h"
#include "Funcoes/Login.h"
#include "Receber.h"
#include "Regras/Baixa.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"

using namespace vcl;

namespace {

class BaixaTest : public ReceberTeste {
protected:
  void SetUp() override {
    ReceberTeste::SetUp();
    if (IsSkipped()) return;
    Parametro("FIN", 30, "S");
  }
  // The receivables screen on a title.
  void Mostra(const char* numero) {
    if (!f) f = AbreTela("modReceivables", "TfmReceber");
    ASSERT_NE(f, nullptr) << Ultima();
    C<TPageControl>(f, "PageControl1")->SetActivePage(C<TTabSheet>(f, "tsManutencao"));
    Escreve(f, "txtNum_Dup", numero);
    f->SetActiveControl(C<TWinControl>(f, "txtNum_Dup"));
    f->SetActiveControl(C<TWinControl>(f, "txtObs"));
  }
  // Opens the settlement of the shown title and runs the script on it.
  void Baixa(std::function<void(TForm&)> script) {
    driver->AnswerModal([script](TCustomForm& d) { script(static_cast<TForm&>(d)); });
    Clica(f, "BtBaixar");
    Application->ProcessMessages();  // the closed dialog is freed
  }
  // The settlement dialog's fields as a user fills them: payment date entered and left (today),
  // then each value typed.
  void Preenche(TForm& d, const std::vector<std::pair<const char*, std::string>>& valores) {
    d.SetActiveControl(C<TWinControl>(&d, "dtDataPag"));
    d.SetActiveControl(C<TWinControl>(&d, "EdtDocto"));
    for (const auto& [nome, valor] : valores) C<TCustomEdit>(&d, nome)->SetText(valor);
  }
  // "Valor Pago" entered: it takes the default, which the user may then change.
  void EntraValorPago(TForm& d) { d.SetActiveControl(C<TWinControl>(&d, "txtVal_Pag")); }

  // Another workstation: its own connection and login, running `trabalho` in a thread of its own.
  // Returns what it raised ("" when it ended well).
  std::string OutraEstacao(const std::function<void()>& trabalho) {
    std::string erro;
    std::thread t([&] {
      try {
        auto con = NovaConexao();
        Funcoes::TDadosFixos dados(*con);
        Funcoes::SetDadosFuncoes(&dados);
        Funcoes::vUsuario = "MARIA";
        try {
          trabalho();
        } catch (...) {
          Funcoes::SetDadosFuncoes(nullptr);
          throw;
        }
        Funcoes::SetDadosFuncoes(nullptr);
      } catch (const std::exception& e) {
        erro = e.what();
      }
    });
    t.join();
    return erro;
  }
  static Receber::TBaixa BaixaSimples(const char* numero, double saldo, double pago) {
    Receber::TBaixa b;
    b.Numero = numero;
    b.Status = "N";
    b.ValorDup = saldo;
    b.SaldoVisto = saldo;
    b.CodCli = "00001";
    b.NomeCli = "CONFECCOES ALFA LTDA";
    b.Classe = "000100";
    b.Historico = "0001";
    b.Conta = "CC1";
    b.DataPagamento = b.DataContabil = Date();
    b.Pago = pago;
    return b;
  }

  TForm* f = nullptr;
};

// A title settled 45 days late at 2 % a month: the interest of 30,15 posted and paid at once, a discount
// of 50 and 950 in money. Every component has its row under one entry code, which is also the bank
// movement's and the accounting's; the balance ends at 0. Reversing it brings everything back.
TEST_P(BaixaTest, AtrasadaComJurosEDescontoEEstorno) {
  Titulo("500/1", "00001", 1000, Dia(-45));
  Sql("UPDATE RECEBER_001 SET TAXA = 2 WHERE NUMERO = '500/1'");
  Mostra("500/1");
  ASSERT_EQ(Le(f, "txtSaldo"), "1.000,00");
  Baixa([&](TForm& d) {
    EXPECT_EQ(d.Caption(), "Baixa Receber");
    EXPECT_EQ(C<TVXCurrEdit>(&d, "txtVal_Dup")->Value(), 1000);
    EXPECT_EQ(Le(&d, "EdtConta"), "CC1");  // the title's bank's default account
    EXPECT_EQ(Le(&d, "EdtHist"), "0001");
    Preenche(d, {{"txtVal_Acrescimo", "30,15"}, {"txtValDesconto", "50"}, {"EdtDocto", "DOC1"},
                 {"EdtObs", "PAGO COM ATRASO"}});
    EXPECT_EQ(Le(&d, "EdtJurosCalc"), "30,15");
    EntraValorPago(d);
    EXPECT_EQ(C<TVXCurrEdit>(&d, "txtVal_Pag")->Value(), 950);
    C<TPageControl>(&d, "PageControl1")->SelectTabByUser(C<TTabSheet>(&d, "tsContabilidade"));
    std::string previa;
    auto* conta = C<TClientDataSet>(&d, "TbConta");
    for (conta->First(); !conta->Eof(); conta->Next())
      previa += std::string(conta->FieldByName("Debita")->AsString()) + ">" +
                std::string(conta->FieldByName("Credita")->AsString()) + " " +
                std::string(FormatFloat("0.00", conta->FieldByName("Valor")->AsFloat())) + "; ";
    EXPECT_EQ(previa, "1.1.1>1.1.2 950,00; 1.1.1>3.1.1 30,15; 4.1.1>1.1.2 50,00; ");
    Clica(&d, "bbtn_grava");
  });
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  const std::string lancto = Valor("SELECT MAX(LANCAMENTO) FROM RECEBERB_001");
  ASSERT_EQ(lancto.size(), 6u);
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO, JUROS, DESCONTO, VAL_DEV, STATUS, DT_STATUS FROM RECEBER_001 WHERE NUMERO = "
                   "'500/1'"),
            "980,15|30,15|50,00|0,00|N|" + DiaBr(0) + "\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, VALOR2, VALOR_PAGO, JUROS, DESCONTO, COMISSAO, DOCTO, OBS, HISTORICO FROM "
                   "RECEBERB_001 WHERE NUMERO = '500/1' ORDER BY JUROS DESC, COMISSAO DESC, VALOR_PAGO DESC"),
            lancto + "|1000,00|0,00|30,15|0,00|N|DOC1|PAGO COM ATRASO|0001\n" +
                lancto + "|1000,00|950,00|0,00|0,00|S|DOC1|PAGO COM ATRASO|0001\n" +
                lancto + "|1000,00|30,15|0,00|0,00|N|DOC1|PAGO COM ATRASO|0001\n" +
                lancto + "|1000,00|0,00|0,00|50,00|N|DOC1|PAGO COM ATRASO|0001\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, CONTA, DOCTO, VALOR, TIPO, OPERACAO, GRUPO, HISTORICO, OBSERVACAO FROM "
                   "CONTACOR_001"),
            lancto + "|CC1|500/1|980,15|R|+|000100|0001|CONFECCOES ALFA LTDA - DPL NR:500/1\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, ORDEM, NUMERO, CONTA_D, CONTA_C, VALOR, TIPO FROM CONTABIL_001 ORDER BY ORDEM"),
            lancto + "|1|500/1|1.1.1|1.1.2|950,00|RR\n" + lancto + "|2|500/1|1.1.1|3.1.1|30,15|RJ\n" + lancto +
                "|3|500/1|4.1.1|1.1.2|50,00|RD\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'RECEBER' AND OPERACAO = 'Movimentação'"),
            "BAIXA DA DUPLICATA 500/1");
  // The receivables screen shows the settled title.
  EXPECT_EQ(Le(f, "txtSaldo"), "0,00");
  EXPECT_EQ(C<TDataSet>(f, "qryaReceberBaixas")->RecordCount(), 4);

  // The reversal of the settlement: every row of its entry code goes.
  driver->Answer(mbYes).Answer(mbYes);
  Clica(f, "BtEstornar");
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{
                             "Deseja eliminar o item posicionado?",
                             "Atenção. Este Documento de Baixa está sendo usado em outras Duplicatas. \nDeseja estornar Todas?"}));
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO, JUROS, DESCONTO, VAL_DEV FROM RECEBER_001 WHERE NUMERO = '500/1'"),
            "0,00|0,00|0,00|0,00\n");
  for (const char* t : {"RECEBERB_001", "CONTACOR_001", "CONTABIL_001"}) EXPECT_EQ(Conta(t), 0) << t;
  EXPECT_EQ(Conta("LOG", "DESCRICAO = 'ESTORNO DE BAIXA DA DUPLICATA 500/1 LANCTO. " + lancto + "'"), 4);
  EXPECT_EQ(Le(f, "txtSaldo"), "1.000,00");
}

// Part paid by an advance: of two advances (60 and 50) only the second is picked for 100. The advance
// covers 50, the user is told, the title receives 50 and the accounting posts those 50; no money moves
// through the bank. The reversal frees the advance again.
TEST_P(BaixaTest, ParteComAntecipacaoEEstorno) {
  Titulo("600/1", "00001", 500, Dia(10));
  Titulo("AD1", "00001", 60, Dia(-30), "2024-01-02", "A");
  Titulo("AD2", "00001", 50, Dia(-20), "2024-01-02", "A");
  Titulo("AD3", "00002", 70, Dia(-20), "2024-01-02", "A");  // another customer's
  Mostra("600/1");
  Baixa([&](TForm& d) {
    auto* antec = C<TClientDataSet>(&d, "TbAntec");
    EXPECT_EQ(antec->RecordCount(), 2);
    EXPECT_EQ(C<TVXCurrEdit>(&d, "EdtTotAntec")->Value(), 110);
    EXPECT_EQ(C<TVXCurrEdit>(&d, "EdtAntecipa")->Value(), 110);
    ASSERT_TRUE(antec->Locate("NUMERO", Variant(String("AD2"))));
    antec->Edit();
    antec->FieldByName("SEL")->SetAsString("S");
    antec->Post();
    EXPECT_EQ(C<TVXCurrEdit>(&d, "EdtAntecipa")->Value(), 50);
    Preenche(d, {});
    EntraValorPago(d);
    C<TCustomEdit>(&d, "txtVal_Pag")->SetText("100");
    Clica(&d, "bbtn_grava");
  });
  EXPECT_EQ(Mostrados(), (std::vector<std::string>{"Cliente com antecipação ou devolução em aberto.",
                                                    "Antenção. Duplicata baixada parcialmente com antecipação. Saldo 50"}));
  const std::string lancto = Valor("SELECT MAX(LANCAMENTO) FROM RECEBERB_001");
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO FROM RECEBER_001 WHERE NUMERO IN ('600/1', 'AD1', 'AD2') ORDER BY NUMERO"),
            "600/1|50,00\nAD1|0,00\nAD2|50,00\n");
  EXPECT_EQ(Linhas("SELECT LANCAMENTO, NUMERO, NUM_DUP, VALOR_PAGO FROM RECB_ANT_001"), lancto + "|AD2|600/1|50,00\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR2, VALOR_PAGO, COMISSAO FROM RECEBERB_001 ORDER BY NUMERO"),
            "600/1|500,00|50,00|S\nAD2|50,00|50,00|N\n");
  EXPECT_EQ(Conta("CONTACOR_001"), 0);
  EXPECT_EQ(Linhas("SELECT CONTA_D, CONTA_C, VALOR, TIPO FROM CONTABIL_001"), "1.1.1|1.1.2|50,00|RR\n");

  driver->Answer(mbYes).Answer(mbYes);
  Clica(f, "BtEstornar");
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO FROM RECEBER_001 WHERE NUMERO IN ('600/1', 'AD2') ORDER BY NUMERO"),
            "600/1|0,00\nAD2|0,00\n");
  for (const char* t : {"RECEBERB_001", "RECB_ANT_001", "CONTABIL_001"}) EXPECT_EQ(Conta(t), 0) << t;
}

// Surcharge, exchange variation, contract discount, advance expense and returned goods: each component
// adds to its accumulator with its own row; the returned value asks its apportionment.
TEST_P(BaixaTest, DemaisComponentes) {
  Parametro("FIN", 100, "S");  // returns are apportioned by class, on the centre of the class's rule
  Sql("INSERT INTO CENTROCUSTO_001 (CODIGO, DESCRICAO, TIPO) VALUES ('0001', 'ADMINISTRACAO', 'A')");
  Sql("INSERT INTO CONT_RATEIO_001 (CODIGO, TIPO, TIPO_VAL, CONTA, PERC_CONTA, CCUSTO, PERC_CCUSTO) "
      "VALUES ('000100', 'C', 'VF', '000100', 100, '0001', 100)");
  Titulo("700/1", "00001", 1000, Dia(0));
  Mostra("700/1");
  Baixa([&](TForm& d) {
    Preenche(d, {{"txtVal_juros", "10"}, {"EdtValVar", "-5"}, {"EdtDescContrat", "20"}, {"EdtDescAntec", "3"},
                 {"txtValDevol", "100"}, {"txtQtdDevol", "2"}});
    EntraValorPago(d);
    EXPECT_EQ(C<TVXCurrEdit>(&d, "txtVal_Pag")->Value(), 882);  // 1000 + 10 - 5 - 100 - 20 - 3
    driver->AnswerModal([](TCustomForm& r) { UserClick(dynamic_cast<TControl*>(r.FindComponent("btnConfirmar"))); });
    Clica(&d, "bbtn_grava");
  });
  EXPECT_EQ(Mostrados(), std::vector<std::string>{});
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO, JUROS, DESCONTO, VAL_DEV FROM RECEBER_001 WHERE NUMERO = '700/1'"),
            "882,00|10,00|28,00|100,00\n");
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO, JUROS, DESCONTO, DESCONTO2, DESCONTO3, VAL_DEV, QT_DEV FROM RECEBERB_001 "
                   "ORDER BY VALOR_PAGO, JUROS, DESCONTO, DESCONTO2, DESCONTO3"),
            "0,00|0,00|0,00|0,00|0,00|100,00|2,00\n"
            "0,00|0,00|0,00|0,00|3,00|0,00|0,00\n"
            "0,00|0,00|0,00|20,00|0,00|0,00|0,00\n"
            "0,00|0,00|5,00|0,00|0,00|0,00|0,00\n"
            "0,00|10,00|0,00|0,00|0,00|0,00|0,00\n"
            "882,00|0,00|0,00|0,00|0,00|0,00|0,00\n");
  EXPECT_EQ(Linhas("SELECT NUMERO, TIPO, CENTROCUSTO, VALOR_RAT FROM CENTRO_RATEIO_001"), "700/1|DV|0001|-100,00\n");
  EXPECT_EQ(Linhas("SELECT VALOR FROM CONTACOR_001"), "882,00\n");
}

// The checks of the receivables screen and of the confirmation: each refusal tells why and writes
// nothing; the dialog stays open with what was typed.
TEST_P(BaixaTest, Recusas) {
  Titulo("800/1", "00001", 1000, Dia(0), Dia(-10));
  Titulo("AD1", "00001", 100, Dia(-30), "2024-01-02", "A");
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, std::string>> valores;
    bool antecipacao;
    std::string mensagem;
    std::string valorPago;  // "Valor Pago" afterwards ("" not checked)
  } const casos[] = {
      {"maior que o saldo", {{"txtVal_Pag", "1000,01"}}, false,
       "Valor pago não pode ser maior que o saldo da duplicata.\rSaldo: R$ 1000,00", ""},
      {"negativo", {{"txtVal_Pag", "-1"}}, false, "Valor pago não pode ser menor que zero.", ""},
      {"sem conta, só desconto", {{"EdtConta", ""}, {"txtValDesconto", "10"}, {"txtVal_Pag", "0"}}, false,
       "Conta inválida.", ""},
      {"contabilização antes da emissão", {{"dtDataContab", DiaBr(-11)}, {"dtDataPag", DiaBr(-11)}, {"txtVal_Pag", "10"}},
       false, "A data de contabilização não pode ser menor que a de emissão.", ""},
      {"nada a baixar", {{"txtVal_Pag", "0"}}, false, "O valor da baixa deve ser maior que zero.", ""},
      {"mais que as antecipações", {{"txtVal_Pag", "150"}}, true,
       "O valor da baixa deve ser menor ou igual ao valor das antecipações.", "100"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Mostra("800/1");
    Baixa([&](TForm& d) {
      if (c.antecipacao) {
        auto* antec = C<TClientDataSet>(&d, "TbAntec");
        antec->Edit();
        antec->FieldByName("SEL")->SetAsString("S");
        antec->Post();
      }
      Preenche(d, {});
      for (const auto& [nome, valor] : c.valores) C<TCustomEdit>(&d, nome)->SetText(valor);
      driver->Shown.clear();
      Clica(&d, "bbtn_grava");
      EXPECT_EQ(Ultima(), c.mensagem);
      EXPECT_EQ(driver->Last().Caption, "Baixa Receber");
      if (!c.valorPago.empty()) EXPECT_EQ(Le(&d, "txtVal_Pag"), c.valorPago);
      EXPECT_EQ(d.ModalResult(), mrNone);
      Clica(&d, "bbtn_cancela");
    });
    EXPECT_EQ(Conta("RECEBERB_001"), 0);
  }
  // A closed accounting period stops before any check of values.
  Sql("UPDATE EMPRESA SET EMP_DTCONT = '" + Dia(0) + "' WHERE EMP_PAT = '_001'");
  Mostra("800/1");
  Baixa([&](TForm& d) {
    Preenche(d, {{"txtVal_Pag", "5000"}});
    Clica(&d, "bbtn_grava");
    EXPECT_EQ(Ultima(), "Período já conciliado em " + DiaBr(0) + " na Empresa. Impossível movimentar.");
    Clica(&d, "bbtn_cancela");
  });
  Sql("UPDATE EMPRESA SET EMP_DTCONT = NULL WHERE EMP_PAT = '_001'");
  // The accounting confirmation refused: nothing is written, the dialog stays open.
  Parametro("FIN", 70, "S");
  Mostra("800/1");
  Baixa([&](TForm& d) {
    Preenche(d, {});
    EntraValorPago(d);
    driver->AnswerModal([](TCustomForm& l) { UserClick(dynamic_cast<TControl*>(l.FindComponent("btnCancelar"))); });
    Clica(&d, "bbtn_grava");
    EXPECT_EQ(d.ModalResult(), mrNone);
    Clica(&d, "bbtn_cancela");
  });
  for (const char* t : {"RECEBERB_001", "CONTACOR_001", "CONTABIL_001"}) EXPECT_EQ(Conta(t), 0) << t;
  EXPECT_EQ(Valor("SELECT VALOR_PAGO FROM RECEBER_001 WHERE NUMERO = '800/1'"), "0");

  // The receivables screen's own checks before the dialog.
  Titulo("PAGA", "00001", 10, Dia(0));
  Sql("UPDATE RECEBER_001 SET VALOR_PAGO = 10 WHERE NUMERO = 'PAGA'");
  Titulo("CH1", "00001", 10, Dia(0), "2024-01-02", "CH");
  for (auto [numero, mensagem] : {std::pair{"PAGA", "Duplicata Sem Saldo Para Continuar."},
                                  std::pair{"CH1", "Esse Tipo de Duplicata não pode ser Baixada."}}) {
    Mostra(numero);
    Clica(f, "BtBaixar");
    EXPECT_EQ(Ultima(), mensagem);
    EXPECT_EQ(Application->FindComponent("fmBaixaReceber"), nullptr);
  }
  // A customer with an open advance is told, and the dialog opens all the same.
  Mostra("800/1");
  driver->Shown.clear();
  bool abriu = false;
  Baixa([&](TForm& d) {
    abriu = true;
    Clica(&d, "bbtn_cancela");
  });
  EXPECT_TRUE(abriu);
  EXPECT_EQ(driver->Shown.front().Text, "Cliente com antecipação ou devolução em aberto.");
}

// Two users on one title: while the first has the dialog open on a balance of 1000, another
// workstation settles 400. The first user's 1000 is refused with a message, nothing of it is
// written and the dialog shows the 600 left, which the user then settles.
TEST_P(BaixaTest, OutroUsuarioBaixouAntes) {
  Parametro("FIN", 30, "N");
  Titulo("900/1", "00001", 1000, Dia(0));
  Mostra("900/1");
  Baixa([&](TForm& d) {
    Preenche(d, {});
    EntraValorPago(d);
    EXPECT_EQ(C<TVXCurrEdit>(&d, "txtVal_Pag")->Value(), 1000);
    EXPECT_EQ(OutraEstacao([] {
                Receber::GravaBaixa(BaixaSimples("900/1", 1000, 400), Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6));
              }),
              "");
    Clica(&d, "bbtn_grava");
    EXPECT_EQ(Ultima(), "A duplicata 900/1 foi movimentada por outro usuário. Confira os valores e confirme novamente.");
    EXPECT_EQ(d.ModalResult(), mrNone);
    EXPECT_EQ(C<TVXCurrEdit>(&d, "txtVal_Dup")->Value(), 600);
    EntraValorPago(d);
    Clica(&d, "bbtn_grava");
  });
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO FROM RECEBER_001 WHERE NUMERO = '900/1'"), "1000,00\n");
  EXPECT_EQ(Linhas("SELECT VALOR_PAGO FROM RECEBERB_001 ORDER BY VALOR_PAGO"), "400,00\n600,00\n");
  EXPECT_EQ(Linhas("SELECT VALOR FROM CONTACOR_001 ORDER BY VALOR"), "400,00\n600,00\n");
}

// Two workstations at once, each settling the whole balance of one title, then each consuming the
// whole of one advance for another title: one of each pair is applied, the other is refused, never
// both.
TEST_P(BaixaTest, DuasEstacoesAoMesmoTempo) {
  Parametro("FIN", 30, "N");
  Titulo("950/1", "00001", 1000, Dia(0));
  Titulo("950/2", "00001", 100, Dia(0));
  Titulo("950/3", "00001", 100, Dia(0));
  Titulo("AD9", "00001", 100, Dia(-3), "2024-01-02", "A");
  std::vector<Receber::TBaixa> casos[2];
  casos[0] = {BaixaSimples("950/1", 1000, 1000), BaixaSimples("950/1", 1000, 1000)};
  for (const char* numero : {"950/2", "950/3"}) {
    auto b = BaixaSimples(numero, 100, 100);
    b.Antecipacoes = {{"AD9", 100, 0}};
    casos[1].push_back(b);
  }
  for (const auto& par : casos) {
    std::atomic<int> prontas{0};
    std::string erros[2];
    std::thread estacoes[2];
    for (int i = 0; i < 2; ++i)
      estacoes[i] = std::thread([&, i] {
        erros[i] = OutraEstacao([&] {
          const String lancto = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
          // Both start together (a station that failed to start lets the other go after a while).
          ++prontas;
          const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
          while (prontas < 2 && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
          Receber::GravaBaixa(par[size_t(i)], lancto);
        });
      });
    for (auto& t : estacoes) t.join();
    const int recusadas = int(erros[0].find("foi movimentada por outro usuário") != std::string::npos) +
                          int(erros[1].find("foi movimentada por outro usuário") != std::string::npos);
    EXPECT_EQ(recusadas, 1) << erros[0] << " / " << erros[1];
    EXPECT_TRUE(erros[0].empty() || erros[1].empty()) << erros[0] << " / " << erros[1];
  }
  EXPECT_EQ(Linhas("SELECT NUMERO, VALOR_PAGO FROM RECEBER_001 WHERE NUMERO IN ('950/1', 'AD9') ORDER BY NUMERO"),
            "950/1|1000,00\nAD9|100,00\n");
  EXPECT_EQ(Linhas("SELECT SUM(VALOR_PAGO) FROM RECEBER_001 WHERE NUMERO IN ('950/2', '950/3')"), "100,00\n");
  EXPECT_EQ(Conta("RECEBERB_001", "NUMERO = '950/1'"), 1);
  EXPECT_EQ(Conta("RECB_ANT_001"), 1);
}

VX_DB_SERVERS(BaixaTest);

}  // namespace
