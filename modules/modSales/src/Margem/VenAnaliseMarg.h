// "Análise de Margem do Pedido": contribution and profit margins of an order, item by item and in
// total, from prices, costs and a markup index list the user may adjust; stored on the order.
#pragma once

#include "vcl/forms.h"

class TVXDBGrid;
namespace vcl {
class TBitBtn;
class TClientDataSet;
class TEdit;
}  // namespace vcl

class TFmVenAnaliseMarg : public vcl::TForm {
public:
  explicit TFmVenAnaliseMarg(vcl::TComponent* AOwner);
  ~TFmVenAnaliseMarg() override;
  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;

  vcl::String Cliente, Pedido, TabPreco;
  int PercFat = 100;

  vcl::TEdit *EdtCodMark, *EdtDescMark, *EdtTaxa, *EdtPrazoMedio, *EdtDesconto, *EdtValPedido, *EdtMargContr,
      *EdtMargLucro;
  vcl::TClientDataSet *TbItens, *TbIndice;
  TVXDBGrid *DBGrid1, *DBGrid2;
  vcl::TBitBtn *BitBtn1, *BitBtn2;

  void InicializaItens();
  void InicializaMarkup();
  void CalculaMargem();
  void GravarMargem();
  double BuscaCustoProduto();

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtCodMarkChange(vcl::TObject* Sender);
  void RecalculaExit(vcl::TObject* Sender);
  void DBGrid2KeyDown(vcl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
  void BitBtn1Click(vcl::TObject* Sender);
  void BitBtn2Click(vcl::TObject* Sender);

private:
  double Percentual(vcl::TEdit* e) const;
  double aliquota_ = 0, comissao_ = 0, frete_ = 0;
  bool iniciado_ = false;
};
