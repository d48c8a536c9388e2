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

VX_DB_SERVERS(DbTxTest);

}  // namespace
