// The save of the payable entry: the titles of one document, their accounting, the apportionment of
// each by class, the bank movement of each advance and the audit rows, as one operation.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TObject;
}

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

struct TParcelaEntrada {
  String NumAp, Dupli, Obs, Barra, Linha, Conta, CodCre, Classe;
  double Valor = 0, Taxa = 0;
  TDateTime Vencimento = 0, Emissao = 0, Entrada = 0;
};

struct TEntradaPagar {
  String Status;  // "N", "A", "O" or "DV"
  String Docto, Serie, Historico, Banco, Situacao, Obs;
  double Total = 0;
  TDateTime EntradaCabecalho = 0;  // the header's entry date: the date of the "CP" postings
  String Bloqueio;                 // BloqueioInicial of the company's FIN 60
  bool MesmoRateio = false;        // every title takes the first one's apportionment without asking
  std::vector<TParcelaEntrada> Parcelas;
};

// Writes every title of the entry. EAbort, with nothing written, when the user cancels an
// apportionment or the accounting confirmation; an error of the data layer rolls everything back
// and passes on.
void GravaEntrada(const TEntradaPagar& e, vcl::TObject* form);

}  // namespace Pagar
