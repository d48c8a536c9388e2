// The commission recalculation of listed orders: for every order of a list, the rule rate of each line
// (the nine searches of RegraComissao.h), stored on the lines that have none, the average rate put
// into the main row of the order's commission split, and the customer's (or else the
// representative's) rates into the header. Each order is one operation: its lines, split, header and
// log row commit together, so an interruption leaves the orders before it recalculated.
#pragma once

#include "vcl/sysutils.h"

class TRecComissoes;
namespace vcl {
class TDataSet;
}

namespace comissoes {

// The list holds one row per order with the columns NUMERO, CODCLI, CODREP, TAB_PRE, COM1, COM2 (the
// customer's rates), REP_COM1, REP_COM2 (the representative's) and VAL_PED (the sum over its lines of
// (QTDE + QTDE_F) x PRECO). fin10 is parameter "FIN" 10 as a number (ParametroFIN10): which rate of the
// split receives the average rate. split is the commission split object the orders are loaded into;
// it is left holding the last order processed. Returns the number of orders processed; a database
// error ends the run with the orders before it committed.
int RecalculaComissoes(vcl::TDataSet& lista, TRecComissoes& split, int fin10);

}  // namespace comissoes
