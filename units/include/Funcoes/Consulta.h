// Statements of the packages' screens and rules on the shared connection (Tabela.IBDatabase) or on a
// given one: portable SQL run through TVXQuery, every value bound as a parameter.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "vcl/dbtypes.h"
#include "vcl/sysutils.h"
#include "vcl/variant.h"

class TVXDatabase;

namespace Funcoes::consulta {

using vcl::String;
using Parametros = std::vector<std::pair<String, vcl::Variant>>;
using Linhas = std::vector<std::vector<vcl::Variant>>;

// The shared connection.
TVXDatabase& Banco();
// Rows of a SELECT (at most maxLinhas when >= 0), on the shared connection or on db.
Linhas Abre(const String& sql, const Parametros& p = {}, int maxLinhas = -1, TVXDatabase* db = nullptr);
// Rows with the names and types of their columns.
struct TLinhasColunas {
  std::vector<String> colunas;
  std::vector<vcl::TFieldType> tipos;
  Linhas linhas;
};
TLinhasColunas AbreComColunas(const String& sql, const Parametros& p = {}, TVXDatabase* db = nullptr);
bool TemLinha(const String& sql, const Parametros& p = {}, TVXDatabase* db = nullptr);
// First column of the first row as text ("" when none or null).
String Primeiro(const String& sql, const Parametros& p = {}, TVXDatabase* db = nullptr);
// Runs a statement; the rows affected.
int64_t Executa(const String& sql, const Parametros& p = {}, TVXDatabase* db = nullptr);
// A value read as text ("" for null) and as a number (0 for null).
String Texto(const vcl::Variant& v);
double Numero(const vcl::Variant& v);
// A typed number, decimal comma or point (0 when it is not one).
double NumeroTexto(const String& texto);
// Whether some row of the company table has the value in the column.
bool Usa(const char* raiz, const char* coluna, const String& valor);
// The codes of a list the searches built ("'A','B'"), without their quotes.
std::vector<String> CodigosDaLista(const String& lista);
// "AND coluna IN (:P0, :P1 ...) " with the codes bound as prefixo + position ("" for no codes).
String CondicaoEm(const String& coluna, const String& prefixo, const std::vector<String>& codigos, Parametros& p);
// A column of the row whose key holds the value ("" when none or the value is blank).
String Descricao(const char* raiz, const char* coluna, const char* chave, const String& valor);

}  // namespace Funcoes::consulta
