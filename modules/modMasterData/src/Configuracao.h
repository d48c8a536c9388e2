// Registers of what every user and every company gets: the tables the companies share (ARQLOCAL) and
// the search definitions (PESQUISA). Members of the registration frame (Cadastro.h), changed by
// masters only.
#pragma once

#include "Cadastro.h"

class TfmCadArqLocal : public TfmCadastro {
public:
  explicit TfmCadArqLocal(vcl::TComponent* AOwner);
  void FormCreate(vcl::TObject* Sender);
};

class TfmPesquisa : public TfmCadastro {
public:
  explicit TfmPesquisa(vcl::TComponent* AOwner);
};
