// "Posição do Contas a Pagar": what the company owed its suppliers at the end of a chosen day, the
// titles open today plus the payments made after that day, by the filters.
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
class TComboBox;
class TDataSource;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelPosCtasPagar : public vcl::TForm {
public:
  explicit TfmRelPosCtasPagar(vcl::TComponent* AOwner);

  TVXDateEdit* DtIni;
  vcl::TEdit *EdtDocto, *edt_BAnco, *EdtDesBanco, *edt_fornecedor, *EdtNomeFornec, *edtTipoFornec, *edtDescTipoFornec,
      *edt_Grupo, *EdtDesSubGrupo, *EdtCodHist, *EdtDesSituacao, *EdtGrpFornec, *EdtContaD;
  TPesquisa *PqBanco, *PqAFornecedor, *pqTipoFornec, *PqAClasse, *PqHistorico, *PqSituacao, *PqGrupo, *PqContaCont;
  vcl::TBitBtn *SpeedButton2, *SBDelSit, *SBGrupo, *SpeedButton1;
  vcl::TComboBox *cbHistorico, *cbSituacao, *cbGrupo, *cbConta;
  vcl::TRadioGroup *RgData, *RgPagamento, *RgGrupo;
  vcl::TCheckBox *cbResumido, *cbEmpresa, *cbTipoAP, *cbTipoAnt, *cbTipoOrc, *cbTipoDevol, *CbAgrupadas, *CbDesdobradas;
  vcl::TBitBtn *BtnExecutaSQL, *BtnImprimir, *BitBtn5;
  vcl::TClientDataSet* TbRelatorio;
  vcl::TDataSource* DsRelatorio;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CodigoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void LimpaClick(vcl::TObject* Sender);
  void BtnExecutaSQLClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);

private:
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TfmRelPosCtasPagar)
