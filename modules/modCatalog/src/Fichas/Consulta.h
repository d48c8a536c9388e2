// Statements of the package's rules on the shared connection (Tabela.IBDatabase): portable SQL run
// through TVXQuery, every value bound as a parameter.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

class TVXDatabase;

namespace Fichas {

using vcl::String;
using Parametros = std::vector<std::pair<String, vcl::Variant>>;
using Linhas = std::vector<std::vector<vcl::Variant>>;

// The shared connection.
TVXDatabase& Banco();
// Rows of a SELECT (at most maxLinhas when >= 0).
Linhas Abre(const String& sql, const Parametros& p = {}, int maxLinhas = -1);
bool TemLinha(const String& sql, const Parametros& p = {});
// First column of the first row as text ("" when none or null).
String Primeiro(const String& sql, const Parametros& p = {});
// Runs a statement; the rows affected.
int64_t Executa(const String& sql, const Parametros& p = {});
// A value read as text ("" for null) and as a number (0 for null).
String Texto(const vcl::Variant& v);
double Numero(const vcl::Variant& v);
// Whether some row of the company table has the value in the column.
bool Usa(const char* raiz, const char* coluna, const String& valor);

}  // namespace Fichas
