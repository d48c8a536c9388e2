// The measure chart of a product (PCP_MEDIDAS): lines per part with their tolerance and one measure
// per size of the product's band; grading, storing and copying charts.
#pragma once

#include <vector>

#include "Fichas/Consulta.h"

namespace Fichas {

struct LinhaMedida {
  String Parte, Abrev, Descricao;
  double Tolerancia = 0;
  std::vector<double> Medidas;  // one per size of the chart
};

// The sizes of a band in position order.
std::vector<String> TamanhosDaFaixa(const String& faixa);
// The stored lines of the product, with their measures for the given sizes (0 where none).
std::vector<LinhaMedida> LeMedidas(const String& produto, const std::vector<String>& tamanhos);
// Grades the measures from index coluna: each size to the right adds passo, each to the left
// subtracts it (never below 0). A base of 0 or less changes nothing.
void Gradua(std::vector<double>& medidas, size_t coluna, double passo);
// Rewrites the chart of the product (and drops rows without product or description) with its log row;
// one operation.
void GravaMedidas(const String& produto, const std::vector<String>& tamanhos, const std::vector<LinhaMedida>& linhas);
bool TemMedidas(const String& produto);
// Copies the stored chart of origem to destino; the target's chart, if any, is replaced. One operation.
void DuplicaMedidas(const String& origem, const String& destino);

}  // namespace Fichas
