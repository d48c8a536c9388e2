// Register of the menu entries (ACESSO_MENU): position in the tree, captions, the screen each opens.
#pragma once

#include "vcl/forms.h"

class TVXTable;
class TPesquisa;
namespace vcl {
class TPanel;
class TDBEdit;
class TDataSource;
}  // namespace vcl

class TfmMenu : public vcl::TForm {
public:
  explicit TfmMenu(vcl::TComponent* AOwner);
  TVXTable* tbMenu;
  vcl::TDataSource* dsMenu;
  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma;
  vcl::TDBEdit* edtNivel;
  TPesquisa* PqMenu;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtIncluirClick(vcl::TObject* Sender);
  void BtAlterarClick(vcl::TObject* Sender);
  void BtConsultaClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void BtPrimeiroClick(vcl::TObject* Sender);
  void BtAnteriorClick(vcl::TObject* Sender);
  void BtProximoClick(vcl::TObject* Sender);
  void BtUltimoClick(vcl::TObject* Sender);
  void PqMenuFechaPesquisa(vcl::TObject* Sender);

private:
  void Entrada(bool sim);
  vcl::String bplAnterior_, formAnterior_;  // the entry's package and screen when its edit began
};
