// Register of the system users (ACESSO_USUARIOS): type, mail account, companies and cash register.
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
class TPageControl;
class TTabSheet;
class TClientDataSet;
class TDataSet;
class TColumn;
}  // namespace vcl

class TfmUsuarios : public vcl::TForm {
public:
  explicit TfmUsuarios(vcl::TComponent* AOwner);
  ~TfmUsuarios() override;
  TVXTable *tbUsuarios, *tbCaixa;
  vcl::TClientDataSet* cdsEmpresas;
  vcl::TPageControl* PCDados;
  vcl::TTabSheet *TabDados, *TabEmail, *TabEmpresas, *TabCaixa;
  vcl::TDBEdit *edtCodigo, *edtNome, *EdtEmailUsu, *EdtEMAIL, *EdtUsuarioEMail;
  vcl::TDBEdit *EdtCodRep, *EdtCodFun, *edtConta, *edtDeposito;
  vcl::TEdit *EdtSenha_EMAIL, *EdtNomeRep, *EdtNomeFun, *edtDescConta, *edtDescDeposito;
  TPesquisa *PqRepresen, *PqPessoal, *PqConta, *pqDeposito, *PqPesquisa;
  vcl::TComboBox *CbTipo, *CbOperadora;
  TVXDBGrid *GridUsuarios, *GridEmpresas;
  vcl::TPanel *PainelControle, *PainelConfirma;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtIncluirClick(vcl::TObject* Sender);
  void BtAlterarClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BtRestSenhaClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void BtPrimeiroClick(vcl::TObject* Sender);
  void BtAnteriorClick(vcl::TObject* Sender);
  void BtProximoClick(vcl::TObject* Sender);
  void BtUltimoClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void PCDadosChange(vcl::TObject* Sender);
  void EmailExit(vcl::TObject* Sender);
  void BtConsultarClick(vcl::TObject* Sender);
  void GridUsuariosTitleClick(vcl::TColumn* Column);
  // Look-ups: the name or description of the typed code.
  void EdtCodRepChange(vcl::TObject* Sender);
  void EdtCodFunChange(vcl::TObject* Sender);
  void edtContaChange(vcl::TObject* Sender);
  void edtDepositoChange(vcl::TObject* Sender);

private:
  // A password column of the current user as stored ("" when none); the list does not hold them.
  vcl::String SenhaGuardada(const char* coluna) const;
  void Entrada(bool sim);
  void SegueUsuario();
  void CarregaEmpresas();
  void EmpresaBeforeEdit(vcl::TDataSet* DataSet);
  void EmpresaAfterPost(vcl::TDataSet* DataSet);
  bool CaixaEmEdicao() const;
  // The logged-in user may act on the current user: only a master changes a master.
  bool PodeMexer();
  vcl::String sIdSelAnt, sPadraoAnt;
  bool carregando_ = false;
};
