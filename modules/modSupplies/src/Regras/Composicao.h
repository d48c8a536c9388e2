// Fabric composition (COMP_MATERIAL of a material): consumption and share of each component yarn.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

struct LinhaComposicao {
  String Codigo;
  double LFA = 0, ROCA = 0;
  int NE = 0;
  double Consumo = 0, Perc = 0;
  double Milimetros = 0, Tensao = 0;
  String Regra;
  std::vector<String> CorI;  // the yarn colour of the line in each fabric colour, in colour order
};

// The knitting data of the fabric, repeated on every stored row.
struct DadosMalha {
  double Largura = 0, Gramatura = 0, RPM = 0, Diametro = 0, Finura = 0, KgRolo = 0, Desperdicio = 0;
  int Alimentadores = 0;
};

// The consumption a line shows when typed: LFA × 0.59 × ROCA / (NE × 100); nothing (false) unless
// LFA, ROCA and NE are all above 0.
bool ConsumoDaLinha(LinhaComposicao& linha);
// Recomputes every line's consumption (LFA, ROCA and NE as whole numbers, NE at least 1) and share
// of the total. A total consumption of 0 raises vcl::Exception "Problemas no cálculo, verifique os
// dados." and leaves the lines as they were. True when the shares add up to 100 at one decimal.
bool CalculaComposicao(std::vector<LinhaComposicao>& linhas);
// The sum of the shares at two decimals, as the confirmation checks it.
double TotalPercentual(const std::vector<LinhaComposicao>& linhas);
// Rewrites the material's composition (its rows without PRODUTO; a product's print consumption
// stays): with lines, the stored rows go and one row per colour and line comes, ORDEM the line's
// position from 1. Commits (retaining) as the confirmation asks.
void GravaComposicao(const String& material, const std::vector<String>& cores, const DadosMalha& malha,
                     const std::vector<LinhaComposicao>& linhas);

}  // namespace Suprimentos
