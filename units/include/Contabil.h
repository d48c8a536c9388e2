// Unit Contabil: accounting postings of documents and financial events (TContabil), bank-account
// movements (CONTACOR), cost-centre apportionment and the closing-date tests of movements.
//
// Connections: every routine works on the connection it is given (TContabil::Database, or the
// connection argument), else on the data module's shared one, and commits only that connection
// (CommitRetaining): inside an operation scope (TVXOperacao) the commit takes effect when the
// caller's outermost scope ends, and an exception rolls the whole operation back.
//
// Failures the caller must see raise EContabil with the message in the system's words: an invalid
// bank account, a refused confirmation. Nothing is written then. A line with a missing account is
// reported ("Atenção. Conta de débito não cadastrada.") and written all the same, so that a
// document is never blocked by an incomplete chart of accounts; an accountant completes it later.
//
// User-interface thread only: the pending lists are globals of the unit, so one TContabil is in
// use at a time.
#pragma once

#include "vcl/classes.h"
#include "vcl/sysutils.h"

class TVXDatabase;
namespace vcl {
class TClientDataSet;
class TStrings;
}  // namespace vcl

class EContabil : public vcl::Exception {
public:
  using vcl::Exception::Exception;
};

// A request to the accounting module's apportionment form and its answer (Contabil::SetRateioClasse).
struct TDadosRateioClasse {
  vcl::String Numero;       // document whose apportionment is recorded (CENTRO_RATEIO.NUMERO)
  vcl::String Classe;       // financial class of the document
  vcl::String Tipo;         // document kind ("CR", "DV", "CP", "CC", "AP", "OP" ...)
  vcl::Currency Valor;      // value to apportion
  vcl::TDateTime Data = 0;  // date of the recorded rows
  bool RetornoOK = false;   // set by the form: the apportionment was recorded
  bool BtnCancelar = true;  // the form offers its cancel button
  vcl::String NumeroAnt;    // document whose recorded apportionment is the proposal; "0" for none
  bool ConfirmaRateio = true;  // false: the form confirms its proposal without being shown
};

