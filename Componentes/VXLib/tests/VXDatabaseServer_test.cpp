// TVXDatabase on a Firebird server: "host/port:path" and "host:path" + Port, clones, operation
// scope and recovery of an attachment the server dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "VXDatabase.h"
#include "support/fbserver.h"

using vcl::String;
using vcl::Variant;

namespace {

class VXDatabaseServer : public ::testing::Test {
protected:
  void SetUp() override {
    std::string why = vxtest::FbServerSkipReason(&srv);
    if (!why.empty()) GTEST_SKIP() << why;
    ASSERT_FALSE(folder.Path().empty()) << "mkdtemp falhou";
    path = folder.File("vx.fdb");
    vcl::TDbConnectParams p;
    p.DriverID = "FB";
    p.Server = srv.Host;
    p.Port = srv.Port;
    p.UserName = srv.User;
    p.Password = srv.Password;
    p.Database = path;
    p.PageSize = 4096;
    auto con = vcl::CreateDbConnection("FB");
    con->CreateDatabase(p);
    con->ExecuteDirect("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY)");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  void TearDown() override { TVXCustomDatabase::SetEsperaReconexao(nullptr); }
  String HostPort() const { return srv.Host + "/" + std::to_string(srv.Port); }
  void Prepare(TVXDatabase& db, const String& name, int port = 0) {
    db.DriverName = "FB";
    db.SetDatabaseName(name);
    db.Port = port;
    db.User = srv.User;
    db.Password = srv.Password;
  }
  static int64_t Count(TVXDatabase& db) {
    auto cur = db.Driver()->Prepare("SELECT COUNT(*) FROM ITEM", &db.Transaction()->Handle())->Open();
    std::vector<Variant> row;
    cur->Fetch(row);
    return row[0].GetInt();
  }
  static bool Has(const std::vector<String>& params, const String& item) {
    return std::find(params.begin(), params.end(), item) != params.end();
  }

  vxtest::FbServerInfo srv;
  vxtest::FbServerFolder folder;
  String path;
};

TEST_F(VXDatabaseServer, BothNameFormsConnectOverTcp) {
  struct Case {
    String name;
    int port;
    String server;
  } cases[] = {
      {HostPort() + ":" + path, 0, "Server=" + HostPort()},
      {srv.Host + ":" + path, srv.Port, "Server=" + srv.Host},
  };
  for (const Case& c : cases) {
    TVXDatabase db;
    Prepare(db, c.name, c.port);
    db.Open();
    ASSERT_TRUE(db.Connected()) << c.name;
    EXPECT_EQ(db.Database, path);
    const auto& params = db.Params();
    EXPECT_TRUE(Has(params, c.server)) << c.name;
    EXPECT_TRUE(Has(params, "Protocol=TCPIP")) << c.name;
    EXPECT_EQ(Has(params, "Port=" + std::to_string(srv.Port)), c.port != 0) << c.name;
    auto cur = db.Driver()
                   ->Prepare("SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') FROM RDB$DATABASE",
                             &db.Transaction()->Handle())
                   ->Open();
    std::vector<Variant> row;
    ASSERT_TRUE(cur->Fetch(row));
    EXPECT_EQ(row[0].GetText(), "TCPv4") << c.name;
    db.Close();
    EXPECT_FALSE(db.Connected());
  }
}

TEST_F(VXDatabaseServer, CloneAndOperationScopeWorkThroughTheServer) {
  TVXDatabase db;
  Prepare(db, HostPort() + ":" + path);
  db.Open();
  TVXDatabase clone;
  clone.GetDatabase(&db);
  ASSERT_TRUE(clone.Connected());
  EXPECT_EQ(clone.HostName, HostPort());

  auto insert = [&](int id) {
    auto st = db.Driver()->Prepare("INSERT INTO ITEM (ID) VALUES (:ID)", &db.Transaction()->Handle());
    st->SetParam("ID", id);
    st->Execute();
  };
  {
    TVXOperacao op(db);
    insert(1);
    db.CommitRetaining();  // deferred to the end of the scope
    EXPECT_EQ(Count(clone), 0);
    clone.Commit();
    insert(2);
  }
  EXPECT_EQ(Count(clone), 2);
  clone.Commit();
  EXPECT_THROW(
      {
        TVXOperacao op(db);
        insert(3);
        insert(1);  // key violation: the whole operation goes
      },
      vcl::EDbError);
  db.Commit();
  EXPECT_EQ(Count(clone), 2);
}

TEST_F(VXDatabaseServer, AttachmentDroppedByTheServerIsRestored) {
  TVXDatabase db;
  Prepare(db, HostPort() + ":" + path);
  db.AutoReconnect = true;
  db.MaxReconexoes = 2;
  int esperas = 0, restaurada = 0;
  TVXCustomDatabase::SetEsperaReconexao([&](int) { ++esperas; });
  db.OnRestored = [&](vcl::TObject*) { ++restaurada; };
  db.Open();
  auto cur = db.Driver()->Prepare("SELECT CURRENT_CONNECTION FROM RDB$DATABASE", &db.Transaction()->Handle())->Open();
  std::vector<Variant> row;
  ASSERT_TRUE(cur->Fetch(row));
  const int64_t id = row[0].GetInt();
  db.Commit();

  TVXDatabase admin;
  Prepare(admin, HostPort() + ":" + path);
  admin.Open();
  auto kill = admin.Driver()->Prepare("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID",
                                      &admin.Transaction()->Handle());
  kill->SetParam("ID", id);
  ASSERT_EQ(kill->Execute(), 1);
  admin.Commit();

  int tentativas = 0;
  int64_t n = db.ComRecuperacao(nullptr, [&] {
    ++tentativas;
    return Count(db);
  });
  EXPECT_EQ(n, 0);
  EXPECT_EQ(tentativas, 2);
  EXPECT_EQ(restaurada, 1);
  EXPECT_TRUE(db.Connected());
}

}  // namespace
