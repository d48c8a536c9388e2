// "Contas a Pagar por Classe Gerencial": payables grouped by management class with value, paid amount
// and balance, ordered inside each class by the chosen sub-totals, and printed.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TDataSource;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelCrdGrupo : public vcl::TForm {
public:
  explicit TfmRelCrdGrupo(vcl::TComponent* AOwner);

  TVXDateEdit *dteEmiIni, *dteEmiFim, *dteVctIni, *dteVctFim, *dteEntIni, *dteEntFim;
  vcl::TEdit *edtHistIni, *edtHistFim, *edtGrupIni, *edtGrupFim, *edtFornecedor, *EdtNomeFornec, *edtGrupoFornec,
      *EdtSituacao, *EdtBanco, *EdtContaD, *EdtClasse;
  TPesquisa *PqHistorico, *PqHistorico2, *PqAClasse, *PqAclasse2, *PqAFornecedor, *pqGrupoFornec, *PqSituacao,
      *PqBanco, *PqContaCont, *PqClasse;
  vcl::TBitBtn *sbClearGrupoFornec, *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
  vcl::TRadioGroup* rdbTipoDuplicata;
  vcl::TCheckBox *cbTipoAP, *cbTipoAnt, *cbTipoOrc, *cbResumo, *cbRelEmpresa, *cbOrdemMes, *cbOrdemHist, *CbOrdemFor,
      *CbOrdDtEmi, *cbOrdDtEnt;
  vcl::TBitBtn *BtnExecutaSQL, *BtnImprimir, *BitBtn5;
  vcl::TClientDataSet* tbRelatorio;
  vcl::TDataSource* DsRelatorio;
  TVXDBGrid* DBGridRelatorio;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtFornecedorChange(vcl::TObject* Sender);
  void dteVctFimEnter(vcl::TObject* Sender);
  void edtGrupFimEnter(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void LimpaClick(vcl::TObject* Sender);
  void BtnExecutaSQLClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);

private:
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TfmRelCrdGrupo)
