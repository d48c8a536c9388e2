// "Emissão de recibos": receipts or promissory notes of payables ("Pagar") or receivables ("Receber"),
// gathered in a list from the titles found or typed by hand, and printed. Nothing of the titles
// changes; a typed receipt may be registered as a movement of the personnel module.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDBGrid;
class TVXDateEdit;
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

class TfmRecibo : public vcl::TForm {
public:
  explicit TfmRecibo(vcl::TComponent* AOwner);

  vcl::TRadioGroup *RgTipo, *RgSit;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *tsSelecao, *tsEmissao;
  TVXDateEdit *dtInicio, *dtFim, *DtEmiIni, *DtEmiFim, *EdtData;
  vcl::TEdit *txtCodFornecedor, *EdtNomeFornecedor, *txtCodGrupo, *EdtDescGrupo, *EdtNota, *EdtObsAcesso, *Edtap,
      *EdtEmpresa, *EdtNomFor, *EdtCodCli, *EdtCodFor, *EdtDoc, *edtRef;
  TPesquisa *PqFornecedor, *PqGrupo, *PqPagar, *PqEntidade;
  vcl::TCheckBox *CbAgrupRec, *CbValorPago, *cbPromissoria, *CheckBox1;
  TVXCurrEdit* EdtVlr;
  vcl::TBitBtn *BtConsultar, *BtFecharSel, *BtIncluir, *BtImprimir, *BtExcluir, *BtFechar;
  vcl::TClientDataSet *QryConsulta, *QryRecibo;
  vcl::TDataSource *DsConsulta, *DsRecibo;
  TVXDBGrid *DBGridApagar, *DBGrid1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void RgTipoClick(vcl::TObject* Sender);
  void CodigoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtConsultarClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
  void DBGridApagarDblClick(vcl::TObject* Sender);
  void DBGridApagarTitleClick(vcl::TColumn* Column);
  void EdtapExit(vcl::TObject* Sender);
  void EdtNomForExit(vcl::TObject* Sender);
  void EdtNomForKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void EdtCodCliChange(vcl::TObject* Sender);
  void EdtCodForChange(vcl::TObject* Sender);
  void EdtDocExit(vcl::TObject* Sender);
  void edtRefExit(vcl::TObject* Sender);
  void BtIncluirClick(vcl::TObject* Sender);
  void BtImprimirClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);

  // The date in words ("15 de MARCO de 2024") and the amount in words.
  static vcl::String DataExtenso(vcl::TDateTime d);
  static vcl::String ValorExtenso(double v);

private:
  bool Pagar() const;
  vcl::String NomeEmpresa() const;
};

VX_LAYOUT_DECLARE(TfmRecibo)
