// Colour combinations of one product ("Combinações"): per line a component of the garment and its
// colour in each product colour; storing, copying a line, duplicating onto another product, printing.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
class TPesquisa;
namespace vcl {
class TEdit;
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TPopupMenu;
class TMenuItem;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmCadCombina : public vcl::TForm {
 public:
  explicit TFmCadCombina(vcl::TComponent* AOwner);

  vcl::TEdit *EdtCodigo, *EdtDescricao;
  TVXDBGrid* DBGrid1;
  vcl::TClientDataSet* tbComb;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem* Duplicaritem1;
  vcl::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn8;
  TPesquisa *PqCores, *pqParte, *pqMalha, *pqMalha2, *PqApl;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodigoChange(vcl::TObject* Sender);
  void EdtCodigoExit(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void Duplicaritem1Click(vcl::TObject* Sender);

  void BuscaCombinacoes();
  int ProximaOrdem();

 private:
  vcl::String Produto() const;
  int Mensagem(const vcl::String& texto, unsigned flags);
  void tbCombBeforePost(vcl::TDataSet* d);
  int proximaOrdem_ = 1;
};
