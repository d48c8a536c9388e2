// Statements of the product rules on the shared connection (Tabela.IBDatabase), every value bound
// as a parameter.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "vcl/dbtypes.h"
#include "vcl/sysutils.h"
#include "vcl/variant.h"

class TVXDatabase;

namespace Produtos {

using vcl::String;
using Parametros = std::vector<std::pair<String, vcl::Variant>>;
using Linhas = std::vector<std::vector<vcl::Variant>>;

// The shared connection.
TVXDatabase& Banco();
// Rows of a SELECT (at most maxLinhas when >= 0), on the shared connection or on db.
Linhas Abre(const String& sql, const Parametros& p = {}, int maxLinhas = -1, TVXDatabase* db = nullptr);
// Rows with the names of their columns.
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
// Whether some row of the company table has the value in the column.
bool Existe(const char* raiz, const char* coluna, const String& valor);
// The wait window while an operation runs, closed however the block is left.
struct TEspera {
  TEspera();
  ~TEspera();
  TEspera(const TEspera&) = delete;
  TEspera& operator=(const TEspera&) = delete;
};

// Whether the text holds only digits (and at least one).
bool Inteiro(const String& s);

}  // namespace Produtos
