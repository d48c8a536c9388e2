// Register of postal codes (CADCEP): street, district and city of each code, filled from the
// postal-code web service on request. Also opened as a pop-up by the registers that meet a postal
// code not yet registered (stay-on-top style: it closes itself after Confirm or Cancel).
#pragma once

#include "Cadastro.h"
#include "vcl/db.h"

namespace vcl {
class TDBEdit;
class TEdit;
class TSpeedButton;
}  // namespace vcl

class TfmCep : public TfmCadastro {
public:
  explicit TfmCep(vcl::TComponent* AOwner);
  vcl::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;
  vcl::TEdit* Edit2;
  vcl::TSpeedButton* btnConsCEP;
  TPesquisa* PqCidade;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void DBEdit2Change(vcl::TObject* Sender);
  void DBEdit2Exit(vcl::TObject* Sender);
  void PqCidadeFechaPesquisa(vcl::TObject* Sender);
  void btnConsCEPClick(vcl::TObject* Sender);
  // The delete checks, run by every delete of Tabela.tbCep while the screen exists.
  void TabCepBeforeDelete(vcl::TDataSet* DataSet);
  void BeforeDestruction() override;

  // The pop-up use: a new row with the postal code fixed, shown modally; the caller is maximised.
  static void Popup(const vcl::String& Cep, vcl::TForm* Chamador);

protected:
  vcl::String TextoLog(Funcoes::TOperacaoLog op, const vcl::String& chave) override;

private:
  void Desliga();
  vcl::TDataSetNotifyEvent anterior_;
  bool ligado_ = false;
};
