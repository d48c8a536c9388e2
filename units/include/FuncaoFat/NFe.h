// The electronic invoice (NF-e, model 55, layout "4.00") of one outgoing invoice, filled into the
// NF-e kit tag by tag from the invoice print dataset (ImprimeNotaFiscal); the billing screens then
// sign, transmit and print it.
#pragma once

#include "vcl/sysutils.h"

class TspdNFeDataSets;
namespace vcl {
class TDataSet;
}

namespace FuncaoFat {

using vcl::String;

// Set by the caller before GeraNFe.
extern int IFinNFe;     // purpose: 1 normal, 2 complementary, 3 adjustment, 4 return of goods
extern int ITpTrasNFe;  // issue form: 1 normal, other values contingency (3 is turned into 6 for good)
extern int ITpImpNFe;   // DANFE print layout
extern int ITpEntrega;  // buyer-presence indicator (5 is turned into 9 for good)
// Company parameter COM 110 (IPI credit on returns), read by every GeraNFe call.
extern String sParamCOM110;

// Builds the NF-e of the invoice in Dados (the dataset of ImprimeNotaFiscal, header columns repeated
// in every row) in a new document of the kit and saves it: True with Chave (the 44-digit access key)
// and Xml (the kit's lot) set. Only goods lines (ITEM_EMPENHO "N") become items. When the item
// sums of ICMS, PIS, COFINS or destination-state ICMS differ from the header at two decimals, the
// header of Dados is corrected and the user is asked whether to recalculate: No returns False
// (Chave and Xml untouched, Dados left filtered); Yes writes the corrected totals to the invoice
// (table NOTA, committed with the caller's operation) and goes on. Errors (an invoice number that is
// no number, a database error, "Número do Chassi inválido. Impossível continuar.") pass to the
// caller with Dados left filtered; Dados is left unfiltered after True.
bool GeraNFe(TspdNFeDataSets& Kit, vcl::TDataSet& Dados, String& Chave, String& Xml);

// The next NF-e lot number: the greatest NOTA.LOTE_NFE + 1 (1 when none), at least 6 digits ("000001").
String ProximoLoteNFe();
// The layout version, "4.00".
String VersaoNFe();

// The additional text of an item: the invoice's item-note lines (NOTAITEN, EMPENHO "O") of line
// Ordem, then Obs and the part of Descricao past its 120th character, each after a "\"; line breaks
// become "\", and the text is cleaned for the NF-e.
String ObsProdutoNFe(const String& Fatura, const String& Obs, const String& Descricao, int Ordem);

}  // namespace FuncaoFat
