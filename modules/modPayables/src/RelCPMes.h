// "Relatório de Contas a Pagar p/ Mês": one year of payables as one row per management class and one
// column per month (due, still open, or paid), for the company or summed over every company.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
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

class TFmRelCPMes : public vcl::TForm {
public:
  explicit TFmRelCPMes(vcl::TComponent* AOwner);

  vcl::TEdit *EdtAno, *EdtCodGru, *EdtDesGru;
  TPesquisa* PqAClasse;
  vcl::TRadioGroup* RgBusca;
  vcl::TCheckBox *cbTipoAP, *cbTipoAnt, *cbTipoOrc, *CbEmp;
  vcl::TBitBtn *BtnExecutaSQL, *BtnImprimir, *BitBtn5;
  vcl::TClientDataSet* TbRel;
  vcl::TDataSource* DsRel;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodGruChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtnExecutaSQLClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);

private:
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TFmRelCPMes)
