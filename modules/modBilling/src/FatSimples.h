// "Faturamento Simples": an invoice typed by hand (or loaded from an NF-e XML file), not tied to the
// invoicing of one order. The header, the items with their taxes, the totals and the instalments are
// entered on the screen; "Confirmar" writes the invoice, its lines, receivables, accounting, message
// lines, referenced documents and stock movements as one operation under a number claimed for the
// series. Runs on the UI thread only.
#pragma once

#include <memory>

#include "vcl/forms.h"

class TPesquisa;
class TRecComissoes;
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
class TStringGrid;
}  // namespace vcl

class TfmFatSimples : public vcl::TForm {
public:
  explicit TfmFatSimples(vcl::TComponent* AOwner);
  ~TfmFatSimples() override;

  vcl::TPageControl* PageControl1;
  vcl::TPanel* pnlDados;
  // ---- header
  vcl::TEdit *edtGCodCliente, *edtGNomeCliente, *EdtSerie, *edtGNatureza, *EdtDescNat, *edtGCodRepresenante,
      *edtGNomeRepre, *edtGCodTransportadora, *edtGNomeTransportadora, *edtGCodRedespacho, *edtGNomeRedespacho,
      *edtGEspecie, *EdtMarca, *edtGVolumes, *edtGPeso_Bruto, *edtGPeso_Liquido, *edtDeposito, *EdtUF, *edtDocto;
  TVXDateEdit *dteGEmissao, *dteGSaida;
  TVXCurrEdit *edtGComissao01, *edtGComissao02, *edtGFrete;
  vcl::TComboBox *CbTpFrete, *CbTpFreteRed, *CbBaixaEstoque, *CbItem;
  vcl::TCheckBox *CbIPI, *CbCalculaTotais;
  vcl::TMemo* MmDadosAd;
  // ---- instalments
  vcl::TEdit* edtGVencimento[12];
  vcl::TEdit *edtGVencimento0, *edtGVencimento1, *edtGVencimento2, *edtGVencimento3, *edtGVencimento4,
      *edtGVencimento5, *edtGVencimento6, *edtGVencimento7, *edtGVencimento8, *edtGVencimento9, *edtGVencimento10,
      *edtGVencimento11;
  TVXCurrEdit *edtGSomaDias, *edtGTxPermanencia, *EdtBonif;
  vcl::TStringGrid* stgGDuplicatas;
  vcl::TEdit *edtPSitDuplicata, *EdtClasse, *EdtHist, *EdtCodTipoBai, *EdtBanco;
  // ---- totals
  TVXCurrEdit *edtGTotalNota, *edtGBaseCalculo, *edtGValorICMS, *edtGTotalIPI, *EdtBaseIPI, *edtGTotalPecas,
      *edtGTotalProd, *edtGValorPIS, *edtGValorCofins, *EdtValorSubst, *EdtBaseSubst, *edtGSeguro, *EdtDespesa,
      *EdtDesconto, *EdtAliq, *EdtValEstoque;
  // ---- items, message lines, referenced documents
  vcl::TClientDataSet *TbItens, *TbEmpenho, *TbNFeRef;
  TVXDBGrid *DBGrid2, *DBGrid1, *VXDBGrid1;
  // ---- commands
  vcl::TBitBtn *btnGIncluir, *btnConfirma, *btnGCancelar, *btnGFechar, *BtnImprimir, *BtnTransmitir, *BtnImportaXML;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void btnGIncluirClick(vcl::TObject* Sender);
  void btnGCancelarClick(vcl::TObject* Sender);
  void btnGFecharClick(vcl::TObject* Sender);
  void btnConfirmaClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnTransmitirClick(vcl::TObject* Sender);
  void edtGCodClienteChange(vcl::TObject* Sender);
  void edtGCodClienteExit(vcl::TObject* Sender);
  void edtGNaturezaChange(vcl::TObject* Sender);
  void edtGCodRepresenanteChange(vcl::TObject* Sender);
  void edtGCodTransportadoraChange(vcl::TObject* Sender);
  void edtGSomaDiasExit(vcl::TObject* Sender);
  void edtGVencimentoExit(vcl::TObject* Sender);

  void BtnImportaXMLClick(vcl::TObject* Sender);
  // Items, header data and totals of an NF-e XML text; false (with its message) when nothing was loaded.
  bool ImportarItensXML(const vcl::String& Texto);
  // Fills the current item from the registers (left in edit).
  void DadosItens();
  // The item's nature: rates and tax situations of the item.
  void AtualizaTributacaoCFOP(const vcl::String& Natureza);
  // Totals of the invoice from its items.
  void GeraTotalGeral();
  // The instalment schedule from the due days, the grace days and the total.
  void GeraDuplicataGeral();
  // The invoice, as one operation; true when written.
  bool ConfirmaNota();
  void LimpaDadosGeral();

  vcl::String VNota;          // the invoice being written; after it, the last one written here
  bool FaturaNegativo = true;  // negative stock accepted (FAT 70)
  double vAliqUF = 0;
  vcl::String sParamFAT10, sParamFAT30, sParamFAT40, sParamFAT70, sParamFAT80, sParamFAT180, sParamFAT230,
      sParamFAT240;
  TVXDatabase* DBFaturamento = nullptr;

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0);
  vcl::TField* Item(const char* nome) const;
  void Estado(bool entrada);
  void CriaTabelas();
  void GravaItens();
  void GravaNota(const vcl::String& natureza);
  void GravaReceber();
  void GravaNFeRef();
  void BaixaEstoque(const vcl::String& tpBase);
  bool LeNumero(vcl::TEdit* e, const char* nome, double& valor);

  std::unique_ptr<TRecComissoes> recComissoes_;
  bool calculando_ = false;
};
