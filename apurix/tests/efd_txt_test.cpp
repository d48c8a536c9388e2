#include <gtest/gtest.h>

#include "apurix/efd_txt.h"
#include "efd_teste_util.h"

using namespace apurix;
using namespace efdteste;

namespace {
struct Escritor : TEfdTXTClass {
  Escritor() {
    Delimitador = "|";
    TrimString = true;
    CurMascara = "#0.00";
  }
};
}  // namespace

TEST(EfdFormatadores, TextoTamanhoNuloEAparo) {
  Escritor w;
  struct Caso { const char* v; int size; bool nulo; const char* esperado; };
  const Caso casos[] = {
      {"ABC", 2, false, "|AB"},   {"7", 3, false, "|007"},     {"", 3, false, "|000"},
      {"", 3, true, "|"},         {"   ", 2, true, "|00"},     {"  x  ", 0, false, "|x"},
      {"Ação", 3, false, "|Açã"}, {"ção", 5, false, "|00ção"}, {"C100", 0, false, "|C100"},
  };
  for (const auto& c : casos) EXPECT_EQ(w.LFill(c.v, c.size, c.nulo), c.esperado) << c.v;
}

TEST(EfdFormatadores, DelimitadorOuQuebraDentroDoValorNaoDeslocaCampos) {
  Escritor w;
  for (bool replace : {false, true}) {
    w.ReplaceDelimitador(replace);
    EXPECT_EQ(w.LFill("A|B"), "|AB");
    EXPECT_EQ(w.LFill("linha1\r\nlinha2"), "|linha1  linha2");
  }
}

