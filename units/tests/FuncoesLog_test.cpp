// The audit log and the record locks of orders and quotations.
#include <chrono>
#include <thread>

#include "Funcoes/Banco.h"
#include "funcoes_fixture.h"
#include "vcl/forms.h"

using namespace Funcoes;

class FuncoesLogTest : public FuncoesDbTest {
protected:
  std::string Log(const std::string& coluna, const std::string& chave) {
    return Valor("SELECT " + coluna + " FROM LOG WHERE CHAVE = '" + chave + "'");
  }
};

TEST_P(FuncoesLogTest, GeraLogWritesAndCommitsTheRow) {
  vcl::TForm form(nullptr);
  form.SetName("FmCadastroDePedidosDeVendaComUmNomeMuitoComprido1234");
  GeraLog("Cadastro ação", "inclusão do pedido d'água", oplInclusao, "000123", &form);
  EXPECT_EQ(Log("USUARIO", "000123"), "JOAO");
  EXPECT_EQ(Log("TELA", "000123"), "CADASTRO AÇÃO");
  EXPECT_EQ(Log("DESCRICAO", "000123"), "INCLUSÃO DO PEDIDO D´ÁGUA");
  EXPECT_EQ(Log("EMPRESA", "000123"), "_001");
  EXPECT_EQ(Log("OPERACAO", "000123"), "Inclusão");
  EXPECT_EQ(Log("FORMULARIO", "000123"), std::string(form.Name(), 0, 45));
  EXPECT_NE(Log("DATA", "000123"), "");
  EXPECT_NE(Log("HORA", "000123"), "");

  vcl::TComponent naoForm(nullptr);
  naoForm.SetName("NaoForm");
  GeraLog("PEDIDO", "X", oplMovimentacao, "000124", &naoForm);  // an object that is no form
  EXPECT_EQ(Log("FORMULARIO", "000124"), "");
  // No form given: the active one, if any.
  vcl::TCustomForm* ativa = vcl::Screen->ActiveForm();
  GeraLog("PEDIDO", "X", oplMovimentacao, "000125");
  EXPECT_EQ(Log("FORMULARIO", "000125"), ativa ? std::string(ativa->Name(), 0, 45) : std::string());
  EXPECT_EQ(Log("OPERACAO", "000124"), "Movimentação");
  EXPECT_EQ(TextoOperacaoLog(oplAlteracao), "Alteração");
  EXPECT_EQ(TextoOperacaoLog(oplExclusao), "Exclusão");
}

TEST_P(FuncoesLogTest, LogRowsVanishWithAFailedOperation) {
  try {
    TVXOperacao op(*db);
    db->Driver()->ExecuteDirect("INSERT INTO PEDIDO_001 (NUMERO) VALUES ('000001')", &db->Transaction()->Handle());
    GeraLog("PEDIDO", "INCLUSAO DO PEDIDO", oplInclusao, "000001");
    throw vcl::Exception("falha na gravação dos itens");
  } catch (const vcl::Exception&) {
  }
  db->CommitRetaining();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001"), "0");

  {
    TVXOperacao op(*db);
    db->Driver()->ExecuteDirect("INSERT INTO PEDIDO_001 (NUMERO) VALUES ('000002')", &db->Transaction()->Handle());
    GeraLog("PEDIDO", "INCLUSAO DO PEDIDO", oplInclusao, "000002");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "0");  // committed when the operation ends
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PEDIDO_001"), "1");
}

// An audit row carries the time of its own action: two saves of one session two seconds apart,
// with a read between them as a screen makes, are two seconds apart in LOG (on PostgreSQL the
// transaction's start would give the first save's time to both).
TEST_P(FuncoesLogTest, GeraLogCarriesTheTimeOfTheAction) {
  auto momento = [&](const char* chave) {
    auto c = Connect();
    auto st = c->Prepare("SELECT DATA, HORA FROM LOG WHERE CHAVE = :C");
    st->SetParam("C", chave);
    std::vector<vcl::Variant> r;
    EXPECT_TRUE(st->Open()->Fetch(r)) << chave;
    c->DefaultTransaction().Commit();
    return r.size() == 2 ? vcl::DateOf(r[0].GetDate()) + vcl::TimeOf(r[1].GetDate()) : 0.0;
  };
  GeraLog("PEDIDO", "PRIMEIRA", oplInclusao, "000301");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(Funcoes::bd::Abre(*db, "SELECT OPERACAO FROM LOG WHERE CHAVE = :C", {{"C", "000301"}}).Linhas.size(), 1u);
  GeraLog("PEDIDO", "SEGUNDA", oplAlteracao, "000302");
  const double segundos = (momento("000302") - momento("000301")) * 86400.0;
  EXPECT_GE(segundos, 1.5);
  EXPECT_LT(segundos, 60.0);
}

