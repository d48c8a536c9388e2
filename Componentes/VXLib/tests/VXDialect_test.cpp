#include "VXDialect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <tuple>

#include "VXDialect_golden.h"
#include "vcl/sysutils.h"

using namespace vx::dialect;

namespace {

const std::string kEnd = "\r\n";

ColumnQuery FakeOracleCatalogue(std::vector<std::string>* asked = nullptr) {
  return [asked](const std::string& sql) {
    if (asked) asked->push_back(sql);
    // The table name is the literal of the second line.
    const size_t a = sql.find("TABLE_NAME = '") + 14;
    return vxtest::OracleColumns(sql.substr(a, sql.find('\'', a) - a));
  };
}

std::string Expected(const char* e, const char* portable, bool keepsEnd = true) {
  std::string s = std::string(e) == vxtest::kSame ? portable : e;
  return keepsEnd ? s + kEnd : s;
}

}  // namespace

// ------------------------------------------------------------------ golden table

class DialectGolden : public ::testing::TestWithParam<vxtest::GoldenRow> {};

TEST_P(DialectGolden, RewritesForEachServer) {
  const auto& row = GetParam();
  const std::string in = std::string(row.portable) + kEnd;
  const auto cat = FakeOracleCatalogue();
  EXPECT_EQ(RewriteSQL(in, "FB", cat), Expected(row.fb, row.portable)) << "Firebird";
  EXPECT_EQ(RewriteSQL(in, "PG", cat), Expected(row.pg, row.portable)) << "PostgreSQL";
  EXPECT_EQ(RewriteSQL(in, "Ora", cat), Expected(row.ora, row.portable, row.oraKeepsEnd)) << "Oracle";
}

INSTANTIATE_TEST_SUITE_P(Portable, DialectGolden, ::testing::ValuesIn(vxtest::GoldenTable()),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ pipeline details

TEST(Dialect, StarExpansionAsksTheCatalogueWithTheColumnQuery) {
  std::vector<std::string> asked;
  EXPECT_EQ(RewriteSQL("SELECT DISTINCT P.*, C.* FROM PEDIDO P JOIN CLIENTE C ON C.CODIGO = P.CLIENTE\r\n", "Ora",
                       FakeOracleCatalogue(&asked)),
            "SELECT DISTINCT P.NUMERO, P.CLIENTE, P.VALOR , C.CODIGO, C.NOME  FROM PEDIDO P JOIN CLIENTE C ON "
            "C.CODIGO = P.CLIENTE\r\n");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1],
            "SELECT T.COLUMN_NAME AS NmCampo FROM USER_TAB_COLUMNS t\r\n"
            "WHERE t.TABLE_NAME = 'CLIENTE'\r\n"
            "AND Ltrim(Rtrim(T.DATA_TYPE)) NOT IN ('BLOB', 'CLOB')\r\n"
            "ORDER BY T.COLUMN_ID\r\n");
  EXPECT_NE(SQLColunasOracle("O'X").find("= 'O''X'"), std::string::npos);
  // A comma-separated FROM list records "P," as the alias: nothing there is expanded.
  asked.clear();
  const std::string commaList = "SELECT DISTINCT P.*, C.* FROM PEDIDO P, CLIENTE C\r\n";
  EXPECT_EQ(RewriteSQL(commaList, "Ora", FakeOracleCatalogue(&asked)), commaList);
  EXPECT_TRUE(asked.empty());
}

TEST(Dialect, StarStaysWhenTheCatalogueKnowsNoColumns) {
  // No columns known, no catalogue, or the alias at the very end of the text (never recorded).
  for (const char* in : {"SELECT DISTINCT X.* FROM TABELA_NOVA X WHERE 1 = 1\r\n", "SELECT DISTINCT P.* FROM PEDIDO P\r\n"})
    EXPECT_EQ(RewriteSQL(in, "Ora", FakeOracleCatalogue()), in);
  const std::string in = "SELECT DISTINCT P.* FROM PEDIDO P WHERE 1 = 1\r\n";
  EXPECT_EQ(RewriteSQL(in, "Ora", nullptr), in);
}

TEST(Dialect, CatalogueErrorsPassToTheCaller) {
  ColumnQuery failing = [](const std::string&) -> std::vector<std::string> {
    throw vcl::EDatabaseError("ORA-00942");
  };
  EXPECT_THROW(RewriteSQL("SELECT DISTINCT P.* FROM PEDIDO P WHERE 1 = 1\r\n", "Ora", failing), vcl::EDatabaseError);
}

