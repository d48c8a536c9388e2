// "Lançamentos": what one payment of a payable title moved: its bank movements, the other titles
// settled by it in every company of the user, the accounting of the title and of the payment, and the
// customers' cheques passed on to pay it. Read only.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXDBGrid;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TDataSource;
}  // namespace vcl

class TfmPagCheque : public vcl::TForm {
public:
  explicit TfmPagCheque(vcl::TComponent* AOwner);

  vcl::String Lancto, Docto, Numero, Fornecedor;

  TVXQuery *QryCheque, *QryBaixas, *QryCont1, *QryCont, *QryCH;
  vcl::TDataSource *DsCheque, *DsBaixas, *DsCont1, *DsCont, *DsCH;
  TVXDBGrid *DBGridCheque, *DBGridBaixas, *DBGridCont1, *DBGridCont, *DBGridCH;
  vcl::TBitBtn* BitBtn2;

  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BitBtn2Click(vcl::TObject* Sender);

  // Opens the five lists for the properties set.
  void AbreConsultas();
};

extern TfmPagCheque* fmPagCheque;

VX_LAYOUT_DECLARE(TfmPagCheque)
