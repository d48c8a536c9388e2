// Register of payment methods: the kind, and the account, bank, history, management class,
// receivable situation and card operator that finance uses when an instalment is paid with it.
#pragma once

#include "Cadastro.h"

namespace vcl {
class TComboBox;
}

class TfmMoeda : public TfmCadastro {
public:
  explicit TfmMoeda(vcl::TComponent* AOwner);
  vcl::TComboBox* cbTipo;

  void DBEdit1Change(vcl::TObject* Sender);
  void EdtTaxaExit(vcl::TObject* Sender);
  // The code edits of other registers: the description beside each, a check on leaving it, and
  // the search button beside it that writes the chosen code.
  void CodigoChange(vcl::TObject* Sender);
  void CodigoExit(vcl::TObject* Sender);
  void PqCodigoFechaPesquisa(vcl::TObject* Sender);

protected:
  void NovoRegistro() override;
  bool Valida() override;
  void MostraRegistro() override;
};
