// The payables report by issue and due date: its statement over the filters and the ageing of the
// listed values into ten buckets still to fall due and ten overdue.
#pragma once

#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

struct TFiltroVencimento {
  TDateTime VencDe = 0, VencAte = 0, EmiDe = 0, EmiAte = 0, EntDe = 0, EntAte = 0, DigDe = 0, DigAte = 0,
            OrigDe = 0, OrigAte = 0;
  String Grupos, Situacoes;  // lists built by the searches ("'A','B'")
  String Classe, Fornecedor, ContaClasse, HistDe, HistAte;
  bool Baixas = false;       // one row per payment since BaixasDesde
  TDateTime BaixasDesde = 0;
  bool AP = true, Antecipacao = false, Orcamento = false;
  int Situacao = 1;          // 0 all, 1 open, 2 paid
  int Ordem = 0;             // 0 due/supplier, 1 issue/supplier, 2 issue/due/balance, 3 company/due
  bool TodasEmpresas = false;
};

// The statement (companies resolved, ordered) and its parameters. Columns 1-21 as the list's fields,
// then JURO, DESCONTO, VAL_PAG, VAL_DEV, the payment date (null without payments), DT_VEN_ORIG,
// EMP_NOME, BLOQUEIO_FORN and FANTASIA.
String SqlVencimento(const TFiltroVencimento& f, std::vector<std::pair<String, vcl::Variant>>& p);

// The ageing: a row d days past due (today - due date) goes to an overdue bucket when d > 0, else to a
// bucket still to fall due; buckets numbered 1 to 10.
struct TFaixa {
  bool Vencida = false;
  int Numero = 1;
};
TFaixa FaixaVencimento(int dias);

struct TAgeing {
  double Vencidas[10] = {}, Vencem[10] = {};
  int ContVencidas[10] = {}, ContVencem[10] = {};
  void Soma(int dias, double valor);
};

}  // namespace Pagar
