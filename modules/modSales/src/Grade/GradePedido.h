// What the colour-by-size order screen and its quantity-distribution dialog offer each other besides
// their component names: the screen's totals refresh, and the dialog's product and mode.
#pragma once

#include "vcl/sysutils.h"

namespace grade {

class IGradePedido {
public:
  // Normalises the cells of stgGrade and refreshes the totals.
  virtual void PreencheGradeTotal() = 0;

protected:
  ~IGradePedido() = default;
};

enum TTipoSortimento { tpGrade, tpSaldoEstoque };

class IDistribuicao {
public:
  virtual void Prepara(const vcl::String& Produto, TTipoSortimento Tipo) = 0;
  // Shows the product's assortment percentages of the chosen type.
  virtual void BuscaGrade() = 0;

protected:
  ~IDistribuicao() = default;
};

}  // namespace grade
