// Numbers and texts for electronic documents.
#include <gtest/gtest.h>

#include "FuncaoFat/FormataNFe.h"

using namespace FuncaoFat;

TEST(FormataNFe, HalfUpRoundingOfTheDecimalText) {
  struct Caso {
    const char* formato;
    double valor;
    const char* esperado;
  } casos[] = {
      {"0.00", 1.005, "1,01"},  {"0.00", 1.004, "1,00"},  {"0.00", 2.675, "2,68"},
      {"0.00", 10, "10,00"},    {"0.00", 125, "125,00"},  // a "5" among the integer digits changes nothing
      {"#,##0.00", 1234567.125, "1.234.567,13"},
      {"0.0000", 0.00015, "0,0002"},
  };
  for (auto& c : casos) EXPECT_EQ(FormatFloatC(c.formato, c.valor), c.esperado) << c.formato << " " << c.valor;
}

TEST(FormataNFe, FixedDecimalsWithAPoint) {
  struct Caso {
    double valor;
    int decimais;
    const char* esperado;
  } casos[] = {
      {1234.5, 2, "1234.50"},          {2.675, 2, "2.68"},          {1.005, 2, "1.01"},
      {5, 0, "5.0"},                   {5, -3, "5.0"},              {0, 2, "0.00"},
      {-1234.5, 2, "-1234.50"},        {-0.1, 3, "-0.100"},         // the minus sign stays
      {1234567.891, 3, "1234567.891"},  // no thousands separators
      {1.00005, 4, "1.0001"},          {12.3456785, 6, "12.345679"}, {0.1, 10, "0.1000000000"},
      {3.14159, 1, "3.1"},             {99.995, 2, "100.00"},
  };
  for (auto& c : casos) EXPECT_EQ(FormataPonto(c.valor, c.decimais), c.esperado) << c.valor << " " << c.decimais;
}

TEST(FormataNFe, TextKeepsOnlyWhatTheDocumentAccepts) {
  struct Caso {
    const char* texto;
    bool numeros;
    const char* esperado;
  } casos[] = {
      {"  isento  ", false, "isento"},   // only the exact upper-case word bypasses the filter
      {"ISENTO", false, "ISENTO"},       {"  ISENTO ", true, "ISENTO"},
      {"Isento", true, ""},
      {"12.345.678/0001-95", true, "12345678000195"},
      {"(11) 3333-4444", true, "1133334444"},
      {"D'Ávila & Filhos", false, "DÁvila & Filhos"},
      {"Rua \"A\"; 1º andar, 2ª sala", false, "Rua A 1 andar, 2 sala"},
      {"linha 1\r\nlinha\t2", false, "linha 1linha2"},
      {"Ïtalo ïtalo", false, "Ïtalo talo"},  // upper-case I with diaeresis stays, the lower-case one goes
      {"AÇÃO ação Ñandú Ýý", false, "AÇÃO ação Ñandú Ýý"},
      {"preço: R$ 10,00 (50%) {a} [b] 1+1-2*3/4|5\\6 #7 @x", false,
       "preço: R$ 10,00 (50%) {a} [b] 1+1-2*3/4|5\\6 #7 @x"},
      {"a~b^c`d´e¨f!g?h=i_j<k>l€mßn", false, "abcdefghijklmn"},
      {"x\xA1y\xC3", false, "xy"},  // stray bytes of broken UTF-8 are dropped
      {"", false, ""},
  };
  for (auto& c : casos) EXPECT_EQ(LimpaCaracterNFe(c.texto, c.numeros), c.esperado) << c.texto;
}

TEST(FormataNFe, EveryAcceptedCharacterSurvivesAndLongTextsAreWhole) {
  const vcl::String todos =
      " 0123456789ABCDEFGHIJLMNOPQRSTUVXZKYWabcdefghijlmnopqrstuvxzkyw"
      "ÁáÂâÀàÃãÄäÉéÊêÈèËëÍíÎîÌìÏÓóÔôÒòÕõÖöÇçÑñÝýÚúÛûÙùÜü(){}[],.:+-/|\\*#%$&@";
  EXPECT_EQ(vcl::Length(todos), 132);
  const vcl::String meio = todos.substr(1);  // the leading blank would be trimmed
  EXPECT_EQ(LimpaCaracterNFe(meio, false), meio);

  vcl::String longo, esperado;
  for (int i = 0; i < 2000; ++i) {
    longo += "Descrição nº " + std::to_string(i) + ";\n";
    esperado += "Descrição n " + std::to_string(i);
  }
  EXPECT_EQ(LimpaCaracterNFe(longo, false), esperado);
}

TEST(FormataNFe, ExportNatures) {
  struct Caso {
    const char* cfop;
    bool exp;
  } casos[] = {
      {"5501", true},  {"6505", true},  {"1501", true},  {"7101", true},  {"3102", true},  {"7", true},
      {"5102", false}, {"6101", false}, {" 5501", false}, {"5501 ", false}, {"5.501", false}, {"", false},
      {"   ", false},  {"5503", false},
  };
  for (auto& c : casos) EXPECT_EQ(NaturezaExp(c.cfop), c.exp) << "\"" << c.cfop << "\"";
}
