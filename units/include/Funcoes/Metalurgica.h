// Metalwork: price roll-up through the technical sheets and the cost of a cutting sector.
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// Writes the new unit price of a component ("P" product, "M" material) into every sheet line that
// uses it and recomputes, level by level, the cost and sale price of every product above it.
// PorPosicao: position-based costing (line prices written as 0, costs from the components' costs).
void AtualizaPrecoFichaTecnicaMetalurgica(const String& Codigo, const String& Tipo, double Preco, bool PorPosicao);
// Cost of a cutting sector for a thickness; 0 when no range holds it.
double CustoFluxo(const String& Setor, double Espessura);

}  // namespace Funcoes
