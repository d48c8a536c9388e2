// "Análise de Vendas": per product of one or more collections, what the orders sold against stock,
// production, shipping and purchases, with the need per colour and size; the production programme
// typed or filled from the need, the grade or the sales; production orders with their workshop
// shipments and sector steps, and purchase requests generated from it.
#pragma once

#include <map>
#include <vector>

#include "Analise/AnaliseRegras.h"
#include "vcl/dbgrids.h"
#include "vcl/forms.h"
#include "vcl/grids.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TColumn;
class TCheckBox;
class TClientDataSet;
class TEdit;
class TMenuItem;
class TPageControl;
class TRadioButton;
class TRadioGroup;
class TSpeedButton;
class TStringGrid;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmVenAnalisePed : public vcl::TForm {
public:
  explicit TfmVenAnalisePed(vcl::TComponent* AOwner);
  ~TfmVenAnalisePed() override;

  // Filters.
  vcl::TEdit *EdtColecao, *EdtDeposito, *EdtGrupo, *EdtMarca, *edtLinha, *EdtFamilia, *EdtProduto, *EdtTipo,
      *EdtProjecao;
  TPesquisa *PqColecao, *PqDeposito, *PqGrupo, *PqMarca, *pqLinha, *PqFamilia, *PqProduto, *PqTipo, *PqProjecao;
  TVXDateEdit *DtEmiIni, *DtEmiFim, *DtEntIni, *DtEntFim;
  vcl::TRadioButton *rbEntrega, *rbFatura;
  vcl::TRadioGroup *RgSituacao, *rgBuscar;
  vcl::TCheckBox *CbVarejo, *cbEstoqueMin;
  // List, totals and commands.
  vcl::TClientDataSet *tbProdutos, *TbProg, *TbDist, *TbProj, *TbConsumo;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  TVXDBGrid* VXDBGrid1;
  vcl::TEdit *EdtTotPed, *EdtTotNec, *EdtTotalProg;
  vcl::TBitBtn *btnExecutaSQL, *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BtnFechar, *btAplicarDistGrade;
  // Grids.
  vcl::TPageControl *PageControl1, *PageControl2, *PageControl3;
  vcl::TStringGrid *StgNecess, *StgPedido, *StgEstoque, *StgProducao, *StgExpedicao, *StgCompra, *stgEstoqMin,
      *StgProgOF, *StgDistGrade, *StgProjecao, *StgDisp;
  // Projection settings.
  vcl::TEdit* EdtNumProj;
  TVXDateEdit* EdtDtProj;
  // Production-order settings.
  vcl::TEdit *EdtCodPer, *EdtTipoOP;
  TPesquisa *PqPeriodo, *PqTipoOP;
  TVXDateEdit *EdtDtIni, *EdtDtFim;

  vcl::String sParamFAC20, sParamFAC40, sParamFAC80, sParamVEN20, sParamPCP150, sSetorPlanejamento;
  double vgQtdeTotal = 0;

