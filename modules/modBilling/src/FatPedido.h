// "Faturamento de Pedidos": released sales orders turned into outgoing invoices. The tab "Acesso"
// lists the orders that may be invoiced; the tab "Manutenção" holds the invoice being built from one
// or more orders of one customer (header, items, boxes, totals, instalments, additional data), and
// "Confirmar" writes it: header and lines, order settlement, shipping boxes, receivables with their
// commission split, the fiscal accounting, consignment rows, message lines and stock exits, as one
// operation on the shared connection, under a number claimed for the series.
//
// Other packages drive it by component name: the form "fmFatPedido", "RgFiltro", "EdtPedido",
// "BtnConsultar", the list dataset "QryAcesso" with its field "Sel" and the menu item
// "GerarNotasFiscais1" (one invoice per order marked "S"). Runs on the UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "vcl/forms.h"

class TPesquisa;
class TRecComissoes;
class TVXDatabase;
class TVXCurrEdit;
class TVXDBGrid;
class TVXDateEdit;
class TVXMonthCalendar;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TColumn;
class TComboBox;
class TDataSet;
class TEdit;
class TField;
class TMemo;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TRadioGroup;
class TSpeedButton;
class TStringGrid;
class TTabSheet;
}  // namespace vcl

namespace Funcoes::bd {
class Comandos;
}

class TfmFatPedido : public vcl::TForm {
public:
  explicit TfmFatPedido(vcl::TComponent* AOwner);
  ~TfmFatPedido() override;
  void BeforeDestruction() override;

  // ---- pages and panels
  vcl::TPageControl *PageControl3, *PageControl1;
  vcl::TTabSheet *TabAcesso, *TabManutencao, *TabItens, *TabDuplicatas, *TabDadosAdicionais, *TabPedidos, *TabTotais;
  vcl::TPanel *Panel_Principal, *pnlDados;

  // ---- the order list ("Acesso")
  TVXDateEdit *dtInicio, *dtFim, *dtFatInicio, *dtFatFim;
  vcl::TEdit *EdtCodCli, *edtNomcli, *edtcodRep, *edtNomrep, *EdtRis, *EdtPedCli, *EdtPedido, *edtPedidos, *EdtCArtCli,
      *EdtCodPro, *EdtDescPro, *EdtGrupoCli, *EdtDescGrupoCli, *edtColecao;
  TPesquisa *PqACliente, *PqaRepresentante, *pqCProduto, *PqGrupoCLi, *pqColecao, *PqPedidos;
  vcl::TSpeedButton *sbClearColecao, *sbClearPedidos;
  vcl::TRadioGroup *RgStatus, *RgFiltro;
  vcl::TBitBtn *BtnConsultar, *BitBtn3;
  TVXDBGrid* DBGridPedidos;
  vcl::TClientDataSet* QryAcesso;
  vcl::TPopupMenu* PopupMenuAcesso;
  vcl::TMenuItem *GerarNotasFiscais1, *FaturarPedido1, *DesalocarPedido2;

  // ---- invoice header
  vcl::TEdit *edtPPedido, *edtPCodCliente, *edtPCliente, *EdtUF, *edtInscricao, *EdtSuframa, *edtPCodRepre,
      *edtPRepresentante, *edtPNatureza, *EdtDescNat, *EdtSerie, *edtPTransportadora, *edtPNom_Transportadora,
      *edtPRedespacho, *edtPNom_Redespacho, *edtDeposito, *EdtPDescDeposito, *edtPEspecie, *EdtMarca, *EdtMoeda,
      *edtPQual, *edtPBaixa;
  TVXCurrEdit *EdtAliq, *edtPVolumes, *EdtPack, *edtPPeso_Bruto, *edtPPeso_Liquido, *EdtCubagem, *EdtCotacao;
  TVXDateEdit *dtePEmissao, *dtePSaida;
  vcl::TCheckBox *CbIPI, *CbCanc, *CbMensagens;
  vcl::TComboBox *CbTpFrete, *CbTpFreteRed, *CbBaiEstoque;
  TPesquisa *PqMPedidos, *PqCliente, *PqNatureza, *PqTransporte, *PqRedespacho, *PqDeposito, *PqMotivo;
  vcl::TSpeedButton *SpeedButton3, *pqMelhorFrete;

