// The commission rules of GRUPO_COMISSAO as the order screens and the recalculation of stored orders
// search them: the nine searches of an order line (product, line, group, price table and their
// combinations), the header search of the colour-by-size screen, and parameter "FIN" 10, which says
// which rate of a commission pair receives an order's computed commission.
//
// A rule matches a discount d when DESC_DE <= d <= DESC_ATE. COMISSAO -1 marks a discount band that is
// not allowed; 0 gives nothing. Runs on the UI thread, on the shared connection.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace comissoes {

using vcl::String;

// What one order line is searched with.
struct TLinhaComissao {
  String Produto, Linha, Grupo;   // the item and PRODUTO.LINHA, PRODUTO.GRUPO ("" when none)
  String Tabela, Representante;   // the order's price table and representative
  double Desconto = 0;            // percent; rounded to two decimals (halves to even) by the search
};

// One rule as the search reads it.
struct TRegra {
  String Codigo, Produto, Linha, Grupo, Regiao, CodRep;
  double DescDe = 0, DescAte = 0, Comissao = 0;
};

// The rules that may concern lines: every rule, read once (the recalculation of many orders), or
// only those naming the given codes (one line of the order screen).
class TRegrasComissao {
public:
  // Every rule of the company.
  void CarregaTodas();
  // The rules whose product, line, group or price table is one of the line's.
  void CarregaDaLinha(const TLinhaComissao& linha);
  // Rules given by the caller (tests, other loaders).
  void Define(std::vector<TRegra> regras);

  // The nine searches, from the product alone to the price table with the product; a step whose
  // codes are empty finds nothing. A step finds its rules that match the discount, ordered by DESC_DE;
  // it is passed over when it has none or its first rule gives 0; otherwise the first rule of the
  // line's representative, else the first of "*", replaces `comissao` (rules of other
  // representatives never count). The last step that replaces it decides. Returns whether one did.
  bool Busca(const TLinhaComissao& linha, double& comissao) const;

private:
  std::vector<TRegra> regras_;  // ordered by DESC_DE, then CODIGO
};

// The colour-by-size screen's header search: the first rule (by DESC_DE) of the price table and
// representative exactly (never "*") that names no product, line or group and whose band holds the
// discount as given. Its COMISSAO when above 0, -1 when it is -1, otherwise 0 (also with no rule).
double ComissaoCabecalho(const String& tabela, const String& representante, double desconto);

// Parameter "FIN" 10 as a number: 1 (COM1), 2 (COM2) or 3 (both); any other whole number is
// returned as it is (it fills neither rate). A value that is not a whole number raises Exception with
// a message that names the parameter and its value.
int ParametroFIN10(const String& valor);

// A line discount as the order record stores it (PED_ITEN.DESCONTO, "0" followed by the discount
// text): its number, 0 when it is not one.
double DescontoDaLinha(const String& texto);

}  // namespace comissoes
