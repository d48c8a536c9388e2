// Unit FuncaoRec: the writer of receivable instalments (TRecDuplicata), the commission split among
// representatives (TRecComissoes) and the numbers of bank remittance batches.
//
// Both classes work on the shared connection unless another one is set (invoicing sets its own, so the
// rows join the invoice's transaction), bind every value as a parameter and never commit: the caller
// commits or rolls back. Database errors reach the caller.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "vcl/sysutils.h"
#include "vcl/variant.h"

class TVXDatabase;
namespace vcl {
class TClientDataSet;
}
namespace Funcoes::bd {
class Comandos;
}

// The kind of an instalment and its RECEBER.STATUS code.
enum TStatusDuplicata {
  tpDuplicata,    // "N"
  tpAntecipacao,  // "A"
  tpOrcamento,    // "O"
  tpCheque,       // "CH"
  tpCancelada,    // "C"
  tpDesdobrada,   // "D"
  tpAgrupada,     // "G"
  tpDevolucao,    // "DV"
  tpChequeDev     // "CD"
};

// One receivable instalment. The caller fills the properties and calls IncluiDuplicata (or
// AlteraDuplicata); one object may write several instalments, nothing is cleared between calls.
class TRecDuplicata {
public:
  explicit TRecDuplicata(TStatusDuplicata Status);
  ~TRecDuplicata();
  TRecDuplicata(const TRecDuplicata&) = delete;
  TRecDuplicata& operator=(const TRecDuplicata&) = delete;

  TVXDatabase& Database() const;
  void SetDatabase(TVXDatabase& db);

  // Inserts one RECEBER row: JUROS 0, VAL_ORIGIN = Valor and ORIGINAL = DataVencimento whatever Juros,
  // ValorOriginal and DataOriginal hold; a date left at 0 is written as 30/12/1899.
  void IncluiDuplicata();
  // Rewrites the row whose NUMERO is Numero (no row: nothing happens) and sets DT_STATUS to today;
  // VALOR_PAGO, JUROS, VAL_DEV, DESCONTO, VAL_ORIGIN, ORIGINAL, STATUS, TIPFAT and LANCAMENTO stay.
  void AlteraDuplicata();
  // The STATUS code of Status.
  vcl::String StatusDuplicata() const;

  // A company table suffix ("_002"): the table is "RECEBER" + it; empty: the current company's RECEBER.
  vcl::String Empresa;
  vcl::String Numero, CodCli, CodRep, CodRep2, Fatura;
  vcl::Currency Valor, ValorFatura, ValorPago, Juros, Devolucao, Desconto;
  vcl::TDateTime DataVencimento = 0, DataEmissao = 0;
  double QtdePecas = 0;
  vcl::String Historico, Classe, Banco, Situacao;
  vcl::Currency Comissao1, Comissao2, Comissao3, Comissao4;
  vcl::Currency ValorIPI, Despesas, ValorSubst;
  vcl::String Pedido;
  int NumeroCupom = 0;
  vcl::Currency Taxa;
  vcl::TDateTime DataPrevisao = 0;
  vcl::String Observacao, NrBanco, TipoFat;
  vcl::String CH_Numero, CH_Banco, CH_Conta, CH_Agencia, CH_Emissor;
  TStatusDuplicata Status;
  int NumeroCaixas = 0;
  double PesoLiquido = 0, PesoBruto = 0, Aliquota = 0;
  vcl::String Transporte, Lancamento;
  double Frete = 0;
  vcl::Currency ValorOriginal;
  vcl::TDateTime DataOriginal = 0;

private:
  vcl::String Tabela() const;
  std::vector<std::pair<vcl::String, vcl::Variant>> Valores() const;
  std::unique_ptr<Funcoes::bd::Comandos> sql_;
};

// Which split: a customer's default (CLI_COM), a sales order's (PED_COM, else the customer's), an
// order being invoiced (loaded as ctVendas, written per instalment to REC_COM), an instalment's (REC_COM).
enum TComissoesTipo { ctCliente, ctVendas, ctFatPedido, ctDuplicata };

// The split of a commission among representatives, held in the in-memory dataset Comissoes (fields
// CODREP, NOME, COM1, COM2, DT_COMISSAO, PRIMEIRO; the main representative's row first). After every
// post, a split whose only row is not the main one gets that row marked as main.
class TRecComissoes {
public:
  explicit TRecComissoes(TComissoesTipo Tipo);
  ~TRecComissoes();
  TRecComissoes(const TRecComissoes&) = delete;
  TRecComissoes& operator=(const TRecComissoes&) = delete;

  TVXDatabase& Database() const;
  void SetDatabase(TVXDatabase& db);

  const vcl::String& Codigo() const { return codigo_; }
  // Another value empties the split.
  void SetCodigo(const vcl::String& Codigo);

  // Fills the split unless it already holds rows: the rows of the kind's table for Codigo (orders
  // without rows of their own: the customer's CLI_COM rows, only CodRep's unless bPreposto); when there
  // are none, one main row for CodRep with the customer's ENTIDADE rates, when both exist. Com1 and
  // Com2 above 0 replace the loaded rates and are reset to 0 by a load.
  void BuscaComissoes(bool bPreposto);
  // Lets the user edit the split in the representatives screen of the sales package ("TfmCadPedRep" of
  // "modSales", data source "dsRepresen"); returns its modal result (mrNone when the screen could not
  // be opened). The caller writes the edits with GravarDados.
  int ShowModal();
  // Rewrites the split under Codigo (NovoNumero, when not empty, becomes Codigo without emptying the
  // split): deletes the key's rows, then inserts one per row in index order.
  void GravarDados(const vcl::String& NovoNumero = {});
  // Sum of COM1 + COM2 over the rows.
  vcl::Currency ValorTotalComissoes() const;

  vcl::TClientDataSet& Comissoes() const { return *comissoes_; }

  // A company table suffix: GravarDados writes to the table root + it.
  vcl::String Empresa;
  vcl::String CodRep, CodRep2, CodCli;
  double Com1 = 0, Com2 = 0, Com3 = 0, Com4 = 0;

private:
  void AposPost();
  TComissoesTipo tipo_;
  vcl::String codigo_;
  std::unique_ptr<Funcoes::bd::Comandos> sql_;
  std::unique_ptr<vcl::TClientDataSet> comissoes_;
};

namespace FuncaoRec {

// The next number of a remittance batch of receivables ("R") or payables ("P"), lower case accepted:
// above the greatest BORDERO.NUMERO of the type and every number handed out before, not used by a
// receivable (RECEBER.BORDERO, for "R") or a payable (PAGTO.LOTE, for "P"); taken at once, so two
// workstations never get the same. Six digits at least ("000001").
vcl::String ProximoNumeroBordero(const vcl::String& Tipo, TVXDatabase* Conexao = nullptr);

}  // namespace FuncaoRec
