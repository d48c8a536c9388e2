// Customer relationship contacts (CONTATO_MOV): calls, e-mails and visits with a partner, with their
// reason, next contact, destination user, situation and dated follow-ups (CONTATO_ITEM), each of
// which may carry one attached file; the import of a fixed-width contacts file. Other packages and
// the partner register drive it by component name ("fmContatoMov", "edtCliente", "Btincluir", ...).
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TButton;
class TClientDataSet;
class TComboBox;
class TDataSet;
class TDataSource;
class TDBMemo;
class TEdit;
class TMaskEdit;
class TMemo;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TRadioGroup;
class TScrollBox;
class TSpeedButton;
class TprReport;
class TprTxReport;
class TTabSheet;
}  // namespace vcl

// The file filter of the follow-up attachments and of the customer's documents.
inline constexpr const char* kFiltroDocumentosContato =
    "Todos(*.*)|*.*|PDF (*.pdf)|*.pdf|Documentos (*.doc, docx)|*.doc; *.docx|Planilhas (*.xls, *.xlsx)|*.xls; "
    "*.xlsx|Texto (*.txt)|*.txt|Imagens(*.jpeg, *.bmp)|*.jpeg; *.bmp";

class TfmContatoMov : public vcl::TForm {
public:
  explicit TfmContatoMov(vcl::TComponent* AOwner);
  void BeforeDestruction() override;

