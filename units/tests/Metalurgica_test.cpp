// Metalwork price roll-up through the technical sheets, and the cutting cost.
#include <gtest/gtest.h>

#include "Funcoes/Metalurgica.h"
#include "support2/negocio2_base.h"

using namespace Funcoes;

class MetalurgicaDbTest : public Negocio2DbTest {
protected:
  void SetUp() override {
    Negocio2DbTest::SetUp();
    if (IsSkipped()) return;
    for (const char* s : {
             "INSERT INTO MATERIAL_001 (CODIGO, PRECO) VALUES ('CHAPA', 12)",
             "INSERT INTO MATERIAL_001 (CODIGO, PRECO) VALUES ('PARAF', 0.5)",
             "INSERT INTO PRODUTO_001 (CODIGO, PRECO_MED, PRECO, CUSTO) VALUES ('SUB', 50, 0, 0)",
             "INSERT INTO PRODUTO_001 (CODIGO, PRECO_MED, PRECO, CUSTO) VALUES ('CONJ', 0, 99, 0)",
             "INSERT INTO PRODUTO_001 (CODIGO, PRECO_MED, PRECO, CUSTO) VALUES ('TOPO', 80, 0, 0)",
             // SUB: a plate (weighed) and screws left out of position costing
             "INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO, QTDE, PESO, PRECO, POSICAO) VALUES ('SUB', 'CHAPA', 'M', 2, 3, 10, '1')",
             "INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO, QTDE, PESO, PRECO, POSICAO) VALUES ('SUB', 'PARAF', 'M', 4, 0, 0.5, '0')",
             // CONJ: two SUBs and screws; TOPO: a CONJ and a SUB (reached through two paths)
             "INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO, QTDE, PESO, PRECO, POSICAO) VALUES ('CONJ', 'SUB', 'P', 2, 0, 25, '1')",
             "INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO, QTDE, PESO, PRECO, POSICAO) VALUES ('CONJ', 'PARAF', 'M', 10, 0, 0.5, '2')",
             "INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO, QTDE, PESO, PRECO, POSICAO) VALUES ('TOPO', 'CONJ', 'P', 1, 0, 70, '1')",
             "INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO, QTDE, PESO, PRECO, POSICAO) VALUES ('TOPO', 'SUB', 'P', 1, 0, 25, '1')",
             // routes: SUB by both keys; CONJ by CODIGO (plain costing) and by PRODUTO (position costing)
             "INSERT INTO MAT_FLUXO_001 (DEPOSITO, ORDEN, CODIGO, PRODUTO, QTDEHR, PRECOHR) VALUES ('D1', 1, 'SUB', 'SUB', 0.5, 40)",
             "INSERT INTO MAT_FLUXO_001 (DEPOSITO, ORDEN, CODIGO, PRODUTO, QTDEHR, PRECOHR) VALUES ('D1', 2, 'CONJ', 'X', 1, 5)",
             "INSERT INTO MAT_FLUXO_001 (DEPOSITO, ORDEN, CODIGO, PRODUTO, QTDEHR, PRECOHR) VALUES ('D1', 3, 'Y', 'CONJ', 2, 3)",
         })
      Sql(s);
  }
  double Produto(const char* coluna, const char* codigo) {
    return Numero(std::string("SELECT ") + coluna + " FROM PRODUTO_001 WHERE CODIGO = '" + codigo + "'");
  }
  double Linha(const char* codigo, const char* codigo2) {
    return Numero(std::string("SELECT PRECO FROM PCPFT_001 WHERE CODIGO = '") + codigo + "' AND CODIGO2 = '" +
                  codigo2 + "'");
  }
};

