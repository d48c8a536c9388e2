// "Duplicatas do Cliente": the open receivable instalments of the customer current in the shared
// customer table (every code of its tax number, every company), coloured by kind, with the totals
// against its credit limit. Read-only; built once when created.
#pragma once

#include "vcl/forms.h"
#include "vcl/dbgrids.h"
#include "vcl/layout.h"

class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSource;
class TEdit;
class TPanel;
}  // namespace vcl

class TfmVenDupAtraso : public vcl::TForm {
public:
  explicit TfmVenDupAtraso(vcl::TComponent* AOwner);

  TVXDBGrid* DBGrid1;
  vcl::TDataSource* DsDupli;
  vcl::TClientDataSet* TbDupli;
  vcl::TEdit *EdtVencto, *EdtAVencer, *EdtAdiant, *EdtDev, *EdtCHDev, *EdtTotal, *EdtLimite, *EdtDisponivel;
  vcl::TBitBtn* BitBtn1;

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormKeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void BitBtn1Click(vcl::TObject* Sender);
  void DBGrid1DrawColumnCell(vcl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                             vcl::TGridDrawState State);
};
