#include "Produtos/Produto.h"

#include "Funcoes/Login.h"
#include "Produtos/Consulta.h"

namespace Produtos {

namespace {

struct TTabelaProduto {
  const char* raiz;
  const char* coluna;
};

// Rows deleted with a product (the price table apart), in order.
constexpr TTabelaProduto kDependentes[] = {
    {"PRODUTO2", "CODIGO"}, {"PA_ITEN", "CODIGO"},  {"PCP_MEDIDAS", "CODIGO"}, {"COMBINACAO", "CODIGO"},
    {"EST_PROD", "PRODUTO"}, {"EST_QUADRO", "PRODUTO"}, {"PRO_FLUXO", "CODIGO"}, {"TABELA", "CODIGO"},
    {"PCPFT2", "CODIGO"},   {"PCPFT3", "CODIGO"},    {"PRODUTO_ECOM", "CODIGO"}, {"PCPSEQPROC", "PRODUTO"}};

// Rows that keep a product from being deleted.
constexpr const char* kReferencias[] = {"PA_MOV", "PED_ITEN", "ITVENDA", "OF1", "FAL_ITEN"};

// The sheet rows a product takes from its prototype.
constexpr TTabelaProduto kFicha[] = {{"PCP_MEDIDAS", "CODIGO"}, {"COMBINACAO", "CODIGO"}, {"PCPFT2", "CODIGO"},
                                     {"PCPFT3", "CODIGO"},      {"PRODUTO2", "CODIGO"},   {"PCPSEQPROC", "PRODUTO"}};

}  // namespace

bool PodeExcluir(const String& codigo) {
  bool livre = true;
  for (const char* raiz : kReferencias) livre = !Existe(raiz, "CODIGO", codigo) && livre;
  return livre;
}

void ExcluiDependentes(const String& codigo, bool comPreco) {
  for (size_t i = 0; i < std::size(kDependentes); ++i) {
    const auto& t = kDependentes[i];
    Executa("DELETE FROM " + Funcoes::DBLocal(t.raiz) + " WHERE " + t.coluna + " = :C", {{"C", codigo}});
    if (i == 1 && comPreco)
      Executa("DELETE FROM " + Funcoes::DBLocal("TABPRECO") + " WHERE CODIGO = :C AND TIPO = 'P'", {{"C", codigo}});
  }
}

void CopiaFichaPrototipo(const String& prototipo, const String& codigo) {
  for (const auto& t : kFicha) {
    const String tabela = Funcoes::DBLocal(t.raiz);
    const String onde = String(" WHERE ") + t.coluna + " = :C";
    if (TemLinha("SELECT 1 FROM " + tabela + onde, {{"C", codigo}})) continue;
    TLinhasColunas linhas = AbreComColunas("SELECT * FROM " + tabela + onde, {{"C", prototipo}});
    for (auto& l : linhas.linhas) {
      String colunas, valores;
      Parametros p;
      for (size_t i = 0; i < linhas.colunas.size(); ++i) {
        const String& nome = linhas.colunas[i];
        colunas += (i ? ", " : "") + nome;
        valores += (i ? ", :P" : ":P") + std::to_string(i);
        p.emplace_back("P" + std::to_string(i), vcl::SameText(nome, t.coluna) ? vcl::Variant(codigo) : l[i]);
      }
      Executa("INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + valores + ")", p);
    }
  }
}

void GravaPrecoPadrao(const String& codigo, double preco, const String& descricao) {
  const String regiaoT = Funcoes::DBLocal("REGIAO");
  auto r = Abre("SELECT REGIAO, DESCRICAO FROM " + regiaoT + " WHERE PADRAO = 'S'", {}, 1);
  const String regiao = r.empty() ? String() : Texto(r[0][0]);
  const String descRegiao = r.empty() ? String() : Texto(r[0][1]);
  const String tabela = Funcoes::DBLocal("TABPRECO");
  const String desc = vcl::Copy(descricao, 1, 80);
  if (TemLinha("SELECT 1 FROM " + tabela + " WHERE REGIAO = :R AND CODIGO = :C AND TIPO = 'P'",
               {{"R", regiao}, {"C", codigo}}))
    Executa("UPDATE " + tabela + " SET PRECO_00 = :P, DESC_PRODUTO = :D WHERE REGIAO = :R AND CODIGO = :C AND TIPO = 'P'",
            {{"P", preco}, {"D", desc}, {"R", regiao}, {"C", codigo}});
  else
    Executa("INSERT INTO " + tabela +
                " (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00, DESC_PRODUTO, DESCRICAO)"
                " VALUES (:R, '', '00', '', :C, '', 'P', :P, :D, :DR)",
            {{"R", regiao}, {"C", codigo}, {"P", preco}, {"D", desc}, {"DR", descRegiao}});
}

}  // namespace Produtos
