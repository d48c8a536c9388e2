// The code proposed for a new material (parameter MAT 100 picks the scheme, MAT 70 the length of the
// sequence): a prefix from the material's classification followed by one above the highest number
// already used under it, or the company's next counter ("P").
#pragma once

#include <optional>

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

// Adds one to a text of decimal digits, carrying to the left; any character from "9" up carries
// ("099" -> "100", "" -> "1").
String IncrementaCodigo(const String& texto);

struct ClassificacaoMaterial {
  String Grupo, Subgrupo, Linha, Estampa;
};

// The proposal of a scheme ("N", "Z", "S", "E", "P", "B", "SL"); nothing for any other value.
// Codes whose tail under the prefix is not a number are passed over; a failing query raises.
std::optional<String> PropoeCodigoMaterial(const String& esquema, int tamanho, const ClassificacaoMaterial& c);

}  // namespace Suprimentos
