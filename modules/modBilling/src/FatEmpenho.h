// "Mensagens da NF": the message lines of the invoice being issued (additions, discounts,
// conditional discounts and observations), edited in place in the caller's client dataset.
//
// Contract with the invoicing screens: Funcoes::Carrega_Form("modBilling", "TfmFatEmpenho", "", false,
// true) opens it on top of the others (not modal); the caller finds it as "fmFatEmpenho", sets Tab to
// its message dataset (fields Ordem, Codigo, Descricao, TipoVal, Tipo, Preco, Valor, Subtotal and
// optionally Gravar, matched without regard to case) and calls Inicializa. Closing frees the dialog;
// the caller's dataset keeps every line.
#pragma once

#include "vcl/db.h"
#include "vcl/forms.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TColumn;
class TCheckBox;
class TComboBox;
class TDataSource;
class TEdit;
class TPanel;
class TRadioGroup;
}  // namespace vcl

class TfmFatEmpenho : public vcl::TForm {
public:
  explicit TfmFatEmpenho(vcl::TComponent* AOwner);
  ~TfmFatEmpenho() override;

  vcl::TPanel *pnlEdita, *pnlBotoes, *pnlConfirma;
  vcl::TComboBox* cmbTipo;
  vcl::TRadioGroup* rdgTipo;
  vcl::TCheckBox* CbSub;
  vcl::TEdit *EdtCodMen, *edtTexto;
  TVXCurrEdit* edtValor;
  TPesquisa* PqMensagem;
  TVXDBGrid* dbgDados;
  vcl::TDataSource* dsDados;
  vcl::TBitBtn *btnIncluir, *BtnAltera, *BtExcluir, *BtSaida, *SbConfirmar, *SbDesistir;

  // The caller's message dataset (not owned) and the order on the calling screen (not used here).
  vcl::TDataSet* Tab() const { return FTab; }
  void SetTab(vcl::TDataSet* t) { FTab = t; }
  vcl::TDataSet* FTab = nullptr;
  vcl::String Pedido;
  bool bAlt = false;  // the next confirmation changes the line shown when "&Alterar" was pressed

  // Binds the grid to Tab.
  void Inicializa();
  // Each adds a line as "&Incluir", the fields and "&Confirmar " would (a value line with subtotal).
  void AdicionaDesconto(double Valor);
  void AdicionaAcrescimo(double Valor);
  void AdicionaObservacao(const vcl::String& obs);
  // Editing (true) or browsing (false).
  void Barra(bool Value);

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void dbgDadosCellClick(vcl::TColumn* Column);
  void dbgDadosColEnter(vcl::TObject* Sender);
  void btnIncluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void cmbTipoChange(vcl::TObject* Sender);
  void cmbTipoExit(vcl::TObject* Sender);
  void rdgTipoClick(vcl::TObject* Sender);
  void EdtCodMenChange(vcl::TObject* Sender);
  void EdtCodMenExit(vcl::TObject* Sender);
  void edtValorExit(vcl::TObject* Sender);
  void PqMensagemFechaPesquisa(vcl::TObject* Sender);

private:
  void MostraLinha();
  void Adiciona(int tipo, double valor, const vcl::String& texto);
  vcl::TBookmark linhaAlterada_{};
};

// The open dialog (set at creation, cleared when it is freed).
extern thread_local TfmFatEmpenho* fmFatEmpenho;
