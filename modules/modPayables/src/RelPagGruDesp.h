// "Posição do Contas a Pagar por Grupo de Conta Gerencial": what is still open and what was paid of
// the payables issued and due in two ranges, one row per payable, by due date, situation and supplier.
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

class TfmRelPagGruDesp : public vcl::TForm {
public:
  explicit TfmRelPagGruDesp(vcl::TComponent* AOwner);

  TVXDateEdit *DtIni, *DtFim, *DtVencIni, *DtVencFim;
  vcl::TEdit *Edt_Situa, *EdtDesSituacao, *edt_fornecedor, *EdtNomeFornec, *edt_Grupo, *EdtDesSubGrupo;
  TPesquisa *PqSituacao, *PqAFornecedor, *PqAClasse;
  vcl::TCheckBox* CbEmpresa;
  vcl::TBitBtn *BtnExecutaSQL, *BtnImprimir, *BitBtn5;
  vcl::TClientDataSet* tbRelatorio;
  vcl::TDataSource* DsRelatorio;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CodigoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtnExecutaSQLClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);

private:
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TfmRelPagGruDesp)
