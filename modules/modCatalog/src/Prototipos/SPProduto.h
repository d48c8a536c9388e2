// "Cadastro de Protótipo": prototypes are rows of the shared Tabela.tbProduto with a prototype
// number; the main tab, the combinations, the list with its print, the technical-sheet print, the
// history and instructions, the prints, the documents and the picture.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TClientDataSet;
class TColorBox;
class TComboBox;
class TDataSource;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRichEdit;
class TEdit;
class TImage;
class TMemo;
class TPageControl;
class TPanel;
class TSpeedButton;
class TSpinEdit;
class TTabSheet;
class TDataSet;
class TprReport;
class TprTxReport;
}  // namespace vcl
namespace Funcoes {
struct TBarraTexto;
}
class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;

class TfmSPProduto : public vcl::TForm {
public:
  explicit TfmSPProduto(vcl::TComponent* AOwner);
  ~TfmSPProduto() override;

  vcl::TPageControl* PageControl2;
  vcl::TTabSheet *TabAcesso, *TabPrototipo, *TabCombinacoes, *TabAuxiliares, *TabEstampa, *TabDocumentos,
      *TabHistorico;
  vcl::TPanel *PainelDados, *PainelAuxiliar, *PainelCombinacoes, *PainelArquivos, *PainelControle, *Painelconfirma,
      *pnAcesso, *PainelHistorico;
  // Main tab.
  vcl::TDBEdit *DBcodigo, *DBDescricao, *DBCodCli, *EdtCodFaixa, *EdtCodCol, *EdtCodMarca, *EdtCodLinha, *EdtCodGrupo,
      *EdtComp1, *EdtComp2, *DBEtiqueta, *DBEdit1, *DBEdit2, *EdtCodFamilia, *DBEdit3;
  vcl::TEdit *DBDescCliente, *EdtDesFaixa, *EdtDesCol, *EdtDesMarca, *EdtDesLinha, *EdtDesGrupo, *EdtDesEtiqueta,
      *EdtDesFamilia;
  vcl::TDBEdit *DtCadastro, *DtProtot, *DtEntrega;
  vcl::TDBComboBox* ComboStatus;
  vcl::TDBCheckBox* CbAtivo;
  vcl::TDBRichEdit *DBMemo1, *DBMemo2;  // observations, rich text
  vcl::TImage* Image1;
  vcl::TSpeedButton* SpeedButton5;
  TPesquisa *PqCliente, *PqFaixa, *PqCol, *PqMarca, *PqLinha, *PqGrupo, *pqEtiqueta, *PqFamilia, *PqEstilista,
      *PqProduto;
  // Combinations tab.
  vcl::TDBGrid* DBGrid1;
  TPesquisa *PqApl, *pqMalha, *pqParte;
  // Buttons.
  vcl::TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
  vcl::TBitBtn *Btincluir, *BtnAltera, *btDuplicar, *BtExcluir, *BitBtn9, *BtSaida, *BitBtn1, *BitBtn7, *BitBtn4,
      *BitBtn8, *BitBtn3, *BitBtn2, *btconfirma, *SbDesiste;
  // List tab.
  TVXDateEdit *dtDeACadastro, *dtAteACadastro, *dtDeAPrototipo, *dtAteAPrototipo, *dtDeAEntrega, *dtAteAEntrega;
  vcl::TEdit *edtACodCliente, *edtADescCliente, *edtACodFaixa, *edtADescFaixa, *edtACodColecao, *edtADescColecao,
      *edtACodMarca, *edtADescMarca, *edtACodLinha, *edtADescLinha, *edtACodGrupo, *edtADescGrupo, *edtACodEtiqueta,
      *edtADescEtiqueta, *EdtACodFamilia, *EdtADescFamilia, *edtAEstilista, *edtAModeslita;
  TPesquisa *pqACliente, *pqAFaixa, *pqAColecao, *pqAMarca, *pqALinha, *pqAGrupo, *pqAEtiqueta, *PqAFamilia,
      *pqAEstilista;
  vcl::TComboBox* cbAStatus;
  vcl::TBitBtn *btnAConsultar, *btnAImprimir;
  vcl::TClientDataSet* TbAcesso;
  TVXDBGrid* VXDBGrid1;
  // Technical-sheet print.
  vcl::TClientDataSet *TbImagens, *TbMedidas, *TbCons;
  TVXQuery *QryTempos, *QryFaixa;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  // History and instructions.
  vcl::TClientDataSet* TbInstrucao;
  TVXDBGrid* dbgInstrucao;
  vcl::TDBMemo* MMObsInstrucao;
  TPesquisa* PqInstrucao;
  vcl::TComboBox* FontName4;
  vcl::TSpinEdit* FontSize4;
  vcl::TSpeedButton *BoldButton4, *ItalicButton4, *UnderlineButton4;
  vcl::TColorBox* FontColor4;
  vcl::TDBRichEdit* MmHistorico;
  // Prints.
  vcl::TClientDataSet* QryEstampa;
  vcl::TDBGrid* DBGrid2;
  vcl::TEdit *EdtCodEst, *EdtDescEst;
  TPesquisa* PqEstampa;
  vcl::TBitBtn *BitBtn5, *BitBtn6, *BitBtn38;
  // Documents.
  vcl::TClientDataSet* TbArquivos;
  vcl::TDBGrid* DBGrid3;
  vcl::TSpeedButton *spbIncluirArquivo, *spbExcluirArquivo;

