// "Faturamento de Devolução": the company's own invoice (kind "D") documenting goods that come back
// from a customer (a sales invoice) or go back to a supplier (a purchase invoice). The returned
// invoice is copied into the screen, its quantities may be lowered, the taxes and totals follow the
// nature, and "Confirmar" writes the invoice, its lines, its reference and the effects on stock,
// orders, knitting balances and instalments as one operation. Runs on the UI thread only.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDatabase;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TEdit;
class TField;
class TMemo;
class TMenuItem;
class TPageControl;
class TPanel;
class TRadioGroup;
class TStringGrid;
}  // namespace vcl

class TfmFatDevolucao : public vcl::TForm {
public:
  explicit TfmFatDevolucao(vcl::TComponent* AOwner);
  ~TfmFatDevolucao() override;

  vcl::TPageControl* PageControl1;
  vcl::TPanel* pnlDDados;
  // ---- header
  vcl::TRadioGroup* rgTpNota;
  vcl::TEdit *edtDNotaDevo, *EdtSerieDev, *EdtSerie, *edtDCodCliente, *edtDCliente, *edtDCodRepre,
      *edtDRepresentante, *edtDNatureza, *EdtDescNat, *edtDTransportadora, *edtDNom_Transportadora, *edtDRedespacho,
      *edtDNom_Redespacho, *edtDEspecie, *edtDVolumes, *edtDPeso_Liquido, *edtDPeso_Bruto, *EdtCodMot, *EdtDescMot;
  TVXDateEdit *dteDEmissao, *dteDSaida;
  vcl::TComboBox *CbTpFrete, *CbTpFreteRed, *cmbOperDupli;
  TVXCurrEdit* edtDFrete;
  vcl::TCheckBox* CbAtual_Nota_dev;
  // ---- instalments
  vcl::TEdit* edtDVencimento[11];
  vcl::TEdit *edtDVencimento0, *edtDVencimento1, *edtDVencimento2, *edtDVencimento3, *edtDVencimento4,
      *edtDVencimento5, *edtDVencimento6, *edtDVencimento7, *edtDVencimento8, *edtDVencimento9, *edtDVencimento10;
  vcl::TEdit *edtDSitDuplicata, *EdtObs, *EdtCodClasse, *EdtCodHist, *EdtBanco;
  TVXCurrEdit *edtDTxPermanencia, *edtDSomaDias, *EdtBonif;
  vcl::TStringGrid* stgDDuplicatas;
  // ---- work values
  vcl::TEdit *edtDIndice, *edtDQual, *edtDBaixa;
  TVXCurrEdit *EdtValICMSRem, *EdtTotCusto, *EdtValReducao, *EdtValICMSDest, *EdtValFCP, *EdtValTotDif,
      *EdtAcresEmpenho;
  // ---- totals
  TVXCurrEdit *edtDTotalNota, *edtDBaseCalculo, *edtDTotalPecas, *EdtValProd, *edtDTotalIPI, *EdtValICMS, *EdtValPIS,
      *EdtValCOFINS, *EdtBaseST, *EdtBaseIPI, *edtDDesconto, *EdtAliq, *EdtValST, *EdtValSTFCP, *EdtDespesas,
      *EdtDesonICMS;
  vcl::TCheckBox *CbIPI, *CbCalculaTotais, *CbMensagens;
  vcl::TBitBtn* btnDEmpenho;
  vcl::TMemo* MmDadosAdic;
  // ---- lines and data sets
  vcl::TClientDataSet *TbNotaIten, *TbDupli, *TbEmpenho;
  TVXDBGrid* dbgDNotatens;
  vcl::TMenuItem *ZerarQuantidades1, *CarregarQtdePedido1;
  TPesquisa *PqNotaDevol, *PqEntidade, *pqDConsultaNatureza, *PQTRANSPORTADORA, *pqRepresen, *PQREDESPACHO, *PqMotivo,
      *PqHist, *PqClasse, *PqSituacao, *PqBanco, *PqDeposito;
  // ---- commands
  vcl::TBitBtn *btnDIncluir, *btnDConfirma, *btnDCancelar, *BitBtn1, *btnDFechar;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void btnDIncluirClick(vcl::TObject* Sender);
  void btnDCancelarClick(vcl::TObject* Sender);
  void btnDFecharClick(vcl::TObject* Sender);
  void btnDConfirmaClick(vcl::TObject* Sender);
  void btnDEmpenhoClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void rgTpNotaClick(vcl::TObject* Sender);
  void dteDEmissaoEnter(vcl::TObject* Sender);
  void edtDNotaDevoExit(vcl::TObject* Sender);
  void edtDCodClienteChange(vcl::TObject* Sender);
  void edtDCodClienteExit(vcl::TObject* Sender);
  void edtDCodRepreChange(vcl::TObject* Sender);
  void edtDTransportadoraChange(vcl::TObject* Sender);
  void edtDTransportadoraExit(vcl::TObject* Sender);
  void edtDRedespachoExit(vcl::TObject* Sender);
  void edtDNaturezaChange(vcl::TObject* Sender);
  void edtDNaturezaExit(vcl::TObject* Sender);
  void EdtCodMotChange(vcl::TObject* Sender);
  void EdtCodHistExit(vcl::TObject* Sender);
  void EdtCodClasseExit(vcl::TObject* Sender);
  void EdtSerieExit(vcl::TObject* Sender);
  void edtDVencimentoExit(vcl::TObject* Sender);
  void edtDSomaDiasExit(vcl::TObject* Sender);
  void CbCalculaTotaisClick(vcl::TObject* Sender);
  void CbIPIClick(vcl::TObject* Sender);
  void CbMensagensClick(vcl::TObject* Sender);
  void dbgDNotatensExit(vcl::TObject* Sender);
  void dbgDNotatensKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void EdtDespesasExit(vcl::TObject* Sender);
  void ZerarQuantidades1Click(vcl::TObject* Sender);
  void CarregarQtdePedido1Click(vcl::TObject* Sender);
  void PqNotaDevolFechaPesquisa(vcl::TObject* Sender);
  void PqEntidadeFechaPesquisa(vcl::TObject* Sender);
  void pqDConsultaNaturezaFechaPesquisa(vcl::TObject* Sender);
  void PQTRANSPORTADORAFechaPesquisa(vcl::TObject* Sender);
  void pqRepresenFechaPesquisa(vcl::TObject* Sender);
  void PQREDESPACHOFechaPesquisa(vcl::TObject* Sender);
  void PqMotivoFechaPesquisa(vcl::TObject* Sender);
  void PqHistFechaPesquisa(vcl::TObject* Sender);
  void PqClasseFechaPesquisa(vcl::TObject* Sender);
  void PqSituacaoFechaPesquisa(vcl::TObject* Sender);
  void PqBancoFechaPesquisa(vcl::TObject* Sender);
  void PqDepositoFechaPesquisa(vcl::TObject* Sender);
  void edtDCodRepreExit(vcl::TObject* Sender);
  void EdtCodMotExit(vcl::TObject* Sender);

