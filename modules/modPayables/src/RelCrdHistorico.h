// "Contas a Pagar Fornecedor/Histórico": payables ordered by history code, then by due and entry date
// or by supplier, with value and open balance; the grid shows the query itself.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TDataSource;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelCrdHistorico : public vcl::TForm {
public:
  explicit TfmRelCrdHistorico(vcl::TComponent* AOwner);

  TVXDateEdit *dteEmiIni, *dteEmiFim, *dteVctIni, *dteVctFim, *DtEntIni, *DtEntFim;
  vcl::TEdit *edtFornecedor, *EdtNomeFornec, *edt_Hist;
  TPesquisa *PqAFornecedor, *PqHistorico;
  vcl::TBitBtn* SpeedButton1;
  vcl::TRadioGroup *rdbTipoDuplicata, *rgOrdem;
  vcl::TCheckBox *cbTipoAP, *cbTipoAnt, *cbTipoOrc, *cbTotalMes, *cbResumo, *cbRelEmpresa;
  vcl::TBitBtn *BtnExecutaSQL, *BtnImprimir, *BitBtn5;
  TVXQuery* TbRelatorio;
  vcl::TDataSource* DsRelatorio;
  TVXDBGrid* DBGridRelatorio;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtFornecedorChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);
  void BtnExecutaSQLClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);

private:
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TfmRelCrdHistorico)
