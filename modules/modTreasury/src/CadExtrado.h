// "Cadastro de Extrato Bancário": the banks' statement lines (EXTRATO) of the company's accounts.
// "Acesso" lists and prints them; "Cadastro" enters, changes and deletes single lines; "Importação"
// loads an OFX file (SGML or XML form) or a bank layout file (through POSICAO) into a list and
// writes it on "&Confirmar" as one operation, reporting how many lines it took and passed over.
// A file is imported once per account: its content's SHA-256 is kept on its lines.
#pragma once

#include <vector>

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDateEdit;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TComboBox;
class TDataSet;
class TEdit;
class TPageControl;
class TPanel;
class TRadioGroup;
class TTabSheet;
class TprReport;
}  // namespace vcl

class TFmCadExtrato : public vcl::TForm {
public:
  explicit TFmCadExtrato(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabAcesso, *TabCadastro, *TabImportacao;
  // Acesso
  TVXDateEdit *dtInicio, *dtFim;
  vcl::TEdit *EdtCDocto, *edtAConta;
  TPesquisa *pqAConta, *PqConta, *PqIConta;
  vcl::TRadioGroup* RgBusca;
  vcl::TBitBtn *BtnConsultar, *BtnImprimir;
  vcl::TClientDataSet *TbLista, *TbExtrato, *TbImporta;
  TVXDBGrid *GridLista, *DBGrid1, *GridImporta;
  // Cadastro
  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma;
  vcl::TEdit *EdtLancto, *EdtConta, *EdtDocto, *EdtObs, *EdtConciliado, *EdtSaldo;
  TVXDateEdit* EdtData;
  TVXCurrEdit* EdtValor;
  vcl::TComboBox* CbOperacao;
  vcl::TBitBtn *Btincluir, *BtnAltera, *BtExcluir, *BtSaida, *SbConfirmar, *SbDesistir, *BtnConciliar;
  // Importação
  vcl::TEdit *EdtIConta, *EdtINome, *EdtISaldo, *EdtCam, *EdtArq, *EdtSaldoFinal;
  TVXDateEdit* DtArq;
  vcl::TBitBtn *BtnArquivo, *BtnCarregar, *BtnConfirmar;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtnConsultarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void GridListaDblClick(vcl::TObject* Sender);
  void ContaExit(vcl::TObject* Sender);
  void PesquisaFechaPesquisa(vcl::TObject* Sender);
  void TbExtratoAfterScroll(vcl::TDataSet* DataSet);
  void EdtContaChange(vcl::TObject* Sender);
  void BtincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void BtnConciliarClick(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void EdtIContaChange(vcl::TObject* Sender);
  void EdtCamExit(vcl::TObject* Sender);
  void BtnArquivoClick(vcl::TObject* Sender);
  void BtnCarregarClick(vcl::TObject* Sender);
  void BtnConfirmarClick(vcl::TObject* Sender);

  // The non-OFX branch reads the layout file through POSICAO; both fill TbImporta.
  void CarregaArquivo();

private:
  void AbreExtrato(const vcl::String& lancto = {});
  void MostraLinha();
  void Entrada(bool editando);
  double SaldoConta(const vcl::String& conta);
  void DefineArquivo(const vcl::String& caminho);
  bool ofx_ = false;
  bool incluindo_ = false;
  int ignoradas_ = 0;
  vcl::String hash_;  // SHA-256 of the loaded file
};

VX_LAYOUT_DECLARE(TFmCadExtrato)
