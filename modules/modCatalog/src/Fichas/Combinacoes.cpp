#include "Fichas/Combinacoes.h"

#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"

namespace Fichas {

namespace {

String T(const char* raiz) { return Funcoes::DBLocal(raiz); }
String Txt(const vcl::Variant& v) { return vcl::Trim(Texto(v)); }
String Coluna(int i) { return "COR" + String(i < 9 ? "0" : "") + vcl::IntToStr(int64_t(i + 1)); }

String Colunas() {
  String s = "ORDEM, TIPO, PARTE, MALHA, DESCRICAO, COR";
  for (int i = 0; i < kCoresComb; ++i) s += ", " + Coluna(i);
  return s;
}

void Insere(const String& produto, const LinhaComb& l) {
  String valores = ":ORDEM, :TIPO, :PARTE, :MALHA, :DESCRICAO, :COR";
  Parametros p{{"ORDEM", l.Ordem},         {"TIPO", l.Tipo}, {"PARTE", l.Parte}, {"MALHA", l.Malha},
               {"DESCRICAO", l.Descricao}, {"COR", l.Cor},   {"CODIGO", produto}};
  for (int i = 0; i < kCoresComb; ++i) {
    valores += ", :" + Coluna(i);
    p.push_back({Coluna(i), l.Cores[size_t(i)]});
  }
  Executa("INSERT INTO " + T("COMBINACAO") + " (" + Colunas() + ", CODIGO) VALUES (" + valores + ", :CODIGO)", p);
}

}  // namespace

std::vector<LinhaComb> LeCombinacoes(const String& produto) {
  std::vector<LinhaComb> r;
  for (auto& l : Abre("SELECT " + Colunas() + " FROM " + T("COMBINACAO") + " WHERE CODIGO = :P ORDER BY ORDEM",
                      {{"P", produto}})) {
    LinhaComb c;
    c.Ordem = int64_t(Numero(l[0]));
    c.Tipo = Txt(l[1]);
    c.Parte = Txt(l[2]);
    c.Malha = Txt(l[3]);
    c.Descricao = Txt(l[4]);
    c.Cor = Txt(l[5]);
    for (int i = 0; i < kCoresComb; ++i) c.Cores[size_t(i)] = Txt(l[6 + size_t(i)]);
    r.push_back(std::move(c));
  }
  return r;
}

bool TemCombinacoes(const String& produto) {
  return TemLinha("SELECT 1 FROM " + T("COMBINACAO") + " WHERE CODIGO = :P", {{"P", produto}});
}

void GravaCombinacoes(const String& produto, const std::vector<LinhaComb>& linhas) {
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("COMBINACAO") + " WHERE CODIGO = :P", {{"P", produto}});
  for (auto& l : linhas) Insere(produto, l);
  Banco().CommitRetaining();
  Funcoes::GeraLog("COMBINACOES DO PRODUTO", "ALTERAÇÃO NAS COMBINAÇÕES DO PRODUTO " + produto, Funcoes::oplAlteracao,
                   produto);
}

void DuplicaCombinacao(const String& origem, const String& destino) {
  const auto linhas = LeCombinacoes(origem);
  TVXOperacao operacao(Banco());
  Executa("DELETE FROM " + T("COMBINACAO") + " WHERE CODIGO = :P", {{"P", destino}});
  for (auto& l : linhas) Insere(destino, l);
  Banco().CommitRetaining();
}

}  // namespace Fichas
