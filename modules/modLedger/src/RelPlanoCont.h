// "Exportação de Arquivo Contábil": the balance report of the chart of accounts (every account, or a
// range of account numbers, with its balance before the period and its credits and debits within it,
// titles totalled), which also closes the accounting period at the period's end date.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TEdit;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmRelPlanoCont : public vcl::TForm {
public:
  explicit TFmRelPlanoCont(vcl::TComponent* AOwner);

  TVXDateEdit *EdtDataIni, *EdtDataFim;
  vcl::TEdit *EdtContaIni, *EdtContaFim;
  vcl::TCheckBox *CbZerado, *CbZeramento, *CbEmpresas, *CbFechar;
  vcl::TBitBtn *BtnConfirmar, *BtnImprimir, *BtnFechar;
  vcl::TClientDataSet* TbPlano;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);

private:
  void CriaLista();
  void FechaPeriodo(double data);
};
