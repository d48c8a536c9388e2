// Firebird through a server (TCP on 127.0.0.1): create, both address forms, statements,
// transactions, time-out and cancel, authentication and a connection killed by the server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "support/fbserver.h"
#include "support/testdb.h"
#include "vcl/dbdriver.h"

using namespace vcl;

namespace {

class FbServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string why = vxtest::FbServerSkipReason(&srv);
    if (!why.empty()) GTEST_SKIP() << why;
    ASSERT_FALSE(folder.Path().empty()) << "mkdtemp falhou";
    params.DriverID = "FB";
    params.Server = srv.Host;
    params.Port = srv.Port;
    params.UserName = srv.User;
    params.Password = srv.Password;
    params.Database = folder.File("servidor.fdb");
    auto con = CreateDbConnection("FB");
    TDbConnectParams create = params;
    create.PageSize = 4096;
    con->CreateDatabase(create);
    con->ExecuteDirect("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), VALOR NUMERIC(15,2))");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  std::unique_ptr<IDbConnection> Connect() {
    auto con = CreateDbConnection("FB");
    con->Open(params);
    return con;
  }
  static Variant One(IDbConnection& con, const String& sql) {
    auto cur = con.Prepare(sql)->Open();
    std::vector<Variant> row;
    if (!cur->Fetch(row)) return Variant();
    return row.at(0);
  }
  static int64_t Count(IDbConnection& con) {
    int64_t n = One(con, "SELECT COUNT(*) FROM ITEM").GetInt();
    con.DefaultTransaction().Commit();  // no snapshot kept across checks
    return n;
  }
  // Waits until a statement of another attachment waits for a lock.
  void WaitUntilBlocked(const String& start) {
    auto mon = Connect();
    auto st = mon->Prepare(
        "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
        "AND MON$SQL_TEXT STARTING WITH :T");
    st->SetParam("T", start);
    for (int i = 0; i < 2000; ++i) {
      std::vector<Variant> row;
      st->Open()->Fetch(row);
      mon->DefaultTransaction().Commit();
      if (row[0].GetInt() > 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    FAIL() << "o comando não chegou a esperar pelo bloqueio";
  }

  vxtest::FbServerInfo srv;
  vxtest::FbServerFolder folder;
  TDbConnectParams params;
};

TEST_F(FbServerTest, BothAddressFormsReachTheSameDatabaseOverTcp) {
  EXPECT_TRUE(std::filesystem::exists(params.Database)) << "o servidor não criou o arquivo";

  TDbConnectParams hostPort = params;  // "host/port:path" with the port inside the host
  hostPort.Server = srv.Host + "/" + std::to_string(srv.Port);
  hostPort.Port = 0;
  auto a = CreateDbConnection("FB");
  a->Open(hostPort);
  auto b = Connect();  // host and port apart
  for (IDbConnection* con : {a.get(), b.get()}) {
    EXPECT_EQ(One(*con, "SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') FROM RDB$DATABASE").GetText(), "TCPv4");
    EXPECT_EQ(One(*con, "SELECT RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') FROM RDB$DATABASE").GetText(), params.Database);
    con->DefaultTransaction().Commit();
  }
  a->ExecuteDirect("INSERT INTO ITEM (ID, NOME) VALUES (1, 'um')");
  a->DefaultTransaction().Commit();
  EXPECT_EQ(Count(*b), 1);
  EXPECT_TRUE(a->Ping());
  a->Close();
  EXPECT_FALSE(a->Connected());
  EXPECT_FALSE(a->Ping());
}

TEST_F(FbServerTest, ParametersAndValuesRoundTrip) {
  auto con = Connect();
  con->ExecuteDirect(
      "CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(30), VAL NUMERIC(15,2), DT DATE, "
      "TS TIMESTAMP, MEMO BLOB SUB_TYPE TEXT, BIN BLOB, FLAG BOOLEAN, BIG BIGINT, DBL DOUBLE PRECISION)");
  con->DefaultTransaction().Commit();
  const String longText(70000, 'x');
  const String binary("\0\x01\xff\x80 fim", 8);
  const TDateTime dia = 45292;           // 01/01/2024
  const TDateTime instante = 45292.5;    // 01/01/2024 12:00
  auto ins = con->Prepare(
      "INSERT INTO TIPOS VALUES (:ID, :TXT, :VAL, :DT, :TS, :MEMO, :BIN, :FLAG, :BIG, :DBL) RETURNING ID");
  ins->SetParam("ID", 1);
  ins->SetParam("TXT", "Ação Têxtil 'aspas'");
  ins->SetParam("VAL", Currency::FromRaw(123456700));  // 12345,67
  ins->SetParam("DT", Variant::FromDate(dia));
  ins->SetParam("TS", Variant::FromDate(instante));
  ins->SetParam("MEMO", longText);
  ins->SetParam("BIN", Bytes{binary});
  ins->SetParam("FLAG", true);
  ins->SetParam("BIG", int64_t(9000000000000000000LL));
  ins->SetParam("DBL", 0.1);
  std::vector<Variant> ret;
  ASSERT_TRUE(ins->Open()->Fetch(ret));
  EXPECT_EQ(ret[0].GetInt(), 1);
  ins->ClearParams();
  ins->SetParam("ID", 2);
  ins->Execute();  // every other column NULL
  con->DefaultTransaction().Commit();

  auto sel = con->Prepare("SELECT TXT, VAL, DT, TS, MEMO, BIN, FLAG, BIG, DBL FROM TIPOS WHERE ID = ?");
  sel->SetParam(0, 1);
  std::vector<Variant> row;
  ASSERT_TRUE(sel->Open()->Fetch(row));
  EXPECT_EQ(row[0].GetText(), "Ação Têxtil 'aspas'");
  EXPECT_EQ(row[1].AsCurrency().raw, 123456700);
  EXPECT_EQ(row[2].GetDate(), dia);
  EXPECT_EQ(row[3].GetDate(), instante);
  EXPECT_EQ(row[4].GetText(), longText);
  EXPECT_EQ(row[5].AsBytes(), binary);
  EXPECT_TRUE(row[6].GetBool());
  EXPECT_EQ(row[7].GetInt(), 9000000000000000000LL);
  EXPECT_DOUBLE_EQ(row[8].GetFloat(), 0.1);
  sel->SetParam(0, 2);
  ASSERT_TRUE(sel->Open()->Fetch(row));
  for (size_t i = 0; i < row.size(); ++i) EXPECT_TRUE(row[i].IsNull()) << "coluna " << i;
  con->DefaultTransaction().Commit();
}

TEST_F(FbServerTest, TransactionsCommitRollBackAndKeepCursors) {
  auto a = Connect();
  auto b = Connect();
  auto ins = a->Prepare("INSERT INTO ITEM (ID, NOME) VALUES (:ID, :NOME)");
  auto insert = [&](int id) {
    ins->SetParam("ID", id);
    ins->SetParam("NOME", "item " + std::to_string(id));
    ins->Execute();
  };
  IDbTransaction& tx = a->DefaultTransaction();
  insert(1);
  EXPECT_TRUE(tx.InTransaction());
  EXPECT_EQ(Count(*b), 0);
  tx.CommitRetaining();
  EXPECT_TRUE(tx.InTransaction());
  EXPECT_EQ(Count(*b), 1);
  insert(2);
  tx.Savepoint("SP1");
  insert(3);
  tx.RollbackToSavepoint("SP1");
  tx.Commit();
  EXPECT_EQ(Count(*b), 2);
  insert(4);
  tx.Rollback();
  EXPECT_FALSE(tx.InTransaction());
  EXPECT_EQ(Count(*b), 2);
  EXPECT_THROW(insert(1), EDbError);  // key violation; the transaction goes on
  insert(5);
  tx.Commit();
  EXPECT_EQ(Count(*b), 3);

  // A second transaction of the same connection, and a cursor that outlives a hard commit while
  // the server still holds most of its rows.
  auto other = a->CreateTransaction();
  auto fill = a->Prepare("INSERT INTO ITEM (ID, NOME) VALUES (:ID, 'lote')", other.get());
  for (int id = 100; id < 1100; ++id) {
    fill->SetParam("ID", id);
    fill->Run();
  }
  EXPECT_EQ(Count(*b), 3);
  other->Commit();
  EXPECT_EQ(Count(*b), 1003);
  EXPECT_EQ(fill->RowsAffected(), 1);  // asked of the server after the commit
  auto cur = a->Prepare("SELECT ID FROM ITEM ORDER BY ID")->Open();
  std::vector<Variant> row;
  ASSERT_TRUE(cur->Fetch(row));
  EXPECT_EQ(row[0].GetInt(), 1);
  tx.Commit();
  std::vector<std::vector<Variant>> rest;
  cur->FetchAll(rest);
  ASSERT_EQ(rest.size(), 1002u);
  EXPECT_EQ(rest.back()[0].GetInt(), 1099);
}

TEST_F(FbServerTest, TimeOutCancelsTheStatementAndTheConnectionGoesOn) {
  auto a = Connect();
  auto b = Connect();
  a->ExecuteDirect("INSERT INTO ITEM (ID, NOME) VALUES (1, 'um')");
  a->DefaultTransaction().Commit();
  a->ExecuteDirect("UPDATE ITEM SET NOME = 'a' WHERE ID = 1");  // a holds the row's lock
  auto upd = b->Prepare("UPDATE ITEM SET NOME = 'b' WHERE ID = 1");
  upd->SetTimeout(300);
  try {
    upd->Execute();
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::Timeout) << e.what();
    EXPECT_NE(String(e.what()).find("TIMEOUT EXPIRED"), String::npos) << e.what();
  }
  a->DefaultTransaction().Commit();
  upd->SetTimeout(0);
  EXPECT_EQ(upd->Execute(), 1);
  b->DefaultTransaction().Commit();
  EXPECT_TRUE(b->Ping());

  // A long query (no lock involved) is cancelled by the time-out as well.
  auto heavy = b->Prepare("SELECT COUNT(*) FROM RDB$FIELDS F1, RDB$FIELDS F2, RDB$FIELDS F3, RDB$FIELDS F4");
  heavy->SetTimeout(200);
  try {
    heavy->Open();
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::Timeout) << e.what();
  }
  EXPECT_EQ(One(*b, "SELECT NOME FROM ITEM WHERE ID = 1").GetText(), "b");
}

