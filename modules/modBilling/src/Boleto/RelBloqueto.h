// "Emissão de boleto": open receivable instalments are filtered on "Acesso" and moved into the issue
// list; on "Emissão" the account, portfolio and instructions are chosen and the boletos printed,
// written as PDF or queued as e-mails through the boleto component. Each issue is one operation:
// the titles' bank numbers, the sequences and the queued e-mails are written together or not at all.
// Other screens reach it as "FmRelBloqueto" (edtFaturaDe, edtFaturaAte, cbSemNossoNumero,
// btnExecutaSQLClick, BitBtn4Click, EdtConta, CbCarteira, BtnImprimir, BitBtn6).
#pragma once

#include <vector>

#include "vcl/forms.h"

class TVXBoleto;
namespace vcl {
class TprReport;
class TprTxReport;
}  // namespace vcl
class TVXCurrEdit;
class TVXDateEdit;
class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TEdit;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TRadioGroup;
class TTabSheet;
}  // namespace vcl

class TFmRelBloqueto : public vcl::TForm {
public:
  explicit TFmRelBloqueto(vcl::TComponent* AOwner);
  ~TFmRelBloqueto() override;

  vcl::TClientDataSet *Qry, *tbRelatorio, *QryBanco;
  vcl::TDataSource *DsQry, *DsRelatorio;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabAcesso, *TabEmissao;
  vcl::TPanel *PnlFiltro, *PnlEmissao;
  vcl::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
      *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18, *Label19, *Label20, *Label21, *Label22,
      *Label23, *Label24, *Label25, *Label26, *Label27, *Label28, *Label29, *Label30, *Label31;
  TVXDateEdit *dtInicio, *dtUltEmissao, *dtVctode, *dtVctoAte, *DtVenFatIni, *DtVenFatFin;
  vcl::TEdit *edtFaturaDe, *edtFaturaAte, *EdtCodCliente, *EdtBordero, *EdtCodBan, *EdtSerie, *EdtCodClasse,
      *edtClassifica, *edtACodHist, *EdtCodGrupoC, *EdtSituacao, *edtEstado, *EdtRep, *EdtNomeCliente, *EdtNomeBan,
      *EdtDescClasse, *edtADescHist, *EdtDescGrupoC;
  TPesquisa *PqCliente, *PqBanco, *PqClasse, *PqAHist, *PqGrupoC, *PqSituacao, *PqEstado, *PqRepresentante, *PqConta,
      *Pesquisa1;
  TVXCurrEdit *EdtAValorDe, *EdtAValorAte, *EdtAcresc, *EdtValorTotal, *EdtNrDuplicatas;
  vcl::TComboBox *CbSituacao, *CbLayout;
  vcl::TCheckBox *CbxTodasEmpresas, *cbSemNossoNumero, *CbNFImpressa, *CbGeraNossoNumero, *CbIProtesto, *CbObsDup;
  vcl::TRadioGroup* RgOrdem;
  vcl::TEdit *EdtConta, *EdtDescConta, *edtCodBanco, *edtNomBanco, *CbCarteira, *edtLocPag, *EdtMulta, *edtMulta2;
  vcl::TMemo* MmObs;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;
  vcl::TBitBtn *btnImp, *btnExecutaSQL, *BitBtn3, *BitBtn4, *BtnFechar, *BitBtn1, *BitBtn2, *BitBtn5, *BtnImprimir, *BitBtn6,
      *BtnGeraPDF, *BitBtn7, *SpeedButton2, *SpeedButton3, *spdEstadoClear;
  TVXDBGrid *DBGrid1, *DBGrid2;

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void btnExecutaSQLClick(vcl::TObject* Sender);
  void btnImpClick(vcl::TObject* Sender);  // the issue list's listing
  void BitBtn3Click(vcl::TObject* Sender);  // "&Imp. Duplic."
  void BitBtn4Click(vcl::TObject* Sender);  // "&Imp Todas"
  void BtnFecharClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);  // "Voltar &Todas"
  void BitBtn2Click(vcl::TObject* Sender);  // "&Voltar Duplic."
  void BitBtn5Click(vcl::TObject* Sender);  // the memo into every title
  void BtnImprimirClick(vcl::TObject* Sender);
  void BitBtn6Click(vcl::TObject* Sender);  // "&Enviar Email"
  void BtnGeraPDFClick(vcl::TObject* Sender);
  void DBGrid2DblClick(vcl::TObject* Sender);
  void edtFaturaDeExit(vcl::TObject* Sender);
  void edtACodHistExit(vcl::TObject* Sender);
  void EdtContaChange(vcl::TObject* Sender);
  void CbCarteiraChange(vcl::TObject* Sender);
  void CbCarteiraExit(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void PqListaFechaPesquisa(vcl::TObject* Sender);
  void LimpaListaClick(vcl::TObject* Sender);
  void CodigoChange(vcl::TObject* Sender);
  void CbIProtestoClick(vcl::TObject* Sender);

  // The account and portfolio rows of EdtConta (and CbCarteira when it holds text) into QryBanco.
  void BuscaDadosBanco();
  // Prints (Imprime), queues the e-mails (EnviaEmail) or writes one PDF per title (GeraPDF) of the
  // issue list; true when the run finished. The PDF files are handed to the workstation.
  bool GeraVXBoleto(bool Imprime, bool EnviaEmail, bool GeraPDF);

private:
  int Mensagem(const vcl::String& texto, int flags = 0);
  void CriaTabela();
  void Transfere_dados();
  void Totais(double valor, int quantidade);
  bool ClienteComDevolucao(const vcl::String& codcli);
  void ContaPadrao();
  void AlimentaLayout();
  void BuscaTpCob(const vcl::String& tipo);
  void AtualizaDados();
  // Per title of the issue list (its current row).
  bool VerificaNossoNumero(bool Envio);
  bool GravaNossoNumero(bool Novo);
  // The run: false for the checks before anything is written; EAbort (all rolled back) for a failure
  // inside it, after its message.
  bool Emite(bool Imprime, bool EnviaEmail, bool GeraPDF);
  // Queues the e-mail of a recipient group: the body from the template over the group's titles, the
  // group's boletos as one PDF attached.
  void EnfileiraGrupo(TVXBoleto& b, const vcl::String& modelo, const vcl::String& pasta,
                      const std::vector<int>& titulos);
  bool bArqLocalBordero = false;
  std::vector<vcl::String> pdfs_;  // files of the last PDF run
};

extern thread_local TFmRelBloqueto* FmRelBloqueto;
