// Receivable movements and payment helpers.
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// Records a bank instruction (the system's two-digit code) for a receivable title registered at a
// bank, waiting for the next remittance, and commits. A title without NRBANCO takes nothing.
void GravaMovimentoReceber(const String& Numero, const String& Instrucao);
// Separator between invoice number and instalment of the current company; "/" when none.
String SepDupli();
// "S" when entries on the account, or with the history, start pending; else "N".
String LancamentoPendente(const String& Conta, const String& Historico);
// The single percentage equivalent to a chain of percentages joined by "+" ("10+5" -> 14.5),
// rounded to two decimals. A part that is not a number raises EConvertError.
double DescontoUnificado(const String& Descontos);
// Four columns of five characters: each value as "#0.00", padded or cut to five.
String CampoDesconto(double D1, double D2, double D3, double D4);
// NUM_AP of a payable of the creditor with exactly that value and due date; "" when none.
String ExisteAP(const String& CodCre, double Valor, vcl::TDateTime Vencimento);

}  // namespace Funcoes
