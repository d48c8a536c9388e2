// "Cadastro de Quadro": the print frames (QUADRO), a member of the registration frame on its page
// "Manutenção", with a picture, the print of one frame, and the page "Acesso" that lists frames by
// period and classification, prints the list and spreads a frame's consumption to the product prints.
#pragma once

#include "Cadastro.h"

namespace vcl {
class TClientDataSet;
class TDataSource;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TComboBox;
class TEdit;
class TImage;
class TMenuItem;
class TPageControl;
class TPopupMenu;
class TRadioGroup;
class TTabSheet;
}  // namespace vcl
class TVXDateEdit;
class TVXQuery;

class TfmQuadro : public TfmCadastro {
public:
  explicit TfmQuadro(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabSheet1, *TabSheet2;
  // Maintenance page.
  vcl::TDBEdit *EdtCodigo, *EdtDescricao, *DbDTEmissao, *EdtEstampa, *EdtCodPort, *EdtCodFor, *DBEdit1, *EdtTam,
      *DBEdit2, *DBEdtCustoFotolito, *DBEdtCustoArte, *EdtFotolito;
  vcl::TDBCheckBox* DBCheckBox1;
  vcl::TDBComboBox* DBComboBox1;
  vcl::TDBMemo* DBMemo1;
  vcl::TEdit *EdtDesEst, *EdtNomePort, *EdtNomFor, *EdtConsumo;
  TPesquisa *PqEst, *PqPort, *PqFornec;
  vcl::TImage* Image1;
  vcl::TSpeedButton* sbSalvarImagem;
  vcl::TClientDataSet* TbFoto;
  TVXQuery* qryImprimeQuadro;
  // Consultation page.
  TVXDateEdit *dtInicial, *dtFinal;
  vcl::TEdit *edtCodigoC, *edtEstampaC, *edtDesEstampaC, *edtFornecC, *edtNomeFornecC, *edtPortC, *edtNomePortC,
      *edtDescricaoC, *edtFotolitoC;
  TPesquisa *PqEstC, *PqFornecC, *PqPortC;
  vcl::TRadioGroup *RgSituacao, *RgOrdem, *rgImpressao;
  vcl::TComboBox* cbTipoQuadro;
  vcl::TBitBtn *btnExecuta, *btnLimpar, *btnImprimeListagem;
  TVXQuery* qryRelatorio;
  vcl::TDataSource* dsRelatorio;
  TVXDBGrid* dbgRelatorio;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem* AtualizarConsumo1;

  void FormCloseQuadro(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodigoChange(vcl::TObject* Sender);
  void EdtEstampaChange(vcl::TObject* Sender);
  void EdtEstampaExit(vcl::TObject* Sender);
  void EdtCodForChange(vcl::TObject* Sender);
  void EdtCodForExit(vcl::TObject* Sender);
  void EdtCodPortChange(vcl::TObject* Sender);
  void EdtCodPortExit(vcl::TObject* Sender);
  void EdtConsumoExit(vcl::TObject* Sender);
  void PqEstFechaPesquisa(vcl::TObject* Sender);
  void PqFornecFechaPesquisa(vcl::TObject* Sender);
  void PqPortFechaPesquisa(vcl::TObject* Sender);
  void SbConsultaAcessoClick(vcl::TObject* Sender);
  void sbSalvarImagemClick(vcl::TObject* Sender);
  void btnImprimirClick(vcl::TObject* Sender);
  void btnExecutaClick(vcl::TObject* Sender);
  void btnLimparClick(vcl::TObject* Sender);
  void btnImprimeListagemClick(vcl::TObject* Sender);
  void qryRelatorioAfterScroll(vcl::TDataSet* DataSet);
  void dbgRelatorioDblClick(vcl::TObject* Sender);
  void dtInicialEnter(vcl::TObject* Sender);
  void dtFinalEnter(vcl::TObject* Sender);
  void edtEstampaCChange(vcl::TObject* Sender);
  void edtFornecCChange(vcl::TObject* Sender);
  void edtPortCChange(vcl::TObject* Sender);
  void PqEstCFechaPesquisa(vcl::TObject* Sender);
  void PqFornecCFechaPesquisa(vcl::TObject* Sender);
  void PqPortCFechaPesquisa(vcl::TObject* Sender);
  void AtualizarConsumo1Click(vcl::TObject* Sender);

protected:
  void NovoRegistro() override;
  void MostraRegistro() override;
  bool Valida() override;
  void Grava(bool inserindo) override;

private:
  void Campo(const char* nome, const vcl::String& valor);
};
