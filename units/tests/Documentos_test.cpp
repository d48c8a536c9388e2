#include <gtest/gtest.h>

#include "Funcoes/Documentos.h"

using namespace Funcoes;

TEST(Documentos, LimpaCpfCnpjKeepsDigitsAndTheLettersOfIsento) {
  EXPECT_EQ(LimpaCpfCnpj("111.444.777-35"), "11144477735");
  EXPECT_EQ(LimpaCpfCnpj("11.222.333/0001-81"), "11222333000181");
  EXPECT_EQ(LimpaCpfCnpj("ISENTO"), "ISENTO");
  EXPECT_EQ(LimpaCpfCnpj(" Isento x"), "I");  // lower-case letters go
  EXPECT_EQ(LimpaCpfCnpj("ção"), "");
}

TEST(Documentos, CpfAndCnpj) {
  struct Case {
    const char* texto;
    bool valido;
  } cpfs[] = {
      {"111.444.777-35", true},  {"11144477735", true},     {"529.982.247-25", true},
      {"111.444.777-36", false}, {"111.444.777-53", false}, {"111.111.111-11", true},  // repeated digits pass
      {"000.000.000-00", false}, {"00000000000", false},    {"   .   .   -  ", false},
      {"", false},               {"1114447773", false},     {"111444777350", false},
      {"ISENTO", false},         {"111.444.777-3E", false},
  };
  for (const auto& c : cpfs) EXPECT_EQ(VerCpf(c.texto), c.valido) << c.texto;

  Case cnpjs[] = {
      {"11.222.333/0001-81", true},  {"11222333000181", true},   {"45.723.174/0001-10", true},
      {"11.222.333/0001-82", false}, {"00.000.000/0000-00", false}, {"  .   .   /    -", false},
      {"", false},                   {"1122233300018", false},   {"11.222.333/0001-8I", false},
  };
  for (const auto& c : cnpjs) EXPECT_EQ(VerCgc(c.texto), c.valido) << c.texto;
}

