// "Consulta Nota Fiscal": the issued invoices (NOTA) filtered on "Emitidas" with their totals and
// stored-document indicators, reprinted one by one or all, the stored DANFE files printed, the number
// gaps of the series listed, the stored XML exported as a download and the national portal's page
// opened for the current key; the received invoices (NOTA_ENTRA) on "Recebidas". It only reads.
#pragma once

#include "vcl/forms.h"
#include "vcl/grids.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TColumn;
class TDataSource;
class TDataSet;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
class TprReport;
class TprTxReport;
struct TRect;
}  // namespace vcl

class TFmConsNF : public vcl::TForm {
public:
  explicit TFmConsNF(vcl::TComponent* AOwner);
  ~TFmConsNF() override;

  vcl::TClientDataSet *tbCons, *tbNFEntra, *TbInut, *QryNota;
  vcl::TDataSource *DsCons, *DsNFEntra, *DsInut;
  TVXQuery *QryNf, *QryDuplicatas;
  vcl::TprReport *prNota, *prReport;
  vcl::TprTxReport *prTxNota, *prTxReport;
  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabEmitidas, *TabRecebidas;
  vcl::TEdit *EdtCodCli, *EdtNome, *EdtPedido, *EdtCodRep, *EdtNomRep, *EdtNatureza, *Edtcodigo, *EdtDescPro,
      *edtPedCli, *edtRis, *edtArtCli, *EdtColecao, *EdtDescColecao, *edtGCliente, *edtDescGCliente, *edtDocto,
      *edtBordero, *EdtNFDe, *EdtNFAte, *EdtQtdeTotal, *EdtVolTotal, *EdtValTotal;
  TVXDateEdit *DtIni, *DtFim, *EdtEmiIni, *EdtEmiFim;
  vcl::TRadioGroup *RgStatusEmitidas, *rgTipoFiscal;
  TPesquisa *PqEntidade, *pqRepresen, *pqNatureza, *PqProduto, *PqColecao, *PqGCliente, *PqForn, *PqModelo;
  vcl::TSpeedButton* SpeedButton1;
  vcl::TBitBtn *BitBtn1, *BitBtn2, *BitBtn6, *BitBtn4, *BtnExportaXML, *BitBtn7, *BtnFechar, *BitBtn5,
      *BtnExportaXMLRec, *BitBtn3;
  vcl::TLabel *LblXMLArmazenado, *LblXMLGravado, *LblRecebimento, *LblXMLArmazenadoRec, *LblXMLGravadoRec,
      *LblRecebimentoRec;
  vcl::TEdit *EdtNFEntra, *EdtForn, *EdtDescForn, *EdtModelo, *EdtDescModelo;
  TVXDBGrid *DBGrid1, *DBGrid2;

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BitBtn1Click(vcl::TObject* Sender);     // "&Consultar" of the issued invoices
  void BitBtn5Click(vcl::TObject* Sender);     // "&Consultar" of the received invoices
  void BitBtn2Click(vcl::TObject* Sender);     // "&Imprimir"
  void BitBtn6Click(vcl::TObject* Sender);     // "Imp. &Todas"
  void BitBtn4Click(vcl::TObject* Sender);     // "I&mp. Cópias"
  void BitBtn7Click(vcl::TObject* Sender);     // "I&nutilizadas"
  void BtnExportaXMLClick(vcl::TObject* Sender);
  void BtnExportaXMLRecClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void DBGrid1DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                             vcl::TGridDrawState State);
  void tbConsAfterScroll(vcl::TDataSet* DataSet);
  void tbNFEntraAfterScroll(vcl::TDataSet* DataSet);
  void EdtNFDeExit(vcl::TObject* Sender);
  void EdtNFAteExit(vcl::TObject* Sender);
  void EdtCodCliChange(vcl::TObject* Sender);
  void EdtCodRepChange(vcl::TObject* Sender);
  void EdtcodigoChange(vcl::TObject* Sender);
  void EdtColecaoChange(vcl::TObject* Sender);
  void edtGClienteChange(vcl::TObject* Sender);
  void EdtFornChange(vcl::TObject* Sender);
  void EdtModeloChange(vcl::TObject* Sender);
  void PqEntidadeFechaPesquisa(vcl::TObject* Sender);
  void pqRepresenFechaPesquisa(vcl::TObject* Sender);
  void pqNaturezaFechaPesquisa(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void PqColecaoFechaPesquisa(vcl::TObject* Sender);
  void PqGClienteFechaPesquisa(vcl::TObject* Sender);
  void PqFornFechaPesquisa(vcl::TObject* Sender);
  void PqModeloFechaPesquisa(vcl::TObject* Sender);

private:
  // Prepares the invoice of the current row on prNota ("WNOTA"); false when nothing was prepared.
  bool PreparaNota();
  void ExportaXML(vcl::TDataSet* Dados, const char* CampoChave);
  void Indicador(vcl::TLabel* Rotulo, bool Ok);
  bool tabelasAbertas_ = false;
};
