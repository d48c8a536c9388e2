// The payment of one payable title: its checks, the accounting postings, the bank movement or the
// compensation against the supplier's advances, the title's accumulators, the payment row and the
// audit row, written as one operation.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TObject;
}

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

// One open advance of the supplier (PAGTO of STATUS "A").
struct TAntecipacao {
  String Numero, Obs;
  TDateTime Emissao = 0, Vencto = 0;
  double Valor = 0, ValorPago = 0, Saldo = 0;
  bool Sel = false;
};

// The supplier's other advances with an open balance, in title order.
std::vector<TAntecipacao> Antecipacoes(const String& codcre, const String& numAp);

struct TBaixaPagar {
  String NumAp, Dupli, Documento, Historico, Conta, Classe, CodCre, NomeFornecedor, Obs;
  double Saldo = 0;  // the title's open balance
  double Pago = 0, Juros = 0, Desconto = 0, Devolvido = 0, Variacao = 0;
  TDateTime DataPag = 0, DataCont = 0;
  std::vector<TAntecipacao> Antecipacoes;  // the listed advances; the marked ones are consumed
};

// Sum of the balances of the marked advances.
double SaldoMarcadas(const std::vector<TAntecipacao>& a);

// The first refusal of the confirmation's checks on the title (entry date, block, balance, nothing
// to pay), or empty.
String ChecaBaixa(const TBaixaPagar& b, TDateTime dtAtual, const String& bloqueio);

struct TResultadoBaixa {
  String Lancamento;
  double Restante = 0;  // what the marked advances did not cover (the title was paid without it)
};

// Writes the payment. EAbort with nothing written when the accounting confirmation is refused;
// EContabil ("Conta inválida.") or an error of the data layer rolls everything back and passes on.
TResultadoBaixa GravaBaixa(const TBaixaPagar& b, vcl::TObject* form);

}  // namespace Pagar

namespace Pagar {

// Reverses one payment movement: the bank movement with its accounting and apportionment, what each
// title settled by it (the advances consumed included) got from it, its payment rows, the advance
// consumption rows and the cheque issued for it; a title left without payments gets its four
// accumulators at 0. Writes the audit row of the title shown and commits, as one operation.
void EstornaBaixa(const String& lancamento, const String& numAp, vcl::TObject* form);

}  // namespace Pagar
