// "Contas a Pagar": the list of payable titles chosen by the filters of the "Acesso" tab, with the
// totals, overdue rows in red and the printed list.
#pragma once

#include "vcl/dbgrids.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXCurrEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TColumn;
class TDataSource;
class TEdit;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmCtasPagar : public vcl::TForm {
public:
  explicit TfmCtasPagar(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* tsAcesso;
  vcl::TEdit *txtCodFornecedor, *txtCodGrupo, *edtACodHist, *edtACodSit, *edtCodBanco, *EdtNota, *EdtCObs;
  vcl::TEdit *EdtNomeFornecedor, *EdtDescGrupo;
  vcl::TEdit *EdtAValorDe, *EdtAValorAte;
  TVXDateEdit *dtInicio, *dtFim, *DtEmiIni, *DtEmiFim, *DtEntradaini, *DtEntradafim;
  vcl::TRadioGroup *RgVenc, *RgSit, *RgStatus;
  vcl::TCheckBox *cbTipoAP, *cbTipoAnt, *cbTipoOrc, *cbTipoDes, *CbTipoAgrup, *CbTipoDev;
  vcl::TClientDataSet* QryConsulta;
  vcl::TDataSource* DsConsulta;
  TVXDBGrid* DBGridApagar;
  TVXCurrEdit *EdtTotal, *EdtTotPago, *EdtTotDesconto, *EdtTotSaldo;
  vcl::TBitBtn *BtConsultar, *BtImprimir, *BtFechar;
  TPesquisa *PqFornecedor, *PqGrupo;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void txtCodFornecedorChange(vcl::TObject* Sender);
  void txtCodGrupoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtConsultarClick(vcl::TObject* Sender);
  void DBGridApagarTitleClick(vcl::TColumn* Column);
  void DBGridApagarDrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                                  vcl::TGridDrawState State);
  void BtImprimirClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);

private:
  void Consulta(const vcl::String& ordem);
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TfmCtasPagar)
