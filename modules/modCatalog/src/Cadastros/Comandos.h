// A statement of the product registers on the shared connection (Tabela.IBDatabase), in its
// transaction, text values bound as parameters.
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"

namespace cadastros {

void Executa(const vcl::String& sql, const std::vector<std::pair<const char*, vcl::String>>& p = {});

}  // namespace cadastros
