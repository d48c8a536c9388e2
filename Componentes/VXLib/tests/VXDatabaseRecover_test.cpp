// Lost connections on both servers: the session of the connection is ended from a second one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VXDatabase.h"
#include "VXQuery.h"
#include "recover_support.h"
#include "support/testdb.h"
#include "vxquery_support.h"

using vcl::String;
using vxrecover::DerrubaSessao;
using vxrecover::SessaoId;

namespace {

class VXDatabaseRecoverTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    vxqtest::ConnectTo(db, Db().Params());
    admin = Connect();
    db.Driver()->ExecuteDirect("CREATE TABLE MOV (ID INTEGER NOT NULL PRIMARY KEY)");
    db.Commit();
    db.OnRecover = [this](vcl::TObject* s, vcl::TObject* i, const std::exception& e, TVXRecoverAction& a) {
      auto* de = dynamic_cast<const vcl::EDbError*>(&e);
      eventos.push_back(String("recover:") + (de ? std::to_string(int(de->Kind)) : "?"));
      EXPECT_EQ(s, &db);
      iniciador = i;
      if (!acoes.empty()) {
        a = acoes.front();
        acoes.erase(acoes.begin());
      }
    };
    db.OnRestored = [this](vcl::TObject*) { eventos.push_back("restored"); };
    db.OnLost = [this](vcl::TObject*) { eventos.push_back("lost"); };
    TVXCustomDatabase::SetEsperaReconexao([this](int ms) { esperas.push_back(ms); });
  }
  void TearDown() override { TVXCustomDatabase::SetEsperaReconexao(nullptr); }

  void Derruba() { DerrubaSessao(*admin, SessaoId(*db.Driver())); }
  std::vector<int64_t> Gravados() {
    auto cur = admin->Prepare("SELECT ID FROM MOV ORDER BY ID")->Open();
    std::vector<std::vector<vcl::Variant>> rows;
    cur->FetchAll(rows);
    admin->DefaultTransaction().Commit();
    std::vector<int64_t> ids;
    for (auto& r : rows) ids.push_back(r[0].GetInt());
    return ids;
  }
  void Insere(TVXQuery& q, int id) {
    q.SQL().SetText("INSERT INTO MOV (ID) VALUES (" + std::to_string(id) + ")");
    q.ExecSQL();
  }

  TVXDatabase db;
  std::unique_ptr<vcl::IDbConnection> admin;
  std::vector<String> eventos;
  std::vector<TVXRecoverAction> acoes;
  std::vector<int> esperas;
  vcl::TObject* iniciador = nullptr;
  const String kLost = "recover:" + std::to_string(int(vcl::TDbErrorKind::ConnectionLost));
};

// Without AutoReconnect and with the handler leaving the default, the loss closes the connection
// and the query raises the driver's lost-connection error.
TEST_P(VXDatabaseRecoverTest, DefaultFailsClosesAndReportsTheLoss) {
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("SELECT ID FROM MOV");
  Derruba();
  try {
    q.Open();
    FAIL() << "sem erro";
  } catch (const vcl::EDbError& e) {
    EXPECT_EQ(e.Kind, vcl::TDbErrorKind::ConnectionLost) << e.what();
  }
  EXPECT_EQ(eventos, (std::vector<String>{kLost, "lost"}));
  EXPECT_EQ(iniciador, &q);
  EXPECT_FALSE(db.Connected());
  EXPECT_THROW(q.Open(), vcl::EDatabaseError);  // stays closed until opened again
  db.Open();
  q.Open();
  EXPECT_EQ(q.RecordCount(), 0);
}

// Answering retry reconnects, fires OnRestored and runs the statement again: a read returns its
// rows and a write happens exactly once. The log switch survives the reconnect.
TEST_P(VXDatabaseRecoverTest, RetryReconnectsAndRepeatsTheStatement) {
  db.SetGravaLog(true);
  TVXQuery q;
  q.SetDatabase(&db);
  Insere(q, 1);
  db.CommitRetaining();
  const int64_t antes = SessaoId(*db.Driver());

  Derruba();
  acoes = {TVXRecoverAction::faRetry};
  q.SQL().SetText("SELECT ID FROM MOV");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(eventos, (std::vector<String>{kLost, "restored"}));
  EXPECT_NE(SessaoId(*db.Driver()), antes);
  EXPECT_TRUE(db.GravaLog);

  eventos.clear();
  Derruba();
  db.AutoReconnect = true;  // faDefault now means retry
  Insere(q, 2);
  EXPECT_EQ(eventos, (std::vector<String>{kLost, "restored"}));
  db.Commit();
  EXPECT_EQ(Gravados(), (std::vector<int64_t>{1, 2}));
  EXPECT_TRUE(esperas.empty());  // the first attempt succeeded: no pause
}

