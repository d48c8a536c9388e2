// Product code composition: the classifying codes in the order of the company's mask (PRO 210)
// followed by a sequential part of the length PRO 50 sets.
#pragma once

#include "vcl/sysutils.h"

namespace Produtos {

using vcl::String;

struct TClassificacao {
  String Grupo, Marca, Linha, Colecao, Etiqueta, Familia;
};

// The prefix of the mask: "G" group, "M" brand, "L" line, "E" label, "F" family, "C" collection
// (its SEQUENCIA when sequenciaColecao and the collection has one, else its code).
String PrefixoCodigo(const String& mascara, const TClassificacao& c, bool sequenciaColecao);

// Proposes a code into `codigo`. False when there is no proposal (PRO 50 does not begin with a
// digit, or the sequence holds letters and its candidate is taken): `codigo` is left as it was.
// With `reserva` (the product screen), candidates whose digits another workstation reserved are
// skipped and the proposal's digits are reserved (committed at once). `aviso` begins the message
// about a sequence that holds letters.
bool PropoeCodigo(const TClassificacao& c, bool sequenciaColecao, bool reserva, String& codigo,
                  const char* aviso = "Sequencial do código com letras ");

// The digits of a code as reservation value ("" when it has none).
String DigitosReserva(const String& codigo);

}  // namespace Produtos
