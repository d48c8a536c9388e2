// The list of the payables screen: the titles chosen by the filters, one row per title with the date
// of its last payment, and the totals. Every typed value reaches the statement bound.
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {
class TClientDataSet;
}

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

struct TFiltroPagar {
  String Fornecedor, Classe, Historico, Situacao, Banco, Nota, Observacao;
  String Grupos, TiposFornecedor;  // lists built by the searches ("'A','B'")
  double ValorDe = 0, ValorAte = 9999999;
  // Due, emission and entry bounds; a due-date side left 0 also drops the other two on that side.
  TDateTime VencimentoDe = 0, VencimentoAte = 0, EmissaoDe = 0, EmissaoAte = 0, EntradaDe = 0, EntradaAte = 0;
  int Opcao = 0;     // 0 all, 1 overdue, 2 not yet due
  int Situacao_ = 1; // 0 all, 1 open, 2 paid
  int Status = 0;    // 0 all, 1 blocked, 2 under analysis, 3 released
  bool AP = true, Antecipacao = false, Orcamento = false, Desdobradas = false, Agrupadas = false,
       Devolucao = false;
  String Ordem;      // a list field to order by before the due date ("" = due date)
  TDateTime Hoje = 0;
};

struct TTotaisPagar {
  double Total = 0, Pago = 0, Desconto = 0, Saldo = 0;
  int Titulos = 0;
};

// The statement of the list and its parameters.
String SqlListaPagar(const TFiltroPagar& f, std::vector<std::pair<String, vcl::Variant>>& p);
// Empties the list and fills it with the titles of the filters; the totals of the same rows.
TTotaisPagar CarregaListaPagar(vcl::TClientDataSet* lista, const TFiltroPagar& f);

}  // namespace Pagar
