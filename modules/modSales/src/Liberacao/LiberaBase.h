// What the commercial and the financial release screens of sales orders share: the release list
// (TbDados) and its grid, the order's details, the customer's receivables, history reports,
// observations and stored documents, the reason entry, the order observation and the change log.
// Each screen has its own layout (the same component names) and its own list query and release flag.
#pragma once

#include <utility>
#include <vector>

#include "vcl/forms.h"
#include "vcl/dbgrids.h"
#include "vcl/variant.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;
class TprPreviewPanel;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TColumn;
class TDataSet;
class TEdit;
class TMenuItem;
class TPageControl;

class TprReport;
class TprTxReport;
class TRadioGroup;
class TTabSheet;
}  // namespace vcl

class TfmLiberaBase : public vcl::TForm {
public:
  explicit TfmLiberaBase(vcl::TComponent* AOwner);
  ~TfmLiberaBase() override;

  // Filters shared by both screens.
  vcl::TEdit *EdtNumero, *EdtCodPro, *EdtDescPro, *EdtCodCli, *EdtNomeCli, *EdtCodRep, *edtCodCol, *edtCodGrupoCli;
  vcl::TEdit *EdtPerIni, *EdtPerFim;
  TPesquisa *PqProduto, *PqCliente, *PqRepresen, *PqColecao, *PqGrupoCli, *PqPerIni, *PqPerFim, *PqMotivo;
  TVXDateEdit *dtInicio, *dtFim, *DtEmiIni, *DtEmiFim;
  vcl::TRadioGroup *rgTipoPedido, *rdgFiltro;
  // The list, its commands and totals.
  vcl::TClientDataSet* TbDados;
  TVXDBGrid* wwDBGrid1;
  vcl::TBitBtn *btnConfirma, *BitBtn1, *BitBtn8, *BitBtn19;
  vcl::TMenuItem* IncluirObservaonoPedido1;
  vcl::TEdit *EdtTotLiquido, *EdtTotBruto;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *tsDetalhes, *tsReceber, *tsHistorico, *tsObservacoes, *tsDocumentos;
  // Order details.
  TVXQuery* QryItens;
  vcl::TEdit *EdtValorTotalDetalhes, *EdtTotQtde, *EdtTotValBruto, *EdtTotValLiq, *EdtTotMargem;
  // Receivables.
  TVXQuery* QryReceber;
  vcl::TRadioGroup* RgReceber;
  vcl::TCheckBox* CbEmpresas;
  vcl::TEdit *EdtValor, *EdtValorPago, *EdtSaldo;
  // History.
  TVXDateEdit *DtIni, *DtFin;
  vcl::TRadioGroup *RgSituacao, *RgOrdem;
  TVXQuery* QryRel;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  TprPreviewPanel* prPreviewPanel1;
  // Documents.
  vcl::TClientDataSet* TbArquivos;
  TVXDBGrid* DBGrid3;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void EdtCodProChange(vcl::TObject* Sender);
  void EdtCodCliChange(vcl::TObject* Sender);
  void EdtCodCliExit(vcl::TObject* Sender);
  void rgTipoPedidoClick(vcl::TObject* Sender);
  void PqCodigoFechaPesquisa(vcl::TObject* Sender);
  void PqListaFechaPesquisa(vcl::TObject* Sender);
  void LimpaListaClick(vcl::TObject* Sender);
  void bntConsultaClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void BitBtn19Click(vcl::TObject* Sender);
  void IncluirObservaonoPedido1Click(vcl::TObject* Sender);
  void wwDBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void wwDBGrid1DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);
  void PqMotivoFechaPesquisa(vcl::TObject* Sender);
  void PageControl1Change(vcl::TObject* Sender);
  void RgReceberClick(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);
  void BitBtn9Click(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void ExportaClick(vcl::TObject* Sender);
  void BitBtn10Click(vcl::TObject* Sender);
  void BitBtn11Click(vcl::TObject* Sender);
  void DBGrid3DblClick(vcl::TObject* Sender);

  // The order lines of the current row with "Valor Total", and the order totals.
  void BuscaItens();
  void TotaisPedido();
  // The customer's receivables of the current row.
  void BuscaReceber();
  void CarregaDoctos();

protected:
  // What each screen makes of the shared behaviour.
  virtual void MontaLista() = 0;                  // the list fields
  virtual void PreencheLista() = 0;               // step 1: the query and the rows
  virtual void TotalPedidos() = 0;                // the list totals
  virtual void AoMudarLinha();                    // the row change reaction
  virtual const char* Flag() const = 0;           // "BLOQUEIO" or "FINANCEIRO"
  virtual const char* TituloObservacao() const = 0;
  virtual const char* RelatorioLista() const = 0;  // "WVenLibPed"
  virtual const char* TelaLiberacao() const = 0;   // audit screen of a release
  virtual const char* TelaBloqueio() const = 0;
  virtual const char* TextoLiberado() const = 0;   // " LIBERADO COMERCIAL POR "
  virtual const char* TextoBloqueado() const = 0;
  virtual const char* ListaLog() const = 0;        // screens of the change log
  virtual bool TelaFinanceira() const { return false; }
  // Creation beyond the shared part (parameters, the timer); the post of a row of the list.
  virtual void Cria() {}
  virtual void AntesDeGravarLinha() {}

  // Fields and helpers of the list.
  void CampoLista(const char* nome, int tipo, int tamanho = 0);
  void EnchendoLista(bool sim);
  bool Enchendo() const;
  // The conditions of the filters both screens share, with their bound values.
  void CondicoesComuns(vcl::String& onde, std::vector<std::pair<vcl::String, vcl::Variant>>& p, bool comProduto);
  vcl::String TextoData(vcl::TDateTime d) const;
  int Mensagem(const vcl::String& texto, unsigned flags);
  void PosicionaTabela(const char* tabela, const char* campo, const vcl::String& valor);
  void Relatorio(int opcao, const char* modelo, bool todas);

  vcl::String sParamFAT230;

private:
  int enchendo_ = 0;
};
