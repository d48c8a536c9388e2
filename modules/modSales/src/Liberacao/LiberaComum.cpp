#include "Liberacao/LiberaComum.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"

using vcl::String;
using vcl::Variant;

namespace liberacao {

namespace {

vcl::String Filtro(const vcl::String& alias, bool comProduto, const vcl::String& tipo) {
  vcl::String s;
  if (comProduto) s += " AND " + alias + ".CODIGO = :PROD";
  if (!tipo.empty()) s += " AND " + alias + ".TIPO = '" + tipo + "'";
  return s;
}

// A key as the server compares it: trailing blanks do not count.
String Chave(const Variant& v) {
  if (v.IsNull()) return String();
  String t = Funcoes::consulta::Texto(v);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// "A.COLUNA" split at the dot.
std::pair<String, String> Partes(const char* expressao) {
  const String e = expressao;
  const size_t ponto = e.find('.');
  return {e.substr(0, ponto), e.substr(ponto + 1)};
}

// The rows of one look-up table by key, with the columns asked for.
struct Consulta {
  std::vector<String> colunas;
  std::unordered_map<String, std::vector<Variant>> linhas;
  int Indice(const String& coluna) {
    const auto i = std::find(colunas.begin(), colunas.end(), coluna);
    if (i != colunas.end()) return int(i - colunas.begin());
    colunas.push_back(coluna);
    return int(colunas.size()) - 1;
  }
};

constexpr size_t kLote = 200;

}  // namespace

std::vector<Linha> LeLista(const Coluna* colunas, size_t n, const Juncao* juncoes, size_t nj, const String& onde,
                           const Parametros& p, bool comProduto, const String& tipo) {
  using Funcoes::consulta::Abre;
  const String pedido = Funcoes::DBLocal("PEDIDO");
  const bool usaCliente = onde.find(" E.") != String::npos || onde.find("(E.") != String::npos;
  const String cliente = usaCliente ? " LEFT JOIN " + Funcoes::DBLocal("ENTIDADE") + " E ON (E.CODCLI = P.CODCLI)" : String();

  // The open lines summed per order; an order without one is not listed.
  struct Soma {
    double valor;
    Variant qtde;
  };
  std::unordered_map<String, Soma> somas;
  for (auto& l : Abre("SELECT S.NUMERO, SUM(S.PRECO * (S.QTDE + COALESCE(S.QTDE_F, 0))), SUM(S.QTDE + "
                      "COALESCE(S.QTDE_F, 0)) FROM " + pedido + " P" + cliente + " JOIN " + Funcoes::DBLocal("PED_ITEN") +
                          " S ON (S.NUMERO = P.NUMERO)" + onde + " AND S.QTDE > 0" + Filtro("S", comProduto, tipo) +
                          " GROUP BY S.NUMERO",
                      p))
    somas.emplace(Chave(l[0]), Soma{Funcoes::consulta::Numero(l[1]), std::move(l[2])});

  // The columns each alias gives, the order's first; the look-ups' keys come from their origins.
  std::map<String, Consulta> consultas;
  std::vector<std::pair<String, int>> origem(n), chaves(nj);
  for (size_t j = 0; j < nj; ++j) {
    const auto [a, c] = Partes(juncoes[j].origem);
    chaves[j] = {a, consultas[a].Indice(c)};
  }
  for (size_t i = 0; i < n; ++i) {
    if (!*colunas[i].expressao) continue;
    const auto [a, c] = Partes(colunas[i].expressao);
    origem[i] = {a, consultas[a].Indice(c)};
  }
  Consulta& ordens = consultas["P"];
  const int numero = ordens.Indice("NUMERO"), cif = ordens.Indice("CIF");
  Parametros po;
  for (const auto& prm : p)
    if (prm.first != "PROD") po.push_back(prm);
  String sql = "SELECT";
  for (size_t i = 0; i < ordens.colunas.size(); ++i) sql += (i ? ", P." : " P.") + ordens.colunas[i];
  std::vector<std::vector<Variant>> lidas;
  for (auto& l : Abre(sql + " FROM " + pedido + " P" + cliente + onde, po))
    if (somas.count(Chave(l[size_t(numero)]))) lidas.push_back(std::move(l));
  std::sort(lidas.begin(), lidas.end(), [numero](const auto& a, const auto& b) {
    return Funcoes::consulta::Texto(a[size_t(numero)]) < Funcoes::consulta::Texto(b[size_t(numero)]);
  });

  // Each look-up read for the keys the listed rows hold, in lots of bound keys.
  std::vector<std::vector<const std::vector<Variant>*>> linhas(lidas.size());
  std::map<String, size_t> posicao{{"P", 0}};
  for (size_t k = 0; k < lidas.size(); ++k) linhas[k].push_back(&lidas[k]);
  for (size_t j = 0; j < nj; ++j) {
    const Juncao& jn = juncoes[j];
    Consulta& alvo = consultas[jn.alias];
    const size_t de = posicao.at(chaves[j].first);
    const size_t col = size_t(chaves[j].second);
    std::vector<Variant> valores;
    std::unordered_map<String, bool> vistos;
    for (const auto& r : linhas) {
      const auto* fonte = r[de];
      if (!fonte || (*fonte)[col].IsNull()) continue;
      if (vistos.emplace(Chave((*fonte)[col]), true).second) valores.push_back((*fonte)[col]);
    }
    String lista = String("SELECT ") + jn.chave;
    for (const String& c : alvo.colunas) lista += ", " + c;
    lista += String(" FROM ") + Funcoes::DBLocal(jn.tabela) + " WHERE " + jn.chave + " IN (";
    for (size_t i = 0; i < valores.size(); i += kLote) {
      Parametros pk;
      String em;
      for (size_t k = i; k < std::min(valores.size(), i + kLote); ++k) {
        const String nome = "K" + std::to_string(k - i);
        em += (k > i ? ", :" : ":") + nome;
        pk.emplace_back(nome, valores[k]);
      }
      for (auto& l : Abre(lista + em + ")", pk))
        alvo.linhas.emplace(Chave(l[0]), std::vector<Variant>(std::make_move_iterator(l.begin() + 1),
                                                              std::make_move_iterator(l.end())));
    }
    posicao[jn.alias] = j + 1;
    for (auto& r : linhas) {
      const auto* fonte = r[de];
      const std::vector<Variant>* achada = nullptr;
      if (fonte && !(*fonte)[col].IsNull()) {
        const auto a = alvo.linhas.find(Chave((*fonte)[col]));
        if (a != alvo.linhas.end()) achada = &a->second;
      }
      r.push_back(achada);
    }
  }

  std::vector<Linha> lista(lidas.size());
  for (size_t k = 0; k < lidas.size(); ++k) {
    const Soma& s = somas.at(Chave(lidas[k][size_t(numero)]));
    Linha& l = lista[k];
    l.valores.resize(n);
    for (size_t i = 0; i < n; ++i) {
      if (!*colunas[i].expressao) {
        l.valores[i] = s.qtde;
        continue;
      }
      const auto* fonte = linhas[k][posicao.at(origem[i].first)];
      if (fonte) l.valores[i] = (*fonte)[size_t(origem[i].second)];
    }
    l.valor = s.valor;
    l.cif = lidas[k][size_t(cif)];
  }
  return lista;
}

}  // namespace liberacao
