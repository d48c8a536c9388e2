// Currency: fixed point at 4 decimals, its arithmetic, text and formatting.
#include <gtest/gtest.h>

#include "vcl/sysutils.h"

using namespace vcl;

namespace {

Currency Raw(int64_t r) { return Currency::FromRaw(r); }

TEST(Currency, FromDoubleAndArithmetic) {
  const struct {
    double v;
    int64_t raw;
  } conv[] = {
      {1.5, 15000},       {2.675, 26750},       {0.00005, 1},  // 0.5 scaled, stored a bit above
      {1.0 / 32, 312},    {3.0 / 32, 938},      // exact ties go to even
      {-1.0 / 32, -312},  {123456.78901, 1234567890}, {-0.00004, 0},
  };
  for (const auto& c : conv) EXPECT_EQ(Currency(c.v).raw, c.raw) << c.v;
  EXPECT_THROW(Currency(1e300), EInvalidOp);

  // products and quotients at 4 decimals, ties to even
  EXPECT_EQ((Raw(15000) * Raw(15000)).raw, 22500);      // 1.5 * 1.5
  EXPECT_EQ((Raw(1) * Raw(5000)).raw, 0);               // 0.00005 -> 0 (even)
  EXPECT_EQ((Raw(3) * Raw(5000)).raw, 2);               // 0.00015 -> 0.0002
  EXPECT_EQ((Raw(-3) * Raw(5000)).raw, -2);
  EXPECT_EQ((Currency(10) / Currency(3)).raw, 33333);
  EXPECT_EQ((Currency(20) / Currency(3)).raw, 66667);
  EXPECT_EQ((Currency(-20) / Currency(3)).raw, -66667);
  EXPECT_EQ((Raw(1) / Currency(2)).raw, 0);             // 0.00005 -> 0
  EXPECT_EQ((Raw(3) / Currency(2)).raw, 2);
  EXPECT_THROW(Currency(1) / Currency(0), EZeroDivide);
  EXPECT_THROW(Raw(INT64_MAX) * Currency(2), EInvalidOp);
  // a large amount keeps its cents exactly
  EXPECT_EQ((Currency(int64_t(90000000000000)) * Currency(1)).raw, 900000000000000000);
  EXPECT_EQ((Currency(2) + Raw(5) - Currency(1)).raw, 10005);
  EXPECT_LT(Currency(1), Currency(2));
}

TEST(Currency, TextAndFormat) {
  const struct {
    int64_t raw;
    const char* text;
  } texts[] = {{15000, "1,5"}, {100000, "10"}, {-1, "-0,0001"}, {0, "0"}, {12345678900, "1234567,89"},
               {INT64_MAX, "922337203685477,5807"}};
  for (const auto& c : texts) EXPECT_EQ(CurrToStr(Raw(c.raw)), c.text) << c.raw;

  EXPECT_EQ(FormatCurr("#,##0.00", Raw(12345650)), "1.234,57");  // exact decimal, half away
  EXPECT_EQ(FormatCurr("0.00", Raw(-50)), "-0,01");
  EXPECT_EQ(FormatCurr("0.00", Raw(-49)), "0,00");
  EXPECT_EQ(FormatCurr("R$ #,##0.00", Raw(0)), "R$ 0,00");
  EXPECT_EQ(FormatCurr("0.00;(0.00)", Raw(-26750)), "(2,68)");
  EXPECT_EQ(FormatCurr("", Raw(15000)), "1,5");

  const struct {
    const char* text;
    int64_t raw;
  } parse[] = {{"1,5", 15000},     {"1,23456", 12346}, {"0,00005", 0}, {"0,00015", 2}, {"-2,675", -26750},
               {"1E3", 10000000}, {" 7 ", 70000},      {"922337203685477,5807", INT64_MAX}};
  for (const auto& c : parse) EXPECT_EQ(StrToCurr(c.text).raw, c.raw) << c.text;
  Currency out = Raw(9);
  for (const char* bad : {"", "abc", "1.234,56", "922337203685477,5808", "1E20"}) {
    EXPECT_FALSE(TryStrToCurr(bad, out)) << bad;
    EXPECT_EQ(out.raw, 9);
  }
  try {
    StrToCurr("x1");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x1' não é um valor de ponto flutuante válido");
  }
}

}  // namespace