  // ---- items and boxes
  TVXDBGrid *dbgridPedidoItens, *VXDBGridCaixas, *DBGridPedidosNota;
  vcl::TClientDataSet *TbPedItens, *TbPedidos, *tbCaixas, *TbEmpenho;
  vcl::TPopupMenu* PopupMenu;
  vcl::TMenuItem *ZerarProduto1, *ZerarTodos1, *Alterarquantidadedevolumes2, *AlterarQuantidadedeVolumesporCdigo1,
      *AplicarnaDescrioaBarradoCliente1, *Aplicarparatodos1;
  TPesquisa *PqDep, *PqLote, *pqNaturezaGrid, *PqUnidade, *PqClaFis;

  // ---- instalments
  vcl::TStringGrid* stgPDuplicatas;
  vcl::TEdit *edtPSitDuplicata, *edtPBanco, *edtPCodClasse, *edtPCodHist;
  TVXCurrEdit *EdtBonif, *edtPTxPermanencia, *edtPSomaDias, *edtPComissao01, *edtPComissao02;
  TPesquisa *PqSituacao, *pqBanco, *pqClasse, *pqHistorico;
  TVXMonthCalendar* MonthCalendarCarencia;
  vcl::TSpeedButton* SpeedButton5;

  // ---- additional data
  vcl::TMemo *MMensagem, *MMObs, *MMEndEntrega;
  vcl::TSpeedButton *SpeedButton1, *SpeedButton2;
  TPesquisa* PqContaOrdem;

  // ---- totals
  TVXCurrEdit *edtPTotalNota, *edtPTotalBruto, *edtPTotalPecas, *edtPBaseCalculo, *EdtValICMS, *edtPTotalIPI,
      *EdtBaseIPI, *EdtValPis, *EdtValCofins, *EdtIcmsSubst, *EdtIcmsSubstFCP, *EdtBaseSubst, *EdtValSTNaoDestac,
      *EdtValTotDif, *EdtValReducao, *EdtValFCP, *EdtDesonICMS, *edtPFrete, *edtPSeguro, *EdtDespesa, *edtPDesconto,
      *EdtVlrDesconto;
  // hidden totals
  TVXCurrEdit *EdtValProd, *EdtValEstoque, *EdtValComissao, *EdtValICMSRem, *EdtValICMSDest, *EdtBaseSimples,
      *EdtTotalDup;
  vcl::TBitBtn* btnPEmpenho;
  vcl::TSpeedButton* SpeedButton4;

  // ---- commands
  vcl::TBitBtn *btnPIncluir, *btnPCancelar, *btnConfirmar, *BtnTransmitir, *BtnImprimir, *btnPFechar;

  // ---- creation, list, states, batch (FatPedido.cpp)
  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void BtnConsultarClick(vcl::TObject* Sender);
  void DBGridPedidosDblClick(vcl::TObject* Sender);
  void GerarNotasFiscais1Click(vcl::TObject* Sender);
  void FaturarPedido1Click(vcl::TObject* Sender);
  void DesalocarPedido2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void btnPIncluirClick(vcl::TObject* Sender);
  void btnPCancelarClick(vcl::TObject* Sender);
  void btnConfirmarClick(vcl::TObject* Sender);
  void BtnTransmitirClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void btnPFecharClick(vcl::TObject* Sender);
  void EdtCodCliChange(vcl::TObject* Sender);
  void EdtCodCliExit(vcl::TObject* Sender);
  void edtcodRepChange(vcl::TObject* Sender);
  void edtcodRepExit(vcl::TObject* Sender);
  void EdtCodProChange(vcl::TObject* Sender);
  void EdtGrupoCliChange(vcl::TObject* Sender);
  void sbClearColecaoClick(vcl::TObject* Sender);
  void sbClearPedidosClick(vcl::TObject* Sender);
  void PqFiltroFechaPesquisa(vcl::TObject* Sender);
  void pqColecaoFechaPesquisa(vcl::TObject* Sender);
  void PqPedidosFechaPesquisa(vcl::TObject* Sender);
  void dbgridPedidoItensTitleClick(vcl::TColumn* Column);
  void CancelaPedido();
  void LimpaDadosPedido();

