#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "VXDatabase.h"
#include "support/testdb.h"

using vcl::String;

namespace {

TEST(VXDatabase, DatabaseNameSplitsHostAndPath) {
  struct Case {
    const char* driver;
    const char* value;
    const char* host;
    const char* database;
  } cases[] = {
      {"FB", "srv:c:\\base.fdb", "srv", "c:\\base.fdb"},
      {"FB", " srv : base ", " srv ", "base"},
      {"FB", "/dados/base.fdb", "", "/dados/base.fdb"},
      {"FB", "   ", "antigo", "antiga.fdb"},  // all blank: host and database keep their values
      {"SQLite", "c:\\x.db", "", "c:\\x.db"},
  };
  for (const Case& c : cases) {
    TVXDatabase db;
    db.DriverName = c.driver;
    db.HostName = "antigo";
    db.Database = "antiga.fdb";
    db.SetDatabaseName(c.value);
    EXPECT_EQ(db.DatabaseName(), c.value);
    EXPECT_EQ(db.HostName, c.host) << c.value;
    EXPECT_EQ(db.Database, c.database) << c.value;
  }
}

TEST(VXDatabase, ServerParametersAreBuiltEvenWhenTheServerDoesNotAnswer) {
  TVXDatabase db;
  db.DriverName = "FB";
  db.SetDatabaseName(" 127.0.0.1 :/nao/existe.fdb");
  db.Port = 1;  // nothing listens there
  db.User = " sysdba ";
  EXPECT_THROW(db.SetConnected(true), vcl::EDatabaseError);
  EXPECT_FALSE(db.Connected());
  std::vector<String> expect = {"DriverID=FB", "Server=127.0.0.1", "Database=/nao/existe.fdb", "User_name=sysdba",
                                "Port=1", "Protocol=TCPIP", "PageSize=4096"};
  EXPECT_EQ(db.Params(), expect);
}

TEST(VXDatabase, OracleAndUnknownDriversAreRefused) {
  TVXDatabase db;
  db.DriverName = "Ora";
  db.Database = "base";
  db.Port = 1521;
  try {
    db.SetConnected(true);
    FAIL() << "sem erro";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_NE(String(e.what()).find("não suportado"), String::npos) << e.what();
  }
  EXPECT_EQ(db.Params().back(), "AuthMode=NORMAL");
  EXPECT_EQ(db.MapRules().size(), 6u);
}

TEST(VXDatabase, GetDatabaseWithoutParentRaisesAndKeepsTheConnection) {
  TVXDatabase db;
  db.DriverName = "PG";
  try {
    db.GetDatabase(nullptr);
    FAIL() << "sem erro";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Conexão pai não existe.");
  }
  EXPECT_EQ(db.DriverName, "PG");
}

TEST(VXDatabase, LogSwitchOnlyThroughSetGravaLog) {
  TVXDatabase db;
  db.GravaLog = true;
  EXPECT_EQ(db.DadosGravaLog(), nullptr);
  db.SetGravaLog(true);
  ASSERT_NE(db.DadosGravaLog(), nullptr);
  EXPECT_FALSE(db.DadosGravaLog()->NmMaquina.empty());
  EXPECT_LE(db.DadosGravaLog()->NmMaquina.size(), 15u);
  db.SetConnected(false);  // disconnecting clears the switch, keeps the record
  EXPECT_FALSE(db.GravaLog);
  EXPECT_NE(db.DadosGravaLog(), nullptr);
  db.SetGravaLog(false);
  EXPECT_EQ(db.DadosGravaLog(), nullptr);
}

class VXDatabaseServerTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    const auto& p = Db().Params();
    db.DriverName = p.DriverID;
    db.HostName = p.Server;
    db.Database = p.Database;
    db.Port = p.Port;
    db.User = p.UserName;
    db.Password = p.Password;
    db.SetConnected(true);
    other = Connect();
    db.Driver()->ExecuteDirect("CREATE TABLE MOV (ID INTEGER NOT NULL PRIMARY KEY)");
    db.Commit();
  }
  void Insert(int id) {
    auto st = db.Driver()->Prepare("INSERT INTO MOV (ID) VALUES (:ID)");
    st->SetParam("ID", id);
    st->Execute();
  }
  std::vector<int64_t> Committed() {
    auto cur = other->Prepare("SELECT ID FROM MOV ORDER BY ID")->Open();
    std::vector<std::vector<vcl::Variant>> rows;
    cur->FetchAll(rows);
    other->DefaultTransaction().Commit();
    std::vector<int64_t> ids;
    for (auto& r : rows) ids.push_back(r[0].GetInt());
    return ids;
  }
  TVXDatabase db;
  std::unique_ptr<vcl::IDbConnection> other;
};

