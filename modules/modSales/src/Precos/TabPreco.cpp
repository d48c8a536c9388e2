#include "Precos/TabPreco.h"

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "vcl/clock.h"
#include "vcl/db.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Texto;

namespace precos {

const std::vector<String>& ColunasPreco() {
  static const std::vector<String> colunas = [] {
    std::vector<String> c;
    for (int k = 1; k <= 14; ++k) c.push_back(ColunaPrazo(k));
    return c;
  }();
  return colunas;
}

String ColunaPrazo(int k) {
  const int dias = 7 * (k - 1);
  return String("PRECO_") + (dias < 10 ? "0" : "") + IntToStr(dias);
}

void CarregaValorPadrao(TDataSet& linha, const String& sParamVEN190) {
  auto vazio = [&](const char* campo) { return Trim(linha.FieldByName(campo)->AsString()).empty(); };
  if (sParamVEN190 == "N" || vazio("GRUPO_COR")) linha.FieldByName("GRUPO_COR")->SetAsString("00");
  if (vazio("FAIXA_PRECO")) linha.FieldByName("FAIXA_PRECO")->SetAsString("00");
  linha.FieldByName("DATA")->SetAsDateTime(Date());
  for (const char* campo : {"CODIGO", "VARIANTE", "COR"})
    if (vazio(campo)) linha.FieldByName(campo)->SetAsString("0");
}

String TabelaPadrao() {
  const auto r = Abre("SELECT REGIAO FROM " + Funcoes::DBLocal("REGIAO") + " WHERE PADRAO = 'S' ORDER BY REGIAO", {}, 1);
  return r.empty() ? String() : Texto(r[0][0]);
}

void AtualizaPrecoItem(const String& tipo, const String& codigo, double preco, const String* descricao) {
  const char* raiz = tipo == "P" ? "PRODUTO" : tipo == "M" ? "MATERIAL" : nullptr;
  if (!raiz) return;
  if (descricao)
    Executa("UPDATE " + Funcoes::DBLocal(raiz) + " SET PRECO = :P, DESCRICAO = :D WHERE CODIGO = :C",
            {{"P", preco}, {"D", *descricao}, {"C", codigo}});
  else
    Executa("UPDATE " + Funcoes::DBLocal(raiz) + " SET PRECO = :P WHERE CODIGO = :C", {{"P", preco}, {"C", codigo}});
}

String RegioesDaEmpresa() {
  auto existe = [](const char* padrao) {
    return Funcoes::consulta::TemLinha("SELECT 1 FROM ARQLOCAL WHERE ARQUIVO LIKE :A", {{"A", padrao}});
  };
  if (existe("REGIAO_%") || !existe("TABPRECO_%")) return {};
  String lista;
  for (const auto& l : Abre("SELECT REGIAO FROM " + Funcoes::DBLocal("REGIAO") + " ORDER BY REGIAO"))
    lista += (lista.empty() ? "" : ",") + Funcoes::TextoSQL(Texto(l[0]));
  return lista;
}

String CondicaoCodigos(const std::vector<String>& codigos, const String& campo) {
  if (codigos.empty()) return {};
  String r = "(";
  size_t i = 0;
  bool primeiroGrupo = true;
  while (i < codigos.size()) {
    const size_t limite = primeiroGrupo ? 1000 : 999;
    String grupo;
    for (size_t n = 0; n < limite && i < codigos.size(); ++n, ++i) grupo += (grupo.empty() ? "" : ",") + codigos[i];
    r += String(primeiroGrupo ? "" : " OR ") + "(" + campo + " IN (" + grupo + "))";
    primeiroGrupo = false;
  }
  return r + ")";
}

std::vector<String> ProdutosDaColecao(const String& colecao) {
  std::vector<String> r;
  for (const auto& l : Abre("SELECT CODIGO FROM " + Funcoes::DBLocal("PRODUTO") + " WHERE COLECAO = :C ORDER BY CODIGO",
                            {{"C", colecao}}))
    r.push_back(Funcoes::TextoSQL(Texto(l[0])));
  return r;
}

double Quatro(double v) { return Currency(v).ToDouble(); }

double Reajusta(double preco, double valor, bool percentual, int decimais) {
  const double novo = percentual ? preco + preco * valor / 100 : preco + valor;
  const String padrao = decimais <= 0 ? String("0") : "0." + String(size_t(decimais), '0');
  return Quatro(StrToFloat(FormatFloat(padrao, novo)));
}

}  // namespace precos
