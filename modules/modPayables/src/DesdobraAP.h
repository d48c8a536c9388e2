// "Desdobramento de Duplicatas": replaces the titles of the maintenance by period's working list by
// instalments whose values add up to their open balance; opened by that screen with the titles' keys.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXCurrEdit;
namespace vcl {
class TBitBtn;
class TEdit;
class TStringGrid;
}  // namespace vcl

class TfmDesdobraAP : public vcl::TForm {
public:
  explicit TfmDesdobraAP(vcl::TComponent* AOwner);
  ~TfmDesdobraAP() override;

  // The source titles: quoted keys (number + company suffix) separated by ",".
  vcl::String NumeroDup;
  vcl::String sBanco, sClasse, sHistorico, sSituacao;

  vcl::TEdit *edtNrParcelas, *edtDia, *EdtObs;
  vcl::TBitBtn *btGerar, *btn_grava, *BitBtn1;
  TVXCurrEdit *EdtValDup, *EdtSomaDup, *EdtValSaldo;
  vcl::TStringGrid* stgDup;

  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtDiaExit(vcl::TObject* Sender);
  void btGerarClick(vcl::TObject* Sender);
  void btn_gravaClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void stgDupExit(vcl::TObject* Sender);
  // The sum of the rows and the part still to distribute.
  void SomaDuplicatas();

private:
  double vValDup = 0;
};

extern TfmDesdobraAP* fmDesdobraAP;

VX_LAYOUT_DECLARE(TfmDesdobraAP)
