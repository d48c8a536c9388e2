// Part colours per colourway ("Cadastro de combinações de cores por parte"):
// every part of the product's flow against every product colour, the colour of
// the part in that colourway, a composition text and a picture; storing,
// applying a picture or composition to all rows, printing.
#pragma once

#include <set>

#include "vcl/dbgrids.h"
#include "vcl/forms.h"

class TVXDBGrid;
class TPesquisa;
namespace vcl {
class TEdit;
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TImage;
class TMenuItem;
class TOpenDialog;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmCadCorParte : public vcl::TForm {
 public:
  explicit TfmCadCorParte(vcl::TComponent* AOwner);

  vcl::TEdit *EdtCodPro, *EdtDescProd;
  TVXDBGrid* DBGrid1;
  vcl::TClientDataSet* tbCores;
  vcl::TImage* Image1;
  vcl::TMenuItem *AdicionarImagem1, *AplicarImagem1, *AplicarComposicao1;
  vcl::TBitBtn *BtGravar, *BtCancelar, *BtImprimir, *BtFechar;
  TPesquisa *PqProduto, *pqCor;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  vcl::TOpenDialog* OpenDialog1 = nullptr;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodProChange(vcl::TObject* Sender);
  void EdtCodProExit(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void pqCorFechaPesquisa(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid1DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                             vcl::TGridDrawState State);
  void AdicionarImagem1Click(vcl::TObject* Sender);
  void AplicarImagem1Click(vcl::TObject* Sender);
  void AplicarComposicao1Click(vcl::TObject* Sender);
  void BtGravarClick(vcl::TObject* Sender);
  void BtCancelarClick(vcl::TObject* Sender);
  void BtImprimirClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);

  void BuscaDados();
  void GravaDados();
  void ExibirImagem();

 private:
  vcl::String Produto() const;
  int Mensagem(const vcl::String& texto, unsigned flags);
  void Vazio();
  void AplicaATodos(const char* campo);
  std::set<vcl::String> lPartes;
};
