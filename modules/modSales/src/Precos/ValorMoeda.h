// "Cotações de Moedas": one quote per currency and day (VALOR_MOEDA), the day stored as "dd/mm/yyyy".
// A confirm or delete is one operation. Runs on the UI thread only.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TDBEdit;
class TEdit;
class TPanel;
}  // namespace vcl

class TfmValorMoeda : public vcl::TForm {
public:
  explicit TfmValorMoeda(vcl::TComponent* AOwner);
  void BeforeDestruction() override;

  vcl::TPanel *Panel1, *PainelControle, *PainelConfirma;
  vcl::TDBEdit *DtData, *EdtCodMoe, *EdtValor;
  vcl::TEdit* EdtDescMoe;
  TVXDBGrid *DBCtrlGrid, *DBGrid1;
  vcl::TBitBtn *Btincluir, *BtnAltera, *BtExcluir, *btnConsultar, *BtSaida, *SBConfirmar, *btnDesistir;
  TPesquisa* PqMoeda;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void btnConsultarClick(vcl::TObject* Sender);
  void PqMoedaFechaPesquisa(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void SBConfirmarClick(vcl::TObject* Sender);
  void btnDesistirClick(vcl::TObject* Sender);
  void EdtCodMoeChange(vcl::TObject* Sender);
  void EdtValorExit(vcl::TObject* Sender);

private:
  int Mensagem(const vcl::String& texto, unsigned flags);
  void Entrada(bool entrada);
  bool tabelasAbertas_ = false;
};
