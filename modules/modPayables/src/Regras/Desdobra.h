// Splitting payables into instalments: the plan of n instalments on a day of the following months and
// the write that closes the source titles ("D") and inserts the instalments, as one operation.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TObject;
}

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

struct TParcelaDesdobra {
  String NumAp, Banco, Classe, Historico, Situacao;
  TDateTime Emissao = 0, Vencto = 0;
  double Valor = 0;
};

struct TOrigemDesdobra {
  String NumAp, Docto, Dupli, Serie, CodCre, Banco, Classe, Historico, Situacao;
  TDateTime Emissao = 0, DataOrig = 0;
  double Saldo = 0, ValNota = 0;
};

// Due dates and values of n instalments of a total: months after today's, on the day (the month's
// last day when shorter); each the total / n rounded, the last one the rest.
std::vector<TParcelaDesdobra> PlanoDesdobramento(double total, int n, int dia, TDateTime hoje);

// The source titles of the current company named by their keys (NUM_AP + company suffix).
std::vector<TOrigemDesdobra> OrigensDesdobramento(const std::vector<String>& chaves);

// Writes the split. EAbort with nothing written when an apportionment is refused.
void GravaDesdobramento(const std::vector<TOrigemDesdobra>& origens, const std::vector<TParcelaDesdobra>& parcelas,
                        const String& obs, vcl::TObject* form);

}  // namespace Pagar
