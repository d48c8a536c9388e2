// Grouping of the titles of the maintenance by period into one new payable: the new title carries
// their total, and each grouped title is settled in full by an internal payment and marked "G" with
// the new title's number; written as one operation.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TObject;
}

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

struct TTituloAgrupado {
  String Numero, Emp, Docto;
  double Saldo = 0;
};

struct TAgrupamento {
  String NumAp, Docto, CodCre, Banco, Situacao, Classe, Historico, Obs, LinhaDig, Barra;
  TDateTime Entrada = 0, Emissao = 0, Vencto = 0;
  double Valor = 0;
  std::vector<TTituloAgrupado> Titulos;
};

// Writes the new title, the grouped titles' settlement and the log. EAbort with nothing written when
// the class apportionment is refused.
void GravaAgrupamento(const TAgrupamento& a, vcl::TObject* form);

}  // namespace Pagar
