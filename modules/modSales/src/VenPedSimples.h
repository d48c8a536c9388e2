// "Cadastro de Pedidos": the sales order entered as a simple list of lines (PEDIDO, PED_ITEN,
// PED_COM). Opening, loading with the edit lock, the header and its checks, the item grid with its
// look-ups and stock figures, totals, discounts, ICMS-ST, payment terms and the save.
//
// Other packages drive it by component name: the form "fmVenPedSimples", "PageControl5" (page 1 is
// "Pedido"), "btnCancelar" (clears the screen completely) and "txtNum_Ped" with its exit handler
// (loads the order named in the field while the page "Pedido" shows). Runs on the UI thread only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "vcl/forms.h"
#include "vcl/grids.h"
#include "vcl/layout.h"

class TPesquisa;
class TRecComissoes;
class TVXDBGrid;
class TVXDateEdit;
class TVXMonthCalendar;
class TVXQuery;
namespace vendas::reserva {
struct TItemPedido;
}
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TColumn;
class TComboBox;
class TDataSet;
class TDataSource;
class TEdit;
class TField;
class TGroupBox;
class TLabel;
class TMemo;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
class TprReport;
class TprTxReport;
class Variant;
}  // namespace vcl

class TfmVenPedSimples : public vcl::TForm {
public:
  explicit TfmVenPedSimples(vcl::TComponent* AOwner);
  ~TfmVenPedSimples() override;
  void BeforeDestruction() override;

  // ---- pages
  vcl::TPageControl *PageControl5, *PageControl1;
  vcl::TTabSheet *TabSheet1, *TabSheet21, *TabSheet2, *TabSheet3, *TabItens, *TabObs;
  vcl::TPanel *Pnl_manut, *Panel14, *Panel4;
  // ---- header
  vcl::TEdit *txtNum_Ped, *txtNum_Ped_cli, *EdtCodTipo, *EdtDescTipo, *EdtNota, *edtStatus, *txtCod_Cliente,
      *txtCliente, *txtCod_Rep, *txtRepresentante, *EdtCom1, *EdtCom2, *EdtCodPrz, *EdtDescPrz, *edt_transpor,
      *Edt_DescTranpo, *EdtFrete, *edt_Redesp, *EdtDescRed, *EdtMoeda, *EdtDescMoeda, *EdtCodSit, *EdtDescSit,
      *EdtTabPreco, *EdtDescTabPreco, *EdtDesc1, *EdtDesc2, *EdtDesc3, *EdtDesc4, *edt_descon, *edtDescValor,
      *EdtPercFat;
  vcl::TEdit *edtGVencimento0, *edtGVencimento1, *edtGVencimento2, *edtGVencimento3, *edtGVencimento4,
      *edtGVencimento5, *edtGVencimento6, *edtGVencimento7, *edtGVencimento8, *edtGVencimento9, *edtGVencimento10,
      *edtGVencimento11;
  vcl::TComboBox *CbSituacao, *CbSitFinan, *CbTpFrete, *CbTpFreteRed, *CbPrazo, *CbTipo;
  vcl::TCheckBox* CbPeso;
  TVXDateEdit *DtDigita, *dtDt_Emi, *edtVen_Fatura, *DtFatura;
  TVXMonthCalendar* MonthCalendarVenc;
  vcl::TLabel* Label2;
  vcl::TMemo *MmObs, *MmObsCli;
  // customer data shown beside the header; the hidden fields of the tax calculation
  vcl::TEdit *EdtCFantasia, *edtCEndereco, *edtCCidade, *edtCEstado, *edtCCep, *edtCTelefone, *edtCEmail,
      *edtCCnpj, *edtCInscricao, *edtCobCid, *edtCobEst, *edtEntCid, *edtEntEst, *EdtTipoCli, *EdtTribCli, *EdtAliqNF;
  TPesquisa *PqCliente, *PqRepresentante, *PqTransporte, *PqRedesp, *PqSituacao, *PqTipoPed, *PqPrazo, *PqMoeda,
      *PqTabPreco, *PqTabPrecoItem;
  // ---- totals
  vcl::TEdit *EdtTotProd, *Edt11_TotQuant, *EdtTotIPI, *Edt11_ValLiq, *EdtTotValST, *Edt11_ValTot, *EdtFreteCalc,
      *EdtPeso, *EdtPesoBr, *EdtMargem;
  // ---- buttons
  vcl::TBitBtn *bbtn_grava, *BitBtn2, *btnCancelar, *BitBtn3, *BitBtn4, *bbtn_exclui, *BtSaida,
      *btnExcluirTodosItens, *BExcluir, *btnCRM, *BitBtn12;
  // ---- item grid
  TVXDBGrid* DBGrid3;
  vcl::TDataSource* DsItens;
  vcl::TClientDataSet* TbItens;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem *Aplicaratodos1, *AplicarparatodosPreco, *AplicarparatodosEntrega1, *N2;
  TPesquisa *PqProduto, *PqMaterial, *PqCor, *PqCorProdOrd, *PqCaixa2;
  vcl::TSpeedButton* btnPqIOSMac;
  // ---- the other pages' fields this screen fills or clears
  vcl::TEdit *edtcodRep, *edtCodEtq, *edtPedidoReserva, *EdtDepositoReserva, *EdtQtde_Ped_Res, *EdtAtendido_Res;
  TPesquisa *PqACliente, *PqArepresentante;
  vcl::TClientDataSet* TbReserva;

