// "Contas a Pagar por Emissão/Vencimento": payables by five date ranges and the code filters,
// optionally one row per payment, with the ageing of the listed values (tbTemp1) and the print.
#pragma once

#include "vcl/dbgrids.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TColumn;
class TDataSource;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelVencimento : public vcl::TForm {
public:
  explicit TfmRelVencimento(vcl::TComponent* AOwner);

  TVXDateEdit *DtEmiIni, *DtEmiFim, *dtEntraIni, *dtEntraFim, *edt1_VencIni, *edt1_VencFin, *EdtVenctoOriIni,
      *EdtVenctoOriFin, *DtDigIni, *DtDigFim, *DtConsBaixa;
  vcl::TEdit *edtHistIni, *edtHistFim, *edt1_grupo, *EdtDesSubGrupo, *EdtCodFor, *EdtNomeForn, *edtContClasse,
      *edtDescContClasse, *EdtGrupoCli, *EdtSituacao;
  TPesquisa *PqHistIni, *PqHisFim, *PqAClasse, *PqFornec, *PqContClasse, *PQGCliente, *PqSituacao;
  vcl::TBitBtn *SpeedButton1, *SpeedButton2;
  vcl::TCheckBox *cbBaixas, *cb1_total, *cb1_totalMes, *cb1_descon, *cbRelEmpresa, *cbTipoAP, *cbTipoAnt, *cbTipoOrc;
  vcl::TRadioGroup *RgOrdem, *rgSit;
  vcl::TBitBtn *BtnExecutaSQL, *BtnImprimir, *BitBtn5;
  vcl::TClientDataSet *tbRelatorio, *tbTemp1;
  vcl::TDataSource* DsRelatorio;
  TVXDBGrid* DBGridRelatorio;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DtEmiFimEnter(vcl::TObject* Sender);
  void CodigoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void SpeedButtonClick(vcl::TObject* Sender);
  void BtnExecutaSQLClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void DBGridRelatorioTitleClick(vcl::TColumn* Column);

private:
  void CriaConjuntos();
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TfmRelVencimento)
