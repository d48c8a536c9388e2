#include "FSQL.h"

#include <gtest/gtest.h>

#include "vcl/sysutils.h"

using vx::TFSQL;

TEST(FSQL, FragmentsPerDatabase) {
  const vcl::TDateTime dt = vcl::EncodeDate(2023, 12, 31) + vcl::EncodeTime(8, 5, 9, 0);
  struct Case { std::string got, want; };
  const Case cases[] = {
      {TFSQL::TabelaVirtual("FireBird 3"), "RDB$DATABASE"},
      {TFSQL::TabelaVirtual("firebird"), "RDB$DATABASE"},
      {TFSQL::TabelaVirtual("PostgreSQL"), "DUAL"},
      {TFSQL::SelectList("FIREBIRD", "NOME", ", ", "NOME"), "LIST(NOME, ', ')"},
      {TFSQL::SelectList("ORACLE", "NOME", "', ", "NOME"), "LISTAGG(NOME, ''', ') WITHIN GROUP (ORDER BY NOME)"},
      {TFSQL::SelectSemanaAno("FIREBIRD", "DT"), "EXTRACT(WEEK FROM DT)"},
      {TFSQL::SelectSemanaAno("ORACLE", "DT"), "TO_CHAR(DT,'IW')"},
      {TFSQL::SelectDiaSemana("FIREBIRD", "DT"), "UDF_WEEKDAY(DT)"},
      {TFSQL::SelectDiaSemana("ORACLE", "DT"), "TO_CHAR(DT,'D')"},
      {TFSQL::SelectDiasEntre("FIREBIRD", "A", "B"), "DATEDIFF(DAY FROM A TO B)"},
      {TFSQL::SelectDiasEntre("ORACLE", "A", "B"), "TRUNC(B - A)"},
      {TFSQL::InsereData("FIREBIRD", dt), "12/31/2023"},
      {TFSQL::InsereData("ORACLE", dt), "31/12/2023"},
      {TFSQL::InsereHora("FIREBIRD", dt, true), "CAST('12/31/2023 08:05:09' AS TIMESTAMP)"},
      {TFSQL::InsereHora("FIREBIRD", dt, false), "08:05:09"},
      {TFSQL::InsereHora("ORACLE", dt, true), "12/31/2023 08:05:09"},
      {TFSQL::SelectTimeStamp("FIREBIRD", "D", "H", "TS"), "CAST(D||' '||H AS TIMESTAMP)"},
      {TFSQL::SelectTimeStamp("ORACLE", "D", "H", "TS"), "TS"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FSQL, SelectPrimeiros) {
  struct Case { const char* banco; const char* select; int n; char tipo; const char* want; };
  const Case cases[] = {
      {"FIREBIRD", "SELECT NOME FROM CLIENTE", 10, 'I', "Select First 10  NOME FROM CLIENTE"},
      {"ORACLE", " SELECT NOME FROM CLIENTE ORDER BY NOME ", 10, 'E',
       "select * from (SELECT NOME FROM CLIENTE ORDER BY NOME) where rownum <= 10"},
      {"ORACLE", "SELECT NOME FROM CLIENTE ORDER BY NOME", 3, 'I',
       "SELECT NOME FROM CLIENTE  where  rownum <= 3 ORDER BY NOME"},
      {"ORACLE", "SELECT CIDADE FROM CLIENTE GROUP BY CIDADE ORDER BY CIDADE", 3, 'X',
       "SELECT CIDADE FROM CLIENTE  where  rownum <= 3 GROUP BY CIDADE ORDER BY CIDADE"},
      {"ORACLE", "SELECT NOME FROM CLIENTE WHERE CODIGO > 0", 5, 'I',
       "SELECT NOME FROM CLIENTE WHERE rownum <= 5 and  CODIGO > 0"},
      {"ORACLE", "SELECT NOME FROM CLIENTE", 5, 'I', "SELECT NOME FROM CLIENTE where rownum <= 5"},
      // Leading blanks: positions are sought in the trimmed select, so the pieces stay whole.
      {"ORACLE", "   SELECT NOME FROM CLIENTE ORDER BY NOME", 3, 'I',
       "SELECT NOME FROM CLIENTE  where  rownum <= 3 ORDER BY NOME"},
  };
  for (const auto& c : cases) EXPECT_EQ(TFSQL::SelectPrimeiros(c.banco, c.select, c.n, c.tipo), c.want) << c.select;
}
