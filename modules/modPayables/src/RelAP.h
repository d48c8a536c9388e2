// "Relatório de autorização de Pagamento": the payment authorizations of the chosen payables with
// their apportionment and, when asked, their accounting; printing raises each one's print counter.
#pragma once

#include <vector>

#include "vcl/forms.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TCheckBox;
class TDataSource;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TFmRelAP : public vcl::TForm {
public:
  explicit TFmRelAP(vcl::TComponent* AOwner);

  TVXDateEdit *DtIni, *DtFin, *Dt_Emi_ini, *Dt_Emi_Fim, *Dt_Dig_de, *Dt_Dig_Ate;
  vcl::TEdit *EdtAPIni, *EdtAPFin, *edtForneced, *EdtNomeForneced, *edtCodHist, *EdtDescHist, *edtCodSit, *edtSubGrupo;
  TPesquisa *PqForneced, *PqHist, *PqSit, *PqSubGrupo;
  vcl::TBitBtn *BtLimpaSit, *BtLimpaSubGrupo;
  vcl::TCheckBox *CbAntec, *cbCont;
  vcl::TRadioGroup *RgSit, *RgImpressas;
  vcl::TBitBtn *BtConsultar, *BtImp, *BtFechar;
  TVXQuery *QryRelatorio, *QryRateio, *QryCont;
  vcl::TDataSource *DsRelatorio, *DsRateio;
  TVXDBGrid *DBGrid13, *DBGrid1;
  vcl::TprReport* prReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void CodigoChange(vcl::TObject* Sender);
  void PqFechaPesquisa(vcl::TObject* Sender);
  void BtLimpaClick(vcl::TObject* Sender);
  void EdtAPFinEnter(vcl::TObject* Sender);
  void BtConsultarClick(vcl::TObject* Sender);
  void BtImpClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
  void DBGrid13KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

private:
  void Consulta();
  std::vector<vcl::String> removidas_;  // the payables taken out of the list by the user
  vcl::TprTxReport* prTxReport = nullptr;
};

VX_LAYOUT_DECLARE(TFmRelAP)
