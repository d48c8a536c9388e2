// "Faturamento de FAL": bills the dye-house work done on a customer's own fabric. The user lists the
// open lots (FAL) of one customer, ticks those to bill and presses "Faturar": the charge lines
// (dyeing by colour, print, applied material, extra and flow services) are priced from the dye-house
// price tables and the return lines are drawn from the customer's fabric invoices. "&Confirmar"
// writes the charge invoice and the return invoice with their receivables, commissions, accounting
// and marks on the lots and on the customer's invoice lines as one operation. Runs on the UI thread.
#pragma once

#include <utility>
#include <vector>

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
class TEdit;
class TField;
class TMemo;
class TPageControl;
class TPanel;
class TRadioGroup;
class TStringGrid;
class TStringList;
class TTabSheet;
}  // namespace vcl

class TfmFatTngCobDev : public vcl::TForm {
public:
  explicit TfmFatTngCobDev(vcl::TComponent* AOwner);
  ~TfmFatTngCobDev() override;

  vcl::TPageControl *PageControl2, *PageControl1;
  vcl::TTabSheet *TabSheet1, *TabSheet2, *TabCobranca;
  // ---- selection
  vcl::TEdit *EdtCodConsCli, *EdtNomeConsCli, *EdtFAL;
  TVXDateEdit *DtEmiIni, *DTEmiFim;
  vcl::TRadioGroup* RgStatus;
  vcl::TBitBtn *BitBtn7, *BitBtn8, *BitBtn9;
  TVXDBGrid* DBGrid2;
  // ---- invoice header
  vcl::TPanel* pnlGDados;
  TVXDateEdit *dteGEmissao, *dteGSaida;
  vcl::TEdit *edtGCodCliente, *edtGNomeCliente, *EdtUF, *EdtCliDev, *EdtNomeDev, *EdtSerie, *edtGEspecie,
      *edtGVolumes, *edtGCodTransportadora, *edtGNomeTransportadora, *EdtCodRedesp, *EdtNomeRedesp, *edtGNatureza,
      *EdtDescNat, *EdtNatDev, *EdtDescNatDev, *EdtCodRep, *EdtNomeRep, *EdtSitDup, *EdtClasse, *EdtHist;
  vcl::TComboBox *CbTpFrete, *CbTpFreteRed;
  TVXCurrEdit *EdtComFat, *EdtComRec, *EdtAliquota, *EdtIndice, *EdtTaxa, *EdtBasePISCOFINS, *EdtValPIS, *EdtValCOFINS;
  vcl::TCheckBox *CbReproc, *CbMensagens;
  vcl::TEdit *edtGVencimento0, *edtGVencimento1, *edtGVencimento2, *edtGVencimento3, *edtGVencimento4,
      *edtGVencimento5, *edtGVencimento6, *edtGVencimento7, *edtGVencimento8, *edtGVencimento9, *edtGVencimento10;
  vcl::TStringGrid* stgGDuplicatas;
  // ---- totals
  TVXCurrEdit *edtGTotalNota, *EdtValorProd, *EdtValDesc, *edtGBaseCalculo, *EdtValICMS, *EdtPesoCobBr, *EdtPesoCobLq,
      *EdtDespesas, *edtGTotalDev, *EdtPesoDevBr, *EdtPesoDevLq;
  vcl::TBitBtn* btnGEmpenho;
  // ---- lines and texts
  TVXDBGrid *DBGrid1, *DBGrid3;
  vcl::TMemo *MmDadosAd, *MmDadosAdDev;
  vcl::TClientDataSet *TbConsulta, *TbAFaturar, *TbAFaturarResum, *TbDevol, *TbEmpenho, *TbEmpenhoDev;
  // ---- commands
  vcl::TBitBtn *BitBtn4, *BitBtn1, *BitBtn2, *BitBtn11, *BitBtn10, *BitBtn3;

