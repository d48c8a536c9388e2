// "Relatorio Contabil Diario/Razão": the entry lines of a period account by account (each line twice:
// as a credit on its credit account and as a debit on its debit account), with each account's
// opening and running balance, the contra account, and the cost-centre shares of the current line;
// printed as a journal or a ledger.
#pragma once

#include <map>

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmRelLancCont : public vcl::TForm {
public:
  explicit TFmRelLancCont(vcl::TComponent* AOwner);

  TVXDateEdit *EdtContIni, *EdtContFim, *EdtLanIni, *EdtLanFim;
  vcl::TEdit *EdtContaIni, *EdtContaFim, *EdtCCIni, *EdtCCFim, *EdtConta, *EdtDescConta, *EdtContaCodigo,
      *EdtDescContaCodigo, *EdtContaResultado, *EdtDescContaResultado;
  TPesquisa *PqContaIni, *PqContaFim, *PqCCIni, *PqCCFim, *PqConta, *PqContaCodigo, *PqContaResultado;
  vcl::TCheckBox *CbEmpresas, *CbTodasContas;
  vcl::TRadioGroup *RgTipo, *RgOrdem;
  vcl::TBitBtn *BtnConfirmar, *BtnImprimir, *BtnFechar;
  vcl::TClientDataSet *TbCont, *TbCCusto;
  TVXDBGrid *DBGrid1, *DBGrid2;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void EdtContIniExit(vcl::TObject* Sender);
  void EdtLanIniExit(vcl::TObject* Sender);
  void EdtContaIniExit(vcl::TObject* Sender);
  void EdtCCIniExit(vcl::TObject* Sender);
  void DescricaoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BeforeDestruction() override;

private:
  void CriaListas();
  // One company's lines, apportionment rows and opening balances (the current company's tables).
  void Passo();
  // Opening balances of the accounts (debits minus credits before the period).
  std::map<vcl::String, double> saldos_;
  bool liberando_ = false;
};
