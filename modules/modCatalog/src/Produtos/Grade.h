// The stock-item grade of a product (PA_ITEN rows of quality "1"), after the grade shape of PRO 100:
// "0" neither colours nor sizes, "1" sizes, "2" colours, "3" colours and sizes.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace Produtos {

using vcl::String;

struct TCorProduto {
  String Cor, Descricao, Composicao, Ativo;
  int Ordem = 0;
};

// The deposit of priority "1" ("0000" when none).
String DepositoPadrao();
// The sizes of a range in their order.
std::vector<String> TamanhosDaFaixa(const String& faixa);
// The product's colours as its items hold them, in list order (one per colour).
std::vector<TCorProduto> CoresDoProduto(const String& codigo);
// Creates the items the grade lacks (through TEstoque::CadastraEstoque), then writes each colour's
// composition and active flag to its items. No commit.
void GeraGrade(const String& codigo, char forma, const std::vector<TCorProduto>& cores, const String& faixa,
               const String& deposito);
// Deletes the empty items outside the default deposit and the empty items of sizes outside the range
// (for a grade of colours only, its items of size "0" stay with their barcodes).
void DeletaEstoqueZero(const String& codigo, char forma, const String& faixa, const String& deposito);
void AtualizaComposicaoCor(const String& codigo, const TCorProduto& cor);

// The size ranges (CODIGO, DESCRICAO) that hold every size the code already uses (every range when
// it uses none), the code bound as :P; a size of no range counts not. A size is used by an order
// line with a quantity ordered or invoiced, a stock movement, or a stock item with stock or a
// barcode; for a product also only open order lines (TIPO "P"), items with a minimum stock,
// production-order lines with a quantity and measures.
String SqlFaixasPossiveis(bool produto);

}  // namespace Produtos
