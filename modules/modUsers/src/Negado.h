// The refusal notice "Operação não permitida.", opened by name through Carrega_Form.
#pragma once

#include "vcl/forms.h"

class TfmNegado : public vcl::TForm {
public:
  explicit TfmNegado(vcl::TComponent* AOwner);
  void btnContinuarClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
};
