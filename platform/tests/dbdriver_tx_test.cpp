// Transactions: visibility, retaining ends, cursors across ends, savepoints, failed statements.
#include <gtest/gtest.h>

#include "support/testdb.h"

using namespace vcl;

namespace {

class DbTxTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    a = Connect();
    b = Connect();
    a->ExecuteDirect("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
    a->DefaultTransaction().Commit();
  }
  static int64_t Count(IDbConnection& con) {
    auto cur = con.Prepare("SELECT COUNT(*) FROM ITEM")->Open();
    std::vector<Variant> row;
    cur->Fetch(row);
    // A reader must not hold its snapshot across checks.
    con.DefaultTransaction().Commit();
    return row[0].GetInt();
  }
  static void Insert(IDbConnection& con, int id) {
    auto st = con.Prepare("INSERT INTO ITEM (ID, NOME) VALUES (:ID, :NOME)");
    st->SetParam("ID", id);
    st->SetParam("NOME", "item " + std::to_string(id));
    st->Execute();
  }
  std::unique_ptr<IDbConnection> a, b;
};

TEST_P(DbTxTest, RetainingEndsKeepTheTransactionAndSetVisibility) {
  IDbTransaction& tx = a->DefaultTransaction();
  EXPECT_FALSE(tx.InTransaction());
  Insert(*a, 1);  // starts the transaction by itself
  EXPECT_TRUE(tx.InTransaction());
  EXPECT_EQ(Count(*b), 0);
  tx.CommitRetaining();
  EXPECT_TRUE(tx.InTransaction());
  EXPECT_EQ(Count(*b), 1);
  Insert(*a, 2);
  tx.RollbackRetaining();
  EXPECT_TRUE(tx.InTransaction());
  EXPECT_EQ(Count(*a), 1);  // Count commits a's transaction
  EXPECT_FALSE(tx.InTransaction());
  Insert(*a, 3);
  tx.Rollback();
  EXPECT_FALSE(tx.InTransaction());
  EXPECT_EQ(Count(*b), 1);
}

TEST_P(DbTxTest, OpenCursorSurvivesCommitAndRollback) {
  for (int i = 1; i <= 300; ++i) Insert(*a, i);
  a->DefaultTransaction().Commit();
  for (bool commit : {true, false}) {
    auto cur = a->Prepare("SELECT ID FROM ITEM ORDER BY ID")->Open();
    std::vector<Variant> row;
    ASSERT_TRUE(cur->Fetch(row));
    EXPECT_EQ(row[0].GetInt(), 1);
    if (commit) a->DefaultTransaction().Commit();
    else a->DefaultTransaction().Rollback();
    std::vector<std::vector<Variant>> rest;
    cur->FetchAll(rest);
    ASSERT_EQ(rest.size(), 299u) << (commit ? "commit" : "rollback");
    EXPECT_EQ(rest.back()[0].GetInt(), 300);
  }
}

TEST_P(DbTxTest, FailedStatementLeavesTheTransactionUsable) {
  Insert(*a, 1);
  EXPECT_THROW(Insert(*a, 1), EDbError);
  EXPECT_THROW(a->ExecuteDirect("INSERT INTO NAO_EXISTE VALUES (1)"), EDbError);  // fails at prepare
  Insert(*a, 2);
  a->DefaultTransaction().Commit();
  EXPECT_EQ(Count(*b), 2);
}

TEST_P(DbTxTest, SavepointsUndoOnlyLaterWork) {
  IDbTransaction& tx = a->DefaultTransaction();
  Insert(*a, 1);
  tx.Savepoint("SP1");
  Insert(*a, 2);
  tx.Savepoint("SP2");
  Insert(*a, 3);
  tx.RollbackToSavepoint("SP1");
  tx.ReleaseSavepoint("SP1");
  Insert(*a, 4);
  tx.Commit();
  auto cur = b->Prepare("SELECT ID FROM ITEM ORDER BY ID")->Open();
  std::vector<std::vector<Variant>> rows;
  cur->FetchAll(rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].GetInt(), 1);
  EXPECT_EQ(rows[1][0].GetInt(), 4);
}

TEST_P(DbTxTest, AutoCommitAndSeparateTransactions) {
  a->DefaultTransaction().SetAutoCommit(true);
  Insert(*a, 1);
  EXPECT_FALSE(a->DefaultTransaction().InTransaction());
  EXPECT_EQ(Count(*b), 1);
  a->DefaultTransaction().SetAutoCommit(false);

  auto own = a->CreateTransaction();
  auto st = a->Prepare("INSERT INTO ITEM (ID) VALUES (:ID)", own.get());
  st->SetParam("ID", 2);
  st->Execute();
  EXPECT_TRUE(own->InTransaction());
  EXPECT_FALSE(a->DefaultTransaction().InTransaction());
  own->Commit();
  EXPECT_EQ(Count(*b), 2);
}

