#include "Comandos.h"

#include "Tabela.h"
#include "VXQuery.h"
#include "vcl/db.h"

namespace cadastros {

void Executa(const vcl::String& sql, const std::vector<std::pair<const char*, vcl::String>>& p) {
  TVXQuery q;
  q.SetDatabase(Tabela->IBDatabase);
  q.SQL().SetText(sql);
  for (const auto& [nome, valor] : p) q.ParamByName(nome)->SetAsString(valor);
  q.ExecSQL();
}

}  // namespace cadastros