  // ---- loading orders (FatPedidoCarga.cpp)
  void edtPPedidoExit(vcl::TObject* Sender);
  void PqMPedidosFechaPesquisa(vcl::TObject* Sender);
  bool AdicionaPedido();
  void MostraDadosPedido(vcl::TObject* Sender);
  void BuscaItensPedido(const vcl::String& Numero);
  void RecalculaItensPedido();
  void CriaTbPedItens();
  double Busca_Cotacao(const vcl::String& Moeda, vcl::TDateTime Data);
  bool FaturamentoLiberado();

  // ---- header data (FatPedidoCabecalho.cpp)
  void edtPNaturezaExit(vcl::TObject* Sender);
  void edtPNaturezaChange(vcl::TObject* Sender);
  void edtPCodClienteChange(vcl::TObject* Sender);
  void edtPCodClienteExit(vcl::TObject* Sender);
  void BuscaCliente(const vcl::String& CodCli);
  void BuscaInfoCliente(const vcl::String& CodCli);
  void edtPTransportadoraExit(vcl::TObject* Sender);
  void edtPTransportadoraChange(vcl::TObject* Sender);
  void edtPRedespachoChange(vcl::TObject* Sender);
  void edtPRedespachoExit(vcl::TObject* Sender);
  void edtPCodRepreChange(vcl::TObject* Sender);
  void edtDepositoChange(vcl::TObject* Sender);
  void edtDepositoExit(vcl::TObject* Sender);
  void edtPBancoExit(vcl::TObject* Sender);
  void edtPSitDuplicataExit(vcl::TObject* Sender);
  void edtPCodClasseExit(vcl::TObject* Sender);
  void edtPCodHistExit(vcl::TObject* Sender);
  void dtePEmissaoEnter(vcl::TObject* Sender);
  void dtePEmissaoExit(vcl::TObject* Sender);
  void dtePSaidaEnter(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void btnPEmpenhoClick(vcl::TObject* Sender);
  void CbIPIClick(vcl::TObject* Sender);
  void CbMensagensClick(vcl::TObject* Sender);
  void pqMelhorFreteClick(vcl::TObject* Sender);
  void PqCabecalhoFechaPesquisa(vcl::TObject* Sender);
  void PqNaturezaFechaPesquisa(vcl::TObject* Sender);
  void PqRedespachoFechaPesquisa(vcl::TObject* Sender);
  void PqTransporteFechaPesquisa(vcl::TObject* Sender);
  void PqDepositoFechaPesquisa(vcl::TObject* Sender);
  void PqMotivoFechaPesquisa(vcl::TObject* Sender);
  void PqContaOrdemFechaPesquisa(vcl::TObject* Sender);

  // ---- items, boxes, volumes and packs (FatPedidoItens.cpp)
  void ZerarProduto1Click(vcl::TObject* Sender);
  void ZerarTodos1Click(vcl::TObject* Sender);
  void Alterarquantidadedevolumes2Click(vcl::TObject* Sender);
  void AlterarQuantidadedeVolumesporCdigo1Click(vcl::TObject* Sender);
  void AplicarnaDescrioaBarradoCliente1Click(vcl::TObject* Sender);
  void Aplicarparatodos1Click(vcl::TObject* Sender);
  void PopupMenuPopup(vcl::TObject* Sender);
  void VXDBGridCaixasExit(vcl::TObject* Sender);
  void EdtPackExit(vcl::TObject* Sender);
  void SpeedButton3Click(vcl::TObject* Sender);
  void dbgridPedidoItensExit(vcl::TObject* Sender);
  void dbgridPedidoItensKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqItemFechaPesquisa(vcl::TObject* Sender);

  // ---- totals, item taxes and instalments (FatPedidoTotais.cpp, FatPedidoDuplicatas.cpp)
  void GeraTotalPedido(vcl::TObject* Sender);
  void edtPDescontoExit(vcl::TObject* Sender);
  void SpeedButton4Click(vcl::TObject* Sender);
  void EdtDesonICMSExit(vcl::TObject* Sender);
  void AdicionaDescontoPedido();
  void AdicionaDescontoValorPedido();
  void ConfiguraTributacao();
  bool ValidaFCI(const vcl::String& Codigo, const vcl::String& Origem);
  void GeraDuplicatasPedido(vcl::TObject* Sender, bool RecalculaDatas);
  void GeraDuplicatasTela(const vcl::String& Empresa, vcl::TObject* Sender);
  void SpeedButton5Click(vcl::TObject* Sender);
  void edtPSomaDiasExit(vcl::TObject* Sender);
  void edtPSomaDiasDblClick(vcl::TObject* Sender);
  void MonthCalendarCarenciaDblClick(vcl::TObject* Sender);
  bool GeraSTDuplicata(const vcl::String& CodCli);

  // ---- checks (FatPedidoVerifica.cpp)
  void VerificaEstoque(vcl::TObject* Sender);
  bool ValidaQtdeItens();
  bool VerificaCodFis();
  bool VerificaCertificados();
  bool ValidaExpedicao();
  bool FaturaExpedicaoParcial();
  bool FaturaParcial();
  void BuscarQtdeExpCliente();

  // ---- the invoice transaction (FatPedidoConfirma.cpp)
  bool ConfirmaNotaFiscal();
  void GravaNotaFiscal(const vcl::String& Fatura);
  void GravaItensNota();
  void AtualizaItensPedido();
  void AtualizaExpedicao();
  void FinalizaPedido(bool Parcial);
  void GravaNotaConsigacao();
  void GravaReceberNormal();
  void GravaReceberIncicePedido();
  void GravaDuplicataST();
  void LancaBonificacao(const vcl::String& Numero, double Valor);
  void BaixaEstoque(vcl::TObject* Sender);

  // ---- company parameters read at creation
  vcl::String sParamVEN130, sParamVEN150, sParamFAT20, sParamFAT40, sParamFAT60, sParamFAT70, sParamFAT80,
      sParamFAT100, sParamFAT120, sParamFAT130, sParamFAT180, sParamFAT230, sParamFAT240, sParamFAT250,
      sParamFAT260, sParamFAT290, sParamFAT310, sParamFAT320;

  // ---- the screen's own connection (auto-commit), cloned from the shared one at creation: the
  // invoice and movement numbers are claimed on it, committed at once and apart from the invoice's
  // operation, without a connection of their own per claim
  TVXDatabase* DBFaturamento = nullptr;

  // ---- screen state
  vcl::String vNota;        // number of the last invoice confirmed here
  bool bFaturaAutomatico = false;
  bool bFaturaParcial = false;
  vcl::String sMotivo;      // reason picked for cancelling the rest of the orders
  double vValorDuplicata = 0;
  TRecComissoes& RecComissoes() const { return *recComissoes_; }

private:
  struct Parcela;
  int Mensagem(const vcl::String& texto, unsigned flags);
  bool Vivo() const { return vivo_; }
  void Estado(bool montando);
  void CriaListas();
  // The current item row's field.
  vcl::TField* Item(const char* nome) const;
  // The nature's column (cached per nature code while the totals run).
  vcl::String ColunaNatureza(const vcl::String& natureza, const char* coluna);
  void SomaVolumesEPesos();
  void AcrescentaMensagem(const vcl::String& linha);
  // The review dialog's rows, or the grid's, read before the writing starts.
  bool PreparaParcelas(std::vector<Parcela>& parcelas);
  void GravaParcelas(const std::vector<Parcela>& parcelas);
  void TransmiteOuMostra(bool transmite);

  // Statements of the loading and of the confirmation, kept prepared on the shared connection.
  Funcoes::bd::Comandos& Sql();

  std::unique_ptr<TRecComissoes> recComissoes_;
  std::unique_ptr<Funcoes::bd::Comandos> sql_;
  const std::vector<Parcela>* parcelas_ = nullptr;  // the instalments of the invoice being written
  bool vivo_ = true;
  bool carregando_ = false;  // items being loaded: the before-insert rule lets rows in
  bool fciFaltando_ = false; // the last totals met an item without its FCI number
  bool cancelaRestante_ = false;
  bool naoConfigurada_ = false;  // parameter FAT 240 missing: the screen closes when shown
};

extern thread_local TfmFatPedido* fmFatPedido;
