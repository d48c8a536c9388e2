// A database with the whole schema for company "_001", a TVXDatabase on it installed as the data
// module of Funcoes, and the user "JOAO" logged in.
#pragma once

#include <memory>
#include <string>

#include "Funcoes.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "support/testdb.h"

class TelasDbTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    {
      auto con = Connect();
      vx_datacore::InstalaBanco(*con, "001");
      con->DefaultTransaction().Commit();
    }
    db = std::make_unique<TVXDatabase>();
    const auto& p = Db().Params();
    db->DriverName = p.DriverID;
    db->Database = p.Database;
    db->HostName = p.Server;
    db->Port = p.Port;
    db->User = p.UserName;
    db->Password = p.Password;
    db->Open();
    dados = std::make_unique<Funcoes::TDadosFixos>(*db);
    Funcoes::SetDadosFuncoes(dados.get());
    Funcoes::vUsuario = "JOAO";
  }
  void TearDown() override {
    Funcoes::SetDadosFuncoes(nullptr);
    Funcoes::vUsuario.clear();
    Funcoes::vUsuarioCodigo.clear();
    dados.reset();
    db.reset();
  }
  // Runs a statement on the shared connection and commits.
  void Sql(const std::string& s) {
    db->Driver()->ExecuteDirect(s, &db->Transaction()->Handle());
    db->CommitRetaining();
  }
  // First column of the first row ("" when none), read on a fresh connection (committed data only).
  std::string Valor(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<vcl::Variant> row;
    std::string r = cur->Fetch(row) ? row[0].AsString() : "";
    c->DefaultTransaction().Commit();
    return r;
  }
  std::unique_ptr<TVXDatabase> db;
  std::unique_ptr<Funcoes::TDadosFixos> dados;
};
