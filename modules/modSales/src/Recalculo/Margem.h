// The freight share of an order and the margin of one of its items, from the price-formation rows
// of the customer or of the company.
#pragma once

#include "vcl/sysutils.h"

namespace recalculo {

using vcl::String;

// Freight as a percentage of the order's gross value with IPI and ICMS-ST (stored items, pending plus
// invoiced); 0 for an order without freight or not registered.
double CalculaFrete(const String& numero);

// The cost figures behind a margin, percentages of the item's price.
struct TFigurasMargem {
  double Indice = 0, Indice2 = 0, Impostos = 0;
};

struct TItemMargem {
  String Numero, Cliente, Produto;
  double Preco = 0, PercComissao = 0;
  double ComissoesPedido = 0;  // COM1 + COM2 over the order's representatives
  double Frete = 0;            // the order's freight share
  String ParamCUS40, ParamFAC80;
};

// Margin % of the item (0 with the figures 0 for a price not above 0 or without any price-formation row).
double MargemItem(const TItemMargem& item, TFigurasMargem& figuras);

}  // namespace recalculo
