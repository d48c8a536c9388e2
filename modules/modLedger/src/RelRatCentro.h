// "Relatório de Contabilizações Por Centro de Custo": the cost-centre shares of the accounting entries
// of a period, totalled by cost centre and account.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TprReport;
}  // namespace vcl

class TFmRelRatCentro : public vcl::TForm {
public:
  explicit TFmRelRatCentro(vcl::TComponent* AOwner);

  TVXDateEdit *EdtDataIni, *EdtDataFim;
  vcl::TCheckBox* Cbempresas;
  vcl::TBitBtn *BtnConfirmar, *BtnImprimir, *BtnFechar;
  vcl::TClientDataSet* TbCont;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
};