TEST_F(FbServerTest, CancelFromAnotherThreadIsNoTimeout) {
  auto a = Connect();
  auto b = Connect();
  a->ExecuteDirect("INSERT INTO ITEM (ID, NOME) VALUES (1, 'um')");
  a->DefaultTransaction().Commit();
  a->ExecuteDirect("UPDATE ITEM SET NOME = 'a' WHERE ID = 1");
  auto waiter = std::async(std::launch::async, [&] { b->ExecuteDirect("UPDATE ITEM SET NOME = 'b' WHERE ID = 1"); });
  WaitUntilBlocked("UPDATE ITEM");
  b->Cancel();
  try {
    waiter.get();
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::Cancelled) << e.what();
    EXPECT_EQ(String(e.what()).find("TIMEOUT"), String::npos) << e.what();
  }
  EXPECT_TRUE(b->Ping());
  a->DefaultTransaction().Rollback();
  EXPECT_EQ(One(*b, "SELECT NOME FROM ITEM WHERE ID = 1").GetText(), "um");
}

TEST_F(FbServerTest, BadCredentialsAndAbsentServerAreConnectionErrors) {
  struct Case {
    const char* what;
    TDbConnectParams p;
  };
  TDbConnectParams wrongPass = params;
  wrongPass.Password = params.Password + "x";
  TDbConnectParams wrongUser = params;
  wrongUser.UserName = "NINGUEM";
  TDbConnectParams noFile = params;
  noFile.Database = folder.File("nao-existe.fdb");
  TDbConnectParams closedPort = params;
  closedPort.Port = 1;  // nothing listens there
  for (const Case& c : {Case{"senha errada", wrongPass}, Case{"usuário desconhecido", wrongUser},
                        Case{"arquivo inexistente", noFile}, Case{"porta fechada", closedPort}}) {
    auto con = CreateDbConnection("FB");
    try {
      con->Open(c.p);
      ADD_FAILURE() << c.what << ": sem erro";
    } catch (const EDbError& e) {
      EXPECT_EQ(e.Kind, TDbErrorKind::Connection) << c.what << ": " << e.what();
      EXPECT_EQ(String(e.what()).find(wrongPass.Password), String::npos) << c.what << ": a senha aparece no erro";
    }
    EXPECT_FALSE(con->Connected()) << c.what;
  }
}