  void BuscaProdutos();
  void MontaGrade(const vcl::String& codigo);
  void PreencheGrade(const vcl::String& codigo);
  void GravaProgramacao();
  bool BloqueadoProducao(const vcl::String& codigo);
  void GeraFaccao(const vcl::String& numero, const vcl::String& codigo);

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void PqListaFechaPesquisa(vcl::TObject* Sender);
  void PqUnicoFechaPesquisa(vcl::TObject* Sender);
  void LimpaListaClick(vcl::TObject* Sender);
  void btnExecutaSQLClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void StgProgOFExit(vcl::TObject* Sender);
  void StgProgOFKeyPress(vcl::TObject* Sender, char32_t& Key);
  void StgNecessSelectCell(vcl::TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void GradeDrawCell(vcl::TObject* Sender, int ACol, int ARow, const vcl::TRect& Rect, vcl::TGridDrawState State);
  void VXDBGrid1DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);
  void AplicarpProduoProduto1Click(vcl::TObject* Sender);
  void GerarOPcombasenaNecessidadePerc1Click(vcl::TObject* Sender);
  void GerarOPcombasenaQuantdaGrade1Click(vcl::TObject* Sender);
  void GerarOPcombasenaProjeo1Click(vcl::TObject* Sender);
  void GerarOPCombasenasVendas1Click(vcl::TObject* Sender);
  void ZerarProgramao1Click(vcl::TObject* Sender);
  void ComBasenaNecessidade2Click(vcl::TObject* Sender);
  void InserirObservacao1Click(vcl::TObject* Sender);
  void btAplicarDistGradeClick(vcl::TObject* Sender);
  // Projection.
  void GravaProjecaoGrade();
  void StgProjecaoExit(vcl::TObject* Sender);
  void StgProjecaoKeyPress(vcl::TObject* Sender, char32_t& Key);
  void ProjetarComBaseNaVozuvTodosClick(vcl::TObject* Sender);
  void ComBaseNaVozuvSaldoTodososProdutos1Click(vcl::TObject* Sender);
  void CombasenaProjeo1Click(vcl::TObject* Sender);
  void Combasenanecessidade1Click(vcl::TObject* Sender);
  void GerarprojeoporColeo1Click(vcl::TObject* Sender);
  void GerarprojeoporquantnoProduto1Click(vcl::TObject* Sender);
  void GerarProjeoSobreoSaldodoProduto1Click(vcl::TObject* Sender);
  void ZerarProjeo1Click(vcl::TObject* Sender);
  void Agruparnecessidadenestacor1Click(vcl::TObject* Sender);
  void Adicionarquantidade1Click(vcl::TObject* Sender);
  void GerarOPcombase1Click(vcl::TObject* Sender);
  void GerarOPcomBasenaProjeoTodososprodutos1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void Gera_Consumos();
  void MontaGradeCor(const vcl::String& codigo);
  void StgDispDrawCell(vcl::TObject* Sender, int ACol, int ARow, const vcl::TRect& Rect, vcl::TGridDrawState State);
  void GerarOPcombasenoPercdaVozuv1Click(vcl::TObject* Sender);

private:
  struct TLinha {
    vcl::String Cor, Tam;
    analise::TQuantidades Q;
    double Bai = 0, Plan = 0, Tin = 0, Proj = 0, Indice = 0;
  };
  std::map<vcl::String, std::vector<TLinha>> linhas_;  // product query rows by product
  std::vector<vcl::String> cores_, tamanhos_;         // of the product the grids show
  vcl::String produtoGrade_;
  void Sobre(const vcl::String& codigo);
  int Mensagem(const vcl::String& texto, unsigned flags);
  void LimpaValores(vcl::TStringGrid* g, int primeiraColuna);
  std::vector<std::vector<int>> GradePadrao(const vcl::String& codigo);
  void Programa(const std::vector<std::vector<int>>& valores);
  int Inteiro(vcl::TStringGrid* g, int col, int row) const;
  void TotalProjecao();
  void Projeta(const std::vector<std::vector<int>>& valores);
  void ProjetaPercVozuv(int quantidade, bool descontaNecessidade);
  void DistribuiQuantidadeGrade(int quantidade);
  template <class F>
  void ParaTodos(F f);
  // Quantities of a colour and size of the current product, whole numbers where the screen reads them so.
  struct TDadosCorTam {
    double totPedTam = 0, totPedCor = 0, producao = 0, planejado = 0, grade = 0, gradeCor = 0, produzido = 0,
           projecao = 0, estoque = 0, compra = 0, expedicao = 0, pedido = 0;
  };
  TDadosCorTam DadosCorTam(const vcl::String& cor, const vcl::String& tam, const std::map<vcl::String, double>& grade);
  std::map<vcl::String, double> GradePercentual(const vcl::String& codigo);
  bool bOFProjecao = false;
};