namespace Contabil {

using vcl::String;
using vcl::TDateTime;

// ---------------------------------------------------------------- globals shared with modLedger
// Each session of the host runs on its own thread: these are the calling thread's.
// The pending accounting lines and their cost-centre shares (created and freed by TContabil when
// FIN 30 or FIN 40 is "S"; null otherwise). Lines: Numero, Lancto, Docto, ContaC, ContaD,
// ContaRat, Observacao, Operacao, Tipo, Valor, Data, Confirma, CodCli. Shares: Ordem (position of
// the line, from 1), Conta, CentroCusto, Descricao, Perc_Rat, Valor_Rat.
extern thread_local vcl::TClientDataSet* TbDadosContabeis;
extern thread_local vcl::TClientDataSet* TbContCentroCusto;
// The document value for the entry form, rounded to two decimals.
extern thread_local vcl::Currency FValorNF;
extern thread_local TDadosRateioClasse oDadosRateioClasse;
// The rule kind the accounting module's rule register edits (set by the modules before opening it).
extern thread_local String sTipoRateio;

// ---------------------------------------------------------------- bank-account movements
// Writes one movement of a bank or cash account into CONTACOR. An account that is blank or not in
// CADCONTA raises EContabil "Conta inválida." and writes nothing; a blank document only warns
// ("Documento inválido.") and the row is written. Blank group, history and document kind become
// "1000", "0001" and "DP"; the note is cut to 100 characters. `Parcela` is accepted and not used.
void LancaContaCorrente(const String& Lancamento, const String& Docto, const String& Parcela, const String& Conta,
                        const String& Grupo, const String& Historico, const String& Tipo, const String& Pendente,
                        const String& Operacao, const String& Observacao, double Valor, TDateTime DtLan,
                        TDateTime DtCont, TDateTime DtVencto, const String& TipoDoc, TVXDatabase* Database = nullptr);
// Removes the entry's CONTACOR, CONTABIL and CENTRO_RATEIO rows, cheques included.
void DeletaContaCorrente(const String& Lancamento, TVXDatabase* Database = nullptr);

// True when a movement of that date is refused, after telling the user why ("Quelvo ERP",
// information icon): a date of 0 or less; "CX" and "CT" on or before the company's EMP_DTCONT; "CT"
// also on or before DT_CAIXA of the data module's current bank account; "IV" on or before
// EMP_DTINV; "FI" on or before EMP_DTFISCAL. False when the date is free.
bool PeriodoConciliado(TDateTime Data, const String& Modulo);
// The first date on which a receivable of that date is available at the bank: Situacao's
// TABSIT.DIAS business days later when UsaDiasSituacao (1 when the situation is unknown), counted on
// the company calendar ANO (DIA_UTIL "N") and without weekends.
TDateTime DataContabilizacaoBancaria(TDateTime Data, const String& Situacao, bool UsaDiasSituacao);

// ---------------------------------------------------------------- accounting lines
// Next ORDEM of an entry in CONTABIL (1 for an entry without lines).
int ProximoOrdemLancamento(const String& Lancamento, TVXDatabase* Database = nullptr);
// Removes the accounting of a document (NUMERO, TIPO and, when given, CODCLI); for "AR" and "AP"
// also the entry's bank movements other than cheques (the entry found through CONTABIL when blank).
// Writes its audit row.
void DeletaContabilidadeFiscal(const String& Numero, const String& Tipo, const String& Entidade,
                               const String& Lancamento, TVXDatabase* Database = nullptr);
// One financial accounting line written at once (no pending lists, confirmation or shares). Nothing
// is written when FIN 30 is "N" or an entity is "000"; a value of zero is written. Carteira is
// "portfolio-occurrence" ("000-00"). A side without an account is reported (naming that side's
// entity) and the line written all the same.
void LancaContabilidade(const String& Lancto, const String& Docto, const String& Numero, const String& EntidadeC,
                        const String& EntidadeD, const String& Operacao, const String& Tipo, const String& Classe,
                        const String& Historico, double Valor, TDateTime Data, const String& Carteira,
                        const String& Observacao, TVXDatabase* Database = nullptr);
// Removes the entry's CONTABIL rows (its bank movement and shares stay).
void DeletaContabilidadeFinan(const String& Lancamento, TVXDatabase* Database = nullptr);

// ---------------------------------------------------------------- apportionment by class
// Asks the accounting module's apportionment form (modLedger, TfmLancRateio) to record how the
// document is split by class and cost centre. True without the form when the company does not
// apportion that kind (FIN 100 for "CR"/"DV", FIN 80 for "CP"/"CC"/"AP"/"OP"); otherwise the
// form's answer. A return ("DV") is apportioned negated.
bool SetRateioClasse(const String& Numero, const String& Classe, const String& Tipo, vcl::Currency Valor,
                     const String& NumeroAnt, bool BtnCancelar, TDateTime Data, bool ConfirmaRateio);
// Removes the recorded apportionment of a document and writes the audit row (whose commit of the
// shared transaction carries the delete).
void DeletaCentroRateio(const String& Numero, const String& Tipo);

}  // namespace Contabil

// The accounting postings of one document or financial event: queued in the pending lists,
// confirmed in the accounting module's entry form when needed, then written into CONTABIL and
// CENTRO_RATEIO. Not copyable; one instance at a time.
class TContabil : public vcl::TObject {
public:
  TContabil();
  ~TContabil() override;
  TContabil(const TContabil&) = delete;
  TContabil& operator=(const TContabil&) = delete;

  // The connection the entries are read and written on (the shared one after creation).
  TVXDatabase* Database() const { return FDatabase; }
  void SetDatabase(TVXDatabase* Value) { FDatabase = Value; }
  const vcl::String& MensErro() const { return FMensErro; }
  void SetMensErro(const vcl::String& Value) { FMensErro = Value; }
  // Running total of the fiscal values queued.
  double Valor() const { return FValor; }
  void SetValor(double Value) { FValor = Value; }

