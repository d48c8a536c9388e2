// The material register "Cadastro de Materiais": the master record of every raw material and supply,
// its colours (stock items), tax data, fabric composition, notes and documents.
#pragma once

#include <functional>

#include "Funcoes/BarraTexto.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TColorBox;
class TDBRichEdit;
class TImage;
class TOpenDialog;
class TSpinEdit;
class TToolBar;
class TDataSet;
class TField;
class TColumn;
class TComboBox;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TEdit;
class TGroupBox;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
}  // namespace vcl

class TfmMateriais : public vcl::TForm {
public:
  explicit TfmMateriais(vcl::TComponent* AOwner);

  vcl::TPageControl *PageControl1, *PageControl2;
  vcl::TTabSheet *tsMaterial, *tsTributacao, *tsComposicao, *tsRetorno, *tsObservacoes, *tsDocumentos;
  vcl::TPanel *PnlPrincipal, *PainelGrupo, *PainelEstampa, *Paineldados, *PainelCliente, *Panel_Grama, *Panel7;
  vcl::TPanel *PainelControle, *Painelconfirma, *pnDadosComp, *pnArquivos;
  vcl::TGroupBox *GbCores, *gbDadosComp, *gbDadosBenef;
  TVXDBGrid *DBGrid1, *DBGrid2, *DBGrid, *DBGrid4, *DBGrid3, *GridRetorno;
  vcl::TDBEdit *DBCodigo, *DBDescri, *DBComple, *DBCodigo2, *EdtDivisor, *DBGrupo, *DBSubgrupo_ma, *EdtCodLin;
  vcl::TDBEdit *DbEstampa, *DBCCusto, *DBCliente, *DbComposicao, *EdtPeso, *EdtPeso_Liq, *DBkg_hora, *DBEdit4;
  vcl::TDBEdit *EdtCubagem, *EdtPrecoCompra, *EdtPreRepos, *EdtPrecoVozuv;
  vcl::TDBEdit *DBFiscal, *DBTribut, *EdtCodIPI, *EdtCodPIS, *EdtCodCOFINS, *edtCodSped, *EdtIPI, *edtCustoImp;
  vcl::TDBComboBox *DBUnidade, *DBUnidCom;
  vcl::TDBCheckBox *CbAtivo, *CbEstoque;
  vcl::TEdit *EdtDesGrupo, *EdtDessubgrupo_ma, *EdtDescLin, *EdtDescEst, *EdtDesCCusto, *EdtNomeCli;
  vcl::TEdit *DBEdit7, *EdtEstMin, *DBEdit3, *EdtDesClasFis, *EdtNCM, *EdtDesTrib, *EdtDescIPI, *EdtDescPIS;
  vcl::TEdit *EdtDescCOFINS, *edtDescSped, *EdtFCI;
  vcl::TEdit *EdtCodMat, *EdtDescMat, *edtCodMatTint, *edtDescMatTint;
  vcl::TEdit *edtDiametro, *edtFinura, *edtKgRolo, *edtDesperdicio, *edtLargura, *edtGramatura, *EdtAlimentadores;
  vcl::TEdit* EdtRPM;
  vcl::TComboBox *CbOrigem, *CbComposicao;
  vcl::TDBMemo *MemoObs, *mmOBSMatRet;
  vcl::TDBRichEdit* mmOBS1;
  vcl::TToolBar* StandardToolBar;
  vcl::TComboBox* FontName;
  vcl::TSpinEdit* FontSize;
  vcl::TSpeedButton *BoldButton, *ItalicButton, *UnderlineButton;
  vcl::TColorBox* FontColor;
  vcl::TPanel* pnImagens;
  vcl::TImage *Image, *Image1;
  vcl::TBitBtn *BitBtn5, *BitBtn6;
  vcl::TOpenDialog *OpenDialog1, *dlgDoc;
  TPesquisa *pqMat, *PqCorComp, *PqCompTint, *PqCorCompT, *PqFluxoCompT, *PqCorMatRet, *PqFluxoMatRet;
  vcl::TBitBtn *SbConfirmar, *SbDesiste, *Btincluir, *BtnAltera, *BitBtn1, *BitBtn7, *BtExcluir, *BtSaida;
  vcl::TBitBtn *BtFicha, *BtItens, *BtSubstituto, *BtCodCompra, *BtCorCompra, *BtRateio;
  vcl::TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6;
  TPesquisa *PqMaterial, *PqGrupo, *PqSubGrupoMa, *PqLinha, *PqEstampa, *PqCusto, *PqCliente, *PqClaFiscal;
  TPesquisa *PqClaTrib, *pqSped, *PqCor, *PqMatRet;
  vcl::TClientDataSet *TbCor, *TbMat, *tbArquivos, *TbCompTint, *tbMatRet;
  vcl::TBitBtn* BtnGravarRetorno;

