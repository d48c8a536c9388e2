// Variant: conversions between kinds, equality and ordering.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "vcl/variant.h"

using namespace vcl;

namespace {

TEST(Variant, ConversionsBetweenKinds) {
  const TDateTime day = EncodeDate(2024, 3, 5);
  const struct {
    Variant v;
    const char* str;
    double flt;
    int64_t integer;
  } cases[] = {
      {Variant(), "", 0, 0},
      {Variant(true), "True", 1, 1},
      {Variant(42), "42", 42, 42},
      {Variant(2.5), "2,5", 2.5, 2},  // banker's rounding to integer
      {Variant(3.5), "3,5", 3.5, 4},
      {Variant(Currency(1.25)), "1,25", 1.25, 1},
      {Variant("1,5"), "1,5", 1.5, 2},
      {Variant(" 12 "), " 12 ", 12, 12},
      {Variant(""), "", 0, 0},
      {Variant::FromDate(day + 0.5), "05/03/2024 12:00:00", day + 0.5, 45356},
      {Variant::FromDate(0), "", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.AsString(), c.str);
    EXPECT_DOUBLE_EQ(c.v.AsFloat(), c.flt) << c.str;
    EXPECT_EQ(c.v.AsInteger(), c.integer) << c.str;
  }
  EXPECT_EQ(Variant("2,675").AsCurrency().raw, 26750);
  EXPECT_EQ(Variant(2.675).AsCurrency().raw, 26750);
  EXPECT_EQ(Variant(int64_t(7)).AsCurrency().raw, 70000);
  EXPECT_EQ(Variant("05/03/2024").AsDateTime(), day);
  EXPECT_EQ(Variant("05/03/2024 12:00").AsDateTime(), day + 0.5);
  EXPECT_EQ(Variant(Bytes{std::string("x\0y", 3)}).AsBytes(), std::string("x\0y", 3));

  const struct {
    Variant v;
    bool b;
  } bools[] = {{Variant("True"), true}, {Variant("false"), false}, {Variant("S"), true}, {Variant("N"), false},
               {Variant("-1"), true},   {Variant("0"), false},     {Variant(0.0), false}, {Variant(3), true},
               {Variant(), false}};
  for (const auto& c : bools) EXPECT_EQ(c.v.AsBoolean(), c.b) << c.v.AsString();

  EXPECT_THROW(Variant("abc").AsFloat(), EConvertError);
  EXPECT_THROW(Variant("1.234,56").AsFloat(), EConvertError);
  EXPECT_THROW(Variant("talvez").AsBoolean(), EConvertError);
  EXPECT_THROW(Variant("32/01/2024").AsDateTime(), EConvertError);
}

TEST(Variant, EqualityAndOrdering) {
  EXPECT_EQ(Variant(1), Variant(1.0));
  EXPECT_EQ(Variant(Currency(2)), Variant(2));
  EXPECT_NE(Variant(1), Variant("1"));
  EXPECT_NE(Variant(), Variant(0));
  EXPECT_EQ(Variant(), Null);
  EXPECT_EQ(Variant("ação"), Variant(String("ação")));

  std::vector<Variant> v = {Variant("b"), Variant(10), Variant(), Variant(2.5), Variant("a"), Variant(-1)};
  std::stable_sort(v.begin(), v.end(), [](const Variant& a, const Variant& b) { return a.Compare(b) < 0; });
  EXPECT_TRUE(v[0].IsNull());
  EXPECT_EQ(v[1].AsInteger(), -1);
  EXPECT_EQ(v[2].AsFloat(), 2.5);
  EXPECT_EQ(v[3].AsInteger(), 10);
  EXPECT_EQ(Variant("a").Compare(Variant("b")), -1);
  EXPECT_EQ(Variant("é").Compare(Variant("z")), 1);  // code point order
  EXPECT_EQ(Variant::FromDate(2).Compare(Variant::FromDate(1)), 1);
  EXPECT_EQ(Variant(int64_t(INT64_MAX)).Compare(Variant(int64_t(INT64_MAX - 1))), 1);
}

}  // namespace
