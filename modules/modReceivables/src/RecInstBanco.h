// The bank instructions dialog ("Instruções Bancárias", form name "FmRecInstBanco"): one instruction
// for the titles of LstNumeros, each title registered at a bank. Its effect on the title (a discount,
// a new due date, a new bank number, observation and situation), the instruction queued for the next
// remittance (REC_MOV) and the audit rows are written in one operation.
//
// Openers create it by name with Carrega_Form (not modal, not shown), add their numbers to LstNumeros
// (published as the list's text, so another package reaches it by name), show it modally and free it.
#pragma once

#include <memory>

#include "vcl/forms.h"
#include "vcl/layout.h"
#include "vcl/strings.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;
}  // namespace vcl

class TFmRecInstBanco : public vcl::TForm {
public:
  explicit TFmRecInstBanco(vcl::TComponent* AOwner);
  ~TFmRecInstBanco() override;

  vcl::TComboBox* CbInstrucao;
  vcl::TPanel *PanelNumero, *PnlVencto, *PnlValor, *PnlBaixa, *PnlNrBanco;
  vcl::TEdit *EdtNumero, *EdtSaldo, *EdtBanco, *EdtNomeBanco, *EdtNrBanco, *EdtObs, *EdtCodSit, *EdtDescSit;
  TVXDateEdit *DtVencto, *DtBaixa;
  TVXCurrEdit* EdtValDesc;
  vcl::TLabel* LblValDesc;
  vcl::TCheckBox* CbMovReceber;
  TPesquisa* PqASituacao;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  // The titles the instruction is for (RECEBER.NUMERO), in order.
  vcl::TStringList& LstNumeros() { return *lstNumeros_; }

  void FormShow(vcl::TObject* Sender);
  void CbInstrucaoChange(vcl::TObject* Sender);
  void EdtCodSitChange(vcl::TObject* Sender);
  void EdtCodSitExit(vcl::TObject* Sender);
  void PqASituacaoFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;

private:
  vcl::String Codigo() const;
  std::unique_ptr<vcl::TStringList> lstNumeros_;
};

VX_LAYOUT_DECLARE(TFmRecInstBanco)
