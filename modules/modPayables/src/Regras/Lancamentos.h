// Payment movements (bank-account movements of kind "P"): their list by the filters, the title
// payments made under one movement in every company of the user, and the reversal of a movement.
#pragma once

#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {
class TObject;
}

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

struct TFiltroLancamentos {
  TDateTime LancDe = 0, LancAte = 0, VencDe = 0, VencAte = 0, ContDe = 0, ContAte = 0;
  double ValorDe = 0, ValorAte = 0;  // used when above 0
  String Conta, Grupo, Obs, Documento, Lancamento;
  int Busca = 1;  // 0 all, 1 pending, 2 settled, 3 cleared
};

// The movement list's statement (current company) and its parameters.
String SqlLancamentos(const TFiltroLancamentos& f, std::vector<std::pair<String, vcl::Variant>>& p);

// The payment rows of a movement in every company of the user. Movement numbers are counted per
// company: another company's rows belong to this movement only when that company has no bank
// movement of its own under the number.
String SqlPagamentosDoLancamento();

// The customers' cheques (receivables of status "CH") a movement settled, in every company of the
// user, by the same rule.
String SqlChequesDoLancamento();

// Reverses the movement of the current company: each title payment taken back in its own company,
// the advance-consumption rows of the movement removed, the bank movement with its accounting and
// apportionment deleted, the audit row written; one operation.
void EstornaLancamento(const String& lancamento, vcl::TObject* form);

}  // namespace Pagar
