#include "Fichas/Consulta.h"

#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "VXQuery.h"

namespace Fichas {

namespace {

void Prepara(TVXQuery& q, const String& sql, const Parametros& p) {
  q.SetDatabase(&Banco());
  q.SQL().SetText(sql);
  for (auto& [nome, valor] : p) q.ParamByName(nome)->Value = valor;
}

}  // namespace

TVXDatabase& Banco() { return Funcoes::DadosFuncoes().Database(); }

Linhas Abre(const String& sql, const Parametros& p, int maxLinhas) {
  TVXQuery q;
  Prepara(q, sql, p);
  q.Open();
  Linhas r;
  const int n = q.FieldCount();
  for (; !q.Eof() && (maxLinhas < 0 || int(r.size()) < maxLinhas); q.Next()) {
    std::vector<vcl::Variant> linha;
    for (int i = 0; i < n; ++i) linha.push_back(q.Fields().Fields(i)->Value());
    r.push_back(std::move(linha));
  }
  q.Close();
  return r;
}

String Texto(const vcl::Variant& v) { return v.IsNull() ? String() : v.AsString(); }
double Numero(const vcl::Variant& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

bool TemLinha(const String& sql, const Parametros& p) { return !Abre(sql, p, 1).empty(); }

String Primeiro(const String& sql, const Parametros& p) {
  auto r = Abre(sql, p, 1);
  return r.empty() || r[0].empty() ? String() : Texto(r[0][0]);
}

int64_t Executa(const String& sql, const Parametros& p) {
  TVXQuery q;
  Prepara(q, sql, p);
  q.ExecSQL();
  return q.RowsAffected();
}

bool Usa(const char* raiz, const char* coluna, const String& valor) {
  return TemLinha("SELECT 1 FROM " + Funcoes::DBLocal(raiz) + " WHERE " + coluna + " = :V", {{"V", valor}});
}

}  // namespace Fichas
