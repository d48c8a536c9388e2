// "Envio de Cheques": received cheques sent to a bank or cash account as one numbered lot. The list
// comes from the batch screen's work set or from cheques read by their code line; the lot prints,
// leaves as a text file for the bank (a download) and is confirmed in one operation.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXCurrEdit;
class TVXDBGrid;
class TVXDateEdit;
class TPesquisa;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TEdit;
class TPageControl;
class TTabSheet;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmEnvioCheque : public vcl::TForm {
public:
  explicit TFmEnvioCheque(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabEnvio, *TabRelatorio;
  vcl::TEdit *EdtLote, *EdtConta, *EdtDescConta, *EdtCodCli, *EdtNomeCli, *EdtCodClasse, *EdtDescClasse, *EdtCodHist,
      *EdtDescHist, *EdtLocalizaCheque, *edtObs;
  TVXDateEdit *DtDeposito, *DtContab;
  TVXCurrEdit* EdtTotCheque;
  TPesquisa *PqConta, *pqClasse, *PqHistorico;
  vcl::TBitBtn *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn2, *SpeedButton1;
  TVXDBGrid* wwDBGrid1;
  vcl::TClientDataSet *TbEnvio, *CDSEnvio, *QryConta, *QryRemessa;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  // The document of the batch that opened the screen (DOCTO of the settlement rows).
  vcl::String sgDoctoMovReceber;
  int iSeqB = 0;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtLoteExit(vcl::TObject* Sender);
  void EdtContaChange(vcl::TObject* Sender);
  void EdtCodClasseChange(vcl::TObject* Sender);
  void EdtCodHistChange(vcl::TObject* Sender);
  void PqContaFechaPesquisa(vcl::TObject* Sender);
  void pqClasseFechaPesquisa(vcl::TObject* Sender);
  void PqHistoricoFechaPesquisa(vcl::TObject* Sender);
  void EdtLocalizaChequeExit(vcl::TObject* Sender);
  void TbEnvioBeforePost(vcl::TDataSet* DataSet);
  void TbEnvioAfterPost(vcl::TDataSet* DataSet);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn4Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);

  void CalculaTotal();
  // Creates the two lists empty (the opener fills CDSEnvio before showing the screen).
  void CriaListas();

private:
  void Mensagem(const vcl::String& texto, vcl::TWinControl* foco = nullptr);
  // Row whose code line does not match its cheque: true after putting it in editing with the line
  // emptied and showing the message.
  bool BarraDiferente(const vcl::String& mensagem);
  void AbreConsultas();
  // Writes the lot's text file (a download); false when no file was chosen.
  bool GeraArquivo();
  vcl::String loteArquivo_;  // the lot of the last file written
};

VX_LAYOUT_DECLARE(TFmEnvioCheque)
