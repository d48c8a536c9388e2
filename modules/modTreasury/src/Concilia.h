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
class TComboBox;
class TField;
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
  // card reconciliation
  TVXDateEdit *DtCartao_Ini, *DtCartao_Fim;
  vcl::TComboBox *cbCartao_Operadora, *CbCartao_TipoConcilia;
  vcl::TEdit *EdCartao_Conciliacao, *EdtCodBanco, *EdtDescBanco, *EdtContaMoeda, *EdtDescContaMoeda, *EdCartao_Arquivo;
  TPesquisa *PqBanco, *PqContaMoeda;
  vcl::TRadioGroup* RgCartao_Busca;
  vcl::TCheckBox* CbTodasEmpresas;
  vcl::TBitBtn *SpeedButton2, *BtCartao_Consultar, *BitBtn13;
  vcl::TClientDataSet* TbCartao_Arq;
  TVXDBGrid *GridCC, *GridCartaoArq;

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

  void cbCartao_OperadoraChange(vcl::TObject* Sender);
  void EdtCodBancoChange(vcl::TObject* Sender);
  void EdtContaMoedaChange(vcl::TObject* Sender);
  void PqBancoFechaPesquisa(vcl::TObject* Sender);
  void PqContaMoedaFechaPesquisa(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void BtCartao_ConsultarClick(vcl::TObject* Sender);
  void BitBtn13Click(vcl::TObject* Sender);
  void TbVendasSELChange(vcl::TField* Sender);
  // Card reconciliation steps shared by the acquirers.
  void CriaVendas();
  void CriaTabelaArquivo();
  void SelecionaVozuvTransacao();
  vcl::String SeparadorDuplicata();
  void BuscaPedidos();
  void ConciliaPedidoXlsx(bool yapay);
  void ConciliaCieloPedido();
  void BuscaVendasVozuv(bool contaCorrente = false);
  void MarcaPorTransacao();
  void ConciliaStone();
  void ConciliaCielo();
  void ConciliaGetnetRede(bool rede);
  void GravaVozuv(bool contaCorrente, bool soPagos = false);
  void GravaConciliacaoPedido();

  // The totals of the ticked rows (entries, statement lines) and the difference.
  void Totais();

private:
  vcl::String sParamFIN110;
  bool enchendo_ = false;
  bool propagando_ = false;  // the tick event is detached
  bool selMudou_ = false;    // a row's tick changed and waits for its post
};

VX_LAYOUT_DECLARE(TFmConcilia)
