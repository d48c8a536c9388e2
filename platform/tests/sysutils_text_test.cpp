// Text functions (characters, 1-based), case mapping and the Windows-1252 code page.
#include <gtest/gtest.h>

#include <string>

#include "vcl/sysutils.h"

using namespace vcl;

namespace {

TEST(Text, PositionsCountCharacters) {
  EXPECT_EQ(Length(""), 0);
  EXPECT_EQ(Length("ação"), 4);
  EXPECT_EQ(Length("€uro"), 4);
  EXPECT_EQ(Length("abc"), 3);
  EXPECT_EQ(Length("a\x80\xE7" "b"), 4);  // malformed bytes count one each, as Copy walks them
  EXPECT_EQ(Copy("a\x80\xE7" "b", 3, 2), "\xE7" "b");

  const struct {
    const char* s;
    int index, count;
    const char* expected;
  } copies[] = {
      {"ação", 2, 2, "çã"}, {"ação", 1, 100, "ação"}, {"abc", 0, 2, "ab"}, {"abc", -5, 1, "a"},
      {"abc", 3, 10, "c"},   {"abc", 4, 1, ""},        {"abc", 2, 0, ""},   {"abc", 2, -1, ""},
      {"ÁÉÍ", 3, 1, "Í"},    {"", 1, 1, ""},
  };
  for (const auto& c : copies) EXPECT_EQ(Copy(c.s, c.index, c.count), c.expected) << c.s << " " << c.index;

  EXPECT_EQ(Pos("ã", "ação"), 3);
  EXPECT_EQ(Pos("o", "ação"), 4);
  EXPECT_EQ(Pos("a", "banana", 3), 4);
  EXPECT_EQ(Pos("ç", "çaç", 2), 3);
  EXPECT_EQ(Pos("x", "banana"), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_EQ(Pos("a", "abc", 0), 0);
  EXPECT_EQ(Pos("a", "abc", 4), 0);

  EXPECT_EQ(Delete("ação", 2, 2), "ao");
  EXPECT_EQ(Delete("abc", 0, 1), "abc");
  EXPECT_EQ(Delete("abc", 4, 1), "abc");
  EXPECT_EQ(Delete("abc", 2, 99), "a");
  EXPECT_EQ(Insert("X", "ação", 3), "açXão");
  EXPECT_EQ(Insert("X", "abc", 0), "Xabc");
  EXPECT_EQ(Insert("X", "abc", 9), "abcX");

  EXPECT_EQ(StringOfChar('0', 3), "000");
  EXPECT_EQ(StringOfChar(U'é', 2), "éé");
  EXPECT_EQ(StringOfChar('x', -1), "");
  EXPECT_EQ(PadLeft("ação", 6, '0'), "00ação");
  EXPECT_EQ(PadRight("ação", 6), "ação  ");
  EXPECT_EQ(PadLeft("abcdef", 3), "abcdef");
}

TEST(Text, TrimCaseAndCompare) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim("ção "), "ção");

  EXPECT_EQ(UpperCase("ação x"), "AçãO X");
  EXPECT_EQ(LowerCase("AÇÃO X"), "aÇÃo x");
  EXPECT_EQ(AnsiUpperCase("ação é ü ñ ÿ œ š ž"), "AÇÃO É Ü Ñ Ÿ Œ Š Ž");
  EXPECT_EQ(AnsiLowerCase("AÇÃO É Ü Ñ Ÿ Œ Š Ž"), "ação é ü ñ ÿ œ š ž");
  EXPECT_EQ(AnsiUpperCase("ß ÷ 1"), "ß ÷ 1");

