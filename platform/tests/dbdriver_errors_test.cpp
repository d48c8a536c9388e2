// Normalised error texts and kinds: key violations, lock conflicts, time-outs, cancel, connection.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "support/testdb.h"

using namespace vcl;

namespace {

class DbErrorsTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    a = Connect();
    b = Connect();
    a->ExecuteDirect("CREATE TABLE CONTA (ID INTEGER NOT NULL PRIMARY KEY, SALDO INTEGER)");
    a->DefaultTransaction().Commit();  // Firebird uses a new table only after its commit
    a->ExecuteDirect("INSERT INTO CONTA VALUES (1, 0)");
    a->DefaultTransaction().Commit();
  }
  // Waits until a statement of another connection waits for a lock.
  void WaitUntilBlocked() {
    auto mon = Connect();
    String sql = IsFirebird()
                     ? "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
                       "CURRENT_CONNECTION AND MON$SQL_TEXT STARTING WITH 'UPDATE CONTA'"
                     : "SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'";
    for (int i = 0; i < 2000; ++i) {
      auto cur = mon->Prepare(sql)->Open();
      std::vector<Variant> row;
      cur->Fetch(row);
      mon->DefaultTransaction().Commit();
      if (row[0].GetInt() > 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    FAIL() << "o comando não chegou a esperar pelo bloqueio";
  }
  std::unique_ptr<IDbConnection> a, b;
};

TEST_P(DbErrorsTest, KeyViolationSaysPrimary) {
  try {
    a->ExecuteDirect("INSERT INTO CONTA VALUES (1, 5)");
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::UniqueViolation);
    EXPECT_NE(String(e.what()).find("PRIMARY"), String::npos) << e.what();
    EXPECT_EQ(e.ServerCode, IsFirebird() ? "335544665" : "23505");
    EXPECT_FALSE(e.ServerMessage.empty());
  }
}

// A null in a NOT NULL column is its own kind, and the server's text names the column.
TEST_P(DbErrorsTest, NullInANotNullColumnNamesTheColumn) {
  try {
    a->ExecuteDirect("INSERT INTO CONTA (ID, SALDO) VALUES (NULL, 5)");
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::NotNull) << e.what();
    EXPECT_NE(UpperCase(e.ServerMessage).find("\"ID\""), String::npos) << e.ServerMessage;
  }
  try {
    a->ExecuteDirect("INSERT INTO CONTA VALUES (1, 5)");  // any other violation keeps its kind
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_NE(e.Kind, TDbErrorKind::NotNull);
  }
}

TEST_P(DbErrorsTest, StatementTimeOutSaysTimeoutExpiredAndConnectionStaysUsable) {
  a->ExecuteDirect("UPDATE CONTA SET SALDO = 1 WHERE ID = 1");  // row locked by a's open transaction
  auto upd = b->Prepare("UPDATE CONTA SET SALDO = 2 WHERE ID = 1");
  upd->SetTimeout(300);
  try {
    upd->Execute();
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::Timeout);
    EXPECT_NE(String(e.what()).find("TIMEOUT EXPIRED"), String::npos) << e.what();
  }
  a->DefaultTransaction().Commit();
  upd->SetTimeout(0);
  EXPECT_EQ(upd->Execute(), 1);  // the same statement and transaction go on
  auto fast = b->Prepare("SELECT SALDO FROM CONTA");
  fast->SetTimeout(5000);
  std::vector<Variant> row;
  ASSERT_TRUE(fast->Open()->Fetch(row));
  EXPECT_EQ(row[0].GetInt(), 2);
  b->DefaultTransaction().Commit();
}

TEST_P(DbErrorsTest, LockConflictSaysDeadlock) {
  a->ExecuteDirect("UPDATE CONTA SET SALDO = 1 WHERE ID = 1");
  if (IsFirebird()) {
    // b waits for a's lock; a commits; b's update then conflicts.
    auto waiter = std::async(std::launch::async, [&] { b->ExecuteDirect("UPDATE CONTA SET SALDO = 2 WHERE ID = 1"); });
    WaitUntilBlocked();
    a->DefaultTransaction().Commit();
    try {
      waiter.get();
      FAIL() << "sem erro";
    } catch (const EDbError& e) {
      EXPECT_EQ(e.Kind, TDbErrorKind::Deadlock);
      EXPECT_NE(UpperCase(e.what()).find("DEADLOCK"), String::npos) << e.what();
    }
  } else {
    try {
      b->ExecuteDirect("SELECT * FROM CONTA WHERE ID = 1 FOR UPDATE NOWAIT");
      FAIL() << "sem erro";
    } catch (const EDbError& e) {
      EXPECT_EQ(e.Kind, TDbErrorKind::Deadlock);
      EXPECT_NE(String(e.what()).find("DEADLOCK"), String::npos) << e.what();
    }
  }
}

TEST_P(DbErrorsTest, CancelFromAnotherThreadStopsTheStatement) {
  a->ExecuteDirect("UPDATE CONTA SET SALDO = 1 WHERE ID = 1");
  auto waiter = std::async(std::launch::async, [&] { b->ExecuteDirect("UPDATE CONTA SET SALDO = 2 WHERE ID = 1"); });
  WaitUntilBlocked();
  b->Cancel();
  try {
    waiter.get();
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::Cancelled) << e.what();
    EXPECT_EQ(String(e.what()).find("TIMEOUT"), String::npos);
  }
  EXPECT_TRUE(b->Ping());
}

TEST_P(DbErrorsTest, UnreachableDatabaseIsAConnectionError) {
  TDbConnectParams p = Db().Params();
  if (IsFirebird()) p.Database += ".nao-existe";
  else p.Database = "nao_existe_vx";
  auto con = CreateDbConnection(p.DriverID);
  try {
    con->Open(p);
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::Connection) << e.what();
  }
  EXPECT_FALSE(con->Connected());
  EXPECT_FALSE(con->Ping());
}

VX_DB_SERVERS(DbErrorsTest);

}  // namespace
