// The price-table record (TABPRECO) as every price screen of the package writes it: the fourteen term
// columns, the default values of a row's key, the default table whose first price is the item's own
// price, the price tables of the current company when the rows are shared, the code lists of a
// collection and the readjustment of one price.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TDataSet;
}

namespace precos {

using vcl::String;

// The term columns in order: "PRECO_00", "PRECO_07" ... "PRECO_91".
const std::vector<String>& ColunasPreco();
// Column k (1 to 14) of the terms, "PRECO_" + two digits of 7 x (k - 1).
String ColunaPrazo(int k);

// The default values of a row, on every confirm and for every imported new row: GRUPO_COR "00" when
// "VEN" 190 is "N", else only when blank; FAIXA_PRECO "00" when blank; DATA today; CODIGO, VARIANTE
// and COR "0" when blank. REQUIRES: the dataset is in insert or edit mode.
void CarregaValorPadrao(vcl::TDataSet& linha, const String& sParamVEN190);

// The company's default price table (the first REGIAO row whose PADRAO is "S"); "" when none.
String TabelaPadrao();
// Writes the item master's own price (PRODUTO for "P", MATERIAL for "M"; nothing for other types) and,
// when given, its description.
void AtualizaPrecoItem(const String& tipo, const String& codigo, double preco, const String* descricao = nullptr);

// The quoted codes of the current company's price tables, joined by ",", when price rows are shared by
// every company and price tables are not (ARQLOCAL); "" otherwise.
String RegioesDaEmpresa();

// A condition on CODIGO for a list of quoted codes: "((CODIGO IN (first 1000)) OR (CODIGO IN (next
// 999)) ...)"; "" for an empty list. campo names the column ("CODIGO", "T.CODIGO").
String CondicaoCodigos(const std::vector<String>& codigos, const String& campo = "CODIGO");
// The quoted codes of the products of a collection.
std::vector<String> ProdutosDaColecao(const String& colecao);

// The readjusted price: p + p x v / 100 (percentual) or p + v, formatted with the pattern of the
// decimals ("0" for 0 or less, else "0." and that many zeros; halves away from zero), read back and
// taken to four decimals.
double Reajusta(double preco, double valor, bool percentual, int decimais);

// A value to four decimals, as the screens compute prices.
double Quatro(double v);

}  // namespace precos
