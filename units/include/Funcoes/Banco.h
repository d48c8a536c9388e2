// Statements run through TVXQuery on a connection's own transaction: portable SQL rewritten for
// the connected server, values bound as parameters (unit Funcoes and the packages' screens).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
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

// Statements kept prepared on one connection, one query per text: a caller that runs the same
// statements over and over (one stock movement per item) prepares each only once.
class Comandos {
public:
  Comandos();
  ~Comandos();
  Comandos(const Comandos&) = delete;
  Comandos& operator=(const Comandos&) = delete;

  // The connection; the kept statements are dropped when it changes.
  void SetDatabase(TVXDatabase* db);
  TVXDatabase& Database() const;

  Resultado Abre(const vcl::String& sql, const Parametros& p = {}, int maxLinhas = -1);
  // ExecSQL; returns the rows affected.
  int64_t Executa(const vcl::String& sql, const Parametros& p = {});
  // TryExecSQL (time-outs and deadlocks tried again); returns the rows affected.
  int64_t TentaExecutar(const vcl::String& sql, const Parametros& p = {});

private:
  TVXQuery& Query(const vcl::String& sql, const Parametros& p);
  TVXDatabase* db_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<TVXQuery>> queries_;
};

}  // namespace Funcoes::bd
