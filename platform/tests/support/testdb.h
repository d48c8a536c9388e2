// Fresh databases for tests: an embedded Firebird file in a temporary folder, or a database created
// on the PostgreSQL server named by VX_TEST_PG (a libpq connection text such as
// "host=127.0.0.1 port=55432 user=postgres dbname=postgres"); both are removed afterwards.
//
// One suite on both servers:
//   class MyTest : public vxtest::DbServerTest {};
//   TEST_P(MyTest, Something) { auto con = Connect(); ... }
//   VX_DB_SERVERS(MyTest);
// A fixture that overrides SetUp calls DbServerTest::SetUp() first and returns when IsSkipped().
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "vcl/dbdriver.h"

namespace vxtest {

class TestDatabase {
public:
  // Raises EDbError when the server cannot create it. For PostgreSQL, VX_TEST_PG must be set.
  static std::unique_ptr<TestDatabase> Create(vcl::TServerKind kind);
  // A new database holding what `build` writes into an empty one: the first call of the process for
  // that kind and key builds a template database (kept until the process ends); every call returns a
  // copy of it (the Firebird file copied, PostgreSQL's CREATE DATABASE ... TEMPLATE), which is much
  // faster than building again. `build` runs on a connection whose work is committed after it.
  static std::unique_ptr<TestDatabase> CreateFromTemplate(vcl::TServerKind kind, const std::string& key,
                                                          const std::function<void(vcl::IDbConnection&)>& build);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  vcl::TServerKind Kind() const { return kind_; }
  // DriverID ("FB"/"PG"), Database, Server, Port, UserName, Password of the new database.
  const vcl::TDbConnectParams& Params() const { return params_; }
  // A new open connection to it.
  std::unique_ptr<vcl::IDbConnection> Connect() const;

private:
  TestDatabase() = default;
  vcl::TServerKind kind_ = vcl::TServerKind::Firebird;
  vcl::TDbConnectParams params_;
  vcl::TDbConnectParams admin_;  // PG: the server's own database, to drop ours
  std::string dir_;              // FB: the temporary folder
};

// VX_TEST_PG is set.
bool PostgresAvailable();
// Connection parameters of VX_TEST_PG (the administrative database).
vcl::TDbConnectParams PostgresAdminParams();

class DbServerTest : public ::testing::TestWithParam<vcl::TServerKind> {
protected:
  void SetUp() override;
  // In place of SetUp: the test's database is a copy of the template `key` (see CreateFromTemplate).
  // Returns with IsSkipped() set when the server is not available.
  void SetUpFromTemplate(const std::string& key, const std::function<void(vcl::IDbConnection&)>& build);
  vcl::TServerKind Kind() const { return GetParam(); }
  bool IsFirebird() const { return GetParam() == vcl::TServerKind::Firebird; }
  TestDatabase& Db() { return *db_; }
  std::unique_ptr<vcl::IDbConnection> Connect() { return db_->Connect(); }
  std::unique_ptr<TestDatabase> db_;
};

std::string ServerName(const ::testing::TestParamInfo<vcl::TServerKind>& info);

}  // namespace vxtest

#define VX_DB_SERVERS(Suite)                                                                              \
  INSTANTIATE_TEST_SUITE_P(Servers, Suite,                                                                \
                           ::testing::Values(vcl::TServerKind::Firebird, vcl::TServerKind::PostgreSQL), \
                           vxtest::ServerName)
