// "Desdobramento de Duplicatas": the open balance of one or more titles of one customer replaced by
// new instalments, generated from a payment condition, day counts or a day of the month, or typed
// row by row. Saving writes every instalment and closes the source titles in one operation.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXCurrEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TEdit;
class TStringGrid;
}  // namespace vcl

class TfmDesdobraDup : public vcl::TForm {
public:
  explicit TfmDesdobraDup(vcl::TComponent* AOwner);
  // NumeroDup is published: the receivables screen sets it by name.
  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;

  vcl::TEdit *edtNrParcelas, *edtDia, *edtTaxa, *EdtCondicao;
  vcl::TCheckBox* cbJComp;
  vcl::TStringGrid* stgDup;
  TVXCurrEdit *EdtValor, *EdtSoma, *EdtDiferenca;
  vcl::TBitBtn *BitBtn2, *btn_grava, *BitBtn1;

  // The titles to split: their numbers quoted and separated by commas.
  vcl::String NumeroDup;
  double vValDup = 0, vJurosComp = 0, vTaxa = 0;
  vcl::String sgBanco, sgClasse, sgHistorico, sgSituacao;

  void FormShow(vcl::TObject* Sender);
  void EdtCondicaoExit(vcl::TObject* Sender);
  void cbJCompClick(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void stgDupExit(vcl::TObject* Sender);
  void btn_gravaClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);

  // Sums the rows into "Valor Desdobrado" and "Saldo p/ Desdobrar".
  void Soma();

private:
  std::vector<vcl::String> Numeros() const;
  int Mensagem(const vcl::String& texto, unsigned flags);
};

VX_LAYOUT_DECLARE(TfmDesdobraDup)
