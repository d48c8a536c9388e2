// "Lançamentos": everything recorded under one bank entry of a receivable settlement, read only: the
// bank movement, the settlements and advances it covers, the accounting of the title and of the
// settlement, and the cheques received with the titles each one paid. Opened by the receivables
// screen, which sets Lancto, Docto and Numero by name.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

namespace vcl {
class TBitBtn;
class TClientDataSet;
class TprReport;
}  // namespace vcl

class TfmRecCheque : public vcl::TForm {
public:
  explicit TfmRecCheque(vcl::TComponent* AOwner);
  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;

  vcl::TClientDataSet *QryDocumento, *QryBaixas, *QryContTitulo, *QryContBaixa, *QryCheques;
  vcl::TBitBtn *BtImprimir, *BtFechar;
  vcl::TprReport* prReport;

  vcl::String Lancto, Docto, Numero;

  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtImprimirClick(vcl::TObject* Sender);
  void BtFecharClick(vcl::TObject* Sender);
};

VX_LAYOUT_DECLARE(TfmRecCheque)
