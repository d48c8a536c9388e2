// Register of business partners (ENTIDADE): customers, suppliers, workshops and prospects, with
// their three addresses, contact persons, payment days and default commissions. Other packages
// check the rights of its menu entry by the class name "TfmEntidade".
#pragma once

#include <memory>

#include "vcl/dbgrids.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TRecComissoes;
class TVXDBGrid;
class TVXQuery;
class TVXDateEdit;
class TprPreviewPanel;
namespace vcl {
class TChartControl;
class TMenuItem;
class TPopupMenu;
class TprReport;
class TRadioGroup;
class TBitBtn;
class TCheckBox;
class TDataSet;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
}  // namespace vcl

class TFmEntidade : public vcl::TForm {
public:
  explicit TFmEntidade(vcl::TComponent* AOwner);
  ~TFmEntidade() override;
  // The edits' last change notices reach handlers whose controls may be gone: they return.
  void BeforeDestruction() override;

protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

public:

  vcl::TPageControl* PageControl;
  vcl::TTabSheet *TabDados, *TabAuxiliares, *TabContatos, *TabObs;
  vcl::TPanel *PainelDados, *PainelAuxiliares, *PainelControle, *PainelConfirma, *PainelMotivo, *PainelContato;
  vcl::TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
  vcl::TBitBtn *Btincluir, *BtnAltera, *BitBtn5, *BtExcluir, *BitBtn6, *BtSaida, *SbConfirmar, *SbDesistir;
  vcl::TDBEdit *EdtCodigo, *EdtNome, *EdtFantasia, *EdtCNPJ, *EdtInscricao, *EdtTelefone, *EdtFAx, *EdtEmail;
  vcl::TDBRadioGroup* RgTipo;
  vcl::TDBCheckBox *DBCheckBox1, *DBCheckBox2;
  vcl::TDBEdit* EdtCodMot;
  vcl::TCheckBox *CbCliente, *CbFornecedor, *cbFaccao, *cbProspect;
  vcl::TDBEdit *EdtCodPais, *EdtCodGrupo;
  vcl::TEdit *EdtNomePais, *EdtDescGrupo;
  // personal data of a natural person, hidden for a company; the sex is stored as its first letter
  vcl::TGroupBox* RgComp;
  vcl::TComboBox* CbSexo;
  // main, delivery and billing addresses
  vcl::TDBEdit *EdtCep, *EdtEndereco, *EdtNunero, *EDTCOMPLEMENTO, *EdtBairro;
  vcl::TEdit *EdtCidade, *EdtUF;
  vcl::TDBEdit *EdtCepEnt, *EdtEndEnt, *EdtNumEnt, *EdtCompEnt, *EdtBairroEnt, *EdtCNPJEnt, *EdtInscEnt;
  vcl::TEdit *EdtCidEnt, *EdtUFEnt;
  vcl::TDBEdit *EdtCepCob, *EdtEndCob, *EdtNumCob, *EdtBairroCob, *EdtCNPJCob, *EdtInscCob, *DBEdit13;
  vcl::TEdit *EdtCidCob, *EdtUFCob;
  vcl::TSpeedButton *SbAtualizaEntrega, *SbAtualizaCobranca;
  TPesquisa *PqCep, *PqCepEntrega, *PqCepCobranca, *PqEntidade, *PqGrupo, *Pqrep;
  // commercial defaults
  vcl::TDBEdit *EdtCredito, *EdtCodRep, *DBEdit6, *DBEdit7;
  vcl::TEdit* EdtNomeRep;
  vcl::TEdit *EdtPgt1, *EdtPgt2, *EdtPgt3, *EdtPgt4, *EdtPgt5, *EdtPgt6, *EdtPgt7, *EdtPgt8, *EdtPgt9, *EdtPgt10,
      *EdtPgt11, *EdtPgt12;
  vcl::TComboBox *CbTributacao, *CBCif, *CBRedCif;
  // contacts and memos
  vcl::TClientDataSet* TbContato;
  vcl::TDataSource* DsContato;
  TVXDBGrid* GridContato;
  vcl::TDBMemo *MMTextoContato, *MmObs, *DBMemo1, *DBMemo2;
  vcl::TSpeedButton *sbAddContato, *sbDelContato;
  // codes of other registers (EntidadeCodigos.cpp), the bank account, certificates
  vcl::TDBEdit *EdtCodTipo, *EdtCodAtvd, *EdtTab, *EdtCodNat, *EdtCodTran, *EdtCodRed, *EdtCodClasse, *EdtCodBan,
      *EdtCodHis, *edtSitDuplicata, *DBEdit27, *DBEdit1, *DBEdit9, *DBEdit10;
  vcl::TEdit *EdtDescTipo, *EdtDescAtvd, *EdtDescMot, *EdtDescTab, *EdtDescNat, *EdtNomeTrans, *EdtDescRed,
      *EdtDescClasse, *EdtNomeBan, *EdtDesHist, *edtDescSituacao, *Edit2, *Edit1;
  TPesquisa *PqTipo, *PqAtividade, *PqMotivo, *PqPais, *PqTab, *PqNatureza, *PqTransp, *PqRedesp, *PqClasse,
      *PqBanco, *PqHistorico, *PqASituacao, *PqContaCont, *PqContaCont2, *PqConta;
  vcl::TLabel* Label21;
  vcl::TClientDataSet* CdsCert;
  vcl::TDataSource* DsCert;
  TVXDBGrid* VXDBGrid1;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void SpeedButton3Click(vcl::TObject* Sender);
  void SpeedButton4Click(vcl::TObject* Sender);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void EdtCodigoChange(vcl::TObject* Sender);
  void EdtCodigoExit(vcl::TObject* Sender);
  void EdtCNPJExit(vcl::TObject* Sender);
  void EdtInscricaoExit(vcl::TObject* Sender);
  void EdtCreditoExit(vcl::TObject* Sender);
  void PqEntidadeFechaPesquisa(vcl::TObject* Sender);
  void RgTipoClick(vcl::TObject* Sender);
  void CbTributacaoChange(vcl::TObject* Sender);
  void CbClienteClick(vcl::TObject* Sender);
  void CbFornecedorClick(vcl::TObject* Sender);
  void cbFaccaoClick(vcl::TObject* Sender);
  void cbProspectClick(vcl::TObject* Sender);
  void DBCheckBox1Click(vcl::TObject* Sender);
  void DBCheckBox2Click(vcl::TObject* Sender);
  void EdtCodGrupoChange(vcl::TObject* Sender);
  void EdtCodPaisChange(vcl::TObject* Sender);
  void EdtCodRepChange(vcl::TObject* Sender);
  void EdtCodRepExit(vcl::TObject* Sender);
  void PqGrupoFechaPesquisa(vcl::TObject* Sender);
  void PqrepFechaPesquisa(vcl::TObject* Sender);
  void EdtCepChange(vcl::TObject* Sender);
  void EdtCepEntChange(vcl::TObject* Sender);
  void EdtCepCobChange(vcl::TObject* Sender);
  void EdtCepExit(vcl::TObject* Sender);
  void EdtCepEntExit(vcl::TObject* Sender);
  void EdtCepCobExit(vcl::TObject* Sender);
  void PqCepFechaPesquisa(vcl::TObject* Sender);
  void PqCepEntregaFechaPesquisa(vcl::TObject* Sender);
  void PqCepCobrancaFechaPesquisa(vcl::TObject* Sender);
  void EdtEnderecoExit(vcl::TObject* Sender);
  void EdtBairroExit(vcl::TObject* Sender);
  void EdtNuneroExit(vcl::TObject* Sender);
  void EDTCOMPLEMENTOExit(vcl::TObject* Sender);
  void SbAtualizaEntregaClick(vcl::TObject* Sender);
  void SbAtualizaCobrancaClick(vcl::TObject* Sender);
  void sbAddContatoClick(vcl::TObject* Sender);
  void sbDelContatoClick(vcl::TObject* Sender);
  // The code edits of other registers share these (the edit or search found by the sender).
  void CodigoChange(vcl::TObject* Sender);
  void CodigoExit(vcl::TObject* Sender);
  void PqCodigoFechaPesquisa(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void DBCheckBox2MouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void Label21Click(vcl::TObject* Sender);

  // The tax-id look-up page, the address of another partner with the same tax id, the map search.
  vcl::TSpeedButton *btnReceita, *SpeedButton9;
  vcl::TBitBtn* BtnEndereco;
  void SpeedButton10Click(vcl::TObject* Sender);
  void EdtCNPJEntExit(vcl::TObject* Sender);
  void EdtCNPJCobExit(vcl::TObject* Sender);
  void SpeedButton9Click(vcl::TObject* Sender);
  void BtnEnderecoClick(vcl::TObject* Sender);
  // Offers the address of the first partner whose main tax id is this one (digits) to the
  // delivery ("ENT") or billing ("COB") address.
  void BuscaEndereco(const vcl::String& Cnpj, const vcl::String& Tipo);

  // Entry mode (true) or browse mode.
  void BarraConfirma(bool entrada);
  void ControlaTipoEntidade();
  // Whether a table refers to the partner (its message shown).
  bool ValidaExclusao();
  bool ValidaCadastro();
  // Registers a postal code that CADCEP lacks ("END", "ENT", "COB"); true when the postal-code
  // screen was opened.
  bool CadastraCEP(const vcl::String& Cep, const vcl::String& Tipo);
  void CarregaContatos();
  void GravaContatos();
  int ProximaOrdemContato();
  void BuscaCondicao(const vcl::String& Condicao);
  void GravaCondicoes();
  void Corrige_NCaracter();
  void CarregaCertificados();
  void GravaCertificados();
  // The searches of the code edits, set up at creation.
  void PreparaCodigos();
  // The descriptions beside the code edits, for the row shown.
  void MostraDescricoes();

  // ---- page "Acesso": the partners by filters (EntidadeConsulta.cpp)
  vcl::TTabSheet* TabAcesso;
  vcl::TEdit *EdtNomeEnt, *EdtCodCidEnt, *Edit6, *EdtContEnt, *EdtTipoCli, *EdtDescTipoCli, *edtCodGrupoCli,
      *edtDescGrupoCli;
  TPesquisa *PqCidadeEnt, *PqTipoCli, *PqGrupoCli;
  vcl::TComboBox *CbUfEnt, *cbAcessoTributacao, *CbTipoPessoa;
  vcl::TRadioGroup *RgAtivo, *RgBloq, *RgTipoCons, *RgOrdemCons;
  TVXDateEdit *DtCadInicio, *DtCadFinal, *DtSemCompDe, *DtSemCompAte, *DtComCompDe, *DtComCompAte;
  vcl::TBitBtn* BitBtn9;
  vcl::TClientDataSet* TbConsulta;
  vcl::TDataSource* DsConsulta;
  TVXDBGrid* DBGrid1;
  TVXQuery* QryConsulta;
  vcl::TPopupMenu* PopupConsulta;
  vcl::TMenuItem* RegistrarContato1;
  void BitBtn9Click(vcl::TObject* Sender);
  void BuscaDados();
  void DBGrid1DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                             vcl::TGridDrawState State);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void RegistrarContato1Click(vcl::TObject* Sender);
  void PqCidadeEntFechaPesquisa(vcl::TObject* Sender);
  void EdtCodCidEntChange(vcl::TObject* Sender);
  void PqTipoCliFechaPesquisa(vcl::TObject* Sender);
  void EdtTipoCliChange(vcl::TObject* Sender);
  void PqGrupoCliFechaPesquisa(vcl::TObject* Sender);
  void edtCodGrupoCliChange(vcl::TObject* Sender);

