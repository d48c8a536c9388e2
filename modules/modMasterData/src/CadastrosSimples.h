// The small reference registers over one table each: banks, sizes, customer situations, colour
// groups, work shifts, packing boxes, units of measure and customer groups. Each is a member of the
// registration frame (Cadastro.h) with its own table of differences and its layout (<Tela>.form).
#pragma once

#include "Cadastro.h"

class TPesquisa;
namespace vcl {
class TColorBox;
class TDBEdit;
class TEdit;
}  // namespace vcl

class TfmBanco : public TfmCadastro {
public:
  explicit TfmBanco(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit2, *DBEdit5;
  void FormShow(vcl::TObject* Sender);
  void DBEdit2Exit(vcl::TObject* Sender);
  void DBEdit5Exit(vcl::TObject* Sender);
};

class TfmTamanho : public TfmCadastro {
public:
  explicit TfmTamanho(vcl::TComponent* AOwner);
  vcl::TDBEdit* DBEdit4;
  TPesquisa* PqFaixaPreco;
  vcl::TEdit* edtDescFaixa;
  void DBEdit4Change(vcl::TObject* Sender);
  void PqFaixaPrecoFechaPesquisa(vcl::TObject* Sender);

protected:
  void MostraRegistro() override { DBEdit4Change(nullptr); }
};

class TfmSituacaoCliente : public TfmCadastro {
public:
  explicit TfmSituacaoCliente(vcl::TComponent* AOwner);
  vcl::TColorBox* cbCor;
  void DBEdit1Change(vcl::TObject* Sender);
  void cbCorChange(vcl::TObject* Sender);

protected:
  void MostraRegistro() override { DBEdit1Change(nullptr); }
};

class TfmGrupoCor : public TfmCadastro {
public:
  explicit TfmGrupoCor(vcl::TComponent* AOwner);
  void DBEdit2Exit(vcl::TObject* Sender);
};

class TfmTurno : public TfmCadastro {
public:
  explicit TfmTurno(vcl::TComponent* AOwner);
};

class TfmCadCaixa : public TfmCadastro {
public:
  explicit TfmCadCaixa(vcl::TComponent* AOwner);
  void FormCreate(vcl::TObject* Sender);
};

class TfmUnidade : public TfmCadastro {
public:
  explicit TfmUnidade(vcl::TComponent* AOwner);
};

class TfmCadGrupoCli : public TfmCadastro {
public:
  explicit TfmCadGrupoCli(vcl::TComponent* AOwner);
};
