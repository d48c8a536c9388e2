// Production orders: the order's copy of the product's consumption sheet (PCPFTOF) exploded by
// colour and size, and the planned dates of the order's steps through its sectors (PCP_MOV).
#pragma once

#include "vcl/sysutils.h"

class TVXQuery;

namespace Funcoes {

using vcl::String;

// Rebuilds PCPFTOF of the order from the product's sheet (PCPFT2 by the colour map PCPFT3).
// Partes: parts as SQL literals joined by "," (blank = all); Id: one sheet line (blank = all).
// All or nothing: a failure leaves the order's rows as they were.
void GravarPCPFTOF(const String& Numero, const String& Partes, const String& Codigo, const String& Id);

// Replaces Query's text with the order's consumption per sheet row and grid size and opens it.
// Modo "O" takes the quantities from the order grid, "F" from the workshop returns (FACCAO3).
// Setores, Depositos and Grupos: one bare code or quoted codes joined by ","; blank = no condition.
void CarregaPCPFTOF(const String& Modo, const String& Numero, const String& Parte, const String& Setores,
                    const String& OP, const String& Depositos, const String& Mov, const String& Grupos,
                    const String& Tipo, TVXQuery& Query);

// Creates the PCP_MOV rows of the order's parts that have none, dated by company parameter FAC 120.
void GeraPrevisaoFaccao(const String& Numero, const String& Codigo);
// Recomputes DT_INICIO and DT_FIM of the order's PCP_MOV rows.
void AtualizaPrevisaoFaccao(const String& Numero);

}  // namespace Funcoes
