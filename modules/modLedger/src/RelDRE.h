// "Demontrativo de Resultados": the income statement. Every result account of the chart with its
// credits, debits and balance (credits minus debits) over a period, optionally month by month, the
// title accounts carrying the totals of the accounts beneath them.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelDRE : public vcl::TForm {
public:
  explicit TfmRelDRE(vcl::TComponent* AOwner);

  TVXDateEdit *EdtDataIni, *EdtDataFim;
  vcl::TCheckBox *CbMes, *CbZeramento, *CbEmpresas;
  vcl::TBitBtn *BtnConfirmar, *BtnImprimir, *BtnFechar;
  vcl::TClientDataSet* TbDRE;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);

  // The accounts' sums of the period (month 0) or of month `mes` within it, into the list.
  void BuscaDados(int mes);

private:
  void CriaLista();
};
