// The states (UF) with their tax rates and the regions, each region the head of a sales price table.
// Members of the registration frame (Cadastro.h), each with its layout (<Tela>.form).
#pragma once

#include "Cadastro.h"

class TPesquisa;
namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TEdit;
}  // namespace vcl

class TfmTabUf : public TfmCadastro {
public:
  explicit TfmTabUf(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit7, *DBEdit9;
  vcl::TEdit* edtPais;
  TPesquisa* PqPais;
  void FormCreate(vcl::TObject* Sender);
  void DBEdit2Exit(vcl::TObject* Sender);
  void DBEdit9Change(vcl::TObject* Sender);
  void PqPaisFechaPesquisa(vcl::TObject* Sender);

protected:
  void NovoRegistro() override;
  bool Valida() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
  void MostraRegistro() override { DBEdit9Change(nullptr); }
};

class TFmCadRegiao : public TfmCadastro {
public:
  explicit TFmCadRegiao(vcl::TComponent* AOwner);
  vcl::TDBEdit* DBEdit2;
  vcl::TDBCheckBox* DBCheckBox1;

protected:
  bool Valida() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
};
