#include "DadosParceiros.h"

#include "Funcoes/Banco.h"
#include "Tabela.h"
#include "VXDatabase.h"

using namespace vcl;

namespace parceiros {

std::vector<Linha> Consulta(const String& sql, const Parametros& p) {
  return Funcoes::bd::Abre(*Tabela->IBDatabase, sql, p).Linhas;
}

String Texto(const Variant& v) { return v.IsNull() ? String() : Trim(v.AsString()); }

String Valor(const String& sql, const Parametros& p) {
  auto r = Funcoes::bd::Abre(*Tabela->IBDatabase, sql, p, 1);
  return r.Vazio() || r.Linhas[0].empty() ? String() : Texto(r.Linhas[0][0]);
}

void Executa(const String& sql, const Parametros& p) { Funcoes::bd::Executa(*Tabela->IBDatabase, sql, p); }

}  // namespace parceiros