  // Queues the lines of one value of an invoice. Tipo "E" entry, "S" exit, "D" return; TipoValor a
  // value kind of NAT_CONTA; ItensRateio an optional list "kind;code;value" per item.
  void SetContabilidadeFiscal(const vcl::String& NotaFiscal, const vcl::String& Tipo, const vcl::String& Natureza,
                              const vcl::String& Entidade, const vcl::String& Classe, const vcl::String& TipoValor,
                              double Valor, vcl::TDateTime Data, const vcl::TStrings* ItensRateio = nullptr);
  // Writes the pending fiscal lines under the entry number (committing the connection with Comita).
  // A "0" account first opens the entry form; a refused form raises EContabil and writes nothing.
  // A line still without an account shows the warning and is written; the line the form leaves
  // for "no accounting" (no accounts, no value) is not.
  void GravaContabilidadeFiscal(const vcl::String& Lancamento, bool Comita);
  // Queues one financial amount. Tipo is the event code: "CP", "CR", "CC", "OP", "ES", "AP", "AR" post
  // EntidadeD against EntidadeC as given; "R*" (receivables: EntidadeC the customer, EntidadeD the
  // bank account) and "P*" (payables: EntidadeC the bank account, EntidadeD the supplier) take the
  // bank side from CLASSE_CONTA and the other side from the entity or the chart's special account.
  // Carteira holds the portfolio in characters 1-3 and the occurrence in 5-6. Lines of the same
  // accounts and document add up; a result account gets its cost-centre shares.
  void SetContabilidadeFinan(const vcl::String& Lancto, const vcl::String& Docto, const vcl::String& Numero,
                             const vcl::String& EntidadeC, const vcl::String& EntidadeD, const vcl::String& Operacao,
                             const vcl::String& Tipo, const vcl::String& Classe, const vcl::String& Historico,
                             double Valor, vcl::TDateTime Data, const vcl::String& Carteira,
                             const vcl::String& Observacao);
  // Writes the pending financial lines (those with an entry number) and commits the connection.
  // A refused confirmation raises EContabil and writes nothing; lines are written as they stand.
  void GravaContabilidadeFinan();
  // Spreads a queued value of the current pending line over the cost centres of the rule of
  // Material (code) and Tipo (rule kind) for account Conta.
  void GravaRaterioCentroCusto(const vcl::String& Conta, const vcl::String& Material, const vcl::String& Tipo,
                               const vcl::String& TipoValor, double Valor);
  // Reloads the stored cost-centre shares of a document's line Ordem into the pending shares.
  void BuscaRaterioCentroCusto(const vcl::String& Numero, const vcl::String& TipoValor, int Ordem, double Valor);
  // False when the user did not confirm the accounting module's entry form. The form opens when a
  // line lacks a valid account, or always (with pending lines) when FIN 70 is "S".
  bool ConfirmaDadosContabilidade(vcl::Currency vValorNF);

protected:
  // Queues a fiscal value through the apportionment rules; false when no rule applies.
  bool ExisteRateioContabilidade(const vcl::String& Tipo, const vcl::String& TipoValor, const vcl::String& NotaFiscal,
                                 const vcl::String& Estrutura, const vcl::String& Entidade,
                                 const vcl::String& Classe, vcl::TDateTime Data, double Valor,
                                 const vcl::TStrings* ItensRateio);
  // Removes rounding differences of the pending lines against the document value, and of each
  // line's cost-centre shares against the line.
  void AcertaValoresRateio(double Valor);

private:
  TVXDatabase& Db() const;
  TVXDatabase* FDatabase = nullptr;
  vcl::String FMensErro;
  double FValor = 0;
  bool FDonoListas = false;  // this instance created the pending lists
};
