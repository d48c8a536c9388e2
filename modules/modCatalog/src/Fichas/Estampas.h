// Print colourways of a product (EST_QUADRO lines per print, EST_PROD prints of the product): loading
// with the colour descriptions of the layers, checking and storing the lines, copying from others.
#pragma once

#include <array>
#include <vector>

#include "Fichas/Consulta.h"

namespace Fichas {

constexpr int kCamadas = 20;

struct LinhaEstampa {
  String Produto, Estampa, Parte, Fundo, Quadro, Obs, Variante;
  int64_t Ordem = 0;
  double Consumo = 0;
  std::array<String, kCamadas> Camadas;
};

// A print material consumption row of the product (COMP_MATERIAL with PRODUTO filled).
struct ConsumoEstampa {
  String CorProduto, Estampa, Medida, Material, CorMaterial;
  double Rendimento = 0, Consumo = 0;
  int64_t Repeticao = 0;
};
std::vector<ConsumoEstampa> LeConsumosEstampa(const String& produto);

// The lines of the product (of the print when not blank); a layer of a known colour as "code|description".
std::vector<LinhaEstampa> LeCoresEstampa(const String& produto, const String& estampa);
// A layer as the grid shows it after Tab: a colour code becomes code, "|" and the description cut so
// that the cell holds 20 characters; other text is returned as typed.
String CamadaDigitada(const String& valor);
// The stored value of a layer: the bare colour code; "" for a blank layer. A value that names no
// registered colour is refused: the message in recusa.
String CodigoCamada(const String& valor, String& recusa);
// Rewrites the lines of the product and print with the observation of the print and the log row;
// one operation. Refuses (with the message, nothing written) a layer that is no colour.
// The product's print material consumption is replaced in the same operation.
String GravaEstCor(const String& produto, const String& estampa, std::vector<LinhaEstampa> linhas,
                   const String& observacao, const std::vector<ConsumoEstampa>& consumos);
// Deletes the lines of the product and print, with its log row.
void ExcluiCoresEstampa(const String& produto, const String& estampa);
// Copies the prints of origem that destino lacks (with their observation) and, per print and
// background destino lacks, the first source line (its part left out); one operation.
void ImportaEstampas(const String& origem, const String& destino);

}  // namespace Fichas
