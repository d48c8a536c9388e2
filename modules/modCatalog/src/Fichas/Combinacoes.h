// Colour combinations of a product (COMBINACAO): per line a component of the garment and the colour
// it takes in each of the product's colours (columns COR01..COR21).
#pragma once

#include <array>
#include <vector>

#include "Fichas/Consulta.h"

namespace Fichas {

constexpr int kCoresComb = 21;

struct LinhaComb {
  int64_t Ordem = 0;
  String Tipo, Parte, Malha, Descricao, Cor;
  std::array<String, kCoresComb> Cores;
};

std::vector<LinhaComb> LeCombinacoes(const String& produto);
// Rewrites the product's lines with the log row; one operation.
void GravaCombinacoes(const String& produto, const std::vector<LinhaComb>& linhas);
// Copies the stored lines of origem to destino, replacing the target's lines; one operation.
void DuplicaCombinacao(const String& origem, const String& destino);
bool TemCombinacoes(const String& produto);

}  // namespace Fichas
