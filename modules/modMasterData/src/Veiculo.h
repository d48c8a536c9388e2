// Register of the company's vehicles (fleet): plate, make and model, place of registration by postal
// code, tare and the wheelset and body codes of the transport manifest.
#pragma once

#include "Cadastro.h"
#include "vcl/db.h"

class TPesquisa;
class TVXQuery;
namespace vcl {
class TComboBox;
class TDBEdit;
class TEdit;
}  // namespace vcl

class TfmVeiculo : public TfmCadastro {
public:
  explicit TfmVeiculo(vcl::TComponent* AOwner);
  vcl::TDBEdit* DBEdit4;  // the postal code
  vcl::TEdit* edtCidade;
  vcl::TComboBox *cbRodado, *cbCarroceria;
  TPesquisa* PqCep;
  TVXQuery* QryCidade;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DBEdit4Change(vcl::TObject* Sender);
  void DBEdit4Exit(vcl::TObject* Sender);
  void PqCepFechaPesquisa(vcl::TObject* Sender);
  // The lists follow the table's current row.
  void AtualizaCampos(vcl::TDataSet* DataSet);
  void BeforeDestruction() override;

protected:
  void NovoRegistro() override;
  bool Valida() override;
  void MostraRegistro() override { AtualizaCampos(Dados()); }

private:
  void Desliga();
  vcl::TDataSetNotifyEvent anterior_;  // the shared table's own row-change handler
  bool ligado_ = false;
};
