// "Devolução APs": the payables of a returned purchase invoice, in which the user lays the return
// value over them ("Devolver"). The caller creates it, binds the grid to its own data source, puts
// the return value into edtDTotalNota and shows it modally; "&Confirmar" closes it with mrOk.
#pragma once

#include "vcl/forms.h"

class TVXCurrEdit;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
}  // namespace vcl

class TfmAlteraAP : public vcl::TForm {
public:
  explicit TfmAlteraAP(vcl::TComponent* AOwner);

  TVXDBGrid* DBGrid1;
  TVXCurrEdit* edtDTotalNota;
  vcl::TBitBtn* btnConfirmar;

  void btnConfirmarClick(vcl::TObject* Sender);
};
