#include <gtest/gtest.h>

#include <cmath>

#include "Funcoes/Conversoes.h"

using namespace Funcoes;

TEST(Conversoes, ExtensoInPortuguese) {
  struct Case {
    const char* valor;
    const char* extenso;
  } cases[] = {
      {"1234,56", "Um Mil, Duzentos e Trinta e Quatro Reais e Cinquenta e Seis centavos"},
      {"1,00", "Um Real"},
      {"2000000,00", "Dois Milhoes de reais"},
      {"100,00", "Cem Reais"},
      {"12,5", "Doze Reais e Cinco centavos"},  // one decimal: the cents group is 05
      {"0,00", ""},
      {"1001,00", "Um Mil e Um Reais"},
      {"0,01", "Um centavo"},
      {"0,99", "Noventa e Nove centavos"},
      {"2000,00", "Dois Mil reais"},
      {"101,10", "Cento e Um Reais e Dez centavos"},
      {"115,00", "Cento e Quinze Reais"},
      {"1000001,00", "Um Milhao e Um Reais"},
      {"1001000,00", "Um Milhao e Um Mil reais"},
      // the currency once, after the lowest group written
      {"1001000000,00", "Um Bilhao e Um Milhao de reais"},
      {"3002001000,00", "Tres Bilhoes, Dois Milhoes e Um Mil reais"},
      {"7000005000000,00", "Sete Trilhoes e Cinco Milhoes de reais"},
      {"2000000001,00", "Dois Bilhoes e Um Reais"},
      {"1000000,50", "Um Milhao de reais e Cinquenta centavos"},
      {"999999999999999,99",
       "Novecentos e Noventa e Nove Trilhoes, Novecentos e Noventa e Nove Bilhoes, Novecentos e Noventa e "
       "Nove Milhoes, Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais e Noventa e Nove "
       "centavos"},
      {"5", "Cinco Reais"},
  };
  for (const auto& c : cases) EXPECT_EQ(Extenso(c.valor), c.extenso) << c.valor;
  EXPECT_EQ(ExtensoMil("100"), "Cem");
  EXPECT_EQ(ExtensoMil("020"), "Vinte");
  EXPECT_EQ(ExtensoMil("000"), "");
  EXPECT_THROW(Extenso("1.234,56"), vcl::EConvertError);  // a group that is not three digits
  EXPECT_THROW(Extenso("1000000000000000,00"), vcl::EConvertError);  // beyond fifteen integer digits
  // A negative amount is refused in words instead of printing " Reais" on a cheque.
  for (const char* negativo : {"-5,00", "-1234,56", "-0,01", " -2000000,00"}) {
    EXPECT_THROW(Extenso(negativo), vcl::EConvertError) << negativo;
    EXPECT_THROW(ExtensoEsp(negativo), vcl::EConvertError) << negativo;
  }
  try {
    Extenso("-5,00");
  } catch (const vcl::EConvertError& e) {
    EXPECT_EQ(String(e.what()), "Valor negativo não pode ser escrito por extenso: -5,00");
  }
  EXPECT_THROW(ExtensoMil("0-5"), vcl::EConvertError);  // a sign is no digit
}

