// "Dados Adicionais": the invoice's additional-data text, edited before it is taken into the
// invoice. The caller creates it from its class, fills MMensagem, shows it modally, reads the memo
// back when it returns mrOk and frees it.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TMemo;
}  // namespace vcl

class TfmtDadosAdicionais : public vcl::TForm {
public:
  explicit TfmtDadosAdicionais(vcl::TComponent* AOwner);

  vcl::TMemo* MMensagem;
  vcl::TBitBtn* BitBtn1;

  void BitBtn1Click(vcl::TObject* Sender);
};
