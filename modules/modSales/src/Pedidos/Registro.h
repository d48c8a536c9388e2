// The text encodings of the order record (PEDIDO) that other packages decode: the payment condition
// in three-character day fields, the four successive discounts in five-character pieces and the
// freight modes as one-digit codes.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace Pedidos {

using vcl::String;

// Freight modes in code order: code "1" is the first.
extern const char* const kModosFrete[6];

// The payment condition as the simple screen stores it: each field with three blanks appended and cut
// to three characters, joined (12 fields give 36 characters).
String FormasPagto(const std::vector<String>& campos);
// The condition as the grade screen stores it: each field padded with blanks to at least three
// characters, joined; "0  " when the result is blank.
String JuntaCondicoes(const std::vector<String>& campos);
// Field i (from 0) of a stored condition: characters 3i+1 to 3i+3, trimmed; empty beyond the text.
String CampoPagto(const String& pgto, int i);

// The stored discounts: each formatted "#0.00", padded with blanks and cut to five characters.
String CampoDesconto(double d1, double d2, double d3, double d4);
// Piece i (from 0) of a stored discount text: characters 5i+1 to 5i+5, trimmed.
String PecaDesconto(const String& desconto, int i);

// Position (from 0) in kModosFrete of a stored freight code "1" to "6"; -1 for any other text.
int IndiceFrete(const String& codigo);
// The stored code of a position: "1" to "6"; "0" for no choice.
String CodigoFrete(int indice);

}  // namespace Pedidos
