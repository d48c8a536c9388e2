// The invoice print dataset: one outgoing invoice (NOTA, NOTAITEN and everything its form shows of
// customer, carriers, order, product and taxes) read into one query and condensed into an
// in-memory dataset of printed lines, the input of the printed invoice form and of the NF-e. With a
// layout name the invoice form template is loaded and its report variables are set.
#pragma once

#include "vcl/sysutils.h"

class TVXQuery;
namespace vcl {
class TClientDataSet;
class TprReport;
class TprTxReport;
}  // namespace vcl

namespace FuncaoFat {

using vcl::String;

// Switches read by ImprimeNotaFiscal (1 = on, any other value off): the second description, the
// order-line note and the package count join the lines (IDescAddNFE); the customer's barcode joins
// the additional line text (IBarraCli). Set by the caller before the call, on its own thread (each
// session of the host has its own).
extern thread_local int IDescAddNFE;
extern thread_local int IBarraCli;

// The printed code of the lines (TipoCodigo).
enum : int { tcProduto = 0, tcCliente = 1, tcBarraCliente = 2 };

// Reads invoice Fatura into QryNf (left open after its last row) and rebuilds Dados (closed,
// redefined with the 207 fields NOTA_..., ITEM_..., CLIENTE_..., TRANSP_..., PEDIDO_...,
// PRODUTO_..., MATERIAL_..., REPRESEN_... and EMI_FCP, and filled; left open), one row per printed
// line: consecutive rows that agree on the code, description, customer invoice, ICMS and IPI rates
// and the fields the options keep apart are summed into one line, whose unit price becomes value /
// quantity (a line whose quantities add up to 0 keeps the price it had).
//
// Opcoes: one letter per position, "S" = on, a missing position is off: 1 by colour, 2 by size,
// 3 sorted by code, 4 by order, 5 by lot, 6 by pack, 7 by line number, 8 the second description.
// TipoCodigo: tcProduto (on an invoice of type "T" the colour code), tcCliente, tcBarraCliente.
//
// With a Layout the template "<installation>\Layout\" + Layout + company suffix + ".prt" is loaded
// into Report when the name holds "WNOTA", else into TxReport; the report variables (vFiscObs,
// vFiscTrib, vTribCod, vNaturezas, vDescNat, vValNat, vPedidos, vPedidosCliente, vArtCliente, vRIS,
// vDadosAdicionais and per open instalment vDuplicataN, vDupVenctoN, vDupVenctoOrigN, vDupValorN,
// vDupSituacaoN, vBancoN) go to TxReport when the name starts with "NOTA", else to Report; and
// QryDuplicatas is left open on the invoice's open instalments. Without a layout QryDuplicatas is
// left closed. The queries work on their own connection, or the shared one when they have none.
// Errors (database, template file) pass to the caller; Dados may then hold the lines built so far.
void ImprimeNotaFiscal(TVXQuery& QryDuplicatas, TVXQuery& QryNf, vcl::TClientDataSet& Dados,
                       vcl::TprTxReport* TxReport, vcl::TprReport* Report, const String& Fatura, const String& Opcoes,
                       const String& Layout, int TipoCodigo);

}  // namespace FuncaoFat
