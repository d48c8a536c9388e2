// Sample control ("Controle de Amostra"): a maintenance page that adds, changes
// and deletes the sample steps (PCP_MOV rows without an order number) and a
// list page with filters that finishes sectors one by one or for the ticked
// rows.
#pragma once

#include "Fichas/Amostras.h"
#include "vcl/dbgrids.h"
#include "vcl/forms.h"

class TVXDBGrid;
class TVXDateEdit;
class TPesquisa;
namespace vcl {
class TEdit;
class TDBEdit;
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TPageControl;
class TTabSheet;
class TPanel;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmContrAmostra : public vcl::TForm {
 public:
  explicit TFmContrAmostra(vcl::TComponent* AOwner);
  ~TFmContrAmostra() override;

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSheet1, *TabSheet2;
  vcl::TEdit *EdtCodSet, *EdtCodPro, *EdtCodCol, *EdtCodCli;
  // Descriptions; the data-bound edits change while the layout loads, before
  // these exist.
  vcl::TEdit *EdtDescSetor = nullptr, *EdtDescPro = nullptr, *EdtDescCol = nullptr, *EdtDescCodCli = nullptr;
  TVXDateEdit *DtInicio, *DtFim;
  vcl::TRadioGroup* RgVizual;
  vcl::TBitBtn *BitBtn1, *BitBtn2, *BitBtn7, *BitBtn5;
  TVXDBGrid* DBGrid1;
  vcl::TDBGrid* DBGrid2;
  vcl::TPanel *PainelDados, *PainelControle, *PainelConfirma;
  vcl::TDBEdit *EdtMCodPro, *EdtMData, *EdtMObs, *EdtMCodSet, *EdtQtde, *EdtMCodCli;
  vcl::TEdit *EdtMDescPro = nullptr, *EdtMDescSet = nullptr, *EdtMDescCodCli = nullptr;
  vcl::TBitBtn *btnincluir, *BtnAltera, *BtExcluir, *SbConsulta, *BtSaida, *SbConfirmar, *SbDesistir;
  TPesquisa *PqSetor, *PqProduto, *PqColecao, *pqCodCli, *PqMProduto, *PqMSetor, *pqMCodcli, *PqConsulta;
  vcl::TClientDataSet *TbPCP_Mov, *QryConsulta;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void Bar_Confirma(bool editando);
  void btnincluirClick(vcl::TObject* Sender);
  void BtnAlteraClick(vcl::TObject* Sender);
  void BtExcluirClick(vcl::TObject* Sender);
  void SbConfirmarClick(vcl::TObject* Sender);
  void SbDesistirClick(vcl::TObject* Sender);
  void SbConsultaClick(vcl::TObject* Sender);
  void PqConsultaFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void BitBtn5Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BtSaidaClick(vcl::TObject* Sender);
  void DBGrid1DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                             vcl::TGridDrawState State);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid2KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void EdtCodProChange(vcl::TObject* Sender);
  void EdtMCodProChange(vcl::TObject* Sender);
  void EdtCodSetChange(vcl::TObject* Sender);
  void EdtMCodSetChange(vcl::TObject* Sender);
  void EdtCodCliChange(vcl::TObject* Sender);
  void EdtMCodCliChange(vcl::TObject* Sender);
  void EdtCodColChange(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void PqSetorFechaPesquisa(vcl::TObject* Sender);
  void PqColecaoFechaPesquisa(vcl::TObject* Sender);
  void pqCodCliFechaPesquisa(vcl::TObject* Sender);
  void PqMProdutoFechaPesquisa(vcl::TObject* Sender);
  void PqMSetorFechaPesquisa(vcl::TObject* Sender);
  void pqMCodcliFechaPesquisa(vcl::TObject* Sender);

 private:
  int Mensagem(const vcl::String& texto, unsigned flags);
  void CarregaAmostras();
  void Localiza(const vcl::String& codigo, const vcl::String& setor);
  // The current row as the screen holds it (Lida filled).
  Fichas::Amostra AmostraAtual();
  Fichas::Amostra antiga_;  // the row an alteration started from
  bool alterando_ = false;
};
