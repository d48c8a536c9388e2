#include "Funcoes/Consulta.h"

#include "Funcoes/Login.h"
#include "VXDatabase.h"
#include "VXQuery.h"

namespace Funcoes::consulta {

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

double NumeroTexto(const String& texto) {
  String t = vcl::Trim(texto);
  for (auto& c : t)
    if (c == ',') c = '.';
  try {
    size_t n = 0;
    const double v = std::stod(t, &n);
    return n ? v : 0.0;
  } catch (...) {
    return 0.0;
  }
}

bool Usa(const char* raiz, const char* coluna, const String& valor) {
  return TemLinha("SELECT 1 FROM " + Funcoes::DBLocal(raiz) + " WHERE " + coluna + " = :V", {{"V", valor}});
}

std::vector<String> CodigosDaLista(const String& lista) {
  std::vector<String> r;
  for (String c : vcl::SplitString(lista, ",")) {
    c = vcl::Trim(c);
    if (c.size() >= 2 && c.front() == '\'' && c.back() == '\'') c = c.substr(1, c.size() - 2);
    if (!c.empty()) r.push_back(c);
  }
  return r;
}

String CondicaoEm(const String& coluna, const String& prefixo, const std::vector<String>& codigos, Parametros& p) {
  if (codigos.empty()) return {};
  String s = "AND " + coluna + " IN (";
  for (size_t i = 0; i < codigos.size(); ++i) {
    const String nome = prefixo + vcl::IntToStr(int(i));
    s += (i ? ", :" : ":") + nome;
    p.emplace_back(nome, codigos[i]);
  }
  return s + ") ";
}

String Descricao(const char* raiz, const char* coluna, const char* chave, const String& valor) {
  if (vcl::Trim(valor).empty()) return {};
  return Primeiro(String("SELECT ") + coluna + " FROM " + Funcoes::DBLocal(raiz) + " WHERE " + chave + " = :V",
                  {{"V", valor}});
}

}  // namespace Funcoes::consulta
