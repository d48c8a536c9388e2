// Helpers shared by the sources of the simple order screen.
#pragma once

#include "vcl/sysutils.h"
#include "vcl/variant.h"

class TVXDateEdit;
class TfmVenPedSimples;
namespace vcl {
class TColumn;
class TCustomDBGrid;
class TEdit;
}  // namespace vcl

namespace vendas {

using vcl::String;

// The text of a value ("" for Null).
String Texto(const vcl::Variant& v);
// The number of a value: 0 for Null or a text that is not a number.
double Numero(const vcl::Variant& v);
// The number an edit shows ("1.234,50" reads 1234.5); 0 when it shows none.
double Num(const vcl::TEdit* e);
// A number as the screen shows rates and amounts ("0.00").
String Valor2(double v);
// A stored date into a date edit: the empty mask for Null and for the zero date.
void PoeData(TVXDateEdit* e, const vcl::Variant& v);
// The date of a date edit; false when it holds none.
bool DataDe(const TVXDateEdit* e, vcl::TDateTime& d);
// A stored release state ("0" blocked, "1" released, "2" rejected) as the index of its combo; -1
// for any other text.
int IndiceSituacao(const String& valor);
// The freight mode of a new order from parameter "FAT" 30: "C" CIF, "T" Terceiro, "S" Sem Frete,
// anything else FOB.
int IndiceFreteParametro(const String& valor);
// The representative linked to the logged-in user (ACESSO_USUARIOS.CODREP), trimmed.
String RepresentanteDoUsuario();
// The column of a grid that shows a field; nullptr when none.
vcl::TColumn* Coluna(vcl::TCustomDBGrid& grid, const String& campo);
// Defines the fields of the screen's lines (TbItens) and opens it empty.
void CriaItens(TfmVenPedSimples& f);

}  // namespace vendas