  // ---- opening, loading, clearing
  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void PageControl5Change(vcl::TObject* Sender);
  void txtNum_PedChange(vcl::TObject* Sender);
  void txtNum_PedExit(vcl::TObject* Sender);
  void Atualiza_Pedido();
  void LimpaPedido();
  bool PedidoFaturado(const vcl::String& numero);
  void BitBtn2Click(vcl::TObject* Sender);
  void btnCancelarClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);

  // ---- header fields, deletions and linked screens
  void txtCod_ClienteChange(vcl::TObject* Sender);
  void txtCod_ClienteEnter(vcl::TObject* Sender);
  void txtCod_ClienteExit(vcl::TObject* Sender);
  void txtCod_ClienteKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqClienteFechaPesquisa(vcl::TObject* Sender);
  bool ClienteBloqAtivo(const vcl::String& codCli);
  bool ExistePedCli(const vcl::String& numero, const vcl::String& codCli, const vcl::String& pedCli);
  void txtCod_RepChange(vcl::TObject* Sender);
  void txtCod_RepExit(vcl::TObject* Sender);
  void PqRepresentanteFechaPesquisa(vcl::TObject* Sender);
  void Label2Click(vcl::TObject* Sender);
  void edt_transporChange(vcl::TObject* Sender);
  void edt_transporExit(vcl::TObject* Sender);
  void PqTransporteFechaPesquisa(vcl::TObject* Sender);
  void edt_RedespChange(vcl::TObject* Sender);
  void edt_RedespExit(vcl::TObject* Sender);
  void PqRedespFechaPesquisa(vcl::TObject* Sender);
  void EdtCodSitChange(vcl::TObject* Sender);
  void EdtCodSitExit(vcl::TObject* Sender);
  void PqSituacaoFechaPesquisa(vcl::TObject* Sender);
  void EdtCodTipoChange(vcl::TObject* Sender);
  void EdtCodTipoExit(vcl::TObject* Sender);
  void PqTipoPedFechaPesquisa(vcl::TObject* Sender);
  void EdtCodPrzChange(vcl::TObject* Sender);
  void EdtCodPrzExit(vcl::TObject* Sender);
  void EdtCodPrzKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqPrazoFechaPesquisa(vcl::TObject* Sender);
  void EdtMoedaChange(vcl::TObject* Sender);
  void EdtMoedaExit(vcl::TObject* Sender);
  void PqMoedaFechaPesquisa(vcl::TObject* Sender);
  void EdtTabPrecoChange(vcl::TObject* Sender);
  void EdtTabPrecoExit(vcl::TObject* Sender);
  void PqTabPrecoFechaPesquisa(vcl::TObject* Sender);
  void PqTabPrecoItemFechaPesquisa(vcl::TObject* Sender);
  void dtDt_EmiExit(vcl::TObject* Sender);
  void edtVen_FaturaExit(vcl::TObject* Sender);
  void edtVen_FaturaKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void txtNum_Ped_cliExit(vcl::TObject* Sender);
  void edtCEstadoChange(vcl::TObject* Sender);
  void CbPesoClick(vcl::TObject* Sender);
  void bbtn_excluiClick(vcl::TObject* Sender);
  void BExcluirClick(vcl::TObject* Sender);
  void btnExcluirTodosItensClick(vcl::TObject* Sender);
  void btnCRMClick(vcl::TObject* Sender);
  void BitBtn12Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void btnPqIOSMacClick(vcl::TObject* Sender);

  // ---- discounts, payment terms, totals
  void EdtDescExit(vcl::TObject* Sender);
  void edt_desconChange(vcl::TObject* Sender);
  void edtDescValorExit(vcl::TObject* Sender);
  void edtGVencimentoKeyPress(vcl::TObject* Sender, char32_t& Key);
  void edtGVencimento0Exit(vcl::TObject* Sender);
  void edtGVencimentoExit(vcl::TObject* Sender);
  void edtGVencimentoDblClick(vcl::TObject* Sender);
  void MonthCalendarVencDblClick(vcl::TObject* Sender);
  void Atualiza_Condicao(const vcl::String& condicao);
  vcl::String FormasPagto() const;
  void SomaDescontos();
  void AtualizaTotais();
  void ZerarTotais();
  double ValorST();
  // The dates of a print template's function "DatasPagamento": "DD/MM/YY-" per due date.
  static vcl::String DatasPagamento(vcl::TDateTime data, const vcl::String& condicao, int parcelas);

  // ---- item grid
  void DBGrid3KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid3ColEnter(vcl::TObject* Sender);
  void DBGrid3ColExit(vcl::TObject* Sender);
  void DBGrid3Exit(vcl::TObject* Sender);
  void DBGrid3TitleClick(vcl::TColumn* Column);
  void N2Click(vcl::TObject* Sender);
  void BuscaIten();
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void PqCorFechaPesquisa(vcl::TObject* Sender);
  void PqCaixa2FechaPesquisa(vcl::TObject* Sender);
  double QuantidadeSaldoEstoque(const vcl::String& codigo, const vcl::String& cor, double estoque,
                                const vcl::String& origem, const vcl::String& tam);
  double MargemIten(double& indice, double& financeiro, double& impostos, double custo);
  double PrecoTabela(const vcl::String& codCli, const vcl::String& codigo, double& desconto);
  void CalculaComissao(double desconto);
  void Aplicaratodos1Click(vcl::TObject* Sender);
  void AplicarparatodosPrecoClick(vcl::TObject* Sender);
  void AplicarparatodosEntrega1Click(vcl::TObject* Sender);

  // ---- the order list of page "Acesso" and its pop-up menu (VenPedSimplesAcesso.cpp)
  TVXQuery* QryAcesso;
  vcl::TDataSource* DsAcesso;
  TVXDBGrid* DBGridApagar;
  vcl::TPopupMenu* PopupMenu;
  vcl::TMenuItem *Ajustarcomisses1, *DesalocarPedido1;
  vcl::TBitBtn *BitBtn1, *BitBtn8;
  vcl::TPanel* Panel3;
  TVXDateEdit *dtInicio, *dtFim, *DtFatIni, *DtFatFim;
  vcl::TEdit *EdtPedido, *EdtPedCli, *EdtArtCli, *EdtAObs, *EdtCodCli, *edtNomcli, *edtNomrep, *EdtCodPro,
      *EdtDescPro, *EdtACodMat, *EdtADescMat, *EdtCodCor, *EdtDescCor, *EdtCodGrupo, *EdtDescGrupo, *EdtCodLin,
      *EdtDescLin, *EdtTipoPedido, *EdtDescTipoPedido, *edtCodPrazEnt, *edtDescPrazEnt, *EdtTransporte,
      *EdtDescTransporte, *EdtTotalQtde, *EdtTotalValor;
  TPesquisa *PqAProd, *PqAMaterial, *PqACor, *PqGrupo, *PqLinha, *PqTipoPedido, *pqPrazoEnt, *PqTransportadora;
  vcl::TRadioGroup *rgComercial, *rgFinanceiro, *RgPendente;
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  // The orders of the list with their quantities, values and rates, ordered by the prefix and the number.
  void ConsultaPedidos(const vcl::String& ordem);
  // A code filter shows its description in the field beside it.
  void FiltroCodigoChange(vcl::TObject* Sender);
  void PqFiltroFechaPesquisa(vcl::TObject* Sender);
  void EdtCodCliExit(vcl::TObject* Sender);
  void edtcodRepExit(vcl::TObject* Sender);
  void EdtTransporteExit(vcl::TObject* Sender);
  void DBGridApagarDblClick(vcl::TObject* Sender);
  void DBGridApagarTitleClick(vcl::TColumn* Column);
  void DBGridApagarDrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                                  vcl::TGridDrawState State);
  // "Desalocar Pedido": frees the edit lock of the listed order.
  void DesalocarPedido1Click(vcl::TObject* Sender);
  // "Agrupar Pedido": the pending lines of an order picked in PqAgrupar move into the listed one.
  vcl::TMenuItem* AgruparPedido1;
  TPesquisa* PqAgrupar;
  void AgruparPedido1Click(vcl::TObject* Sender);
  void PqAgruparFechaPesquisa(vcl::TObject* Sender);
  void AgruparPedido(const vcl::String& origem);

  // ---- page "Reserva": the order's stock reservation (VenPedSimplesReserva.cpp)
  TVXDBGrid* GridReserva;
  vcl::TDataSource* DsReserva;
  vcl::TPopupMenu* PopupMenu2;
  vcl::TMenuItem* DupItReserva;
  vcl::TPanel *Panel5, *Panel6;
  TPesquisa* PqDepositoRes;
  vcl::TEdit* EdtDescDepReserva;
  vcl::TBitBtn *BtnReservar, *BtnGravarReserva, *BtnExcluirItemReserva, *BtnExcluirTudoReserva;
  void BtnReservarClick(vcl::TObject* Sender);
  void BtnGravarReservaClick(vcl::TObject* Sender);
  void BtnExcluirItemReservaClick(vcl::TObject* Sender);
  void BtnExcluirTudoReservaClick(vcl::TObject* Sender);
  void DupItReservaClick(vcl::TObject* Sender);
  void EdtDepositoReservaChange(vcl::TObject* Sender);
  void PqDepositoResFechaPesquisa(vcl::TObject* Sender);
  void TbReservaBeforePost(vcl::TDataSet* DataSet);
  void TotaisReserva();
  // Loads the stored reservation of the order on page "Pedido".
  void BuscaReserva();
  // "Recalcular Comissões": the commission of every listed order recomputed from the rules.
  void Ajustarcomisses1Click(vcl::TObject* Sender);

  // ---- printing (VenPedSimplesImprime.cpp): the order's datasets handed to the template by name
  vcl::TBitBtn* BitBtn5;
  TVXQuery *QryRel, *QryNota, *QryReceber, *QryRep, *QryAux;
  vcl::TClientDataSet* TbImagens;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  // Fills the six datasets of the order (blank or unknown number: empty data) and launches the report.
  void ImprimirPedido(const vcl::String& numero, const vcl::String& tabPreco);
  // The template functions of the order print; "CHR1" only when texto.
  void FuncaoRelatorio(bool texto, const vcl::String& nome, const std::vector<vcl::Variant>& parametros,
                       vcl::Variant& valor, bool& feito);
  void LigaRelatorios();

  // ---- saving
  void bbtn_gravaClick(vcl::TObject* Sender);
  void Adiciona_Informacaoes();
  void GravaItens();

  // ---- company parameters read at creation
  vcl::String sParamFAT10, sParamFAT30, sParamFAT230, sParamVEN10, sParamVEN70, sParamVEN80, sParamVEN110,
      sParamVEN140, sParamVEN160, sParamVEN180, sParamVEN190, sParamVEN210, sParamVEN230, sParamPRO100,
      sParamFIN10, sParamCUS40, sParamFAC80;
  vcl::String vRepresentanteUsuario;
  vcl::String sProgramacao;
  bool bClienteFocus = false;
  // item grid state
  vcl::String sProd, sCodAnt, sCorAnt, sTamAnt, sOrdAnt;
  bool bSetaFoco = false;
  double vTaxa = 0;
  TRecComissoes& RecComissoes() const { return *recComissoes_; }

