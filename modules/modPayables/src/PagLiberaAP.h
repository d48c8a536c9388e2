// "Liberação de Contas a Pagar": the open payables by the release filters, their block changed in the
// list (by typing, a double click or the three buttons above it, a release within the user's limit)
// and written on "&Confirmar"; the observation of a row from the grid's pop-up menu.
#pragma once

#include "vcl/dbgrids.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXCurrEdit;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TColumn;
class TDataSet;
class TDataSource;
class TEdit;
class TMenuItem;
class TPopupMenu;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmPagLiberaAP : public vcl::TForm {
public:
  explicit TfmPagLiberaAP(vcl::TComponent* AOwner);

  TVXDateEdit *dtInicio, *dtFim, *DtEmiIni, *DtEmiFim, *dtEntradaIni, *dtEntradaFim;
  vcl::TEdit *txtCodFornecedor, *txtGrupoFornec, *txtCodGrupo, *txtHistorico, *edtSituacao, *EdtNota, *edtNumAP;
  vcl::TEdit *EdtNomeFornecedor, *EdtDescGrupoFornec, *EdtDescGrupo, *EdtDescHistorico, *EdtDescSituacao;
  TPesquisa *PqFornecedor, *PqGrupoFornec, *PqGrupo, *PqHistorico, *PqSituacao;
  vcl::TCheckBox *cbTipoAP, *CbTipoDev, *cbTodasEmpresas;
  vcl::TRadioGroup* RgTipo;
  vcl::TBitBtn *BtnConsulta, *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BtFechar;
  TVXQuery *QryConsulta, *QryGrava;
  vcl::TClientDataSet* tbDados;
  vcl::TDataSource* DsDados;
  TVXDBGrid* DBGridApagar;
  TVXCurrEdit *EdtValor, *EdtValPago;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem* IncluirObservacaoAP1;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CodigoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtnConsultaClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtnTodosClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
  void DBGridApagarDblClick(vcl::TObject* Sender);
  void DBGridApagarKeyPress(vcl::TObject* Sender, char32_t& Key);
  void DBGridApagarTitleClick(vcl::TColumn* Column);
  void DBGridApagarDrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                                  vcl::TGridDrawState State);
  void PopupMenu1Popup(vcl::TObject* Sender);
  void IncluirObservacaoAP1Click(vcl::TObject* Sender);

private:
  void TbDadosBeforePost(vcl::TDataSet* d);
  void MarcaLinha(const vcl::String& texto);
  void Totaliza();
  vcl::TprTxReport* prTxReport = nullptr;
};

extern TfmPagLiberaAP* fmPagLiberaAP;

VX_LAYOUT_DECLARE(TfmPagLiberaAP)
