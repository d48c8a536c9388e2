// "Faturamento - Cobrança e Devolução": invoices goods travelling between the company and a partner
// for processing. The tab "Acesso" lists the documents to bill (a customer's invoice of goods received,
// a production-order step done by a workshop, a weaving order, a dye-house order); loading them fills
// the charge, remittance and return lines of the tab "Manutenção", and "&Confirmar" writes the charge
// (or remittance) invoice and the return invoice, or one combined invoice, with their accounting,
// receivables and commissions, the marks on the source documents and the audit rows, as one operation.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDatabase;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TDataSet;
class TEdit;
class TField;
class TMemo;
class TMenuItem;
class TPageControl;
class TPanel;
class TRadioGroup;
class TStringGrid;
class TTabSheet;
}  // namespace vcl

class TfmFatMetCobDev : public vcl::TForm {
public:
  explicit TfmFatMetCobDev(vcl::TComponent* AOwner);

  vcl::TPageControl *PageControl2, *PageControl1;
  vcl::TTabSheet *TabAcesso, *TabManutencao, *TabCobranca, *TabRemessa, *TabDevolucao, *TabDadosAdic;
  // ---- document list
  vcl::TEdit *edtCodCli, *edtDescCli, *edtCodSetor, *edtDescSetor, *edtCodParte, *edtDescParte, *edtMov;
  TVXDateEdit *dtInicio, *dtFim;
  vcl::TRadioGroup *rgDocumento, *rgStatus;
  vcl::TCheckBox* cbParteProc;
  vcl::TBitBtn *btnConsultar, *btnFechar;
  TVXDBGrid* DBGridAcesso;
  vcl::TMenuItem *Carregar1, *GerarNotas1, *AplicarTodos1;
  // ---- header
  vcl::TPanel* pnlGDados;
  TVXDateEdit *dteGEmissao, *dteGSaida;
  vcl::TEdit *edtGCodCliente, *edtGNomeCliente, *EdtCliDev, *EdtNomeDev, *edtGEspecie, *edtGCodTransportadora,
      *edtGNomeTransportadora, *EdtPlaca, *EdtCodRedesp, *EdtNomeRedesp, *edtGNatureza, *EdtDescNat, *EdtNatDev,
      *EdtDescNatDev, *edtGVolumes, *EdtCodRep, *EdtNomeRep, *EdtCodTab, *EdtDescTab, *EdtSerie, *EdtSitDup,
      *EdtClasse, *EdtHist, *edtDocto;
  vcl::TComboBox *CbTpFrete, *CbTpFreteRed, *CbPrazo;
  TVXCurrEdit *EdtPBruto, *EdtPLiq, *EdtComFat, *EdtComRec, *EdtTaxa, *EdtAliquota, *EdtAliqDev;
  vcl::TEdit *edtGVencimento0, *edtGVencimento1, *edtGVencimento2, *edtGVencimento3, *edtGVencimento4,
      *edtGVencimento5, *edtGVencimento6, *edtGVencimento7, *edtGVencimento8, *edtGVencimento9, *edtGVencimento10,
      *edtGVencimento11;
  vcl::TStringGrid* stgGDuplicatas;
  vcl::TCheckBox *cbTIN160, *CbMensagens, *CbBaixaEstoqueCob, *CbBaixaEstoqueDev;
  vcl::TBitBtn* btnGEmpenho;
  // ---- totals
  TVXCurrEdit *EdtValProdCob, *EdtValDesc, *edtGTotalCob, *edtGTotalPecas, *edtGBaseCalculo, *EdtValorICMS,
      *EdtValPIS, *EdtValCOFINS, *EdtTotCusto, *EdtValProdDev, *edtGTotalDev, *edtGTotalPecasDev, *edtGBaseCalcDev,
      *EdtValorICMSDev, *edtGTotalNota;
  // ---- lines and texts
  TVXDBGrid *DBGrid1, *DBGridRemessa, *DBGridDevol;
  vcl::TMemo *MmAdicionais, *mmDadosAdicDevol;
  vcl::TClientDataSet *tbDocto, *TbItens, *TbDevol, *TbEmpenho;
  // ---- commands
  vcl::TBitBtn *BitBtn4, *BitBtn1, *BitBtn2, *BitBtn5, *BitBtn3;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  // document list
  void btnConsultarClick(vcl::TObject* Sender);
  void btnFecharClick(vcl::TObject* Sender);
  void edtCodCliChange(vcl::TObject* Sender);
  void edtCodSetorChange(vcl::TObject* Sender);
  void edtCodParteChange(vcl::TObject* Sender);
  void DBGridAcessoDblClick(vcl::TObject* Sender);
  void DBGridAcessoKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void Carregar1Click(vcl::TObject* Sender);
  void GerarNotas1Click(vcl::TObject* Sender);
  void AplicarTodos1Click(vcl::TObject* Sender);
  void pmDoctoPopup(vcl::TObject* Sender);
  void pqNatDev3FechaPesquisa(vcl::TObject* Sender);
  // header
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void edtGCodClienteChange(vcl::TObject* Sender);
  void edtGCodClienteExit(vcl::TObject* Sender);
  void edtGCodTransportadoraChange(vcl::TObject* Sender);
  void edtGCodTransportadoraExit(vcl::TObject* Sender);
  void EdtCodRedespChange(vcl::TObject* Sender);
  void EdtCodRedespExit(vcl::TObject* Sender);
  void EdtCodRepChange(vcl::TObject* Sender);
  void EdtCodRepExit(vcl::TObject* Sender);
  void EdtCliDevChange(vcl::TObject* Sender);
  void EdtCodTabChange(vcl::TObject* Sender);
  void edtGNaturezaChange(vcl::TObject* Sender);
  void edtGNaturezaExit(vcl::TObject* Sender);
  void EdtNatDevChange(vcl::TObject* Sender);
  void EdtNatDevExit(vcl::TObject* Sender);
  void CbMensagensClick(vcl::TObject* Sender);
  void btnGEmpenhoClick(vcl::TObject* Sender);
  void PageControl1Change(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGridDevolKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void PqNotaFechaPesquisa(vcl::TObject* Sender);
  void PqNotaEntraFechaPesquisa(vcl::TObject* Sender);
  void PqNotasFechaPesquisa(vcl::TObject* Sender);
  void ContaOrdemClick(vcl::TObject* Sender);
  void BuscarInsumos1Click(vcl::TObject* Sender);
  void PqNFpopupFechaPesquisa(vcl::TObject* Sender);
  void BuscarTecelagem1Click(vcl::TObject* Sender);
  void PqTecelItemFechaPesquisa(vcl::TObject* Sender);

  bool AdicionaDocumento();
  bool FaturamentoLiberado();
  bool VerificaCertificados();
  void LimpaTela();
  void Busca_Dados();
  void CancelaFaturamento(vcl::TObject* Sender);
  // Loaders of the current document row.
  void BuscarItensNFEntrada();
  void BuscarItensFaccao();
  void BuscarItensTecelagem();
  void BuscarItensTinturaria();
  void ConsultaNotaEntrada();
  // A return line read from the customer's invoice line (appended to TbDevol).
  void AdicionaDevolucao(const vcl::String& Nota, const vcl::String& Cliente, const vcl::String& Codigo,
                         const vcl::String& Lote, int Ordem, bool PerguntaRepetido, bool& Continua);
  void AtualizaTributacaoCFOP(const vcl::String& Natureza, vcl::TDataSet* Linhas);
  void ConfiguraTributacao();
  void GeraTotalGeral();
  void GeraDuplicatas();
  void Atualiza_Condicao();
  bool ConfirmaNotaFiscal();

  vcl::String sParamTIN160, sParamFAT30, sParamFAT50, sParamFAT110, sParamFAC40, sParamPRO100;
  vcl::String VNota;
  bool bFaturaAutomatico = false;
  TVXDatabase* DBFaturamento = nullptr;

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0);
  vcl::TField* It(const char* nome) const;
  vcl::TField* Dv(const char* nome) const;
  void Estado(bool entrada);
  void CriaTabelas();
  void CarregaDocumento();
  void FiltroItens(bool remessa);
  void ConsultaNF();
  void ConsultaOP();
  void ConsultaOT();
  void ConsultaOB();
  void GravaItensCob(const vcl::String& Nota);
  void GravaItensDev(const vcl::String& Nota);
  void GravaNotaFiscalCob(const vcl::String& Nota);
  void GravaNotaFiscalDev(const vcl::String& Nota);
  void GravaNotaFiscalCobDev(const vcl::String& Nota);
  void GravaReceber(const vcl::String& Nota);
  void Contabiliza(const vcl::String& Nota, const vcl::String& Natureza, double Valor, double Custo, double Icms,
                   double Pis, double Cofins);

  vcl::TEdit* vencimentos_[12] = {};
  bool carregando_ = false;
};
