// "Estrutura de Lançamentos Contábeis": the posting structures of the fiscal natures (NAT_CONTA), one
// row per structure and value type with its debit and credit accounts: a query page and the register.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
class TVXQuery;
class TVXTable;
namespace vcl {
class TBitBtn;
class TColumn;
class TComboBox;
class TDBEdit;
class TEdit;
class TPageControl;
class TPanel;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmCadContaNat : public vcl::TForm {
public:
  explicit TFmCadContaNat(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabAcesso, *TabCadastro;
  // Query page.
  vcl::TEdit *EdtCodigo, *EdtDescCodigo, *EdtDebito, *EdtDescDebito, *EdtCredito, *EdtDescCredito;
  vcl::TComboBox* CbTipoFiltro;
  TPesquisa *PqCodigo, *PqDebito, *PqCredito;
  vcl::TBitBtn* BtnConsultar;
  TVXQuery* QryConsulta;
  TVXDBGrid* GridConsulta;
  // Register page.
  TVXTable* TbNatConta;
  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma;
  vcl::TDBEdit *DBEdtCodigo, *DBEdtDescricao, *DBEdtDebito, *DBEdtCredito;
  vcl::TEdit *EdtDescDebitoCad, *EdtDescCreditoCad;
  vcl::TComboBox* CbTipo;
  TPesquisa *PqCodigoCad, *PqDebitoCad, *PqCreditoCad;
  TVXDBGrid* DBGrid1;
  vcl::TBitBtn *Btincluir, *BtnAltera, *BtExcluir, *BtnImprimir, *BtRateio, *BtSaida, *SbConfirmar, *SbDesistir;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DescricaoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtnConsultarClick(vcl::TObject* Sender);
  void GridConsultaDblClick(vcl::TObject* Sender);
  void DBEdtCodigoExit(vcl::TObject* Sender);
  void DBGrid1TitleClick(vcl::TColumn* Column);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtRateioClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);

  void BeforeDestruction() override;

private:
  void Entrada(bool entrada);
  void MostraTipo();
  bool liberando_ = false;  // the bound edits' last change notices reach the handlers: they return
};
