// Every PostgreSQL text of the golden table runs on the real server.
#include <gtest/gtest.h>

#include "VXDialect.h"
#include "VXDialect_golden.h"
#include "support/testdb.h"

namespace {

// The tables and columns the golden statements use, a few rows so that every expression is
// evaluated, and the UDF_ functions that stay in the PostgreSQL texts (the schema installer
// provides them in a real database).
const char* const kSchema[] = {
    "CREATE TABLE CLIENTE (CODIGO INTEGER PRIMARY KEY, NOME VARCHAR(60), CIDADE VARCHAR(40), "
    "CREDITO NUMERIC(15,2), DT_CADASTRO DATE, OBS TEXT)",
    "CREATE TABLE PEDIDO (NUMERO INTEGER PRIMARY KEY, CLIENTE INTEGER, VALOR NUMERIC(15,2), DT_EMISSAO DATE, "
    "DT_ENTREGA DATE, DT_HORA TIMESTAMP, DT_ENTRADA TIMESTAMP, OBS TEXT)",
    "INSERT INTO CLIENTE VALUES (1, 'Assis Têxtil', 'Blumenau', 1500.50, '2023-12-31', 'cliente antigo')",
    "INSERT INTO CLIENTE VALUES (2, 'Casa das Linhas', 'Brusque', NULL, NULL, '')",
    "INSERT INTO PEDIDO VALUES (1, 1, 250.75, '2023-01-02', '2023-02-01', '2023-01-05 08:05:09', "
    "'2023-01-05 07:00:00', 'urgente')",
    "INSERT INTO PEDIDO VALUES (2, 2, NULL, '2023-12-31', NULL, NULL, NULL, NULL)",
    "CREATE FUNCTION UDF_NVL(NUMERIC) RETURNS NUMERIC AS 'SELECT COALESCE($1, 0)' LANGUAGE SQL",
    "CREATE FUNCTION UDF_DAYNAME(DATE) RETURNS TEXT AS 'SELECT TO_CHAR($1, ''DAY'')' LANGUAGE SQL",
};

bool IsQuery(const std::string& sql) {
  size_t i = sql.find_first_not_of(" \r\n");
  return i != std::string::npos && (sql.compare(i, 6, "SELECT") == 0 || sql.compare(i, 6, "select") == 0);
}

}  // namespace

TEST(DialectServer, GoldenPostgresTextsRun) {
  if (!vxtest::PostgresAvailable()) GTEST_SKIP() << "VX_TEST_PG não definido: sem servidor PostgreSQL de teste";
  auto db = vxtest::TestDatabase::Create(vcl::TServerKind::PostgreSQL);
  auto con = db->Connect();
  for (const char* ddl : kSchema) con->ExecuteDirect(ddl);
  con->DefaultTransaction().CommitRetaining();

  int ran = 0;
  for (const auto& row : vxtest::GoldenTable()) {
    if (!row.pgRuns) continue;
    const std::string sql = vx::dialect::RewriteSQL(std::string(row.portable) + "\r\n", "PG");
    try {
      auto st = con->Prepare(sql, nullptr, false);
      if (IsQuery(sql)) {
        auto cur = st->Open();
        std::vector<std::vector<vcl::Variant>> rows;
        cur->FetchAll(rows);
      } else {
        st->Execute();
      }
      ++ran;
    } catch (const vcl::Exception& e) {
      ADD_FAILURE() << row.name << ": " << e.Message << "\n" << sql;
    }
  }
  con->DefaultTransaction().Rollback();
  EXPECT_GT(ran, 40);
}