TEST_F(FbServerTest, AttachmentKilledByTheServerIsALostConnection) {
  auto victim = Connect();
  int64_t id = One(*victim, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").GetInt();
  victim->DefaultTransaction().Commit();
  auto admin = Connect();
  auto kill = admin->Prepare("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
  kill->SetParam("ID", id);
  EXPECT_EQ(kill->Execute(), 1);
  admin->DefaultTransaction().Commit();
  try {
    One(*victim, "SELECT COUNT(*) FROM ITEM");
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::ConnectionLost) << e.what();
  }
  EXPECT_FALSE(victim->Ping());
  victim->Close();  // closing what the server already dropped does no harm
  EXPECT_FALSE(victim->Connected());
  victim->Open(params);
  EXPECT_EQ(Count(*victim), 0);
}

// The time-out also covers the work a query does before its first row, embedded as well.
TEST(FbEmbeddedTimeout, LongQueryIsCancelledBeforeItsFirstRow) {
  auto db = vxtest::TestDatabase::Create(TServerKind::Firebird);
  auto con = db->Connect();
  auto heavy = con->Prepare("SELECT COUNT(*) FROM RDB$FIELDS F1, RDB$FIELDS F2, RDB$FIELDS F3, RDB$FIELDS F4");
  heavy->SetTimeout(200);
  try {
    heavy->Open();
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::Timeout) << e.what();
  }
  auto quick = con->Prepare("SELECT COUNT(*) FROM RDB$DATABASE");
  quick->SetTimeout(5000);
  std::vector<Variant> row;
  ASSERT_TRUE(quick->Open()->Fetch(row));
  EXPECT_EQ(row[0].GetInt(), 1);
}

}  // namespace
