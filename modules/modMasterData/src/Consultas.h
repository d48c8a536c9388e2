// Statements of the package's screens on the shared connection (Tabela.IBDatabase), in its
// transaction, values bound as parameters.
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace cadastros {

using Parametros = std::vector<std::pair<vcl::String, vcl::Variant>>;
using Linha = std::vector<vcl::Variant>;

std::vector<Linha> Consulta(const vcl::String& sql, const Parametros& p = {});
void Executa(const vcl::String& sql, const Parametros& p = {});

}  // namespace cadastros
