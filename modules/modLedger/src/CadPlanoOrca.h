// "Plano Orçamentário": per management class and month, week or day, the budgeted and adjusted values
// typed by the user (ORCA_PREV), beside the realised bank-account entries, the open receivables and
// payables and the instalments of released purchase orders, with the opening cash balance; title
// classes totalled on request.
#pragma once

#include "vcl/forms.h"
#include "vcl/dbgrids.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TEdit;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmCadPlanoOrca : public vcl::TForm {
public:
  explicit TFmCadPlanoOrca(vcl::TComponent* AOwner);

  TVXDateEdit *EdtDataIni, *EdtDataFim;
  vcl::TEdit *edtContClasse, *edtDescContClasse;
  TPesquisa* PqContClasse;
  vcl::TComboBox *CbAno, *CbVisual;
  vcl::TCheckBox *CbOrca, *CbAjus, *CbRealizado, *CbPrevisto, *CbCompras, *CbTitu, *CbEmpresas;
  vcl::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
  vcl::TClientDataSet *TbCadOrca, *TbCabe, *TbAux;
  TVXDBGrid* DBGridCad;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  // The opening balance of the last build; the active company's suffix.
  double vSaldo = 0;
  vcl::String sEmpAtiva;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CbAnoChange(vcl::TObject* Sender);
  void edtContClasseChange(vcl::TObject* Sender);
  void PqContClasseFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void DBGridCadDrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);

  void SaldoInicial();
  void MontaOrcamentoMes();
  void MontaOrcamentoSemana();
  void MontaOrcamentoDia();
  void TotalContaTitulo();
  void Gera_Duplicatas(double Total, double Data, const vcl::String& Condicao, const vcl::String& Classe,
                       const vcl::String& Visao);
  void GravaOrcamentoMes();
  void GravaOrcamentoSemana();
  void GravaOrcamentoDia();
  void BeforeDestruction() override;

private:
  // 'M' month, 'S' week, 'D' day: the view the grid shows (0 before the first build).
  char vista_ = 0;
  void Monta(char vista);
  void Grava(char vista);
  bool liberando_ = false;
};
