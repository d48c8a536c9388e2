// "Tabela de Preços" (report): the price rows of the tables with their item's data, the table's notes and
// the terms of a customer of the table, filtered and sorted as the user picks, listed in a grid and
// printed with the "WVenPre" templates. Runs on the UI thread only.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TDataSource;
class TEdit;
class TGroupBox;
class TMemo;
class TPanel;
class TRadioGroup;
class TSpeedButton;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelTabPre : public vcl::TForm {
public:
  explicit TfmRelTabPre(vcl::TComponent* AOwner);
  void BeforeDestruction() override;

  vcl::TPanel* Panel1;
  // Lists of codes, filled by their searches and emptied by their clear buttons.
  vcl::TEdit *edtTabPre_CodReg, *edtTabPre_CodCol, *edtGrupoProduto, *edtLinha, *edtFamilia, *edtGrupoMaterial,
      *edtSubGrupoMat;
  TPesquisa *PqRegiao, *PqColecao, *pqGrupoProduto, *pqLinha, *pqFamilia, *pqGrupoMaterial, *pqSubGrupoMat;
  vcl::TSpeedButton *SpeedButton3, *sbClearColecao, *SpeedButton1, *SpeedButton2, *SpeedButton10, *SpeedButton4,
      *sbClearSubGrupoMat;
  // Single codes with their descriptions.
  vcl::TEdit *EdtCodPro, *EdtDescPro, *EdtCodMat, *EdtDescMat, *edtCodMarca, *edtDescMarca, *EdtCodFornecedor,
      *EdtDescFornecedor, *EdtCodCliente, *EdtDescCliente;
  TPesquisa *PqProduto, *PqMaterial, *PqMarca, *PqFornecedor, *PqCliente;
  vcl::TRadioGroup *RgFiltrar, *rgPreco, *RgRegiao;
  vcl::TMemo* MMObs;
  vcl::TEdit* EdtObs2;
  vcl::TGroupBox* GbOrdem;
  vcl::TCheckBox *CbOrdGrupo, *CbOrdMarca, *CbOrdFaixa, *CbOrdDesc, *CbOrdCod, *CbOrdLinha, *CbOrdDescLinha,
      *CbOrdFornec, *CbOrdColecao, *CbOrdRegiao, *CbOrdReferencia, *CbOrdFamilia, *cbOrdGrupoCor;
  vcl::TBitBtn *ComfirmaRepresen, *ImprimiRepresen, *BitBtn1;
  TVXDBGrid* wwDBGrid1;
  vcl::TClientDataSet* QryRelatorio;
  vcl::TDataSource* dsRelatorio;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void DescricaoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void PqListaFechaPesquisa(vcl::TObject* Sender);
  void LimpaClick(vcl::TObject* Sender);
  void ComfirmaRepresenClick(vcl::TObject* Sender);
  void ImprimiRepresenClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);

private:
  void CriaLista();
  vcl::String Ordem() const;
};
