// "Contas a Pagar": the list of payable titles chosen by the filters of the "Acesso" tab, with the
// totals, overdue rows in red and the printed list; the "Manutenção" tab shows one title with its
// payments, pays it (TfmBaixaPagar reads it from here by component name) and reverses a payment.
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
class TDataSource;
class TEdit;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TPanel;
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

  vcl::TTabSheet* tsManutencao;
  vcl::TEdit *txtNum_AP, *EdtDup, *txtDupli, *dtDt_Emi, *dtDt_Ven, *DtCadastro, *txtValor, *txtCodCre, *EdtFornecedor;
  vcl::TEdit *txtNum_OS, *EdtClasse, *txtHistorico, *EdtHistorico, *txtBanco, *EdtBanco, *EdtSit, *Edtsituacao;
  vcl::TEdit *txtObs, *txtVal_Pag, *txtJuros, *txtDesconto, *TxtValDev, *txtSaldo;
  vcl::TPanel* PanelSituacao;
  TVXQuery *qryAPagar, *qryAPagarBaixas;
  TVXDBGrid* DBGridBaixas;
  vcl::TBitBtn *BtBaixar, *BtEstornar;
  vcl::TBitBtn *BtIncluir, *BtExcluir, *BtImprimirAP, *BtRateio, *BtAnterior, *BtProximo, *BtLancamentos, *BtAlterar, *BtDuplicar;
  TVXQuery *QryRelatorio, *QryRateio;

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
  void DBGridApagarDblClick(vcl::TObject* Sender);
  void txtNum_APExit(vcl::TObject* Sender);
  void BtBaixarClick(vcl::TObject* Sender);
  void BtEstornarClick(vcl::TObject* Sender);
  void BtIncluirClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BtImprimirAPClick(vcl::TObject* Sender);
  void BtRateioClick(vcl::TObject* Sender);
  void BtSetaClick(vcl::TObject* Sender);
  void BtLancamentosClick(vcl::TObject* Sender);
  void BtAlterarClick(vcl::TObject* Sender);
  void BtDuplicarClick(vcl::TObject* Sender);

  // Loads the title of txtNum_AP with its payments (the exit of txtNum_AP).
  void MostraTitulo();

private:
  void Consulta(const vcl::String& ordem);
  void LimpaTitulo();
  void MostraBaixas();
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TfmCtasPagar)
