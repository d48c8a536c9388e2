// The settlement of one receivable title: its accounting and bank movement, the advances it
// consumes, one RECEBERB row per component, the title's accumulated amounts and the audit row, all
// in one operation on the shared connection (the caller's scope, or one of its own).
//
// Two users settling the same title: the title's row is taken with its stored balance compared to
// the balance the user saw, and each advance with its own balance, so the second of two settlements
// sees the first (ETituloAlterado) instead of adding to a balance that is no longer there.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TObject;
}

namespace Receber {

using vcl::String;
using vcl::TDateTime;

// The title or an advance changed since the user saw it; nothing of the settlement was written.
class ETituloAlterado : public vcl::Exception {
public:
  ETituloAlterado(const String& mensagem, const String& numero) : vcl::Exception(mensagem), Numero(numero) {}
  String Numero;  // the title or advance that changed
};

// An advance of the customer picked to pay the title, in the list's order.
struct TAntecipacaoBaixa {
  String Numero;
  double Valor = 0;      // its VALOR2
  double ValorPago = 0;  // its VALOR_PAGO when listed
};

// One settlement as the settlement screen confirms it.
struct TBaixa {
  String Numero;        // the title
  String Status;        // its RECEBER.STATUS
  double ValorDup = 0;  // its VALOR2 (RECEBERB.VALOR2 of its rows)
  double SaldoVisto = 0;  // the open balance shown to the user
  String CodCli, NomeCli, Classe, Historico, Conta, Documento, Observacao;
  TDateTime DataPagamento = 0, DataContabil = 0;
  double Pago = 0;          // "Valor Pago"
  double LancaJuros = 0;    // "Lança/Baixa Juros": interest posted and paid at once
  double Acrescimo = 0;     // "Valor Acréscimo"
  double Desconto = 0;      // "Valor Desconto"
  double DescContrato = 0;  // "Desconto Contratual"
  double DespAntecip = 0;   // "Despesa de Antecip."
  double Devolvido = 0, QtdDevolvida = 0;
  double Variacao = 0;      // "Variação Cambial": above 0 with the surcharge, below 0 with the discount
  std::vector<TAntecipacaoBaixa> Antecipacoes;  // the selected ones
};

// How much of the value paid each selected advance covers (in order, each up to its balance) and
// what is left uncovered.
struct TUsoAntecipacoes {
  std::vector<std::pair<String, double>> Usos;  // advance, amount taken
  double Restante = 0;
};
TUsoAntecipacoes DistribuiAntecipacoes(double pago, const std::vector<TAntecipacaoBaixa>& antecipacoes);

struct TResultadoBaixa {
  String Lancamento;    // the settlement's entry code
  double PagoEfetivo = 0;  // the value paid the title received (less what the advances left uncovered)
  double Restante = 0;     // the value paid that the advances did not cover
};

// Writes the settlement with the entry code `lancamento`, in one operation (inside the caller's, when
// one is open). Raises ETituloAlterado when the title's balance is no longer the one seen or an advance
// no longer covers its share, EAbort when the user refused the apportionment of the returned value or
// the accounting confirmation, and the data layer's errors; nothing is written then.
TResultadoBaixa GravaBaixa(const TBaixa& baixa, const String& lancamento, vcl::TObject* form = nullptr);

// The open balance stored for a title of the current company (0 when there is none).
double SaldoAtual(const String& numero);

}  // namespace Receber
