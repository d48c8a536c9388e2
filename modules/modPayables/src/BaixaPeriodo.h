// "Manutenção de Duplicatas a Pagar": open titles consulted and moved into a working list, adjusted
// and settled together under one bank movement, paid with money, customers' cheques or the
// supplier's credits; and the payment movements of the company's bank accounts with, for the current
// one, the title payments made under its number, its accounting and cost-centre apportionment; the
// list printed and a movement reversed.
#pragma once

#include <utility>
#include <vector>

#include "vcl/forms.h"
#include "vcl/layout.h"
#include "vcl/variant.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TColumn;
class TGroupBox;
class TMenuItem;
class TPopupMenu;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TEdit;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TprReport;
}  // namespace vcl

class TfmBaixaPeriodo : public vcl::TForm {
public:
  explicit TfmBaixaPeriodo(vcl::TComponent* AOwner);
  ~TfmBaixaPeriodo() override;

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *tsAcesso, *tsManutencao, *tsCheques, *tsAntecipacoes, *tsLancamentos;

  // "Acesso"
  TVXDateEdit *DtEmissaoIni, *DtEmissaoFim, *DtVenctoIni, *DtVenctoFim;
  TVXCurrEdit *EdtValorIni, *EdtValorFim, *EdtTotAP;
  vcl::TEdit *edtCObs, *EdtCLote, *edtCNotaFiscal, *edtCodCliente, *edtNomeCliente, *EdtGrupoCli, *EdtDescGrupoCli,
      *EdtCCodHist, *EdtCDescHist, *EdtCCodClasse, *EdtCDescClasse, *edtCBanco, *edtCNomeBanco, *EdtCSit;
  TPesquisa *PqCliente, *PqGrupoCli, *PqCHist, *PqCClasse, *PqCBanco, *PqCSit;
  vcl::TCheckBox* CbEmpresa;
  vcl::TRadioGroup *RgStatus, *RgTipo;
  vcl::TBitBtn *BitBtn5, *BitBtn4, *BitBtn1, *BtFecharAcesso, *BtLimpaCSit;
  vcl::TClientDataSet* TbConsulta;
  vcl::TDataSource* DsConsulta;
  TVXDBGrid* DBGridConsulta;

  // "Manutenção"
  vcl::TEdit *EdtConta, *EdtDescConta, *EdtBanco, *EdtClasse, *EdtDescClasse, *EdtHist, *EdtDescHist, *EdtDocto,
      *EdtSit, *EdtDescSit, *EdtObs;
  TPesquisa *PqContaP, *PqClasseP, *PqHistP, *PqSitP;
  TVXDateEdit *dtDataPag, *DtCont;
  vcl::TCheckBox* CbPendente;
  TVXCurrEdit *EdtValLote, *EdtPercDesc, *edtTotal, *EdtValCheque, *EdtValAntecipa, *edtValSaldo;
  vcl::TGroupBox* PanelAntecipa;
  vcl::TEdit *EdtNumeroAnt, *edtCodFornAnt, *EdtNomeFornAnt, *EdtCodClasseAnt, *EdtDescClasseAnt, *EdtSitDupAnt,
      *EdtDescSitAnt;
  TVXCurrEdit* EdtValorAnt;
  TVXDateEdit *dtEmissaoAnt, *dtVencimentoAnt;
  TPesquisa *PqFornAnt, *PqClasseAnt, *PqSitAnt;
  vcl::TBitBtn *BitBtn3, *BitBtn2, *SbConfirmar, *SbDesistir, *BitBtn7, *BitBtn9, *btnDesdobra, *BtFecharManut;
  TPesquisa *PqSitDup, *pqClasse;
  vcl::TPopupMenu* PopupBaixa;
  vcl::TMenuItem* Alterar1;
  vcl::TClientDataSet *TbRel, *qryCentroRateio;
  vcl::TClientDataSet* TbBaixa;
  vcl::TDataSource* DsBaixa;
  TVXDBGrid* DBGridBaixa;
  // The working list's keys (CHAVE) and numbers (NUM_AP), in the order of moving.
  std::vector<vcl::String> ListaDuplicatas, ListaAps;

  // "Cheques"
  TVXDateEdit *dtChequeIni, *dtChequeFim;
  vcl::TEdit *EdtSitCheque, *EdtLocalizaCheque;
  TPesquisa* PqSitCheque;
  vcl::TBitBtn *BtLimpaSitCheque, *BtConsultaCheque, *BtFecharCheque;
  TVXCurrEdit *edtValDupCheq, *edtValChequesCheq, *edtValSaldoCheq;
  vcl::TClientDataSet* TbCheque;
  vcl::TDataSource* DsCheque;
  TVXDBGrid* DBGridCheque;
  vcl::TPopupMenu* PopupCheque;
  vcl::TMenuItem* BuscarCheque1;

