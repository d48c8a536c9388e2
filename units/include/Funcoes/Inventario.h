// Stock-take generation: any data set of stock rows becomes rows of INVENTARIO.
#pragma once

#include "vcl/sysutils.h"

namespace vcl {
class TDataSet;
}

namespace Funcoes {

using vcl::String;

// The stock-take dialog "Geração de Inventário": true on OK with the date text, the sector code
// (text before the first "|"; empty when none chosen), the account and "S"/"N" for closing.
bool TelaDadosInventario(String& Data, String& Setor, String& Conta, String& Fecha);

// Writes one stock-take of the rows of Dados with a quantity above 0; each text argument names the
// column of Dados that supplies that value (TAM, DEPOSITO and PARTE may be empty: "0", "0000",
// "00"). Asks the date, sector, account and closing in the dialog; replaces an earlier stock-take of
// the same date and sector after confirmation. All or nothing: errors propagate and leave nothing
// written (the stock-take number may be used up).
void GeraInventario(const String& CODIGO, const String& COR, const String& TAM, const String& LOTE,
                    const String& DEPOSITO, const String& DESCRICAO, const String& UNIDADE, const String& CODCLI,
                    const String& QTDE, const String& PRECO, const String& IND_PROP, vcl::TDataSet& Dados,
                    const String& PARTE);

}  // namespace Funcoes
