// A register of sales regions over the data module's table (Tabela.tbRegiao): include, confirm or
// give up, and the password change of another package opened by name.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TDBEdit;
class TPanel;
}  // namespace vcl

class TfmModeloRegiao : public vcl::TForm {
public:
  explicit TfmModeloRegiao(vcl::TComponent* AOwner);
  vcl::TPanel* PainelDados;
  vcl::TPanel* PainelControle;
  vcl::TPanel* PainelConfirma;
  vcl::TDBEdit* edtRegiao;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtIncluirClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void BtSenhaClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);

private:
  void Entrada(bool sim);
};
