// Dealing a quantity of pieces over a product's colour-by-size grid by its assortment rule
// (PRODUTO_ORDEM): in the rule's sequence, each row taking its pieces per pass, resuming where the
// last distribution stopped; or by sizes first and then over the colours in proportion to the stock
// available. No database: the rule rows come read, the grid as its colour and size headers.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace grade {

using vcl::String;

// A row of the assortment rule, in the order dealing follows.
struct TRegraSortimento {
  String Cor, Tam;
  int Sequencia = 0, Ordem = 0;  // position in a pass; pieces per pass
  int Partida = 0;               // sequence at which the next distribution starts (the same on every row)
};

// The grid dealt into: colours of its rows 1..n, sizes of its columns 2..m+1. Quantities indexed
// [row - 1][column - 2].
struct TGradeDistribuicao {
  std::vector<String> Cores, Tamanhos;
  std::vector<std::vector<int>> Qtde;
  // The cell of a colour and size: the first row and column with that code; false when either is missing.
  bool Celula(const String& cor, const String& tam, int& linha, int& coluna) const;
  void Zera();
};

// Deals n pieces by the sequence (the grid is zeroed first). Returns the sequence the next
// distribution starts at (the row after the one that took the last piece; 0 when n is 0). A rule
// whose rows never fit the grid (no row with pieces whose colour and size are in it) places nothing.
int DistribuiPorGrade(const std::vector<TRegraSortimento>& regras, int n, TGradeDistribuicao& grade);

// Deals n pieces over the sizes by the first rule row of each size (its pieces per pass, size by size
// in column order), then each size's share over its colours in proportion to the positive stock of
// estoque[row - 1][column - 2] (rounded halves to even; the excess taken from the smallest positive
// stock when it can take it, the shortfall given to the largest). A size without positive stock gets nothing.
void DistribuiPorDisponibilidade(const std::vector<TRegraSortimento>& regras, int n,
                                 const std::vector<std::vector<int>>& estoque, TGradeDistribuicao& grade);

}  // namespace grade
