#include "Banco.h"

#include "VXDatabase.h"
#include "VXQuery.h"

namespace Funcoes::bd {

namespace {

void Prepara(TVXQuery& q, TVXDatabase& db, const vcl::String& sql, const Parametros& p) {
  q.SetDatabase(&db);
  q.SQL().SetText(sql);
  for (auto& [nome, valor] : p) q.ParamByName(nome)->Value = valor;
}

}  // namespace

Resultado Abre(TVXDatabase& db, const vcl::String& sql, const Parametros& p, int maxLinhas) {
  TVXQuery q;
  return Abre(q, db, sql, p, maxLinhas);
}

int64_t Executa(TVXDatabase& db, const vcl::String& sql, const Parametros& p) {
  TVXQuery q;
  return Executa(q, db, sql, p);
}

Resultado Abre(TVXQuery& q, TVXDatabase& db, const vcl::String& sql, const Parametros& p, int maxLinhas) {
  q.Close();
  Prepara(q, db, sql, p);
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

int64_t Executa(TVXQuery& q, TVXDatabase& db, const vcl::String& sql, const Parametros& p) {
  q.Close();
  Prepara(q, db, sql, p);
  q.ExecSQL();
  return q.RowsAffected();
}

}  // namespace Funcoes::bd
