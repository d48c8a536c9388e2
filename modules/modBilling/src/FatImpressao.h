// "Emissão/Transmissão de NF": the invoices of a period and NF-e status; each is transmitted to the
// tax authority (one, or every queued row of the list unattended), cancelled, its numbers voided,
// its DANFE exported and its e-mail queued. Other screens reach it as "fmFatImpressao" through
// BuscaNota and the list TbNota (field Selecao "S" queues a row) and press btnGeraNFe. Its buttons
// also undo an invoice (cancel with reversal, delete, return from cancellation).
#pragma once

#include <memory>

#include "EmissaoNotas.h"
#include "vcl/forms.h"

class TVXDBGrid;
class TVXDateEdit;
namespace FuncaoFat {
class TEmissaoNFe;
}
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TEdit;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TPageControl;
class TPanel;
class TTabSheet;
}  // namespace vcl

class TfmFatImpressao : public vcl::TForm, public IEmissaoNotas {
public:
  explicit TfmFatImpressao(vcl::TComponent* AOwner);
  ~TfmFatImpressao() override;

  vcl::TClientDataSet* TbNota;
  vcl::TDataSource* DsNota;
  vcl::TPanel *Panel2, *PnlNFe, *PainelEmissao;
  vcl::TPageControl* PageControl3;
  vcl::TTabSheet *TabTransmissao, *TabImpressao;
  vcl::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *LabelMotivo;
  vcl::TEdit *EdtCliente, *EdtNF, *EdtSerie, *EdtIDNota, *EdtProtocolo;
  TVXDateEdit *dteEmiIni02, *dteEmiFim02;
  vcl::TComboBox *CbStatus, *CbOrdem;
  vcl::TBitBtn *btnGeraNFe, *btnCancelarNFe, *btnInutilizarNFe, *btnImpDanfe, *btnEmail, *BitBtn6, *BitBtn7,
      *BitBtn2, *BtExcluir, *BitBtn1, *BitBtn3, *btnEmailBoleto;
  vcl::TPopupMenu* PopupNotas;
  vcl::TMenuItem* ImprimirBoleto1;
  TVXDBGrid* DBGrid1;

  void BuscaNota() override;

  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FiltroExit(vcl::TObject* Sender);
  void btnGeraNFeClick(vcl::TObject* Sender);
  void btnCancelarNFeClick(vcl::TObject* Sender);
  void btnInutilizarNFeClick(vcl::TObject* Sender);
  void btnImpDanfeClick(vcl::TObject* Sender);
  void btnEmailClick(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);   // "&Cancelar N.F."
  void BtExcluirClick(vcl::TObject* Sender);  // "&Excluir N.F."
  void BitBtn1Click(vcl::TObject* Sender);   // "&Voltar Canc."
  void BitBtn7Click(vcl::TObject* Sender);   // "&Excluir" (Transmissão)
  void btnEmailBoletoClick(vcl::TObject* Sender);
  void ImprimirBoleto1Click(vcl::TObject* Sender);

private:
  // The NF-e settings, read on the first NF-e action (a failure is shown and leaves nothing).
  FuncaoFat::TEmissaoNFe* Emissao();
  // Transmits the current row; unattended failures go to its Motivo. True when authorised.
  bool TransmiteNFe(bool desassistido);
  int Mensagem(const vcl::String& texto, int flags = 0);
  // One undo action on the current invoice, then the list reloaded.
  template <class Acao>
  void Desfaz(Acao acao);
  std::unique_ptr<FuncaoFat::TEmissaoNFe> emissao_;
  bool preenchendo_ = false;
};

extern thread_local TfmFatImpressao* FmFatImpressao;
