// Print colourways of the current product ("Cadastro de Cores de Estampa"): per print, the ink of
// every layer per frame, background and position; storing, deleting and copying them.
#pragma once

#include "Fichas/Estampas.h"
#include "vcl/forms.h"

class TVXDBGrid;
class TVXQuery;
class TPesquisa;
namespace vcl {
class TEdit;
class TMemo;
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TPageControl;
class TTabSheet;
class TPopupMenu;
class TMenuItem;
class TImage;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmCadEstCor : public vcl::TForm {
 public:
  explicit TfmCadEstCor(vcl::TComponent* AOwner);

  vcl::TEdit *EdtCodPro, *EdtDesPro, *EdtCodEst, *EdtDescEst;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabCores, *TabQuadros, *TabObs, *TabEstampas, *TabConsumos;
  TVXDBGrid* DBGrid2;
  vcl::TClientDataSet* TbConsumo;
  vcl::TMenuItem* Duplicar1;
  TPesquisa *PqEst, *PqMed, *PqMat, *PqCorMat, *PqDupCorProd;
  vcl::TEdit* edtCodEstampa;
  vcl::TClientDataSet* tbEstampa;
  vcl::TBitBtn *btnIncluirEstampa, *btnExcluirEstampa;
  TVXDBGrid *DBGrid, *DBGrid1;
  vcl::TClientDataSet* TbEstCor;
  TVXQuery* qryQuadro;
  vcl::TMemo* Memo1;
  vcl::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem *Duplicar2, *ImportarCores1, *ExcluirTodasasCores1;
  TPesquisa *PqProduto, *PqEstampa, *PqParte, *PqQuadro, *PqCor, *PqCorProd;
  // The colourway sheet, the import of another product's prints, the prints' pictures.
  vcl::TBitBtn *btnImprimir, *btImpEstampas, *btnImgEstampa;
  TPesquisa *PqProdutoImp, *PqEsta;
  vcl::TEdit* edtDescEstampa;
  vcl::TClientDataSet* tbRel;
  vcl::TImage* Image1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodProChange(vcl::TObject* Sender);
  void EdtCodProExit(vcl::TObject* Sender);
  void EdtCodEstChange(vcl::TObject* Sender);
  void EdtCodEstExit(vcl::TObject* Sender);
  void DBGridKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGridDblClick(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void PqEstampaFechaPesquisa(vcl::TObject* Sender);
  void PqGradeFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void Duplicar2Click(vcl::TObject* Sender);
  void ImportarCores1Click(vcl::TObject* Sender);
  void ExcluirTodasasCores1Click(vcl::TObject* Sender);
  void btnIncluirEstampaClick(vcl::TObject* Sender);
  void DBGrid2KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqConsumoFechaPesquisa(vcl::TObject* Sender);
  void Duplicar1Click(vcl::TObject* Sender);
  void PqDupCorProdFechaPesquisa(vcl::TObject* Sender);
  // The product's print material consumption (page "Consumos").
  void FiltraConsumos();
  void btnExcluirEstampaClick(vcl::TObject* Sender);
  // The prints the product carries (page "Estampas").
  void CarregaEstampas();

  void btnImprimirClick(vcl::TObject* Sender);
  void btImpEstampasClick(vcl::TObject* Sender);
  void PqProdutoImpFechaPesquisa(vcl::TObject* Sender);
  void btnImgEstampaClick(vcl::TObject* Sender);
  void edtCodEstampaChange(vcl::TObject* Sender);
  void PqEstaFechaPesquisa(vcl::TObject* Sender);

  void FiltraCores();
  void FiltraQuadro();
  void FiltraEstampasComQuadro();

 private:
  vcl::String Produto() const;
  vcl::String Estampa() const;
  int Mensagem(const vcl::String& texto, unsigned flags);
  void TbEstCorBeforePost(vcl::TDataSet* d);
  void Anexa(const Fichas::LinhaEstampa& l);
  void MostraQuadro();
  vcl::String FProduto, FEstampa;
};
