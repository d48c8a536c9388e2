// "Cadastro de Posições de Leitura": where each named field of a line lies in the files that come from
// a bank or another source (POSICAO), by source, field and kind of file, with a filter.
#pragma once

#include "Cadastro.h"

namespace vcl {
class TComboBox;
class TEdit;
class TGroupBox;
}  // namespace vcl

class TfmEscConfig : public TfmCadastro {
public:
  explicit TfmEscConfig(vcl::TComponent* AOwner);

  vcl::TGroupBox* GbFiltro;
  vcl::TEdit *EdtFiltroBanco, *EdtFiltroNome;
  vcl::TComboBox* CbFiltroTipo;

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtFiltroBancoChange(vcl::TObject* Sender);
  void FiltroExit(vcl::TObject* Sender);

protected:
  void NovoRegistro() override;
  bool Valida() override;
};
