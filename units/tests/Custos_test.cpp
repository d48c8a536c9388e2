// Value of a production step and the price-formation cost.
#include <gtest/gtest.h>

#include "Funcoes/Custos.h"
#include "support2/negocio2_base.h"

using namespace Funcoes;

class CustosDbTest : public Negocio2DbTest {};

TEST_P(CustosDbTest, StepValueFromEarlierSectorsAndMaterial) {
  for (const char* s : {
           "UPDATE EMPRESA SET EMP_PIS = 2, EMP_COFINS = 8 WHERE EMP_PAT = '_001'",
           "INSERT INTO FLUXO_001 (CODIGO, SETOR, ORDEM) VALUES ('F1', 'COR', 1)",
           "INSERT INTO FLUXO_001 (CODIGO, SETOR, ORDEM) VALUES ('F1', 'CST', 2)",
           "INSERT INTO FLUXO_001 (CODIGO, SETOR, ORDEM) VALUES ('F1', 'ACB', 3)",
           "INSERT INTO FACCAO_001 (CODCLI, CODIGO, COR, TAM, NUMERO, IDENTIFICADOR, OP, FLUXO) VALUES ('00009', 'CAM01', 'AZ', 'M', '000100', 1, 'COR', 'F1')",
           "INSERT INTO FACCAO_001 (CODCLI, CODIGO, COR, TAM, NUMERO, IDENTIFICADOR, OP, FLUXO) VALUES ('00009', 'CAM01', 'AZ', 'M', '000100', 2, 'CST', 'F1')",
           "INSERT INTO FACCAO_001 (CODCLI, CODIGO, COR, TAM, NUMERO, IDENTIFICADOR, OP, FLUXO) VALUES ('00009', 'CAM01', 'AZ', 'M', '000100', 3, 'ACB', 'F1')",
           // two returns of the cutting sector count once, at the higher price
           "INSERT INTO FACCAO3_001 (NUMERO, OP, PARTE, UNITARIO, ID_ANT) VALUES ('000100', 'COR', '01', 10, 1)",
           "INSERT INTO FACCAO3_001 (NUMERO, OP, PARTE, UNITARIO, ID_ANT) VALUES ('000100', 'COR', '01', 12, 1)",
           "INSERT INTO FACCAO3_001 (NUMERO, OP, PARTE, UNITARIO, ID_ANT) VALUES ('000100', 'CST', '01', 20, 2)",
           "INSERT INTO FACCAO3_001 (NUMERO, OP, PARTE, UNITARIO, ID_ANT) VALUES ('000100', 'COR', '02', 99, 1)",
           "INSERT INTO PCPFAIXA_001 (FAIXA, TAM01, TAM02, TAM03) VALUES ('PMG', 'P', 'M', 'G')",
           "INSERT INTO PCPFAIXA_001 (FAIXA, TAM01, TAM02) VALUES ('GG', 'GG', 'XG')",
           "INSERT INTO PCPFTOF_001 (NUMERO, COR, PARTE, SETOR, FAIXA, CUSTO, CONSUMO) VALUES ('000100', 'AZ', '01', 'COR', 'PMG', 5, 1.5)",
           // a later sector the order was shipped to counts too; a sector without shipment does not
           "INSERT INTO PCPFTOF_001 (NUMERO, COR, PARTE, SETOR, FAIXA, CUSTO, CONSUMO) VALUES ('000100', 'AZ', '01', 'ACB', 'PMG', 2, 1)",
           "INSERT INTO PCPFTOF_001 (NUMERO, COR, PARTE, SETOR, FAIXA, CUSTO, CONSUMO) VALUES ('000100', 'AZ', '01', 'BRD', 'PMG', 100, 1)",
           "INSERT INTO PCPFTOF_001 (NUMERO, COR, PARTE, SETOR, FAIXA, CUSTO, CONSUMO) VALUES ('000100', 'AZ', '01', 'COR', 'GG', 50, 1)",
           "INSERT INTO PCPFTOF_001 (NUMERO, COR, PARTE, SETOR, FAIXA, CUSTO, CONSUMO) VALUES ('000100', 'VD', '01', 'COR', 'PMG', 7, 1)",
       })
    Sql(s);
  struct Caso {
    const char *setor, *parte, *cor, *tam;
    double valor;
  } casos[] = {
      {"COR", "01", "AZ", "M", 9.5},            // first sector: material alone
      {"CST", "01", "AZ", "M", 12 * 0.9 + 9.5},
      {"ACB", "01", "AZ", "M", 32 * 0.9 + 9.5},
      {"ACB", "01", "AZ", "G", 32 * 0.9 + 9.5},  // "G" is not "GG"
      {"ACB", "01", "AZ", "GG", 32 * 0.9 + 50},
      {"ACB", "01", "AZ", "XX", 32 * 0.9},       // size in no band
      {"CST", "02", "AZ", "M", 99 * 0.9},
      {"COR", "01", "VD", "P", 7},
  };
  for (auto& c : casos)
    EXPECT_NEAR(GeraPreco("000100", "CAM01", c.setor, c.parte, "00001", c.cor, c.tam, 3), c.valor, 1e-9)
        << c.setor << " " << c.parte << " " << c.cor << " " << c.tam;
}

TEST_P(CustosDbTest, PriceFormationCostPerCustomer) {
  Sql("INSERT INTO PRECO_ITEN_001 (ARTIGO, CODCLI, QUANTIDADE, CUSTO) VALUES ('ART1', '00001', 2, 3.33333)");
  Sql("INSERT INTO PRECO_ITEN_001 (ARTIGO, CODCLI, QUANTIDADE, CUSTO) VALUES ('ART1', '00001', 1, 1.5)");
  Sql("INSERT INTO PRECO_ITEN_001 (ARTIGO, CODCLI, QUANTIDADE, CUSTO) VALUES ('ART1', '00002', 10, 1)");
  struct Caso {
    const char *artigo, *codcli;
    double custo;
  } casos[] = {{"ART1", "00001", 6.6667 + 1.5}, {"ART1", "00002", 10}, {"ART1", "00003", 0}, {"ART9", "00001", 0}};
  for (auto& c : casos) EXPECT_NEAR(CustoFormacaoPreco(c.artigo, c.codcli), c.custo, 1e-9) << c.artigo << c.codcli;
}

VX_DB_SERVERS(CustosDbTest);
