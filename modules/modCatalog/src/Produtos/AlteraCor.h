// "Alteração de Cores": one colour of a product replaced by another wherever the product uses it.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
}  // namespace vcl
class TPesquisa;

class TFmAlteraCor : public vcl::TForm {
public:
  explicit TFmAlteraCor(vcl::TComponent* AOwner);
  ~TFmAlteraCor() override;

  vcl::TEdit *EdtCodPro, *EdtDesPro, *EdtCodCor, *EdtDesCor, *EdtCodNCor, *EdtDesNCor;
  TPesquisa *PqProduto, *PqCor;
  vcl::TClientDataSet* TbCor;
  vcl::TDataSource* DsCor;
  vcl::TDBGrid* DBGrid2;
  vcl::TBitBtn *BitBtn1, *BitBtn3;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void FormKeyPress(vcl::TObject* Sender, char32_t& Key);
  void EdtCodProChange(vcl::TObject* Sender);
  void EdtCodProExit(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void EdtCodNCorChange(vcl::TObject* Sender);
  void EdtCodNCorExit(vcl::TObject* Sender);
  void PqCorFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);

private:
  // The checks of a new colour: it exists and the product does not have it yet.
  bool NovaCorValida(const vcl::String& nova);
  void MostraCorAtual();
};
