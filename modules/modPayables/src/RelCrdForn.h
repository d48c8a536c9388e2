// "Contas a Pagar por Fornecedor": payables with their supplier, situation, history and class, the
// days late, the days between the last payment and the due date and the late interest at a typed
// monthly rate, ordered by supplier or by due date, and printed.
#pragma once

#include "vcl/dbgrids.h"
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
class TComboBox;
class TDataSource;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelCrdForn : public vcl::TForm {
public:
  explicit TfmRelCrdForn(vcl::TComponent* AOwner);

  TVXDateEdit *dtEmiIni, *dtEmiFim, *dtVctIni, *dtVctFim, *DtDigIni, *DtDigFin;
  vcl::TEdit *EdtBanco, *EdtNomeBanco, *Edit_Fornecedor, *EdtNomeFornec, *Edit_Grupo, *EdtCodGrupo, *EdtCodHist,
      *EdtSituacao, *EdtDocto;
  TPesquisa *PqBanco, *PqFornecedor, *PqClasse, *PqGrupo, *PqHistorico, *PqSituacao;
  vcl::TBitBtn *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
  vcl::TComboBox* CbSituacao;
  TVXCurrEdit* EdtJuros;
  vcl::TRadioGroup* rdbTipoDuplicata;
  vcl::TCheckBox *cbTipoAP, *cbTipoAnt, *cbTipoOrc, *cbRelEmpresa, *ckbQuebra_Grupo;
  vcl::TBitBtn *BtnExecutaSQL, *BtnImprimir, *BitBtn5;
  vcl::TClientDataSet* tbRelatorio;
  vcl::TDataSource* DsRelatorio;
  TVXDBGrid* DBGridRelatorio;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CodigoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void SpeedButtonClick(vcl::TObject* Sender);
  void BtnExecutaSQLClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void DBGridRelatorioTitleClick(vcl::TColumn* Column);

private:
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TfmRelCrdForn)
