// Replacing one material by another across technical sheets and the records that follow them, each
// substitution one operation: all of it is written, or nothing.
#pragma once

#include <functional>
#include <vector>

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

// Garment consumption sheets (PCPFT2, PCPFT3) of the chosen products and the item-substitution rows
// (OUT_MOV) of their production orders. Both colours blank: the material in every colour; both
// given: the material in the origin colour by the new one in the new colour.
struct SubstituicaoTextil {
  String Origem, Destino, CorOrigem, CorDestino;
  std::vector<String> Produtos;
  bool ComCores() const { return !vcl::Trim(CorOrigem).empty(); }
};

// Without colours: every colour the products' sheets use of the origin material must be an active
// stock item of the new one. The refusal message, or "" when all are.
String VerificaCoresSubstituto(const SubstituicaoTextil& s);
// The check above, then every product in one operation. Returns the refusal of the check ("" when
// done); raises (everything rolled back) on a database error. `aoGravar` is called after each
// product is written, inside the operation.
String SubstituiTextil(const SubstituicaoTextil& s, const std::function<void(const String& produto)>& aoGravar = {});

// Metalwork sheets (PCPFT), component routings (MAT_FLUXO) and order sector steps (OF_SETOR) of
// the products listed (all when none); optionally the purchase-order lines that received nothing and
// the origin's active flag. One operation.
struct SubstituicaoMetal {
  String Origem, Destino, DescDestino;
  std::vector<String> Produtos;
  bool OrdemCompra = false, Inativa = false;
};
void SubstituiMetal(const SubstituicaoMetal& s);

}  // namespace Suprimentos
