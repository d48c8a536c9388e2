// "Envio de Arquivo de Pagamento": open payables chosen into a payment batch ("Seleção de APs") and
// the batch's payment file written by the bank's template, leaving as a download ("Envio").
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXDBGrid;
namespace vcl {
class TprReport;
class TBitBtn;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TEdit;
class TPageControl;
class TPanel;
class TRadioGroup;
class TTabSheet;
}  // namespace vcl

class TFmEscEnvPagto : public vcl::TForm {
public:
  explicit TFmEscEnvPagto(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSelecao, *TabEnvio;
  vcl::TPanel *PnlSelecao, *PnlEnvio;
  vcl::TEdit *EdtLote, *dtInicio, *dtFim, *EdtCodFor, *EdtNomeFor, *EdtValorSel, *EdtLoteEnv, *EdtConta, *EdtEmpresa,
      *EdtCodBanEnv, *EdtNomBanEnv, *EdtAgencia, *EdtOperacao, *EdtDescOperacao, *EdtCodSit, *EdtDescSit, *DtPagto,
      *EdtQtde, *EdtValorTotal;
  vcl::TComboBox* CbOpcao;
  vcl::TRadioGroup* RGOrdem;
  vcl::TBitBtn *BtnConsultar, *BtnGravar, *BtnFechar, *BtnGerar, *BtnExcluirAP, *BtnFechar2, *BtnImprimir, *BitBtn6;
  TVXDBGrid *GridAP, *GridEnvio;
  vcl::TClientDataSet *TbAP, *TbEnvio, *TbArquivo;
  vcl::TprReport* prReport;
  vcl::TDataSource *DsAP, *DsEnvio;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtLoteExit(vcl::TObject* Sender);
  void EdtCodForChange(vcl::TObject* Sender);
  void BtnConsultarClick(vcl::TObject* Sender);
  void BtnGravarClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void EdtLoteEnvExit(vcl::TObject* Sender);
  void EdtContaChange(vcl::TObject* Sender);
  void EdtCodBanEnvChange(vcl::TObject* Sender);
  void EdtOperacaoChange(vcl::TObject* Sender);
  void EdtOperacaoExit(vcl::TObject* Sender);
  void EdtCodSitChange(vcl::TObject* Sender);
  void EdtCodSitExit(vcl::TObject* Sender);
  void BtnGerarClick(vcl::TObject* Sender);
  void BtnExcluirAPClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);

private:
  void BuscaAP();
  void Aviso(const vcl::String& texto);
};
