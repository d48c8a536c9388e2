// "Relatório de Controle de Cheques": cheques of the register selected by dates, parties, bank,
// account, status, type and a list of numbers, accumulated in an in-memory result, ordered by the
// chosen grouping and printed. Nothing is written.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDateEdit;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TDataSource;
class TEdit;
class TListBox;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelContCheq : public vcl::TForm {
public:
  explicit TfmRelContCheq(vcl::TComponent* AOwner);

  vcl::TClientDataSet* QryRelatorio;
  vcl::TDataSource* dsRelatorio;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  TVXDateEdit *DtEmiIni, *DtEmiFim, *DtVenIni, *DtVenFim, *DtBaiIni, *DtBaiFim;
  vcl::TEdit *EdtCliente, *EdtNomeCliente, *EdtRepresen, *EdtNomeRepresen, *Edit1, *EdtNomeFornecedor, *Edit3,
      *EdtNomeBanco, *EdtConta, *EdtNomeConta, *EdtObs, *EdtBordero, *EdtCheque;
  TPesquisa *PqCliente, *PqRepresen, *PqFornecedor, *PqBanco, *PqConta, *PqCheque;
  vcl::TListBox* LbCheque;
  vcl::TRadioGroup *rgAgrupar, *RgBusca, *RgTipo;
  vcl::TCheckBox *cbTotal, *CbEmpresa;
  vcl::TBitBtn *BtnRemove, *BtnConfirmar, *BtnImprimir, *BtnExcluir, *BtnLimpar, *BtnFechar;
  TVXDBGrid* DBGrid1;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtClienteChange(vcl::TObject* Sender);
  void PqClienteFechaPesquisa(vcl::TObject* Sender);
  void EdtRepresenChange(vcl::TObject* Sender);
  void PqRepresenFechaPesquisa(vcl::TObject* Sender);
  void Edit1Change(vcl::TObject* Sender);
  void PqFornecedorFechaPesquisa(vcl::TObject* Sender);
  void Edit3Change(vcl::TObject* Sender);
  void PqBancoFechaPesquisa(vcl::TObject* Sender);
  void EdtContaChange(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void EdtChequeExit(vcl::TObject* Sender);
  void PqChequeFechaPesquisa(vcl::TObject* Sender);
  void BtnRemoveClick(vcl::TObject* Sender);
  void rgAgruparClick(vcl::TObject* Sender);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnExcluirClick(vcl::TObject* Sender);
  void BtnLimparClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
};

VX_LAYOUT_DECLARE(TfmRelContCheq)