// Runs leave their count of affected rows with the statement; it is asked for when read, which
// may be after the transaction ended, and it outlives the connection.
TEST_P(DbTxTest, RowsAffectedIsTheLastRunsCountReadWhenAsked) {
  for (int i = 1; i <= 3; ++i) Insert(*a, i);
  auto upd = a->Prepare("UPDATE ITEM SET NOME = 'x' WHERE ID <= :N");
  EXPECT_EQ(upd->RowsAffected(), 0);  // before any run
  upd->SetParam("N", 2);
  upd->Run();
  a->DefaultTransaction().Commit();
  EXPECT_EQ(upd->RowsAffected(), 2);
  EXPECT_EQ(upd->RowsAffected(), 2);
  upd->SetParam("N", 3);
  upd->Run();
  upd->SetParam("N", 0);
  upd->Run();
  EXPECT_EQ(upd->RowsAffected(), 0);  // the last run's
  a->DefaultTransaction().SetAutoCommit(true);
  upd->SetParam("N", 3);
  upd->Run();
  EXPECT_FALSE(a->DefaultTransaction().InTransaction());
  EXPECT_EQ(upd->RowsAffected(), 3);
  a->DefaultTransaction().SetAutoCommit(false);
  auto sel = a->Prepare("SELECT ID FROM ITEM");
  sel->Open();
  EXPECT_EQ(sel->RowsAffected(), 0);
  EXPECT_EQ(a->ExecuteDirect("DELETE FROM ITEM WHERE ID > 1"), 2);
  upd->SetParam("N", 1);
  upd->Run();
  a->Close();
  EXPECT_EQ(upd->RowsAffected(), 1);
}

TEST_P(DbTxTest, CloseRollsBackAndOldStatementsRefuseToRun) {
  auto st = a->Prepare("INSERT INTO ITEM (ID) VALUES (:ID)");
  st->SetParam("ID", 1);
  st->Execute();
  a->Close();
  EXPECT_FALSE(a->Connected());
  EXPECT_EQ(Count(*b), 0);
  try {
    st->Execute();
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::Usage);
  }
  a.reset();  // a statement outliving its connection is freed safely
  st.reset();
}

// PostgreSQL: a plain query runs on its own and the first statement that writes or locks opens the
// server's transaction, which every end closes, retaining ones too. An idle connection so holds no
// transaction and no lock (maintenance runs at once beside it), while for the code the transaction
// stays active and sees its own work.
TEST_P(DbTxTest, IdleConnectionHoldsNoTransactionOnPostgres) {
  if (IsFirebird()) GTEST_SKIP() << "PostgreSQL's own";
  std::vector<Variant> row;
  ASSERT_TRUE(a->Prepare("SELECT pg_backend_pid()")->Open()->Fetch(row));
  const int64_t pid = row[0].GetInt();
  auto estado = [&] {
    auto st = b->Prepare("SELECT state FROM pg_stat_activity WHERE pid = :P");
    st->SetParam("P", pid);
    std::vector<Variant> r;
    EXPECT_TRUE(st->Open()->Fetch(r));
    b->DefaultTransaction().Commit();
    return r.empty() ? std::string() : r[0].AsString();
  };
  auto manutencao = [&](const std::string& ddl) {
    b->ExecuteDirect("SET lock_timeout = '10s'");
    EXPECT_NO_THROW(b->ExecuteDirect(ddl)) << ddl;
    b->DefaultTransaction().Commit();
  };
  auto conta = [&](IDbConnection& con) {
    std::vector<Variant> r;
    con.Prepare("SELECT COUNT(*) FROM ITEM")->Open()->Fetch(r);
    return r[0].GetInt();
  };
  IDbTransaction& tx = a->DefaultTransaction();

  EXPECT_EQ(conta(*a), 0);
  EXPECT_TRUE(tx.InTransaction());
  EXPECT_EQ(estado(), "idle");
  manutencao("ALTER TABLE ITEM ADD C1 INTEGER");  // the table read holds no lock

  Insert(*a, 1);
  EXPECT_EQ(estado(), "idle in transaction");
  EXPECT_EQ(conta(*a), 1);  // reads after a write run in its transaction
  EXPECT_EQ(conta(*b), 0);
  b->DefaultTransaction().Commit();
  tx.CommitRetaining();
  EXPECT_TRUE(tx.InTransaction());
  EXPECT_EQ(estado(), "idle");
  EXPECT_EQ(conta(*b), 1);
  b->DefaultTransaction().Commit();
  manutencao("ALTER TABLE ITEM ADD C2 INTEGER");

  // A row lock, a savepoint: the transaction opens for them and closes with the end.
  ASSERT_TRUE(a->Prepare("SELECT ID FROM ITEM WHERE ID = 1 FOR UPDATE")->Open()->Fetch(row));
  EXPECT_EQ(estado(), "idle in transaction");
  tx.RollbackRetaining();
  EXPECT_EQ(estado(), "idle");
  tx.Savepoint("SP1");
  EXPECT_EQ(estado(), "idle in transaction");
  Insert(*a, 2);
  tx.RollbackToSavepoint("SP1");
  tx.Commit();
  EXPECT_FALSE(tx.InTransaction());
  EXPECT_EQ(estado(), "idle");
  EXPECT_EQ(conta(*b), 1);
}

VX_DB_SERVERS(DbTxTest);

}  // namespace
