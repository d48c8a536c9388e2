// The geography of addresses and electronic documents: countries and cities (IBGE codes, filled from
// the code file "Cidades.txt"). Members of the registration frame (Cadastro.h).
#pragma once

#include "Cadastro.h"

class TPesquisa;
namespace vcl {
class TDBEdit;
class TEdit;
}  // namespace vcl

class TFmCadPais : public TfmCadastro {
public:
  explicit TFmCadPais(vcl::TComponent* AOwner);
};

class TfmCadCidade : public TfmCadastro {
public:
  explicit TfmCadCidade(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *DBEdit2, *EdtCodUF, *EdtCodRegiao;
  vcl::TEdit *EdtNomeUF, *EdtNomeRegiao;
  TPesquisa *PqUF, *PqRegiao;
  void FormCreate(vcl::TObject* Sender);
  void EdtCodUFChange(vcl::TObject* Sender);
  void EdtCodUFExit(vcl::TObject* Sender);
  void PqUFFechaPesquisa(vcl::TObject* Sender);
  void EdtCodRegiaoChange(vcl::TObject* Sender);
  void EdtCodRegiaoExit(vcl::TObject* Sender);
  void PqRegiaoFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);

protected:
  void MostraRegistro() override;
  bool Valida() override;
};
