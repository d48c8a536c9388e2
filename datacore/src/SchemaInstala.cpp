// Catalogue reading, upgrade plan and the installer of the schema.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "ParametrosPadrao.h"
#include "PesquisaPadrao.h"
#include "Schema.h"
#include "vcl/dbdriver.h"

namespace vx_datacore {

namespace {

std::string Maiusculas(std::string s) {
  for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Minusculas(std::string s) {
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Apara(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::vector<std::vector<vcl::Variant>> Consulta(vcl::IDbConnection& con, const std::string& sql) {
  auto st = con.Prepare(sql, nullptr, false);
  auto cur = st->Open();
  std::vector<std::vector<vcl::Variant>> rows;
  cur->FetchAll(rows);
  cur->Close();
  return rows;
}

bool SufixoValido(const std::string& s) {
  return s.size() >= 2 && s.size() <= 4 && s[0] == '_' &&
         std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool NomeFisicoValido(const std::string& s) {
  return !s.empty() && s.size() <= 31 && !std::isdigit(static_cast<unsigned char>(s[0])) &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

TipoServidor Servidor(vcl::IDbConnection& con) {
  return con.ServerKind() == vcl::TServerKind::Firebird ? TipoServidor::Firebird : TipoServidor::PostgreSQL;
}

}  // namespace

std::string RaizDoFisico(const std::string& nome) {
  size_t n = nome.size();
  if (n < 4 || nome[n - 4] != '_') return nome;
  std::string fim = nome.substr(n - 3);
  if (!std::all_of(fim.begin(), fim.end(), [](char c) { return c >= '0' && c <= '9'; })) return nome;
  if (std::stoi(fim) == 999) return nome;
  return nome.substr(0, n - 4);
}

Catalogo LeCatalogo(vcl::IDbConnection& con) {
  Catalogo cat;
  bool fb = Servidor(con) == TipoServidor::Firebird;
  if (fb) {
    for (auto& r : Consulta(con, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"))
      cat.Tabelas.insert(Maiusculas(r[0].AsString()));
    for (auto& r : Consulta(con, "SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
      cat.Colunas[Maiusculas(r[0].AsString())].insert(Maiusculas(r[1].AsString()));
    for (auto& r : Consulta(con, "SELECT TRIM(R.RDB$RELATION_NAME), TRIM(R.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH "
                                 "FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                 "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_TYPE = 37"))
      if (!r[2].IsNull())
        cat.Larguras[Maiusculas(r[0].AsString()) + "." + Maiusculas(r[1].AsString())] = int(r[2].AsInteger());
    for (auto& r : Consulta(con, "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
      cat.Indices.insert(Maiusculas(r[0].AsString()));
    for (auto& r : Consulta(con, "SELECT TRIM(C.RDB$RELATION_NAME), TRIM(C.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME) "
                                 "FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                 "C.RDB$INDEX_NAME WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                 "ORDER BY 1, S.RDB$FIELD_POSITION")) {
      auto& pk = cat.ChavesPrimarias[Maiusculas(r[0].AsString())];
      pk.first = Maiusculas(r[1].AsString());
      pk.second.push_back(Maiusculas(r[2].AsString()));
    }
    for (auto& r : Consulta(con, "SELECT TRIM(RDB$FUNCTION_NAME), RDB$FUNCTION_SOURCE FROM RDB$FUNCTIONS "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL"))
      cat.Funcoes[Maiusculas(r[0].AsString())] = r[1].AsString();
  } else {
    for (auto& r : Consulta(con, "SELECT table_name FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'"))
      cat.Tabelas.insert(Maiusculas(r[0].AsString()));
    for (auto& r : Consulta(con, "SELECT table_name, column_name FROM information_schema.columns "
                                 "WHERE table_schema = current_schema()"))
      cat.Colunas[Maiusculas(r[0].AsString())].insert(Maiusculas(r[1].AsString()));
    for (auto& r : Consulta(con, "SELECT table_name, column_name, character_maximum_length FROM information_schema.columns "
                                 "WHERE table_schema = current_schema() AND data_type = 'character varying'"))
      if (!r[2].IsNull())
        cat.Larguras[Maiusculas(r[0].AsString()) + "." + Maiusculas(r[1].AsString())] = int(r[2].AsInteger());
    for (auto& r : Consulta(con, "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"))
      cat.Indices.insert(Maiusculas(r[0].AsString()));
    for (auto& r : Consulta(con, "SELECT tc.table_name, tc.constraint_name, k.column_name FROM "
                                 "information_schema.table_constraints tc JOIN information_schema.key_column_usage k ON "
                                 "k.constraint_name = tc.constraint_name AND k.table_schema = tc.table_schema AND "
                                 "k.table_name = tc.table_name WHERE tc.constraint_type = 'PRIMARY KEY' AND "
                                 "tc.table_schema = current_schema() ORDER BY tc.table_name, k.ordinal_position")) {
      auto& pk = cat.ChavesPrimarias[Maiusculas(r[0].AsString())];
      pk.first = Maiusculas(r[1].AsString());
      pk.second.push_back(Maiusculas(r[2].AsString()));
    }
    for (auto& r : Consulta(con, "SELECT p.proname || '(' || pg_catalog.oidvectortypes(p.proargtypes) || ')', p.prosrc "
                                 "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
                                 "WHERE n.nspname = current_schema()"))
      cat.Funcoes[r[0].AsString()] = r[1].AsString();
  }
  if (cat.Tabelas.count("ARQLOCAL"))
    for (auto& r : Consulta(con, "SELECT ARQUIVO FROM ARQLOCAL"))
      if (!r[0].IsNull()) cat.ArqLocal.push_back(Maiusculas(Apara(r[0].AsString())));
  if (cat.Tabelas.count("EMPRESA") && cat.Colunas["EMPRESA"].count("EMP_PAT"))
    for (auto& r : Consulta(con, "SELECT EMP_PAT FROM EMPRESA ORDER BY EMP_PAT"))
      if (!r[0].IsNull()) cat.Sufixos.push_back(Apara(r[0].AsString()));
  return cat;
}

std::vector<std::string> PlanoAtualizacao(const Esquema& e, const Catalogo& cat,
                                          const std::vector<std::string>& sufixos, TipoServidor servidor) {
  for (auto& s : sufixos)
    if (!SufixoValido(s)) throw vcl::Exception("Sufixo de empresa inválido: \"" + s + "\".");
  std::map<std::string, std::string> arqLocal;  // root -> physical table of every company
  for (auto& a : cat.ArqLocal)
    if (NomeFisicoValido(a)) arqLocal.emplace(RaizDoFisico(a), a);

  std::vector<std::string> plano;
  for (auto& t : e.Tabelas()) {
    std::vector<std::pair<std::string, std::string>> fisicos;  // physical name, suffix
    if (!t.PorEmpresa) {
      fisicos.emplace_back(t.Raiz, "");
    } else if (auto it = arqLocal.find(t.Raiz); it != arqLocal.end()) {
      const std::string& p = it->second;
      fisicos.emplace_back(p, p.size() > t.Raiz.size() ? p.substr(t.Raiz.size()) : "");
    } else {
      for (auto& s : sufixos) fisicos.emplace_back(t.Raiz + Maiusculas(s), Maiusculas(s));
    }
    for (auto& [fisico, sufixo] : fisicos) {
      if (!cat.Tabelas.count(fisico)) {
        plano.push_back(DDLCriaTabela(t, fisico, servidor));
        for (auto& i : t.Indices) plano.push_back(DDLCriaIndice(t, i, fisico, sufixo, servidor));
        continue;
      }
      // A key of an earlier schema gives way (the rows stay); the new key is never added to an old table.
      if (auto pk = cat.ChavesPrimarias.find(fisico); pk != cat.ChavesPrimarias.end())
        for (auto& antiga : t.ChavesAntigas)
          if (antiga == pk->second.second && antiga != t.ChavePrimaria) {
            plano.push_back("ALTER TABLE " + fisico + " DROP CONSTRAINT " + pk->second.first);
            // Its columns take empty values again unless the schema still wants them filled.
            for (auto& col : antiga) {
              const ColunaEsquema* c = t.Coluna(col);
              const bool chave = std::find(t.ChavePrimaria.begin(), t.ChavePrimaria.end(), col) != t.ChavePrimaria.end();
              if (c && !c->NotNull && !chave) plano.push_back("ALTER TABLE " + fisico + " ALTER COLUMN " + col + " DROP NOT NULL");
            }
          }
      static const std::set<std::string> nenhuma;
      auto itc = cat.Colunas.find(fisico);
      const auto& existentes = itc == cat.Colunas.end() ? nenhuma : itc->second;
      for (auto& c : t.Colunas) {
        if (!existentes.count(c.Nome)) {
          plano.push_back(DDLAdicionaColuna(fisico, c, servidor));
          continue;
        }
        // A text column the schema widened: the stored one grows, never shrinks.
        auto larg = cat.Larguras.find(fisico + "." + c.Nome);
        if (larg != cat.Larguras.end() && c.Tipo.size() > 1 && c.Tipo[0] == 's' &&
            std::stoi(c.Tipo.substr(1)) > larg->second)
          plano.push_back(DDLAlargaColuna(fisico, c, servidor));
      }
      for (auto& i : t.Indices)
        if (!cat.Indices.count(NomeIndice(t, i, sufixo))) plano.push_back(DDLCriaIndice(t, i, fisico, sufixo, servidor));
    }
  }
  for (auto& f : FuncoesUDF(servidor)) {
    auto it = cat.Funcoes.find(f.Assinatura);
    if (it == cat.Funcoes.end() || Apara(it->second) != Apara(f.Corpo)) plano.push_back(f.DDL);
  }
  return plano;
}

ResultadoInstalacao InstalaBanco(vcl::IDbConnection& con, const std::string& empresa, const Esquema& e) {
  std::string sufixo = SufixoEmpresa(empresa);
  TipoServidor servidor = Servidor(con);
  ResultadoInstalacao res;
  auto& tx = con.DefaultTransaction();

  Catalogo cat = LeCatalogo(con);
  std::vector<std::string> sufixos{sufixo};
  for (auto& s : cat.Sufixos) {
    if (!SufixoValido(s))
      throw vcl::Exception("Sufixo de empresa inválido na tabela EMPRESA: \"" + s + "\".");
    if (std::find(sufixos.begin(), sufixos.end(), Maiusculas(s)) == sufixos.end()) sufixos.push_back(Maiusculas(s));
  }
  tx.Commit();

  for (auto& sql : PlanoAtualizacao(e, cat, sufixos, servidor)) {
    try {
      con.ExecuteDirect(sql);
      tx.Commit();
    } catch (const vcl::EDbError& err) {
      tx.Rollback();
      std::string inicio = sql.substr(0, sql.find('\n'));
      throw vcl::EDbError("Erro ao instalar o banco de dados (" + inicio + "): " + err.Message, err.Kind,
                          err.ServerCode, err.ServerMessage);
    }
    res.Executados.push_back(sql);
  }

  auto st = con.Prepare("SELECT COUNT(*) FROM EMPRESA WHERE EMP_PAT = :PAT");
  st->SetParam("PAT", vcl::Variant(sufixo));
  auto cur = st->Open();
  std::vector<vcl::Variant> row;
  bool existe = cur->Fetch(row) && row[0].AsInteger() > 0;
  cur->Close();
  if (!existe) {
    // Only the suffix: name, address and documents are the company register's to fill.
    auto ins = con.Prepare("INSERT INTO EMPRESA (EMP_PAT) VALUES (:PAT)");
    ins->SetParam("PAT", vcl::Variant(sufixo));
    try {
      ins->Execute();
    } catch (...) {
      tx.Rollback();
      throw;
    }
    res.EmpresaCriada = true;
  }
  tx.Commit();
  SemeiaPesquisa(con);  // standard search definitions missing from PESQUISA
  return res;
}

ResultadoInstalacao InstalaBanco(const vcl::TDbConnectParams& params, const std::string& empresa) {
  SufixoEmpresa(empresa);
  auto con = vcl::CreateDbConnection(params.DriverID);
  if (con->ServerKind() == vcl::TServerKind::Firebird) {
    if (params.Server.empty() && !std::filesystem::exists(params.Database)) {
      vcl::TDbConnectParams p = params;
      if (p.PageSize == 0) p.PageSize = 8192;
      con->CreateDatabase(p);
    } else {
      con->Open(params);
    }
  } else {
    vcl::TDbConnectParams adm = params;
    adm.Database = "postgres";
    auto admin = vcl::CreateDbConnection(params.DriverID);
    admin->Open(adm);
    auto st = admin->Prepare("SELECT COUNT(*) FROM pg_database WHERE datname = :NOME");
    st->SetParam("NOME", vcl::Variant(params.Database));
    auto cur = st->Open();
    std::vector<vcl::Variant> row;
    bool existe = cur->Fetch(row) && row[0].AsInteger() > 0;
    cur->Close();
    admin->DefaultTransaction().Commit();
    if (!existe) {
      if (!NomeFisicoValido(params.Database) || params.Database != Minusculas(params.Database))
        throw vcl::Exception("Nome de banco de dados inválido: \"" + params.Database + "\".");
      admin->DefaultTransaction().SetAutoCommit(true);
      admin->ExecuteDirect("CREATE DATABASE " + params.Database + " ENCODING 'UTF8' TEMPLATE template0");
    }
    admin->Close();
    con->Open(params);
  }
  ResultadoInstalacao r = InstalaBanco(*con, empresa);
  SemeiaParametros(*con);  // company parameters missing from EMP_PARAM, with their defaults
  con->Close();
  return r;
}

}  // namespace vx_datacore
