// "Cadastro de Código de barra para Produtos": the EAN-13 and customer barcodes of a product's stock
// items, colour by colour and size by size; the edits stay pending until "Confirmar" or "Cancelar".
#pragma once

#include "vcl/forms.h"

namespace vcl {
class TBitBtn;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
}  // namespace vcl
class TPesquisa;

class TfmBarProduto : public vcl::TForm {
public:
  explicit TfmBarProduto(vcl::TComponent* AOwner);
  ~TfmBarProduto() override;

  vcl::TEdit *EdtBar_Produto, *EdtDescricao, *EdtUnidade;
  TPesquisa* PqProduto;
  vcl::TClientDataSet *tbTemp_Barra, *tbTemp_Barra2;
  vcl::TDataSource* dsTemp_Barra;
  vcl::TDBGrid* DBGrid1;
  vcl::TBitBtn *BtnConfirmar, *BtnCancelar, *BtnFechar;

  void FormCreate(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtBar_ProdutoExit(vcl::TObject* Sender);
  void PqProdutoFechaPesquisa(vcl::TObject* Sender);
  void BtnConfirmarClick(vcl::TObject* Sender);
  void BtnCancelarClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);

private:
  void Cria(vcl::TClientDataSet* d);
  void AntesDeEditar(vcl::TDataSet* d);
  void AntesDeGravar(vcl::TDataSet* d);
  void DepoisDeGravar(vcl::TDataSet* d);
  vcl::String barraAnterior_;
};
