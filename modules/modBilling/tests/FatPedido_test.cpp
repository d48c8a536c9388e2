// The order-invoicing screen end to end: released orders invoiced one by one in a batch, with their
// invoice rows, order settlement, stock exits, receivables, accounting and NF-e.
#include <gtest/gtest.h>

#include "Faturamento.h"

using vcl::String;

class FatPedidoTest : public FaturamentoTest {};

TEST_P(FatPedidoTest, CarregaPedidoEComputaTotais) {
  Pedido("000501", {{"FAT01", "01", "M", 10, 20}, {"FAT02", "01", "42", 4, 55.5}});
  vcl::TForm* f = Tela();
  ASSERT_NE(f, nullptr);
  Inclui(f);
  CarregaPedido(f, "000501");
  EXPECT_EQ(Mensagens(), "");
  EXPECT_EQ(Dados(f, "TbPedItens")->RecordCount(), 2);
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalBruto"), 422);
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalIPI"), 10);
  EXPECT_DOUBLE_EQ(Numero(f, "EdtValICMS"), 50.64);
  EXPECT_DOUBLE_EQ(Numero(f, "edtPTotalNota"), 432);
}

VX_DB_SERVERS(FatPedidoTest);
