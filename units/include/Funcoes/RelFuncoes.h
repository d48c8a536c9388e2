// Functions that report templates call and the report engine does not know: the handler answered
// for the engine's OnUnknownFunction event, and the CRC used by the template function CRC16.
#pragma once

#include <cstdint>

#include "vcl/report.h"

namespace Funcoes {

using vcl::String;

// The template-function handler (signature of vcl::TprUnknownFunctionEvent). Names are compared
// without case; a name it does not know leaves IsProcessed unchanged.
void prReport1UnknownFunction(vcl::TObject* Sender, const String& FuncName, const vcl::TprValues& Parameters,
                              int ParametersCount, vcl::Variant& Value, bool& IsProcessed);
// Attaches the handler to a report that has no OnUnknownFunction handler of its own.
void AnexaFuncoesRelatorio(vcl::TprCustomReport& Report);

// CRC-16/CCITT-FALSE over the low byte of each character; CalculaCRC16 appends it as 4 hex digits.
uint16_t CRC16CCITT(const String& Texto);
String CalculaCRC16(const String& Texto);

// "Parcela   Vencimento   Valor" and one line per three-character term field (EDivByZero without terms).
String CalculaParcelas(const String& Prazos, vcl::TDateTime Base, double Total);
// "Janeiro" .. "Dezembro" (index 1 to 12); "" outside.
String NomeMesRel(int Mes);
// Descriptions of the listed keys joined by ", " (the error message when the statement fails).
String BuscaDescricaoRel(const String& Raiz, const String& Descricao, const String& Chave, const String& Valores);

}  // namespace Funcoes
