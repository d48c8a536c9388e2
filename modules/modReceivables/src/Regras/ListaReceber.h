// The list of the receivables screen: the titles chosen by the filters of the current company or of
// every company of the user, with their totals. Every typed value reaches the statement bound; the
// typed text of the "contains" filters has its LIKE wildcards escaped.
#pragma once

#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {
class TClientDataSet;
}

namespace Receber {

using vcl::String;
using vcl::TDateTime;

// The filters of the list, as the screen holds them (texts trimmed by the query).
struct TFiltroReceber {
  String Cliente, Representante, Classe, Historico, Banco, Situacao;
  String Fatura, Pedido, Cheque, PedCliente, NrBanco, Bordero, Observacao;
  // Lists built by the searches ("'A','B'"): client groups, client types, cities, states.
  String Grupos, TiposCliente, Cidades, Estados;
  TDateTime EmissaoDe = 0, EmissaoAte = 0;        // always applied
  TDateTime VencimentoDe = 0, VencimentoAte = 0;  // 0: that side is open
  TDateTime EnvioDe = 0, EnvioAte = 0;            // 0: that side is open
  double ValorDe = 0, ValorAte = 9999999;
  int Opcao = 0;     // 0 all, 1 overdue, 2 not yet due
  int Situacao_ = 1; // 0 all, 1 open, 2 lost, 3 received, 4 not received
  // The type boxes: duplicatas, antecipações, orçamentos, desdobradas, agrupadas, devolução,
  // cheques, cheques devolvidos.
  bool Duplicatas = true, Antecipacoes = false, Orcamentos = false, Desdobradas = false, Agrupadas = false,
       Devolucao = false, Cheques = true, ChequesDev = false;
  bool TodasEmpresas = false;
  TDateTime Hoje = 0;  // the day "overdue" and the days count refer to (0: today)
};

struct TTotaisReceber {
  vcl::Currency Total, Pago, Desconto, Saldo;
  int Titulos = 0;
};

// Creates the in-memory list with the fields of the screen's result list (empty, open).
void CriaListaReceber(vcl::TClientDataSet* lista);
// Empties the list and fills it with the titles of the filters, ordered by due date and number; the
// totals of the same titles. A failing statement raises before the list is touched.
TTotaisReceber CarregaListaReceber(vcl::TClientDataSet* lista, const TFiltroReceber& filtro);

// The text typed for a "contains" filter as a LIKE pattern with "!" escaping the wildcards.
String PadraoContem(const String& texto);

}  // namespace Receber
