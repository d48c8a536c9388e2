// "Vendas - Cadastro de Pedidos": the sales order entered product by product as a grid of quantities
// by colour (rows) and size (columns). Opening, loading with the edit lock, the header and its checks,
// the colour-by-size grid with the stock grid and packs, the line list, deletions and the save.
//
// The lines of the order are held by the screen (grade::TLinhasPedido) from loading until "&Gravar",
// which writes header and lines in one operation; "&Cancelar" and closing leave the database as it was.
//
// Other code drives it by component name: the form "fmVenPedidoGrade", "txtNum_Ped" with its exit
// handler, "stgGrade", "StgEstoque", "EdtQtdeItem", "Edt_Tot" (the quantity distribution dialog).
#pragma once

#include <memory>
#include <vector>

#include "Grade/GradePedido.h"
#include "Grade/LinhasGrade.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TRecComissoes;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TEdit;
class TLabel;
class TMemo;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TStringGrid;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmVenPedidoGrade : public vcl::TForm, public grade::IGradePedido {
public:
  explicit TfmVenPedidoGrade(vcl::TComponent* AOwner);
  ~TfmVenPedidoGrade() override;

  // ---- pages and panels
  vcl::TPageControl* PageControl5;
  vcl::TTabSheet *TabSheet1, *TabSheet21, *TabSheet22;
  vcl::TPanel *Pnl_manut, *pnlDigitaItens, *PnlGradeEst, *PnlGradeItem, *pnlTotalItens;
  // ---- header
  vcl::TEdit *txtNum_Ped, *txtCod_Cliente, *EdtNomeCliente, *txtCod_Rep, *txtRepresentante, *EdtCom1, *EdtCom2,
      *edt_transpor, *Edt_DescTranpo, *edt_Redesp, *EdtNomeRedesp, *EdtFrete, *txtNum_Ped_cli, *EdtArtCli, *EdtRis,
      *edt_prazoent, *edt_DescPraEntreg, *EdtNota, *edtMotivo, *edtDescMotivo, *edt_tabpreco, *EdtDescReg, *EdtDesc1,
      *EdtDesc2, *EdtDesc3, *EdtDesc4, *edt_descon, *EdtDescValor, *edtBonif, *EdtMoeda, *EdtDescMoeda, *EdtSitDup,
      *EdtDescSit, *EdtPercFat, *EdtCodCol, *EdtDesCol, *EdtProg, *EdtPrazoProd, *EdtDescPrazoProd, *EdtTempo;
  std::vector<vcl::TEdit*> Vencimentos;  // edtGVencimento0 .. edtGVencimento19
  vcl::TEdit *edtCEndereco, *edtCCep, *edtCCidade, *edtCEstado, *edtCTelefone, *edtCEmail, *edtCCnpj, *edtCInscricao;
  TVXDateEdit *dtDt_Emi, *edtDigita, *edtVen_Fatura, *EdtEntrega;
  vcl::TComboBox *CbModFrete, *cbModFreteRedes, *CbBloqueio, *CbFinanceiro, *CbPrazo, *CbOrdem;
  vcl::TMemo *MmObs, *MmObsProducao;
  vcl::TLabel* Label2;
  TPesquisa *PqCliente, *PqRepresentante, *PqTransporte, *PqRedesp, *PqPrazo, *PqPrazoProd, *PqCol, *PqSitDup,
      *pqRegiao, *PqProduto, *PqQualidade;
  vcl::TBitBtn *BtnInclui, *btnGrava, *BtnCancela, *bbtn_exclui, *BtSaida;
  // ---- items
  vcl::TEdit *edt_codigo11, *Edt11_descpro, *edt_preco11, *Edtqualidade, *edtDescQualidade, *EdtQtdeItem, *Edt_Tot,
      *edt_qtdDePacks, *EdtDescPack, *Edt11_TotQuant, *Edt11_TotVal, *Edt11_ValLig, *EdtTotPeso;
  vcl::TLabel* lbQtdDePacks;
  vcl::TMemo* MmComplProd;
  vcl::TStringGrid *stgGrade, *StgEstoque, *SgTotalTam, *sgTotalCor;
  vcl::TCheckBox* CbAgrupaPro;
  vcl::TBitBtn *BitBtn10, *BExcluir, *BitBtn7;
  TVXDBGrid* DBGrid1;
  vcl::TClientDataSet* QryItens;
  vcl::TDataSource* DsItens;
  vcl::TPopupMenu *PmSortido, *PmItem;
  vcl::TMenuItem *SortirQuantidade1, *DistribuirQuantidadesDisponibilidadedeEstoque1, *LimparOrdenao1, *Ordem1,
      *AlterarDatadeEntrega1;

