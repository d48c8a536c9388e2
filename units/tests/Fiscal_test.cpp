// Fiscal, carrier and certificate checks.
#include <gtest/gtest.h>

#include "Funcoes/Fiscal.h"
#include "support/negocio_base.h"

using namespace Funcoes;

class FiscalDbTest : public NegocioDbTest {};

TEST_P(FiscalDbTest, NatureOfOperationAgainstTheCustomerState) {
  Sql("INSERT INTO NATUREZA_001 (NATUREZA) VALUES ('2102')");  // no CFOP: the code itself counts
  struct Caso {
    const char *cliente, *natureza;
    bool valida;
  } casos[] = {
      {"00001", "5101", true},  {"00001", "6101", false}, {"00002", "6101", true}, {"00002", "5101", false},
      {"00001", "1202", true},  {"00002", "1202", false}, {"00003", "5101", false}, {"00003", "6101", true},
      {"00001", "7101", true},  {"00002", "7101", true},  {"00001", "2102", false}, {"00002", "2102", true},
      {"99999", "5101", false},
  };
  for (auto& c : casos) EXPECT_EQ(ValidaNatureza(c.cliente, c.natureza), c.valida) << c.cliente << " " << c.natureza;
}

TEST_P(FiscalDbTest, CstAndCarriers) {
  Sql("INSERT INTO TABTRI_001 (TIPO, CODIGO, COD_ENT) VALUES ('I', '060', '010')");
  Sql("INSERT INTO TABTRI_001 (TIPO, CODIGO, COD_ENT) VALUES ('I', '070', '')");
  struct Cst {
    const char *tipo, *cst, *esperado;
  } csts[] = {{"I", "060", "010"}, {"P", "060", "060"}, {"I", "070", "070"}, {"I", "000", "000"}, {"I", "", ""},
              {"I", "0'1", "0'1"}};
  for (auto& c : csts) EXPECT_EQ(TrocaCST(c.tipo, c.cst), c.esperado) << c.tipo << c.cst;

  Sql("INSERT INTO TABTRAN_001 (CODIGO) VALUES ('0002')");
  Sql("INSERT INTO TABTRAN_001 (CODIGO, ATIVO) VALUES ('0003', 'N')");
  Sql("INSERT INTO TABTRAN_001 (CODIGO, ATIVO) VALUES ('0004', '')");
  struct Tran {
    const char* codigo;
    bool valida;
  } trans[] = {{"0001", true}, {"0002", true}, {"0003", false}, {"0004", true}, {"9999", false}};
  for (auto& c : trans) EXPECT_EQ(ValidaTransportadora(c.codigo), c.valida) << c.codigo;
}

TEST_P(FiscalDbTest, CertificatesRequiredByTheBrand) {
  Sql("UPDATE PRODUTO_001 SET MARCA = 'M1' WHERE CODIGO = 'CAM01'");
  Sql("INSERT INTO PRODUTO_001 (CODIGO, MARCA) VALUES ('CAM02', 'M2')");
  Sql("INSERT INTO CERTIFICADOS_001 (CODCERT, DESCRICAO, TIPO) VALUES ('C1', 'INMETRO', 'Q')");
  Sql("INSERT INTO CERTIFICADOS_001 (CODCERT, DESCRICAO, TIPO) VALUES ('C2', 'ABNT', 'Q')");
  Sql("INSERT INTO CERTIFICADOS_001 (CODCERT, DESCRICAO, TIPO) VALUES ('C3', 'OUTRO', 'X')");
  Sql("INSERT INTO MARCA_CERT_001 (MARCA, CODCERT) VALUES ('M1', 'C1')");
  Sql("INSERT INTO MARCA_CERT_001 (MARCA, CODCERT) VALUES ('M1', 'C2')");
  Sql("INSERT INTO MARCA_CERT_001 (MARCA, CODCERT) VALUES ('M1', 'C3')");
  Sql("INSERT INTO ENTIDADE_CERT_001 (CODCLI, CODCERT, DT_VALIDADE) VALUES ('00001', 'C1', '2024-02-29')");
  Sql("INSERT INTO ENTIDADE_CERT_001 (CODCLI, CODCERT, DT_VALIDADE) VALUES ('00002', 'C1', '2024-03-01')");
  Sql("INSERT INTO ENTIDADE_CERT_001 (CODCLI, CODCERT, DT_VALIDADE) VALUES ('00002', 'C2', '2025-01-01')");
  const vcl::TDateTime dia = vcl::EncodeDate(2024, 3, 1) + 0.75;
  struct Caso {
    const char *produto, *cliente, *tipo;
    bool valida;
    const char* mensagem;
  } casos[] = {
      {"CAM01", "00002", "Q", true, ""},  // valid on the expiry date itself
      {"CAM01", "00002", "X", false, "\r  OUTRO - Inexistente"},
      {"CAM02", "00003", "Q", true, ""},  // brand without certificates
      {"CAM01", "00001", "Z", true, ""},
  };
  for (auto& c : casos) {
    String msg = "anterior";
    EXPECT_EQ(ValidaCertificados(c.produto, c.cliente, dia, msg, c.tipo), c.valida) << c.cliente << c.tipo;
    EXPECT_EQ(msg, c.mensagem) << c.cliente << c.tipo;
  }
  // One expired and one missing: two lines, one per certificate.
  String msg;
  EXPECT_FALSE(ValidaCertificados("CAM01", "00001", dia, msg, "Q"));
  EXPECT_TRUE(msg == "\r  INMETRO - Vencido\r  ABNT - Inexistente" || msg == "\r  ABNT - Inexistente\r  INMETRO - Vencido")
      << msg;
}

VX_DB_SERVERS(FiscalDbTest);
