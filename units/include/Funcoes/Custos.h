// Value of a production step and the price-formation cost of an article.
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// Unit value of a piece of a production order that reached a sector: the highest price paid per
// earlier sector of the flow, less PIS and COFINS, plus the material cost of its colour, part and
// size from the order's consumption sheet. Codigo, CodCli and Qtde do not change the result.
double GeraPreco(const String& Numero, const String& Codigo, const String& Setor, const String& Parte,
                 const String& CodCli, const String& Cor, const String& Tam, double Qtde);
// Cost of an article for a customer from its price-formation items; 0 when it has none.
double CustoFormacaoPreco(const String& Artigo, const String& CodCli);

}  // namespace Funcoes
