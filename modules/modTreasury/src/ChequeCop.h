// "Emissão de cópia de cheque": cheques (or copies of cheques) typed by the user into a list and
// printed by text or graphic template or on the serial cheque printer; nothing is recorded.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDateEdit;
class TVXDBGrid;
class TImpCheque;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSource;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmChequeCop : public vcl::TForm {
public:
  explicit TfmChequeCop(vcl::TComponent* AOwner);

  vcl::TClientDataSet* tbTemp1;
  vcl::TDataSource* dsTemp1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  vcl::TEdit *EdtCheque, *EdtBanco, *EdtNomeBanco, *EdtNominal;
  TVXDateEdit* DtData;
  TVXCurrEdit* EdtValor;
  TPesquisa* PqBanco;
  vcl::TRadioGroup *TpImpressora, *RgTipo;
  vcl::TBitBtn *BtnIncluir, *BtnImprimir, *BtnExcluir, *BtnFechar;
  TVXDBGrid* DBGrid1;
  TImpCheque* ImpCheque = nullptr;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DtDataEnter(vcl::TObject* Sender);
  void EdtChequeExit(vcl::TObject* Sender);
  void EdtBancoChange(vcl::TObject* Sender);
  void PqBancoFechaPesquisa(vcl::TObject* Sender);
  void BtnIncluirClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnExcluirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
};

VX_LAYOUT_DECLARE(TfmChequeCop)
