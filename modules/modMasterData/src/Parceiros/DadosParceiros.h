// Statements of the partner screens on the shared connection (inside the caller's operation),
// values always bound.
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace parceiros {

using Parametros = std::vector<std::pair<vcl::String, vcl::Variant>>;
using Linha = std::vector<vcl::Variant>;

std::vector<Linha> Consulta(const vcl::String& sql, const Parametros& p = {});
// The first column of the first row as trimmed text; "" when there is no row or it is null.
vcl::String Valor(const vcl::String& sql, const Parametros& p = {});
void Executa(const vcl::String& sql, const Parametros& p = {});
// A value of a row as trimmed text ("" for null).
vcl::String Texto(const vcl::Variant& v);
// The date of a "dd/mm/yyyy" text; 0 (the empty date) when it is none.
vcl::TDateTime DataOuZero(const vcl::String& texto);
// The city's name and state of a postal code (CADCEP, then CIDADE); empty when either is missing.
std::pair<vcl::String, vcl::String> CidadeDoCep(const vcl::String& Cep);
// The description column of a code in another register (root, key); "" for a blank code.
vcl::String Descricao(const char* Raiz, const char* Chave, const char* Coluna, const vcl::String& Codigo);

}  // namespace parceiros
