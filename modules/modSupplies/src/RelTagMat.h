// "Geração de Etiquetas p/ Materiais": the tags of a material's colours laid out on label rows (up
// to four tags side by side) and printed through the tag type's template.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
namespace vcl {
class TCheckBox;
class TClientDataSet;
class TEdit;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelTagMat : public vcl::TForm {
public:
  explicit TfmRelTagMat(vcl::TComponent* AOwner);
  vcl::TEdit *EdtCodPro, *EdtDescProd, *EdtCodFor, *EdtNomeFor, *EdtCodTag, *edtNomeTag, *EdtQtdeTag, *EdtCol;
  vcl::TEdit *EdtLote, *EdtPesoLiq, *EdtPeso, *EdtObs;
  vcl::TCheckBox* cbGrafica;
  TPesquisa *PqMaterial, *PqFornecedor, *PqTag;
  vcl::TClientDataSet *TbmTag, *TbmMascara;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport = nullptr;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodProChange(vcl::TObject* Sender);
  void EdtCodProExit(vcl::TObject* Sender);
  void EdtCodForChange(vcl::TObject* Sender);
  void EdtCodTagChange(vcl::TObject* Sender);
  void EdtColChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtConfirmarClick(vcl::TObject* Sender);
  void BtImprimirClick(vcl::TObject* Sender);
  void BtLimparClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
  // The label table, empty, with the columns of the number of tags side by side.
  void CriaMascara();

private:
  int Colunas() const;
};

VX_LAYOUT_DECLARE(TfmRelTagMat)
