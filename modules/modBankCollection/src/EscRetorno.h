// "Retorno de Arquivo de Cobrança": a bank's collection return file, uploaded by the user, read
// through the bank's reading positions into a list of what the bank reports of each title (nothing
// written), its lines that could not be read, and the settlement of the list ("&Confirmar"); and the
// instalments of a bordero listed for printing ("Relatório").
#pragma once

#include <vector>

#include "Regras/Cobranca.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TButton;
class TClientDataSet;
class TDataSource;
class TEdit;
class TMemo;
class TPageControl;
class TTabSheet;
class TPanel;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmEscRetorno : public vcl::TForm {
public:
  explicit TfmEscRetorno(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabRetorno, *TabRelatorio;
  vcl::TPanel *PnlCabecalho, *PnlRodape, *PnlRelatorio;
  vcl::TEdit* edt_bordero;
  vcl::TBitBtn *BtnConsultarBordero, *BtnImprimirBordero;
  TVXDBGrid* GridBordero;
  vcl::TClientDataSet* QryBordero;
  vcl::TDataSource* DsBordero;
  vcl::TEdit *edtConta, *edtDesConta, *EdtBanArq, *EdtNomeBanco, *EdtCodClasse, *EdtDescClasse, *EdtHist,
      *EdtDescHist, *EdtCam, *EdtArq, *EdtCont, *EdtTotRec, *EdtTotImp, *EdtTotValor, *EdtTotPago, *EdtTotJuro,
      *EdtTotAcrescimo, *EdtTotDesconto;
  vcl::TButton* BtnArquivo;
  vcl::TBitBtn *BitBtn5, *BitBtn7, *BitBtn8, *BtnFechar;
  vcl::TMemo* MemoIlegiveis;
  TVXDBGrid* GridLer;
  vcl::TClientDataSet* TbLer;
  vcl::TDataSource* DsLer;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtContaChange(vcl::TObject* Sender);
  void EdtBanArqChange(vcl::TObject* Sender);
  void EdtCodClasseChange(vcl::TObject* Sender);
  void EdtHistChange(vcl::TObject* Sender);
  void EdtCodClasseExit(vcl::TObject* Sender);
  void EdtHistExit(vcl::TObject* Sender);
  void BtnArquivoClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void BitBtn7Click(vcl::TObject* Sender);
  void BitBtn8Click(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  // Tab "Relatório": the instalments of one bordero, for printing.
  void edt_borderoExit(vcl::TObject* Sender);
  void BtnConsultarBorderoClick(vcl::TObject* Sender);
  void BtnImprimirBorderoClick(vcl::TObject* Sender);

private:
  cobranca::TParamRetorno Parametros() const;
  void MontaLista();
  void Habilita();
  vcl::String arquivo_;  // the uploaded copy of the return file
  std::vector<cobranca::TTituloRetorno> titulos_;
};
