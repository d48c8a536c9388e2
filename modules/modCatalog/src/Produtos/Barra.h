// "Cadastro de Itens de Estoque ": the identification codes of the stock items of the product the
// shared product table stands on (EAN-13, CODE 128 number, customer code, minimum and maximum) and
// its pack barcodes.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TDBGrid;
class TMenuItem;
class TPopupMenu;
class TPageControl;
class TTabSheet;
}  // namespace vcl

class TFmBarra : public vcl::TForm {
public:
  explicit TFmBarra(vcl::TComponent* AOwner);
  ~TFmBarra() override;

  vcl::TPageControl* PageControl1;
  vcl::TTabSheet *TabBarras, *TabQuantidades;
  vcl::TClientDataSet *TbBarra, *TbBarraQtde;
  vcl::TDataSource *DsBarra, *DsBarraQtde;
  vcl::TDBGrid *DBGrid1, *DBGrid2;
  vcl::TPopupMenu* PopupMenu1;
  vcl::TMenuItem* ReplicarCode1281;
  vcl::TBitBtn *BtnConfirmar, *BtnGeraEAN13, *BtnGeraCode128, *BtnFechar;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnGeraEAN13Click(vcl::TObject* Sender);
  void BtnGeraCode128Click(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);
  void ReplicarCode128Click(vcl::TObject* Sender);
  void PopupMenu1Popup(vcl::TObject* Sender);

private:
  void TbBarraBeforePost(vcl::TDataSet* DataSet);
  void TbBarraAfterScroll(vcl::TDataSet* DataSet);
  void TbBarraQtdeNewRecord(vcl::TDataSet* DataSet);
  void Log();
  vcl::String produto_;
};
