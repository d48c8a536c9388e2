// Small registers of what products point to: collections, product groups, product lines, quality
// grades, brands with their certificates, price bands and product statuses. Members of the
// registration frame (Cadastro.h), each with its layout (<Tela>.form).
#pragma once

#include "Cadastro.h"

namespace vcl {
class TClientDataSet;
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

class TfmGrupo : public TfmCadastro {
public:
  explicit TfmGrupo(vcl::TComponent* AOwner);

protected:
  Funcoes::TOperacaoLog OperacaoConfirma(bool inserindo) override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
};

class TFmCadStatus : public TfmCadastro {
public:
  explicit TFmCadStatus(vcl::TComponent* AOwner);

protected:
  bool PodeExcluir() override;
};

class TfmMarca : public TfmCadastro {
public:
  explicit TfmMarca(vcl::TComponent* AOwner);
  vcl::TDBEdit* DBEdit1;
  vcl::TClientDataSet* CdsCert;
  TVXDBGrid* VXDBGridCert;
  void DBEdit1Change(vcl::TObject* Sender);
  void DBEdit2Exit(vcl::TObject* Sender);

protected:
  void MostraRegistro() override { DBEdit1Change(nullptr); }
  void NovoRegistro() override;
  void TravaAlteracao(bool travar) override;
  void Grava(bool inserindo) override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
};