  vcl::TPageControl *PageControl1, *PageControl2;
  vcl::TTabSheet *TabAcesso, *TabCadastro, *TabObservacao, *TabContatos;
  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma;
  vcl::TEdit *edtACliente, *edtNumero, *edtDocto, *edtCliente, *edtNome, *edtContato, *edtAssunto, *EdtMotivo,
      *EdtDescMotivo, *edtUsuarioDest;
  TVXDateEdit *dtRegistro, *dtConclusao, *EdtDtContato;
  vcl::TMaskEdit* edtHoraContato;
  vcl::TComboBox *cbFormaContato, *cbTpContato;
  TPesquisa *pqCliente, *PqMotivo, *pqUsuarioDest;
  vcl::TMemo* mObs;
  vcl::TClientDataSet* TbContatos;
  vcl::TDataSource* DsContatos;
  TVXDBGrid* VXDBGridContatos;
  vcl::TDBMemo* mmDescContatos;
  vcl::TPopupMenu* PmContatos;
  vcl::TMenuItem *Anexardocumento1, *VerAnexo1, *Apagaranexo1;
  vcl::TBitBtn *Btincluir, *BtnAltera, *BtExcluir, *btnImportar, *BtSaida, *SBConfirmar, *BtnDesistir;
  vcl::TButton* PqCor;  // a plain button: shows the list page
  // the list page (ContatoMovLista.cpp)
  vcl::TPanel* Panel1;
  TVXDateEdit *DtInicio, *DtFim, *DtAInicio, *DtAFim, *dtDeConclusao, *dtAteConclusao;
  vcl::TEdit *edtANumDe, *edtANumAte, *edtADescCliente, *EdtRep, *EdtDescRep, *edtCodMotivo, *edtDescMot,
      *edtCodBanco, *edtAUsuario, *edtAUsuarioDest, *edtAContato, *edtADocto, *edtAAssunto;
  TPesquisa *pqACliente, *PqRep, *PqMot, *pqBanco, *PqUsuario, *pqAUsuarioDest;
  vcl::TSpeedButton* SpeedButton1;
  vcl::TComboBox *cbFormaPagto, *cbASituacao;
  vcl::TRadioGroup* RgOrdem;
  vcl::TBitBtn *BitBtn8, *BitBtn18, *BitBtn21, *BitBtn1;
  TVXQuery *QryRel, *QryCliente, *QryContato, *QryHist;
  vcl::TDataSource *DsRel, *DsCliente, *DsContato, *DsHist, *DsArquivos;
  TVXDBGrid *DBGrid1, *DBGrid2, *DBGrid3;
  vcl::TScrollBox* ScrollHist;  // one panel per contact of the customer
  vcl::TTabSheet *TabDadosCliente, *TabHistorico, *TabDocumentos;
  vcl::TClientDataSet* TbArquivos;
  vcl::TPanel* PainelArquivos;
  vcl::TSpeedButton *SBDocInclui, *SBDocTira;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void SBConfirmarClick(vcl::TObject* Sender);
  void BtnDesistirClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void PqCorClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void PageControl1Change(vcl::TObject* Sender);
  void edtClienteChange(vcl::TObject* Sender);
  void edtClienteExit(vcl::TObject* Sender);
  void pqClienteFechaPesquisa(vcl::TObject* Sender);
  void EdtMotivoChange(vcl::TObject* Sender);
  void EdtMotivoExit(vcl::TObject* Sender);
  void PqMotivoFechaPesquisa(vcl::TObject* Sender);
  void edtUsuarioDestExit(vcl::TObject* Sender);
  void pqUsuarioDestFechaPesquisa(vcl::TObject* Sender);
  void VXDBGridContatosEnter(vcl::TObject* Sender);
  void mmDescContatosExit(vcl::TObject* Sender);
  void TbContatosAfterInsert(vcl::TDataSet* DataSet);
  void TbContatosAfterPost(vcl::TDataSet* DataSet);
  void PmContatosPopup(vcl::TObject* Sender);
  void Anexardocumento1Click(vcl::TObject* Sender);
  void VerAnexo1Click(vcl::TObject* Sender);
  void Apagaranexo1Click(vcl::TObject* Sender);
  void btnImportarClick(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void BitBtn18Click(vcl::TObject* Sender);
  void BitBtn21Click(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void edtAClienteChange(vcl::TObject* Sender);
  void pqAClienteFechaPesquisa(vcl::TObject* Sender);
  void EdtRepChange(vcl::TObject* Sender);
  void PqRepFechaPesquisa(vcl::TObject* Sender);
  void edtCodMotivoChange(vcl::TObject* Sender);
  void PqMotFechaPesquisa(vcl::TObject* Sender);
  void PqUsuarioFechaPesquisa(vcl::TObject* Sender);
  void pqAUsuarioDestFechaPesquisa(vcl::TObject* Sender);
  void pqBancoFechaPesquisa(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);
  void edtANumDeExit(vcl::TObject* Sender);
  void edtANumAteEnter(vcl::TObject* Sender);
  void edtANumAteExit(vcl::TObject* Sender);
  void SBDocIncluiClick(vcl::TObject* Sender);
  void SBDocTiraClick(vcl::TObject* Sender);
  void DBGrid3DblClick(vcl::TObject* Sender);

  void BarConfirma(bool entrada);
  void LimpaDados();
  void BuscaDados(const vcl::String& Numero);
  void GravaDados();
  void GravaContatos();
  // Reads a fixed-width contacts file into CONTATO_MOV (one operation); false when it failed.
  bool CarregarArquivo(const vcl::String& Arquivo);
  // The customer panels of the partner in edtCliente.
  void CarregaHistorico();
  void CarregaContatos();
  void CarregaDoctos();

private:
  // The list's statement: its columns and joins, the filters of the page (or one contact) and order.
  void AbreLista(const vcl::String& Numero);
  // Sets up the list page at creation.
  void PreparaLista();
  vcl::String CnpjCliente() const;
  vcl::String PastaCliente(const vcl::String& Cnpj) const;

private:
  int Mensagem(const vcl::String& texto, unsigned flags);
  vcl::String PastaAnexos() const;
  vcl::String Anexo(int ordem) const;  // the attachment file of a follow-up, "" when none
  bool Cancela();
  vcl::String sUsuarioCad;
  void MaiorOrdem();  // the highest follow-up order of the list, kept in maiorOrdem_
  bool carregando_ = false;
  int maiorOrdem_ = 0;
  bool vivo_ = true;  // off while the screen is freed: change notices then do nothing
};

VX_LAYOUT_DECLARE(TfmContatoMov)
