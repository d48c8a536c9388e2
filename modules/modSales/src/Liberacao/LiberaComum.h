// Pieces of the release screens' list query that both screens build alike.
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace liberacao {

using Parametros = std::vector<std::pair<vcl::String, vcl::Variant>>;

// A field of the list and where its value comes from: "A.COLUNA" of the order (P) or of a look-up
// (another alias), or "" for the open quantity of the order's lines.
struct Coluna {
  const char *campo, *expressao;
  int tipo, tamanho;
};
// A look-up: the row of tabela whose chave equals origem ("A.COLUNA" of the order or of an earlier
// look-up), as LEFT JOIN tabela alias ON (alias.chave = origem).
struct Juncao {
  const char *alias, *tabela, *chave, *origem;
};
// A row of the list: the values of the columns in their order, the lines' gross value and P.CIF.
struct Linha {
  std::vector<vcl::Variant> valores;
  double valor = 0;
  vcl::Variant cif;
};

// The orders the conditions give (onde: " WHERE 1 = 1 AND ...", over P and E for the customer) that
// have an open line (of the product and kind when given), sorted by number. The lines are summed in
// one grouped query, the orders are read alone and the look-ups are read once for the keys listed
// and joined here.
std::vector<Linha> LeLista(const Coluna* colunas, size_t n, const Juncao* juncoes, size_t nj, const vcl::String& onde,
                           const Parametros& p, bool comProduto, const vcl::String& tipo);

}  // namespace liberacao
