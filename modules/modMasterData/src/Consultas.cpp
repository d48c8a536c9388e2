#include "Consultas.h"

#include "Tabela.h"
#include "VXQuery.h"
#include "vcl/db.h"

using namespace vcl;

namespace cadastros {

namespace {

void Prepara(TVXQuery& q, const String& sql, const Parametros& p) {
  q.SetDatabase(Tabela->IBDatabase);
  q.SQL().SetText(sql);
  for (const auto& [nome, valor] : p) {
    TParam* par = q.ParamByName(nome);
    switch (valor.kind()) {
      case Variant::Kind::Null: par->Clear(); break;
      case Variant::Kind::Int: par->SetAsInteger(valor.AsInteger()); break;
      case Variant::Kind::Float: par->SetAsFloat(valor.AsFloat()); break;
      case Variant::Kind::Date: par->SetAsDate(valor.AsDateTime()); break;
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

void Executa(const String& sql, const Parametros& p) {
  TVXQuery q;
  Prepara(q, sql, p);
  q.ExecSQL();
}

}  // namespace cadastros