  bool bValCliente = false, bValColecao = false, bValMarca = false, bValLinha = false, bValEtiqueta = false,
       bValFamilia = false;

  // Registration.
  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PageControl2Change(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void SpeedButton3Click(vcl::TObject* Sender);
  void SpeedButton4Click(vcl::TObject* Sender);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void btDuplicarClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BitBtn9Click(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void btconfirmaClick(vcl::TObject* Sender);
  void SbDesisteClick(vcl::TObject* Sender);
  void DBcodigoChange(vcl::TObject* Sender);
  void DBcodigoExit(vcl::TObject* Sender);
  void CampoChange(vcl::TObject* Sender);
  void CampoExit(vcl::TObject* Sender);
  void PesquisaFecha(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  // List and technical-sheet print.
  void btnAConsultarClick(vcl::TObject* Sender);
  void btnAImprimirClick(vcl::TObject* Sender);
  void VXDBGrid1DblClick(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void ACodChange(vcl::TObject* Sender);
  void APesquisaFecha(vcl::TObject* Sender);
  void prReportUnknownFunction(vcl::TObject* Sender, const vcl::String& FuncName, const std::vector<vcl::Variant>& Parameters,
                               int ParametersCount, vcl::Variant& Value, bool& IsProcessed);
  void BuscaDados();
  void Carrega_Medidas();
  void Busca_Consumos();
  void Busca_Tempos();
  // The size ranges that hold every size the prototype already uses (every range when it uses none).
  void Mostra_Faixa();
  // History, prints, documents, picture.
  void CarregaInstrucao();
  void GravaInstrucao();
  void InsereInstrucao();
  void dbgInstrucaoKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqInstrucaoFechaPesquisa(vcl::TObject* Sender);
  void TbInstrucaoAfterDelete(vcl::TDataSet* DataSet);
  void FontName4Change(vcl::TObject* Sender);
  void FontSize4Change(vcl::TObject* Sender);
  void BoldButton4Click(vcl::TObject* Sender);
  void ItalicButton4Click(vcl::TObject* Sender);
  void UnderlineButton4Click(vcl::TObject* Sender);
  void FontColor4Change(vcl::TObject* Sender);
  void CarregaEstampa();
  void EdtCodEstChange(vcl::TObject* Sender);
  void PqEstampaFechaPesquisa(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);
  void BitBtn38Click(vcl::TObject* Sender);
  void CarregaDoctos();
  void spbIncluirArquivoClick(vcl::TObject* Sender);
  void spbExcluirArquivoClick(vcl::TObject* Sender);
  void DBGrid3DblClick(vcl::TObject* Sender);
  void SpeedButton5Click(vcl::TObject* Sender);
  void Image1DblClick(vcl::TObject* Sender);

  // The prototype number shown.
  vcl::String Prototipo() const;

private:
  void Entrada(bool sim, bool inserindo);
  void Mensagem(const vcl::String& texto, vcl::TWinControl* foco = nullptr);
  void MostraPrototipo();
  void CarregaImagem();
  void CriaDadosMemoria();
  void NumeroDigitado();
  // The history shown, from the stored text; an untouched history is saved as it was stored.
  void MostraHistorico(const vcl::String& rtf);
  vcl::String historicoLido_, historicoNormal_;
  Funcoes::TBarraTexto Barra() const;
  vcl::String mostrado_;
  bool emEntrada_ = false;
  bool liberando_ = false;
};
