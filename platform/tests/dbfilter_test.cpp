// The filter expression language on its own, over one row of named values.
#include <gtest/gtest.h>

#include <map>

#include "vcl/dbfilter.h"

using namespace vcl;

namespace {

class Row : public TFilterFieldSource {
public:
  std::vector<std::pair<std::string, TFieldType>> cols;
  std::vector<Variant> vals;
  int FindFilterField(std::string_view name) const override {
    for (size_t i = 0; i < cols.size(); ++i)
      if (SameText(cols[i].first, name)) return int(i);
    return -1;
  }
  TFieldType FilterFieldType(int i) const override { return cols[size_t(i)].second; }
  const Variant& FilterFieldValue(int i) const override { return vals[size_t(i)]; }
};

Row Sample() {
  Row r;
  r.cols = {{"NOME", ftString}, {"CODIGO", ftString}, {"QTDE", ftInteger}, {"PRECO", ftFloat},
            {"DT_EMISSAO", ftDate}, {"ATIVO", ftString}, {"OBS", ftMemo}, {"PAGO", ftBoolean}};
  r.vals = {Variant("João da Silva"), Variant("00123   "), Variant(5), Variant(12.5),
            Variant::FromDate(EncodeDate(2024, 3, 15)), Variant(), Variant("nota"), Variant(true)};
  return r;
}

bool Eval(const char* text, bool caseIns = false, bool partial = true) {
  Row r = Sample();
  TFilterExpression e;
  e.Parse(text);
  e.Bind(r, caseIns, partial);
  return e.Evaluate(r);
}

}  // namespace

TEST(DbFilter, Expressions) {
  struct Case {
    const char* text;
    bool expect;
  };
  std::vector<Case> cases = {
      {"QTDE = 5", true},
      {"qtde <> 5", false},
      {"QTDE >= 5 AND QTDE < 6", true},
      {"QTDE != 5 OR PRECO > 12", true},
      {"NOT (QTDE = 5)", false},
      {"QTDE + 1 = 6 AND PRECO * 2 = 25 AND QTDE / 2 = 2.5 AND -QTDE < 0", true},
      {"PRECO = '12,5'", true},           // regional number text
      {"PRECO = '12.5'", true},           // ISO number text
      {"PRECO > '1.000,00'", false},
      {"DT_EMISSAO = '15/03/2024'", true},
      {"DT_EMISSAO >= '2024-03-01' AND DT_EMISSAO < '2024-04-01'", true},
      {"DT_EMISSAO > '15/03/2024 10:00:00'", false},
      {"NOME LIKE 'João%'", true},
      {"NOME LIKE '%silva'", false},      // case counts
      {"UPPER(NOME) LIKE '%SILVA'", true},
      {"LOWER(NOME) LIKE '_oão %'", true},
      {"NOME NOT LIKE '%x%'", true},
      {"CODIGO = '00123'", true},          // trailing blanks of the value ignored
      {"TRIM(CODIGO) = '00123'", true},
      {"CODIGO LIKE '%23'", true},
      {"CODIGO = 123", true},              // a number meets a numeric text
      {"CODIGO IN ('1', '00123')", true},
      {"QTDE NOT IN (1, 2, 3)", true},
      {"ATIVO = 'N'", false},              // null: unknown
      {"ATIVO <> 'N'", false},
      {"NOT (ATIVO = 'N')", false},
      {"ATIVO <> 'N' OR ATIVO IS NULL", true},
      {"ATIVO IS NOT NULL", false},
      {"ATIVO = 'N' OR QTDE = 5", true},  // unknown or true
      {"ATIVO = 'N' AND QTDE = 6", false},
      {"NOME = 'João*'", true},            // partial compare
      {"NOME = 'joão*'", false},
      {"[NOME] = \"NOME\"", true},         // quoted names
      {"OBS = 'nota'", true},
      {"PAGO = TRUE AND PAGO = 'S'", true},
      {"(1=1) AND (3=3)", true},
      {"NOME + '!' LIKE '%Silva!'", true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Eval(c.text), c.expect);
  }
  EXPECT_TRUE(Eval("NOME = 'JOÃO DA SILVA'", true));
  EXPECT_TRUE(Eval("NOME LIKE '%SILVA'", true));
  EXPECT_FALSE(Eval("NOME = 'João*'", false, false));
  EXPECT_TRUE(Eval("   "));  // an empty expression accepts every row
}

TEST(DbFilter, Errors) {
  const char* bad[] = {
      "QTDE =",       "QTDE = 5)",      "(QTDE = 5",     "NOME = 'aberto", "QTDE IS 5",
      "QTDE NOT = 5", "FOO(QTDE) = 1",  "QTDE = 5 AND",  "QTDE # 5",       "AND QTDE = 5",
      "NAOEXISTE = 1", "QTDE = 'abc'",  "DT_EMISSAO = '32/01/2024'", "PAGO = 'talvez'",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Eval(text), EDatabaseError);
  }
  try {
    Eval("NAOEXISTE = 1");
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Campo 'NAOEXISTE' não encontrado");
  }
  TFilterExpression e;
  e.Parse("UPPER(NOME) LIKE 'A%' AND QTDE > 1");
  EXPECT_TRUE(e.UsesField("nome"));
  EXPECT_FALSE(e.UsesField("PRECO"));
}
