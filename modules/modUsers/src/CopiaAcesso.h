// Choice of the user who receives a copy of the rights.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TComboBox;
class TEdit;
class TBitBtn;
}  // namespace vcl

class TFmCopiaAcesso : public vcl::TForm {
public:
  explicit TFmCopiaAcesso(vcl::TComponent* AOwner);
  vcl::TComboBox* CBUsuarios;
  vcl::TEdit* EdtObs;
  vcl::TBitBtn* BtConfirmar;
  vcl::String sCdUsuario = "-1";  // the destination user's code; "-1": nothing to copy

  void CBUsuariosCloseUp(vcl::TObject* Sender);
  void BtConfirmarClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
};
