// "Transferência de Contas" (form name "FmCCTransConta"): moves an amount from one bank or cash
// account to another. One confirmation writes, in one operation, the accounting entry and two
// CONTACOR rows of origin "TR" under one entry number: the origin with "-", the destination "+".
// Opened by name from the movements screen (not modal, not shown), which shows it modally through
// the global FmCCTransConta; freed when closed.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXCurrEdit;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TEdit;
}  // namespace vcl

class TFmCCTransConta : public vcl::TForm {
public:
  explicit TFmCCTransConta(vcl::TComponent* AOwner);
  ~TFmCCTransConta() override;

  vcl::TEdit *EdtDocto, *EdtConta, *EdtDescConta, *EdtContaDest, *EdtDescContaDest, *EdtClasseSai, *EdtDesClaSai,
      *EdtClasseEnt, *EdtDesClaEnt, *EdtHisSai, *EdtDescHistSai, *EdtHisEnt, *EdtDescHistEnt, *EdtObs;
  TVXCurrEdit* EdtValor;
  TVXDateEdit *DtLan, *DtCont;
  vcl::TCheckBox* CbPendente;
  TPesquisa *PqConta, *PqContaDest, *PqClasseSai, *PqClasseEnt, *pqHistSai, *pqHistEnt;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void ContaChange(vcl::TObject* Sender);
  void ContaExit(vcl::TObject* Sender);
  void ClasseChange(vcl::TObject* Sender);
  void ClasseExit(vcl::TObject* Sender);
  void EdtHisSaiChange(vcl::TObject* Sender);
  void EdtHisEntChange(vcl::TObject* Sender);
  void HistoricoExit(vcl::TObject* Sender);
  void PesquisaFechaPesquisa(vcl::TObject* Sender);
  void DataEnter(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

  void IncluiObservacao();
  void LimpaTela();
};

extern thread_local TFmCCTransConta* FmCCTransConta;

VX_LAYOUT_DECLARE(TFmCCTransConta)
