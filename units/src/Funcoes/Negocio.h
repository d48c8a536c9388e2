// Helpers shared by the business functions of Funcoes (private to modCommon).
#pragma once

#include <cstdint>
#include <functional>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

class TVXDatabase;
namespace vcl {
class EDbError;
}

namespace Funcoes::negocio {

using vcl::String;

// A column of the current company's EMPRESA row ("" when there is none).
String CampoEmpresa(TVXDatabase& db, const String& coluna);
// An information box captioned "Quelvo Sistemas".
void Informa(const String& texto);
// Number of a column value: null, empty or unreadable text count as 0.
double Num(const vcl::Variant& v);
// Text of a column value, trimmed; null gives "".
String Txt(const vcl::Variant& v);
// A date in portable SQL literal form 'MM/DD/YYYY'.
String DataSQL(vcl::TDateTime d);
// Reads a date written "MM/DD/YYYY" (month and day of one or two digits); false when it is none.
bool LeDataMDY(const String& texto, vcl::TDateTime& data);
// Raises EConvertError unless every character is a digit.
void ExigeDigitos(const String& texto);
// Raises EDatabaseError unless the name is a plain column name (letters, digits, "_").
void ExigeNomeColuna(const String& nome);

// Runs trabalho on a connection whose every statement commits at once, outside the caller's operation:
// db itself when it is auto-commit and outside an operation scope, else a private auto-commit clone of
// it. Rolled back when trabalho raises.
void Autonomo(TVXDatabase& db, const std::function<void(TVXDatabase&)>& trabalho);
// Whether a database error means that another station got there first (unique key, lock conflict,
// time-out), so the claim may be tried again with another number.
bool Conflito(const vcl::EDbError& e);

// Numbers handed out are claimed in RESERVA_NUMERO (primary key TABELA, CHAVE, NUMERO) on an
// auto-commit connection cloned from db: of two stations claiming the same number only one succeeds.
// With validadeDias > 0 a claim older than that many days is stale and may be taken again.
bool ReservaNumero(TVXDatabase& db, const String& tabela, const String& chave, int64_t numero, int validadeDias = 0);
// The greatest number claimed (0 when none), only among claims of the last validadeDias days when > 0.
int64_t MaiorReservado(TVXDatabase& db, const String& tabela, const String& chave, int validadeDias = 0);

// Attempts a generator makes before giving up with an error (claims lost to other stations).
constexpr int kMaxTentativas = 1000;

}  // namespace Funcoes::negocio
