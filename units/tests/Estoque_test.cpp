// Stock figures, prices, average costs and movement numbers.
#include <gtest/gtest.h>

#include <set>

#include "Funcoes/Estoque.h"
#include "support/negocio_base.h"

using namespace Funcoes;

class EstoqueNegocioDbTest : public NegocioDbTest {};

TEST_P(EstoqueNegocioDbTest, StockBalances) {
  struct Caso {
    const char *codigo, *cor, *tam, *lote, *deposito, *qualidade, *origem;
    double qtde;
  } casos[] = {
      {"CAM01", "AZ", "P", "", "", "", "P", 17},    {"CAM01", "AZ", "P", "", "01", "", "P", 12},
      {"CAM01", "AZ", "P", "", "", "1", "P", 15},   {"CAM01", "AZ", "P", "", "01", "1", "P", 10},
      {"CAM01", "AZ", "M", "", "", "", "P", 7},     {"CAM01", "AZ", "P", "L9", "", "", "P", 0},
      {"FIO01", "CRU", "", "", "", "", "M", 14},    {"FIO01", "CRU", "XX", "", "", "9", "M", 14},
      {"FIO01", "CRU", "", "L1", "", "", "M", 10},  {"FIO01", "CRU", "", "", "02", "", "M", 4},
      {"FIO01", "AZ", "", "", "", "", "M", 0},
  };
  for (auto& c : casos)
    EXPECT_DOUBLE_EQ(QtdeEstoque(c.codigo, c.cor, c.tam, c.lote, c.deposito, c.qualidade, c.origem), c.qtde)
        << c.codigo << c.cor << c.tam << c.lote << c.deposito << c.qualidade;
}

TEST_P(EstoqueNegocioDbTest, AverageCosts) {
  Sql("DELETE FROM MAT_ITEN_001 WHERE LOTE = 'L2'");  // 10 at 5.00
  struct Caso {
    double valor, qtde;
    const char* operacao;
    bool atual;
    double preco;
  } casos[] = {{70, 10, "E", false, 6}, {25, 5, "S", false, 5}, {50, 10, "S", false, 0}, {70, 10, "E", true, 5},
               {20, 10, "S", false, 0}};  // exit of all the stock
  for (auto& c : casos)
    EXPECT_DOUBLE_EQ(PrecoMedioMaterial("FIO01", "CRU", c.valor, c.qtde, c.operacao, c.atual, false), c.preco)
        << c.valor << c.operacao;
  Sql("UPDATE MAT_ITEN_001 SET QTDE = 20, PRECO_MED = 6");
  EXPECT_DOUBLE_EQ(PrecoMedioMaterial("FIO01", "CRU", 70, 10, "S", false, false), 5);
  // Without stock or cost: the value moved over the quantity.
  EXPECT_DOUBLE_EQ(PrecoMedioMaterial("FIO01", "AZ", 10, 3, "E", false, false), 3.3333);
  EXPECT_DOUBLE_EQ(PrecoMedioMaterial("FIO01", "AZ", 10, 0, "E", false, false), 0);
  Sql("INSERT INTO MAT_ITEN_001 (CODIGO, COR, LOTE, DEPOSITO, QTDE, PRECO_MED) VALUES ('FIO01', 'CRU', 'L3', '01', -20, 9)");
  EXPECT_DOUBLE_EQ(PrecoMedioMaterial("FIO01", "CRU", 10, 3, "E", false, false), 3.3333);  // sum 0
  EXPECT_DOUBLE_EQ(PrecoMedioMaterial("FIO01", "CRU", 0, 0, "E", true, true), 6);          // positive rows only

  // Products: 24 pieces of AZ at cost 2; 2 boxes of 12 at 1.50.
  EXPECT_DOUBLE_EQ(CalculaPrecoMedio("CAM01", "CX", "AZ", "", 2, 1.5), 1.5);  // no cost yet
  Sql("UPDATE PRODUTO_001 SET CUSTO = 2");
  EXPECT_DOUBLE_EQ(CalculaPrecoMedio("CAM01", "CX", "AZ", "", 2, 1.5), 1.75);
  EXPECT_DOUBLE_EQ(CalculaPrecoMedio("CAM01", "XX", "AZ", "", 24, 1.5), 1.75);   // unknown unit counts as 1
  EXPECT_DOUBLE_EQ(CalculaPrecoMedio("CAM01", "ZERO", "AZ", "", 24, 1.5), 1.75);
  EXPECT_THROW(CalculaPrecoMedio("CAM01", "KG", "PR", "", 0, 1.5), vcl::EZeroDivide);
}

