// Stock items of a material (MAT_ITEN) by colour: the values kept alike over every deposit and lot
// of a colour (average price, minimum, maximum, bar code).
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

struct ItemCor {
  String Cor, Descricao, Barra;
  double Qtde = 0, Preco = 0, EstMin = 0, EstMax = 0;
};

struct LoteCor {
  String Deposito, Lote, Local, Barra;
  double Qtde = 0, PrecoMed = 0, QtdMinima = 0, QtdMaxima = 0;
};

// The colours of the material with their totals; each bar code passes the check below.
std::vector<ItemCor> ItensDoMaterial(const String& material);
// The lots of a colour that hold quantity, by deposit and lot.
std::vector<LoteCor> LotesDaCor(const String& material, const String& cor);
// A bar code another material already uses is refused: "Barra já cadastrada." and the code emptied.
String VerificaBarra(const String& material, ItemCor& item);
// A new bar code for every colour without one, written into its stock rows, and the log; one operation.
void GeraBarras(const String& material, std::vector<ItemCor>& itens);
// Every stock row of each colour receives the colour's values, and the log; one operation.
void GravaItens(const String& material, const std::vector<ItemCor>& itens);

}  // namespace Suprimentos
