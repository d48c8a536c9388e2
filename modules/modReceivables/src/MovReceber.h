// "Movimentações de Contas a Receber": many receivable titles settled at once. Titles found on
// "Acesso" move into a work set ("Manutenção") where each title's payment, interest, discounts and
// returns are set, a lot value, received cheques ("Cheques") or open advances and returns
// ("Antecipação") are spread over them, and one confirmation settles the batch under one launch
// (Regras/Lote.h). "Lançamentos" lists the launches and reverses one.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXCurrEdit;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TDataSet;
class TEdit;
class TPageControl;
class TPanel;
class TRadioGroup;
class TTabSheet;
}  // namespace vcl

class TfmMovReceber : public vcl::TForm {
public:
  explicit TfmMovReceber(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *tsAcesso, *tsManutencao, *tsCheques, *tsAntecipacao, *tsLancamentos;
  // Acesso
  vcl::TEdit *edtCodCliente, *EdtCodBan, *EdtCCodHis, *EdtACodClasse, *EdtBordero, *EdtFatura, *EdtPedido,
      *EdtNrBanco, *EdtNrCheque, *EdtObs;
  TVXDateEdit *dtVenctoDe, *dtVenctoAte, *dtEmissaoDe, *dtEmissaoAte;
  TVXCurrEdit *EdtValorDe, *EdtValorAte, *EdtTotDpl, *EdtTotDev;
  vcl::TCheckBox *CbTodasEmpresas, *CbDuplicatas, *CbChequesDev, *CbDevolucoes, *CbCheque;
  vcl::TBitBtn *BitBtn7, *BitBtn1, *BitBtn2, *BitBtn6;
  TVXDBGrid* DBGrid2;
  // Manutenção
  vcl::TEdit *edtConta, *edtDesConta, *EdtClasse, *EdtHist, *EdtDocto, *EdtObservacao;
  TVXDateEdit *dtDataPag, *dtDataContab;
  TVXCurrEdit *EdtValLote, *EdtValDuplicata, *EdtValCheque, *EdtValAntecipa, *EdtValSaldo, *EdtValDev;
  vcl::TPanel* PnlAntecipa;
  vcl::TEdit *EdtNumeroAnt, *EdtCodClasseAnt, *EdtSitDupAnt, *edtCodClienteAnt;
  TVXDateEdit *dtEmissaoAnt, *dtVencimentoAnt;
  TVXCurrEdit* EdtValorAnt;
  vcl::TBitBtn *BitBtn3, *BitBtn4, *SbConfirmar, *BitBtn15, *BtSaida, *BitBtn10, *btnDesdobra, *BitBtn9;
  TVXDBGrid* DBGrid1;
  // Cheques
  vcl::TEdit *EdtCodCliCh, *EdtCodHisCh, *EdtCodClasseCh, *EdtCodSitCh;
  vcl::TCheckBox* CbComCheque;
  TVXCurrEdit *EdtValDupCh, *EdtValCheqCh;
  TVXDateEdit* DtVenctoMedCh;
  TVXDBGrid* DBGrid3;
  // Antecipação
  vcl::TEdit* EdtCodCliAnt;
  vcl::TRadioGroup* rgTipoAnt;
  vcl::TCheckBox* CbTodasAnt;
  vcl::TBitBtn* BitBtn8;
  TVXCurrEdit *EdtValDupAnt, *EdtValAntDevSel;
  TVXDBGrid* wwDBGrid2;
  // Lançamentos
  vcl::TEdit *EdtContaLan, *EdtLancLan, *EdtDoctoLan;
  vcl::TRadioGroup* rgBuscarLan;
  vcl::TBitBtn *BitBtn12, *BitBtn14, *BitBtn16;
  TVXDBGrid *DBGridLanc, *DBGridFinan;

  vcl::TClientDataSet *TbConsulta, *TbBaixa, *TbCheque, *TbAntec, *QryLanc, *QryFinan;

  // The launch number of the last confirmation.
  vcl::String sLanc;
  // Upper-case name of the work-set column the menu was opened on.
  vcl::String sColuna;

  void FormCreate(vcl::TObject* Sender);
  void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtSaidaClick(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void CbChequeClick(vcl::TObject* Sender);
  void DBGrid2DblClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void TbBaixaAfterEdit(vcl::TDataSet* DataSet);
  void TbBaixaBeforePost(vcl::TDataSet* DataSet);
  void TbBaixaAfterPost(vcl::TDataSet* DataSet);
  void DBGrid1ColExit(vcl::TObject* Sender);
  void DBGrid1Exit(vcl::TObject* Sender);
  void EdtValLoteExit(vcl::TObject* Sender);
  void edtContaChange(vcl::TObject* Sender);
  void EdtDoctoExit(vcl::TObject* Sender);
  void dtDataContabEnter(vcl::TObject* Sender);
  void dtDataContabExit(vcl::TObject* Sender);
  void EdtValorAntChange(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void BitBtn15Click(vcl::TObject* Sender);
  void TbChequeBeforePost(vcl::TDataSet* DataSet);
  void TbChequeAfterPost(vcl::TDataSet* DataSet);
  void TbChequeAfterInsert(vcl::TDataSet* DataSet);
  void DBGrid3ColExit(vcl::TObject* Sender);
  void DBGrid3Exit(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void TbAntecBeforePost(vcl::TDataSet* DataSet);
  void TbAntecAfterPost(vcl::TDataSet* DataSet);
  void wwDBGrid2Exit(vcl::TObject* Sender);
  void BitBtn12Click(vcl::TObject* Sender);
  void QryLancAfterScroll(vcl::TDataSet* DataSet);
  void BitBtn14Click(vcl::TObject* Sender);
  void BitBtn10Click(vcl::TObject* Sender);
  void btnDesdobraClick(vcl::TObject* Sender);
  void BitBtn9Click(vcl::TObject* Sender);
  void AplicarJurosCompostos1Click(vcl::TObject* Sender);
  void AplicarparaTodos1Click(vcl::TObject* Sender);
  void PopupMenu1Popup(vcl::TObject* Sender);
  void Alterar1Click(vcl::TObject* Sender);

  // Search of the "Acesso" tab (order: a query column number, 0 for the default order).
  void ConsultaDuplicatas(int ordem = 0);
  // "B": the current list title into the work set; "C": the current work-set title back.
  void TransfereDados(char modo);
  void ConsultaTotalBaixadas();
  void LimpaTela();
  void BuscaAntecipacao();
  void BuscaFinanceiro();

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0);
  void Foco(vcl::TWinControl* c);
  void RecalculaCheques();
  void Sobra(double recebido);
  bool PermiteAgrupaDesdobra();
  bool recalcula_ = true;  // TbBaixa.Tag = 0
};

VX_LAYOUT_DECLARE(TfmMovReceber)
