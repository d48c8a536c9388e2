// Small registers of what products point to: collections, product lines, quality grades and price
// bands. Members of the registration frame (Cadastro.h), each with its layout (<Tela>.form).
#pragma once

#include "Cadastro.h"

namespace vcl {
class TComboBox;
class TDBEdit;
}  // namespace vcl

class TfmColecao : public TfmCadastro {
public:
  explicit TfmColecao(vcl::TComponent* AOwner);
  vcl::TDBEdit* DBEdit1;
  void DBEdit1Exit(vcl::TObject* Sender);
  void DBEdit4Exit(vcl::TObject* Sender);

protected:
  void NovoRegistro() override;
  bool Valida() override;
  bool PodeExcluir() override;
};

class TfmLinha : public TfmCadastro {
public:
  explicit TfmLinha(vcl::TComponent* AOwner);
  vcl::TComboBox* cbGenero;
  void DBEdit1Change(vcl::TObject* Sender);

protected:
  void MostraRegistro() override { DBEdit1Change(nullptr); }
  bool Valida() override;
};

class TfmQualidade : public TfmCadastro {
public:
  explicit TfmQualidade(vcl::TComponent* AOwner);
  void DBEdit2Exit(vcl::TObject* Sender);
};

class TfmCadFaixaPreco : public TfmCadastro {
public:
  explicit TfmCadFaixaPreco(vcl::TComponent* AOwner);
  void DBEdit2Exit(vcl::TObject* Sender);

protected:
  bool Valida() override;
  bool PodeExcluir() override;
};
