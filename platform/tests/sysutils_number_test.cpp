// Number conversion and formatting in the Brazilian regional format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "vcl/sysutils.h"

using namespace vcl;

namespace {

struct FmtCase {
  const char* pattern;
  double value;
  const char* expected;
};

TEST(FormatFloat, PatternsOfTheSystem) {
  const FmtCase cases[] = {
      // rounding of the stored binary value, exact ties away from zero
      {"0.00", 2.675, "2,67"},
      {"0.00", 0.125, "0,13"},
      {"0.00", -0.125, "-0,13"},
      {"0.00", 1.005, "1,00"},
      {"0", 2.5, "3"},
      {"0", 0.5, "1"},
      {"0", -2.5, "-3"},
      {"0", 1.4999999999999998, "1"},
      {"0.00", 0.0, "0,00"},
      {"0.00", -0.0, "0,00"},
      {"0.00", -0.001, "0,00"},  // no "-0,00"
      {"0.00", -0.005, "-0,01"},  // -0.005 is stored just above -0.005 in magnitude
      {"0.00", 1234567.891, "1234567,89"},
      {"0.0000", 1.23456789, "1,2346"},
      {"0.000", 0.0005, "0,001"},
      // thousands
      {"#,##0.00", 1234567.891, "1.234.567,89"},
      {"#,##0.00", 0.0, "0,00"},
      {"#,##0.00", 0.5, "0,50"},
      {"#,##0.00", -1234.5, "-1.234,50"},
      {"#,##0.00", 999.999, "1.000,00"},
      {"#,##0", 1e15, "1.000.000.000.000.000"},
      {"###,###,###,##0.00", 12345678.9, "12.345.678,90"},
      {"#,###,##0.00", 100.0, "100,00"},
      {",0.00", 1234.5, "1.234,50"},
      {",0.000", 1234.5678, "1.234,568"},
      {",0", 1234567.0, "1.234.567"},
      {"0,000", 5.0, "0.005"},
      {"#0.00", 3.14159, "3,14"},
      {"##0.00", 0.01, "0,01"},
      // literals and money
      {"R$ #,##0.00", 1234.5, "R$ 1.234,50"},
      {"R$ #,##0.00", -5.0, "-R$ 5,00"},
      {"R$ 0.00", 0.0, "R$ 0,00"},
      {"R$ ,0.0000", 1234.5, "R$ 1.234,5000"},
      {"\"Total: \"0.00", 5.0, "Total: 5,00"},
      {"'#'0", 7.0, "#7"},
      {" 0", 5.0, " 5"},
      {"000-00", 12345.0, "123-45"},
      {"0.00 kg", 1.5, "1,50 kg"},
      // optional decimals
      {"###,##0.00##", 1.5, "1,50"},
      {"###,##0.00##", 1.12345, "1,1235"},  // 1.12345 is stored above the tie
      {"###,##0.00###", 1.123456, "1,12346"},
      {"0.00###", 2.0, "2,00"},
      {"0.###", 2.0, "2"},
      {"0.###", 2.5, "2,5"},
      {"0.###", 0.0004, "0"},
      {"#.##", 0.5, ",5"},
      {"#", 0.0, ""},
      {"#", 12.0, "12"},
      {"0.", 5.4, "5"},
      {"0.", 5.5, "6"},
      {".00", 12.5, "12,50"},
      // integer fill
      {"000000", 123.0, "000123"},
      {"000000", 1234567.0, "1234567"},
      {"00", 5.0, "05"},
      {"000000000000000", 123456789012345.0, "123456789012345"},
      {"0000000", -42.0, "-0000042"},
      // sections
      {",0.00;-,0.00", -1234.5, "-1.234,50"},
      {",0;-,0", -1234567.0, "-1.234.567"},
      {"0.00;(0.00)", -5.0, "(5,00)"},
      {"0.00;(0.00)", 5.0, "5,00"},
      {"0.00;(0.00)", -0.001, "0,00"},
      {"0.00;(0.00);'zero'", 0.0, "zero"},
      {"0.00;(0.00);'zero'", 0.004, "zero"},
      {"0.00;(0.00);'zero'", -0.004, "zero"},
      {"0.00;;'zero'", -5.0, "-5,00"},
      {"0.00;", -5.0, "-5,00"},
      {"0.00;-0.00", -2.675, "-2,67"},
      {"'a;b' 0", 3.0, "a;b 3"},
      // scientific
      {"0.00E+00", 12345.0, "1,23E+04"},
      {"0.00E+00", 0.00012345, "1,23E-04"},
      {"0.00E-00", 12345.0, "1,23E04"},
      {"0.00E-00", 0.00012345, "1,23E-04"},
      {"0.0E+0", 0.0, "0,0E+0"},
      {"0.000E+000", -9.9996e10, "-1,000E+011"},
      {"00.0E+0", 12345.0, "12,3E+3"},
      // big values take the exact integer part
      {"0.00", 1e20, "100000000000000000000,00"},
      {"0", 9007199254740993.0, "9007199254740992"},
      {"0.00", 1e-300, "0,00"},
      // empty pattern: general format
      {"", 1.5, "1,5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << "pattern \"" << c.pattern << "\" value " << c.value;
}

// Reference: printf rounds the exact binary value correctly except that exact ties go to even.
std::string Reference(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  // An exact tie is a value whose binary expansion ends exactly in 5 at decimals+1.
  char exact[128];
  std::snprintf(exact, sizeof exact, "%.*f", decimals + 30, v);
  std::string e = exact;
  const size_t dot = e.find('.');
  const std::string tail = e.substr(dot + 1 + size_t(decimals));
  if (tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos) {
    // away from zero: redo with a nudge outwards that cannot cross another boundary
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::nextafter(v, v < 0 ? -INFINITY : INFINITY));
    s = buf;
  }
  if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) s.erase(0, s[0] == '-' ? 1 : 0);
  for (char& ch : s)
    if (ch == '.') ch = ',';
  return s;
}

TEST(FormatFloat, AllHalfwayTextsAgreeWithTheExactBinaryValue) {
  // Every n/1000 and n/100000 whose text ends in 5, positive and negative: the result depends on
  // whether the stored double is above, below or exactly on the tie.
  int checked = 0;
  for (int n = 5; n < 200000; n += 10) {
    for (double v : {n / 1000.0, -n / 1000.0}) {
      ASSERT_EQ(FormatFloat("0.00", v), Reference(v, 2)) << v;
      ++checked;
    }
    for (double v : {n / 100000.0, -n / 100000.0}) {
      ASSERT_EQ(FormatFloat("0.0000", v), Reference(v, 4)) << v;
      ++checked;
    }
    const double half = n / 10.0;  // x.5 is always exact: away from zero
    ASSERT_EQ(FormatFloat("0", half), std::to_string((n + 5) / 10)) << half;
  }
  EXPECT_GT(checked, 70000);
}

TEST(FormatFloatC, NudgesAFiveOnTheDecimalTextUp) {
  const FmtCase cases[] = {
      {"0.00", 2.675, "2,68"},   {"0.00", 1.005, "1,01"},      {"0.00", 1.004, "1,00"},
      {"0.00", 10.0, "10,00"},   {"0.00", 125.0, "125,00"},  // no comma: the text is read from its start
      {"0.00", -0.004, "0,00"},  {"0", 2.5, "3"},              {"0", 1.0 / 3, "0"},
      {"0", 2.0 / 3, "1"},       {"#,##0.00", 1234.565, "1.234,57"},
      {"0.0000", 0.00015, "0,0002"}, {"0.00", 0.1 + 0.2, "0,30"},
      {"0.00", 1.0049999999999999, "1,01"},  // the same double as 1.005
      {"0.00", 0.285, "0,29"},   // stored below the tie
      {"0.00", 1.115, "1,12"},
      // The nudge is upward, so a negative tie moves toward zero and then rounds on the stored value.
      {"0.00", -2.675, "-2,67"}, {"0.00", -1.005, "-1,00"},   {"0.00", -2.676, "-2,68"},
      {"0", -2.5, "-3"},  // "0" counts as one decimal: the 5 sits at the first, not the second
      // Seven decimals: 0.0000001 is a whole unit of the last place.
      {"0.0000000", 1.234567851, "1,2345680"},
      // Nine decimals: the tenth is past the nine characters examined; the stored value decides.
      {"0.000000000", 0.1234567895, "0,123456789"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloatC(c.pattern, c.value), c.expected) << "pattern \"" << c.pattern << "\" value " << c.value;
}

TEST(FloatToStr, FifteenSignificantDigitsAndExponentForm) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.5, "1,5"},
      {-1.5, "-1,5"},
      {100.0, "100"},
      {0.1 + 0.2, "0,3"},
      {2.675, "2,675"},
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {0.0001, "0,0001"},
      {0.00012, "0,00012"},
      {1e-5, "1E-5"},
      {1.23e-7, "1,23E-7"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {1.5e20, "1,5E20"},
      {-1.5e20, "-1,5E20"},
      {123456789012345678.0, "1,23456789012346E17"},
      {9999999999999999.0, "1E16"},
      {1234567.125, "1234567,125"},
      {1e300, "1E300"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
  EXPECT_EQ(FloatToStr(NAN), "NAN");
  EXPECT_EQ(FloatToStr(-INFINITY), "-INF");
}

TEST(StrToFloat, RegionalTextAndItsErrors) {
  const struct {
    const char* text;
    double value;
  } good[] = {
      {"1,5", 1.5},      {" 1,5 ", 1.5}, {"-1,5E2", -150.0}, {",5", 0.5},   {"1,", 1.0},
      {"+3", 3.0},       {"0", 0.0},     {"1e-2", 0.01},     {"2,675", 2.675}, {"1234567,89", 1234567.89},
      {"00012", 12.0},   {"1E-400", 0.0},
  };
  for (const auto& c : good) {
    double v = -1;
    EXPECT_TRUE(TryStrToFloat(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
  }
  for (const char* bad : {"", " ", "abc", "1.234,56", "1.5", "1,2,3", "1 000", "1E", "--1", "-", ",", "1E400",
                          "12abc", "R$ 5"}) {
    double v = 7;
    EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
    EXPECT_EQ(v, 7) << bad;
    EXPECT_EQ(StrToFloatDef(bad, -2), -2) << bad;
  }
  try {
    StrToFloat("abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' não é um valor de ponto flutuante válido");
  }
}

TEST(StrToInt, DecimalHexAndErrors) {
  const struct {
    const char* text;
    int64_t value;
  } good[] = {
      {"123", 123},   {"-45", -45},     {" 12", 12},   {"+7", 7},   {"$FF", 255},  {"0x1f", 31},
      {"007", 7},     {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN},
  };
  for (const auto& c : good) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
  for (const char* bad : {"", "abc", "12 ", "1,5", "1.0", "9223372036854775808", "-9223372036854775809", "$",
                          "0x", "- 1", "$G"}) {
    int64_t v = 9;
    EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
    EXPECT_EQ(v, 9);
    EXPECT_EQ(StrToIntDef(bad, -1), -1) << bad;
  }
  try {
    StrToInt("abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' não é um valor inteiro válido");
  }
}

TEST(StrToBool, WordsAndNumbers) {
  EXPECT_TRUE(StrToBool("True"));
  EXPECT_TRUE(StrToBool("TRUE"));
  EXPECT_TRUE(StrToBool("-1"));
  EXPECT_TRUE(StrToBool("2,5"));
  EXPECT_FALSE(StrToBool("false"));
  EXPECT_FALSE(StrToBool("0"));
  bool b;
  EXPECT_FALSE(TryStrToBool("S", b));
  EXPECT_FALSE(TryStrToBool("", b));
  try {
    StrToBool("talvez");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'talvez' não é um valor booleano válido");
  }
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false, true), "False");
}

TEST(Rounding, RoundTruncRoundToSimpleRoundTo) {
  const struct {
    double v;
    int64_t round;
  } r[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}};
  for (const auto& c : r) EXPECT_EQ(Round(c.v), c.round) << c.v;
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_EQ(Trunc(2.7), 2);
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
  EXPECT_EQ(Int(-2.75), -2.0);
  EXPECT_THROW(Round(1e30), EInvalidOp);
  EXPECT_THROW(Trunc(NAN), EInvalidOp);

  const struct {
    double v;
    int digit;
    double roundTo, simple;
  } t[] = {
      {1.235, -2, 1.24, 1.24},      // stored above the tie
      {2.675, -2, 2.67, 2.67},      // stored below the tie
      {0.125, -2, 0.12, 0.13},      // exact tie: banker's vs away from zero
      {0.375, -2, 0.38, 0.38},
      {-0.125, -2, -0.12, -0.13},
      {1234.0, 2, 1200.0, 1200.0},
      {1250.0, 2, 1200.0, 1300.0},
      {1350.0, 2, 1400.0, 1400.0},
      {1.23456789, -4, 1.2346, 1.2346},
      {-7.5, 0, -8.0, -8.0},
      {6.5, 0, 6.0, 7.0},
  };
  for (const auto& c : t) {
    EXPECT_EQ(RoundTo(c.v, c.digit), c.roundTo) << c.v << " " << c.digit;
    EXPECT_EQ(SimpleRoundTo(c.v, c.digit), c.simple) << c.v << " " << c.digit;
  }
  EXPECT_EQ(SimpleRoundTo(1.005), 1.0);  // stored below the tie
  EXPECT_EQ(SimpleRoundTo(2.345), 2.35);  // stored above it
}

}  // namespace
