// Stock items of a material by colour.
#include <gtest/gtest.h>

#include "Regras/ItensEstoque.h"
#include "Suprimentos.h"

using namespace Suprimentos;

namespace {

class ItensEstoqueTest : public SuprimentosTest {
protected:
  void SetUp() override {
    SuprimentosTest::SetUp();
    if (IsSkipped()) return;
    const char* itens[] = {
        "'FIO01', 'AZ', '01', '000000', 0, 9, NULL", "'FIO01', 'AZ', '02', 'L1', 5, 4, NULL",
        "'FIO01', 'VM', '01', 'L2', 2, 3, '7890000000017'", "'TEC01', 'PT', '01', 'L3', 1, 1, '7890000000024'"};
    for (auto* i : itens)
      Sql(std::string("INSERT INTO MAT_ITEN_001 (CODIGO, COR, DEPOSITO, LOTE, QTDE, PRECO_MED, BARRA) VALUES (") + i + ")");
    Sql("INSERT INTO CADCOR_001 (COR, DESCRICAO) VALUES ('AZ', 'AZUL')");
  }
};

TEST_P(ItensEstoqueTest, ColoursLotsAndBarCodeCheck) {
  auto itens = ItensDoMaterial("FIO01");
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(itens[0].Cor, "AZ");
  EXPECT_EQ(itens[0].Descricao, "AZUL");
  EXPECT_EQ(itens[0].Qtde, 5);
  EXPECT_EQ(itens[0].Preco, 4);  // only rows holding quantity count
  EXPECT_EQ(itens[1].Barra, "7890000000017");
  auto lotes = LotesDaCor("FIO01", "AZ");
  ASSERT_EQ(lotes.size(), 1u);
  EXPECT_EQ(lotes[0].Deposito + lotes[0].Lote, "02L1");

  ItemCor outro{"AZ", "", "7890000000024"};
  EXPECT_EQ(VerificaBarra("FIO01", outro), "Barra já cadastrada.");
  EXPECT_EQ(outro.Barra, "");
  ItemCor proprio{"AZ", "", "7890000000017"};  // another colour of the same material passes
  EXPECT_EQ(VerificaBarra("FIO01", proprio), "");
}

TEST_P(ItensEstoqueTest, ColourValuesGoToEveryDepositAndLot) {
  auto itens = ItensDoMaterial("FIO01");
  itens[0].EstMin = 2;
  itens[0].EstMax = 8;
  itens[0].Barra = "7890000000031";
  GravaItens("FIO01", itens);
  EXPECT_EQ(Linhas("SELECT DEPOSITO, QTD_MINIMA, QTD_MAXIMA, PRECO_MED, BARRA FROM MAT_ITEN_001 WHERE COR = 'AZ' ORDER BY DEPOSITO"),
            "01|2|8|4|7890000000031\n02|2|8|4|7890000000031\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE MATERIAIS'"), "ALTERACAO DE ESTOQUE DO MATERIAL FIO01");

  Sql("UPDATE MAT_ITEN_001 SET BARRA = NULL WHERE COR = 'VM'");
  itens[1].Barra = "";
  GeraBarras("FIO01", itens);
  EXPECT_EQ(itens[0].Barra, "7890000000031");  // a colour with a code keeps it
  EXPECT_EQ(itens[1].Barra.size(), 13u);
  EXPECT_EQ(Valor("SELECT BARRA FROM MAT_ITEN_001 WHERE COR = 'VM'"), itens[1].Barra);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'GERAR CODIGO DE BARRA DO MATERIAL FIO01'"), "1");
}

VX_DB_SERVERS(ItensEstoqueTest);

}  // namespace