  // ---- the returned invoice
  void MontaConsultaNota();
  void BuscaDados();
  void BuscaItens();
  void BuscaDupliReceber();
  void CarregaNotaCompras();
  void BuscaDadosCompras();
  void BuscaItensCompras();
  void BuscaDuplicatasCompras();
  void CarregaEmpenho();
  double CustoOriginal(const vcl::String& Tipo, const vcl::String& codigo, const vcl::String& cor,
                      const vcl::String& tam);
  // ---- taxes, totals, schedule
  void NaturezaCheck();
  void AddItemNatureza();
  void ConfiguraNaturezaItem();
  void GeraTotalDevolucao();
  void ConfiguraTributacao();
  void GeraDuplicatasDevolucao();
  static vcl::String RemoveAcento(const vcl::String& S);
  // ---- confirmation
  bool Confirma();
  void GravaItens();
  void GravaNota(bool voltaEstoque);
  void GravaNFeRef();
  void VoltaEstoque();
  void VoltaPedido();
  void VoltaNotaMalharia();
  void BaixaDuplicatas(int tipo);
  void LancaAntecipacao(int tipo);
  bool DistribuiDevolucao();
  void LimpaDados();
  void CancelaDevolucao();

  vcl::String vNota;  // the last return invoice written on this screen
  vcl::String sParamFAT30, sParamFAT230, sParamCOM30, sParamFAT120, sParamVEN140;
  int sParamCOM70 = 0;
  TVXDatabase* DBFaturamento = nullptr;

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0);
  vcl::TField* Item(const char* nome) const;
  bool Vendas() const;
  void Estado(bool entrada);
  void CriaTabelas();
  void PostaItem();
  double Num(vcl::TEdit* e) const;
  double FatorUnidade(const vcl::String& codigo, const vcl::String& unidade) const;
  void FreteDoParametro();

  bool calculando_ = false;
  bool carregando_ = false;
};