  // selection tab
  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void BitBtn7Click(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void BitBtn9Click(vcl::TObject* Sender);
  void EdtFALExit(vcl::TObject* Sender);
  void EdtCodConsCliChange(vcl::TObject* Sender);
  void BaixarFAL1Click(vcl::TObject* Sender);
  // invoice tab
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn11Click(vcl::TObject* Sender);
  void edtGCodClienteChange(vcl::TObject* Sender);
  void edtGCodClienteExit(vcl::TObject* Sender);
  void EdtCodRepChange(vcl::TObject* Sender);
  void EdtCodRepExit(vcl::TObject* Sender);
  void edtGCodTransportadoraChange(vcl::TObject* Sender);
  void edtGCodTransportadoraExit(vcl::TObject* Sender);
  void EdtCodRedespChange(vcl::TObject* Sender);
  void EdtCodRedespExit(vcl::TObject* Sender);
  void EdtCliDevChange(vcl::TObject* Sender);
  void CbMensagensClick(vcl::TObject* Sender);
  void btnGEmpenhoClick(vcl::TObject* Sender);
  void edtGNaturezaEnter(vcl::TObject* Sender);
  void edtGNaturezaChange(vcl::TObject* Sender);
  void edtGNaturezaExit(vcl::TObject* Sender);
  void EdtNatDevEnter(vcl::TObject* Sender);
  void EdtNatDevChange(vcl::TObject* Sender);
  void EdtNatDevExit(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void ExcluirTodos1Click(vcl::TObject* Sender);
  void AdicionarObs1Click(vcl::TObject* Sender);
  void Aplicarparatodos2Click(vcl::TObject* Sender);
  void PqAClienteFechaPesquisa(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid3KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqLinhaFechaPesquisa(vcl::TObject* Sender);
  void PqNotaEntraFechaPesquisa(vcl::TObject* Sender);
  // The search of the invoiced customer's fabric-invoice lines that still have an open balance.
  void ConsultaNotaEntrada();
  void PqCliDevFechaPesquisa(vcl::TObject* Sender);
  void PqTranFechaPesquisa(vcl::TObject* Sender);
  void PqRepFechaPesquisa(vcl::TObject* Sender);
  void PqNatCobFechaPesquisa(vcl::TObject* Sender);
  void PqNatDevFechaPesquisa(vcl::TObject* Sender);

  // The FAL list of the customer, dates and status; every row ticked when Selecao is "S".
  void ConsultaFAL(const vcl::String& Selecao);
  void LimpaTela();
  void BuscaDados();
  // Gathers the ticked FALs, loads their lines and shows the invoice tab; false when nothing started.
  bool IniciaFaturamento();
  // The lines of one FAL (each throws EAbort when the user or a price check stops the loading).
  void BuscaItens(const vcl::String& Fal, const vcl::String& ClaFisCor);
  void BuscaEstampas(const vcl::String& Fal, const vcl::String& ClaFisCor);
  void BuscaServicosFal(const vcl::String& Fal, const vcl::String& ClaFisCor);
  void BuscaServicosFluxo(const vcl::String& Fal, const vcl::String& ClaFisCor);
  void BuscaNotaEntrada(const vcl::String& Nota, const vcl::String& Codigo, const vcl::String& CliDev,
                        const vcl::String& Fal, const vcl::String& Lote, double Qtde, double Rolos);
  // The unit price of a colour or print (0 when none was accepted); Tabela may be replaced by the
  // default table, DataPreco receives the date of the price.
  double PrecoFAL(const vcl::String& Cor, const vcl::String& Variante, const vcl::String& Produto,
                  vcl::String& TabelaPreco, vcl::TDateTime& DataPreco, const vcl::String& Promocao);
  double CustoFaturamento(const vcl::String& Fal, const vcl::String& Cor, const vcl::String& Variante);
  void BuscaMateriaPrima(const vcl::String& Fal, const vcl::String& Produto, const vcl::String& DescProd,
                         const vcl::String& Cor, const vcl::String& DescCor, const vcl::String& Variante,
                         const vcl::String& Lote, const vcl::String& Nota, double Qtde, const vcl::String& Unidade);
  double PesoLiquido(const vcl::String& Fal, const vcl::String& Produto, const vcl::String& Lote);
  vcl::String DescricaoItem(const vcl::String& Produto, const vcl::String& Cor, const vcl::String& Variante,
                            const vcl::String& ClaFisCor, const vcl::String& ClaFisProd, vcl::String& ClaFis);
  void AtualizaTributacaoCFOP(const vcl::String& Natureza);
  void GeraTotalGeral();
  void GeraDuplicatas();
  void Atualiza_Condicao();
  void ComissoesRegiao(const vcl::String& Tabela, double& Com1, double& Com2);
  // The two invoices as one operation; true when written.
  bool Confirma();
  void ConsideraFalBaixada(const vcl::String& Fal, const vcl::String& Cliente);

  vcl::String sParamFAT30, sParamFAT50, sParamFAT190, sParamTIN110, sParamTIN160, sParamTIN170, sParamTIN200,
      sParamTIN230, sParamTIN270, sParamTIN280;
  vcl::String VFals, VLotes, sTabPreco, VNota;
  bool EscolheuAliquota = false, bNatCobFocus = false, bNatDevFocus = false;
  TVXDatabase* DBFaturamento = nullptr;

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0);
  bool SaiCelula(vcl::TClientDataSet* d, const vcl::String& campo, bool cobranca);
  vcl::TField* Cob(const char* nome) const;
  vcl::TField* Dev(const char* nome) const;
  void Estado(bool nota);
  void CriaTabelas();
  void ComissoesEmZero(bool incluiRepresentante);
  double Indice(double v) const;
  void GravaNotaFiscalCob(const vcl::String& Nota);
  void GravaItensCob(const vcl::String& Nota);
  void GravaNotaFiscalDev(const vcl::String& Nota);
  void GravaItensDev(const vcl::String& Nota);
  void GravaNFeRef(const vcl::String& Nota);
  void GravaReceber(const vcl::String& Nota);
  void BaixaFALReprocesso();
  void ContabilNota(const vcl::String& Nota, const char* Tipo, const vcl::String& Natureza,
                    const std::vector<std::pair<const char*, double>>& Valores);

  vcl::TStringList *oSLFals = nullptr, *oSLFalsLista = nullptr;
  vcl::TEdit* vencimentos_[11] = {};
  bool carregando_ = false;
  int seq_ = 0;
};