  // ---- opening, loading, clearing (VenPedidoGrade.cpp)
  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void PageControl5Change(vcl::TObject* Sender);
  void txtNum_PedExit(vcl::TObject* Sender);
  void Atualiza_Pedido();
  void LimpaPedido();
  void BtnIncluiClick(vcl::TObject* Sender);
  void BtnCancelaClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  // ---- header fields
  void txtCod_ClienteChange(vcl::TObject* Sender);
  void txtCod_ClienteExit(vcl::TObject* Sender);
  void PqClienteFechaPesquisa(vcl::TObject* Sender);
  void txtCod_RepChange(vcl::TObject* Sender);
  void txtCod_RepExit(vcl::TObject* Sender);
  void edt_transporChange(vcl::TObject* Sender);
  void edt_transporExit(vcl::TObject* Sender);
  void edt_RedespChange(vcl::TObject* Sender);
  void edt_RedespExit(vcl::TObject* Sender);
  void edt_prazoentChange(vcl::TObject* Sender);
  void edt_prazoentExit(vcl::TObject* Sender);
  void EdtPrazoProdChange(vcl::TObject* Sender);
  void EdtPrazoProdExit(vcl::TObject* Sender);
  void EdtCodColChange(vcl::TObject* Sender);
  void EdtCodColExit(vcl::TObject* Sender);
  void EdtSitDupChange(vcl::TObject* Sender);
  void EdtSitDupExit(vcl::TObject* Sender);
  void edt_tabprecoChange(vcl::TObject* Sender);
  void EdtMoedaChange(vcl::TObject* Sender);
  void EdtDescExit(vcl::TObject* Sender);
  void dtDt_EmiExit(vcl::TObject* Sender);
  void edtVen_FaturaExit(vcl::TObject* Sender);
  void EdtEntregaExit(vcl::TObject* Sender);
  void txtNum_Ped_cliExit(vcl::TObject* Sender);
  void bbtn_excluiClick(vcl::TObject* Sender);
  // ---- the save (VenPedidoGradeGrava.cpp)
  void btnGravaClick(vcl::TObject* Sender);

  // ---- the colour-by-size grid and the line list (VenPedidoGradeItens.cpp)
  void edt_codigo11Change(vcl::TObject* Sender);
  void edt_codigo11KeyPress(vcl::TObject* Sender, char32_t& Key);
  void edt_codigo11Exit(vcl::TObject* Sender);
  void EdtqualidadeChange(vcl::TObject* Sender);
  void edtQualidadeExit(vcl::TObject* Sender);
  void MontaGrade(const vcl::String& Produto);
  void EditaGrade();
  void PreencheQuantidadesGrade();
  void PreencheGradeEstoque();
  void PreencheGradeTotal() override;
  void LimpaGrade();
  void stgGradeKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void stgGradeKeyPress(vcl::TObject* Sender, char32_t& Key);
  void stgGradeExit(vcl::TObject* Sender);
  void stgGradeMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  double QuantidadePendente(const vcl::String& Pedido, const vcl::String& Produto, const vcl::String& Tipo,
                            const vcl::String& Tamanho, const vcl::String& Cor);
  void BitBtn10Click(vcl::TObject* Sender);
  bool GradeIgualPadrao();
  void GravaItem();
  void ConsultaItens();
  void CbAgrupaProClick(vcl::TObject* Sender);
  void BExcluirClick(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void SortirQuantidade1Click(vcl::TObject* Sender);
  void DistribuirQuantidadesDisponibilidadedeEstoque1Click(vcl::TObject* Sender);
  void LimparOrdenao1Click(vcl::TObject* Sender);
  void Ordem1Click(vcl::TObject* Sender);
  void AlterarDatadeEntrega1Click(vcl::TObject* Sender);
  void AtualizaTotais();

  // ---- attendance report and colour combinations (VenPedidoGradeAtend.cpp)
  vcl::TClientDataSet *qryAtend, *TbComb;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  vcl::TBitBtn* BtnAtendimento;
  // One row per product of the order's collection and size of its band (every position): this order,
  // all orders of kind "P" and of kind "F" of the collection and delivery period, production orders of
  // the period and stock (QTD, PT_QTD, PF_QTD, P_QTD, E_QTD; null without quantity).
  void ConsultaAtendimento(const vcl::String& numero);
  void BtnAtendimentoClick(vcl::TObject* Sender);
  void Cria_Combinacao();
  // The product's colour combinations, five colours per row of TbComb.
  void Pega_Combinacao(const vcl::String& codigo);

  // The order's lines as held until the save.
  grade::TLinhasPedido& Linhas() { return linhas_; }

  // ---- company parameters read at creation
  vcl::String sParamVEN10, sParamVEN20, sParamVEN90, sParamVEN120, sParamVEN130, sParamVEN140, sParamVEN160,
      sParamVEN170, sParamVEN180, sParamVEN200, sParamVEN210, sParamVEN220, sParamFAT30, sParamFAT160, sParamFIN10;
  vcl::String sRepUsuario, sProgSetor, sOrdemCorGrade;
  double vValorOrig = 0;
  vcl::TDateTime dtEntrada = 0;
  bool bCalcComissao = false, bValidaColecao = false;
  std::vector<std::vector<double>> GradeFaturado;  // [col][row]: the stored invoiced quantity of a cell

private:
  int Mensagem(const vcl::String& texto, unsigned flags);
  bool PedidoGravado() const;
  void NovoPedidoPadroes();
  void LeLinhas(const vcl::String& numero);
  void Distribui(grade::TTipoSortimento tipo);
  vcl::String Condicao() const;
  void PoeCondicao(const vcl::String& condicao);
  void GravaPedido(const vcl::String& numero);
  void LiberaLock();

  grade::TLinhasPedido linhas_;
  std::unique_ptr<TRecComissoes> recComissoes_;
  bool vivo_ = true;
  bool pedidoNovo_ = false;
  bool carregando_ = false;
};
