// "Distribuição de quantidades": deals a total quantity over the colour-by-size grid of the order
// screen (the form "fmVenPedidoGrade", its grids stgGrade and StgEstoque and edits EdtQtdeItem and
// Edt_Tot) by the product's assortment rule or by the stock available. Opened modal and not shown by
// Carrega_Form; the opener calls Prepara and BuscaGrade, then ShowModal.
#pragma once

#include "Grade/GradePedido.h"
#include "vcl/forms.h"
#include "vcl/layout.h"

namespace vcl {
class TBitBtn;
class TComboBox;
class TEdit;
}  // namespace vcl

class TfmVenPedDistrib : public vcl::TForm, public grade::IDistribuicao {
public:
  explicit TfmVenPedDistrib(vcl::TComponent* AOwner);
  vcl::TEdit *EdtQtde, *EdtGrade;
  vcl::TComboBox* CbTipoGrade;
  vcl::TBitBtn *BtnAplicar, *BtnFechar;
  vcl::String Produto;
  grade::TTipoSortimento TipoSortimento = grade::tpGrade;

  void Prepara(const vcl::String& produto, grade::TTipoSortimento tipo) override;
  void BuscaGrade() override;
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void EdtQtdeKeyPress(vcl::TObject* Sender, char32_t& Key);
  void CbTipoGradeChange(vcl::TObject* Sender);
  void BtnAplicarClick(vcl::TObject* Sender);
  void BtnFecharClick(vcl::TObject* Sender);

private:
  vcl::String TipoCodigo() const;
};
