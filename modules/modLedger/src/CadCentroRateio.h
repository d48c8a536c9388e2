// "Cadastro de Centro de Rateio": the cost-centre shares (CENTRO_RATEIO) of entry lines and of
// documents apportioned by class, queried on one page and kept by hand on the other.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;
class TVXTable;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TEdit;
class TPageControl;
class TPanel;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmCadCentroRateio : public vcl::TForm {
public:
  explicit TFmCadCentroRateio(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabAcesso, *TabCadastro;
  // Query page.
  TVXDateEdit *EdtDataIni, *EdtDataFim;
  vcl::TEdit *EdtCentro, *EdtDescCentro, *EdtConta, *EdtDescConta, *EdtLancto, *EdtNumero, *EdtOrdem;
  TPesquisa *PqCentro, *PqConta;
  vcl::TCheckBox *CbDespesas, *CbReceitas, *CbLancamentos;
  vcl::TBitBtn *BtnConsultar, *BtnImprimir;
  TVXQuery* QryConsulta;
  TVXDBGrid* GridConsulta;
  // Register page.
  TVXTable* TbCentroRateio;
  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma;
  vcl::TDBEdit *DBEdtLancto, *DBEdtNumero, *DBEdtOrdem, *DBEdtCentro, *DBEdtConta, *DBEdtPerc, *DBEdtValor,
      *DBEdtData;
  vcl::TEdit *EdtDescCentroCad, *EdtDescContaCad;
  TPesquisa *PqCentroCad, *PqContaCad;
  vcl::TDBRadioGroup* RgTipo;
  TVXDBGrid* DBGrid1;
  vcl::TBitBtn *Btincluir, *BtnAltera, *BtExcluir, *BtSaida, *SbConfirmar, *SbDesistir;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DescricaoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtnConsultarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void GridConsultaDblClick(vcl::TObject* Sender);
  void DBEdtLanctoExit(vcl::TObject* Sender);
  void DBEdtOrdemExit(vcl::TObject* Sender);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);

  void BeforeDestruction() override;

private:
  void Entrada(bool entrada);
  int Mensagem(const vcl::String& texto, unsigned flags);
  bool liberando_ = false;  // the bound edits' last change notices reach the handlers: they return
};
