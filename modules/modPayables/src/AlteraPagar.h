// "Alterar Autorizações de Pagamento": the header data of the title loaded on the payables screen's
// "Manutenção" tab, changed and saved; a budget turned into a title to pay or marked as settled.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TComboBox;
class TEdit;
}  // namespace vcl

class TfmAlteraPagar : public vcl::TForm {
public:
  explicit TfmAlteraPagar(vcl::TComponent* AOwner);

  vcl::TEdit *txtNum_AP, *EdtDupli, *txtDupli, *txtCodCre, *EdtDescForn, *txtNum_OS, *EdtDescClasse, *txtHistorico,
      *EdtDescHist, *txtBanco, *EdtDescBanco, *EdtSit, *EdtDescSit, *edtLote, *edtLinhaDig, *EdtBarra, *txtObs;
  vcl::TComboBox* CbTipo;
  TVXDateEdit *dtDt_Emi, *dtDt_Ent, *dtDt_Ven;
  TVXCurrEdit* txtValor;
  TPesquisa *PqAFornecedor, *PqAClasse, *PqHistorico, *PqBanco, *PqSituacao;
  vcl::TBitBtn *btn_grava, *BitBtn1, *BitBtn3, *BitBtn2;

  vcl::TDateTime DtEmiOrig = 0, DtEntOrig = 0;
  double vValor = 0, vValorOrig = 0;

  // Fills the fields from the title query of the payables screen (reloaded first).
  void BuscaDados(vcl::TObject* Sender);
  vcl::String Retorna_Local() const { return "TfmAlteraPagar"; }

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CodigoChange(vcl::TObject* Sender);
  void CodigoExit(vcl::TObject* Sender);
  void EdtDupliExit(vcl::TObject* Sender);
  void txtValorExit(vcl::TObject* Sender);
  void dtDt_VenExit(vcl::TObject* Sender);
  void edtLinhaDigExit(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void btn_gravaClick(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

private:
  bool Avisa(const vcl::String& texto, vcl::TWinControl* foco);
  vcl::String Status() const;
};

extern TfmAlteraPagar* fmAlteraPagar;

VX_LAYOUT_DECLARE(TfmAlteraPagar)
