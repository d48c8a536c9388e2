// "Cadastro de Produtos": the product master row on the shared Tabela.tbProduto, its colour list and
// size range, and on confirmation its stock-item grade, default price row and audit row.
#pragma once

#include <vector>

#include "Funcoes/BarraTexto.h"
#include "Produtos/CampoBusca.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"

namespace vcl {
class TBitBtn;
class TClientDataSet;
class TColorDialog;
class TDBRichEdit;
class TImage;
class TOpenDialog;
class TSpeedButton;
class TDataSource;
class TDBComboBox;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDataSet;
class TEdit;
class TMemo;
class TCheckBox;
class TGroupBox;
class TPageControl;
class TPanel;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl
class TPesquisa;
class TVXQuery;

class TfmProdutoCod : public vcl::TForm {
public:
  explicit TfmProdutoCod(vcl::TComponent* AOwner);
  ~TfmProdutoCod() override;

  vcl::TPageControl* PageControl2;
  vcl::TTabSheet *TabSheet1, *TabSheet3, *TabSheet9, *TabSheet2, *tabDocumentos;
  vcl::TPanel *PainelDados, *PainelCampos, *pnlCodigo, *pnlGrupo, *pnlMarca, *pnlLinha, *PanelCol, *pnlFamilia,
      *PnlEtiq, *Panel_Cliente, *Panel_Fornecedor, *Panel_Estilista, *Panel_Comp, *PanelMedidas, *PanelCorTam;
  vcl::TPanel *PainelTrib, *pnDadosECom, *PainelObs, *PainelArquivos, *PainelImagem;
  vcl::TGroupBox *GbAtivo, *GbFaixa, *GbCor, *GbImagem;
  vcl::TDBEdit *DBcodigo, *DBEdtDescricao, *DBEdtGrupo, *DBEdtMarca, *DBEdtLinha, *DBEdtColecao, *DBEdtFamilia,
      *DBEdtEtiqueta, *DBEdtUnidade, *DBEdtUniVozuv, *DBEdtPeso, *DBEdtPesoTalhado, *DBEdtCusto, *EdtCodFis,
      *DBSped, *EdtCodFaixa;
  vcl::TDBComboBox* CbStatus;
  vcl::TDBCheckBox *CbEstoque, *CbAtivo;
  vcl::TEdit *EdtDesFaixa, *EdtCodCor, *EdtDescCor, *EdtEstoque;
  vcl::TDBGrid* DBGrid2;
  vcl::TClientDataSet *TbCor, *tbGrade;
  TVXQuery *QryPaIten, *QryCor;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  vcl::TDataSource* DsCor;
  TPesquisa *PqProdutoT, *PqFaixa, *PqCor1;
  // The classifying fields of "Dados Gerais": their searches and descriptions.
  vcl::TDBEdit *DBEdtCliente, *DBEdtFornecedor, *DBEdtEstilista, *DBEdtModelista, *DBEdtLocal;
  TPesquisa *PqGrupo, *PqMarca, *Pqlinha, *PqColecao, *pqFamilia, *pqEtiqueta, *PqCliente, *PqFornecedor,
      *PqEstilista, *PqModelista, *PqLocal;
  vcl::TEdit *DbDescGrupo, *DbDescMArca, *DBDescLinha, *DBDescColecao, *dbDescFamilia, *DBDescEtiqueta,
      *EdtNomeCliente, *EdtNomeFor;
  vcl::TPanel *PainelControle, *Painelconfirma;
  vcl::TBitBtn *Btincluir, *BtnAltera, *BitBtn9, *BitBtn13, *BtExcluir, *BtSaida, *btconfirma, *SbDesiste, *BitBtn1, *BitBtn2, *BitBtn7, *BitBtn4, *BitBtn6,
      *BitBtn8, *BitBtn5, *BitBtn12;
  vcl::TBitBtn *BitBtn10, *BitBtn11;
  vcl::TEdit *edtDEMetaTit, *edtDEMetaDesc, *edtDEDetalhe, *edtDEModelagem, *edtDEMetaPChave, *edtDEMarca,
      *edtDEGAnyMarket, *edtDEGTabMedidas;
  vcl::TMemo* mmDEDescDetalhada;
  vcl::TCheckBox* cbDEIntMarketplace;
  vcl::TDBEdit *EdtCodICMS, *EdtCodIPI, *EdtCodPIS, *EdtCodCOFINS;
  vcl::TEdit *EdtDescFiscal, *EdtNCM, *EdtDescICMS, *EdtDescIPI, *EdtDescPIS, *EdtDescCOFINS, *DBDescSped;
  TPesquisa *PqClsFiscal, *PqTribICMS, *PqTribIPI, *PqTribPIS, *PqTribCOFINS, *pqSped;
  vcl::TDBComboBox *CbOrigem, *CbTributacao;
  vcl::TDBGrid* dbgInstrucao;
  vcl::TMemo* MMObsInstrucao;
  vcl::TClientDataSet* TbProduto2;
  TPesquisa* PqInstrucao;
  TVXQuery *QryEtp, *QryComb, *QryCombParte, *QryMov, *QryTempos, *QryMaq, *QryMicroOper;
  vcl::TClientDataSet *tbFluxos, *TbCons;
  // The technical sheet's label composition per part and colour, and the product's subcontractors.
  TVXQuery *QryEtq, *QryTerceiros;
  vcl::TDBEdit* DBCodigo2;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtConfirmaClick(vcl::TObject* Sender);
  void SbDesisteClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BitBtn9Click(vcl::TObject* Sender);
  void BitBtn13Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void BitBtn12Click(vcl::TObject* Sender);
  void BitBtn10Click(vcl::TObject* Sender);
  void BitBtn11Click(vcl::TObject* Sender);
  void CampoChange(vcl::TObject* Sender);
  void CampoExit(vcl::TObject* Sender);
  void PesquisaFecha(vcl::TObject* Sender);
  void TribChange(vcl::TObject* Sender);
  void TribExit(vcl::TObject* Sender);
  void PqTribFechaPesquisa(vcl::TObject* Sender);
  void EdtCodFisChange(vcl::TObject* Sender);
  void EdtCodFisExit(vcl::TObject* Sender);
  void DBSpedChange(vcl::TObject* Sender);
  void DBSpedExit(vcl::TObject* Sender);
  void DBSpedKeyPress(vcl::TObject* Sender, char32_t& Key);
  void CbOrigemExit(vcl::TObject* Sender);
  void dbgINSTRUCAOKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void pqINSTRUCAOFechaPesquisa(vcl::TObject* Sender);
  void TbProduto2AfterDelete(vcl::TDataSet* DataSet);
  void TbProduto2AfterScroll(vcl::TDataSet* DataSet);

