// "Carta de Correção Nota Fiscal": the invoices found on the first tab, the correction letter (the
// NF-e event CC-e) written on the second, signed and sent to the tax authority, kept in NOTA_EVENTO
// with its file when registered, printed, and its XML mailed to the customer (and the carrier) at
// once or through the outgoing mail queue.
#pragma once

#include "vcl/forms.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TDataSet;
class TEdit;
class TMemo;
class TPageControl;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmCorrecNF : public vcl::TForm {
public:
  explicit TFmCorrecNF(vcl::TComponent* AOwner);

  vcl::TClientDataSet *QryCons, *TbCorrecao;
  vcl::TDataSource *DsCons, *DsCorrecao;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  vcl::TPageControl *PageControl1, *PageControl2;
  vcl::TTabSheet *TabSelecao, *TabEmissao, *TabDados, *TabArquivos;
  vcl::TEdit *EdtNF, *EdtCodCli, *EdtNome, *EdtPedido, *EdtCodRep, *EdtNomRep, *EdtNatureza, *EdtDescNatureza;
  TVXDateEdit *DtIni, *DtFim, *DtData;
  vcl::TRadioGroup* RgBusca;
  TPesquisa *PqEntidade, *pqRepresen, *pqNatureza;
  vcl::TEdit *EdtNota, *EdtSerie, *EdtSeqEvento, *EdtNumProt, *EdtIDEvento, *EdtMotivoRetCCe, *EdtOrgao;
  vcl::TComboBox* CbCodCorr;
  vcl::TSpeedButton* SpeedButton1;
  vcl::TMemo *MmConteudo, *MmRetEnv, *MmXMLAssinado, *MmXML;
  vcl::TCheckBox* CbEnvEmail;
  vcl::TBitBtn *BitBtn1, *BitBtn8, *BitBtn6, *BitBtn5, *BitBtn2, *BitBtn7, *BitBtn3;
  TVXDBGrid *DBGrid1, *DBGrid2;

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BitBtn1Click(vcl::TObject* Sender);  // the list
  void BitBtn5Click(vcl::TObject* Sender);  // "&Transmitir CCe"
  void BitBtn2Click(vcl::TObject* Sender);  // the letter's print
  void BitBtn8Click(vcl::TObject* Sender);  // the list's print
  void BitBtn7Click(vcl::TObject* Sender);  // "Enviar P/ Email"
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void EdtNFChange(vcl::TObject* Sender);
  void EdtCodCliChange(vcl::TObject* Sender);
  void EdtCodRepChange(vcl::TObject* Sender);
  void EdtNaturezaChange(vcl::TObject* Sender);
  void PqEntidadeFechaPesquisa(vcl::TObject* Sender);
  void pqRepresenFechaPesquisa(vcl::TObject* Sender);
  void pqNaturezaFechaPesquisa(vcl::TObject* Sender);
  void QryConsAfterScroll(vcl::TDataSet* DataSet);

  // The text between the first occurrence of the tag (written with its brackets, "<nProt>") and
  // the first occurrence of its closing tag; "" when either is missing or the closing comes first.
  static vcl::String ObterTagNFe(const vcl::String& Texto, const vcl::String& Tag);

private:
  // The letter folder: "NFe/XMLCCe" + the company suffix under the installation folder.
  vcl::String PastaCCe() const;
  // Recipients, subject and body of the letter's mail; false when the user cancelled the box.
  bool DadosEmail(vcl::String& Destinos, vcl::String& Transportadora, vcl::String& Assunto, vcl::String& Corpo);
  void EnviaEmailNFe();
  void EnviarEMailAutomatico();
};
