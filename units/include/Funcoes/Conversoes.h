// Amounts in words (Portuguese and Spanish) and the small text and number conversions of screens and
// report templates. Numbers are read and written in the regional format (decimal comma).
#pragma once

#include <cstdint>

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// Amount text with two decimals ("1234,56") in Portuguese words; "" for zero. A negative amount
// and a group that is not made of digits raise EConvertError.
String Extenso(const String& valor);
// A group of three digits ("234") in Portuguese words.
String ExtensoMil(const String& grupo);
// The same in Spanish: "Uno Mil Doiscientos Treinta y Cuatro Con 56/100"; the same errors.
String ExtensoEsp(const String& valor);
String ExtensoMilEsp(const String& grupo);

// The text without thousands separators and without the first currency symbol.
String DeletaPonto(const String& texto);
// The number written with two decimals and at most seven significant digits, read back.
double TiraPonto(double valor);
// The number in the currency format with two decimals and at most seven significant digits, without
// its decimal separators and its first currency symbol ("R$ 12,34" -> " 1234").
String TiraDecimalStr(double valor);
String TiraPontos(const String& texto);    // without ",", "-", "." and "/"
String TiraVirgulas(const String& texto);  // without ","
String SomenteNumeros(const String& texto);
// Accented Portuguese letters replaced by their plain letters.
String RemoveAcento(const String& texto);
// The text left-padded with "0" to the length given as text (EConvertError when it is no number).
String ZeroE(const String& texto, const String& tamanho);
// Pad to the length in characters with the character; a longer text is returned unchanged.
String LeftPad(const String& texto, char32_t caractere, int tamanho);
String RightPad(const String& texto, char32_t caractere, int tamanho);
// At least one letter "A" to "Z" or "a" to "z".
bool TemTexto(const String& texto);
// A digit or the backspace character (code 8).
bool ValidaNumerico(char32_t tecla);
// HTML character references of Portuguese letters and "&amp;", "&quot;", "&#039;", "&lt;", "&gt;" decoded.
String ReplaceHTML(const String& texto);
// The value cut (not rounded) to the decimals, then formatted with the pattern (FormatFloat).
String TruncDecimal(const String& formato, int decimais, double valor);
// N = 0: the integer part; N < 0: the value; N > 0: the nearest whole number within N whose text ends
// in "00" or in the digit N div 10 followed by "0" (50: the nearest multiple of 50, upward on a tie),
// 0 when there is none.
double Arredondar(double valor, int N);
// "start-end;third": start, length (end - start + 1) and third; false when a part cannot be read.
bool PegaPosicao(int16_t& inicio, int16_t& tamanho, int16_t& terceiro, const String& texto,
                 const String& semEfeito = String());
// amount × (1 + rate) ^ (days / 30).
double JurosCompostos(double valor, double taxaMensal, int dias);

}  // namespace Funcoes
