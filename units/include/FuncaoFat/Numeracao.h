// Invoice numbers of unit FuncaoFat, counted per series and company in table NOTA_NUMERO.
//
// A number is taken by inserting its row (key NUMERO + SERIE): of two workstations asking at once only
// one gets it and the other moves on to the next. Takings and releases are committed at once on a
// connection of their own, so a failed invoice leaves a gap, never a duplicate, and the caller's
// transaction is not committed here. The number text of an invoice has 6 digits at least ("000123"),
// followed by the series when the company's series control (EMPRESA.EMP_CONTR_SERIE) is "S".
// Each function works on the shared connection unless another one is given.
#pragma once

#include "vcl/sysutils.h"

class TVXDatabase;

namespace FuncaoFat {

using vcl::String;

// The sales order being invoiced (set by the invoicing screen; blank when the invoice does not come
// from one order). Its packing lines (PEDIDO3.NOTAFISCAL) may hold a number reserved at packing.
extern thread_local String vPedidoFat;

// The next invoice number of the series: the order's packed number, else the greatest taken + 1,
// passing over numbers already invoiced (NOTA), taken at once. Unless SemDialogo is set or parameter
// FAT 330 is "N", the user may confirm or type another number ("Faturamento"); a number other than the
// suggestion needs a supervisor's right (form "TfmFatImpressao") and is logged. A typed number is
// checked again after every dialog: it must be a whole number, not invoiced, not packed for another
// order and not taken by another workstation. Returns the number text as used on invoices (typed
// numbers are padded to 6 digits); the suggestion's reservation is released when another number is
// accepted.
String ProximaNotaFiscal(const String& Serie, bool SemDialogo, TVXDatabase* Conexao = nullptr);
// Takes the next free number of the series (untrimmed) without a dialog, for goods being packed.
String ReservaNotaFiscal(const String& Serie, TVXDatabase* Conexao = nullptr);
// Releases a number text as used on invoices (series taken from the text when the company's series
// control is on, else the company's EMP_SERIENF). A text that is no number, or a number not taken,
// changes nothing.
void DeletaNumeroNotaFiscal(const String& Numero, TVXDatabase* Conexao = nullptr);

// The older trio, without looking at invoices: takes the greatest + 1 of the trimmed series (6 digits);
// rewinds a series (NovoNumero and Anterior differ: releases the numbers above NovoNumero and
// Anterior itself and takes NovoNumero; EConvertError for texts that are no numbers); releases one.
String ProximaNota(const String& Serie, TVXDatabase* Conexao = nullptr);
void AtualizaNota(const String& NovoNumero, const String& Anterior, const String& Serie,
                  TVXDatabase* Conexao = nullptr);
void VoltaNota(const String& Numero, const String& Serie, TVXDatabase* Conexao = nullptr);

// The one-field number dialog: an edit of at most 7 characters starting with Valor and an "OK" button
// (components "edtNumero" and "OKButton"). Closed with OK: Valor gets the text, which is returned;
// closed any other way: Valor stays and "" is returned.
String InputBoxNota(const String& Caption, const String& Prompt, String& Valor);

}  // namespace FuncaoFat
