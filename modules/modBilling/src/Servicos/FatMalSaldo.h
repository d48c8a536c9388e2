// The yarn balance dialog of the knitting invoicing: the customer's yarn lots of one yarn with their
// balance (less what the invoice in progress already took), from which the user picks the lot to write
// off; lots issued to the knitting order must be used first.
#pragma once

#include "vcl/forms.h"

class TVXCurrEdit;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TEdit;
}  // namespace vcl

class TfmFatMalhariaSaldo : public vcl::TForm {
public:
  explicit TfmFatMalhariaSaldo(vcl::TComponent* AOwner);

  vcl::TEdit* edtMaterial;
  TVXCurrEdit *edtQtde, *edtSaldo;
  TVXDBGrid* DBGrid1;
  vcl::TClientDataSet* qryNotaEntrada;
  vcl::TBitBtn *btnConfirma, *btnCancelar;

  vcl::String NumeroOF;
  // The tab customer of the knitting screen, whose lots are listed.
  vcl::String Cliente;

  void FormShow(vcl::TObject* Sender);
  void btnConfirmaClick(vcl::TObject* Sender);
  void btnCancelarClick(vcl::TObject* Sender);
};
