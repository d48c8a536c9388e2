// The registers stock movements and materials rely on: movement types, deposits, material groups and
// subgroups, cost centres. Each is a member of the registration frame (Cadastro.h) with its own
// table of differences and its layout (<Tela>.form); the rules they check are in Regras/.
#pragma once

#include "Cadastro.h"

class TPesquisa;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TComboBox;
class TDBEdit;
class TEdit;
}  // namespace vcl

class TfmTabBai : public TfmCadastro {
public:
  explicit TfmTabBai(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *DBEdit2;
  vcl::TCheckBox *CbEMan, *CbENF, *CbECanNF, *CbEDev, *CbETer, *CbEBOF, *CbEBen, *CbETec, *cbERec;
  vcl::TCheckBox *CbSMan, *CbSNF, *CbSCanNF, *CbSDev, *CbSExp, *CbSBOF, *CbSBen, *CbSTec, *cbSRec;
  void DBEdit1Change(vcl::TObject* Sender);
  void DBEdit1Enter(vcl::TObject* Sender);
  void DBEdit2Exit(vcl::TObject* Sender);

protected:
  void MostraRegistro() override { DBEdit1Change(nullptr); }
  void Grava(bool inserindo) override;
  bool PodeExcluir() override;

private:
  vcl::TCheckBox* Marca(size_t i) const;
};

class TfmDeposito : public TfmCadastro {
public:
  explicit TfmDeposito(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *EdtCodcli;
  vcl::TEdit* EdtNomeCli;
  vcl::TComboBox *cbTipo, *cbPosse;
  TPesquisa* PqCliente;
  void DBEdit1Change(vcl::TObject* Sender);
  void EdtCodcliChange(vcl::TObject* Sender);
  void cbTipoChange(vcl::TObject* Sender);
  void cbPosseChange(vcl::TObject* Sender);
  void PqClienteFechaPesquisa(vcl::TObject* Sender);

protected:
  void MostraRegistro() override;
  bool Valida() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  bool PodeExcluir() override;
};

class TfmGrupoMat : public TfmCadastro {
public:
  explicit TfmGrupoMat(vcl::TComponent* AOwner);
  vcl::TDBEdit* EdtConta;
  vcl::TEdit* EdtDescConta;
  vcl::TComboBox* CbTipo;
  TPesquisa* PqConta;
  vcl::TBitBtn* BtRateio;
  void EdtContaChange(vcl::TObject* Sender);
  void CbTipoChange(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void DBCheckBox2Exit(vcl::TObject* Sender);
  void BtRateioClick(vcl::TObject* Sender);

protected:
  void MostraRegistro() override;
  bool Valida() override;
  bool PodeExcluir() override;
};

class Tfmsubgrupo_ma : public TfmCadastro {
public:
  explicit Tfmsubgrupo_ma(vcl::TComponent* AOwner);
  vcl::TDBEdit* EdtGrupo;
  vcl::TEdit* EdtDescGrupo;
  TPesquisa* PqGrupo;
  void EdtGrupoChange(vcl::TObject* Sender);
  void EdtGrupoExit(vcl::TObject* Sender);
  void PqGrupoFechaPesquisa(vcl::TObject* Sender);

protected:
  void MostraRegistro() override { EdtGrupoChange(nullptr); }
  bool Valida() override;
  bool PodeExcluir() override;
};

class TfmCentroCusto : public TfmCadastro {
public:
  explicit TfmCentroCusto(vcl::TComponent* AOwner);
  vcl::TDBEdit *edCodigo, *edDescricao, *edFuncao, *edGrupo;
  vcl::TComboBox* CbTipo;
  void edCodigoExit(vcl::TObject* Sender);
  void edObrigatorioExit(vcl::TObject* Sender);
  void edFuncaoExit(vcl::TObject* Sender);
  void CbTipoChange(vcl::TObject* Sender);
  void DBEdit1Change(vcl::TObject* Sender);

protected:
  void MostraRegistro() override { DBEdit1Change(nullptr); }
  void NovoRegistro() override;
  bool PodeExcluir() override;
};
