// The company parameters (table EMP_PARAM) every company receives at install, with their default
// values, when it lacks them; values already stored are never changed. This is the one list of the
// system: whatever reads a parameter with BuscaParametro adds its line to the table in
// src/ParametrosPadrao.cpp.
#pragma once

#include <vector>

namespace vcl {
class IDbConnection;
}

namespace vx_datacore {

struct ParametroPadrao {
  const char* Modulo;  // EMP_PARAM.TIPO: "SIS", "FAC" ...
  int Numero;          // EMP_PARAM.CODIGO
  const char* Valor;   // the default value
};

const std::vector<ParametroPadrao>& ParametrosPadrao();

// Inserts, for each company of EMPRESA, the parameters it lacks and commits; returns how many rows
// were inserted.
int SemeiaParametros(vcl::IDbConnection& con);

}  // namespace vx_datacore
