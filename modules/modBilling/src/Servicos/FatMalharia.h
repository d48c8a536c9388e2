// "Faturamento Malharia": invoices the knitting done on a customer's own yarn. On "Retorno de Indust."
// the user picks a knitted fabric and a quantity; "Baixa Auto." writes off every yarn of the fabric's
// composition from the customer's yarn lots, in proportion, and adds the yarn lines, their reference
// lines and the fabric line to the invoice. The consumption is kept with the entry and written only by
// "Confirmar", which writes the invoice, its lines, accounting and messages as one operation; no
// database transaction stays open while the user types.
#pragma once

#include <vector>

#include "vcl/forms.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDatabase;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TComboBox;
class TEdit;
class TField;
class TMemo;
class TPageControl;
class TPanel;
class TStringGrid;
class TTabSheet;
}  // namespace vcl

class TfmFatMalharia : public vcl::TForm {
public:
  explicit TfmFatMalharia(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabTecelagem, *TabBenef, *TabCobranca, *TabDevol, *TabSheet2;
  // ---- "Remessa de Malha", "Cobrança de Indust.", "Devolução de Fio"
  vcl::TEdit *edtCodClienteBenef, *edtNomeClienteBenef, *edtCodClienteCob, *edtNomeClienteCob, *edtRegiao,
      *edtDescRegiao, *edtCodClienteDevol, *edtNomeClienteDevol;
  vcl::TComboBox *CbEmpenhoBenef, *CbEmpenhoCob, *CbEmpenhoDevol, *dbPrazo;
  vcl::TBitBtn *btnEmpenhoBenef, *btnEmpenhoCob, *btnEmpenhoDevol, *BitBtn1, *BitBtn3, *BitBtn5;
  TVXCurrEdit *EdtQtdeCob, *EdtValorCob, *edtQtdeDevol;
  TVXDBGrid *DBGrid1, *DBGrid3, *DBGrid4, *DBGrid5, *DBGrid6, *DBGrid7;
  vcl::TClientDataSet *TbBenef, *TbCob, *TbFio;
  vcl::TEdit *edtCodCliente, *edtNomeCliente, *edtBusca;
  vcl::TComboBox *CbSitTec, *CbMEmpenho;
  vcl::TBitBtn *btnEmpenho, *SpeedButton2, *BitBtn8;
  TVXCurrEdit *edtQtdeOF, *edtPerc;
  TVXDBGrid *DBGridOf, *DBGrid2;
  vcl::TMemo* MmInfAd;
  vcl::TPanel* pnlGDados;
  TVXDateEdit *edtMEmissao, *edtMSaida;
  vcl::TEdit *edtMCodCliente, *edtMNomeCliente, *EdtUF, *edtMCodRepresenante, *edtMNomeRepre, *edtMNatureza,
      *EdtDescNat, *edtMEspecie, *edtMVolumes, *edtMCodTransportadora, *edtMNomeTransportadora, *edtMCodRedespacho,
      *edtMNomeRedespacho, *edtMSomaDias, *edtMSitDuplicata, *edtMBanco;
  vcl::TComboBox *CbFrete, *CbFreteRedesp;
  TVXCurrEdit *edtMComissao01, *edtMComissao02, *edtMPeso_Bruto, *edtMPeso_Liquido, *edtMFrete, *edtMTxPermanencia;
  vcl::TEdit *edtMVencimento0, *edtMVencimento1, *edtMVencimento2, *edtMVencimento3, *edtMVencimento4,
      *edtMVencimento5, *edtMVencimento6, *edtMVencimento7, *edtMVencimento8, *edtMVencimento9, *edtMVencimento10,
      *edtMVencimento11;
  vcl::TStringGrid* stgGDuplicatas;
  TVXCurrEdit *edtMTotalNota, *edtMBaseCalculo, *edtMTotalIPI, *edtMTotalPecas, *EdtValPis, *edtMValICMS,
      *edtMTotalBruto, *EdtValDesc, *EdtValCofins, *EdtAliquota, *edtMSeguro, *EdtValEstoque, *EdtPercPIS,
      *EdtPercCOFINS, *EdtBaseSimples;
  vcl::TBitBtn *btnMIncluir, *btnMConfirma, *btnMCancelar, *BitBtn7, *btnMFechar;
  vcl::TClientDataSet *TbItens, *TbEmpenho, *TbOf;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void edtCodClienteChange(vcl::TObject* Sender);
  void edtCodClienteBenefChange(vcl::TObject* Sender);
  void edtCodClienteBenefExit(vcl::TObject* Sender);
  void edtCodClienteCobChange(vcl::TObject* Sender);
  void edtCodClienteCobExit(vcl::TObject* Sender);
  void edtCodClienteDevolChange(vcl::TObject* Sender);
  void edtCodClienteDevolExit(vcl::TObject* Sender);
  void edtRegiaoChange(vcl::TObject* Sender);
  void edtRegiaoExit(vcl::TObject* Sender);
  void dbPrazoChange(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void edtCodClienteExit(vcl::TObject* Sender);
  void edtBuscaChange(vcl::TObject* Sender);
  void CbMEmpenhoExit(vcl::TObject* Sender);
  void btnEmpenhoClick(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void BuscarCusto1Click(vcl::TObject* Sender);
  void Lanarmaterialaplicado1Click(vcl::TObject* Sender);
  void DBGrid2KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqNatLinhaFechaPesquisa(vcl::TObject* Sender);
  void SpeedButton3Click(vcl::TObject* Sender);
  void PqContaOrdemFechaPesquisa(vcl::TObject* Sender);
  void edtMCodClienteChange(vcl::TObject* Sender);
  void edtMCodClienteExit(vcl::TObject* Sender);
  void edtMCodRepresenanteChange(vcl::TObject* Sender);
  void edtMCodRepresenanteExit(vcl::TObject* Sender);
  void edtMNaturezaChange(vcl::TObject* Sender);
  void edtMNaturezaExit(vcl::TObject* Sender);
  void edtMCodTransportadoraExit(vcl::TObject* Sender);
  void edtMCodRedespachoExit(vcl::TObject* Sender);
  void edtMBancoExit(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void btnMIncluirClick(vcl::TObject* Sender);
  void btnMConfirmaClick(vcl::TObject* Sender);
  void btnMCancelarClick(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void btnMFecharClick(vcl::TObject* Sender);

  // The knitting-order list of the tab customer, less what the entry has already returned.
  void ConsultaOf();
  void ConsultaBenef();
  void ConsultaCob();
  void ConsultaDevol();
  void AddMenssagemRef(double Qtde);
  void FaturaOF(const vcl::String& NumOF, const vcl::String& Material);
  void Fatura_Manual(const vcl::String& NumOF, const vcl::String& Material);
  // What the entry has taken from a yarn lot.
  double Consumido(const vcl::String& docto, const vcl::String& codigo, const vcl::String& lote,
                   const vcl::String& codcli) const;
  void GeraTotalMalharia2();
  void Atualiza_Condicao();
  void LimpaTela();

  vcl::String vNota;
  int vSeqOrdem = 1, vSeqCodigo = 1, vLastOrdem = 0;
  vcl::String vNotas;
  vcl::String sParamFAT30, sParamFAT40, sParamMAL30, sParamMAL40, sParamMAT120, sParamTIN110;
  TVXDatabase* DBFaturamento = nullptr;

  // Consumption kept with the entry until the confirmation writes it.
  struct Consumo {
    vcl::String docto, codigo, lote, codcli;
    double qtde;
    bool baixa = false;  // a yarn return also raises QTDE_BAIXA
  };
  // Fabric lines of earlier invoices charged by the entry.
  struct Marca {
    vcl::String fatura, codigo;
    int ordem;
  };
  std::vector<Marca> marcas;
  struct Movimento {
    vcl::String codigo, numOf;
    double qtde;
  };
  std::vector<Consumo> consumos;
  std::vector<Movimento> movimentos;

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0);
  vcl::TField* It(const char* nome) const;
  void Estado(bool entrada);
  void CriaTabelas();
  double Movimentado(const vcl::String& codigo, const vcl::String& numOf) const;
  void InsereMovto(const vcl::String& NumOF, const vcl::String& Material, double Qtde);
  void InsertNotaItensFio(const std::vector<vcl::Variant>& Entrada, const vcl::String& Material, double Qtde);
  void InsertNotaItensMalha(const vcl::String& NumOF, const vcl::String& Material, double Qtde, double Total);
  void GravaNotaItens(const vcl::String& Fatura);
  bool Confirma();

  void EscondeAbas(std::initializer_list<vcl::TTabSheet*> abas);
  void MostraAbas();
  // An instalment as the review dialog (FAT 40 "S") left it.
  struct ParcelaRevista {
    vcl::String Numero, CodSit;
    vcl::TDateTime Vencimento = 0;
    double Valor = 0, IPI = 0, Frete = 0;
  };
  // Shows the instalments of invoice `Fatura` in the instalment dialog for the user to change them,
  // before the confirmation's operation begins; false when the dialog could not open.
  bool RevisaDuplicatas(const vcl::String& Fatura, std::vector<ParcelaRevista>& parcelas);
  void GeraDuplicatas(const vcl::String& Fatura, const std::vector<ParcelaRevista>* revistas = nullptr);

  vcl::TEdit* vencimentos_[12] = {};
};
