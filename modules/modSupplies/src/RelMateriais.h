// Reports of the material registers: the material register ("Relatório de cadastro"), the colour
// register ("Relatório de Cores"), and the colour usage look-up (materials and products with stock
// items of a colour).
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TEdit;
class TPageControl;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelMatCadastro : public vcl::TForm {
public:
  explicit TfmRelMatCadastro(vcl::TComponent* AOwner);
  vcl::TEdit *edtCodGrupo, *edtDescGrupo, *EdtCodSubGrupo, *EdtDescSubGrupo, *EdtCodFor, *EdtNomeFor;
  vcl::TEdit *edtCodLinha, *edtCodMat, *EdtCodCor;
  TPesquisa *PqGrupo, *PqSubGrupo, *PqFornecedor, *PqLinha, *PqMaterial;
  vcl::TRadioGroup *rgOrdem, *rgBuscar;
  vcl::TCheckBox *cbTodasEmpresas, *cbCompleto, *cbQuebraSubGrupo, *cbQuebraGrupo, *cbEstoque;
  vcl::TBitBtn *BtConfirmar, *BtImprimir, *BtFechar;
  TVXDBGrid* DBGrid1;
  vcl::TClientDataSet* tbRelatorio;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport = nullptr;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtCodGrupoChange(vcl::TObject* Sender);
  void EdtCodSubGrupoChange(vcl::TObject* Sender);
  void EdtCodForChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtLimpaLinhaClick(vcl::TObject* Sender);
  void BtLimpaMatClick(vcl::TObject* Sender);
  void BtConfirmarClick(vcl::TObject* Sender);
  void BtImprimirClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
};

class TfmRelCores : public vcl::TForm {
public:
  explicit TfmRelCores(vcl::TComponent* AOwner);
  vcl::TEdit *EdtCodGrupo, *EdtDescGrupo;
  TPesquisa* PqGrupoCor;
  vcl::TRadioGroup* rgOrdem;
  vcl::TCheckBox* cbTodasEmpresas;
  vcl::TBitBtn *BtConfirmar, *BtImprimir, *BtFechar;
  TVXDBGrid* DBGrid1;
  vcl::TClientDataSet* tbRelatorio;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport = nullptr;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodGrupoChange(vcl::TObject* Sender);
  void PqGrupoCorFechaPesquisa(vcl::TObject* Sender);
  void BtConfirmarClick(vcl::TObject* Sender);
  void BtImprimirClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
};

class TFmConsMatCor : public vcl::TForm {
public:
  explicit TFmConsMatCor(vcl::TComponent* AOwner);
  vcl::TPageControl* PageControl1;
  vcl::TClientDataSet *tbMaterial, *tbProduto;
  void FormActivate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtFecharClick(vcl::TObject* Sender);
};

VX_LAYOUT_DECLARE(TfmRelMatCadastro)
VX_LAYOUT_DECLARE(TfmRelCores)
VX_LAYOUT_DECLARE(TFmConsMatCor)
