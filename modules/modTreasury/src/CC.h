// "Movimento de Contas Correntes" (form name "fmCC"): the movements of the company's bank and cash
// accounts (CONTACOR). The list tab filters them with their debit, credit and balance totals and
// clears ("Compensar") or reverses a clearing ("Estornar"); the maintenance tab enters, changes and
// deletes one movement with its accounting and cost-centre postings, and opens the transfer dialog
// and the balance report. Every action that writes is one operation.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDateEdit;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TEdit;
class TGroupBox;
class TPageControl;
class TPanel;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
class TprReport;
}  // namespace vcl

class TfmCC : public vcl::TForm {
public:
  explicit TfmCC(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabAcesso, *TabManutencao;
  // list tab
  TVXDateEdit *dtInicio, *dtFim, *dtVencIni, *dtVencFim, *dtContIni, *dtContFim, *DtBaixaComp;
  vcl::TEdit *EdtValorDe, *EdtValorAte, *EdtConsConta, *EdtConsEmp, *EdtCodGrupo, *EdtNomeGrupo, *edtCodHist,
      *edtDescHist, *EdtDocto, *EdtConsLanc, *EdtAObs, *EdtDebito, *EdtCredito, *EdtSaldo;
  TPesquisa *PqConsConta, *PqConsClasse, *PqHist, *PqConta, *PqClasse, *pqHistorico;
  vcl::TRadioGroup *RgTipo, *RgBusca, *RgSituacao;
  vcl::TBitBtn *BitBtn5, *BitBtn6;
  vcl::TSpeedButton *SpeedButton8, *SpeedButton6, *SpeedButton2, *SpeedButton1;
  TVXDBGrid* DBGridApagar;
  vcl::TClientDataSet *TbConsulta, *TbContabil, *TbCCusto, *TbContas;
  // maintenance tab
  vcl::TEdit *EdtLancto, *EdtConta, *EdtCodBan, *EdtDesBan, *EdtNumDoc, *EdtTipoDocto, *EdtValDoc, *EdtTipo,
      *EdtDesTipo, *EdtHis, *EdtDescHis, *EdtTipoLan, *EdtLancConc, *EdtObs;
  TVXDateEdit *EdtDtLanc, *EdtDtVencto, *EdtDtCont;
  TVXCurrEdit* EdtValor;
  vcl::TComboBox* CbOper;
  vcl::TPanel *Panel4, *Panel5, *Panel6, *PanelCont;
  vcl::TGroupBox* GroupBox3;
  vcl::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *btnConsulta, *BitBtn7, *BitBtn8, *BitBtn4;
  TVXDBGrid *DbgFinanceiro, *DbgContabilidade, *DbgRateioCC;
  vcl::TCheckBox* CbEmpFinan;
  vcl::TClientDataSet* QryFinan;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BitBtn5Click(vcl::TObject* Sender);
  void SpeedButton8Click(vcl::TObject* Sender);
  void SpeedButton6Click(vcl::TObject* Sender);
  void FecharClick(vcl::TObject* Sender);
  void DBGridApagarDblClick(vcl::TObject* Sender);
  void EdtConsContaChange(vcl::TObject* Sender);
  void EdtConsContaExit(vcl::TObject* Sender);
  void EdtCodGrupoChange(vcl::TObject* Sender);
  void edtCodHistChange(vcl::TObject* Sender);
  void PesquisaFechaPesquisa(vcl::TObject* Sender);
  void EdtLanctoChange(vcl::TObject* Sender);
  void EdtContaChange(vcl::TObject* Sender);
  void EdtContaExit(vcl::TObject* Sender);
  void EdtCodBanChange(vcl::TObject* Sender);
  void EdtTipoChange(vcl::TObject* Sender);
  void EdtTipoExit(vcl::TObject* Sender);
  void EdtHisChange(vcl::TObject* Sender);
  void EdtNumDocChange(vcl::TObject* Sender);
  void EdtDtLancExit(vcl::TObject* Sender);
  void EdtDtContExit(vcl::TObject* Sender);
  void EdtObsExit(vcl::TObject* Sender);
  void CbEmpFinanClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void btnConsultaClick(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);

  void ConsultaLancamentos();
  void BuscaLancamento(const vcl::String& Lancamento, const vcl::String& Docto, const vcl::String& Operacao,
                       const vcl::String& Conta);
  bool ValidaLancamento(const vcl::String& Lancamento, vcl::TDateTime DtCont, vcl::TDateTime DtLan, bool Conciliacao);
  void GravaLancamento();
  void BuscaFinanceiro();
  void ValorDocumento();
  void LimpaTela();
  void BuscaContabil();
  void PartidaContabil();
  void GravaContabilidade();
  double ValorSaldoConta();
  double ValorPendenteConta();
  double ValorPrevisaoConta();

private:
  bool Armazenado() const;
  void Edicao(bool editando);
  bool ConfereContabil();
  double SomaConta(const vcl::String& conta, const vcl::String& condicao);
  vcl::String sParamFIN30, sParamFIN40, sParamFIN50, sParamFIN80, sParamFIN100;
  bool criando_ = true;
  bool preenchendo_ = false;
  double resto_ = 0;  // the entry value the lines leave, for a new line  // the program fills the accounting lines
};

VX_LAYOUT_DECLARE(TfmCC)
