// Register of product families, kept through an in-memory list: a member of the registration frame
// (Cadastro.h) with Memoria, written by statements.
#pragma once

#include "Cadastro.h"

class TPesquisa;
namespace vcl {
class TClientDataSet;
class TColorBox;
class TEdit;
}  // namespace vcl

class TfmFamiliaProd : public TfmCadastro {
public:
  explicit TfmFamiliaProd(vcl::TComponent* AOwner);
  vcl::TClientDataSet* cdsFamilias;
  vcl::TEdit *EdtCodigo, *EdtDescricao, *EdtGrupo, *EdtDescGrupo;
  vcl::TColorBox* cbCor;
  TPesquisa* PqGrupo;
  void cdsFamiliasAfterScroll(vcl::TDataSet* DataSet);
  void EdtCodigoExit(vcl::TObject* Sender);
  void EdtGrupoChange(vcl::TObject* Sender);
  void PqGrupoFechaPesquisa(vcl::TObject* Sender);

protected:
  void CarregaLista() override;
  void NovoRegistro() override { MostraRegistro(); }
  void MostraRegistro() override;
  bool Valida() override;
  void Grava(bool inserindo) override;
  void Apaga() override;
  void TravaAlteracao(bool travar) override;
};
