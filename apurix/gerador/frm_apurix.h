// The generator of the EFD ICMS/IPI file: one form that reads a company's month from the database,
// fills the record model of the writer component, writes the file and checks it against the rules.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "apurix/apurix.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"

class TVXDatabase;
class TVXTransaction;
class TVXQuery;
namespace vcl {
class TField;
}

namespace apurix {

class TConsultaFluxo;

// A date edit: its text is "dd/mm/yyyy"; an empty or invalid text is the date 0.
class TDateEdit : public vcl::TEdit {
public:
  using TEdit::TEdit;
  TDateTime Date() const;
  void SetDate(TDateTime d);
};

// The file-save dialog: the full file name is asked through the UI driver.
class TSaveDialog : public vcl::TComponent {
public:
  using TComponent::TComponent;
  String FileName, InitialDir, Title = "Salvar como";
  bool Execute();  // false when cancelled
};

// Enter moves the focus as Tab does in the controls of the listed classes while Enabled.
class TMREnter : public vcl::TComponent {
public:
  explicit TMREnter(vcl::TCustomForm* AOwner);
  bool Enabled = true;
  vcl::TStringList ClassList;
};

// One rule of the rules file.
struct TRegraCampo {
  String NRREGISTRO;
  int NRCAMPO = 0;
  String NMCAMPO, IDCAMPO;
  int NRTAMANHO = 0;
  String DSROTULO;
  bool TemTipo = false;
  String DSTIPO;
  bool TemValidacao = false;
  String DSVALIDACAO;
  String IDOBRIGATORIO;
};

// A row of the totals of the current document; texts are cut to their sizes when stored.
struct TTotalNota {
  String Nota, Serie, CodCli, Origem, CodTri, Natureza, Aliquota;
  double Vl_Opr = 0, Base_Icms = 0, Valor_Icms = 0, Base_Icms_St = 0, Valor_Icms_St = 0, Base_IPI = 0,
         Valor_Ipi = 0, Valor_Red_Bc = 0, Valor_II = 0;
  String Cod_Obs;
  double Valor_Icms_Dif = 0, Vl_FCP_Dest = 0, Vl_ICMS_UF_Dest = 0, Vl_ICMS_UF_Rem = 0;
  // The six key texts, cut as the table stores them.
  void Chave(const String& sCFOP, const String& sCST, const String& sAliq, const String& sNota, const String& sSerie,
             const String& sCodCli);
  bool Igual(const String& sCFOP, const String& sCST, const String& sAliq, const String& sNota, const String& sSerie,
             const String& sCodCli) const;
};
struct TTotalE510 {
  String CFOP, CST_IPI;
  double VL_CONT_IPI = 0, VL_BC_IPI = 0, VL_IPI = 0;
};
// The day's item summaries of fiscal-printer profile B: per item code, and per tax code, CFOP and rate.
struct TItemC425 {
  String COD_ITEM, UNID, CPRINDTOTAL;
  double QTD = 0, VL_ITEM = 0, VL_PIS = 0, VL_COFINS = 0, TAXAICMS = 0;
};
struct TLinhaC490 {
  String TRIB, CFOP, OPERACAO;
  double ICMS = 0, VL_BC = 0;
};
struct TTotalC101 {
  double VL_FCP_UF_DEST = 0, VL_ICMS_UF_DEST = 0, VL_ICMS_UF_REM = 0;
};

class TFrmApurix : public vcl::TForm {
public:
  explicit TFrmApurix(vcl::TComponent* AOwner);
  ~TFrmApurix() override;

  // ---- controls
  vcl::TPanel* Panel1;
  vcl::TComboBox* CbEmpresa;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSheet1, *TabSheet2;
  TDateEdit *dtEntIni, *dtEntFim, *DtInv, *DtInvK;
  vcl::TEdit *EdtArq, *EdtNota, *EdtLocal;
  vcl::TSpeedButton* SpeedButton1;
  vcl::TGroupBox* GbExportar;
  vcl::TCheckBox *CbC100, *cbC170ep, *CbModelo65, *CbC400, *CbC500, *CbD100, *CbD500, *CbK100E, *cbK100C, *CbInv,
      *CbDup, *CbDupTodos, *CbC113, *CbE100, *CbE500, *Cb1600, *Cb1601;
  vcl::TButton* Button1;
  vcl::TProgressBar* ProgressBar2;
  vcl::TEdit *EdtContador, *EdtNomeContador;
  vcl::TComboBox* CbCaixa;
  vcl::TRadioGroup* rgPerfil;
  vcl::TComboBox *CbAtividade, *cbCla_Industrial;
  vcl::TEdit* EdtTTD;
  vcl::TCheckBox *CbAcerto, *CbNumItem;
  // Credit balances carried into the first month the generator writes (later months read the stored ones).
  vcl::TEdit *EdtSldICMS, *EdtSldIPI;
  vcl::TButton* BtGravar;

