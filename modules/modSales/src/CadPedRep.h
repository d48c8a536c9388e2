// "Representantes": the representatives who share the commission of a customer, an order, an invoice
// or an instalment, with each one's rates on invoicing and on receipt. It edits the commission list of
// a TRecComissoes (modCommon), which opens it by class name, binds the list to "dsRepresen", shows it
// modally and stores the list itself; the screen writes no table.
#pragma once

#include "vcl/forms.h"
#include "vcl/dbgrids.h"
#include "vcl/layout.h"

class TPesquisa;
class TVXDBGrid;
namespace vcl {
class TBitBtn;
}  // namespace vcl

class TfmCadPedRep : public vcl::TForm {
public:
  explicit TfmCadPedRep(vcl::TComponent* AOwner);

  vcl::TDataSource* dsRepresen;
  TVXDBGrid* DBGrid1;
  TPesquisa* PqVend;
  vcl::TBitBtn* BtnSaida;

  // The list edited (the published PedRepresen of the original): binds it to dsRepresen.
  void SetPedRepresen(vcl::TDataSet* lista);

  void FormCreate(vcl::TObject* Sender);
  void FormDestroy(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
  void DBGrid1KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void DBGrid1DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                             vcl::TGridDrawState State);
  void PqVendFechaPesquisa(vcl::TObject* Sender);
  void BtnSaidaClick(vcl::TObject* Sender);

private:
  vcl::TDataSet* Lista() const;
  int Mensagem(const vcl::String& texto);
  bool tabelaAberta_ = false;
};