// PostgreSQL: after a save (an operation with its audit row) the session's connection is idle,
// holding no transaction, so that maintenance on a table the session read runs at once.
TEST_P(FuncoesLogTest, SaveLeavesTheConnectionIdle) {
  if (IsFirebird()) GTEST_SKIP() << "PostgreSQL's own";
  std::vector<vcl::Variant> r;
  ASSERT_TRUE(db->Driver()->Prepare("SELECT pg_backend_pid()")->Open()->Fetch(r));
  const int64_t pid = r[0].GetInt();
  EXPECT_EQ(BuscaChave("PEDIDO", "NUMERO", "NUMERO", "000001").AsString(), "");  // the session reads PEDIDO
  {
    TVXOperacao op(*db);
    Funcoes::bd::Executa(*db, "INSERT INTO PEDIDO_001 (NUMERO) VALUES ('000001')");
    GeraLog("PEDIDO", "INCLUSAO DO PEDIDO", oplInclusao, "000001");
  }
  EXPECT_EQ(Valor("SELECT state FROM pg_stat_activity WHERE pid = " + std::to_string(pid)), "idle");
  auto manutencao = Connect();
  manutencao->ExecuteDirect("SET lock_timeout = '10s'");
  EXPECT_NO_THROW(manutencao->ExecuteDirect("ALTER TABLE PEDIDO_001 ADD OBS_MANUTENCAO VARCHAR(10)"));
  manutencao->DefaultTransaction().Commit();
  EXPECT_EQ(BuscaChave("PEDIDO", "NUMERO", "NUMERO", "000001").AsString(), "000001");
}

TEST_P(FuncoesLogTest, GeraLogShortFormDoesNotCommit) {
  Gera_Log("pedido", "saída");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG"), "0");
  db->CommitRetaining();
  EXPECT_EQ(Valor("SELECT TELA FROM LOG"), "PEDIDO");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG"), "SAÍDA");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE OPERACAO IS NULL AND HORA IS NOT NULL"), "1");
}

TEST_P(FuncoesLogTest, OrderLocksNameTheirHolder) {
  for (auto n : {"000001", "000002"}) Sql(std::string("INSERT INTO PEDIDO_001 (NUMERO, LOCADO) VALUES ('") + n + "', '0')");
  Sql("INSERT INTO PEDIDO_001 (NUMERO, LOCADO) VALUES ('000003', 'JOAO')");  // left by an earlier run
  vcl::TScriptedUIDriver ui;
  auto locado = [&](const char* n) { return Valor(std::string("SELECT LOCADO FROM PEDIDO_001 WHERE NUMERO = '") + n + "'"); };

  EXPECT_FALSE(PedidoLocado("000001", "1"));
  EXPECT_EQ(locado("000001"), "JOAO");
  EXPECT_EQ(sPedidoLocado, "000001");
  EXPECT_FALSE(PedidoLocado("000001", "1"));  // already held here
  EXPECT_FALSE(PedidoLocado("000002", "1"));  // releases the first
  EXPECT_EQ(locado("000001"), "0");
  EXPECT_EQ(locado("000002"), "JOAO");
  EXPECT_TRUE(ui.Shown.empty());

  EXPECT_TRUE(PedidoLocado("000003", "1"));
  EXPECT_EQ(ui.Last().Text, "Pedido em alteracão por JOAO. Tente novamente mais tarde.");
  EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
  EXPECT_EQ(sPedidoLocado, "000002");  // still held

  // Another workstation.
  vUsuario = "ANA";
  sPedidoLocado = "";
  EXPECT_TRUE(PedidoLocado("000002", "1"));
  EXPECT_EQ(locado("000002"), "JOAO");

  vUsuario = "JOAO";
  sPedidoLocado = "000002";
  EXPECT_FALSE(PedidoLocado("000002", "0"));
  EXPECT_EQ(locado("000002"), "0");
  EXPECT_EQ(sPedidoLocado, "");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE CHAVE = '000002'"), "DESALOCAÇÃO DO PEDIDO 000002");
  EXPECT_EQ(Valor("SELECT OPERACAO FROM LOG WHERE CHAVE = '000002'"), "Movimentação");
  EXPECT_EQ(Valor("SELECT TELA FROM LOG WHERE CHAVE = '000002'"), "PEDIDO");
}

