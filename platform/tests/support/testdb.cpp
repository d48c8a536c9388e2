#include "support/testdb.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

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

namespace {
// The templates of this process, by server and key; removed when the process ends.
std::map<std::pair<int, std::string>, std::unique_ptr<TestDatabase>>& Modelos() {
  static std::map<std::pair<int, std::string>, std::unique_ptr<TestDatabase>> m;
  return m;
}
}  // namespace

std::unique_ptr<TestDatabase> TestDatabase::CreateFromTemplate(vcl::TServerKind kind, const std::string& key,
                                                               const std::function<void(vcl::IDbConnection&)>& build) {
  auto& modelos = Modelos();
  auto chave = std::make_pair(int(kind), key);
  auto it = modelos.find(chave);
  if (it == modelos.end()) {
    auto modelo = Create(kind);
    auto con = modelo->Connect();
    build(*con);
    con->DefaultTransaction().Commit();
    con->Close();
    it = modelos.emplace(chave, std::move(modelo)).first;
  }
  const TestDatabase& modelo = *it->second;
  std::unique_ptr<TestDatabase> db(new TestDatabase);
  db->kind_ = kind;
  db->params_ = modelo.params_;
  if (kind == vcl::TServerKind::Firebird) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vx-fb-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw vcl::EDbError("mkdtemp falhou", vcl::TDbErrorKind::Usage);
    db->dir_ = tmpl;
    db->params_.Database = tmpl + "/teste.fdb";
    std::filesystem::copy_file(modelo.params_.Database, db->params_.Database);
  } else {
    db->admin_ = modelo.admin_;
    db->params_.Database = "vx_test_" + std::to_string(getpid()) + "_" + std::to_string(++g_counter);
    auto con = vcl::CreateDbConnection("PG");
    con->Open(db->admin_);
    con->DefaultTransaction().SetAutoCommit(true);
    // The template's last session may still be closing on the server.
    for (int tentativa = 0;; ++tentativa) {
      try {
        con->ExecuteDirect("CREATE DATABASE " + db->params_.Database + " TEMPLATE " + modelo.params_.Database);
        break;
      } catch (const vcl::EDbError&) {
        if (tentativa >= 50) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }
  return db;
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

void DbServerTest::SetUpFromTemplate(const std::string& key,
                                     const std::function<void(vcl::IDbConnection&)>& build) {
  if (GetParam() == vcl::TServerKind::PostgreSQL && !PostgresAvailable()) GTEST_SKIP() << kPgSkip;
  db_ = TestDatabase::CreateFromTemplate(GetParam(), key, build);
}

std::string ServerName(const ::testing::TestParamInfo<vcl::TServerKind>& info) {
  return info.param == vcl::TServerKind::Firebird ? "Firebird" : "PostgreSQL";
}

}  // namespace vxtest
