// The consumption sheet of a product ("Ficha de Consumos do Produto"): the working grid of its lines
// with one colour column per product colour, its storage, costing, import, the push into open
// production orders and the printed sheet.
#pragma once

#include <vector>

#include "Fichas/FichaConsumo.h"
#include "vcl/dbgrids.h"
#include "vcl/forms.h"

class TVXDBGrid;
class TVXQuery;
class TPesquisa;
namespace vcl {
class TEdit;
class TComboBox;
class TCheckBox;
class TBitBtn;
class TClientDataSet;
class TDataSource;
class TDataSet;
class TPopupMenu;
class TMenuItem;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmCadConsumo : public vcl::TForm {
 public:
  explicit TFmCadConsumo(vcl::TComponent* AOwner);

  vcl::TEdit *EdtCodPro, *EdtDescProd, *EdtFaixa, *EdtTam, *EdtCor;
  vcl::TComboBox* CbParte;
  vcl::TCheckBox* CbPrototipo;
  TVXDBGrid* DBGrid;
  vcl::TClientDataSet *TbFt, *TbTemp, *TbFaixa, *tbFluxo, *tbImagens;
  TVXQuery *QryRelatorio, *QryCor, *QryCorProd;
  vcl::TDataSource* DsFT;
  vcl::TPopupMenu* PopupMenu;
  vcl::TMenuItem *SubstituirMaterial1, *InserirnaOF1, *AtualizarOFporcorTodosinsumos1, *Aplicarcorasdemais1,
      *Gravarcombinao1, *BuscarinsumosdaFormaodePreo1;
  vcl::TBitBtn *btGravar2, *BitBtn2, *btnImportar, *BitBtn5, *BitBtn4, *BitBtn3, *BtFechar;
  TPesquisa *PqProduto, *PqMaterial, *PqProdItem, *pqSetor, *PqAplicacao, *PqParte, *PqFaixa, *pqDeposito, *PqCorMat,
      *PqCores, *PqInserirNaOF, *pqDuplica, *PqPreco;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport1;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void EdtCodProChange(vcl::TObject* Sender);
  void EdtCodProExit(vcl::TObject* Sender);
  void EdtFaixaChange(vcl::TObject* Sender);
  void CbParteChange(vcl::TObject* Sender);
  void DBGridKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGridColEnter(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void PqItemFechaPesquisa(vcl::TObject* Sender);
  void PqInserirNaOFFechaPesquisa(vcl::TObject* Sender);
  void pqDuplicaFechaPesquisa(vcl::TObject* Sender);
  void PopupMenuPopup(vcl::TObject* Sender);
  void btGravar21Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void btnImportarClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
  void SubstituirMaterial1Click(vcl::TObject* Sender);
  void InserirnaOF1Click(vcl::TObject* Sender);
  void AtualizarOFporcorTodosinsumos1Click(vcl::TObject* Sender);
  void BuscarinsumosdaFormaodePreo1Click(vcl::TObject* Sender);
  void PqPrecoFechaPesquisa(vcl::TObject* Sender);
  void Aplicarcorasdemais1Click(vcl::TObject* Sender);
  void Gravarcombinao1Click(vcl::TObject* Sender);
  void DBGridTitleClick(vcl::TColumn* Column);
  void DBGridDrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                            vcl::TGridDrawState State);
  void TbFtAfterScroll(vcl::TDataSet* DataSet);

  // Rebuilds the grid: the fixed fields and one colour field per product colour.
  void CriaTabela();
  // Appends the stored lines of a product (of one part) to the grid; novosIds gives them ID 0.
  void BuscaConsumos(const vcl::String& produto, const vcl::String& parte, bool novosIds);
  void InserirConsumoNaOF(bool Todas, const vcl::String& Lista);
  double PrecoFichaTecnica(const vcl::String& produto);
  vcl::String pProdDuplica, pParteDuplica;

 private:
  std::vector<Fichas::LinhaFicha> LinhasDaGrade();
  bool Grava();
  bool PreparaOFs();
  void CarregaPartes();
  void TiraFiltro();
  void PostaEEdita();
  bool ChecaInsumo();
  void ChecaFaixa(vcl::Word& Key);
  bool ChecaCor();
  void MostraDescricaoCor();
  void ImprimeFicha(const vcl::String& chave);
  int Mensagem(const vcl::String& texto, unsigned flags);
  vcl::String Produto() const;
  vcl::TDataSet* Linha();
  std::vector<Fichas::CorProduto> cores_;
  std::vector<vcl::String> sLista;
  vcl::String sParamFAC50;
  vcl::TEdit* campoPesquisa_ = nullptr;
};
