// "Duplicatas": the receivable instalments of an invoice being issued, held in memory (TbDupli).
// A calculator first: the caller creates it hidden (Funcoes::Carrega_Form("modBilling",
// "TfmAlteraDup", "", false, false)), finds it as "fmAlteraDup", fills TbDupli and the F properties
// and calls RecalculaDuplicatas, which spreads the value, freight, IPI and ICMS-ST over the rows.
// Then an editor: shown modally, the user regenerates, edits and confirms the instalments; the caller
// reads the rows back, writes the receivables and frees the dialog. The dialog writes no table but
// its audit rows.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TEdit;
}  // namespace vcl

class TfmAlteraDup : public vcl::TForm {
public:
  explicit TfmAlteraDup(vcl::TComponent* AOwner);
  ~TfmAlteraDup() override;

  TVXDateEdit* EdtEmissao;
  vcl::TEdit *edtParcelas, *EdtDiaVenc, *EdtCarencia, *EdtDias;
  TVXCurrEdit* EdtTotal;
  vcl::TBitBtn *BitBtn3, *btnPConfirma, *BitBtn1, *BitBtn2;
  TVXDBGrid* VXDBGrid1;
  vcl::TClientDataSet* TbDupli;
  vcl::TDataSource* dsDupli;
  TPesquisa *PqSituacao, *PqHistorico, *PqCondicao;

  // Set by the caller before RecalculaDuplicatas.
  vcl::String FNota;     // invoice number: the instalment numbers and the key of the audit rows
  vcl::String FDupDemo;  // prefix of the numbers the dialog generates
  double FValor = 0;     // value to spread: the invoice less IPI, freight and ICMS-ST
  double FIPI = 0, FFrete = 0, FSubst = 0;
  vcl::TDateTime FEmissao = 0;
  int FCarencia = 0;

  // Spreads FValor, FIPI, FFrete and FSubst over the rows. Refuses (message, then EAbort, which stops
  // the caller's operation too) when no row is marked "S" or no row has a number.
  void RecalculaDuplicatas();

  void FormShow(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void btnPConfirmaClick(vcl::TObject* Sender);
  void VXDBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqSituacaoFechaPesquisa(vcl::TObject* Sender);
  void PqHistoricoFechaPesquisa(vcl::TObject* Sender);
  void PqCondicaoFechaPesquisa(vcl::TObject* Sender);

  // The due date for day D, k months after base B (Dia Venc.): a day before B's day of the month
  // counts from the next month; a day past the month's end is its last day.
  static vcl::TDateTime DiaVencimento(int D, int k, vcl::TDateTime B);

private:
  void TbDupliNewRecord(vcl::TDataSet* DataSet);
  void ApagaLinha(bool auditada = true);
  int Informa(const vcl::String& texto, unsigned flags = 0);
  vcl::String Numero(int k) const;
  vcl::String sParamFAT260;
};

// The dialog while it exists (set at creation, cleared when it is freed).
extern thread_local TfmAlteraDup* fmAlteraDup;