  // ---- non-visual parts
  TVXDatabase* VXDatabase1;
  TVXTransaction* VXTransaction1;
  // The document query, read one row at a time; its row count is counted apart.
  TConsultaFluxo* QryNota;
  int QryNotaLinhas = 0, QryNotaLidas = 0;
  TVXQuery *QryEmpresa, *QryAux, *QryAux2, *Qry0150, *QryCtaNatureza, *QryCtaContabil, *QryUlt_Entrada,
      *QryDuplicata, *QryNFFrete, *qsCartao;
  TEfdApurix* SPED;
  TSaveDialog* SaveDialog1;
  TMREnter* MREnter1;

  // ---- work tables (created by the start-up)
  bool TabelasCriadas = false;
  std::vector<TTotalNota> TbTotalNota;
  std::vector<TTotalE510> TbE510;
  std::vector<TTotalC101> TbC101;
  std::vector<TItemC425> TbC425;
  std::vector<TLinhaC490> TbC490;
  std::vector<TRegraCampo> CDSTabErros;

  // ---- state shared by the run and the fillers
  String NumeroNota, EmpPatAtual, NotaAnterior, CodigoAnterior;
  int ContItem = 0, ItensRestantes = 0;
  Currency TotDesonera;
  Currency VlTotDebitos, VlTotCreditos, VlAjDebitos, VlAjCreditos, VlDebIPI, VlCredIPI;
  bool bTemCartao = false;
  // Credit balances to carry of the run's assessments (none when the assessment was not made).
  std::optional<Currency> SldCredorICMS, SldCredorIPI;

  // ---- start-up and settings
  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  bool ConectaBanco(TVXDatabase* Banco);
  static String DriverDoBanco(const String& Banco, const String& Versao);
  void CbEmpresaChange(vcl::TObject* Sender);
  void EdtContadorChange(vcl::TObject* Sender);
  void BtGravarClick(vcl::TObject* Sender);
  void GravaOpcoesUsuario();
  void CarregaOpcoesUsuario();
  void DefinePastaSPED();
  void SpeedButton1Click(vcl::TObject* Sender);
  void EdtArqEnter(vcl::TObject* Sender);
  void EdtLocalExit(vcl::TObject* Sender);
  void EdtLocalKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void dtEntIniExit(vcl::TObject* Sender);
  void CbInvClick(vcl::TObject* Sender);
  void CbK100EClick(vcl::TObject* Sender);
  void CbC400Click(vcl::TObject* Sender);
  void CbE500Click(vcl::TObject* Sender);
  const String& PastaSPED() const { return FPastaSPED; }
  const String& UsuarioVX() const { return FUsuarioVX; }
  const String& ArqLog() const { return FArqLog; }
  void ArqLog(const String& v) { FArqLog = v; }
  const vcl::TStringList& LogSis() const { return *FLogSis; }
  const String& CodSPEDFT() const { return FsCodSPEDFT; }
  const String& CodSPED() const { return FsCodSPED; }

  // ---- the generation run
  void Button1Click(vcl::TObject* Sender);
  void CarregaContasContabeis();
  // The run reached its end and wrote the file.
  bool ArquivoGerado() const { return arquivoGerado_; }

  // ---- block 0 registers
  bool Locate2(const String& sBloco, const String& sValorChave, bool pbGrava);
  void Grava0150(const String& sCodCli, const String& sNome, const String& sCod_Pais, const String& sCNPJ,
                 const String& sInscricao, const String& sSuframa, const String& sEndereco, const String& sNum_End,
                 const String& sComplemento, const String& sBairro, const String& sTipo_Cli, const String& sCodMun);
  void Grava0190(const String& sUnidade, const String& sDescricao);
  void Grava0200(const String& sProduto, const String& sBarra);
  void Grava0220(const String& sCodigo, const String& sUnidadeComercial, const String& sUnidadeM,
                 const String& sUnidadeP, const String& sUnidadeS, const String& sTipo, double vFator);
  void Grava0400(const String& sCFOP);
  void Grava0450(const String& TipoNatureza);
  void Grava0460(const String& sOBS);
  static TEfdTipoItem TipoItem(const String& sCodigo, const String& sTipFat);
  static TEfdIndFrt TipoFrete(const String& sCodigo);