// Inside an operation the writes made before the loss died with the old session: the connection
// is restored but the statement is not repeated, so the operation fails as a whole.
TEST_P(VXDatabaseRecoverTest, AnOperationCutByTheLossFailsWhole) {
  db.AutoReconnect = true;
  TVXQuery q;
  q.SetDatabase(&db);
  const int64_t id = SessaoId(*db.Driver());
  try {
    TVXOperacao op(db);
    Insere(q, 1);
    DerrubaSessao(*admin, id);
    Insere(q, 2);
    db.CommitRetaining();
    FAIL() << "sem erro";
  } catch (const vcl::EDbError& e) {
    EXPECT_EQ(e.Kind, vcl::TDbErrorKind::ConnectionLost) << e.what();
  }
  EXPECT_EQ(eventos, (std::vector<String>{kLost, "restored"}));
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(db.NivelOperacao(), 0);
  EXPECT_TRUE(Gravados().empty());

  {  // the next operation works on the new session
    TVXOperacao op(db);
    Insere(q, 3);
    db.CommitRetaining();
  }
  EXPECT_EQ(Gravados(), (std::vector<int64_t>{3}));
}

// A handler that always answers retry against a server that no longer accepts the connection:
// the attempts are bounded, paused, and end in the configured message with the connection closed.
TEST_P(VXDatabaseRecoverTest, ReconnectAttemptsAreBounded) {
  db.MaxReconexoes = 3;
  db.IntervaloReconexao = 250;
  db.MensagemPerdaConexao = "Conexão perdida.";
  db.OnRecover = [this](vcl::TObject*, vcl::TObject*, const std::exception& e, TVXRecoverAction& a) {
    auto* de = dynamic_cast<const vcl::EDbError*>(&e);
    eventos.push_back(String("recover:") + (de ? std::to_string(int(de->Kind)) : "?"));
    a = TVXRecoverAction::faRetry;
  };
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("SELECT ID FROM MOV");
  Derruba();
  db.Database = IsFirebird() ? db.Database + ".nao-existe" : String("nao_existe_vx");  // reconnecting fails
  try {
    q.Open();
    FAIL() << "sem erro";
  } catch (const vcl::EDbError& e) {
    EXPECT_NE(String(e.what()).find("Conexão perdida."), String::npos) << e.what();
    EXPECT_EQ(e.Kind, vcl::TDbErrorKind::ConnectionLost);
  }
  const String kFalha = "recover:" + std::to_string(int(vcl::TDbErrorKind::Connection));
  EXPECT_EQ(eventos, (std::vector<String>{kLost, kFalha, kFalha, "lost"}));
  EXPECT_EQ(esperas, (std::vector<int>{250, 250}));
  EXPECT_FALSE(db.Connected());
}

// The abort actions close the connection and end the operation silently.
TEST_P(VXDatabaseRecoverTest, AbortActionsCloseAndAbort) {
  for (TVXRecoverAction acao : {TVXRecoverAction::faCloseAbort, TVXRecoverAction::faOfflineAbort}) {
    SCOPED_TRACE(int(acao));
    if (!db.Connected()) db.Open();
    eventos.clear();
    acoes = {acao};
    TVXQuery q;
    q.SetDatabase(&db);
    q.SQL().SetText("SELECT ID FROM MOV");
    Derruba();
    EXPECT_THROW(q.Open(), vcl::EAbort);
    EXPECT_EQ(eventos, (std::vector<String>{kLost, "lost"}));
    EXPECT_FALSE(db.Connected());
  }
}

// Errors that are no lost connection are left to the caller untouched.
TEST_P(VXDatabaseRecoverTest, OtherErrorsAreNotRecovered) {
  db.AutoReconnect = true;
  TVXQuery q;
  q.SetDatabase(&db);
  q.SQL().SetText("SELECT NADA FROM MOV");
  EXPECT_THROW(q.Open(), vcl::EDatabaseError);
  EXPECT_FALSE(db.TrataPerdaConexao(&q, vcl::EDbError("x", vcl::TDbErrorKind::Connection)));
  EXPECT_FALSE(db.TrataPerdaConexao(&q, vcl::EDatabaseError("x")));
  EXPECT_TRUE(eventos.empty());
  EXPECT_TRUE(db.Connected());
}

VX_DB_SERVERS(VXDatabaseRecoverTest);

}  // namespace
