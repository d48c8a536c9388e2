// Part colours per colourway (COMB_PARTE): every part of the product's flow against every colour of
// its first-quality stock items, with the colour of the part in that colourway, a composition text
// and a picture.
#pragma once

#include <vector>

#include "Fichas/Consulta.h"

namespace Fichas {

struct CorParte {
  String Parte, DescParte, CorProd, DescCorProd, Cor, DescCor, Composicao;
  String Imagem;  // JPEG bytes, empty for none
};

// One row per part of the flow and product colour, ordered by part and colour; a part without a
// stored colour takes the product colour.
std::vector<CorParte> LeCoresParte(const String& produto);
// Rewrites the product's rows with the log row; one operation.
void GravaCoresParte(const String& produto, const std::vector<CorParte>& linhas);

}  // namespace Fichas
