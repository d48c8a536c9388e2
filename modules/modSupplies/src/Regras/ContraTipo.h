// Substitute materials (CONTRATIPO): the substitutes of one key item, a material ("M") or a product
// ("P"), at most one of them active and only the active one for immediate use.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

struct Substituto {
  String Codigo;
  double Conc = 0;
  String Ativo = "N", Imediato = "N", Compensar;
  // Shown, not stored.
  String Descricao, Codfor, Fornecedor;
  double Estoque = 0;
};

// The rules after row `i` was posted: immediate use only on an active row (silently undone), one
// active row, one immediate row. Corrects the row and returns the message to show ("" for none);
// `parou` tells whether the operation in progress stops.
String RegrasSubstituto(std::vector<Substituto>& linhas, size_t i, bool& parou);
// The key's stored substitutes as they are (with description, stock and supplier).
std::vector<Substituto> BuscaSubstitutos(const String& chave, char tipo);
// CONC_MAT stored for the key (0 when none or not a number).
double ConcentracaoChave(const String& chave);
// Rewrites the key's rows and logs it, as one operation.
void GravaSubstitutos(const String& chave, char tipo, double concentracao, const std::vector<Substituto>& linhas);

}  // namespace Suprimentos
