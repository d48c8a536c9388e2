#include "Schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <filesystem>

#include "support/testdb.h"
#include "vcl/dbdriver.h"

using namespace vx_datacore;

namespace {

Esquema Fixture() {
  return Esquema::Carrega({{"a.schema", R"(
# fixture
TABLE CLIENTE company
COL NOME s40
PK CODIGO
INDEX IX_CLIENTE NOME
COMPONENT tbCliente index=CODIGO ds=dsCliente,dsCliente2 dynamic
  FIELD CODIGO s5 key
  FIELD OBS m hidden label="Observação do cliente"
  FIELD VALOR f col=n15_2 shown="#,##0.00"
  FIELD COR s12 calculated
TABLE PARAM shared
COL CHAVE s10 notnull
COL VALOR i
PK CHAVE
UNIQUE UQ_PARAM VALOR
)"}});
}

// ---------------------------------------------------------------- the compiled-in schema

TEST(Esquema, CatalogueComponentsAndTables) {
  const Esquema& e = Esquema::Padrao();
  EXPECT_EQ(e.Componentes().size(), 129u);

  struct Caso { const char* componente; const char* raiz; bool porEmpresa; };
  for (auto c : {Caso{"tbPedido", "PEDIDO", true}, Caso{"tbFaturamento", "NOTA", true},
                 Caso{"TbUsuario", "ACESSO_USUARIOS", false}, Caso{"tbEmpresa", "EMPRESA", false},
                 Caso{"TbComb", "COMBINACAO", true}, Caso{"TbCombSP", "COMBINACAO", true},
                 Caso{"tbPessoal", "PESSOAL", true}}) {
    const ComponenteTabela* comp = e.Componente(c.componente);
    ASSERT_NE(comp, nullptr) << c.componente;
    EXPECT_EQ(comp->Raiz, c.raiz) << c.componente;
    ASSERT_NE(e.Tabela(c.raiz), nullptr);
    EXPECT_EQ(e.Tabela(c.raiz)->PorEmpresa, c.porEmpresa) << c.raiz;
  }
  EXPECT_EQ(e.Tabela("PEDIDO")->NomeFisico("_001"), "PEDIDO_001");
  EXPECT_EQ(e.Tabela("EMPRESA")->NomeFisico("_001"), "EMPRESA");
  for (auto raiz : {"ARQLOCAL", "ACESSO", "ACESSO_MENU", "ACESSO_EMPRESA", "EMP_PARAM", "LOG", "PESQUISA"})
    EXPECT_FALSE(e.Tabela(raiz)->PorEmpresa) << raiz;
  for (auto raiz : {"CODIGOS", "CODIGOSVALOR", "ORCAMENTO"}) EXPECT_TRUE(e.Tabela(raiz)->PorEmpresa) << raiz;
}

TEST(Esquema, ColumnsMergeFromComponentsAndSystemLines) {
  const Esquema& e = Esquema::Padrao();
  // Two components over one table: the wider text wins, keys make the primary key.
  const TabelaEsquema* comb = e.Tabela("COMBINACAO");
  EXPECT_EQ(comb->Coluna("CODIGO")->Tipo, "s15");
  EXPECT_EQ(comb->Coluna("COR01")->Tipo, "s50");
  EXPECT_EQ(comb->ChavePrimaria, (std::vector<std::string>{"CODIGO", "ORDEM", "TIPO", "PARTE"}));
  // The user register widens the hash column and adds the mail account.
  const TabelaEsquema* usu = e.Tabela("ACESSO_USUARIOS");
  EXPECT_EQ(usu->Coluna("SENHA")->Tipo, "s12");
  EXPECT_NE(usu->Coluna("SENHA_EMAIL"), nullptr);
  // Calculated fields are no columns; record locks are.
  EXPECT_EQ(e.Tabela("EMPRESA")->Coluna("EMP_COR"), nullptr);
  EXPECT_NE(e.Tabela("PEDIDO")->Coluna("LOCADO"), nullptr);
  EXPECT_EQ(e.Tabela("PEDIDO")->Coluna("VLR_DESC")->Tipo, "n15_2");
  EXPECT_EQ(e.Tabela("PED_ITEN")->Coluna("QTDE")->Tipo, "n15_4");
  EXPECT_EQ(e.Tabela("VALOR_MOEDA")->Coluna("VALOR")->Tipo, "f");  // a quote, not money

  const ComponenteTabela* pes = e.Componente("TBPESSOAL");
  ASSERT_NE(pes, nullptr);
  EXPECT_EQ(pes->AfterInsert, "tbPessoalAfterInsert");
  const CampoComponente& ativo = pes->Campos[3];
  EXPECT_EQ(ativo.Coluna, "ATIVO");
  EXPECT_EQ(ativo.Rotulo, "Ativo");
  EXPECT_TRUE(ativo.Oculto);
  EXPECT_EQ(ativo.GetText, "tbPessoalATIVOGetText");
  const ComponenteTabela* itens = e.Componente("tbPedidoItens");
  EXPECT_EQ(itens->MasterTabela, "tbPedido");
  EXPECT_EQ(itens->MasterDataSource, "dsPedido");
  EXPECT_EQ(itens->CamposIndice, (std::vector<std::string>{"NUMERO", "ORDEM"}));
}

TEST(Esquema, FixtureParsesEveryOption) {
  Esquema e = Fixture();
  const ComponenteTabela* c = e.Componente("tbCliente");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->CursorDinamico);
  EXPECT_EQ(c->DataSources, (std::vector<std::string>{"dsCliente", "dsCliente2"}));
  ASSERT_EQ(c->Campos.size(), 4u);
  EXPECT_EQ(c->Campos[1].Rotulo, "Observação do cliente");
  EXPECT_EQ(c->Campos[2].Formato, "#,##0.00");
  EXPECT_TRUE(c->Campos[3].Calculado);
  EXPECT_TRUE(e.Tabela("CLIENTE")->Coluna("CODIGO")->NotNull);
}

TEST(Esquema, BadDataIsRejectedWithFileAndLine) {
  struct Caso { const char* texto; const char* mensagem; };
  for (auto c : {
           Caso{"TABLE A company\nCOL X s5\nFOO X", "x.schema linha 3: comando desconhecido"},
           Caso{"COL X s5", "linha 1: linha fora de uma tabela"},
           Caso{"TABLE A company\nFIELD X s5", "FIELD fora de um componente"},
           Caso{"TABLE A company\nCOL X q5", "tipo de coluna inválido: q5"},
           Caso{"TABLE A company\nCOL X n20_2", "tipo de coluna inválido: n20_2"},
           Caso{"TABLE A company\nCOL X s5\nCOL X i", "tipos diferentes"},
           Caso{"TABLE A company\nCOL X s5\nTABLE A shared", "declarada shared e company"},
           Caso{"TABLE A company\nCOL X s5\nPK Y", "coluna Y de chave primária não existe"},
           Caso{"TABLE A company\nCOL X s5\nINDEX IX_A Z", "coluna Z de índice IX_A"},
           Caso{"TABLE A company\nCOMPONENT tbA\n  FIELD X s5 label=\"sem fim", "aspas não fechadas"},
           Caso{"TABLE a company\nCOL X s5", "nome inválido: a"},
           Caso{"TABLE A company", "tabela A sem colunas"},
           Caso{"TABLE ABCDEFGHIJKLMNOPQRSTUVWXYZ12 company\nCOL X s5", "nome de tabela longo demais"},
       }) {
    try {
      Esquema::Carrega({{"x.schema", c.texto}});
      ADD_FAILURE() << "aceitou: " << c.texto;
    } catch (const vcl::Exception& e) {
      EXPECT_NE(e.Message.find(c.mensagem), std::string::npos) << e.Message;
    }
  }
}

TEST(Esquema, CompanySuffix) {
  EXPECT_EQ(SufixoEmpresa("001"), "_001");
  EXPECT_EQ(SufixoEmpresa("a2"), "_A2");
  for (auto ruim : {"", "0001", "0'1", "0 1", "_01"}) EXPECT_THROW(SufixoEmpresa(ruim), vcl::Exception) << ruim;
}

// ---------------------------------------------------------------- DDL text

TEST(DDL, ColumnTypes) {
  struct Caso { const char* tipo; const char* fb; const char* pg; };
  for (auto c : {Caso{"s12", "VARCHAR(12)", "VARCHAR(12)"}, Caso{"i", "INTEGER", "INTEGER"},
                 Caso{"si", "SMALLINT", "SMALLINT"}, Caso{"bi", "BIGINT", "BIGINT"}, Caso{"d", "DATE", "DATE"},
                 Caso{"t", "TIME", "TIME"}, Caso{"ts", "TIMESTAMP", "TIMESTAMP"},
                 Caso{"f", "DOUBLE PRECISION", "DOUBLE PRECISION"}, Caso{"n15_2", "NUMERIC(15,2)", "NUMERIC(15,2)"},
                 Caso{"m", "BLOB SUB_TYPE TEXT", "TEXT"}, Caso{"b", "BLOB SUB_TYPE BINARY", "BYTEA"}}) {
    EXPECT_EQ(TipoSQL(c.tipo, TipoServidor::Firebird), c.fb);
    EXPECT_EQ(TipoSQL(c.tipo, TipoServidor::PostgreSQL), c.pg);
  }
}

TEST(DDL, GoldenPlanOnEmptyDatabase) {
  Esquema e = Fixture();
  Catalogo vazio;
  auto fb = PlanoAtualizacao(e, vazio, {"_001", "_002"}, TipoServidor::Firebird);
  ASSERT_GE(fb.size(), 7u);
  EXPECT_EQ(fb[0],
            "CREATE TABLE CLIENTE_001 (\n"
            "  NOME VARCHAR(40),\n"
            "  CODIGO VARCHAR(5) NOT NULL,\n"
            "  OBS BLOB SUB_TYPE TEXT,\n"
            "  VALOR NUMERIC(15,2),\n"
            "  CONSTRAINT PK_CLIENTE_001 PRIMARY KEY (CODIGO)\n"
            ")");
  EXPECT_EQ(fb[1], "CREATE INDEX IX_CLIENTE_001 ON CLIENTE_001 (NOME)");
  EXPECT_EQ(fb[2].substr(0, 26), "CREATE TABLE CLIENTE_002 (");
  EXPECT_EQ(fb[3], "CREATE INDEX IX_CLIENTE_002 ON CLIENTE_002 (NOME)");
  EXPECT_EQ(fb[4],
            "CREATE TABLE PARAM (\n"
            "  CHAVE VARCHAR(10) NOT NULL,\n"
            "  VALOR INTEGER,\n"
            "  CONSTRAINT PK_PARAM PRIMARY KEY (CHAVE)\n"
            ")");
  EXPECT_EQ(fb[5], "CREATE UNIQUE INDEX UQ_PARAM ON PARAM (VALOR)");
  // Then every UDF_ function.
  EXPECT_EQ(fb.size(), 6 + FuncoesUDF(TipoServidor::Firebird).size());
  EXPECT_EQ(fb[6].substr(0, 34), "CREATE OR ALTER FUNCTION UDF_COPY ");

  auto pg = PlanoAtualizacao(e, vazio, {"_001"}, TipoServidor::PostgreSQL);
  EXPECT_NE(pg[0].find("  OBS TEXT,\n"), std::string::npos);
  EXPECT_EQ(pg.size(), 4 + FuncoesUDF(TipoServidor::PostgreSQL).size());
}

TEST(DDL, GoldenFunctions) {
  const auto& fb = FuncoesUDF(TipoServidor::Firebird);
  auto acha = [](const std::vector<FuncaoUDF>& v, const std::string& a) -> const FuncaoUDF* {
    for (auto& f : v)
      if (f.Assinatura == a) return &f;
    return nullptr;
  };
  const FuncaoUDF* len = acha(fb, "UDF_LEN");
  ASSERT_NE(len, nullptr);
  EXPECT_EQ(len->DDL,
            "CREATE OR ALTER FUNCTION UDF_LEN (S VARCHAR(8191))\nRETURNS INTEGER\nAS\n"
            "BEGIN\n  RETURN CHAR_LENGTH(S);\nEND");
  const auto& pg = FuncoesUDF(TipoServidor::PostgreSQL);
  const FuncaoUDF* copy = acha(pg, "udf_copy(text, integer, integer)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->DDL,
            "CREATE OR REPLACE FUNCTION udf_copy(s text, inicio integer, qtde integer) RETURNS text\n"
            "LANGUAGE plpgsql IMMUTABLE AS $$\nBEGIN\n  RETURN substring(s from inicio for qtde);\nEND;\n$$");
  // Every name of the portable dialect exists on both servers.
  for (auto nome : {"UDF_COPY", "UDF_LEN", "UDF_TRIM", "UDF_UPPER", "UDF_REPLACE", "UDF_STRIP", "UDF_POS", "UDF_DAY",
                    "UDF_MONTH", "UDF_YEAR", "UDF_WEEKDAY", "UDF_DAYNAME", "UDF_DAYSBETWEEN", "UDF_DAYSPAN",
                    "UDF_HOUR", "UDF_MINUTE", "UDF_MINUTESBETWEEN", "UDF_NVL", "UDF_TRUNC", "UDF_ROUNDDEC"}) {
    EXPECT_NE(acha(fb, nome), nullptr) << nome;
    std::string pgNome = nome;
    for (auto& ch : pgNome) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    bool tem = false;
    for (auto& f : pg) tem = tem || f.Assinatura.rfind(pgNome + "(", 0) == 0;
    EXPECT_TRUE(tem) << nome;
  }
}

TEST(DDL, UpgradePlanAddsOnlyWhatIsMissing) {
  Esquema e = Fixture();
  Catalogo cat;
  cat.Tabelas = {"CLIENTE_001", "PARAM"};
  cat.Colunas["CLIENTE_001"] = {"CODIGO", "NOME"};
  cat.Colunas["PARAM"] = {"CHAVE", "VALOR"};
  cat.Indices = {"UQ_PARAM"};
  for (auto& f : FuncoesUDF(TipoServidor::PostgreSQL)) cat.Funcoes[f.Assinatura] = "\n" + f.Corpo + "  ";
  cat.Funcoes["udf_len(text)"] = "BEGIN RETURN 0; END;";  // an older body is replaced

  auto pg = PlanoAtualizacao(e, cat, {"_001"}, TipoServidor::PostgreSQL);
  ASSERT_EQ(pg.size(), 4u);
  EXPECT_EQ(pg[0], "ALTER TABLE CLIENTE_001 ADD COLUMN OBS TEXT");
  EXPECT_EQ(pg[1], "ALTER TABLE CLIENTE_001 ADD COLUMN VALOR NUMERIC(15,2)");
  EXPECT_EQ(pg[2], "CREATE INDEX IX_CLIENTE_001 ON CLIENTE_001 (NOME)");
  EXPECT_EQ(pg[3].substr(0, 35), "CREATE OR REPLACE FUNCTION udf_len(");

  auto fb = PlanoAtualizacao(e, cat, {"_001"}, TipoServidor::Firebird);
  EXPECT_EQ(fb[0], "ALTER TABLE CLIENTE_001 ADD OBS BLOB SUB_TYPE TEXT");

  // A root listed in ARQLOCAL is one physical table for every company.
  cat.ArqLocal = {"CLIENTE_001"};
  auto comArq = PlanoAtualizacao(e, cat, {"_001", "_002"}, TipoServidor::PostgreSQL);
  for (auto& s : comArq) EXPECT_EQ(s.find("CLIENTE_002"), std::string::npos) << s;

  EXPECT_THROW(PlanoAtualizacao(e, cat, {"_0;1"}, TipoServidor::PostgreSQL), vcl::Exception);
}

// ---------------------------------------------------------------- real databases

std::string NomeUnico() {
  static int n = 0;
  return "vx_schema_" + std::to_string(getpid()) + "_" + std::to_string(++n);
}

class Instalacao : public vxtest::DbServerTest {
protected:
  void SetUp() override {
    DbServerTest::SetUp();
    if (IsSkipped()) return;
    con_ = Connect();
  }
  void TearDown() override {
    if (con_) con_->Close();
  }
  vcl::IDbConnection& Con() { return *con_; }
  std::vector<std::vector<vcl::Variant>> Linhas(const std::string& sql) {
    auto st = con_->Prepare(sql);
    auto cur = st->Open();
    std::vector<std::vector<vcl::Variant>> rows;
    cur->FetchAll(rows);
    return rows;
  }
  vcl::Variant Valor(const std::string& expr) {
    return Linhas("SELECT " + expr + (IsFirebird() ? " FROM RDB$DATABASE" : "")).at(0).at(0);
  }
  void Executa(const std::string& sql) {
    con_->ExecuteDirect(sql);
    con_->DefaultTransaction().Commit();
  }
  std::unique_ptr<vcl::IDbConnection> con_;
};

TEST_P(Instalacao, NewDatabaseThenSecondRunChangesNothing) {
  ResultadoInstalacao r1 = InstalaBanco(Con(), "001");
  EXPECT_TRUE(r1.EmpresaCriada);
  TipoServidor srv = IsFirebird() ? TipoServidor::Firebird : TipoServidor::PostgreSQL;
  EXPECT_EQ(r1.Executados.size(), PlanoAtualizacao(Esquema::Padrao(), Catalogo{}, {"_001"}, srv).size());

  Catalogo cat = LeCatalogo(Con());
  for (auto t : {"PEDIDO_001", "NOTA_001", "CODIGOS_001", "EMPRESA", "ACESSO_USUARIOS", "ACESSO_MENU", "LOG"})
    EXPECT_TRUE(cat.Tabelas.count(t)) << t;
  EXPECT_TRUE(cat.Colunas["PEDIDO_001"].count("LOCADO"));
  EXPECT_TRUE(cat.Indices.count("IX_PED_ITEN_001"));
  EXPECT_EQ(cat.Sufixos, (std::vector<std::string>{"_001"}));
  EXPECT_TRUE(Linhas("SELECT NIVEL FROM ACESSO_MENU").empty());
  EXPECT_TRUE(Linhas("SELECT TABELA FROM CODIGOS_001").empty());

  ResultadoInstalacao r2 = InstalaBanco(Con(), "001");
  EXPECT_TRUE(r2.Executados.empty()) << r2.Executados.front();
  EXPECT_FALSE(r2.EmpresaCriada);
  EXPECT_EQ(Linhas("SELECT EMP_PAT FROM EMPRESA").size(), 1u);

  // The log accepts both time writers of the audit functions.
  Executa("INSERT INTO LOG (USUARIO, DATA, HORA) VALUES ('A', CURRENT_DATE, CURRENT_TIMESTAMP)");
  Executa("INSERT INTO LOG (USUARIO, DATA, HORA) VALUES ('B', CURRENT_DATE, CURRENT_TIME)");
  EXPECT_EQ(Linhas("SELECT HORA FROM LOG").size(), 2u);
}

TEST_P(Instalacao, UpgradeKeepsDataAndCoversEveryCompany) {
  Executa("CREATE TABLE PEDIDO_001 (NUMERO VARCHAR(12) NOT NULL PRIMARY KEY, CODCLI VARCHAR(5))");
  Executa("INSERT INTO PEDIDO_001 (NUMERO, CODCLI) VALUES ('000001', '00007')");
  Executa("CREATE TABLE EMPRESA (EMP_PAT VARCHAR(4) NOT NULL PRIMARY KEY)");
  Executa("INSERT INTO EMPRESA (EMP_PAT) VALUES ('_002')");
  Executa("CREATE TABLE ARQLOCAL (ARQUIVO VARCHAR(31) NOT NULL PRIMARY KEY)");
  Executa("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('CADCEP_001')");
  // A text column narrower than the schema's is widened with its rows.
  Executa("CREATE TABLE OPCOES_USUARIO_001 (TELA VARCHAR(60), VALOR VARCHAR(250))");
  Executa("INSERT INTO OPCOES_USUARIO_001 (TELA, VALOR) VALUES ('TFMX', 'antes')");
  if (IsFirebird())
    Executa("CREATE FUNCTION UDF_LEN (S VARCHAR(10)) RETURNS INTEGER AS BEGIN RETURN 0; END");
  else
    Executa("CREATE FUNCTION udf_len(s text) RETURNS integer LANGUAGE plpgsql AS $$ BEGIN RETURN 0; END; $$");

  ResultadoInstalacao r = InstalaBanco(Con(), "001");
  EXPECT_TRUE(r.EmpresaCriada);

  auto ped = Linhas("SELECT NUMERO, CODCLI, LOCADO FROM PEDIDO_001");
  ASSERT_EQ(ped.size(), 1u);
  EXPECT_EQ(ped[0][0].AsString(), "000001");
  EXPECT_EQ(ped[0][1].AsString(), "00007");
  EXPECT_TRUE(ped[0][2].IsNull());

  Catalogo cat = LeCatalogo(Con());
  EXPECT_TRUE(cat.Tabelas.count("PED_ITEN_001"));
  EXPECT_TRUE(cat.Tabelas.count("PED_ITEN_002"));
  EXPECT_TRUE(cat.Tabelas.count("CADCEP_001"));
  EXPECT_FALSE(cat.Tabelas.count("CADCEP_002"));
  EXPECT_TRUE(cat.Colunas["EMPRESA"].count("EMP_NOME"));
  EXPECT_EQ(Linhas("SELECT EMP_PAT FROM EMPRESA ORDER BY EMP_PAT").size(), 2u);
  EXPECT_EQ(Valor("UDF_LEN('abc')").AsInteger(), 3);
  EXPECT_EQ(cat.Larguras["OPCOES_USUARIO_001.VALOR"], 1024);
  Executa("UPDATE OPCOES_USUARIO_001 SET VALOR = '" + std::string(1024, 'x') + "' WHERE TELA = 'TFMX'");
  EXPECT_EQ(Linhas("SELECT VALOR FROM OPCOES_USUARIO_001").at(0).at(0).AsString().size(), 1024u);

  EXPECT_TRUE(InstalaBanco(Con(), "001").Executados.empty());
}

// A primary key the schema retired is dropped with its rows kept; the schema's own key of an existing
// table and a key not retired stay.
TEST_P(Instalacao, RetiredPrimaryKeyIsDroppedKeepingTheRows) {
  Executa("CREATE TABLE TABELA_001 (NUMERO VARCHAR(5) NOT NULL, CODIGO VARCHAR(15) NOT NULL, PARTE VARCHAR(2), "
          "SETOR VARCHAR(3) NOT NULL, PRECO DOUBLE PRECISION, CONSTRAINT PK_TABELA_001 PRIMARY KEY (NUMERO, CODIGO, SETOR))");
  Executa("INSERT INTO TABELA_001 (NUMERO, CODIGO, PARTE, SETOR, PRECO) VALUES ('01', 'CAM01', '01', '01', 2)");
  Executa("CREATE TABLE PEDIDO_001 (NUMERO VARCHAR(12) NOT NULL PRIMARY KEY)");
  Executa("CREATE TABLE PRODUTO_001 (CODIGO VARCHAR(15) NOT NULL, CONSTRAINT PK_PRODUTO_001 PRIMARY KEY (CODIGO))");
  Executa("INSERT INTO PRODUTO_001 (CODIGO) VALUES ('CAM01')");
  ResultadoInstalacao r = InstalaBanco(Con(), "001");
  EXPECT_EQ(std::count(r.Executados.begin(), r.Executados.end(),
                       "ALTER TABLE TABELA_001 DROP CONSTRAINT PK_TABELA_001"),
            1);
  Catalogo cat = LeCatalogo(Con());
  EXPECT_FALSE(cat.ChavesPrimarias.count("TABELA_001"));
  EXPECT_TRUE(cat.ChavesPrimarias.count("PEDIDO_001"));
  EXPECT_EQ(cat.ChavesPrimarias["FLUXO_001"].second, (std::vector<std::string>{"CODIGO", "ORDEM"}));
  // A second part of the same table, product and sector now fits beside the kept row.
  Executa("INSERT INTO TABELA_001 (NUMERO, CODIGO, PARTE, SETOR, PRECO) VALUES ('01', 'CAM01', '02', '01', 3)");
  EXPECT_EQ(Linhas("SELECT PARTE, PRECO FROM TABELA_001 ORDER BY PARTE").size(), 2u);
  // A retired key column the schema leaves nullable takes empty values (prototypes have no code yet).
  EXPECT_FALSE(cat.ChavesPrimarias.count("PRODUTO_001"));
  Executa("INSERT INTO PRODUTO_001 (CODIGO, PROTOTIPO) VALUES (NULL, '7')");
  EXPECT_EQ(Linhas("SELECT CODIGO FROM PRODUTO_001").size(), 2u);
  EXPECT_TRUE(InstalaBanco(Con(), "001").Executados.empty());
}

TEST_P(Instalacao, BadCompanySuffixInDataIsReported) {
  Executa("CREATE TABLE EMPRESA (EMP_PAT VARCHAR(10))");
  Executa("INSERT INTO EMPRESA (EMP_PAT) VALUES ('_0;1')");
  try {
    InstalaBanco(Con(), "001");
    ADD_FAILURE();
  } catch (const vcl::Exception& e) {
    EXPECT_NE(e.Message.find("Sufixo de empresa inválido na tabela EMPRESA"), std::string::npos) << e.Message;
  }
  EXPECT_THROW(InstalaBanco(Con(), "00'1"), vcl::Exception);
}

TEST_P(Instalacao, UdfFunctionsFollowTheirRewrites) {
  TipoServidor srv = IsFirebird() ? TipoServidor::Firebird : TipoServidor::PostgreSQL;
  for (auto& f : FuncoesUDF(srv)) Executa(f.DDL);
  struct Texto { const char* expr; const char* esperado; };
  for (auto c : {Texto{"UDF_COPY('abcdef', 2, 3)", "bcd"}, Texto{"UDF_COPY('abcdef', 0, 3)", "ab"},
                 Texto{"UDF_COPY('abc', 2, 10)", "bc"}, Texto{"UDF_TRIM('  a b  ')", "a b"},
                 Texto{"UDF_UPPER('abc')", "ABC"}, Texto{"UDF_REPLACE('a-b-c', '-', '+')", "a+b+c"},
                 Texto{"UDF_STRIP('12.345.678/0001-90', '.')", "12345678/0001-90"},
                 Texto{"UDF_DAYNAME(DATE '2024-01-08')", "MONDAY   "},
                 Texto{"UDF_DAYNAME(DATE '2024-01-10')", "WEDNESDAY"},
                 Texto{"UDF_HOUR(TIME '08:05:09')", "08"},
                 Texto{"UDF_MINUTE(TIMESTAMP '2024-01-01 08:05:09')", "05"}})
    EXPECT_EQ(Valor(c.expr).AsString(), c.esperado) << c.expr;

  struct Numero { const char* expr; double esperado; };
  for (auto c : {Numero{"UDF_LEN('ação')", 4}, Numero{"UDF_POS('-', 'AB-12')", 3}, Numero{"UDF_POS('x', 'abc')", 0},
                 Numero{"UDF_DAY(DATE '2023-12-31')", 31}, Numero{"UDF_MONTH(DATE '2023-12-31')", 12},
                 Numero{"UDF_YEAR(DATE '2023-12-31')", 2023},
                 Numero{"UDF_WEEKDAY(DATE '2024-01-07')", 0}, Numero{"UDF_WEEKDAY(DATE '2024-01-13')", 6},
                 Numero{"UDF_DAYSBETWEEN(DATE '2024-03-01', DATE '2024-02-01')", 29},
                 Numero{"UDF_DAYSPAN(DATE '2024-02-01', DATE '2024-03-01')", -29},
                 Numero{"UDF_MINUTESBETWEEN(TIME '10:30:00', TIME '08:05:00')", 145},
                 Numero{"UDF_MINUTESBETWEEN(TIMESTAMP '2024-01-02 00:10:00', TIMESTAMP '2024-01-01 23:50:59')", 19},
                 Numero{"UDF_NVL(CAST(NULL AS NUMERIC(15,2)))", 0}, Numero{"UDF_NVL(2.5)", 2.5},
                 Numero{"UDF_TRUNC(-2.7)", -2}, Numero{"UDF_TRUNC(2.7)", 2},
                 Numero{"UDF_ROUNDDEC(2.346, 2)", 2.35}, Numero{"UDF_ROUNDDEC(CAST(2.344 AS DOUBLE PRECISION), 2)", 2.34}})
    EXPECT_DOUBLE_EQ(Valor(c.expr).AsFloat(), c.esperado) << c.expr;

  EXPECT_TRUE(Valor("UDF_COPY(NULL, 1, 2)").IsNull());
  if (!IsFirebird()) {
    // What the portable text becomes on PostgreSQL for UDF_STRIP and UDF_ROUNDDEC.
    EXPECT_EQ(Valor("REPLACE('1.2.3', '.')").AsString(), "123");
    EXPECT_DOUBLE_EQ(Valor("ROUND(CAST(2.346 AS DOUBLE PRECISION), 2)").AsFloat(), 2.35);
  }
}

TEST_P(Instalacao, CreatesAMissingDatabase) {
  std::string nome = NomeUnico();
  vcl::TDbConnectParams p;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / nome;
  if (IsFirebird()) {
    std::filesystem::create_directories(dir);
    p.DriverID = "FB";
    p.UserName = "SYSDBA";
    p.Database = (dir / "novo.fdb").string();
  } else {
    p = vxtest::PostgresAdminParams();
    p.Database = nome;
  }
  auto remove = [&] {
    if (IsFirebird()) {
      std::filesystem::remove_all(dir);
      return;
    }
    auto admin = vcl::CreateDbConnection("PG");
    admin->Open(vxtest::PostgresAdminParams());
    admin->DefaultTransaction().SetAutoCommit(true);
    admin->ExecuteDirect("DROP DATABASE IF EXISTS " + nome + " WITH (FORCE)");
  };
  ResultadoInstalacao r1, r2;
  try {
    r1 = InstalaBanco(p, "001");
    r2 = InstalaBanco(p, "001");
  } catch (...) {
    remove();
    throw;
  }
  remove();
  EXPECT_TRUE(r1.EmpresaCriada);
  EXPECT_FALSE(r1.Executados.empty());
  EXPECT_FALSE(r2.EmpresaCriada);
  EXPECT_TRUE(r2.Executados.empty());

  p.Database = IsFirebird() ? "/nao/existe/pasta/banco.fdb" : "Banco Ruim";
  EXPECT_THROW(InstalaBanco(p, "001"), vcl::Exception);
}

VX_DB_SERVERS(Instalacao);

}  // namespace
