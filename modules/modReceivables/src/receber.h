// The receivables screen "Contas a Receber": the titles of the company (or of every company of the
// user) chosen by filters, with their totals (tab "Acesso"), and one title with its amounts, open
// balance, compound interest and settlement rows, with every action on it (tab "Manutenção").
//
// Other screens of the package read the shown title through the form named "fmReceber" and the
// components txtNum_Dup, txtEmissao, txtCod_Cliente, txtCliente, txtCod_Banco, TxtBordero,
// EdtCodClasse, EdtCodHist, txtTaxa, txtSaldo, qryaReceber and qryaReceberBaixas: these names are an
// interface. Only one receivables screen is open at a time.
#pragma once

#include "vcl/dbgrids.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TColumn;
class TDataSource;
class TEdit;
class TGroupBox;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TRadioGroup;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmReceber : public vcl::TForm {
public:
  explicit TfmReceber(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *tsAcesso, *tsManutencao;
  // ---- tab "Acesso": filters, list and totals
  vcl::TEdit *EdtCliente, *EdtNomeCliente, *EdtRepresentante, *EdtNomeRep, *EdtClasse, *EdtDescClasse;
  vcl::TEdit *EdtHistorico, *EdtDescHistorico, *EdtBanco, *EdtNomeBanco, *EdtSituacao, *EdtDescSituacao;
  vcl::TEdit *EdtGrupoCli, *EdtTipoCli, *EdtCidade, *EdtUF;
  vcl::TEdit *EdtFatura, *EdtPedido, *EdtCheque, *EdtPedCliente, *EdtNrBanco, *EdtBordero, *EdtObs;
  TPesquisa *PqCliente, *PqRepresentante, *PqClasse, *PqHistorico, *PqBanco, *PqSituacao;
  TPesquisa *PqGrupoCli, *PqTipoCli, *PqCidade, *PqUF;
  TVXDateEdit *dtEmissaoIni, *dtEmissaoFim, *dtVenctoIni, *dtVenctoFim, *dtEnvioIni, *dtEnvioFim;
  vcl::TEdit *EdtValorIni, *EdtValorFim;
  vcl::TRadioGroup *rgOpcao, *rgSituacao;
  vcl::TCheckBox *cbDuplicatas, *cbAntecipacoes, *cbOrcamentos, *cbCheques, *cbDesdobradas, *cbAgrupadas;
  vcl::TCheckBox *cbDevolucao, *cbChequesDev, *cbTodasEmpresas;
  vcl::TBitBtn *BtConsultar, *BtImprimir, *BtFechar, *BtObs;
  TVXDBGrid* DBGrid1;
  vcl::TClientDataSet* QryReceber;
  vcl::TEdit *EdtTotal, *EdtTotPago, *EdtTotDesconto, *EdtTotSaldo;
  vcl::TPopupMenu* PmLista;
  vcl::TMenuItem* DevolverCheque1;
  // ---- tab "Manutenção": the shown title
  vcl::TEdit *txtNum_Dup, *txtFatura, *txtPedido, *txtEmissao, *txtVencimento, *txtOriginal, *txtValorNF;
  vcl::TEdit *txtValorDup, *txtCod_Cliente, *txtCliente, *txtCod_Representante, *txtRepresentante;
  vcl::TEdit *txtComissao1, *txtComissao2, *txtDtComissao, *EdtCodClasse, *EdtDescClasseTit, *txtTaxa, *TxtBordero;
  vcl::TEdit *txtCod_Banco, *txtNomeBanco, *txtContaCob, *txtNrBanco, *EdtCodHist, *EdtDescHist;
  vcl::TEdit *txtCodSituacao, *txtDescSituacao, *txtObs;
  vcl::TPanel *PnlStatus, *PnlCheque;
  vcl::TEdit *txtValorPago, *txtValorDevolvido, *txtValorAcrescimo, *txtValorDescontos, *txtJurosCompostos, *txtSaldo;
  vcl::TEdit *txtNumeroCheque, *txtBancoCheque, *txtContaCheque, *txtAgenciaCheque, *txtEmissorCheque;
  vcl::TBitBtn *BtLancamentos, *BtHistorico, *BtBaixar, *BtEstornar, *BtRateio, *BtDesdobrar, *BtInstBanco;
  vcl::TBitBtn *BtDevolver, *BtReapresentar, *BtIncluir, *BtAlterar, *BtDuplica, *BtExcluir, *BtImprimirDup;
  vcl::TBitBtn* BtFechar2;
  TVXDBGrid* DBGrid2;
  TVXQuery *qryaReceber, *qryaReceberBaixas, *QryImprime;
  vcl::TPopupMenu* PmBaixas;
  vcl::TMenuItem *ConsiderarComissao1, *DesconsiderarComissao1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport = nullptr;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  // filters
  void EdtClienteChange(vcl::TObject* Sender);
  void EdtRepresentanteChange(vcl::TObject* Sender);
  void EdtClasseChange(vcl::TObject* Sender);
  void EdtHistoricoChange(vcl::TObject* Sender);
  void EdtBancoChange(vcl::TObject* Sender);
  void EdtSituacaoChange(vcl::TObject* Sender);
  void EdtCodigoExit(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void PqListaFechaPesquisa(vcl::TObject* Sender);
  void BtLimpaClick(vcl::TObject* Sender);
  void BtConsultarClick(vcl::TObject* Sender);
  void BtImprimirClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
  void BtObsClick(vcl::TObject* Sender);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void DBGrid1DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                             vcl::TGridDrawState State);
  void PmListaPopup(vcl::TObject* Sender);
  void DevolverCheque1Click(vcl::TObject* Sender);
  // the shown title
  void txtNum_DupExit(vcl::TObject* Sender);
  void BtBaixarClick(vcl::TObject* Sender);
  void BtEstornarClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BtDuplicaClick(vcl::TObject* Sender);
  void BtIncluirClick(vcl::TObject* Sender);
  void BtAlterarClick(vcl::TObject* Sender);
  void BtDesdobrarClick(vcl::TObject* Sender);
  void BtInstBancoClick(vcl::TObject* Sender);
  void BtLancamentosClick(vcl::TObject* Sender);
  void BtHistoricoClick(vcl::TObject* Sender);
  void BtDevolverClick(vcl::TObject* Sender);
  void BtReapresentarClick(vcl::TObject* Sender);
  void BtRateioClick(vcl::TObject* Sender);
  void BtImprimirDupClick(vcl::TObject* Sender);
  void DBGrid2TitleClick(vcl::TColumn* Column);
  void ConsiderarComissao1Click(vcl::TObject* Sender);
  void DesconsiderarComissao1Click(vcl::TObject* Sender);

  // Reads the title of txtNum_Dup again and shows it (what the exit handler of txtNum_Dup does); with
  // focaBaixar the focus goes to "&Baixar".
  void MostraTitulo(bool focaBaixar = false);
  // Whether this screen is the second receivables screen, closed as soon as it is shown.
  bool Duplicada() const { return duplicada_; }

private:
  void LimpaTitulo();
  void AbreBaixas();
  void ImprimeRelatorio(const vcl::String& nome);
  int Mensagem(const vcl::String& texto, unsigned flags);
  void MarcaComissao(const char* valor);
  void AbreDevolucao(const char* tipo, const vcl::String& numero, const vcl::String& cheque,
                     const vcl::String& codcli, double valor);
  bool duplicada_ = false;
  vcl::String ordemBaixas_ = "DT_CONT";
};

VX_LAYOUT_DECLARE(TfmReceber)
