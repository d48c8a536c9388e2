// "Rateio Centro de Custo": the cost-centre shares of payables, receivables and bank entries by
// management class, beside each document's party, value, payment and bank account; chosen by share
// date, due date, payment date or accounting date.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmRelRatClasse : public vcl::TForm {
public:
  explicit TFmRelRatClasse(vcl::TComponent* AOwner);

  TVXDateEdit *EdtDataIni, *EdtDataFim;
  vcl::TRadioGroup *RgPeriodo, *RgOperacao, *RgOrdem;
  vcl::TCheckBox *CbDespesas, *CbReceitas, *CbLanc, *CbEmpresas;
  vcl::TEdit *EdtCodFor, *EdtFornecedor, *EdtCodCC, *EdtCodClasse;
  TPesquisa *PqFornecedor, *PqCentro, *PqClasse;
  vcl::TBitBtn *BtnLimpaCC, *BtnLimpaClasse, *BtnConsultar, *BtnImprimir, *BtnFechar;
  vcl::TClientDataSet* TbCont;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodForChange(vcl::TObject* Sender);
  void PqFornecedorFechaPesquisa(vcl::TObject* Sender);
  void PqCentroFechaPesquisa(vcl::TObject* Sender);
  void PqClasseFechaPesquisa(vcl::TObject* Sender);
  void BtnLimpaCCClick(vcl::TObject* Sender);
  void BtnLimpaClasseClick(vcl::TObject* Sender);
  void BtnConsultarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);

  void BeforeDestruction() override;

private:
  bool liberando_ = false;
};
