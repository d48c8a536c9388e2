// "Cadastro de Material Substituto": the substitutes of one key item (a material or a product) edited
// in a grid and saved as the key's rows of CONTRATIPO; a second page lists and prints them.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXQuery;
namespace vcl {
class TClientDataSet;
class TDataSet;
class TEdit;
class TPageControl;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmCadContraTipo : public vcl::TForm {
public:
  explicit TFmCadContraTipo(vcl::TComponent* AOwner);
  vcl::TPageControl* PageControl1;
  vcl::TEdit *edtAMaterial, *edtADescMaterial, *EdtAProduto, *EdtADescProduto;
  vcl::TEdit *EdtCodMat, *EdtDescMat, *EdtConc;
  vcl::TRadioGroup* RgTipo;
  TPesquisa *pqAMaterial, *PqProduto, *pqMaterial, *PqMat, *pqMat_Compensar;
  vcl::TClientDataSet* TbMat;
  TVXQuery* qryRel;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport = nullptr;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void RgTipoClick(vcl::TObject* Sender);
  void EdtCodMatChange(vcl::TObject* Sender);
  void EdtCodMatExit(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void TbMatAfterPost(vcl::TDataSet* DataSet);
  void BitBtn1Click(vcl::TObject* Sender);
  void btnConfirmaClick(vcl::TObject* Sender);
  void btnImprimeClick(vcl::TObject* Sender);
  void edtAMaterialChange(vcl::TObject* Sender);
  void EdtAProdutoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void btnSairClick(vcl::TObject* Sender);

private:
  char Tipo() const;
  void BuscaDados();
  bool regras_ = true;
};

VX_LAYOUT_DECLARE(TFmCadContraTipo)
