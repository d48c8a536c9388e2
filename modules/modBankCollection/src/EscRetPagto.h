// "Conciliação de Pagamentos": the bank's payment return file read against the open payables and
// settled ("Pagamento"), and the DDA titles imported, paired with payables or kept, and paired by
// hand later ("DDA").
#pragma once

#include <vector>

#include "Regras/Dda.h"
#include "Regras/RetPagto.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXDBGrid;
namespace vcl {
class TprReport;
class TprTxReport;
class TBitBtn;
class TButton;
class TClientDataSet;
class TDataSource;
class TEdit;
class TPageControl;
class TPanel;
class TTabSheet;
}  // namespace vcl

class TfmEscRetPagto : public vcl::TForm {
public:
  explicit TfmEscRetPagto(vcl::TComponent* AOwner);

  vcl::TPageControl *PageControl1, *PageControl2;
  vcl::TTabSheet *TabPagamento, *TabDDA, *TabImportacao, *TabConciliacao;
  vcl::TPanel *PnlPagamento, *PnlTotais, *PnlImportacao, *PnlConciliacao;
  vcl::TEdit *edtConta, *edtDesConta, *EdtBanArq, *EdtNomeBanco, *EdtCodClasse, *EdtDescClasse, *EdtCam, *EdtQtde,
      *EdtTotValor, *EdtTotPago, *EdtTotJuro, *EdtTotDesconto;
  vcl::TButton *BtnArquivo, *BtnArquivoDDA;
  vcl::TBitBtn *BtnCarregar, *BtnConfirmar, *BtnFechar, *BtnCarregarDDA, *BtnConfirmarDDA, *BtnFecharDDA,
      *BtnConsultarConc, *BtnConfirmarConc, *BtnFecharConc;
  TVXDBGrid *GridLer, *GridDDA, *GridPagtoDDA, *GridPagto;
  vcl::TClientDataSet *TbLer, *cdsDDA, *cdsPagtoDDA, *cdsPagto;
  vcl::TBitBtn* BtnImprimir;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  vcl::TDataSource *DsLer, *DsDDA, *DsPagtoDDA, *DsPagto;
  vcl::TEdit *txtBanco, *EdtNomeBancoDDA, *EdtSit, *EdtDescSit, *EdtArqDDA, *EdtVenAPIni, *EdtVenAPFim, *EdtVenDDAIni,
      *EdtVenDDAFim;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void edtContaChange(vcl::TObject* Sender);
  void EdtBanArqChange(vcl::TObject* Sender);
  void EdtCodClasseChange(vcl::TObject* Sender);
  void BtnArquivoClick(vcl::TObject* Sender);
  void BtnCarregarClick(vcl::TObject* Sender);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void txtBancoChange(vcl::TObject* Sender);
  void EdtSitChange(vcl::TObject* Sender);
  void BtnArquivoDDAClick(vcl::TObject* Sender);
  void BtnCarregarDDAClick(vcl::TObject* Sender);
  void BtnConfirmarDDAClick(vcl::TObject* Sender);
  void BtnConsultarConcClick(vcl::TObject* Sender);
  void BtnConfirmarConcClick(vcl::TObject* Sender);

private:
  void Aviso(const vcl::String& texto);
  void MostraLista();
  vcl::String arquivo_, arquivoDDA_;
  std::vector<retpagto::TLinhaPag> lista_;
  std::vector<dda::TTituloDDA> titulos_;
  std::vector<dda::TLinhaDDA> conc_, pagtos_;
};
