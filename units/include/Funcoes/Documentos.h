// Brazilian document numbers: CPF, CNPJ and the state registration (inscrição estadual) of each
// state, and modulo-11 check digits.
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// The characters of the text that occur in "1234567890ISENTO", in their order.
String LimpaCpfCnpj(const String& texto);
// A valid CPF (11 digits, punctuation allowed). Never raises.
bool VerCpf(const String& texto);
// A valid CNPJ (14 digits, punctuation allowed). Never raises.
bool VerCgc(const String& texto);
// A valid state registration for the state code (UF); "ISENTO" is valid everywhere. Never raises.
bool ValidaInscricao(const String& inscricao, const String& uf);
// The digits followed by their modulo-11 check digit (weights 2..7 from the right); a check digit of
// 10 is "P" with the switch on and "0" with it off. Raises EConvertError on a character that is no digit.
String CalcDig(const String& digitos, bool P);
// Whether the last character is the modulo-11 check digit of the others (as CalcDig, 10 giving 0).
// Raises EConvertError on a character that is no digit.
bool Digito(const String& texto);

}  // namespace Funcoes