  // Form state.
  vcl::String sParamMAT40, sParamMAT50, sParamMAT60, sParamMAT70, sParamMAT100, sParamMAT120, sParamMAT150,
      sParamMAT170, sParamTIN60, sParamFAT130;
  bool FbUsaFCI = false;
  bool bDuplicar = false;
  vcl::String Codigo;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesisteClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void SpeedButton3Click(vcl::TObject* Sender);
  void SpeedButton4Click(vcl::TObject* Sender);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBCodigoChange(vcl::TObject* Sender);
  void DBCodigoEnter(vcl::TObject* Sender);
  void DBCodigoExit(vcl::TObject* Sender);
  void DBDescriChange(vcl::TObject* Sender);
  void DBGrupoChange(vcl::TObject* Sender);
  void DBGrupoExit(vcl::TObject* Sender);
  void DBSubgrupo_maChange(vcl::TObject* Sender);
  void DBSubgrupo_maExit(vcl::TObject* Sender);
  void EdtCodLinChange(vcl::TObject* Sender);
  void EdtCodLinExit(vcl::TObject* Sender);
  void DbEstampaChange(vcl::TObject* Sender);
  void DbEstampaExit(vcl::TObject* Sender);
  void DBCCustoChange(vcl::TObject* Sender);
  void DBCCustoExit(vcl::TObject* Sender);
  void DBClienteChange(vcl::TObject* Sender);
  void DBFiscalChange(vcl::TObject* Sender);
  void DBFiscalExit(vcl::TObject* Sender);
  void DBTributChange(vcl::TObject* Sender);
  void DBTributExit(vcl::TObject* Sender);
  void EdtCodIPIChange(vcl::TObject* Sender);
  void EdtCodPISChange(vcl::TObject* Sender);
  void EdtCodCOFINSChange(vcl::TObject* Sender);
  void edtCodSpedChange(vcl::TObject* Sender);
  void edtCodSpedExit(vcl::TObject* Sender);
  void DBUnidadeExit(vcl::TObject* Sender);
  void DBUnidComExit(vcl::TObject* Sender);
  void CbOrigemExit(vcl::TObject* Sender);
  void CbComposicaoChange(vcl::TObject* Sender);
  void PageControl1Change(vcl::TObject* Sender);
  void PageControl1Changing(vcl::TObject* Sender, bool& AllowChange);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void SpeedButton5Click(vcl::TObject* Sender);
  void SpeedButton6Click(vcl::TObject* Sender);
  void DBGrid4DblClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);
  void ImageDblClick(vcl::TObject* Sender);
  void DBGrid2CellClick(vcl::TColumn* Column);
  void DBGrid2Exit(vcl::TObject* Sender);
  // The notes tool bar of "Observação 1".
  void CarregaFontes();
  void FontNameChange(vcl::TObject* Sender);
  void FontSizeChange(vcl::TObject* Sender);
  void FontColorChange(vcl::TObject* Sender);
  void BoldButtonClick(vcl::TObject* Sender);
  void ItalicButtonClick(vcl::TObject* Sender);
  void UnderlineButtonClick(vcl::TObject* Sender);
  void AtualizaBarraEdicao(vcl::TObject* Sender);
  void ControlaToolBarObs(bool habilita);
  // Keys of the composition and finishing grids and their searches.
  void DBGridKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid33KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void PqCompFechaPesquisa(vcl::TObject* Sender);
  void DBGrid2KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void TbCorBeforePost(vcl::TDataSet* DataSet);
  void TbCorAfterPost(vcl::TDataSet* DataSet);
  void PqCorFechaPesquisa(vcl::TObject* Sender);
  void BtFichaClick(vcl::TObject* Sender);
  void BtItensClick(vcl::TObject* Sender);
  void BtSubstitutoClick(vcl::TObject* Sender);
  void BtCodCompraClick(vcl::TObject* Sender);
  void BtCorCompraClick(vcl::TObject* Sender);
  void BtRateioClick(vcl::TObject* Sender);

  void Busca_Cores();
  void BuscaComposicao(const vcl::String& material);
  void BuscaCompMalhaT(const vcl::String& material);
  void BuscaMatRet(const vcl::String& material);
  void BtnGravarRetornoClick(vcl::TObject* Sender);
  void GridRetornoKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void CriaTabela();
  void BloquearCampo(bool bloquear);
  void CarregaDoctos();
  vcl::String PastaDocumentos() const;
  // The edits' last change notices while the screen is freed find the handlers switched off.
  void BeforeDestruction() override {
    carregando_ = true;
    vcl::TForm::BeforeDestruction();
  }

private:
  void Entrada(bool entrada, bool inserindo);
  Funcoes::TBarraTexto Barra() const;
  void Recusa(vcl::TField* campo, vcl::Word& Key, const char* mensagem);
  void ExcluiLinha(vcl::TClientDataSet* t, const std::function<void()>& apaga);
  void ConfereCorOuFluxo(vcl::TClientDataSet* t, vcl::TField* campo, vcl::Word& Key, const char* semFluxo);
  void MostraFotos();
  void MostraPagina(vcl::TTabSheet* pagina);
  int Mensagem(const vcl::String& texto, unsigned flags);
  void Foca(vcl::TWinControl* c);
  bool Editando() const;
  bool ConfirmaComposicao();
  void GravaMaterial();
  void TipoComposicao();
  void MostraOrigem();
  // A coded field: its description shown, its check on leaving, its search on an empty exit.
  bool CodigoValido(vcl::TDBEdit* ed, TPesquisa* pq, bool existe, const vcl::String& falha);
  bool carregando_ = true;
  bool cores_ = false;  // the colour list's line checks run
};

VX_LAYOUT_DECLARE(TfmMateriais)
