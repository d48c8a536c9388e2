// "Relatório de Controle de Cheques" (issued and received): register cheques with the instalments
// each one pays, followed by the receivable instalments paid by cheque; printed by cheque, by
// instalment or due date, or summarised. Nothing is written.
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

class TfmRelChequeRec : public vcl::TForm {
public:
  explicit TfmRelChequeRec(vcl::TComponent* AOwner);

  vcl::TClientDataSet* TbRelatorio;
  vcl::TDataSource* dsRelatorio;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  TVXDateEdit *DtEmiIni, *DtEmiFim, *DtVenIni, *DtVenFim, *DtBaiIni, *DtBaiFim;
  vcl::TEdit *EdtCliente, *EdtNomeCliente, *EdtBanco, *EdtNomeBanco, *EdtCodFor, *EdtNomeFor, *edtCodRep, *EdtNomeRep,
      *EdtSit, *EdtDesSit, *Edtdupli, *EdtDocto;
  TPesquisa *PqCliente, *PqBanco, *PqFornecedor, *PqRep, *PqSit;
  vcl::TBitBtn *BtnAddDocto, *BtnDelDocto, *BtnConfirmar, *BtnImprimir, *BtnFechar;
  vcl::TListBox* lbDocto;
  vcl::TRadioGroup *RgSituacao, *RgTipo, *RgGrupo;
  vcl::TCheckBox *CbResumido, *CbEmpresa;
  TVXDBGrid* DBGrid1;

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DtEmiFimEnter(vcl::TObject* Sender);
  void DtVenFimEnter(vcl::TObject* Sender);
  void DtBaiFimEnter(vcl::TObject* Sender);
  void EdtClienteChange(vcl::TObject* Sender);
  void PqClienteFechaPesquisa(vcl::TObject* Sender);
  void EdtBancoChange(vcl::TObject* Sender);
  void PqBancoFechaPesquisa(vcl::TObject* Sender);
  void EdtCodForChange(vcl::TObject* Sender);
  void PqFornecedorFechaPesquisa(vcl::TObject* Sender);
  void edtCodRepChange(vcl::TObject* Sender);
  void PqRepFechaPesquisa(vcl::TObject* Sender);
  void EdtSitChange(vcl::TObject* Sender);
  void PqSitFechaPesquisa(vcl::TObject* Sender);
  void BtnAddDoctoClick(vcl::TObject* Sender);
  void BtnDelDoctoClick(vcl::TObject* Sender);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
};

VX_LAYOUT_DECLARE(TfmRelChequeRec)
