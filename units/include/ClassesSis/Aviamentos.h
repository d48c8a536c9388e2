// The trims and materials explosion of sales orders (TExpAviamentos): per order, input and input
// colour, the consumption of the technical sheet times the ordered quantity plus waste, with the
// input's stock, average price, unit price and value. And Tlocal, a holder of one text value.
#pragma once

#include "vcl/classes.h"

namespace vcl {
class TClientDataSet;
}

// Which orders and items are exploded.
struct TFiltro {
  vcl::String NumeroI, NumeroF;          // order number range (each end when not blank)
  vcl::String DtEmissaoI, DtEmissaoF;    // "MM/DD/YYYY"; all six dates are required
  vcl::String DtEntregaI, DtEntregaF;
  vcl::String DtFaturaI, DtFaturaF;
  vcl::String NumeroL;                   // order numbers separated by commas
  vcl::String NumeroUn;                  // one order (takes the place of the range)
  vcl::String PedCli;                    // the customer's order number
  vcl::String Codigo;                    // one product
  double Percent = 0;                    // waste percentage (5 = 5 %)
  // Quantity of the item: 0 pending (QTDE), 1 cancelled (QTDE_CANC), 2 invoiced (QTDE_F),
  // 3 reserved (0, every item), 4 total (the three together).
  int Pendente = 0;
};

class TExpAviamentos : public vcl::TObject {
public:
  // Closes the caller's dataset and redefines it empty with the result fields NUMERO, CODIGO,
  // DESCRICAO, COR, DESCCOR, CONSUMO, ESTOQUE, PECAS, PRECO_MED, UNIT, UNIDADE, TOTAL, GRUPO.
  explicit TExpAviamentos(vcl::TClientDataSet& TabDados);
  // Fills the dataset, one row per order, input and input colour, ordered by NUMERO; CODIGO;
  // DESCCOR. PECAS (the pieces of the selected orders) is written on one row only. Database and
  // filter errors reach the caller after PECAS is written.
  void Executa(vcl::TClientDataSet& TabDados);

  TFiltro Filtro;
};

// One text value kept in upper case.
class Tlocal : public vcl::TObject {
public:
  void Informa(const vcl::String& valor);
  // The value; when it is blank, first the notice "Aviso: vLocal nulo.".
  vcl::String Recebe();

private:
  vcl::String MLocal;
};
