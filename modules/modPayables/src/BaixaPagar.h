// "Baixa Contas a Pagar": pays the title shown on the "Manutenção" tab of the payables screen (form
// "fmCtasPagar", read by component name): interest, discount, returned goods and exchange variation,
// paid from a bank account or against the supplier's open advances, with the accounting preview.
// One confirmation writes it all in one operation (Regras/Baixa.h).
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDBGrid;
class TVXDateEdit;
class TfmCtasPagar;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TEdit;
class TPageControl;
class TTabSheet;
}  // namespace vcl

class TfmBaixaPagar : public vcl::TForm {
public:
  explicit TfmBaixaPagar(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *tsBaixa, *tsContabilidade, *tsAntecipacoes;
  vcl::TEdit *EdtHist, *EdtDescHist, *EdtCheque, *edtCodConta, *EdtDescConta, *EdtObs, *EdtClasse;
  TPesquisa *PqHist, *pqConta;
  TVXDateEdit *dtDataPag, *DtCont;
  TVXCurrEdit *txtVal_Dup, *txtVal_juros, *txtValDesconto, *EdtValDev, *EdtValVar, *txtVal_Pag, *EdtSaldo;
  TVXCurrEdit *EdtAntecipa, *EdtTotAntec;
  vcl::TBitBtn *bbtn_grava, *BitBtn1;
  TVXDBGrid *DBGrid1, *DBGrid2;
  vcl::TClientDataSet *TbConta, *TbAntec;

  vcl::String vLanc;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void PageControl1Change(vcl::TObject* Sender);
  void EdtHistChange(vcl::TObject* Sender);
  void EdtHistExit(vcl::TObject* Sender);
  void edtCodContaChange(vcl::TObject* Sender);
  void edtCodContaExit(vcl::TObject* Sender);
  void PqHistFechaPesquisa(vcl::TObject* Sender);
  void pqContaFechaPesquisa(vcl::TObject* Sender);
  void dtDataPagExit(vcl::TObject* Sender);
  void DtContExit(vcl::TObject* Sender);
  void txtVal_jurosExit(vcl::TObject* Sender);
  void txtValDescontoExit(vcl::TObject* Sender);
  void txtVal_PagEnter(vcl::TObject* Sender);
  void txtVal_PagExit(vcl::TObject* Sender);
  void TbAntecAfterPost(vcl::TDataSet* DataSet);
  void bbtn_gravaClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);

  void BuscaAntecipacoes();
  void MostraContabilidade();
  void CalculaSaldo();

private:
  TfmCtasPagar* Pagar() const;
  int Mensagem(const vcl::String& texto);
  bool ConfereHistorico();
  bool ConfereConta();
  bool ConferePago();
};

VX_LAYOUT_DECLARE(TfmBaixaPagar)