  // ---- verification of the written file
  void CarregaRegras();
  static int ExtraiTamanho(const String& Texto);
  static String MontaValoresValidos(const String& Texto);
  void ConfereArquivo();
  static String PegaCampo(const String& linha, int n);
  static bool ValidaObrigatorio(const String& linha, const TRegraCampo& regra);
  void GravaErroValidacao(const String& linha, const String& registro, int numeroCampo, int numeroLinha,
                          const String& mensagem, const String& conteudo, const String& idCampo);

  // ---- support routines and logs
  String GetEmpPat() const;
  String DBLocalECF(const String& Tab, bool Ret = true) const;
  void CarregaArqLocal();
  void LimpaLstaArqLocal() { LstArqLocal.clear(); }
  void MudaCursor(bool Espera);
  void GravaLogSis(int Modo, const String& Texto);
  void GravaLogErro(const String& Texto);
  String BuscaParametro(const String& Tipo, int Codigo);

  // ---- ICMS and IPI assessment
  void ApuracaoICMS_E100(Currency VL_TOT_DEBITOS, Currency VL_TOT_CREDITOS, Currency VL_AJ_DEBITOS,
                         Currency VL_AJ_CREDITOS);
  void ApuracaoIPI_E500(Currency VL_DEB_IPI, Currency VL_CRED_IPI);
  String BuscaTotalNotaE500(const String& sCFOP, const String& sCST, double vVl_Cont_IPI, double vVl_Bc_IPI,
                            double vVl_IPI);
  void GravaApuracaoICMS();
  void GravaApuracaoIPI();
  // The credit balance carried from the month before the period: the one stored by the run of that
  // month, else the one typed in the settings.
  Currency SaldoCredorAnterior(const char* coluna, const vcl::TEdit& digitado);
  // Stores the period's closing credit balances for the next month.
  void GravaSaldosCredores();

  // ---- documents
  void MontaSQL();
  void GravaC100();
  void GeraC101();
  static String SitTribIPI(const String& sCodigo);
  static String SitTribPIS(const String& sCodigo);
  static String SitTribCOFINS(const String& sCodigo);
  String BuscaCFOP(const String& sNatureza);
  String BuscaTotalNotaC100(const String& sCFOP, const String& sCST, const String& sAliq, const String& sNota,
                            const String& sSerie, const String& sCodCli);
  String DadosAdicionaisNF(const String& sFatura, const String& sTpEmi, const String& sCredor);
  void GravaC112(const String& TipoNatureza);
  void GravaC113(const String& TipoNatureza);
  void GravaC140();
  void GravaC176(TDateTime dtDocto, const String& sCodigo, const String& sNota);
  void GravaC195();
  void GravaC197();
  String BuscaDescComp(const String& Codigo);
  // Item position (from 1) and correction in hundredths.
  using TListaDifICMS = std::vector<std::pair<int, int64_t>>;
  void VerificaDiferICMS(TListaDifICMS& poLstItens);
  void GravaC500();
  String BuscaTotalNotaC500(const String& sCFOP, const String& sCST, const String& sAliq, const String& sNota,
                            const String& sSerie, const String& sCodCli);
  void GravaD500();
  String BuscaTotalNotaD500(const String& sCFOP, const String& sCST, const String& sAliq, const String& sNota,
                            const String& sSerie, const String& sCodCli);
  void GravaD100();
  String BuscaTotalNotaD100(const String& sCFOP, const String& sCST, const String& sAliq, const String& sNota,
                            const String& sSerie, const String& sCodCli);
  void Grava1600();
  void Grava1601();
  // Block H: the inventory of the date in DtInv.
  void BuscaInventario();
  static TEfdIndProp TipoPosse(const String& sIndProp);
  // The fiscal printers of the period (C400 to C490) and, unless Cb1600 is ticked, their card totals.
  void GeraCupomFiscal();
  void GravaCartaoECF();
  // Block K: stock positions, reclassifications and the production of the period.
  void GravaBloco_K();
  // The 0200 (and 0190) of a stock row's item, suffixed with the sector's item type.
  void Grava0200Estoque(TVXQuery& q, const String& codigo);
  // The 0200 (and 0190) of a product "P", material "M", print "E" or colour "T" code.
  void Grava0200PorTipo(const String& codigo, const String& tipo);
  // The production queries, each appended to the list given.
  void MontaSQLK230OF1(std::vector<String>& sql);
  void MontaSQLK230Ficha(std::vector<String>& sql, const String& letra);
  void MontaSQLK230Tecel(std::vector<String>& sql);
  void MontaSQLK230Tintur(std::vector<String>& sql);
  void MontaSQLK230FALCor(std::vector<String>& sql);
  void MontaSQLK230FALEstampa(std::vector<String>& sql);
  void MontaSQLK230OFMalha(std::vector<String>& sql);
  void MontaSQLK250Tecel(std::vector<String>& sql);
  void MontaSQLK250Tinturb(std::vector<String>& sql);

