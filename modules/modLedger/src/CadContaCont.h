// "Cadastro de Conta Contábil": the chart of accounts of the company (CONTA_CONT), with the
// apportionment rules of a result account (button "&Rateio").
#pragma once

#include "Cadastro.h"

class TPesquisa;
namespace vcl {
class TBitBtn;
class TComboBox;
class TDBEdit;
}  // namespace vcl

class TFmCadContaCont : public TfmCadastro {
public:
  explicit TFmCadContaCont(vcl::TComponent* AOwner);

  vcl::TDBEdit *DBEdit1, *DBEdit2;
  vcl::TComboBox* CbTipo;
  vcl::TBitBtn* BtRateio;

  void DBEdit1Change(vcl::TObject* Sender);
  void BtRateioClick(vcl::TObject* Sender);

protected:
  void MostraRegistro() override;
  void Grava(bool inserindo) override;
};