TEST(Dialect, PositionCallsEachReadByTheirOwnText) {
  // An IN form followed by a comma form: both become INSTR, and the rewrite ends.
  EXPECT_EQ(RewriteSQL("SELECT POSITION('A' IN NOME), POSITION('B', CIDADE) FROM CLIENTE\r\n", "Ora"),
            "SELECT INSTR(NOME,'A'), INSTR( CIDADE,'B') FROM CLIENTE\r\n");
  // A call in neither form is left as written.
  EXPECT_EQ(RewriteSQL("SELECT POSITION(NOME) FROM CLIENTE\r\n", "Ora"), "SELECT POSITION(NOME) FROM CLIENTE\r\n");
  // Nested calls end too.
  EXPECT_NO_THROW(RewriteSQL("SELECT POSITION(POSITION('a' IN b) IN c), POSITION('x', y) FROM T\r\n", "Ora"));
}

TEST(Dialect, ExactAndCaseInsensitiveReplacements) {
  struct Case { const char* in; const char* driver; const char* out; };
  const Case cases[] = {
      // UDF_WEEKDAY and VX_BLOB are found in capitals only.
      {"SELECT udf_weekday(DT) FROM T\r\n", "PG", "SELECT udf_weekday(DT) FROM T\r\n"},
      {"SELECT vx_blob(OBS) FROM T\r\n", "PG", "SELECT vx_blob(OBS) FROM T\r\n"},
      // dbms_lob.substr in any case becomes the macro.
      {"SELECT DBMS_LOB.SUBSTR(OBS) FROM T\r\n", "FB", "SELECT OBS FROM T\r\n"},
      // descending in any case.
      {"select a from t order by a descending\r\n", "FB", "select a from t order by a DESC\r\n"},
      // Lower-case macro names are not expanded.
      {"SELECT first[(SELECT A FROM T), 'I', 1], list[A, ',', A], week_number[D] FROM T\r\n", "PG",
       "SELECT first[(SELECT A FROM T), 'I', 1], list[A, ',', A], week_number[D] FROM T\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RewriteSQL(c.in, c.driver), c.out) << c.in;
}

TEST(Dialect, PassChosenByContainedNameAndMacrosByExactName) {
  // A driver holding "PG" gets the PostgreSQL pass, but the macros know only "PG" itself.
  EXPECT_EQ(RewriteSQL("SELECT ASCII_CHAR(65), LIST[A, ',', A] FROM T\r\n", "PGX"), "SELECT CHR(65),  FROM T\r\n");
  // The platform connection decides when the database's identifier names no server.
  EXPECT_EQ(RewriteSQL("SELECT ASCII_CHAR(65) FROM T\r\n", "", nullptr, "PG"), "SELECT CHR(65) FROM T\r\n");
  EXPECT_EQ(RewriteSQL("SELECT WEEK_NUMBER[D], FIRST[(SELECT A FROM T), 'I', 2] FROM T\r\n", "MSSQL"),
            "SELECT TO_CHAR(D,'IW'), SELECT A FROM T FROM T\r\n");
}

// ------------------------------------------------------------------ guarded loops and macro errors

TEST(Dialect, MacroWithoutClosingBracketRaises) {
  for (const char* sql : {"SELECT LIST[NOME, ',', NOME FROM T\r\n", "SELECT HORA[12/31/2023 08:00:00,1 FROM T\r\n",
                          "SELECT WEEK_NUMBER[D FROM T\r\n", "FIRST[(SELECT A FROM T), 'I', 1\r\n"}) {
    for (const char* driver : {"FB", "PG", "Ora"}) {
      try {
        RewriteSQL(sql, driver);
        ADD_FAILURE() << sql << " on " << driver;
      } catch (const vcl::EDatabaseError& e) {
        EXPECT_NE(std::string(e.Message).find("sem o colchete de fechamento"), std::string::npos) << e.Message;
      }
    }
  }
}

TEST(Dialect, MacroWhoseExpansionRepeatsItsNameRaises) {
  // The Oracle LIST repeats its delimiter five times: expanding again could never end.
  EXPECT_THROW(RewriteSQL("SELECT LIST[NOME, 'LIST[', NOME] FROM T\r\n", "Ora"), vcl::EDatabaseError);
  // Nested occurrences that shrink each round end normally.
  EXPECT_EQ(RewriteSQL("SELECT WEEK_NUMBER[WEEK_NUMBER[D]] FROM T\r\n", "FB"),
            "SELECT EXTRACT(WEEK FROM EXTRACT(WEEK FROM D)) FROM T\r\n");
}

TEST(Dialect, HoraWithoutBooleanRaisesTheConversionError) {
  EXPECT_THROW(RewriteSQL("SELECT 'HORA[12/31/2023 08:00:00,talvez]' FROM T\r\n", "FB"), vcl::EConvertError);
  EXPECT_EQ(RewriteSQL("SELECT 'HORA[12/31/2023 08:00:00,0]' FROM T\r\n", "FB"), "SELECT '08:00:00' FROM T\r\n");
  EXPECT_EQ(RewriteSQL("SELECT 'HORA[12/31/2023 08:00:00,true]' FROM T\r\n", "FB"),
            "SELECT '12/31/2023 08:00:00' FROM T\r\n");
}

TEST(Dialect, UnclosedCallsAreLeftForTheServer) {
  struct Case { const char* in; const char* driver; const char* out; };
  const Case cases[] = {
      {"SELECT UDF_DAYSBETWEEN(A, B FROM T\r\n", "PG", "SELECT DIFERENCAENTREDATAS(A, B FROM T\r\n"},
      {"SELECT UDF_WEEKDAY(A FROM T\r\n", "Ora", "SELECT UDF_WEEKDAY(A FROM T\r\n"},
      {"SELECT VX_BLOB(OBS FROM T\r\n", "FB", "SELECT VX_BLOB(OBS FROM T\r\n"},
      {"SELECT UDF_NVL(A FROM T\r\n", "PG", "SELECT UDF_NVL(A FROM T\r\n"},
      {"SELECT UDF_HOUR(A FROM T\r\n", "PG", "SELECT UDF_HOUR(A FROM T\r\n"},
      {"SELECT UDF_MINUTESBETWEEN(A, B FROM T\r\n", "Ora", "SELECT UDF_MINUTESBETWEEN(A, B FROM T\r\n"},
      {"SELECT SUBSTRING(A FROM 1 FOR 2 FROM T\r\n", "PG", "SELECT SUBSTRING(A FROM 1 FOR 2 FROM T\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RewriteSQL(c.in, c.driver), c.out) << c.in;
}

TEST(Dialect, LongStatementsAreRewrittenWhole) {
  // Thousands of AS words and literals around one date literal and one star.
  std::string sql = "SELECT DISTINCT P.*";
  for (int i = 0; i < 4000; ++i) sql += ", SUM(VALOR) AS S" + std::to_string(i) + ", CAST(A AS INTEGER), 'Casa'";
  sql += " FROM PEDIDO P WHERE D IN ('12/31/2023'";
  for (int i = 0; i < 4000; ++i) sql += ", 'x" + std::to_string(i) + "'";
  sql += ")\r\n";
  const std::string out = RewriteSQL(sql, "Ora", FakeOracleCatalogue());
  EXPECT_EQ(out.find(" AS S"), std::string::npos);
  EXPECT_NE(out.find("'31/12/2023'"), std::string::npos);
  EXPECT_NE(out.find("P.NUMERO, P.CLIENTE, P.VALOR "), std::string::npos);
}

// ------------------------------------------------------------------ final pass and helpers

TEST(DialectFinalPass, FirebirdTouchesOnlyTheBlobMacro) {
  const std::string in = "SELECT UDF_DAYSBETWEEN(A, '12/31/2023'), VX_BLOB(OBS) FROM T\r\n";
  EXPECT_EQ(ArrumaStringsSQL(in, "FB"), "SELECT UDF_DAYSBETWEEN(A, '12/31/2023'), OBS FROM T\r\n");
}

TEST(DialectFinalPass, LiteralsWithBlanksAndUnpairedApostrophes) {
  // The literal is read trimmed; an unpaired apostrophe ends the walk.
  EXPECT_EQ(ArrumaStringsSQL("WHERE D = ' 12/31/2023' AND E = '12/31/2023\r\n", "PG"),
            "WHERE D = ' 2023-12-31' AND E = '2023-12-31\r\n");
  // Year and time without leading zeros; day and month in two digits on Oracle.
  EXPECT_EQ(ArrumaStringsSQL("WHERE D = '03/04/0999 00:00:00'\r\n", "Ora"), "WHERE D = '04/03/999 0:0:0'\r\n");
  // A second literal equal to a rewritten one was rewritten with it.
  EXPECT_EQ(ArrumaStringsSQL("WHERE D = '01/02/2023' OR E = '01/02/2023'\r\n", "Ora"),
            "WHERE D = '02/01/2023' OR E = '02/01/2023'\r\n");
}

TEST(DialectHelpers, DatesAndNumbers) {
  int m = 0, d = 0, y = 0, h = 0, n = 0, s = 0;
  struct DateCase { const char* text; bool ok; int m, d, y; };
  const DateCase dates[] = {
      {"12/31/2023", true, 12, 31, 2023}, {"02/29/2024", true, 2, 29, 2024}, {"02/29/2023", false, 0, 0, 0},
      {"02/30/2023", false, 0, 0, 0},     {" 1/ 2/2023", true, 1, 2, 2023},  {"13/01/2023", false, 0, 0, 0},
      {"ab/01/2023", false, 0, 0, 0},     {"01/01/0000", false, 0, 0, 0},     {"1/1/2023", false, 0, 0, 0},
  };
  for (const auto& c : dates) {
    EXPECT_EQ(IsData(c.text, m, d, y), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(std::tie(m, d, y), std::tie(c.m, c.d, c.y)) << c.text;
    }
  }
  EXPECT_TRUE(IsDataHora("01/05/2023 23:59:59", m, d, y, h, n, s));
  EXPECT_EQ(std::tie(m, d, y, h, n, s), std::make_tuple(1, 5, 2023, 23, 59, 59));
  EXPECT_FALSE(IsDataHora("01/05/2023 24:00:00", m, d, y, h, n, s));
  EXPECT_FALSE(IsDataHora("01/05/2023 08:60:00", m, d, y, h, n, s));
  EXPECT_EQ(StrNumb(7, 2), "07");
  EXPECT_EQ(StrNumb(123, 2), "123");
  EXPECT_TRUE(HasCaracter("a/b/c", '/', 2));
  EXPECT_FALSE(HasCaracter("a/b/c/", '/', 2));
}

TEST(DialectHelpers, InsereNull) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"SELECT A FROM T WHERE B = ''\r\n", "SELECT A FROM T WHERE B  IS NULL \r\n"},
      {"SELECT A FROM T WHERE B >= ''\r\n", "SELECT A FROM T WHERE B  IS NOT NULL \r\n"},
      {"SELECT A FROM T WHERE B <= ''\r\n", "SELECT A FROM T WHERE B  IS NOT NULL \r\n"},
      {"SELECT A FROM T WHERE B <> 'x'\r\n", "SELECT A FROM T WHERE B <> 'x'\r\n"},
      {"SELECT A FROM T WHERE B <> ''\r\n", "SELECT A FROM T WHERE B  IS NOT NULL \r\n"},
      {"update T set B = '' where C = ''\r\n", "update T set B = '' where C  IS NULL "},
      // Without WHERE the assignment is taken as well.
      {"UPDATE T SET B = ''\r\n", "UPDATE T SET B  IS NULL \r\n"},
      {"INSERT INTO T (A) VALUES ('')\r\n", "INSERT INTO T (A) VALUES ('')\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(InsereNull(c.in), c.out) << c.in;
}

// ------------------------------------------------------------------ cache

TEST(DialectCache, SameTextGivesTheCachedRewrite) {
  TDialectCache cache;
  int asked = 0;
  ColumnQuery cat = [&](const std::string& sql) {
    ++asked;
    return FakeOracleCatalogue()(sql);
  };
  const std::string in = "SELECT DISTINCT P.* FROM PEDIDO P ORDER BY 1\r\n";
  const std::string first = cache.Rewrite(in, "Ora", cat);
  EXPECT_FALSE(cache.LastWasHit());
  EXPECT_EQ(cache.Rewrite(in, "Ora", cat), first);
  EXPECT_TRUE(cache.LastWasHit());
  EXPECT_EQ(asked, 1);  // the steps did not run again
  EXPECT_EQ(cache.SQLOriginal(), in);
  EXPECT_EQ(cache.SQLAnterior(), first);
  cache.Clear();
  cache.Rewrite(in, "Ora", cat);
  EXPECT_FALSE(cache.LastWasHit());
}

TEST(DialectCache, TextsDifferingInCaseOrDriverAreRewrittenAfresh) {
  TDialectCache cache;
  EXPECT_EQ(cache.Rewrite("UPDATE T SET NOME = 'joão' WHERE D = '12/31/2023'\r\n", "PG"),
            "UPDATE T SET NOME = 'joão' WHERE D = '2023-12-31'\r\n");
  EXPECT_EQ(cache.Rewrite("UPDATE T SET NOME = 'JOÃO' WHERE D = '12/31/2023'\r\n", "PG"),
            "UPDATE T SET NOME = 'JOÃO' WHERE D = '2023-12-31'\r\n");
  EXPECT_FALSE(cache.LastWasHit());
  EXPECT_EQ(cache.Rewrite("UPDATE T SET NOME = 'JOÃO' WHERE D = '12/31/2023'\r\n", "Ora"),
            "UPDATE T SET NOME = 'JOÃO' WHERE D = '31/12/2023'\r\n");
  EXPECT_FALSE(cache.LastWasHit());
}

TEST(DialectCache, SharedBetweenThreads) {
  TDialectCache cache;
  const std::string a = "SELECT UDF_NVL(A) FROM T\r\n", b = "SELECT ASCII_CHAR(65) FROM T\r\n";
  const std::string ra = "SELECT COALESCE(A,0) FROM T\r\n", rb = "SELECT CHR(65) FROM T\r\n";
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        const bool useA = (i + t) % 2 == 0;
        if (cache.Rewrite(useA ? a : b, "PG") != (useA ? ra : rb)) ++wrong;
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}
