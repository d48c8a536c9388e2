// "Lancamento de Fluxo": one pending movement of a bank or cash account (origin "L"), with its
// accounting entry and, when bRateio, its apportionment by management class. Callers create it,
// preset its fields, show it modally and read Tag: 1 when it ended cancelled ("Cancelar", a
// refused accounting confirmation or a window close without a recorded movement), 0 after a
// recorded movement. With sLancto naming an existing entry the counter-movement of that entry's
// account is written too. One confirmation is one operation.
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

class TFmCCLancFluxo : public vcl::TForm {
public:
  explicit TFmCCLancFluxo(vcl::TComponent* AOwner);

  vcl::TEdit *EdtDocto, *EdtConta, *EdtDescConta, *EdtTipo, *EdtDesTipo, *EdtHis, *EdtDescHist, *EdtObs;
  TVXDateEdit *DtLancto, *DtCont;
  TVXCurrEdit* EdtValor;
  vcl::TComboBox* CbOper;
  TPesquisa *PqConta, *wwTipo, *pqHistorico;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  vcl::String sLancto, sCodCli;
  bool bRateio = true;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtContaDestChange(vcl::TObject* Sender);
  void EdtContaExit(vcl::TObject* Sender);
  void PqContaDestFechaPesquisa(vcl::TObject* Sender);
  void EdtTipoChange(vcl::TObject* Sender);
  void EdtTipoExit(vcl::TObject* Sender);
  void wwTipoFechaPesquisa(vcl::TObject* Sender);
  void EdtHisChange(vcl::TObject* Sender);
  void EdtHisExit(vcl::TObject* Sender);
  void pqHistoricoFechaPesquisa(vcl::TObject* Sender);
  void DtLanctoEnter(vcl::TObject* Sender);
  void DtContEnter(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

private:
  bool gravado_ = false;
  bool fechou_ = false;
};

VX_LAYOUT_DECLARE(TFmCCLancFluxo)
