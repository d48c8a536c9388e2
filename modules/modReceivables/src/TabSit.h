// The register of title situations ("Cadastro de Situação", table TABSIT through Tabela.tbSituacao):
// where a receivable or payable stands in collection, with its default, discounted, cash-flow and
// automatic-registration switches. A member of the registration frame (Cadastro.h).
#pragma once

#include "Cadastro.h"

namespace vcl {
class TDBCheckBox;
class TDBEdit;
}  // namespace vcl

class TfmTabSit : public TfmCadastro {
public:
  explicit TfmTabSit(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *DBEdit2;
  vcl::TDBCheckBox* cbPadrao;

protected:
  // A new situation enters the cash flow and is not the default.
  void NovoRegistro() override;
  // A description and a code; a second default situation is saved without the switch.
  bool Valida() override;
  // Only a row that exists is deleted.
  bool PodeExcluir() override;
};

VX_LAYOUT_DECLARE(TfmTabSit)
