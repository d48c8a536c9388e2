// "Gera Comissão": the commissions of the open commission statement (form "fmRelRepCom", dataset
// "tbRelatorio") proposed as one payable per partner behind the representatives, net of the income
// tax withheld, and written as payables in one operation.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TEdit;
}  // namespace vcl

class TFmRecGeraCom : public vcl::TForm {
public:
  explicit TFmRecGeraCom(vcl::TComponent* AOwner);

  TVXDateEdit *DtEmissao, *DtVencto;
  vcl::TEdit* EdtObs;
  vcl::TBitBtn *BitBtn3, *BitBtn1, *BitBtn2;
  TVXDBGrid* DBGrid1;
  vcl::TClientDataSet* TbPagar;

  void FormCreate(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
};

VX_LAYOUT_DECLARE(TFmRecGeraCom)
