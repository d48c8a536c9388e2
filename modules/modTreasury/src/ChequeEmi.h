// "Emissão de cheque": the company's own cheques on its bank accounts. One "Incluir" issues one cheque
// and posts its payment (payables, an advance to a supplier, a simple payment or a deposit into
// another account) as one operation; the issued cheques wait in a list to be printed by template or
// on the serial cheque printer. The "Acesso" tab finds issued cheques to reprint, delete or cancel.
#pragma once

#include <vector>

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDateEdit;
class TVXDBGrid;
class TImpCheque;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TDataSource;
class TDataSet;
class TEdit;
class TPageControl;
class TPanel;
class TRadioGroup;
class TTabSheet;
class TGroupBox;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmEmissao : public vcl::TForm {
public:
  explicit TfmEmissao(vcl::TComponent* AOwner);

  vcl::TClientDataSet *TbCheque, *TbPagto, *QryDup, *QryConsulta;
  vcl::TDataSource *DsCheque, *DsPagto, *DsDup, *DsConsulta;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabAcesso, *TabEmissao;
  // "Acesso"
  TVXDateEdit *DtCIni, *DtCFim;
  vcl::TEdit *EdtCCodBan, *EdtCConta, *EdtCCodFor, *EdtCCheque;
  vcl::TRadioGroup* RgCStatus;
  vcl::TBitBtn* BitBtn3;
  TVXDBGrid* DBGrid1;
  // the cheque
  vcl::TEdit *EdtConta, *EdtBanco, *EdtDocto, *EdtCodClasse, *EdtDesClasse, *EdtOpera, *EdtHist, *EdtDesHist,
      *EdtDesNom, *EdtObs, *EdtHistAnt, *EdtDesHistAnt, *EdtContaDep;
  TPesquisa *PqConta, *PqClasse, *PqHist, *PqFornecedor, *PqHistAnt, *PqContaDep, *PqCliente, *PqHist1;
  TVXDateEdit *DtEmissao, *DtVencto, *DtDeposito;
  TVXCurrEdit *EdtValor, *EdtTotal;
  vcl::TCheckBox* CbPendente;
  vcl::TRadioGroup *RgTipo, *RgTpImpressora;
  vcl::TBitBtn *BitBtn8, *BitBtn2, *BitBtn7, *BitBtn1, *BitBtn9, *BtnImprimir, *BitBtn6;
  vcl::TPanel *PnlAntecipado, *PnlDeposito;
  TVXDBGrid* DBGrid2;
  // payables selection
  vcl::TGroupBox* GbSelecao;
  TVXDateEdit *DtEmiIni, *DtEmiFim, *DtVenIni, *DtVenFim;
  vcl::TEdit *edtCodCliente, *EdtNomeCliente, *EdtHist1, *EdtAP;
  vcl::TCheckBox* CbEmpresa;
  vcl::TBitBtn *BitBtn5, *BitBtn4;
  TVXDBGrid* wwDBGrid1;

  TImpCheque* ImpCheque = nullptr;
  vcl::String vLanc, vChequeCodCre, sParamFAC80, sParamFIN80, sParamFIN100;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtContaChange(vcl::TObject* Sender);
  void EdtContaExit(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void EdtDoctoEnter(vcl::TObject* Sender);
  void EdtDoctoExit(vcl::TObject* Sender);
  void DtEmissaoEnter(vcl::TObject* Sender);
  void DtVenctoEnter(vcl::TObject* Sender);
  void DtDepositoEnter(vcl::TObject* Sender);
  void EdtCodClasseChange(vcl::TObject* Sender);
  void EdtCodClasseExit(vcl::TObject* Sender);
  void PqClasseFechaPesquisa(vcl::TObject* Sender);
  void EdtHistChange(vcl::TObject* Sender);
  void EdtHistExit(vcl::TObject* Sender);
  void PqHistFechaPesquisa(vcl::TObject* Sender);
  void EdtHistAntChange(vcl::TObject* Sender);
  void EdtHistAntExit(vcl::TObject* Sender);
  void PqHistAntFechaPesquisa(vcl::TObject* Sender);
  void PqContaDepFechaPesquisa(vcl::TObject* Sender);
  void PqFornecedorFechaPesquisa(vcl::TObject* Sender);
  void EdtDesNomExit(vcl::TObject* Sender);
  void RgTipoClick(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn9Click(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void edtCodClienteChange(vcl::TObject* Sender);
  void edtCodClienteExit(vcl::TObject* Sender);
  void PqClienteFechaPesquisa(vcl::TObject* Sender);
  void PqHist1FechaPesquisa(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void TbPagtoBeforePost(vcl::TDataSet* DataSet);
  void TbPagtoAfterPost(vcl::TDataSet* DataSet);
  void wwDBGrid1Exit(vcl::TObject* Sender);

  static vcl::String Mes_Extenso(int mes);
  // The next free cheque number of the account after its last issued cheque.
  vcl::String ProximoCheque() const;

private:
  struct TParte {
    vcl::String numero, empresa, codcre, dupli;
    double valor = 0, linha = 0;
  };
  bool carregando_ = false;
  vcl::String fornecedor_;  // the payee of the cheque being issued
  void LimpaGrade();
  void Consulta(const vcl::String& numAp);
  void AdicionaLista(const vcl::String& lanc, const vcl::String& numero, double valor, const vcl::String& nome,
                     const vcl::String& cnpj, const vcl::String& banco, const vcl::String& conta, vcl::TDateTime emissao,
                     vcl::TDateTime vencto, const vcl::String& classe, const vcl::String& historico,
                     const vcl::String& obs);
  std::vector<TParte> Partes(double total);
  bool BaixaAP(const std::vector<TParte>& partes, double valor);
  bool GeraAntecipacao(vcl::String& numAp);
  bool BaixaSimples();
  bool LancaDeposito();
  void GravaCheque(const vcl::String& lanc, const vcl::String& numero, double valor, const vcl::String& fornecedor,
                   const vcl::String& duplicata, const std::vector<TParte>& partes, bool comChave);
  void ImprimeSerial();
  void RemoveCheque(bool cancelar);
  vcl::String Agencia(const vcl::String& conta) const;
};

VX_LAYOUT_DECLARE(TfmEmissao)