  // ---- page "Histórico": reports and charts of the partner (EntidadeHistorico.cpp)
  vcl::TTabSheet* TabHistorico;
  TVXDateEdit *DtIni, *DtFin;
  vcl::TRadioGroup *RgSituacao, *RgOrdem;
  vcl::TCheckBox* cbEmpresas;
  vcl::TDBEdit *dtAnalise, *DtPrevAnalise;
  vcl::TBitBtn *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn8, *BitBtn7, *BitBtn1, *BitBtn10;
  vcl::TSpeedButton *SpeedButton5, *SpeedButton6;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabRelatorios, *TabGraficos, *TabTabela;
  TprPreviewPanel* prPreviewPanel1;
  vcl::TPanel *PainelGraficos, *PainelGraficos2;
  vcl::TChartControl *DBChart1, *DBChart2, *DBChart3, *DBChart4;
  TVXDBGrid* DBGrid2;
  TVXQuery* QryRel;
  vcl::TDataSource* DsRel;
  vcl::TprReport* prReport;
  vcl::TClientDataSet *TbVozuvMes, *TbReceberMes, *TbVozuvGrupo, *TbVozuvProd;
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn10Click(vcl::TObject* Sender);
  void DesabilitaBotoes(bool desabilita);
  void GeraGraficos();
  void PageControl1Change(vcl::TObject* Sender);
  void PageControlChange(vcl::TObject* Sender);
  void PageControl1Resize(vcl::TObject* Sender);
  void SpeedButton5Click(vcl::TObject* Sender);
  void SpeedButton6Click(vcl::TObject* Sender);

