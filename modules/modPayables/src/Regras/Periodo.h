// Settlement of many payable titles under one bank movement: the consultation of the open titles,
// the arithmetic of the working list (lump sum, monthly discount, cheque and credit shares) and the
// confirmation with its accounting, payments, cheque settlements, credits consumed, new advance and
// bank movements, written as one operation.
#pragma once

#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

namespace vcl {
class TObject;
}

namespace Pagar {

using vcl::String;
using vcl::TDateTime;

struct TFiltroPeriodo {
  TDateTime EmissaoDe = 0, EmissaoAte = 0, VencDe = 0, VencAte = 0;
  double ValorDe = 0, ValorAte = 9999999;
  String Fornecedor, Historico, Classe, Banco, Obs, Nota, Lote, GrupoCli;
  std::vector<String> Situacoes;
  bool Pendentes = true;
  int Busca = 0;  // 0 all, 1 released, 2 blocked, 3 under analysis
  bool TodasEmpresas = false;
};

// The consultation's statement and parameters; columns NUM_AP, NOTA_FISCAL, EMISSAO, VENCTO, CODCRE,
// NOME, GRUPO, HISTORICO, SALDO, BANCO, NOME_BANCO, SITUACAO, DESC_SIT, CIDADE, ESTADO, OBS, EMP,
// DUPLI, BLOQUEIO, CHAVE, VAL_PAGO, DESC_GRUPO, DT_PAGTO, DT_ATUAL, STATUS, LOTE.
String SqlConsultaPeriodo(const TFiltroPeriodo& f, std::vector<std::pair<String, vcl::Variant>>& p);

// Received cheques (receivables of status "CH") still open, by due date.
String SqlChequesPeriodo(TDateTime de, TDateTime ate, const std::vector<String>& situacoes, bool todas,
                         std::vector<std::pair<String, vcl::Variant>>& p);
// Open advances ("A") or returns ("DV"), of one supplier when given.
String SqlCreditosPeriodo(bool devolucoes, const String& fornecedor, bool todas,
                          std::vector<std::pair<String, vcl::Variant>>& p);

// A lump sum spread over the balances in order: each gets the smaller of its balance and what is left.
std::vector<double> RateiaLote(const std::vector<double>& saldos, double lote);
// A monthly rate pro rata of the days from today to the due date (negative when overdue).
double DescontoMensal(double taxa, double saldo, TDateTime vencto, TDateTime hoje);
// A selected amount shared over the amounts in order; what is left after the last goes to the last.
std::vector<double> ParteCheques(const std::vector<double>& valores, double total);
// A credit shared over the balances in order; nothing beyond the last balance.
std::vector<double> ParteCreditos(const std::vector<double>& saldos, double total);

struct TTituloPeriodo {
  String Numero, Emp, CodCre, Nome, Classe, Dupli, Obs, Bloqueio;
  TDateTime Entrada = 0;
  double Saldo = 0, Juros = 0, Desconto = 0, ValDev = 0, ValAnt = 0, ValorPago = 0;
};
struct TChequePeriodo {
  String Numero, Empresa, Classe, Duplicata, Codcli;
  TDateTime Emissao = 0;
  double Valor = 0;
};
struct TCreditoPeriodo {
  String Numero, Emp;
  TDateTime Emissao = 0;
  double Saldo = 0;
};
struct TNovaAntecipacao {
  bool Ativa = false;
  String Numero, CodCre, Classe, Situacao;
  TDateTime Emissao = 0, Vencto = 0;
  double Valor = 0;
};

struct TBaixaPeriodo {
  String Conta, Banco, Classe, Historico, Documento, Situacao, Obs, FornecedorFiltro;
  bool Pendente = false, Devolucoes = false;
  TDateTime DataPag = 0, DataCont = 0;
  double ValorCheques = 0, Lote = 0, Total = 0;
  std::vector<TTituloPeriodo> Titulos;
  std::vector<TChequePeriodo> Cheques;    // the selected ones, in the list's order
  std::vector<TCreditoPeriodo> Creditos;  // the selected ones
  TNovaAntecipacao Antecipacao;
};

// The first refusal of the confirmation's checks with the control to focus ("" when none), or empty.
struct TRecusa {
  String Mensagem, Foco;
};
TRecusa ChecaBaixaPeriodo(const TBaixaPeriodo& b);

// Writes the settlement; the movement number. EAbort with nothing written when the accounting
// confirmation is refused; any error rolls everything back and passes on.
String GravaBaixaPeriodo(const TBaixaPeriodo& b, vcl::TObject* form);

}  // namespace Pagar
