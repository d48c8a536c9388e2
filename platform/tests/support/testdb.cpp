#include "support/testdb.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vxtest {

namespace {
std::atomic<int> g_counter{0};
const char* kPgSkip =
    "VX_TEST_PG não definida: casos do PostgreSQL ignorados (scripts/test inicia um servidor e a define)";
}  // namespace

bool PostgresAvailable() {
  const char* v = std::getenv("VX_TEST_PG");
  return v && *v;
}

vcl::TDbConnectParams PostgresAdminParams() {
  vcl::TDbConnectParams p;
  p.DriverID = "PG";
  const char* v = std::getenv("VX_TEST_PG");
  std::istringstream in(v ? v : "");
  std::string item;
  while (in >> item) {
    auto eq = item.find('=');
    if (eq == std::string::npos) continue;
    std::string k = item.substr(0, eq), val = item.substr(eq + 1);
    if (k == "host") p.Server = val;
    else if (k == "port") p.Port = std::atoi(val.c_str());
    else if (k == "user") p.UserName = val;
    else if (k == "password") p.Password = val;
    else if (k == "dbname") p.Database = val;
  }
  return p;
}

std::unique_ptr<TestDatabase> TestDatabase::Create(vcl::TServerKind kind) {
  std::unique_ptr<TestDatabase> db(new TestDatabase);
  db->kind_ = kind;
  const std::string unique = std::to_string(getpid()) + "_" + std::to_string(++g_counter);
  if (kind == vcl::TServerKind::Firebird) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vx-fb-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw vcl::EDbError("mkdtemp falhou", vcl::TDbErrorKind::Usage);
    db->dir_ = tmpl;
    db->params_.DriverID = "FB";
    db->params_.Database = tmpl + "/teste.fdb";
    db->params_.UserName = "SYSDBA";
    auto con = vcl::CreateDbConnection("FB");
    vcl::TDbConnectParams create = db->params_;
    create.PageSize = 4096;
    create.ForcedWrites = false;  // a throw-away database: no sync at each commit
    con->CreateDatabase(create);
    con->Close();
  } else {
    if (!PostgresAvailable()) throw vcl::EDbError(kPgSkip, vcl::TDbErrorKind::Usage);
    db->admin_ = PostgresAdminParams();
    db->params_ = db->admin_;
    db->params_.Database = "vx_test_" + unique;
    auto con = vcl::CreateDbConnection("PG");
    con->Open(db->admin_);
    con->DefaultTransaction().SetAutoCommit(true);
    con->ExecuteDirect("CREATE DATABASE " + db->params_.Database + " ENCODING 'UTF8' TEMPLATE template0");
  }
  return db;
}

TestDatabase::~TestDatabase() {
  try {
    if (kind_ == vcl::TServerKind::Firebird) {
      if (!dir_.empty()) std::filesystem::remove_all(dir_);
    } else {
      auto con = vcl::CreateDbConnection("PG");
      con->Open(admin_);
      con->DefaultTransaction().SetAutoCommit(true);
      con->ExecuteDirect("DROP DATABASE IF EXISTS " + params_.Database + " WITH (FORCE)");
    }
  } catch (const std::exception& e) {
    ADD_FAILURE() << "falha ao remover o banco de teste: " << e.what();
  }
}

std::unique_ptr<vcl::IDbConnection> TestDatabase::Connect() const {
  auto con = vcl::CreateDbConnection(params_.DriverID);
  con->Open(params_);
  return con;
}

void DbServerTest::SetUp() {
  if (GetParam() == vcl::TServerKind::PostgreSQL && !PostgresAvailable()) GTEST_SKIP() << kPgSkip;
  db_ = TestDatabase::Create(GetParam());
}

std::string ServerName(const ::testing::TestParamInfo<vcl::TServerKind>& info) {
  return info.param == vcl::TServerKind::Firebird ? "Firebird" : "PostgreSQL";
}

}  // namespace vxtest
