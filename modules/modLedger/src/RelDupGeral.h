// "Emissão de Duplicatas": the receivable titles issued in a period, with customer, city, due date,
// payments and situation, for the book of duplicates.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
class TVXDateEdit;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TEdit;
class TRadioGroup;
class TprReport;
class TprTxReport;
}  // namespace vcl

class TfmRelDupGeral : public vcl::TForm {
public:
  explicit TfmRelDupGeral(vcl::TComponent* AOwner);

  TVXDateEdit *DtEmiIni, *EdtEmiFim;
  vcl::TEdit *EdtSel, *EdtSel2, *EdtPagina;
  vcl::TRadioGroup* RgBusca;
  vcl::TBitBtn *BtnConfirmar, *BtnImprimir, *BtnFechar;
  TVXQuery* QryDup;
  TVXDBGrid* DBGrid1;
  vcl::TprReport* prReport;
  vcl::TprTxReport* prTxReport;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void EdtEmiFimEnter(vcl::TObject* Sender);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnImprimirClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
};
