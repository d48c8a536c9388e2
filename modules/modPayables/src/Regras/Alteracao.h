// The alteration of one payable title's header data, the budget turned into a title to pay with its
// accounting, and the budget marked as settled; each one operation.
#pragma once

#include "vcl/sysutils.h"

namespace vcl {
class TObject;
}

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

struct TAlteracaoPagar {
  String NumAp, Status, CodCre, Docto, Classe, Banco, Obs, Historico, Situacao, Barra, Dupli, Linha;
  TDateTime Emissao = 0, Entrada = 0, Vencto = 0;
  double Valor = 0;
};

// BLOQUEIO written by the alteration: released for an advance, else by FIN 60.
String BloqueioAlteracao(const String& fin60, const String& status);

// Writes the header (apportionment asked first unless a budget or a return). EAbort with nothing
// written when the apportionment is refused.
void GravaAlteracao(const TAlteracaoPagar& a, vcl::TObject* form);

// The budget becomes a title to pay: its "CP" accounting (split by the class's accounts), its
// apportionment moved from "OP" or asked, STATUS "N" and the release state of FIN 60, the audit row.
// EAbort with nothing written when the accounting confirmation or the apportionment is refused.
void GeraAPDoOrcamento(const TAlteracaoPagar& a, vcl::TObject* form);

// The refusal of a number typed for a duplicate (too long, already used), or empty.
String ChecaNumeroDuplicado(const String& numero);
// A copy of the title under the new number with its accounting and apportionment; EAbort with nothing
// written when the apportionment or the accounting confirmation is refused.
void DuplicaTitulo(const String& origem, const String& numero, vcl::TObject* form);

// The budget counts as paid (VAL_PAG = VALOR).
void BaixaOrcamento(const String& numAp);

}  // namespace Pagar
