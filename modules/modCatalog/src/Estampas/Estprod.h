// "Produtos com esta estampa": the products that carry the print current in Tabela.TbEstampa
// (EST_PROD), each include and delete stored at once.
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TDataSource;
class TDBEdit;
class TEdit;
}  // namespace vcl
class TPesquisa;
class TVXDBGrid;
class TVXQuery;

class TfmEstProd : public vcl::TForm {
public:
  explicit TfmEstProd(vcl::TComponent* AOwner);

  vcl::TDBEdit* DbEstampa;
  vcl::TEdit *EdtCodPro, *EdtDescPro, *edtObs;
  TPesquisa* PqProduto;
  TVXDBGrid* DBGrid1;
  TVXQuery* QryEstPro;
  vcl::TDataSource* DsEstPro;
  vcl::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BuscaProdutos();
  void EdtCodProChange(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);
  void BitBtn3Click(vcl::TObject* Sender);

private:
  vcl::String Estampa() const;
};
