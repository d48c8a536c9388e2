#include "Grade/GradeComum.h"

#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "Pedidos/Calculos.h"
#include "Tabela.h"
#include "VXDatabase.h"
#include "VenPedSimplesComum.h"
#include "vcl/forms.h"

using namespace vcl;
namespace bd = Funcoes::bd;

namespace grade {

TVXDatabase& Db() { return *Tabela->IBDatabase; }

std::vector<Variant> Linha(const String& sql, const String& chave) {
  auto r = bd::Abre(Db(), sql, {{"CHAVE", chave}}, 1);
  return r.Vazio() ? std::vector<Variant>() : r.Linhas[0];
}

String Descricao(const char* raiz, const char* chave, const char* coluna, const String& valor) {
  if (Trim(valor).empty()) return {};
  return vendas::Texto(Funcoes::BuscaChave(raiz, chave, coluna, valor));
}

TCustomForm* FormPeloNome(const String& nome) {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (SameText(Screen->Forms(i)->Name(), nome)) return Screen->Forms(i);
  return dynamic_cast<TCustomForm*>(Application->FindComponent(nome));
}

double Soma(const String& sql, const bd::Parametros& p) {
  auto r = bd::Abre(Db(), sql, p, 1);
  return r.Vazio() ? 0 : vendas::Numero(r.Linhas[0][0]);
}

int Inteiro(const String& texto) {
  int64_t v = 0;
  return TryStrToInt("0" + Trim(texto), v) && v <= INT32_MAX ? int(v) : 0;
}

bool NumeroCelula(const String& texto, double& valor) {
  valor = 0;
  return TryStrToFloat("0" + Trim(texto), valor);
}

double PrecoFaixa(const String& tabela, const String& produto, const String& prazo, const String& tam) {
  const String coluna = Pedidos::ColunaPreco(prazo);
  if (coluna.empty()) return 0;
  auto r = bd::Abre(Db(),
                    "SELECT " + coluna + " FROM " + Funcoes::DBLocal("TABPRECO") +
                        " WHERE REGIAO = :REGIAO AND CODIGO = :CODIGO AND GRUPO_COR = '00' AND FAIXA_PRECO = "
                        "(SELECT MAX(FAIXA_PRECO) FROM " + Funcoes::DBLocal("TABTAM") + " WHERE TAM = :TAM)",
                    {{"REGIAO", tabela}, {"CODIGO", produto}, {"TAM", tam}}, 1);
  return r.Vazio() ? 0 : vendas::Numero(r.Linhas[0][0]);
}

}  // namespace grade
