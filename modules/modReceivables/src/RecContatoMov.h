// The collection history of one receivable title ("Histórico de Títulos "): the dated notes of the
// customer-relationship contact of the title (CONTATO_MOV with DOCTO = the title, CONTATO_ITEM per
// note) and a new note. The opener creates it by name, sets Docto and CodCli (also published), shows
// it modally and frees it.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXDBGrid;
class TVXQuery;
namespace vcl {
class TBitBtn;
class TDBMemo;
class TMemo;
}  // namespace vcl

class TfmRecContatoMov : public vcl::TForm {
public:
  explicit TfmRecContatoMov(vcl::TComponent* AOwner);

  vcl::String Docto;   // the title (RECEBER.NUMERO)
  vcl::String CodCli;  // its customer

  TVXDBGrid* DBCtrlGrid2;
  vcl::TDBMemo* DBMemo1;
  vcl::TMemo* mmObs;
  vcl::TBitBtn *btnConfirmar, *btnFechar;
  TVXQuery* qryHistorico;

  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void mmObsChange(vcl::TObject* Sender);
  void btnConfirmarClick(vcl::TObject* Sender);
  void btnFecharClick(vcl::TObject* Sender);

  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;
};

VX_LAYOUT_DECLARE(TfmRecContatoMov)