  EXPECT_TRUE(SameText("Abc", "aBC"));
  EXPECT_FALSE(SameText("ação", "AÇÃO"));  // ASCII only
  EXPECT_LT(CompareText("abc", "ABD"), 0);
  EXPECT_GT(CompareText("abcd", "ABC"), 0);
  EXPECT_EQ(CompareText("X", "x"), 0);
  EXPECT_EQ(AnsiCompareText("ação", "AÇÃO"), 0);
  EXPECT_GT(AnsiCompareText("ação", "acao"), 0);   // accents weigh after letters
  EXPECT_LT(AnsiCompareText("ação", "acaz"), 0);
  EXPECT_LT(AnsiCompareText("Éa", "eb"), 0);
  EXPECT_LT(AnsiCompareText("ab", "abc"), 0);
  EXPECT_TRUE(AnsiSameText("Ação", "AÇÃO"));
  EXPECT_FALSE(AnsiSameText("Ação", "ACAO"));
}

TEST(Text, ReplaceQuoteNumbersAndSplit) {
  EXPECT_EQ(StringReplace("a.b.c", ".", ","), "a,b,c");
  EXPECT_EQ(StringReplace("a.b.c", ".", ",", false), "a,b.c");
  EXPECT_EQ(StringReplace("Ação AÇÃO", "ação", "x", true, true), "x x");
  EXPECT_EQ(StringReplace("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(StringReplace("abc", "", "x"), "abc");
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(QuotedStr(""), "''");
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(0x1ABCD, 2), "1ABCD");
  EXPECT_EQ(SplitString("1501,2501,,5501", ","), (std::vector<String>{"1501", "2501", "", "5501"}));
  EXPECT_EQ(SplitString("a<>b", "<>"), (std::vector<String>{"a", "b"}));
  EXPECT_TRUE(SplitString("", ",").empty());
}

TEST(Win1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  const String utf8 = Win1252ToUtf8(all);
  EXPECT_EQ(Utf8ToWin1252(utf8), all);
  EXPECT_EQ(Length(utf8), 256);
}

TEST(Win1252, CodePageTable) {
  const struct {
    const char* utf8;
    unsigned char byte;
  } table[] = {
      {"€", 0x80}, {"‚", 0x82}, {"ƒ", 0x83}, {"„", 0x84}, {"…", 0x85}, {"†", 0x86}, {"‡", 0x87},
      {"ˆ", 0x88}, {"‰", 0x89}, {"Š", 0x8A}, {"‹", 0x8B}, {"Œ", 0x8C}, {"Ž", 0x8E}, {"‘", 0x91},
      {"’", 0x92}, {"“", 0x93}, {"”", 0x94}, {"•", 0x95}, {"–", 0x96}, {"—", 0x97}, {"˜", 0x98},
      {"™", 0x99}, {"š", 0x9A}, {"›", 0x9B}, {"œ", 0x9C}, {"ž", 0x9E}, {"Ÿ", 0x9F}, {"\u00A0", 0xA0},
      {"ª", 0xAA}, {"º", 0xBA}, {"À", 0xC0}, {"Ç", 0xC7}, {"ã", 0xE3}, {"ÿ", 0xFF},
  };
  for (const auto& t : table) {
    EXPECT_EQ(Utf8ToWin1252(t.utf8), std::string(1, char(t.byte))) << t.utf8;
    EXPECT_EQ(Win1252ToUtf8(std::string(1, char(t.byte))), t.utf8) << int(t.byte);
  }
  EXPECT_EQ(Utf8ToWin1252("Ação nº 5"), "A\xE7\xE3o n\xBA 5");
  // characters outside the code page and malformed bytes
  EXPECT_EQ(Utf8ToWin1252("中文 ā"), "?? ?");
  EXPECT_EQ(Utf8ToWin1252("a\xC3"), "a?");
  EXPECT_EQ(Utf8ToWin1252("\xE7\xE3"), "??");
  EXPECT_EQ(Utf8ToWin1252("\xF0\x9F\x98\x80!"), "?!");
}

TEST(Text, RemoveAcentos) {
  EXPECT_EQ(RemoveAcentos("Ação à vista, pão, órgão, Über, ñandu, ÿ, Ç"), "Acao a vista, pao, orgao, Uber, nandu, y, C");
  EXPECT_EQ(RemoveAcentos("nº 5 ª €"), "nº 5 ª €");
}

}  // namespace
