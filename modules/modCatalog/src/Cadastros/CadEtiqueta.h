// Register of label types, kept through an in-memory list: a member of the registration frame
// (Cadastro.h) with Memoria, written by statements; each type shows its picture.
#pragma once

#include "Cadastro.h"

namespace vcl {
class TClientDataSet;
class TDBEdit;
class TImage;
}  // namespace vcl

class TFmCadEtiqueta : public TfmCadastro {
public:
  explicit TFmCadEtiqueta(vcl::TComponent* AOwner);
  vcl::TClientDataSet* TbEtq_Prod;
  vcl::TDBEdit* DBEdit1;
  vcl::TImage* imgEtiqueta;
  void DBEdit1Change(vcl::TObject* Sender);
  void BtnImagemClick(vcl::TObject* Sender);

protected:
  void CarregaLista() override;
  void Grava(bool inserindo) override;
  void Apaga() override;
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;
};
