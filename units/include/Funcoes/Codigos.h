// Next codes (table CODIGOS) and codes reserved by screens (table CODIGOSVALOR).
#pragma once

#include "vcl/sysutils.h"

class TVXDatabase;

namespace Funcoes {

using vcl::String;

// The next free code of table and field, left-padded with "0" to the counter's stored length (the
// length passed serves when the counter is created). Claimed on a private auto-commit connection:
// two workstations never receive the same code.
String Proximo(const String& tabela, const String& campo, int tamanho, bool = true);
// The same on a connection the caller owns (auto-commit on).
String ProximoNaConexao(TVXDatabase& conexao, const String& tabela, const String& campo, int tamanho);

// Reserves a code shown on a screen (one row per value); commits the shared transaction.
void ReservaCodigo(const String& tabela, const String& campo, const String& valor);
bool CodigoReservado(const String& tabela, const String& campo, const String& valor);
// Removes the reservation; commits the shared transaction.
void LiberaCodigos(const String& tabela, const String& campo, const String& valor);

// Next roll lot sequence of a lot prefix in MAT_ITEN (at least 3 digits: "001" when none).
String ProximoRolo(const String& prefixo);
// Next weaving lot sequence of a lot prefix in TECELB (characters 7 to 9 of the lot; at least 3 digits).
String ProximaOrdemTecelB(const String& prefixo);
// Next workshop movement number of an order, production order and part in FACCAO ("1" when none).
String Proximo_FacMov(const String& numero, const String& op, const String& parte);

}  // namespace Funcoes
