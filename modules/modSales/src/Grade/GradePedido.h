// What the colour-by-size order screen and its dialogs offer each other besides their component names:
// the screen's totals refresh, the distribution dialog's product and mode, the grade change's order line.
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

// What the openers of the grade change dialog set before showing it modally: the order, the product,
// the deposit (blank: the default one) and, for one line, its colour and size.
class IAlteraGrade {
public:
  virtual void Prepara(const vcl::String& Pedido, const vcl::String& Codigo, const vcl::String& Deposito,
                       const vcl::String& Cor, const vcl::String& Tam) = 0;

protected:
  ~IAlteraGrade() = default;
};

}  // namespace grade
