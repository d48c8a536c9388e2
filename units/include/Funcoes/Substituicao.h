// Item substitution in production orders, lot validity and the checks before deleting an item.
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// Records that the order NUM_DOCTO uses CODIGO_DEST instead of CODIGO_ORIG (colour COR), replacing
// an earlier substitution of that item; the same item again only removes the earlier one. A
// quantity of 0 (item already moved) is refused. True when recorded and committed; on a database
// error the user is told, nothing of the operation stays written and the answer is false.
bool GravaSubstituicao(const String& CODIGO_DEST, const String& COR, const String& COR_DEST,
                       const String& CODIGO_ORIG, const String& TP_ITEN, const String& TP_MOV,
                       const String& NUM_DOCTO, double QTDE);
// False when the lot has a validity date before today and the user has acknowledged the notice.
bool BuscarDtValidadeLote(const String& Codigo, const String& Lote);
// True when nothing uses the material; otherwise every reason is listed to the user.
bool ValidaExclusaoMaterial(const String& Codigo);
// True when nothing uses the product; otherwise the first reason is told to the user.
bool ValidaExclusaoProduto(const String& Codigo);

}  // namespace Funcoes
