// Rights of one user on every active menu entry (ACESSO), copying them onto another user, and the
// screen options saved for the user (OPCOES_USUARIO).
#pragma once

#include "vcl/dbgrids.h"
#include "vcl/forms.h"

class TVXDBGrid;
class TPesquisa;
namespace vcl {
class TComboBox;
class TEdit;
class TCheckBox;
class TBitBtn;
class TPageControl;
class TTabSheet;
class TClientDataSet;
class TDataSet;
class TField;
}  // namespace vcl

class TfmAcesso : public vcl::TForm {
public:
  explicit TfmAcesso(vcl::TComponent* AOwner);
  vcl::TComboBox* CBUsuarios;
  vcl::TEdit* EdtObs;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabAcessos, *TabOpcoes;
  vcl::TClientDataSet *cdsAcesso, *cdsOpcoes;
  TVXDBGrid *VXDBGrid4, *GridOpcoes;
  vcl::TCheckBox* CbTodos;
  vcl::TBitBtn *BtConfirmar, *BtCancelar, *BtCopiar;
  TPesquisa* PqConsulta;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CBUsuariosEnter(vcl::TObject* Sender);
  void CBUsuariosChange(vcl::TObject* Sender);
  void CbTodosClick(vcl::TObject* Sender);
  void BtConfirmarClick(vcl::TObject* Sender);
  void BtCancelarClick(vcl::TObject* Sender);
  void BtCopiarClick(vcl::TObject* Sender);
  void BtConsultarClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
  void BtPrimeiroClick(vcl::TObject* Sender);
  void BtAnteriorClick(vcl::TObject* Sender);
  void BtProximoClick(vcl::TObject* Sender);
  void BtUltimoClick(vcl::TObject* Sender);
  void MiOpcoesClick(vcl::TObject* Sender);
  void BtGravarOpcoesClick(vcl::TObject* Sender);
  void BtCancelarOpcoesClick(vcl::TObject* Sender);
  // Submenu rows in bold.
  void VXDBGrid4DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);
  // The middle button hides the screen options.
  void PageControl1MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);

  // Loads the rights of the user chosen in the box.
  void CarregaUsuario();

private:
  void Botoes(bool confirmar, bool cancelar, bool copiar);
  void SelChange(vcl::TField* Sender);
  void AcessoAfterEdit(vcl::TDataSet* DataSet);
  void AcessoAfterPost(vcl::TDataSet* DataSet);
  void AcessoAfterScroll(vcl::TDataSet* DataSet);
  void CarregaOpcoes();
  // Writes the loaded rights to the user with that code (keyed on CODIGO too when it is the loaded user).
  void GravaDireitos(const vcl::String& usuario, bool porCodigo);
  bool carregando_ = false;
  bool propagando_ = false;
};
