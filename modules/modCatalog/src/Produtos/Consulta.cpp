#include "Produtos/Consulta.h"

#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "VXQuery.h"

namespace Produtos {

namespace {

TVXDatabase& BancoPadrao();

void Prepara(TVXQuery& q, TVXDatabase* db, const String& sql, const Parametros& p) {
  q.SetDatabase(db ? db : &BancoPadrao());
  q.SQL().SetText(sql);
  for (auto& [nome, valor] : p) q.ParamByName(nome)->Value = valor;
}

TLinhasColunas Le(const String& sql, const Parametros& p, int maxLinhas, TVXDatabase* db, bool nomes) {
  TVXQuery q;
  Prepara(q, db, sql, p);
  q.Open();
  TLinhasColunas r;
  const int n = q.FieldCount();
  if (nomes)
    for (int i = 0; i < n; ++i) {
      r.colunas.push_back(q.Fields().Fields(i)->FieldName());
      r.tipos.push_back(q.Fields().Fields(i)->DataType());
    }
  for (; !q.Eof() && (maxLinhas < 0 || int(r.linhas.size()) < maxLinhas); q.Next()) {
    std::vector<vcl::Variant> linha;
    for (int i = 0; i < n; ++i) linha.push_back(q.Fields().Fields(i)->Value());
    r.linhas.push_back(std::move(linha));
  }
  q.Close();
  return r;
}

TVXDatabase& BancoPadrao() { return Funcoes::DadosFuncoes().Database(); }

}  // namespace

TVXDatabase& Banco() { return BancoPadrao(); }

TLinhasColunas AbreComColunas(const String& sql, const Parametros& p, TVXDatabase* db) {
  return Le(sql, p, -1, db, true);
}

Linhas Abre(const String& sql, const Parametros& p, int maxLinhas, TVXDatabase* db) {
  return Le(sql, p, maxLinhas, db, false).linhas;
}

String Texto(const vcl::Variant& v) { return v.IsNull() ? String() : v.AsString(); }
double Numero(const vcl::Variant& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

bool TemLinha(const String& sql, const Parametros& p, TVXDatabase* db) { return !Abre(sql, p, 1, db).empty(); }

String Primeiro(const String& sql, const Parametros& p, TVXDatabase* db) {
  auto r = Abre(sql, p, 1, db);
  return r.empty() || r[0].empty() ? String() : Texto(r[0][0]);
}

int64_t Executa(const String& sql, const Parametros& p, TVXDatabase* db) {
  TVXQuery q;
  Prepara(q, db, sql, p);
  q.ExecSQL();
  return q.RowsAffected();
}

bool Existe(const char* raiz, const char* coluna, const String& valor) {
  return TemLinha("SELECT 1 FROM " + Funcoes::DBLocal(raiz) + " WHERE " + coluna + " = :V", {{"V", valor}});
}

TEspera::TEspera() { Funcoes::Ocupado(true, nullptr, true); }
TEspera::~TEspera() { Funcoes::Ocupado(false, nullptr, true); }

bool Inteiro(const String& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace Produtos
