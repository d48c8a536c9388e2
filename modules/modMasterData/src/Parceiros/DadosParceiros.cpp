#include "DadosParceiros.h"

#include "Tabela.h"
#include "VXDatabase.h"
#include "VXQuery.h"

using namespace vcl;

namespace parceiros {

namespace {

void Prepara(TVXQuery& q, const String& sql, const Parametros& p) {
  q.SetDatabase(Tabela->IBDatabase);
  q.SQL().SetText(sql);
  for (auto& [nome, valor] : p) {
    TParam* par = q.ParamByName(nome);
    switch (valor.kind()) {
      case Variant::Kind::Null: par->Clear(); break;
      case Variant::Kind::Int: par->SetAsInteger(valor.AsInteger()); break;
      case Variant::Kind::Float: par->SetAsFloat(valor.AsFloat()); break;
      case Variant::Kind::Date: par->SetAsDateTime(valor.AsDateTime()); break;
      default: par->SetAsString(valor.AsString()); break;
    }
  }
}

}  // namespace

std::vector<Linha> Consulta(const String& sql, const Parametros& p) {
  TVXQuery q;
  Prepara(q, sql, p);
  q.Open();
  std::vector<Linha> out;
  for (; !q.Eof(); q.Next()) {
    Linha l;
    for (int i = 0; i < q.FieldCount(); ++i) l.push_back(q.Fields()[i]->Value());
    out.push_back(std::move(l));
  }
  q.Close();
  return out;
}

String Texto(const Variant& v) { return v.IsNull() ? String() : Trim(v.AsString()); }

String Valor(const String& sql, const Parametros& p) {
  auto r = Consulta(sql, p);
  return r.empty() || r[0].empty() ? String() : Texto(r[0][0]);
}

void Executa(const String& sql, const Parametros& p) {
  TVXQuery q;
  Prepara(q, sql, p);
  q.ExecSQL();
}

}  // namespace parceiros
