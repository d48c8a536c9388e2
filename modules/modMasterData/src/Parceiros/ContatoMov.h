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
namespace vcl {
class TBitBtn;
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
class TTabSheet;
}  // namespace vcl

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
  vcl::TBitBtn *Btincluir, *BtnAltera, *BtExcluir, *PqCor, *btnImportar, *BtSaida, *SBConfirmar, *BtnDesistir;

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

  void BarConfirma(bool entrada);
  void LimpaDados();
  void BuscaDados(const vcl::String& Numero);
  void GravaDados();
  void GravaContatos();
  // Reads a fixed-width contacts file into CONTATO_MOV (one operation); false when it failed.
  bool CarregarArquivo(const vcl::String& Arquivo);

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