TEST(Documentos, InscricaoEstadualOfEveryState) {
  struct Case {
    const char* inscricao;
    const char* uf;
    bool valida;
  } cases[] = {
      {"01.004.823/001-12", "AC", true},   {"01.004.823/001-13", "AC", false},
      {"0100482300112", "AC", true},       {"010048230011", "AC", false},
      {"240000048", "AL", true},           {"250000048", "AL", false},
      {"999999990", "AM", true},           {"999999991", "AM", false},
      {"000000019", "AM", true},  // sum below 11: the last digit of 11 - sum
      {"030123459", "AP", true},           {"030170007", "AP", true},
      {"030170011", "AP", true},           {"030170071", "AP", true},  // 11 gives d = 1 after 3017000
      {"030000020", "AP", true},           {"030190225", "AP", true},
      {"030190231", "AP", true},           {"040123459", "AP", false},
      {"123456-63", "BA", true},           {"612345-57", "BA", true},
      {"123456-36", "BA", false},          {"06000001-5", "CE", true},
      // BA's 9-digit form: the second digit picks the modulus (10 for 0-5 and 8, else 11)
      {"1234567-48", "BA", true},          {"1234567-84", "BA", false},
      {"1000003-06", "BA", true},          {"1623456-51", "BA", true},  // modulus 11
      {"1623456-15", "BA", false},         {"6034567-72", "BA", true},  // first digit 6, modulus 10
      {"6034567-73", "BA", false},         {"12345678-9", "BA", false},  // 10 digits
      {"06000001-6", "CE", false},         {"07300001001-09", "DF", true},
      {"08300001001-09", "DF", false},     {"999999990", "ES", true},
      {"10.987.654-7", "GO", true},        {"101031051", "GO", true},  // r = 1 inside the band
      {"101199971", "GO", true},           {"101200030", "GO", true},  // r = 1 at the band's end: 0
      {"101031050", "GO", false},          {"20.987.654-7", "GO", false},
      {"12000038-5", "MA", true},          {"13000038-5", "MA", false},
      {"0013000004", "MT", true},          {"013000004", "MT", true},  // nine digits: leading zero
      {"13000004", "MT", true},            {"00130000019", "MT", false},  // eleven characters
      {"", "MT", true},                    {"28000000-6", "MS", true},
      {"062.307.904/0081", "MG", true},    {"062.307.904/0082", "MG", false},
      {"15-999999-5", "PA", true},         {"16-999999-5", "PA", false},
      {"06000001-5", "PB", true},          {"123.45678-50", "PR", true},
      {"123.45678-51", "PR", false},       {"0321418-40", "PE", true},
      {"18.1.001.0000004-9", "PE", true},  {"18.1.001.0000004-8", "PE", false},
      {"012345679", "PI", true},           {"99.999.99-3", "RJ", true},
      {"99.999.99-4", "RJ", false},        {"20.040.040-1", "RN", true},
      {"21.040.040-1", "RN", false},       {"101.62521-3", "RO", true},
      // RN's 10-digit form: weights 10..2 over digits 1-9
      {"20.0.040.040-0", "RN", true},      {"20.0.040.040-1", "RN", false},
      {"20.1.234.567-0", "RN", true},      {"21.0.040.040-0", "RN", false},
      {"20.040.040-0", "RN", false},       {"20.0.040.040-00", "RN", false},
      {"0000000062521-3", "RO", true},     {"101.62521-4", "RO", false},
      {"24006628-1", "RR", true},          {"24006628-2", "RR", false},
      {"224/3658792", "RS", true},         {"000/0000000", "RS", false},  // region 0 is outside 1-467
      {"468/0000000", "RS", false},        {"251.040.852", "SC", true},
      {"27123456-3", "SE", true},          {"110.042.490.114", "SP", true},
      {"110.042.490.115", "SP", false},    {"P-01100424.3/002", "SP", true},
      {"P-01100424.4/002", "SP", false},   {"01100424P3002", "SP", false},  // P only first
      {"P-01100424.3/00P", "SP", false},   {"29.01.022783-6", "TO", true},
      {"29.01.022783-7", "TO", false},     {"29022783-6", "TO", false},  // digits 3-4 "02": 11-char form
      {"29992783-?", "TO", false},         {"29552783-8", "TO", true},
      {"P06000001-5", "CE", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidaInscricao(c.inscricao, c.uf), c.valida) << c.inscricao << " " << c.uf;
}

TEST(Documentos, IsentoAndEmptyRegistrations) {
  for (const char* uf : {"AC", "SP", "MT", "XX", ""}) {
    EXPECT_TRUE(ValidaInscricao("ISENTO", uf)) << uf;
    EXPECT_TRUE(ValidaInscricao(" ISENTO ", uf)) << uf;
    // "isento" holds no digit: as empty as "" and so valid only for MT.
    EXPECT_EQ(ValidaInscricao("isento", uf), String(uf) == "MT") << uf;
  }
  for (const char* uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MS", "MG", "PA", "PB",
                         "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO", "XX"})
    EXPECT_FALSE(ValidaInscricao("", uf)) << uf;
  EXPECT_FALSE(ValidaInscricao("110042490114", "sp"));  // state codes are upper case
}

TEST(Documentos, CalcDigAndDigito) {
  struct Case {
    const char* digitos;
    bool p;
    const char* esperado;
  } cases[] = {
      {"261533", false, "2615339"},  // 3*2+3*3+5*4+1*5+6*6+2*7 = 90, 11 - 90 mod 11 = 9
      {"0", false, "00"},            // sum 0: D = 11 becomes "0", one character
      {"6", true, "6P"},             // 6 * 2 = 12, D = 10: "P" with the switch
      {"6", false, "60"},
      {"5", true, "51"},
      {"12345678", false, "123456785"},  // weights 2..7 then 2, 3 again
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcDig(c.digitos, c.p), c.esperado) << c.digitos;
  }
  EXPECT_TRUE(Digito("60"));  // D = 10 counts as 0
  EXPECT_FALSE(Digito("6P"));
  EXPECT_TRUE(Digito("2615339"));
  EXPECT_FALSE(Digito("2615338"));
  EXPECT_TRUE(Digito("00"));
  EXPECT_THROW(CalcDig("12a", false), vcl::EConvertError);
  EXPECT_THROW(Digito("1a23"), vcl::EConvertError);
}
