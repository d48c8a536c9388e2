// The catalogue of company parameters (table EMP_PARAM): every definition with its text and default
// value, which every company receives at install when it lacks it; values already stored are never
// changed. This is the one list of the system (data/parametros.txt): whatever reads a parameter with
// BuscaParametro adds its line there.
#pragma once

#include <string>
#include <vector>

namespace vcl {
class IDbConnection;
}

namespace vx_datacore {

struct ParametroPadrao {
  std::string Modulo;     // EMP_PARAM.TIPO: "SIS", "FAC" ...
  int Numero = 0;         // EMP_PARAM.CODIGO
  std::string Descricao;  // EMP_PARAM.DESCRICAO
  std::string Valor;      // the default value
};

// The catalogue in its file's order.
const std::vector<ParametroPadrao>& ParametrosPadrao();

// Inserts, for each company of EMPRESA, the parameters it lacks, gives a stored row without a text
// the catalogue's, and commits; returns how many rows were inserted.
int SemeiaParametros(vcl::IDbConnection& con);

}  // namespace vx_datacore
