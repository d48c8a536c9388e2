// "Itens de estoque de materiais": the colours of the current material with their stock, the
// settings kept alike over every deposit and lot of a colour, bar codes and the lots of a colour.
#pragma once

#include "vcl/forms.h"
#include "vcl/layout.h"

class TVXDBGrid;
namespace vcl {
class TClientDataSet;
class TDataSet;
class TPageControl;
}  // namespace vcl

class TFmMatItenEst : public vcl::TForm {
public:
  explicit TFmMatItenEst(vcl::TComponent* AOwner);
  vcl::TPageControl* PageControl1;
  vcl::TClientDataSet *TbIten, *tbLote;
  TVXDBGrid *DBGrid1, *DBGrid2;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void TbItenBeforePost(vcl::TDataSet* DataSet);
  void PageControl1Change(vcl::TObject* Sender);
  void DBGrid1DblClick(vcl::TObject* Sender);
  void BtConfirmarClick(vcl::TObject* Sender);
  void BtCancelarClick(vcl::TObject* Sender);
  void BtGerarClick(vcl::TObject* Sender);
  void BuscaLotes();

private:
  vcl::String Material() const;
  bool carregando_ = false;
};

VX_LAYOUT_DECLARE(TFmMatItenEst)
