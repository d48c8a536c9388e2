// Shared fixture of the query, table and client dataset tests: a TVXDatabase on a fresh test
// database, a second plain connection to look at what is committed, and a private log folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "VXDatabase.h"
#include "VXFuncoesDB.h"
#include "VXQuery.h"
#include "support/testdb.h"
#include "vcl/paths.h"

namespace vxqtest {

inline void ConnectTo(TVXDatabase& db, const vcl::TDbConnectParams& p) {
  db.DriverName = p.DriverID;
  db.HostName = p.Server;
  db.Database = p.Database;
  db.Port = p.Port;
  db.User = p.UserName;
  db.Password = p.Password;
  db.SetConnected(true);
}

// Lines of the log files in the folder.
inline std::vector<vcl::String> LogLines(const vcl::String& dir) {
  std::vector<vcl::String> out;
  if (!std::filesystem::exists(dir)) return out;
  for (auto& e : std::filesystem::directory_iterator(dir)) {
    vcl::String text = vcl::ReadFileBytes(e.path().string());
    size_t p = 0;
    for (size_t nl; (nl = text.find("\r\n", p)) != vcl::String::npos; p = nl + 2) out.push_back(text.substr(p, nl - p));
  }
  return out;
}

class QueryServerTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    logDir = (std::filesystem::temp_directory_path() / ("vxq-log-" + std::to_string(::getpid()))).string() + "/";
    std::filesystem::remove_all(logDir);
    SetPastaLog(logDir);
    ConnectTo(db, Db().Params());
    other = Connect();
    db.Driver()->ExecuteDirect(
        "CREATE TABLE CLIENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), "
        "CREDITO NUMERIC(15,2), DT_CAD DATE)");
    db.Driver()->ExecuteDirect(
        "CREATE TABLE ITEM (CODIGO INTEGER NOT NULL REFERENCES CLIENTE (CODIGO), COR VARCHAR(10) NOT NULL, "
        "QTDE INTEGER)");
    db.Commit();
  }
  void TearDown() override {
    TVXQuery::SetEspera(nullptr);
    TVXCustomQuery::SetTemposLimite(60000, 30000);
    SetPastaLog("");
    if (!logDir.empty()) std::filesystem::remove_all(logDir);
  }
  // Runs a statement on the second connection and commits it.
  void Other(const vcl::String& sql) {
    other->ExecuteDirect(sql);
    other->DefaultTransaction().Commit();
  }
  // First column of every row, as the second connection sees the committed data.
  std::vector<vcl::String> Seen(const vcl::String& sql) {
    auto cur = other->Prepare(sql)->Open();
    std::vector<std::vector<vcl::Variant>> rows;
    cur->FetchAll(rows);
    other->DefaultTransaction().Commit();
    std::vector<vcl::String> out;
    for (auto& r : rows) out.push_back(r[0].AsString());
    return out;
  }
  TVXDatabase db;
  std::unique_ptr<vcl::IDbConnection> other;
  vcl::String logDir;
};

}  // namespace vxqtest