TEST_P(VXDatabaseServerTest, ConnectingInstallsTheServerRulesOnce) {
  ASSERT_TRUE(db.Connected());
  size_t params = db.Params().size(), rules = db.MapRules().size();
  EXPECT_TRUE(db.UseOwnRules());
  EXPECT_EQ(rules, IsFirebird() ? 3u : 7u);
  if (IsFirebird()) {
    EXPECT_NE(std::find(db.Params().begin(), db.Params().end(), "PageSize=4096"), db.Params().end());
    EXPECT_EQ(std::find(db.Params().begin(), db.Params().end(), "Protocol=TCPIP"), db.Params().end());
  } else {
    EXPECT_NE(std::find(db.Params().begin(), db.Params().end(), "Port=" + std::to_string(db.Port)), db.Params().end());
  }
  db.SetConnected(false);
  db.SetConnected(true);
  EXPECT_EQ(db.Params().size(), params);
  EXPECT_EQ(db.MapRules().size(), rules);
  // Numeric columns come out as the rules say: double on Firebird, currency on PostgreSQL.
  auto st = db.Driver()->Prepare("SELECT CAST(12.5 AS NUMERIC(15,2)) AS V FROM MOV");
  EXPECT_EQ(st->Columns()[0].DataType,
            IsFirebird() ? vcl::TDbDataType::dtDouble : vcl::TDbDataType::dtCurrency);
}

TEST_P(VXDatabaseServerTest, GetDatabaseClonesWithoutUserOrLog) {
  db.NmUsuario = "ANA";
  db.SetGravaLog(true);
  TVXDatabase clone;
  clone.NmUsuario = "x";
  clone.GetDatabase(&db);
  EXPECT_TRUE(clone.Connected());
  EXPECT_EQ(clone.NmUsuario, "x");  // not copied
  EXPECT_FALSE(clone.GravaLog);
  Insert(1);
  db.Commit();
  auto cur = clone.Driver()->Prepare("SELECT COUNT(*) FROM MOV")->Open();
  std::vector<vcl::Variant> row;
  ASSERT_TRUE(cur->Fetch(row));
  EXPECT_EQ(row[0].GetInt(), 1);

  TVXDatabase broken;
  broken.DriverName = db.DriverName;
  TVXDatabase parent;
  parent.DriverName = db.DriverName;
  parent.Database = IsFirebird() ? "/nao/existe/base.fdb" : "nao_existe_vx";
  parent.HostName = db.HostName;
  parent.Port = db.Port;
  parent.User = db.User;
  try {
    broken.GetDatabase(&parent);
    FAIL() << "sem erro";
  } catch (const vcl::EDatabaseError& e) {
    EXPECT_EQ(String(e.what()).rfind("Erro ao abrir a base \r", 0), 0u) << e.what();
  }
}

TEST_P(VXDatabaseServerTest, CommitsInsideAnOperationWaitForItsEnd) {
  {
    TVXOperacao op(db);
    Insert(1);
    db.CommitRetaining();  // as GeraLog or a stock writer would
    EXPECT_TRUE(Committed().empty());
    {
      TVXOperacao inner(db);
      Insert(2);
      db.Commit();
    }
    EXPECT_TRUE(Committed().empty());
    EXPECT_EQ(db.NivelOperacao(), 1);
  }
  EXPECT_EQ(Committed(), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(db.NivelOperacao(), 0);
}

TEST_P(VXDatabaseServerTest, AnExceptionRollsBackToTheScopeStart) {
  Insert(1);  // pending work from before the operation survives its failure
  try {
    TVXOperacao op(db);
    Insert(2);
    db.CommitRetaining();
    Insert(3);
    throw std::runtime_error("falha no meio");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(Committed().empty());  // the commit asked inside was dropped
  {
    TVXOperacao op(db);
    Insert(4);
    try {
      TVXOperacao inner(db);
      Insert(5);
      Insert(4);  // duplicate key: the inner operation fails
    } catch (const vcl::EDatabaseError& e) {
      EXPECT_NE(String(e.what()).find("PRIMARY"), String::npos);
    }
    db.CommitRetaining();
  }
  EXPECT_EQ(Committed(), (std::vector<int64_t>{1, 4}));
}

TEST_P(VXDatabaseServerTest, TransactionComponentWorksBesideTheSharedOne) {
  TVXTransaction tr;
  tr.SetConnection(&db);
  auto st = db.Driver()->Prepare("INSERT INTO MOV (ID) VALUES (7)", &tr.Handle());
  EXPECT_TRUE(tr.Active());
  st->Execute();
  EXPECT_TRUE(Committed().empty());
  tr.CommitRetaining();
  EXPECT_TRUE(tr.Active());
  EXPECT_EQ(Committed(), (std::vector<int64_t>{7}));
  tr.Commit();
  EXPECT_FALSE(tr.Active());
  db.SetConnected(false);
  EXPECT_FALSE(tr.Active());
}

VX_DB_SERVERS(VXDatabaseServerTest);

}  // namespace
