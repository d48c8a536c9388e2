// The settlement of the title shown on the receivables screen ("Baixa Receber"): the value paid,
// interest, surcharge, three kinds of discount, returned goods and exchange variation, paid in money
// or out of the customer's open advances; its accounting preview; one confirmation writes it all in
// one operation (Regras/Baixa.h). A modal dialog of the form "fmReceber", which it reads and refreshes.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDBGrid;
class TVXDateEdit;
class TfmReceber;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TEdit;
class TPageControl;
class TTabSheet;
}  // namespace vcl

class TfmBaixaReceber : public vcl::TForm {
public:
  explicit TfmBaixaReceber(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *tsBaixa, *tsContabilidade, *tsAntecipacoes;
  vcl::TEdit *EdtHist, *EdtDescHist, *EdtDocto, *EdtConta, *EdtDescConta, *EdtObs, *EdtClasse;
  TPesquisa *PqHist, *PqConta;
  TVXDateEdit *dtDataPag, *dtDataContab;
  TVXCurrEdit *txtVal_Dup, *txtVal_juros, *EdtDescContrat, *txtValDevol, *txtVal_Acrescimo, *EdtJurosCalc;
  TVXCurrEdit *EdtAntecipa, *EdtDescAntec, *txtValDesconto, *txtQtdDevol, *EdtValVar, *txtVal_Pag, *EdtTotAntec;
  vcl::TBitBtn *bbtn_grava, *bbtn_cancela;
  TVXDBGrid *DBGrid1, *DBGrid2;
  vcl::TClientDataSet *TbConta, *TbAntec;

  // The entry number of the settlement being confirmed, and the interest it posts and pays at once.
  vcl::String vLancto;
  double fAcrescAuto = 0;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void PageControl1Change(vcl::TObject* Sender);
  void EdtHistChange(vcl::TObject* Sender);
  void EdtHistExit(vcl::TObject* Sender);
  void EdtContaChange(vcl::TObject* Sender);
  void EdtContaExit(vcl::TObject* Sender);
  void PqHistFechaPesquisa(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void dtDataPagEnter(vcl::TObject* Sender);
  void dtDataPagExit(vcl::TObject* Sender);
  void dtDataContabEnter(vcl::TObject* Sender);
  void dtDataContabExit(vcl::TObject* Sender);
  void txtVal_PagEnter(vcl::TObject* Sender);
  void txtVal_PagExit(vcl::TObject* Sender);
  void txtVal_AcrescimoExit(vcl::TObject* Sender);
  void EdtValVarExit(vcl::TObject* Sender);
  void txtVal_jurosExit(vcl::TObject* Sender);
  void txtValDescontoExit(vcl::TObject* Sender);
  void TbAntecAfterPost(vcl::TDataSet* DataSet);
  void bbtn_gravaClick(vcl::TObject* Sender);
  void bbtn_cancelaClick(vcl::TObject* Sender);

  // The customer's open advances into TbAntec; "Total" and "Valor Antecipado".
  void BuscaAntecipacoes();
  // The accounting preview of the values typed, into TbConta.
  void MostraContabilidade();

private:
  TfmReceber* Receber() const;
  double SaldoDuplicata() const;
  void ValorPagoPadrao();
  bool ConfereHistorico();
  bool ConfereConta();
  bool ConferePago();
  bool AntecipacaoMarcada() const;
  double SaldoAntecipacoes(bool soMarcadas) const;
  int Mensagem(const vcl::String& texto);
};

VX_LAYOUT_DECLARE(TfmBaixaReceber)