  // ---- page "Documentos", the registration sheet and the tax-id look-up (EntidadeDocumentos.cpp)
  vcl::TTabSheet* TabDocumentos;
  vcl::TPanel* PainelArquivos;
  vcl::TSpeedButton *SpeedButton7, *SpeedButton8;
  vcl::TClientDataSet* TbArquivos;
  vcl::TDataSource* DsArquivos;
  TVXDBGrid* VXDBGrid2;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem* Renomear1;
  vcl::TBitBtn* BtnImprimir;
  void CarregaDoctos();
  void SpeedButton7Click(vcl::TObject* Sender);
  void SpeedButton8Click(vcl::TObject* Sender);
  void Renomear1Click(vcl::TObject* Sender);
  void PopupMenu1Popup(vcl::TObject* Sender);
  void VXDBGrid2DblClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  // The partner's documents folder (installation folder, "arquivos/documentos", tax-id digits).
  vcl::String PastaDoctos() const;

private:
  // Set-up, release and the browse and entry states of the three pages above.
  void IniciaPaginas();
  void FechaPaginas();
  void MostraPaginas();
  void PaginasEmEntrada(bool entrada);
  void IniciaHistorico();
  void IniciaDocumentos();
  bool paginasAbertas_ = false;
  void Relatorio(int opcao, const char* modelo, unsigned posiciona);
  void PosicionaTabela(const char* tabela, const char* campo, const vcl::String& valor);
  // TbCidade on the city of the partner's postal code.
  void PosicionaCidade();

  vcl::TDataSet* Dados() const;
  bool EmEntrada() const;
  int Mensagem(const vcl::String& texto, unsigned flags);
  void Foca(vcl::TWinControl* c);
  void MostraCidade(const vcl::String& cep, vcl::TEdit* cidade, vcl::TEdit* uf);
  void PreencheDoCep(const vcl::String& cep, const char* endereco, const char* bairro);
  void CopiaEnderecoPrincipal();
  void CarregaComissoes();
  void MostraTipos();
  vcl::String TiposMarcados() const;
  vcl::TEdit* Pgto(int i) const;

  std::unique_ptr<TRecComissoes> RecComissoes;
  vcl::String sCodCli;
  double creditoLido_ = 0;  // the credit limit as the row was read (0 on a new partner)
  vcl::TDataSet* tb_ = nullptr;  // Tabela's partner table while the screen uses it
};

VX_LAYOUT_DECLARE(TFmEntidade)
