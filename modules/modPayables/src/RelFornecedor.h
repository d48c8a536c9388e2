// "Relatorio de Relaçao de Fornecedores": the suppliers that have payables, by the filters, ordered
// and printed.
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
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelFornecedor : public vcl::TForm {
public:
  explicit TfmRelFornecedor(vcl::TComponent* AOwner);

  TVXDateEdit* EdtCompra;
  vcl::TEdit *edt_SubGrupoCod, *EdtDescSubGrupo, *edt_SituaCodFor, *EdtDescSitua, *EdtCodGrupo, *EdtDescGrupo,
      *edt_CidaFor, *edt_EstFor;
  TPesquisa *PqSubGrupo, *PqSitua, *PqGrupo, *PqCidade, *PqEstado;
  vcl::TRadioGroup *RgAtivo, *RgOrdem;
  vcl::TCheckBox* cbRelEmpresa;
  vcl::TBitBtn *btnExecutaSQL, *BtnImprimir, *BitBtn5;
  vcl::TClientDataSet* tbRelatorio;
  vcl::TDataSource* DsRelatorio;
  TVXDBGrid* DBGridRelatorio;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CodigoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void btnExecutaSQLClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);

private:
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TfmRelFornecedor)
