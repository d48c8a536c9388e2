#include "Comissoes/RegraComissao.h"

#include <algorithm>
#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"

using namespace vcl;
using Funcoes::consulta::Abre;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Texto;

namespace comissoes {

namespace {

// Band limits are typed with two decimals; the discount is compared within a hair of them so that a
// limit equal to the discount always holds it.
constexpr double kFolga = 1e-9;

enum Dimensao { dProduto, dLinha, dGrupo, dRegiao };

struct Passo {
  std::vector<Dimensao> iguais, vazios;
};

// The nine steps, the last one that finds a rule deciding.
const Passo kPassos[] = {
    {{dProduto}, {dLinha, dGrupo, dRegiao}},
    {{dLinha}, {dProduto, dGrupo, dRegiao}},
    {{dGrupo}, {dProduto, dLinha, dRegiao}},
    {{dLinha, dGrupo}, {dRegiao, dProduto}},
    {{dRegiao}, {dProduto, dGrupo, dLinha}},
    {{dRegiao, dLinha}, {dProduto, dGrupo}},
    {{dRegiao, dGrupo}, {dProduto, dLinha}},
    {{dRegiao, dGrupo, dLinha}, {dProduto}},
    {{dRegiao, dProduto}, {dGrupo, dLinha}},
};

const String& DaRegra(const TRegra& r, Dimensao d) {
  switch (d) {
    case dProduto: return r.Produto;
    case dLinha: return r.Linha;
    case dGrupo: return r.Grupo;
    default: return r.Regiao;
  }
}

const String& DaLinha(const TLinhaComissao& l, Dimensao d) {
  switch (d) {
    case dProduto: return l.Produto;
    case dLinha: return l.Linha;
    case dGrupo: return l.Grupo;
    default: return l.Tabela;
  }
}

const char* const kColunas = "CODIGO, PRODUTO, LINHA, GRUPO, REGIAO, CODREP, DESC_DE, DESC_ATE, COMISSAO";

std::vector<TRegra> Le(const String& onde, const Parametros& p) {
  std::vector<TRegra> r;
  for (const auto& l : Abre(String("SELECT ") + kColunas + " FROM " + Funcoes::DBLocal("GRUPO_COMISSAO") + onde +
                                " ORDER BY DESC_DE, CODIGO",
                            p)) {
    TRegra g;
    g.Codigo = Trim(Texto(l[0]));
    g.Produto = Trim(Texto(l[1]));
    g.Linha = Trim(Texto(l[2]));
    g.Grupo = Trim(Texto(l[3]));
    g.Regiao = Trim(Texto(l[4]));
    g.CodRep = Trim(Texto(l[5]));
    g.DescDe = Numero(l[6]);
    g.DescAte = Numero(l[7]);
    g.Comissao = Numero(l[8]);
    r.push_back(std::move(g));
  }
  return r;
}

}  // namespace

void TRegrasComissao::CarregaTodas() { regras_ = Le("", {}); }

void TRegrasComissao::CarregaDaLinha(const TLinhaComissao& linha) {
  String onde;
  Parametros p;
  const std::pair<const char*, String> codigos[] = {{"PRODUTO", Trim(linha.Produto)},
                                                     {"LINHA", Trim(linha.Linha)},
                                                     {"GRUPO", Trim(linha.Grupo)},
                                                     {"REGIAO", Trim(linha.Tabela)}};
  for (const auto& [coluna, valor] : codigos) {
    if (valor.empty()) continue;
    onde += String(onde.empty() ? " WHERE " : " OR ") + coluna + " = :" + coluna;
    p.emplace_back(coluna, valor);
  }
  regras_ = onde.empty() ? std::vector<TRegra>{} : Le(onde, p);
}

void TRegrasComissao::Define(std::vector<TRegra> regras) {
  regras_ = std::move(regras);
  std::stable_sort(regras_.begin(), regras_.end(), [](const TRegra& a, const TRegra& b) {
    return a.DescDe != b.DescDe ? a.DescDe < b.DescDe : a.Codigo < b.Codigo;
  });
}

bool TRegrasComissao::Busca(const TLinhaComissao& linha, double& comissao) const {
  const double d = RoundTo(linha.Desconto, -2);
  TLinhaComissao l = linha;
  for (String* s : {&l.Produto, &l.Linha, &l.Grupo, &l.Tabela, &l.Representante}) *s = Trim(*s);
  bool achou = false;
  for (const Passo& passo : kPassos) {
    bool codigos = true;
    for (Dimensao x : passo.iguais) codigos = codigos && !DaLinha(l, x).empty();
    if (!codigos) continue;
    const TRegra *primeira = nullptr, *doRep = nullptr, *todos = nullptr;
    for (const TRegra& r : regras_) {
      if (!(r.DescDe <= d + kFolga && r.DescAte >= d - kFolga)) continue;
      bool serve = true;
      for (Dimensao x : passo.iguais) serve = serve && DaRegra(r, x) == DaLinha(l, x);
      for (Dimensao x : passo.vazios) serve = serve && DaRegra(r, x).empty();
      if (!serve) continue;
      if (!primeira) primeira = &r;
      if (!doRep && r.CodRep == l.Representante) doRep = &r;
      if (!todos && r.CodRep == "*") todos = &r;
    }
    if (!primeira || primeira->Comissao == 0) continue;
    const TRegra* escolhida = doRep ? doRep : todos;
    if (!escolhida) continue;
    comissao = escolhida->Comissao;
    achou = true;
  }
  return achou;
}

double ComissaoCabecalho(const String& tabela, const String& representante, double desconto) {
  const auto r = Abre("SELECT COMISSAO FROM " + Funcoes::DBLocal("GRUPO_COMISSAO") +
                          " WHERE DESC_DE <= :D AND DESC_ATE >= :D AND REGIAO = :T AND CODREP = :R"
                          " AND (PRODUTO IS NULL OR PRODUTO = '') AND (GRUPO IS NULL OR GRUPO = '')"
                          " AND (LINHA IS NULL OR LINHA = '') ORDER BY DESC_DE, CODIGO",
                      {{"D", desconto}, {"T", Trim(tabela)}, {"R", Trim(representante)}}, 1);
  if (r.empty()) return 0;
  const double c = Numero(r[0][0]);
  if (c > 0) return c;
  return c == -1 ? -1 : 0;
}

int ParametroFIN10(const String& valor) {
  int64_t n = 0;
  if (!TryStrToInt(Trim(valor), n))
    throw Exception("Parâmetro FIN 10 inválido: \"" + Trim(valor) +
                    "\". Informe 1 (comissão no faturamento), 2 (no recebimento) ou 3 (ambos) no cadastro de "
                    "parâmetros.");
  return int(n);
}

double DescontoDaLinha(const String& texto) {
  double d = 0;
  return TryStrToFloat(Trim(texto), d) ? d : 0;
}

}  // namespace comissoes
