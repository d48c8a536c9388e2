// The logged-in user's password change, with the new password's strength graded while typed.
#pragma once

#include "vcl/forms.h"
#include "vcl/stdctrls.h"

// Strength 0 to 5: one point per character class present (A-Z, a-z, digits, the 22 symbols) and
// one for exactly 12 characters.
int iForcaSenha(const vcl::String& senha);

class TfmSenha : public vcl::TForm {
public:
  explicit TfmSenha(vcl::TComponent* AOwner);
  vcl::TEdit* EdtUsuario;
  vcl::TEdit* edtSenha;
  vcl::TEdit* edtNova;
  vcl::TEdit* edtConfirme;
  vcl::TLabel* LblSenha;

  void FormShow(vcl::TObject* Sender);
  void edtNovaChange(vcl::TObject* Sender);
  void imgNovaClick(vcl::TObject* Sender);
  void imgConfirmeClick(vcl::TObject* Sender);
  void btnConfirmarClick(vcl::TObject* Sender);
  void btnCancelarClick(vcl::TObject* Sender);

private:
  void Aviso(const vcl::String& texto, vcl::TWinControl* foco);
};
