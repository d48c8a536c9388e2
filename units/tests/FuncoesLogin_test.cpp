// Per-company table names on a database with companies "_001" and "_002".
#include "funcoes_fixture.h"

using namespace Funcoes;

class FuncoesLoginTest : public FuncoesDbTest {
protected:
  int Linhas(const std::string& sql) { return std::stoi(Valor("SELECT COUNT(*) FROM (" + sql + ") X")); }
};

TEST_P(FuncoesLoginTest, DBLocalFollowsCompanyArqLocalAndOverride) {
  Sql("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('ENTIDADE_001')");
  dados->CarregaArqLocal();
  ASSERT_EQ(dados->arqLocal.size(), 1u);
  EXPECT_EQ(dados->arqLocal[0].first, "ENTIDADE");

  EXPECT_EQ(DBLocal("PEDIDO"), "PEDIDO_001");
  EXPECT_EQ(DBLocal("entidade"), "ENTIDADE_001");
  dados->empPat = "_002";
  EXPECT_EQ(DBLocal("PEDIDO"), "PEDIDO_002");
  EXPECT_EQ(DBLocal("ENTIDADE"), "ENTIDADE_001");  // shared by every company

  // The override wins in DBLocal, also for a shared root; DBLocal_SQL keeps the current row.
  dados->empPat = "_001";
  vEmpresa_Atual = "_002";
  EXPECT_EQ(DBLocal("PEDIDO"), "PEDIDO_002");
  EXPECT_EQ(DBLocal("Entidade"), "Entidade_002");
  EXPECT_EQ(DBLocal_SQL("{PEDIDO}"), "PEDIDO_001");
  EXPECT_EQ(DBLocal_SQL("{ENTIDADE}"), "ENTIDADE_001");
}

TEST_P(FuncoesLoginTest, DBLocalSqlReplacesEveryPlaceholder) {
  const std::pair<std::string, std::string> casos[] = {
      {"SELECT * FROM {PEDIDO} P JOIN { PED_ITEN } I ON I.NUMERO = P.NUMERO",
       "SELECT * FROM PEDIDO_001 P JOIN PED_ITEN_001 I ON I.NUMERO = P.NUMERO"},
      {"SELECT 1 FROM RDB$DATABASE", "SELECT 1 FROM RDB$DATABASE"},
      {"X{}", "X_001"},
      {"} antes {PEDIDO}", "} antes PEDIDO_001"},  // a stray brace does not stop the rest
      {"{PEDIDO} e {PEDIDO", "PEDIDO_001 e {PEDIDO"},  // an unclosed one stays
  };
  for (auto& [sql, esperado] : casos) EXPECT_EQ(DBLocal_SQL(sql), esperado) << sql;
  EXPECT_EQ(DBLocal_SQL("SELECT * FROM {PEDIDO} WHERE E = '{}'", "_009"),
            "SELECT * FROM PEDIDO_001 WHERE E = '_009'");
}

TEST_P(FuncoesLoginTest, UnionTodasEmpresasRunsOverEveryCompanyOrTheUsersOnes) {
  Sql("INSERT INTO PEDIDO_001 (NUMERO) VALUES ('A1')");
  Sql("INSERT INTO PEDIDO_002 (NUMERO) VALUES ('B1')");
  Sql("INSERT INTO PEDIDO_002 (NUMERO) VALUES ('B2')");
  Sql("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO) VALUES ('0001', 'JOAO', '0')");

  const std::string sql = "SELECT NUMERO FROM {PEDIDO}";
  const std::string todas = UnionTodasEmpresas(sql, "PEDIDO", false);
  EXPECT_EQ(todas, "SELECT NUMERO FROM PEDIDO_001\nUNION ALL\nSELECT NUMERO FROM PEDIDO_002");
  EXPECT_EQ(Linhas(todas), 3);
  // A user without ACESSO_EMPRESA rows gets every company.
  EXPECT_EQ(UnionTodasEmpresas(sql, "PEDIDO", true), todas);

  // Only the active company of the user: one company, no UNION ALL.
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '002', 'S')");
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '001', 'N')");
  const std::string minhas = UnionTodasEmpresas(sql, "PEDIDO", true);
  EXPECT_EQ(minhas, "SELECT NUMERO FROM PEDIDO_002");
  EXPECT_EQ(Linhas(minhas), 2);
  // With every row inactive, the user's rows count without the filter.
  Sql("UPDATE ACESSO_EMPRESA SET ATIVO = 'N'");
  EXPECT_EQ(UnionTodasEmpresas(sql, "PEDIDO", true), todas);

  // A root shared through ARQLOCAL: once, "{}" giving the owner's suffix.
  Sql("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('PEDIDO_002')");
  dados->CarregaArqLocal();
  EXPECT_EQ(UnionTodasEmpresas("SELECT NUMERO, '{}' FROM {PEDIDO}", "PEDIDO", false),
            "SELECT NUMERO, '_002' FROM PEDIDO_002");
}

TEST_P(FuncoesLoginTest, SetaEmpresaTakesTheUsersOrTheCurrentCompany) {
  Sql("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, EMPRESA2) VALUES ('0001', 'JOAO', '0', '_002')");
  Seta_Empresa_Usuario();
  EXPECT_EQ(vEmpresa_Atual, "_002");
  EXPECT_EQ(DBLocal("PEDIDO"), "PEDIDO_002");
  vUsuario = "NINGUEM";
  Seta_Empresa_Usuario();
  EXPECT_EQ(vEmpresa_Atual, "");
  dados->empPat = "_002";
  Seta_Empresa_Sistema();
  EXPECT_EQ(vEmpresa_Atual, "_002");
}

VX_DB_SERVERS(FuncoesLoginTest);
