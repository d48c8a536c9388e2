#include "DadosParceiros.h"

#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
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

TDateTime DataOuZero(const String& texto) {
  TDateTime d = 0;
  return TryStrToDate(Trim(texto), d) ? d : TDateTime(0);
}

std::pair<String, String> CidadeDoCep(const String& Cep) {
  const String cep = Trim(Cep);
  if (cep.empty()) return {};
  auto r = Consulta("SELECT C.NOME_CID, C.COD_EST FROM " + Funcoes::DBLocal("CADCEP") + " P JOIN " +
                        Funcoes::DBLocal("CIDADE") + " C ON (C.COD_CID = P.COD_CID) WHERE P.CEP = :CEP",
                    {{"CEP", cep}});
  if (r.empty()) return {};
  return {Texto(r[0][0]), Texto(r[0][1])};
}

String Descricao(const char* Raiz, const char* Chave, const char* Coluna, const String& Codigo) {
  const String c = Trim(Codigo);
  return c.empty() ? String() : Funcoes::BuscaChave(Raiz, Chave, Coluna, c).AsString();
}

}  // namespace parceiros
