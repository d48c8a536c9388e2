// "Conciliação": an account's entries (CONTACOR) against its statement lines (EXTRATO): the user
// ticks entries and lines whose totals agree and reconciles them under one number, or undoes a
// reconciliation; the cheque tab clears pending entries from the bank's cheque clearing file read
// through POSICAO. Each reconciliation, undo and clearing is one operation.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDateEdit;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TEdit;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmConcilia : public vcl::TForm {
public:
  explicit TFmConcilia(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabExtrato, *TabCheques, *TabCartoes;
  TVXDateEdit *DtInicio, *DtFinal, *DtIniArq, *DtFimArq;
  vcl::TEdit *EdtConta, *EdtDescConta, *EdtCodBan, *EdtBanco, *EdtDocto, *EdtConcilia, *EdtSaldoMov, *EdtSaldoConcMov,
      *EdtTotalMov, *EdtSaldoExt, *EdtSaldoConcExt, *EdtTotalExt, *EdtDiferenca, *EdtContaArq, *EdtDescContaArq,
      *EdtBancoArq, *EdtCam, *EdtArq;
  TPesquisa *PqConta, *PqContaArq;
  vcl::TRadioGroup *RgTipo, *RgBusca;
  vcl::TCheckBox* CbDias;
  vcl::TBitBtn *BtnConsultar, *BtnLancaCaixa, *BtnLancaExtrato, *BtnConciliar, *BtnVoltar, *BtnImprimir, *BtnFechar,
      *BtnArquivo, *BtnCarregar, *BtnConfirmar, *BtnImprimirArq, *BtnFecharArq, *BtnFecharCartao;
  vcl::TClientDataSet *TbMov, *TbArq, *TbArquivo, *TbVendas;
  TVXDBGrid *GridMov, *GridArq, *GridArquivo;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtContaChange(vcl::TObject* Sender);
  void EdtCodBanChange(vcl::TObject* Sender);
  void EdtContaArqChange(vcl::TObject* Sender);
  void PesquisaFechaPesquisa(vcl::TObject* Sender);
  void BtnConsultarClick(vcl::TObject* Sender);
  void BtnLancaCaixaClick(vcl::TObject* Sender);
  void BtnLancaExtratoClick(vcl::TObject* Sender);
  void BtnConciliarClick(vcl::TObject* Sender);
  void BtnVoltarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void BtnArquivoClick(vcl::TObject* Sender);
  void BtnCarregarClick(vcl::TObject* Sender);
  void BtnConfirmarClick(vcl::TObject* Sender);

  // The totals of the ticked rows (entries, statement lines) and the difference.
  void Totais();

private:
  vcl::String sParamFIN110;
  bool enchendo_ = false;
};

VX_LAYOUT_DECLARE(TFmConcilia)