TEST_P(MetalurgicaDbTest, PriceRollsUpThroughEveryLevel) {
  struct Caso {
    bool porPosicao;
    double chapa;  // sheet line price written for the plate
    double sub, subPreco, conj, conjPreco, topo, topoPreco, linhaSub;
  } casos[] = {
      // lines: SUB 2 x 12.3457 + 4 x 0.5 + 20 h; CONJ 2 x SUB + 5 + 5 h; TOPO CONJ + SUB
      {false, 12.3457, 46.6914, 93.3828, 103.3828, 99, 150.0742, 187.59275, 46.6914},
      // positions: SUB weight 3 x 12 + 20 h; CONJ 2 x 56 + 10 x 0.5 + 6 h; TOPO 123 + 56
      {true, 0, 56, 112, 123, 99, 179, 223.75, 0},
  };
  for (auto& c : casos) {
    AtualizaPrecoFichaTecnicaMetalurgica("CHAPA", "M", 12.345678, c.porPosicao);
    SCOPED_TRACE(c.porPosicao);
    EXPECT_NEAR(Linha("SUB", "CHAPA"), c.chapa, 1e-9);
    EXPECT_NEAR(Produto("CUSTO", "SUB"), c.sub, 1e-9);
    EXPECT_NEAR(Produto("PRECO", "SUB"), c.subPreco, 1e-9);
    EXPECT_NEAR(Produto("CUSTO", "CONJ"), c.conj, 1e-9);
    EXPECT_NEAR(Produto("PRECO", "CONJ"), c.conjPreco, 1e-9);  // PRECO_MED 0 keeps the sale price
    EXPECT_NEAR(Produto("CUSTO", "TOPO"), c.topo, 1e-9);
    EXPECT_NEAR(Produto("PRECO", "TOPO"), c.topoPreco, 1e-9);
    EXPECT_NEAR(Linha("TOPO", "SUB"), c.linhaSub, 1e-9);
    EXPECT_NEAR(Linha("CONJ", "SUB"), c.linhaSub, 1e-9);
  }
}

TEST_P(MetalurgicaDbTest, ProductWithoutUsersIsRecomputedFromItsOwnSheet) {
  AtualizaPrecoFichaTecnicaMetalurgica("TOPO", "P", 500, false);
  EXPECT_DOUBLE_EQ(Produto("CUSTO", "TOPO"), 95);  // 70 + 25 replaces the 500 written first
  EXPECT_DOUBLE_EQ(Produto("PRECO", "TOPO"), 118.75);
  // A material nobody uses changes nothing.
  AtualizaPrecoFichaTecnicaMetalurgica("NENHUM", "M", 3, false);
  EXPECT_DOUBLE_EQ(Produto("CUSTO", "SUB"), 0);
}

TEST_P(MetalurgicaDbTest, CircularStructuresEnd) {
  Sql("INSERT INTO PRODUTO_001 (CODIGO, PRECO_MED, PRECO, CUSTO) VALUES ('CIRC1', 0, 0, 0)");
  Sql("INSERT INTO PRODUTO_001 (CODIGO, PRECO_MED, PRECO, CUSTO) VALUES ('CIRC2', 0, 0, 0)");
  Sql("INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO, QTDE, PRECO, POSICAO) VALUES ('CIRC1', 'CIRC2', 'P', 1, 0, '1')");
  Sql("INSERT INTO PCPFT_001 (CODIGO, CODIGO2, TIPO, QTDE, PRECO, POSICAO) VALUES ('CIRC2', 'CIRC1', 'P', 2, 0, '1')");
  AtualizaPrecoFichaTecnicaMetalurgica("CIRC1", "P", 5, false);
  EXPECT_DOUBLE_EQ(Produto("CUSTO", "CIRC2"), 10);  // 2 x 5
  EXPECT_DOUBLE_EQ(Produto("CUSTO", "CIRC1"), 10);  // then 1 x 10, once
}

TEST_P(MetalurgicaDbTest, CuttingCostByThickness) {
  Sql("INSERT INTO PRE_CORTE_001 (SETOR, ESP_INI, ESP_FIM, CUSTO) VALUES ('LASE', 0, 5, 10)");
  Sql("INSERT INTO PRE_CORTE_001 (SETOR, ESP_INI, ESP_FIM, CUSTO) VALUES ('LASE', 5.01, 10, 20)");
  Sql("INSERT INTO PRE_CORTE_001 (SETOR, ESP_INI, ESP_FIM, CUSTO) VALUES ('PLAS', 0, 10, 7)");
  struct Caso {
    const char* setor;
    double espessura, custo;
  } casos[] = {{"LASE", 5, 10}, {"LASE", 7.5, 20}, {"LASE", 10, 20}, {"LASE", 11, 0}, {"PLAS", 3, 7}, {"XXXX", 3, 0}};
  for (auto& c : casos) EXPECT_DOUBLE_EQ(CustoFluxo(c.setor, c.espessura), c.custo) << c.setor << " " << c.espessura;
}

VX_DB_SERVERS(MetalurgicaDbTest);
