// Value limits per user and kind of operation (VALIDA_CAMPO), read by ValidaLimiteUsuario.
#pragma once

#include "vcl/forms.h"

class TVXTable;
class TVXDBGrid;
class TPesquisa;
namespace vcl {
class TPanel;
class TDBEdit;
class TEdit;
class TComboBox;
class TField;
}  // namespace vcl

class TFmValidaCampo : public vcl::TForm {
public:
  explicit TFmValidaCampo(vcl::TComponent* AOwner);
  TVXTable* tbValida;
  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma;
  vcl::TDBEdit *DBEdit7, *DBEdit1;
  vcl::TEdit* edtUsuario;
  vcl::TComboBox* DBComboBox1;
  TVXDBGrid* DBGrid1;
  TPesquisa* PqUsuario;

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
  void DBEdit7Change(vcl::TObject* Sender);
  void DBEdit7Exit(vcl::TObject* Sender);
  void DBComboBox1Change(vcl::TObject* Sender);

private:
  void Entrada(bool sim);
  void MostraTipo();
};