private:
  void CriaReserva();
  std::vector<vendas::reserva::TItemPedido> ItensParaReserva();
  // ---- the dataset's events and field checks (bound in FormCreate)
  void TbItensBeforeInsert(vcl::TDataSet* DataSet);
  void TbItensAfterInsert(vcl::TDataSet* DataSet);
  void TbItensBeforePost(vcl::TDataSet* DataSet);
  void TbItensAfterScroll(vcl::TDataSet* DataSet);
  void TbItensCodigoValidate(vcl::TField* Sender);
  void TbItensCorValidate(vcl::TField* Sender);
  void TbItensTamValidate(vcl::TField* Sender);
  void TbItensOrdemValidate(vcl::TField* Sender);
  void ValidaExpedicao(vcl::TField* campo, const vcl::String& anterior, const char* mensagem);
  void Validadores(bool ligados);

  // helpers
  int Mensagem(const vcl::String& texto, unsigned flags);
  vcl::TEdit* Vencimento(int i) const;
  bool Carregando() const;
  bool PedidoGravado() const;
  void PostaEEdita();
  void CarregaCliente(bool defaults);
  void CarregaItens(const void* consulta);
  void LinhaDoProduto(bool digitado);
  void AbreGrade(bool editavel);
  double DescontoDosCampos();
  bool DescontosValidos();
  bool VencimentosValidos();
  void GravaCabecalho(const vcl::String& numero, bool novo);
  std::set<vcl::String> ProdutosComCertificado();
  void LiberaLock();

  std::unique_ptr<TRecComissoes> recComissoes_;
  bool vivo_ = true;
  bool pedidoNovo_ = false;  // the order on screen was not stored when it was opened
  bool carregando_ = false;
  bool avisoFIN10_ = false;
  std::map<vcl::String, vcl::String> classesFiscais_;  // product -> PRODUTO.CODFIS, as read with the lines  // the configuration error of parameter FIN 10 was shown
};