  // "Antecipações"
  vcl::TRadioGroup* RgTipoAnt;
  vcl::TBitBtn *BtConsultaAnt, *BtFecharAnt;
  vcl::TClientDataSet* TbAntec;
  vcl::TDataSource* DsAntec;
  TVXDBGrid* DBGridAntec;

  // "Lançamentos"
  TVXDateEdit *DtLancIni, *DtLancFim, *dtVencIni, *dtVencFim, *dtContIni, *dtContFim;
  vcl::TEdit *EdtValorDe, *EdtValorAte, *EdtConsConta, *EdtDescConsConta, *EdtCodGrupo, *EdtDescGrupo, *EdtAObs,
      *EdtDocLanc, *edtLanc;
  TPesquisa *PqConta, *PqGrupo;
  vcl::TRadioGroup* RgBusca;
  vcl::TBitBtn *BitBtn12, *BitBtn13, *BitBtn14, *BtFechar;
  vcl::TClientDataSet *QryLanc, *QryFinan, *TbContabil, *TbCCusto;
  vcl::TDataSource *DsLanc, *DsFinan, *DsContabil, *DsCCusto;
  TVXDBGrid *DBGridLanc, *DBGridFinan, *DBGridContabil, *DBGridCCusto;
  vcl::TPageControl* PageControl2;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void PageControl1Change(vcl::TObject* Sender);
  void CodigoChange(vcl::TObject* Sender);
  void BtLimpaCSitClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void EdtContaChange(vcl::TObject* Sender);
  void EdtContaExit(vcl::TObject* Sender);
  void DtContEnter(vcl::TObject* Sender);
  void DtContExit(vcl::TObject* Sender);
  void EdtClasseExit(vcl::TObject* Sender);
  void EdtHistChange(vcl::TObject* Sender);
  void EdtHistExit(vcl::TObject* Sender);
  void EdtDoctoExit(vcl::TObject* Sender);
  void EdtSitExit(vcl::TObject* Sender);
  void EdtObsExit(vcl::TObject* Sender);
  void EdtValLoteChange(vcl::TObject* Sender);
  void EdtValLoteExit(vcl::TObject* Sender);
  void EdtPercDescExit(vcl::TObject* Sender);
  void EdtValChequeChange(vcl::TObject* Sender);
  void EdtValorAntChange(vcl::TObject* Sender);
  void DBGridBaixaColExit(vcl::TObject* Sender);
  void DBGridBaixaExit(vcl::TObject* Sender);
  void DBGridBaixaTitleClick(vcl::TColumn* Column);
  void BtLimpaSitChequeClick(vcl::TObject* Sender);
  void PopupBaixaPopup(vcl::TObject* Sender);
  void Alterar1Click(vcl::TObject* Sender);
  void BitBtn9Click(vcl::TObject* Sender);
  void btnDesdobraClick(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void BtConsultaChequeClick(vcl::TObject* Sender);
  void EdtLocalizaChequeExit(vcl::TObject* Sender);
  void BuscarCheque1Click(vcl::TObject* Sender);
  void DBGridChequeExit(vcl::TObject* Sender);
  void BtConsultaAntClick(vcl::TObject* Sender);
  void DBGridAntecExit(vcl::TObject* Sender);
  void EdtConsContaChange(vcl::TObject* Sender);
  void EdtCodGrupoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void edtLancEnter(vcl::TObject* Sender);
  void BitBtn12Click(vcl::TObject* Sender);
  void BitBtn13Click(vcl::TObject* Sender);
  void BitBtn14Click(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);

  // The working list's totals and the cheque page's amounts.
  void CalculaTotais();
  // Empties the working list after a grouping: totals at 0, key lists cleared.
  void LimpaLista();
  // The apportionment statement of the listed numbers, at most 999 numbers in one "IN" list.
  static vcl::String SqlRateioDaLista(const std::vector<vcl::String>& numeros,
                                      std::vector<std::pair<vcl::String, vcl::Variant>>& p);

private:
  void CriaLancamentos();
  bool PesquisaLancamentos(vcl::TObject* Sender);
  int Mensagem(const vcl::String& texto);
  void Consulta();
  bool ChecaVencimento();
  bool Movimenta(bool mostraRecusa);
  void Volta();
  void AtualizaCheque();
  void PreencheTotaisCheque();
  void ParteDosCheques();
  void ParteDosCreditos();
  void Limpa();
  void AlteraTodos(const char* coluna, const vcl::String& valor, const vcl::String& descricao);
  void TbBaixaAfterPost(vcl::TDataSet* d);
  void TbChequeAfterPost(vcl::TDataSet* d);
  void TbAntecBeforePost(vcl::TDataSet* d);
  void TbAntecAfterPost(vcl::TDataSet* d);
  void QryLancAfterScroll(vcl::TDataSet* d);
  void TbContabilAfterScroll(vcl::TDataSet* d);
};

extern TfmBaixaPeriodo* fmBaixaPeriodo;

VX_LAYOUT_DECLARE(TfmBaixaPeriodo)
