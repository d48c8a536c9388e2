// The settlement of many receivable titles at once under one bank-account launch: the work set's
// spreads (a lot value, the cheques received, the advances and returns used), the cheque band, the
// writer of a confirmed batch and the reversal of a launch. The writer and the reversal each run as
// one operation on the shared connection: all or nothing.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace vcl {
class TObject;
}

namespace Receber {

using vcl::String;
using vcl::TDateTime;

// One title of the work set as the confirmation reads it.
struct TTituloLote {
  String Numero, Emp, Status, Tipo, CodCli, NomeCli, Obs, CodRep;
  TDateTime Emissao = 0;
  double Saldo = 0, Pago = 0, Juros = 0, Acrescimo = 0, Desconto = 0, Desconto2 = 0, Desconto3 = 0, ValDev = 0,
         ValAnt = 0, ValCheque = 0, Com1 = 0, Com2 = 0;
  // What the settlement takes off the balance: the most "Valor Pago" may be.
  double Limite() const { return Saldo + Acrescimo - Desconto - Desconto2 - Desconto3 - ValDev; }
};

// One cheque line of the Cheques tab.
struct TChequeLote {
  String Numero, Banco, Conta, Agencia, CodSit, Emissor, CnpjEmi, Obs;
  TDateTime Emissao = 0, Vencto = 0;
  double Valor = 0;
  bool Titulo() const { return !vcl::Trim(Numero).empty() && Valor > 0.004; }
};

// One offered advance ("ANT") or return ("DEV") marked for use, with the amount the user allows.
struct TAntecipacaoLote {
  String Numero, Emp, Tipo;
  double Saldo = 0;
};

// The surplus turned into a new advance title (Valor 0: none).
struct TNovaAntecipacao {
  String Numero, CodCli, Classe, Situacao;
  TDateTime Emissao = 0, Vencto = 0;
  double Valor = 0;
};

struct TLote {
  std::vector<TTituloLote> Titulos;
  std::vector<TChequeLote> Cheques;
  std::vector<TAntecipacaoLote> Antecipacoes;
  TNovaAntecipacao Nova;
  String Conta, Classe, Historico, Docto, Observacao;
  String ChCliente, ChClasse, ChHistorico;  // the Cheques tab's header
  TDateTime DataPag = 0, DataCont = 0;
  bool ComissaoCheque = false;  // "Gerar Comissões na Compensação do Cheque"
  String LanctoPrevio;          // a pre-posted bank entry being settled
};

// V x (1 + r)^(d / 30).
double JurosCompostos(double valor, double taxa, int dias);
// A lot value over the balances in order: each takes the smaller of its balance and what is left.
std::vector<double> DistribuiLote(double lote, const std::vector<double>& saldos);
// The cheque total over the payments (value paid + interest) in order; what the titles leave over
// goes to the last one.
std::vector<double> DistribuiCheques(double total, const std::vector<double>& pagamentos);

// A cheque's magnetic band (CMC-7, 34 characters) read into its parts; false for any other length.
struct TBandaCheque {
  String Banco, Agencia, Numero, Conta;
};
bool LeBandaCheque(const String& texto, TBandaCheque& banda);
// Today + the value-weighted days to the cheques' due dates (today when the weight is not above 0).
TDateTime VencimentoMedio(const std::vector<TChequeLote>& cheques, TDateTime hoje);

// The payment total of the bank movement: sum of value paid + interest.
double TotalPagamento(const TLote& lote);

// Writes a confirmed batch under `lancamento`: accounting, bank movement, every title's amounts and
// history rows, cheque links, cheque titles with their commissions, the advances used and the new
// advance; one operation. Raises EAbort when the accounting confirmation is refused,
// ETituloAlterado when a title no longer has the balance the batch pays, and the data layer's
// errors; nothing is written then.
void GravaLote(const TLote& lote, const String& lancamento, vcl::TObject* form = nullptr);

// Why a launch of the current company cannot be reversed ("" when it can): reconciled, or a title
// it created has been moved since.
String ImpedimentoEstorno(const String& lancamento);
// Reverses a launch of the current company: the titles' amounts, history rows, cheque links, the
// cheque titles and the advance it created with their commissions, the bank movement and the
// accounting; one operation.
void EstornaLote(const String& lancamento, vcl::TObject* form = nullptr);

}  // namespace Receber