TEST(EfdFormatadores, MoedaPelaMascara) {
  Escritor w;
  struct Caso { double v; bool nulo; const char* mascara; const char* esperado; };
  const Caso casos[] = {
      {1234.5, false, "", "|1234,50"},   {0, false, "", "|0,00"},          {0, true, "", "|"},
      {0.001, true, "", "|0,00"},        {0.125, false, "", "|0,12"},      {0.135, false, "", "|0,14"},
      {-0.125, false, "", "|-0,12"},     {0.004, false, "", "|0,00"},      {1234567.891, false, "", "|1234567,89"},
      {1.23456, false, "#0.00000", "|1,23460"}, {18, false, "#0.0000", "|18,0000"}, {2.5, false, "#0.000", "|2,500"},
      {-5.5, false, "#0", "|-6"}, {7.5, false, "0", "|8"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(w.LFill(c.v, 0, 2, c.nulo, '0', c.mascara), c.esperado) << c.v << " " << c.mascara;
}

TEST(EfdFormatadores, MoedaSemMascaraEscreveOsDigitos) {
  Escritor w;
  w.CurMascara = "#";
  EXPECT_EQ(w.LFill(12.5, 6, 2), "|001250");
  EXPECT_EQ(w.LFill(0.004, 0, 2, true), "|");   // rounds to 0: empty
  EXPECT_EQ(w.LFill(0.05, 0, 2, true), "|5");
  EXPECT_EQ(w.LFill(3.0, 0, 0), "|3");
  // A number wider than its field is an error, never cut.
  EXPECT_THROW(w.LFill(12345.67, 6, 2), EEfdTXTClassErro);
}

TEST(EfdFormatadores, SeparadorRegionalSoNaMoeda) {
  Escritor w;
  EfdSeparadorDecimalRegional() = '.';
  EXPECT_EQ(w.LFill(1.5, 0), "|1.50");
  EXPECT_EQ(w.DFill(1.5, 2), "|1,50");
  EXPECT_EQ(w.VDFill(TEfdVariant(1.5), 1), "|1,5");
  EfdSeparadorDecimalRegional() = ',';
}

TEST(EfdFormatadores, InteirosEDatas) {
  Escritor w;
  EXPECT_EQ(w.LFill(int64_t(5), 7), "|0000005");
  EXPECT_EQ(w.LFill(int64_t(-5), 3), "|0-5");
  EXPECT_EQ(w.LFill(int64_t(0), 0, true), "|");
  EXPECT_EQ(w.LFill(int64_t(0), 2), "|00");
}

TEST(EfdFormatadores, InteiroMaiorQueOCampoEhErro) {
  Escritor w;
  try {
    w.LFill(int64_t(12345678), 7);
    FAIL();
  } catch (const EEfdTXTClassErro& e) {
    EXPECT_STREQ(e.what(), "O valor numérico \"12345678\" não cabe no campo de 7 posições.");
  }
}

TEST(EfdFormatadores, DatasDFillEVariantes) {
  Escritor w;
  EXPECT_EQ(w.LFill(Data(2023, 1, 1), "ddmmyyyy", true), "|01012023");
  EXPECT_EQ(w.LFill(TDateTime(0), "ddmmyyyy", true), "|");
  EXPECT_EQ(EfdFormatDate("dd/mm/yyyy", Data(2019, 12, 31)), "31/12/2019");
  struct Caso { double v; int dec; bool nulo; const char* esperado; };
  const Caso casos[] = {
      {12.5, 3, false, "|12,500"}, {0.125, 2, false, "|0,13"}, {-0.125, 2, false, "|-0,13"},
      {12.5, 0, false, "|13"},     {0, 3, false, "|0,000"},    {0, 3, true, "|"},
      {2.675, 2, false, "|2,67"},  {1e15, 2, false, "|1000000000000000,00"}, {-0.001, 2, false, "|0,00"},
  };
  for (const auto& c : casos) EXPECT_EQ(w.DFill(c.v, c.dec, c.nulo), c.esperado) << c.v;
  EXPECT_EQ(w.VDFill(TEfdVariant(), 6), "|");
  EXPECT_EQ(w.VDFill(TEfdVariant::Null(), 6), "|");
  EXPECT_EQ(w.VDFill(TEfdVariant(0), 6), "|0,000000");
  EXPECT_EQ(w.VDFill(TEfdVariant("1,5"), 2), "|1,50");
  EXPECT_THROW(w.VDFill(TEfdVariant("abc"), 2), vcl::EConvertError);
  EXPECT_EQ(w.VLFill(TEfdVariant()), "|");
  EXPECT_EQ(w.VLFill(TEfdVariant(0)), "|0,00");
  EXPECT_EQ(w.VLFill(TEfdVariant(Cur(18))), "|18,00");
  try {
    w.VLFill(TEfdVariant("18"));
    FAIL();
  } catch (const EEfdTXTClassErro& e) {
    EXPECT_STREQ(e.what(), "Parâmetro \"Value\" não possui um valor numérico.");
  }
  EXPECT_EQ(w.RFill("ab", 4, ' '), "|ab  ");
  EXPECT_EQ(w.RFill("abcdef", 4, ' '), "|abcd");
}

TEST(EfdBuffer, AddAparaIgnoraVazioEFechaComDelimitador) {
  Escritor w;
  EXPECT_EQ(w.Add("  |0000|x  "), 0);
  EXPECT_EQ(w.Add(" \t "), -1);
  EXPECT_EQ(w.Add("|0990|2", false), 1);
  ASSERT_EQ(w.Conteudo.size(), 2u);
  EXPECT_EQ(w.Conteudo[0], "|0000|x|");
  EXPECT_EQ(w.Conteudo[1], "|0990|2");
}

TEST(EfdBuffer, FatiasDeLinhasAnexadasAoArquivoEmWin1252ComCRLF) {
  PastaTemp tmp;
  Escritor w;
  w.NomeArquivo(tmp / "a.txt");
  w.LinhasBuffer(2);
  w.Add("|0000|Ação €");
  EXPECT_EQ(w.Conteudo.size(), 1u);
  w.Add("|0001|0");  // second line: flush and clear
  EXPECT_TRUE(w.Conteudo.empty());
  w.Add("|0990|3");
  EXPECT_EQ(w.Conteudo.size(), 1u);
  w.WriteBuffer();
  EXPECT_EQ(LeBytes(tmp / "a.txt"), "|0000|A\xE7\xE3o \x80|\r\n|0001|0|\r\n|0990|3|\r\n");
  w.Reset();
  EXPECT_FALSE(std::filesystem::exists(tmp / "a.txt"));
  w.LinhasBuffer(-4);
  EXPECT_EQ(w.LinhasBuffer(), 0);
}

TEST(EfdBuffer, ErrosDeArquivoMantemAsLinhas) {
  Escritor w;
  w.Add("|0000|");
  try {
    w.WriteBuffer();
    FAIL();
  } catch (const EEfdTXTClassErro& e) {
    EXPECT_STREQ(e.what(), "\"NomeArquivo\" não especificado");
  }
  w.NomeArquivo("/pasta/que/nao/existe/a.txt");
  w.LinhasBuffer(10);
  EXPECT_THROW(w.WriteBuffer(), EEfdArquivoErro);
  EXPECT_EQ(w.Conteudo.size(), 1u);
  w.NomeArquivo("");
  EXPECT_THROW(w.LoadFromFile(), EEfdTXTClassErro);
}

TEST(EfdBuffer, CheckSoInformaQuandoHaTratador) {
  Escritor w;
  w.Check(false, "sem tratador");  // dropped
  std::vector<std::string> msgs;
  w.OnError = [&](const String& m) { msgs.push_back(m); };
  w.Check(true, "ok");
  w.Check(false, "Nota %s de %s 100%%", {"12", "SP"});
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0], "Nota 12 de SP 100%");
}
