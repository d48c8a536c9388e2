// Check digits (bank collection numbers, GTIN) and the barcodes the system gives its own products
// and materials (EAN-13 inside the company prefix, short internal sequential codes).
#pragma once

#include "vcl/sysutils.h"

class TVXDatabase;

namespace Funcoes {

using vcl::String;

// 11 - (weighted sum mod 11), weights 2..pesoMaximo repeating from the rightmost digit (1 to 11).
// Every character must be a digit (EConvertError otherwise), as in all functions of this group.
int CalculaSoma(const String& digitos, int pesoMaximo);
// Check digit of a bank collection number for banks 1, 237 and 399; empty for any other bank.
String CalculaDigito(const String& digitos, int banco);
// Modulo 11 with weights 2..pesoMaximo; texto10 names the digit for the value 10 ("" gives 0/1 for 10/11).
String DigitoVerificadorModulo11(const String& digitos, int pesoMaximo, const String& texto10);
// The text followed by its modulo-10 digit (weights 3, 1 from the rightmost digit).
String CalcDigitoCB(const String& digitos);
// GTIN check digit of the first 13 characters of the trimmed text.
String DigitoEAN14(const String& digitos);
// The text followed by the EAN-13 check digit of its first 12 characters.
String Calcula_digito_EAN13(const String& stem, const String& = {}, const String& = {}, const String& = {});
// The text followed by its EAN-13 digit; "" when blank or not all digits.
String DVEan13(const String& texto);

// Whether a first-quality stock row of the item ("P" product, "M" material) has the column filled.
bool ExisteBarra(const String& campo, const String& codigo, const String& cor, const String& tam,
                 const String& origem);
// False (after telling the user) when product codes have reached the limit EMP_EAN13; "" passes.
bool VerificaLimiteBarraEAN13(const String& limite);
// A new EAN-13 stored for the item ("P": every stock row of code, colour and size; "M": of code and
// colour); "" when refused (messages shown). Numbers are claimed: two stations never get the same.
String Gera_EAN13(const String& codigo, const String& cor, const String& tam, const String& origem);
String Gera_EAN13NaConexao(TVXDatabase& db, const String& codigo, const String& cor, const String& tam,
                           const String& origem);
// A new internal code (at least six digits) stored for the product item; claimed like Gera_EAN13.
String Gera_EAN28(const String& codigo, const String& cor, const String& tam);
String Gera_EAN28NaConexao(TVXDatabase& db, const String& codigo, const String& cor, const String& tam);

}  // namespace Funcoes
