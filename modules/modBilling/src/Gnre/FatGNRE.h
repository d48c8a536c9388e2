// "GNRE": the invoices to final consumers in other states that owe DIFAL or FCP, the guides (payables
// with a revenue code) generated for them with their cost-centre split and accounting, the zeroing of
// an invoice's DIFAL, the printed guide, and the exchanges with the national GNRE web service: the
// state configuration, the lots (layouts 1.00 and 2.00) and their results.
#pragma once

#include <memory>

#include "vcl/dbgrids.h"
#include "vcl/forms.h"

class TVXDateEdit;
class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TButton;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TRadioGroup;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl
namespace gnre {
class TServicoGnre;
}

class TfmFatGNRE : public vcl::TForm {
public:
  explicit TfmFatGNRE(vcl::TComponent* AOwner);
  ~TfmFatGNRE() override;

  vcl::TClientDataSet *TbNotas, *TbGNRE, *TbCCusto;
  vcl::TDataSource *DsNotas, *DsGNRE, *DsCCusto;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  vcl::TPopupMenu *pmNotas, *pmGNRE;
  vcl::TMenuItem *ZerarDIFAL1, *ImprimirGNRE1;
  vcl::TPanel *PnlFiltro, *PnlGNRE, *PnlPagar;
  vcl::TGroupBox *GbEmissao, *GbRateio;
  vcl::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
      *Label12, *lblFornecedor, *lblGrupo, *lblHistorico, *lblbanco, *LblSit;
  TVXDateEdit *dtIni, *dtFim, *EdtVencto;
  vcl::TEdit *EdtNota, *EdtCliente, *EdtNome, *EdtUF, *txtCodCre, *txtNum_OS, *txtHistorico, *txtBanco, *EdtSit;
  vcl::TRadioGroup* rgSituacao;
  vcl::TCheckBox *cbGNRE, *cbFCP;
  vcl::TComboBox* CbReceita;
  vcl::TBitBtn *btnConsultar, *btnFechar, *BtnTransmitirGNRE, *BtnConsRecibo, *BtnGerarGNRE;
  vcl::TButton* Button1;
  vcl::TPageControl *PageControl1, *PageControl2;
  vcl::TTabSheet *TabNotas, *TabGNRE, *TabRetorno, *TabPagar;
  TVXDBGrid *GridNotas, *GridGNREs, *DbgRateioCC;
  vcl::TMemo* mmRetorno;
  TPesquisa *PqCliente, *PqUF, *PqAFornecedor, *PqAClasse, *PqHistorico, *PqBanco, *PqSituacao, *PqCCusto;

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void btnConsultarClick(vcl::TObject* Sender);
  void btnFecharClick(vcl::TObject* Sender);
  void Button1Click(vcl::TObject* Sender);  // "Consulta UF"
  void ZerarDIFAL1Click(vcl::TObject* Sender);
  void ImprimirGNRE1Click(vcl::TObject* Sender);
  void BtnGerarGNREClick(vcl::TObject* Sender);
  void BtnTransmitirGNREClick(vcl::TObject* Sender);
  void BtnConsReciboClick(vcl::TObject* Sender);
  void EdtClienteChange(vcl::TObject* Sender);
  void txtCodCreChange(vcl::TObject* Sender);
  void txtNum_OSChange(vcl::TObject* Sender);
  void txtNum_OSExit(vcl::TObject* Sender);
  void txtHistoricoChange(vcl::TObject* Sender);
  void txtBancoChange(vcl::TObject* Sender);
  void EdtSitChange(vcl::TObject* Sender);
  // Each search's choice into its edit (the cost centre into the current split row).
  void PqFechaPesquisa(vcl::TObject* Sender);
  // F4 on the cost-centre code searches it; Tab posts the row and shows its description.
  void DbgRateioCCKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void GridGNREsDrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);

  // The invoice list by the filters; the guide list of the current invoice.
  void BuscaNFs();
  void BuscaGNREs();
  // The authorised NF-e XML of the current invoice; EAbort after "XML da NF-e não localizado.".
  vcl::String XML_NFe();
  // The lot of the current invoice's marked guides; returns the receipt.
  vcl::String EnviarGNRE(const vcl::String& uf, const vcl::String& receita);
  // The lot result of a receipt, written into the guides.
  void ConsultaRecibo(const vcl::String& recibo);

  vcl::String sParamFIN60, sParamFIN80, sAmbGNRE, sPath, sPathGuia;

private:
  int Mensagem(const vcl::String& texto, unsigned flags = 0);
  gnre::TServicoGnre& Servico();
  void Retorno(const vcl::String& texto);
  void PrimeiraMarcada();
  void SemFiltro();
  bool Gera();
  std::unique_ptr<gnre::TServicoGnre> servico_;
  bool servicoV20_ = false;
};

extern thread_local TfmFatGNRE* fmFatGNRE;
