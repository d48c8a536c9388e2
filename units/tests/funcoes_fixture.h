// A database with the schema of two companies ("_001", "_002"), a TVXDatabase on it installed as
// the data module of Funcoes, and a clean login state.
#pragma once

#include <memory>
#include <set>
#include <sstream>

#include "Funcoes/Acesso.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Locks.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "Schema.h"
#include "VXDatabase.h"
#include "support/testdb.h"
#include "vcl/uidriver.h"

class FuncoesDbTest : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    {
      auto con = Connect();
      vx_datacore::InstalaBanco(*con, "001", EsquemaDosTestes());
      vx_datacore::InstalaBanco(*con, "002", EsquemaDosTestes());
      con->DefaultTransaction().Commit();
    }
    db = NovaConexao();
    dados = std::make_unique<Funcoes::TDadosFixos>(*db);
    Funcoes::SetDadosFuncoes(dados.get());
    LimpaLogin();
    Funcoes::vUsuario = "JOAO";
  }
  void TearDown() override {
    Funcoes::SetDadosFuncoes(nullptr);
    LimpaLogin();
    dados.reset();
    db.reset();
  }
  static void LimpaLogin() {
    using namespace Funcoes;
    vUsuario = vUsuarioCodigo = vEmpresa_Atual = vSupervisor = vSenha = sPedidoLocado = sOrcamentoLocado = "";
  }
  // The tables these tests use, taken from the compiled-in schema (installing all of them is slow).
  static const vx_datacore::Esquema& EsquemaDosTestes() {
    static const vx_datacore::Esquema e = [] {
      const std::set<std::string> usadas{"EMPRESA",  "ARQLOCAL",  "ACESSO_USUARIOS", "ACESSO_EMPRESA", "ACESSO",
                                         "ACESSO_MENU", "EMP_PARAM", "LOG", "CODIGOS", "CODIGOSVALOR",
                                         "PEDIDO", "ORCAMENTO", "MAT_ITEN", "TECELB", "FACCAO",
                                         "PESQUISA" /* seeded by the installer */};
      std::vector<std::pair<std::string, std::string>> arquivos;
      for (auto& [nome, texto] : vx_datacore::ArquivosEsquema()) {
        std::istringstream in(texto);
        std::string linha, saida;
        bool dentro = false;
        while (std::getline(in, linha)) {
          std::istringstream palavras(linha);
          std::string p1, p2;
          palavras >> p1 >> p2;
          if (p1 == "TABLE") dentro = usadas.count(p2) > 0;
          if (dentro) saida += linha + "\n";
        }
        arquivos.emplace_back(nome, saida);
      }
      return vx_datacore::Esquema::Carrega(arquivos);
    }();
    return e;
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
