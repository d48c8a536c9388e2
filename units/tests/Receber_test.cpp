// Receivable movements and payment helpers.
#include <gtest/gtest.h>

#include "Funcoes/Receber.h"
#include "support/negocio_base.h"
#include "vcl/eventloop.h"

using namespace Funcoes;

TEST(Receber, DescontoUnificado) {
  struct Caso {
    const char* cadeia;
    double resultado;
  } casos[] = {{"10+5", 14.5}, {"", 0}, {"0+0+0+0", 0}, {"050+050", 75}, {"100", 100}, {" 10 + 10 ", 19},
               {"010+05+0+0", 14.5}, {"33,333", 33.33}};
  for (auto& c : casos) EXPECT_DOUBLE_EQ(DescontoUnificado(c.cadeia), c.resultado) << c.cadeia;
  for (const char* ruim : {"10++5", "a+1", "+"}) EXPECT_THROW(DescontoUnificado(ruim), vcl::EConvertError) << ruim;
}

TEST(Receber, CampoDesconto) {
  EXPECT_EQ(CampoDesconto(5, 0, 0, 0), "5,00 0,00 0,00 0,00 ");
  EXPECT_EQ(CampoDesconto(10, 2.5, 99.99, 100), "10,002,50 99,99100,0");
  EXPECT_EQ(CampoDesconto(0.125, 1234.5, 0, 0), "0,13 1234,0,00 0,00 ");
}

class ReceberDbTest : public NegocioDbTest {
protected:
  void SetUp() override {
    NegocioDbTest::SetUp();
    if (IsSkipped()) return;
    vcl::UseVirtualClock(vcl::EncodeDate(2024, 6, 15) + 0.5);
    Sql("INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, PENDENTE) VALUES ('C1', '001', '237', 'S')");
    Sql("INSERT INTO CADCONTA_001 (CONTA, CODIGO, BANCO, PENDENTE) VALUES ('C2', '001', '341', 'N')");
    Sql("INSERT INTO HISTCP_001 (HISTORICO, SITUACAO) VALUES ('H1', 'P')");
    Sql("INSERT INTO HISTCP_001 (HISTORICO, SITUACAO) VALUES ('H2', 'A')");
    Sql("INSERT INTO HISTCP_001 (HISTORICO, SITUACAO) VALUES ('H3', NULL)");
  }
  void TearDown() override {
    vcl::UseWallClock();
    NegocioDbTest::TearDown();
  }
};

TEST_P(ReceberDbTest, GravaMovimentoReceber) {
  Sql("INSERT INTO BORDERO_001 (NUMERO, TIPO, CONTA, CARTEIRA) VALUES (7, 'R', 'C1', '09')");
  Sql("INSERT INTO BORDERO_001 (NUMERO, TIPO, CONTA, CARTEIRA) VALUES (8, 'P', 'C2', '01')");
  Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, INSTRUCAO) VALUES ('06', '237', 'R', '09', '', '02')");
  Sql("INSERT INTO OCORRENCIA_001 (CODIGO, BANCO, TIPO, CARTEIRA, MOTIVO, INSTRUCAO) VALUES ('31', '341', 'R', '01', '', '02')");
  Sql("INSERT INTO RECEBER_001 (NUMERO, CODCLI, NRBANCO, BORDERO) VALUES ('100/1', '00001', '123', 7)");
  Sql("INSERT INTO RECEBER_001 (NUMERO, CODCLI, NRBANCO, BORDERO) VALUES ('100/2', '00001', '   ', 7)");
  Sql("INSERT INTO RECEBER_001 (NUMERO, CODCLI, NRBANCO, BORDERO) VALUES ('100/3', '00001', '124', 8)");  // a payables batch
  Sql("INSERT INTO RECEBER_001 (NUMERO, CODCLI, NRBANCO, BORDERO) VALUES ('100/4', '00001', '125', NULL)");
  struct Caso {
    const char *numero, *instrucao;
    const char* linha;  // "" nothing recorded
  } casos[] = {
      {"100/1", "02", "06|0|C1|09|2024-06-15"},
      {"100/1", "06", "|0|C1|09|2024-06-15"},  // no occurrence for the instruction
      {"100/2", "02", ""},                     // not registered at the bank
      {"100/3", "02", "|0|||2024-06-15"},       // no receivables batch
      {"100/4", "02", "|0|||2024-06-15"},
      {"999/9", "02", ""},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(std::string(c.numero) + " " + c.instrucao);
    Sql("DELETE FROM REC_MOV_001");
    Sql("DELETE FROM PAGTO_001");
    // pending work of the caller, not committed
    db->Driver()->ExecuteDirect("INSERT INTO PAGTO_001 (NUM_AP, CODCRE) VALUES ('PEND', 'X')", &db->Transaction()->Handle());
    GravaMovimentoReceber(c.numero, c.instrucao);
    const std::string linha = Valor(
        "SELECT COALESCE(INSTRUCAO,'') || '|' || CAST(BORDERO AS VARCHAR(10)) || '|' || COALESCE(CONTA,'') || '|' || "
        "COALESCE(CARTEIRA,'') || '|' || CAST(DATA AS VARCHAR(10)) FROM REC_MOV_001 WHERE NUMERO = '" +
        std::string(c.numero) + "'");
    EXPECT_EQ(linha, c.linha);
    // Recording commits the shared transaction; a title without bank number commits nothing.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PAGTO_001 WHERE NUM_AP = 'PEND'"), *c.linha ? "1" : "0");
    db->Rollback();
  }
}

TEST_P(ReceberDbTest, SepDupliAndLancamentoPendente) {
  EXPECT_EQ(SepDupli(), "/");
  Sql("UPDATE EMPRESA SET EMP_SEP_DUPLI = '-' WHERE EMP_PAT = '_001'");
  EXPECT_EQ(SepDupli(), "-");

  struct Caso {
    const char *conta, *historico, *resultado;
  } casos[] = {{"C1", "H2", "S"}, {"C1", "XX", "S"}, {"C2", "H2", "N"}, {"C2", "H1", "S"},
               {"XX", "H1", "S"}, {"XX", "H3", "N"}, {"XX", "XX", "N"}};
  for (auto& c : casos)
    EXPECT_EQ(LancamentoPendente(c.conta, c.historico), c.resultado) << c.conta << " " << c.historico;
}

TEST_P(ReceberDbTest, ExisteAP) {
  Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, VALOR, DT_VEN) VALUES ('000001', '00010', 100, '2024-07-10')");
  Sql("INSERT INTO PAGTO_001 (NUM_AP, CODCRE, VALOR, DT_VEN) VALUES ('000002', '00010', 100.1, '2024-07-11')");
  const auto d = vcl::EncodeDate(2024, 7, 10);
  struct Caso {
    const char* credor;
    double valor;
    vcl::TDateTime venc;
    const char* ap;
  } casos[] = {{"00010", 100, d, "000001"},     {"00010", 100.001, d, ""}, {"00010", 100, d + 1, ""},
               {"00011", 100, d, ""},           {"00010", 100.1, d + 1, "000002"},
               {"0'--1", 100, d, ""}};
  for (auto& c : casos) EXPECT_EQ(ExisteAP(c.credor, c.valor, c.venc), c.ap) << c.credor << " " << c.valor;
}

VX_DB_SERVERS(ReceberDbTest);
