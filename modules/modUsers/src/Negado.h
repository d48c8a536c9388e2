// The refusal notice "Operação não permitida.", opened by name through Carrega_Form.
#pragma once

#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

class TfmNegado : public vcl::TForm {
public:
  explicit TfmNegado(vcl::TComponent* AOwner);
  vcl::TImage* Image1;
  vcl::TLabel* Label1;
  vcl::TSpeedButton* btnContinuar;
  void btnContinuarClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
};
