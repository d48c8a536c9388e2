#include <gtest/gtest.h>

#include "vcl/dbdriver.h"

using namespace vcl;

TEST(DbParams, RewritesNamesOutsideQuotesAndComments) {
  struct Case {
    const char* sql;
    const char* fb;
    const char* pg;
    std::vector<String> names;
  } cases[] = {
      {"SELECT * FROM T WHERE A = :A AND B = :b OR A2 = :a", "SELECT * FROM T WHERE A = ? AND B = ? OR A2 = ?",
       "SELECT * FROM T WHERE A = $1 AND B = $2 OR A2 = $1", {"A", "b"}},
      {"SELECT ':X', \"C:Y\" FROM T -- :Z\nWHERE D = ? /* :W */", "SELECT ':X', \"C:Y\" FROM T -- :Z\nWHERE D = ? /* :W */",
       "SELECT ':X', \"C:Y\" FROM T -- :Z\nWHERE D = $1 /* :W */", {""}},
      {"SELECT 'it''s :no' || :SIM FROM T", "SELECT 'it''s :no' || ? FROM T", "SELECT 'it''s :no' || $1 FROM T", {"SIM"}},
      {"SELECT A::integer, :P FROM T", "SELECT A::integer, ? FROM T", "SELECT A::integer, $1 FROM T", {"P"}},
      {"SELECT '10:30', x FROM T", "SELECT '10:30', x FROM T", "SELECT '10:30', x FROM T", {}},
  };
  for (const Case& c : cases) {
    TDbParsedSQL fb = ParseDbParams(c.sql, TServerKind::Firebird);
    TDbParsedSQL pg = ParseDbParams(c.sql, TServerKind::PostgreSQL);
    EXPECT_EQ(fb.Text, c.fb) << c.sql;
    EXPECT_EQ(pg.Text, c.pg) << c.sql;
    EXPECT_EQ(fb.Names, c.names) << c.sql;
    EXPECT_EQ(pg.Names, c.names) << c.sql;
  }
  // Dollar-quoted bodies keep their ':var' references.
  TDbParsedSQL body = ParseDbParams("DO $$ BEGIN x := :y; END $$", TServerKind::PostgreSQL);
  EXPECT_EQ(body.Text, "DO $$ BEGIN x := :y; END $$");
  EXPECT_TRUE(body.Names.empty());
}

TEST(DbParams, RepeatedNameIsOneParameterBoundEverywhere) {
  TDbParsedSQL fb = ParseDbParams("UPDATE T SET A = :V WHERE B = :K OR C = :v", TServerKind::Firebird);
  ASSERT_EQ(fb.Names.size(), 2u);
  EXPECT_EQ(fb.Positions, (std::vector<int>{0, 1, 0}));
}

TEST(DbMapRules, FirstMatchingRuleWithinRangesApplies) {
  std::vector<TDbMapRule> rules = {
      {TDbDataType::dtBCD, TDbDataType::dtDouble, 2, 21, 2, 15, -1, -1},
      {TDbDataType::dtBCD, TDbDataType::dtCurrency},
  };
  TDbColumn c;
  c.SourceType = TDbDataType::dtBCD;
  c.Precision = 18;
  c.Scale = 2;
  EXPECT_EQ(ApplyMapRules(rules, c), TDbDataType::dtDouble);
  c.Scale = 0;  // outside the first rule's scale range
  EXPECT_EQ(ApplyMapRules(rules, c), TDbDataType::dtCurrency);
  c.SourceType = TDbDataType::dtInt32;
  EXPECT_EQ(ApplyMapRules(rules, c), TDbDataType::dtInt32);
}

TEST(DbDriver, UnknownAndOracleDriversAreRefusedInPortuguese) {
  try {
    CreateDbConnection("Ora");
    FAIL() << "sem erro";
  } catch (const EDbError& e) {
    EXPECT_EQ(e.Kind, TDbErrorKind::Usage);
    EXPECT_NE(String(e.what()).find("não suportado"), String::npos);
  }
  EXPECT_THROW(CreateDbConnection("XYZ"), EDatabaseError);
  EXPECT_EQ(CreateDbConnection("pg")->ServerKind(), TServerKind::PostgreSQL);
}