  // ---- the current row of QryNota, by column alias (without regard to case)
  vcl::TField* Campo(std::string_view nome);
  String S(std::string_view nome);
  double F(std::string_view nome);
  Currency M(std::string_view nome) { return Currency(F(nome)); }
  TDateTime D(std::string_view nome);

private:
  void CriaControles();
  void CriaTabelas();
  void GravaC170();
  String BuscaContaContabil(const String& sTpBase, const String& sTipo, const String& sNatCont, const String& sNota,
                            const String& sCredor);
  bool AdmiteItemProprio();
  // The totals row of the six keys (compared with the stored, cut texts); nullptr when none.
  TTotalNota* LocalizaTotal(const String& sCFOP, const String& sCST, const String& sAliq, const String& sNota,
                            const String& sSerie, const String& sCodCli);
  // Adds the current row's item (and its ICMS to the E110 totals) to the totals of a bill or transport
  // document: a new group takes the document's freight; with comSt also the ST amounts.
  TTotalNota& SomaItemServico(bool comSt, const String& sCFOP, const String& sCST, const String& sAliq,
                              const String& sNota, const String& sSerie, const String& sCodCli);
  // The item accumulation shared by utility and telecommunication bills; writes C590 or D590.
  String AcumulaContaConsumo(bool d590, const String& sCFOP, const String& sCST, const String& sAliq,
                             const String& sNota, const String& sSerie, const String& sCodCli);
  void Grava0150DaConsulta(TVXQuery& q);
  // One Z reduction of a station (perfil: 0 A, 1 B, 2 C) and the items of one regular coupon.
  void GravaReducaoZ(TVXQuery& z, const String& est, int perfil);
  void GravaItensCupom(int empresa, int cupom, int perfil, double& pisDia, double& cofinsDia, bool& temC410);
  // Profile B: adds an item row (net value, ICMS taken out of the base, rates, coupon residue) to the
  // day's item and analytic summaries.
  void SomaItemPerfilB(TVXQuery& q, double valor, double icms, double pis, double cofins, double residuo);
  TVXQuery* NovaConsulta();
  // Block K: opens a query over the period (and stock-take date), the passes of K230/K235 and
  // K250/K255, and the records the writer would refuse, reported and left out.
  void AbreBlocoK(TVXQuery& q, const std::vector<String>& linhas);
  void PassesK230(const String& letra);
  void PassesK250(const String& letra);
  void ConfereBlocoK();
  // Text of a query whose SQL is built by lines.
  void Abre(TVXQuery& q, const std::vector<String>& linhas);

  String FArqLog, FPastaSPED, FsCodSPEDFT, FsCodSPED, FUsuarioVX, sCodEmitente, sCaminho;
  std::unordered_map<String, String> LstArqLocal;  // root in capitals -> physical name
  std::unique_ptr<vcl::TStringList> FLogSis;
  TListaDifICMS FLstICMSDif;
  std::unordered_set<String> slLocate2;
  bool bBxExpedicao = false;
  bool arquivoGerado_ = false;
  std::unordered_map<String, vcl::TField*> campos_;  // QryNota's fields by upper-case name
  // The item rows of the own documents by NOTA, read once per run for the ICMS adjustment.
  struct TItemDif {
    double ValorICM = 0, ValorIcmsItem = 0, BaseIcmsItem = 0, DifItem = 0, IcmsItem = 0;
    String CodTri, CodAjus;
    int64_t NrItens = 0;
  };
  std::unordered_map<String, std::vector<TItemDif>> itensDif_;
  bool itensDifProntos_ = false;
};

extern TFrmApurix* FrmApurix;

}  // namespace apurix
