// "Incluir Autorizações de Pagamento": the payable titles of one supplier document, typed as a header
// and an instalment grid (generated, imported from a CSV file or recomputed by a Price or SAC plan),
// saved as one operation with their accounting.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXCurrEdit;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TEdit;
class TMenuItem;
class TPopupMenu;
}  // namespace vcl

class TfmIncluiPagar : public vcl::TForm {
public:
  explicit TfmIncluiPagar(vcl::TComponent* AOwner);

  vcl::TComboBox* CbTipo;
  vcl::TEdit *txtDupli, *EdtSerie, *txtCodCre, *txtNum_OS, *txtHistorico, *txtBanco, *EdtSit, *txtObs;
  vcl::TEdit *EdtNomeCre, *EdtDescClasse, *EdtDescHist, *EdtNomeBanco, *EdtDescSit;
  vcl::TEdit *EdtNParc, *EdtInt;
  TVXDateEdit *dtDt_Emi, *dtDt_Ent, *EdtVencto;
  TVXCurrEdit *txtValor, *EdtVlrParc;
  TPesquisa *PqFornecedor, *PqClasse, *PqHistorico, *PqBanco, *PqSituacao, *PqConta;
  vcl::TClientDataSet* TbParcelas;
  vcl::TDataSource* DsParcelas;
  TVXDBGrid* DBGrid1;
  vcl::TPopupMenu* PmGrade;
  vcl::TMenuItem *ParcelamentoPrice1, *ParcelamentoSAC1, *IgualarEntrada1;
  vcl::TBitBtn *BtGerar, *BtImportar, *BtGravar, *BtCancelar, *BtFechar;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void DataEnter(vcl::TObject* Sender);
  void dtDt_EntExit(vcl::TObject* Sender);
  void txtCodCreChange(vcl::TObject* Sender);
  void txtCodCreExit(vcl::TObject* Sender);
  void txtNum_OSChange(vcl::TObject* Sender);
  void txtNum_OSExit(vcl::TObject* Sender);
  void txtHistoricoChange(vcl::TObject* Sender);
  void txtHistoricoExit(vcl::TObject* Sender);
  void txtBancoChange(vcl::TObject* Sender);
  void txtBancoExit(vcl::TObject* Sender);
  void EdtSitChange(vcl::TObject* Sender);
  void EdtSitExit(vcl::TObject* Sender);
  void txtDupliExit(vcl::TObject* Sender);
  void EdtNParcExit(vcl::TObject* Sender);
  void EdtVlrParcExit(vcl::TObject* Sender);
  void EdtIntEnter(vcl::TObject* Sender);
  void EdtIntExit(vcl::TObject* Sender);
  void EdtVenctoExit(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtGerarClick(vcl::TObject* Sender);
  void BtImportarClick(vcl::TObject* Sender);
  void ParcelamentoPrice1Click(vcl::TObject* Sender);
  void ParcelamentoSAC1Click(vcl::TObject* Sender);
  void IgualarEntrada1Click(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void BtGravarClick(vcl::TObject* Sender);
  void BtCancelarClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0x40);
  void CriaGrade();
  void LimpaTela();
  vcl::String Status() const;
  // The supplier and class checks of a code (header or grid cell): the refusal's text, or "".
  vcl::String ProblemaFornecedor(const vcl::String& codigo, bool grade);
  vcl::String ProblemaClasse(const vcl::String& codigo);
  void ValidaCelula(const vcl::String& campo);
  void AplicaPlano(bool price);
  bool Grava();
  vcl::String fFin80;
  vcl::String fConta;                       // the account picked for an advance
  vcl::String fCampoGrade, fEscolhaGrade;  // F4 in the grid: the cell searched and the pick
};

VX_LAYOUT_DECLARE(TfmIncluiPagar)
