// The arithmetic of the sales analysis that holds no screen: the need of a colour and size as the
// grids show it, the return date of a workshop shipment, the first production-order number of a
// period and the filling of a programme from the product's default grade.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace analise {

using vcl::String;

// Quantities of one product, colour and size as the analysis query returns them.
struct TQuantidades {
  double Estoque = 0, Producao = 0, Expedicao = 0, Compra = 0, Minimo = 0, Pedido = 0, Faturado = 0;
};

// Sales shown in the "Vozuv" grid: with "J" in the parameter the sales projected by the collection
// index (0 counts as 1), rounded to a whole number; else the open sales.
double VendaDaGrade(const TQuantidades& q, const String& ven20, double indice);
// Need of the grid: stock + production + shipping - sales + purchases - minimum, where, unless the
// parameter is "S", sales count only with "P" or "J", production with "O", shipping with "X" and stock
// with "E". Below 0 is a shortfall.
double NecessidadeDaGrade(const TQuantidades& q, const String& ven20, double indice);
// Balance of a row of the product list: stock + shipping + production + purchases - sales - minimum.
double SaldoDaLista(const TQuantidades& q);

// The day on which the dias-th working day after the start is reached (the start itself for 0).
// Sunday works only with 7 days a week; Monday to Saturday work while their weekday number (Sunday 1)
// is at most diasSemana + 1. Raises a message when days are asked of a sector working no day.
vcl::TDateTime DataRetorno(vcl::TDateTime inicio, int dias, int diasSemana);

// The first order number proposed for a period without orders: the period read as a whole number,
// padded on the right with "0" to five characters, then "1". Raises for a period that is no number.
String PrimeiraOFDoPeriodo(const String& periodo);
// The number left-padded with "0" to six characters (a longer one stays whole).
String NumeroOF(long long numero);

// Fills a programme by quantity: passes over the grid, row by row and column by column, adding to
// each cell that the grade has (grade value >= 0) that value, until the quantity is reached (the last
// step may pass it) or a whole pass adds nothing. Cells without grade (-1) stay 0.
std::vector<std::vector<int>> ProgramaPorQuantidade(const std::vector<std::vector<int>>& grade, int quantidade);
// Need plus a percentage: -need + round(p / 100 * -need) for a shortfall, else 0.
int ProgramaNecessidadePercentual(double necessidade, int percentual);
// Distribution of a quantity over sales: round(q * venda / total), 0 when the total is 0.
int ProgramaPorVenda(int quantidade, double venda, double total);

// Spreads a quantity over the grade distribution (pieces per ply, colour rows by size columns):
// with a "PJ" grade each cell is value / 100 x q rounded up; else passes add each cell's value one
// piece at a time until q pieces are placed (a pass placing nothing ends them); when nothing was
// placed, one piece per cell in turn until exactly q.
std::vector<std::vector<int>> DistribuiQuantidadeGrade(const std::vector<std::vector<int>>& distribuicao, bool gradePJ,
                                                       int quantidade);
// The pieces of a quantity spread over the products of a collection: q / products (at least 1) to
// each product from the first until q pieces are given.
std::vector<int> DistribuiNaColecao(int quantidade, int produtos);
// Pieces added to the sizes of a colour to reach a quantity c from its total b, by each size's share
// of the colour's sales (rounded to two decimals), each rounded up; 0 for sizes without sales.
std::vector<int> AdicionaQuantidade(int c, int b, const std::vector<int>& vendas);

}  // namespace analise
