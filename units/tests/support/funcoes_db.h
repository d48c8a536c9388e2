// Base of the database fixtures of the Funcoes tests: a TVXDatabase on the test database, the
// statement and look-up helpers, and the compiled-in schema cut down to the tables a suite uses.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Funcoes/Login.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "support/testdb.h"

class FuncoesDbBase : public vxtest::DbServerTest {
protected:
  // The schema's files keeping only the tables in `tabelas`; the primary keys of the tables in
  // `semChave` are left out (installing every table is slow).
  static vx_datacore::Esquema EsquemaDe(const std::set<std::string>& tabelas,
                                        const std::set<std::string>& semChave = {}) {
    std::vector<std::pair<std::string, std::string>> arquivos;
    for (auto& [nome, texto] : vx_datacore::ArquivosEsquema()) {
      std::istringstream in(texto);
      std::string linha, saida, tabela;
      bool dentro = false;
      while (std::getline(in, linha)) {
        std::istringstream palavras(linha);
        std::string p1, p2;
        palavras >> p1 >> p2;
        if (p1 == "TABLE") {
          dentro = tabelas.count(p2) > 0;
          tabela = p2;
        }
        if (p1 == "PK" && semChave.count(tabela)) continue;
        if (dentro) saida += linha + "\n";
      }
      arquivos.emplace_back(nome, saida);
    }
    return vx_datacore::Esquema::Carrega(arquivos);
  }
  // A further connection to the same database.
  std::unique_ptr<TVXDatabase> NovaConexao() {
    auto d = std::make_unique<TVXDatabase>();
    const auto& p = Db().Params();
    d->DriverName = p.DriverID;
    d->Database = p.Database;
    d->HostName = p.Server;
    d->Port = p.Port;
    d->User = p.UserName;
    d->Password = p.Password;
    d->Open();
    return d;
  }
  // Two workstations at once: trabalho(connection, station 0 or 1, output) runs in two threads, each on
  // a new auto-commit connection. Returns both outputs joined; a failure of either fails the test.
  template <class T>
  std::vector<T> DuasEstacoes(const std::function<void(TVXDatabase&, int, std::vector<T>&)>& trabalho) {
    std::vector<T> saida[2];
    std::string erro[2];
    auto roda = [&](int t) {
      UsaDadosNestaThread();
      try {
        auto con = NovaConexao();
        con->Transaction()->AutoCommit = true;
        trabalho(*con, t, saida[t]);
      } catch (const std::exception& e) {
        erro[t] = e.what();
      }
    };
    std::thread a(roda, 0), b(roda, 1);
    a.join();
    b.join();
    EXPECT_EQ(erro[0], "");
    EXPECT_EQ(erro[1], "");
    saida[0].insert(saida[0].end(), saida[1].begin(), saida[1].end());
    return saida[0];
  }
  // Opens `db` and installs it as the data module of Funcoes.
  void ConectaFuncoes() {
    db = NovaConexao();
    dados = std::make_unique<Funcoes::TDadosFixos>(*db);
    Funcoes::SetDadosFuncoes(dados.get());
  }
  // The data module of Funcoes belongs to each thread: a worker thread of a test installs the
  // test's before it calls Funcoes.
  void UsaDadosNestaThread() { Funcoes::SetDadosFuncoes(dados.get()); }
  void DesconectaFuncoes() {
    Funcoes::SetDadosFuncoes(nullptr);
    dados.reset();
    db.reset();
  }
  // The server's database with `esquema` installed for company "001", user JOAO logged in and
  // Funcoes connected to it; false when the server is skipped. The database is a copy of one
  // installed once per test process for that schema, which lives as long as the process (a static)
  // since its address names the copy.
  bool InstalaEConecta(const vx_datacore::Esquema& esquema) {
    SetUpFromTemplate("esquema" + std::to_string(reinterpret_cast<uintptr_t>(&esquema)),
                      [&esquema](vcl::IDbConnection& con) { vx_datacore::InstalaBanco(con, "001", esquema); });
    if (IsSkipped()) return false;
    ConectaFuncoes();
    Funcoes::vEmpresa_Atual = "";
    Funcoes::vUsuario = "JOAO";
    return true;
  }
  void DesconectaUsuario() {
    DesconectaFuncoes();
    Funcoes::vUsuario = "";
  }
  // Runs a statement on the shared connection and commits.
  void Sql(const std::string& s) {
    db->Driver()->ExecuteDirect(s, &db->Transaction()->Handle());
    db->CommitRetaining();
  }
  // First column of the first row ("" when none or null), read on a fresh connection (committed data only).
  std::string Valor(const std::string& s) {
    auto c = Connect();
    auto cur = c->Prepare(s)->Open();
    std::vector<vcl::Variant> row;
    std::string r = cur->Fetch(row) && !row[0].IsNull() ? row[0].AsString() : "";
    c->DefaultTransaction().Commit();
    return r;
  }

  std::unique_ptr<TVXDatabase> db;
  std::unique_ptr<Funcoes::TDadosFixos> dados;
};
