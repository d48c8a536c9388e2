#include "Banco.h"

#include "VXDatabase.h"
#include "VXQuery.h"

namespace Funcoes::bd {

namespace {

void Liga(TVXQuery& q, const Parametros& p) {
  for (auto& [nome, valor] : p) q.ParamByName(nome)->Value = valor;
}

void Prepara(TVXQuery& q, TVXDatabase& db, const vcl::String& sql, const Parametros& p) {
  q.SetDatabase(&db);
  q.SQL().SetText(sql);
  Liga(q, p);
}

Resultado Le(TVXQuery& q, int maxLinhas) {
  q.Open();
  Resultado r;
  const int n = q.FieldCount();
  for (; !q.Eof() && (maxLinhas < 0 || int(r.Linhas.size()) < maxLinhas); q.Next()) {
    std::vector<vcl::Variant> linha;
    linha.reserve(size_t(n));
    for (int i = 0; i < n; ++i) linha.push_back(q.Fields().Fields(i)->Value());
    r.Linhas.push_back(std::move(linha));
  }
  q.Close();
  return r;
}

}  // namespace

Resultado Abre(TVXDatabase& db, const vcl::String& sql, const Parametros& p, int maxLinhas) {
  TVXQuery q;
  Prepara(q, db, sql, p);
  return Le(q, maxLinhas);
}

int64_t Executa(TVXDatabase& db, const vcl::String& sql, const Parametros& p) {
  TVXQuery q;
  Prepara(q, db, sql, p);
  q.ExecSQL();
  return q.RowsAffected();
}

Comandos::Comandos() = default;
Comandos::~Comandos() = default;

void Comandos::SetDatabase(TVXDatabase* db) {
  if (db == db_) return;
  queries_.clear();
  db_ = db;
}

TVXDatabase& Comandos::Database() const {
  if (!db_) throw vcl::EDatabaseError("Conexão com o banco de dados não informada.");
  return *db_;
}

TVXQuery& Comandos::Query(const vcl::String& sql, const Parametros& p) {
  auto& q = queries_[sql];
  if (!q) {
    q = std::make_unique<TVXQuery>();
    q->SetDatabase(&Database());
    q->SQL().SetText(sql);
  }
  Liga(*q, p);
  return *q;
}

Resultado Comandos::Abre(const vcl::String& sql, const Parametros& p, int maxLinhas) {
  return Le(Query(sql, p), maxLinhas);
}

int64_t Comandos::Executa(const vcl::String& sql, const Parametros& p) {
  TVXQuery& q = Query(sql, p);
  q.ExecSQL();
  return q.RowsAffected();
}

int64_t Comandos::TentaExecutar(const vcl::String& sql, const Parametros& p) {
  TVXQuery& q = Query(sql, p);
  q.TryExecSQL();
  return q.RowsAffected();
}

}  // namespace Funcoes::bd
