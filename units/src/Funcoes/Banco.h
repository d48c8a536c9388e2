// Statements of unit Funcoes, run through TVXQuery on the connection's own transaction: portable
// SQL rewritten for the connected server, values bound as parameters.
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

class TVXDatabase;
class TVXQuery;

namespace Funcoes::bd {

using Parametros = std::vector<std::pair<vcl::String, vcl::Variant>>;

struct Resultado {
  std::vector<std::vector<vcl::Variant>> Linhas;
  bool Vazio() const { return Linhas.empty(); }
};

// Rows of a SELECT (at most maxLinhas when >= 0).
Resultado Abre(TVXDatabase& db, const vcl::String& sql, const Parametros& p = {}, int maxLinhas = -1);
// Runs a statement; returns the rows affected.
int64_t Executa(TVXDatabase& db, const vcl::String& sql, const Parametros& p = {});
// The same on a query the caller owns, bound to db for the statement and left closed.
Resultado Abre(TVXQuery& q, TVXDatabase& db, const vcl::String& sql, const Parametros& p = {}, int maxLinhas = -1);
int64_t Executa(TVXQuery& q, TVXDatabase& db, const vcl::String& sql, const Parametros& p = {});

}  // namespace Funcoes::bd
