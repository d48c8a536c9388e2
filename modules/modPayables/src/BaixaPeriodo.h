// "Manutenção de Duplicatas a Pagar": the payment movements of the company's bank accounts with, for
// the current one, the title payments made under its number, its accounting and cost-centre
// apportionment; the list printed and a movement reversed.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TEdit;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TprReport;
}  // namespace vcl

class TfmBaixaPeriodo : public vcl::TForm {
public:
  explicit TfmBaixaPeriodo(vcl::TComponent* AOwner);

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet* tsLancamentos;
  TVXDateEdit *DtLancIni, *DtLancFim, *dtVencIni, *dtVencFim, *dtContIni, *dtContFim;
  vcl::TEdit *EdtValorDe, *EdtValorAte, *EdtConsConta, *EdtDescConta, *EdtCodGrupo, *EdtDescGrupo, *EdtAObs,
      *EdtDocLanc, *edtLanc;
  TPesquisa *PqConta, *PqGrupo;
  vcl::TRadioGroup* RgBusca;
  vcl::TBitBtn *BitBtn12, *BitBtn13, *BitBtn14, *BtFechar;
  vcl::TClientDataSet *QryLanc, *QryFinan, *TbContabil, *TbCCusto;
  vcl::TDataSource *DsLanc, *DsFinan, *DsContabil, *DsCCusto;
  TVXDBGrid *DBGridLanc, *DBGridFinan, *DBGridContabil, *DBGridCCusto;
  vcl::TPageControl* PageControl2;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtConsContaChange(vcl::TObject* Sender);
  void EdtCodGrupoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void edtLancEnter(vcl::TObject* Sender);
  void BitBtn12Click(vcl::TObject* Sender);
  void BitBtn13Click(vcl::TObject* Sender);
  void BitBtn14Click(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);

private:
  void QryLancAfterScroll(vcl::TDataSet* d);
  void TbContabilAfterScroll(vcl::TDataSet* d);
};

extern TfmBaixaPeriodo* fmBaixaPeriodo;

VX_LAYOUT_DECLARE(TfmBaixaPeriodo)
