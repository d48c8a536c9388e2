// "Relatório de Pagamento/Data" (by class and history): the payments of ordinary titles in a period,
// ordered by management class, the title's history and number.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TDataSource;
class TEdit;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelPagDatModGrupo : public vcl::TForm {
public:
  explicit TfmRelPagDatModGrupo(vcl::TComponent* AOwner);

  TVXDateEdit *edtDatIni, *edtDatFim, *edtVencIni, *edtVencFim;
  vcl::TEdit *edt_Fornec, *EdtNomeFornec, *edt_Grupo, *EdtDesGrupo, *edt40_situac;
  TPesquisa *PqAFornecedor, *PqAClasse, *PqSituacao;
  vcl::TBitBtn* SpeedButton3;
  vcl::TCheckBox *cbResumido, *cbRelEmpresa;
  vcl::TBitBtn *BtnExecutaSQL, *BtnImprimir, *BitBtn5;
  vcl::TClientDataSet* tbRelatorio;
  vcl::TDataSource* DsRelatorio;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CodigoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void SpeedButton3Click(vcl::TObject* Sender);
  void BtnExecutaSQLClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);

private:
  vcl::TprTxReport* prTxReport = nullptr;
};

extern TfmRelPagDatModGrupo* fmRelPagDatModGrupo;

VX_LAYOUT_DECLARE(TfmRelPagDatModGrupo)