TEST_P(FuncoesLogTest, QuotationLocksWorkTheSameWay) {
  Sql("INSERT INTO ORCAMENTO_001 (NUMERO, LOCADO) VALUES ('10', NULL)");
  vcl::TScriptedUIDriver ui;
  EXPECT_FALSE(OrcamentoLocado("10", "1"));
  EXPECT_EQ(sOrcamentoLocado, "10");
  vUsuario = "ANA";
  sOrcamentoLocado = "";
  EXPECT_TRUE(OrcamentoLocado("10", "1"));
  EXPECT_EQ(ui.Last().Text, "Orçamento em alteracão por JOAO. Tente novamente mais tarde.");
  EXPECT_FALSE(OrcamentoLocado("10", "0"));
  EXPECT_EQ(Valor("SELECT LOCADO FROM ORCAMENTO_001"), "0");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'ORCAMENTO'"), "DESALOCACAO DO ORCAMENTO 10");
}

VX_DB_SERVERS(FuncoesLogTest);

// The change-log viewer.
#include "Funcoes/ConsultaLog.h"
#include "vcl/memds.h"

class FuncoesConsultaLogTest : public FuncoesDbTest {
protected:
  void Linha(const char* data, const char* hora, const char* tela, const char* descricao, const char* empresa,
             const char* chave) {
    Sql(std::string("INSERT INTO LOG (USUARIO, DATA, HORA, TELA, DESCRICAO, EMPRESA, CHAVE, OPERACAO) VALUES ('JOAO', '") +
        data + "', '" + hora + "', '" + tela + "', '" + descricao + "', '" + empresa + "', '" + chave + "', 'Inclusão')");
  }
  // Opens the viewer and returns its rows as "TELA DESCRICAO EMPRESA".
  std::vector<std::string> Mostra(const std::string& telas, const std::string& chave, bool todas) {
    vcl::TScriptedUIDriver ui;
    std::vector<std::string> linhas;
    ui.AnswerModal([&](vcl::TCustomForm& f) {
      EXPECT_EQ(f.Caption(), "Consulta Alterações");
      auto& v = dynamic_cast<TFmConsultaLog&>(f);
      EXPECT_EQ(v.tbLog->Fields().Fields(0)->FieldName(), "Usuario");
      for (v.tbLog->First(); !v.tbLog->Eof(); v.tbLog->Next())
        linhas.push_back(v.tbLog->FieldByName("Tela")->AsString() + " " + v.tbLog->FieldByName("Descricao")->AsString() +
                         " " + v.tbLog->FieldByName("Empresa")->AsString());
      f.Close();
    });
    AcessaLog(telas, chave, todas);
    EXPECT_EQ(ui.Pending(), 0);
    return linhas;
  }
};

TEST_P(FuncoesConsultaLogTest, ListsTheScreensRowsOfTheKeyOldestFirst) {
  Linha("2024-03-02", "08:00:00", "NOTA", "FATURAMENTO", "_001", "100");
  Linha("2024-03-01", "17:30:00", "PEDIDO", "ALTERACAO", "_001", "100");
  Linha("2024-03-01", "09:15:00", "PEDIDO", "INCLUSAO", "_001", "100");
  Linha("2024-03-03", "10:00:00", "PEDIDO", "OUTRA EMPRESA", "_002", "100");
  Linha("2024-03-01", "10:00:00", "PEDIDO", "OUTRA CHAVE", "_001", "101");
  Linha("2024-03-01", "10:00:00", "ESTOQUE", "OUTRA TELA", "_001", "100");

  EXPECT_EQ(Mostra("PEDIDO", "100", false),
            (std::vector<std::string>{"PEDIDO INCLUSAO _001", "PEDIDO ALTERACAO _001"}));
  EXPECT_EQ(Mostra("PEDIDO;NOTA", "100", false),
            (std::vector<std::string>{"PEDIDO INCLUSAO _001", "PEDIDO ALTERACAO _001", "NOTA FATURAMENTO _001"}));
  EXPECT_EQ(Mostra("PEDIDO", "100", true),
            (std::vector<std::string>{"PEDIDO INCLUSAO _001", "PEDIDO ALTERACAO _001", "PEDIDO OUTRA EMPRESA _002"}));
  EXPECT_TRUE(Mostra("PEDIDO", "x' OR '1'='1", true).empty());
  EXPECT_NE(vcl::FindClassInfo("TFmConsultaLog"), nullptr);
}

VX_DB_SERVERS(FuncoesConsultaLogTest);