TEST(Conversoes, ExtensoInSpanish) {
  struct Case {
    const char* valor;
    const char* extenso;
  } cases[] = {
      {"1234,56", "Uno Mil Doiscientos Treinta y Cuatro Con 56/100"},
      {"100,00", "Cien "},  // without cents the units group ends with its blank
      {"5,00", "Cinco "},
      {"0,05", "Con 5/100"},
      {"21,00", "Veintiuno "},
      {"129,30", "Ciento Veintinueve Con 30/100"},
      {"2000000,00", "Dos Millones"},
      {"1000000,00", "Uno millon"},
      {"3040,00", "Tres Mil Cuarenta "},
      {"0,00", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtensoEsp(c.valor), c.extenso) << c.valor;
  EXPECT_EQ(ExtensoMilEsp("100"), "Cien");
  EXPECT_EQ(ExtensoMilEsp("999"), "Novecientos Noventa y Nueve");
}

TEST(Conversoes, NumbersWithoutSeparators) {
  EXPECT_EQ(DeletaPonto("R$ 1.234.567,89"), " 1234567,89");
  EXPECT_EQ(DeletaPonto("1.000 R$ R$"), "1000  R$");  // only the first currency symbol
  EXPECT_DOUBLE_EQ(TiraPonto(1234.567), 1234.57);
  EXPECT_DOUBLE_EQ(TiraPonto(123456.789), 123456.8);  // seven significant digits
  EXPECT_DOUBLE_EQ(TiraPonto(-0.125), -0.13);
  EXPECT_EQ(TiraDecimalStr(12.34), " 1234");
  EXPECT_EQ(TiraDecimalStr(0.5), " 050");
  EXPECT_EQ(TiraPontos("12.345,67-8/9"), "123456789");
  EXPECT_EQ(TiraVirgulas("1,2,3"), "123");
  EXPECT_EQ(SomenteNumeros("(47) 3371-0000 ramal ²"), "4733710000");
}

TEST(Conversoes, TextFunctions) {
  EXPECT_EQ(RemoveAcento("Ação à vista: São João, CONCEIÇÃO, Üeg, ñ, è"), "Acao a vista: Sao Joao, CONCEICAO, Ueg, ñ, è");
  EXPECT_EQ(ZeroE("123", "6"), "000123");
  EXPECT_EQ(ZeroE("1234567", "6"), "1234567");
  EXPECT_EQ(ZeroE("ção", "5"), "00ção");  // characters, not bytes
  EXPECT_THROW(ZeroE("1", "x"), vcl::EConvertError);
  EXPECT_EQ(LeftPad("42", U'0', 5), "00042");
  EXPECT_EQ(LeftPad("123456", U'0', 5), "123456");
  EXPECT_EQ(RightPad("ab", U' ', 4), "ab  ");
  EXPECT_EQ(RightPad("é", U'·', 3), "é··");
  EXPECT_TRUE(TemTexto("123a"));
  EXPECT_FALSE(TemTexto("123áéí"));
  EXPECT_FALSE(TemTexto(""));
  EXPECT_TRUE(ValidaNumerico(U'7'));
  EXPECT_TRUE(ValidaNumerico(8));
  EXPECT_FALSE(ValidaNumerico(U','));
}

TEST(Conversoes, ReplaceHTML) {
  struct Case {
    const char* html;
    const char* texto;
  } cases[] = {
      {"Jo&atilde;o &amp; Concei&ccedil;&atilde;o", "João & Conceição"},
      {"&Aacute;GUA &Eacute; &Ocirc;NIBUS &Uuml; &Ntilde;", "ÁGUA É ÔNIBUS Ü Ñ"},
      {"&AMP;&QUOT;x&quot; &#039;y&#039; &LT;b&gt;", "&\"x\" 'y' <b>"},
      {"&amp;lt;b&amp;gt;", "<b>"},  // decoded twice: the ampersand goes first
      {"&ATILDE;", "&ATILDE;"},      // letters match their exact case only
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceHTML(c.html), c.texto) << c.html;
}

TEST(Conversoes, TruncDecimalCutsInsteadOfRounding) {
  struct Case {
    const char* formato;
    int decimais;
    double valor;
    const char* esperado;
  } cases[] = {
      {"0.00", 2, 2.999, "2,99"},
      {"0.00", 1, 2.999, "2,90"},
      {"0.000", 3, 1.23456, "1,234"},
      {"0.00", 2, 5, "5,00"},
      {"#,##0.00", 2, 1234567.899, "1.234.567,89"},
      {"0.00", 2, -2.999, "-2,99"},
      {"0.00", 0, 2.75, "2,00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncDecimal(c.formato, c.decimais, c.valor), c.esperado) << c.valor;
}

TEST(Conversoes, Arredondar) {
  struct Case {
    double valor;
    int n;
    double esperado;
  } cases[] = {
      {1237, 50, 1250}, {1224, 50, 1200}, {1225, 50, 1250},  // a tie goes up
      {1249.9, 50, 1250}, {1290, 100, 1300}, {1249, 100, 1200}, {1250, 100, 1300},
      {1215, 10, 1210}, {1295, 10, 1300}, {1235, 10, 0},  // nothing ending in 10 or 00 within 10
      {30, 50, 50}, {-1237, 50, -1250},
      {12.9, 0, 12}, {-12.9, 0, -12}, {12.9, -1, 12.9},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Arredondar(c.valor, c.n), c.esperado) << c.valor << " " << c.n;
}

TEST(Conversoes, PegaPosicao) {
  int16_t a = -1, b = -1, c = -1;
  EXPECT_TRUE(PegaPosicao(a, b, c, "10-25;3"));
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 16);
  EXPECT_EQ(c, 3);
  for (const char* ruim : {"10-25", "10;3", "a-25;3", "10-b;3", "10-25;", "", "25;3-10", "1-99999;1"})
    EXPECT_FALSE(PegaPosicao(a, b, c, ruim, "ignorado")) << ruim;
}

TEST(Conversoes, JurosCompostos) {
  EXPECT_DOUBLE_EQ(JurosCompostos(1000, 0.02, 0), 1000);
  EXPECT_NEAR(JurosCompostos(1000, 0.02, 30), 1020, 1e-9);
  EXPECT_NEAR(JurosCompostos(1000, 0.02, 60), 1040.4, 1e-9);
  EXPECT_NEAR(JurosCompostos(1000, 0.02, 15), 1000 * std::sqrt(1.02), 1e-9);
}