  // The instructions and history of the shown product; their rows written for the code; the
  // current instruction row completed from the register.
  void BuscaInstrucao();
  void GravaInstrucao(const vcl::String& codigo);
  void InsereInfoGridINSTRUCAO();

  // The technical sheet's sets of the product's prints, combinations, flows and sample route.
  void Busca_Estampas();
  void Busca_Comb();
  void Busca_CombParte();
  void Busca_Fluxo();
  void Busca_FluxoAmostra();
  void Busca_Consumos();
  void Busca_Tempos();
  void Comp_Etq();
  void BuscaTerceiros();
  // The print pictures follow the print list: the picture row of the print the list stands on.
  void QryEtpAfterScroll(vcl::TDataSet* DataSet);
  // Template variables: the user's name, the history's text; any other name reads as empty.
  void prReportUnknownVariable(vcl::TObject* Sender, const vcl::String& VarName, vcl::Variant& Value,
                               bool& IsProcessed);
  // A reference another product already has is kept only when the user says so.
  void DBCodigo2Exit(vcl::TObject* Sender);
  void SpeedButton5Click(vcl::TObject* Sender);
  void SpeedButton6Click(vcl::TObject* Sender);
  void SpeedButton3Click(vcl::TObject* Sender);
  void SpeedButton4Click(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void DBcodigoChange(vcl::TObject* Sender);
  void DBcodigoEnter(vcl::TObject* Sender);
  void DBcodigoExit(vcl::TObject* Sender);
  void EdtCodCorChange(vcl::TObject* Sender);
  void EdtCodCorExit(vcl::TObject* Sender);
  void PqCor1FechaPesquisa(vcl::TObject* Sender);
  void DBGrid2KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void EdtCodFaixaChange(vcl::TObject* Sender);
  void EdtCodFaixaExit(vcl::TObject* Sender);
  // Restricts the size-range search to the ranges that hold every size the product already uses.
  void Mostra_Faixa();
  void PqFaixaFechaPesquisa(vcl::TObject* Sender);

  // Photo, drawing, documents and measures of the product.
  vcl::TImage *Image1, *Image2, *imgObs;
  vcl::TSpeedButton *SpeedButton1, *SpeedButton2, *spbIncluirArquivo, *spbExcluirArquivo;
  vcl::TDBGrid* DBGrid1;
  vcl::TClientDataSet *tbArquivos, *TbImagens, *TbMedidas;
  vcl::TBitBtn* BitBtn3;
  vcl::TOpenDialog *OpenDialog1 = nullptr, *dlgDoc = nullptr;
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void Image1DblClick(vcl::TObject* Sender);
  void spbIncluirArquivoClick(vcl::TObject* Sender);
  void spbExcluirArquivoClick(vcl::TObject* Sender);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void PageControl2Change(vcl::TObject* Sender);
  void CarregaDoctos();
  void Carrega_Foto();
  void Carrega_Medidas();

  // The observation editors and their formatting bars (bar i acts on editor i of PageControl1).
  vcl::TPageControl* PageControl1;
  vcl::TDBRichEdit *MMObs, *DBMemo1, *MemoObs, *DBMemo3, *MmHistorico;
  vcl::TColorDialog* ColorDialog1 = nullptr;
  void CarregaFontes();
  // The editor whose selection the bars act on (that of the active page), or nullptr.
  vcl::TDBRichEdit* CurrText() const;
  void AtualizaBarraEdicao();
  void AtivaObservacoes(bool ativo);
  void RichEditRealcaCor(vcl::TDBRichEdit* editor, vcl::TColor cor);
  void DBRichEditRealcaCor(vcl::TDBRichEdit* editor, vcl::TColor cor);
  void MMObsEnter(vcl::TObject* Sender);
  void MMObsExit(vcl::TObject* Sender);
  void MemoObsEnter(vcl::TObject* Sender);
  void MemoObsExit(vcl::TObject* Sender);
  Funcoes::TBarraTexto Barra(int i) const;

  // The colour list from the product's items (with limpa, emptied first).
  void BuscaCores(bool limpa, bool imagens);
  // Whether the colour may leave the product; with mensagens each failing check tells why.
  bool ValidaCor(const vcl::String& cor, bool mensagens);
  // Whether the product may be deleted (nothing refers to it).
  bool Exclui_Produto();
  // The data sets of the technical sheet: the standard grade, the stock items, the material colours.
  void Busca_Grade();
  void Busca_PaIten();
  void Busca_CoresMateriais();
  // The e-commerce texts of the shown product, and their row written for the code.
  void BuscaDadosECommerce();
  void GravaDadosECommerce(const vcl::String& codigo);

private:
  struct TTributo {
    vcl::TDBEdit* edit = nullptr;
    vcl::TEdit* descricao = nullptr;
    TPesquisa* pesquisa = nullptr;
    const char* tipo = "";
  };
  TTributo Tributo(vcl::TObject* Sender) const;
  void CriaInstrucoes();
  bool renumerando_ = false;
  void PreparaObservacoes();
  void MostraImagens();
  vcl::String PastaDocumentos() const;
  void Entrada(bool sim);
  bool Valida();
  void Mensagem(const vcl::String& texto);
  void MostraProduto();
  vcl::String Codigo() const;
  vcl::TForm* AbreLigada(const vcl::String& classe, char direito, bool modal, bool mostra, const vcl::String& tela,
                         const vcl::String& edit, bool sai, const vcl::String& pacote = "modCatalog");
  bool Visivel(int parametro) const;
  vcl::String codigoMostrado_;
  std::vector<Produtos::TCampoBusca> campos_;
  bool congelaCores_ = false;
};