TEST_P(EstoqueNegocioDbTest, PurchasePrices) {
  Sql("INSERT INTO CONV_MATERIAL_001 (CODFOR, CODIGO_FOR, CODIGO_MAT, PRECO) VALUES ('F1', 'X', 'FIO01', 0)");
  Sql("INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, DT_ENTRADA) VALUES ('1', '1', 'F1', '2024-01-10')");
  Sql("INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, DT_ENTRADA) VALUES ('2', '1', 'F1', '2024-02-10')");
  Sql("INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, DT_ENTRADA) VALUES ('3', '1', 'F1', '2023-12-01')");
  Sql("INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, CODIGO, VALOR, NATUREZA) VALUES ('1', '1', 'F1', 'FIO01', 4.123456, '5101')");
  Sql("INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, CODIGO, VALOR, NATUREZA) VALUES ('2', '1', 'F1', 'FIO01', 4.5, '1202')");
  Sql("INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, CODIGO, VALOR, NATUREZA) VALUES ('3', '1', 'F1', 'FIO01', 3, '5101')");
  Sql("INSERT INTO CADCORTI_001 (COR, CODCLI, TIPO, COR1, CODIGO, CUSTO) VALUES ('AZ', '00001', 'T', '-', 'TIN01', 7.5)");
  EXPECT_DOUBLE_EQ(Ultimo_Preco("FIO01", "F1"), 4.12346);  // the latest sale-kind entry; the return is not taken
  EXPECT_DOUBLE_EQ(Ultimo_Preco("FIO01", "F2"), 0);
  struct Caso {
    const char *codigo, *fornecedor, *cor, *tipo, *custoCor;
    double preco;
  } casos[] = {
      {"FIO01", "F1", "", "M", "N", 4.12346}, {"FIO01", "F9", "", "M", "N", 3.5}, {"FIO01", "F9", "", "S", "N", 0},
      {"CAM01", "F9", "", "P", "N", 12.5},    {"TIN01", "00001", "AZ", "M", "S", 7.5},
      {"TIN01", "00001", "", "M", "S", 7.5},  {"TIN01", "00001", "VD", "M", "S", 0},
      {"FIO01", "F1", "AZ", "M", "S", 0},     {"NADA", "F9", "", "P", "N", 0},
  };
  for (auto& c : casos)
    EXPECT_DOUBLE_EQ(Busca_Preco(c.codigo, c.fornecedor, c.cor, c.tipo, c.custoCor), c.preco)
        << c.codigo << " " << c.fornecedor << " " << c.tipo << c.custoCor;
  Sql("UPDATE CONV_MATERIAL_001 SET PRECO = 3.333333");
  EXPECT_DOUBLE_EQ(Ultimo_Preco("FIO01", "F1"), 3.33333);
  EXPECT_DOUBLE_EQ(Busca_Preco("FIO01", "F1", "AZ", "M", "S"), 3.333333);
}

TEST_P(EstoqueNegocioDbTest, MovementAndWriteOffNumbers) {
  EXPECT_EQ(SequenciaMovimentoPA_MOV(), 1);
  EXPECT_EQ(SequenciaMovimentoPA_MOV(), 2);  // handed out, even before a movement is written
  EXPECT_EQ(SequenciaMovimentoMAT_MOV(), 1);
  Sql("INSERT INTO PA_MOV_001 (ORDEM, DT_MVTO) VALUES (50, CURRENT_DATE)");
  Sql("INSERT INTO PA_MOV_001 (ORDEM, DT_MVTO) VALUES (80, CURRENT_DATE - 40)");
  EXPECT_EQ(SequenciaMovimentoPA_MOV(), 51);
  // Numbers restart after 30 days without movements; old claims are taken again.
  Sql("DELETE FROM PA_MOV_001");
  Sql("UPDATE RESERVA_NUMERO_001 SET DATA = CURRENT_DATE - 31 WHERE TABELA = 'PA_MOV'");
  EXPECT_EQ(SequenciaMovimentoPA_MOV(), 1);
  EXPECT_EQ(SequenciaMovimentoPA_MOV(), 2);

  Sql("INSERT INTO PA_MOV_001 (NUM_DOCTO, OPERACAO, TP_MOV) VALUES ('0001000001', 'E', 'BO')");
  Sql("INSERT INTO PA_MOV_001 (NUM_DOCTO, OPERACAO, TP_MOV) VALUES ('0001000002', 'E', 'EO')");
  Sql("INSERT INTO PA_MOV_001 (NUM_DOCTO, OPERACAO, TP_MOV) VALUES ('0001000009', 'S', 'BO')");
  Sql("INSERT INTO PA_MOV_001 (NUM_DOCTO, OPERACAO, TP_MOV) VALUES ('0001000008', 'E', 'XX')");
  EXPECT_EQ(SequenciaBaixa("000100"), "003");
  EXPECT_EQ(SequenciaBaixa("000100"), "004");
  EXPECT_EQ(SequenciaBaixa("000200"), "001");
}

TEST_P(EstoqueNegocioDbTest, TwoConnectionsNeverDrawTheSameMovementNumber) {
  constexpr int kVezes = 60;
  const auto numeros = DuasEstacoes<int64_t>([](TVXDatabase& con, int, std::vector<int64_t>& saida) {
    for (int i = 0; i < kVezes; ++i) saida.push_back(SequenciaMovimentoNaConexao(con, "PA_MOV"));
  });
  const std::set<int64_t> todos(numeros.begin(), numeros.end());
  EXPECT_EQ(todos.size(), size_t(2 * kVezes));
  EXPECT_EQ(*todos.rbegin(), 2 * kVezes);
}

TEST_P(EstoqueNegocioDbTest, DefaultDeposit) {
  Sql("INSERT INTO DEPOSITO_001 (CODIGO, PRIORIDADE) VALUES ('01', '1')");
  Sql("INSERT INTO DEPOSITO_001 (CODIGO, PRIORIDADE) VALUES ('02', '2')");
  Sql("INSERT INTO VOZUV_CAIXA_001 (CODIGO, USUARIO, DEPOSITO) VALUES ('C1', 'JOAO', '09')");
  struct Caso {
    const char *depositoCaixa, *prioridade, *esperado;
  } casos[] = {{"09", "1", "01"}, {"02", "1", "02"}, {"02", "2", "02"}, {"01", "3", ""}};
  for (auto& c : casos) {
    Sql(std::string("UPDATE VOZUV_CAIXA_001 SET DEPOSITO = '") + c.depositoCaixa + "'");
    EXPECT_EQ(DepositoPadrao(c.prioridade), c.esperado) << c.depositoCaixa << " " << c.prioridade;
  }
}

VX_DB_SERVERS(EstoqueNegocioDbTest);
