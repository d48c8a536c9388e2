#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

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
  using TEfdTXTClass::Abre;
  using TEfdTXTClass::M;
  using TEfdTXTClass::Mq;
};
Currency Raw(int64_t r) { return Currency::FromRaw(r); }
}  // namespace

// Money written from the raw value must match the text of the value read back as a double.
TEST(EfdLinha, MoedaIgualAoFormatadorEmTodasAsMascaras) {
  Escritor w;
  const int64_t brutos[] = {0,       1,          -1,         49,          50,          150,         250,
                            -50,     -150,       12345,      -12345,      999950,      1000000,     -999999,
                            1855700, 9999999999, (int64_t(1) << 50) - 1, (int64_t(1) << 50) + 12345,
                            -(int64_t(1) << 52) - 7};
  const char* mascaras[] = {"#0.00", "#0.0000", "#0", "0", "#.##", "000.0#", "#0.000000", "#", ""};
  for (const char* m : mascaras) {
    w.CurMascara = m;
    for (int64_t r : brutos)
      for (bool nulo : {false, true}) {
        String l = (nulo ? w.Abre("X").Mq(Raw(r)) : w.Abre("X").M(Raw(r))).Texto();
        EXPECT_EQ(l, "|X" + (nulo ? w.Mq(Raw(r)) : w.M(Raw(r)))) << m << " " << r << " " << nulo;
      }
  }
}

// Two fixed decimals with zero or one integer zero take their own path: ties, signs and carries.
TEST(EfdLinha, MoedaDuasCasasIgualAoFormatador) {
  Escritor w;
  const int64_t brutos[] = {0,    49,    50,     -50,    51,       -51,       150,      -150,     250,
                            -250, 9950,  -9950,  10050,  999950,   -999950,   9999500,  123456789,
                            -1,   -49,   100000, -100000, (int64_t(1) << 50) - 1, -(int64_t(1) << 50) + 1};
  for (const char* m : {"#0.00", "#.00", "0.00", "#,##0.00"}) {
    w.CurMascara = m;
    for (int64_t r : brutos)
      for (bool nulo : {false, true}) {
        String l = (nulo ? w.Abre("X").Mq(Raw(r)) : w.Abre("X").M(Raw(r))).Texto();
        EXPECT_EQ(l, "|X" + (nulo ? w.Mq(Raw(r)) : w.M(Raw(r)))) << m << " " << r << " " << nulo;
      }
  }
}

TEST(EfdLinha, CamposIguaisAosFormatadoresEMascaraTrocadaEntreLinhas) {
  Escritor w;
  TEfdLinha& l = w.Abre("C170");
  l.T(" a|b\r\nc ").T("7", 3).Tq("").Tq("ABCDE", 2).I(-42).Iq(0).Iq(7, 3).Dt(0).Dt(EfdEncodeDate(2023, 1, 10));
  l.Mk(1.23456, TEfdMascara("#0.00000"), 4, false).Mk(0, TEfdMascara("#0.000"), 3, true);
  l.Mk(2.5, TEfdMascara("#"), 2, false).F(2.675, 2).Fq(0, 3).V(TEfdVariant(), 2).V(TEfdVariant(1.5), 1);
  const String esperado = w.LFill("C170") + w.LFill(" a|b\r\nc ") + w.LFill("7", 3) + w.LFill("", 0, true) +
                          w.LFill("ABCDE", 2, true) + w.LFill(int64_t(-42)) + w.LFill(int64_t(0), 0, true) +
                          w.LFill(int64_t(7), 3, true) + w.LFill(TDateTime(0), "ddmmyyyy", true) +
                          w.LFill(EfdEncodeDate(2023, 1, 10), "ddmmyyyy", true) +
                          w.LFill(1.23456, 0, 4, false, '0', "#0.00000") + w.LFill(0.0, 0, 3, true, '0', "#0.000") +
                          w.LFill(2.5, 0, 2, false, '0', "#") + w.DFill(2.675, 2) + w.DFill(0, 3, true) +
                          w.VDFill(TEfdVariant(), 2) + w.VDFill(TEfdVariant(1.5), 1);
  EXPECT_EQ(l.Texto(), esperado);
  EXPECT_EQ(l.Texto(), "|C170|ab  c|007||AB|-42||007||10012023|1,23460||250|2,67|||1,5");
  // The money mask is taken again when a line starts.
  EXPECT_EQ(w.Abre("C190").M(Raw(12345)).Texto(), "|C190|1,23");
  w.CurMascara = "#0.0000";
  EXPECT_EQ(w.Abre("C190").M(Raw(12345)).Texto(), "|C190|1,2345");
}

TEST(EfdLinha, MascaraArredondaParaOParEDescartaZerosFinais) {
  struct Caso { int64_t raw; const char* mascara; const char* esperado; };
  const Caso casos[] = {
      {150, "#0.00", "0,02"},     {250, "#0.00", "0,02"},   {-40, "#0.00", "0,00"},   {-50, "#0.00", "0,00"}, {-51, "#0.00", "-0,01"},
      {0, "#.##", "0"},           {12000, "#.##", "1,2"},   {12000, "000.0#", "001,2"}, {10000, "#.##", "1"},
      {123456, "#0.000000", "12,345600"}, {5000, "#0", "0"}, {15000, "#0", "2"},      {-15000, "0", "-2"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TEfdTXTClass::FormataMascara(Raw(c.raw), c.mascara, ','), c.esperado) << c.raw << " " << c.mascara;
}

TEST(EfdLinha, FatiasReaproveitadasGravamOsMesmosBytes) {
  PastaTemp tmp;
  Escritor w;
  w.NomeArquivo(tmp / "b.txt");
  w.LinhasBuffer(2);
  const char* linhas[] = {"|0000|curta", "|0150|uma linha bem mais longa que a anterior, com Ação €",
                          "|0190|x", "|0200|12345678ç", "|0990|5"};
  std::string esperado;
  for (const char* l : linhas) {
    w.Add(l);
    esperado += EfdUtf8ParaWin1252(l) + "|\r\n";
  }
  w.WriteBuffer();
  EXPECT_EQ(LeBytes(tmp / "b.txt"), esperado);
  EXPECT_EQ(EfdUtf8ParaWin1252("12345678ç€\xE2"), "12345678\xE7\x80?");
}

// Every field of the builder against its formatter, with and without trimming, for delimiters of
// one character (the builder's own paths, a blank one included) and of two (the formatters').
TEST(EfdLinha, CamposIguaisAosFormatadoresComQualquerDelimitador) {
  const char* textos[] = {"", "a", " a ", "abc", "12345678", "123456789012345678", "ação", " çé ",
                          "a|b", "x\ty", "\tz", "l1\r\nl2", "0123456789abcdef0123", "  "};
  const int tamanhos[] = {0, 1, 3, 8, 17};
  const int64_t inteiros[] = {0, 7, -42, 1234567890123};
  const int64_t brutos[] = {0, 1, -1, 50, -150, 12345, 999950, 1855700, -999999, (int64_t(1) << 50) + 3};
  const double reais[] = {0, 1.23456, -2.5, 12.00005, 1e15};
  const char* mascaras[] = {"#0.00", "#0.0000", "#.##", "000.0#", "#0.00000", "#0", "#"};
  for (const char* delim : {"|", "\t", ";;"})
    for (bool apara : {false, true})
      for (const char* cur : {"#0.00", "#0.000", "#.##", "#"}) {
        Escritor w;
        w.Delimitador = delim;
        w.TrimString = apara;
        w.CurMascara = cur;
        const std::string ctx = std::string("delim=") + delim + " apara=" + (apara ? "1" : "0") + " mask=" + cur;
        for (const char* t : textos)
          for (int n : tamanhos)
            for (bool nulo : {false, true}) {
              TEfdLinha& l = w.Abre("X");
              nulo ? l.Tq(t, n) : l.T(t, n);
              EXPECT_EQ(l.Texto(), w.LFill("X") + w.LFill(t, n, nulo)) << ctx << " [" << t << "] " << n;
            }
        for (int64_t i : inteiros)
          for (int n : {0, 3, 15})
            for (bool nulo : {false, true}) {
              if (n == 3 && (i > 999 || i < -99)) continue;  // too wide: the error is tested elsewhere
              TEfdLinha& l = w.Abre("X");
              nulo ? l.Iq(i, n) : l.I(i, n);
              EXPECT_EQ(l.Texto(), w.LFill("X") + w.LFill(i, n, nulo)) << ctx << " " << i << " " << n;
            }
        for (int64_t r : brutos)
          for (bool nulo : {false, true}) {
            String l = (nulo ? w.Abre("X").Mq(Raw(r)) : w.Abre("X").M(Raw(r))).Texto();
            EXPECT_EQ(l, w.LFill("X") + (nulo ? w.Mq(Raw(r)) : w.M(Raw(r)))) << ctx << " " << r;
          }
        for (double v : reais)
          for (const char* m : mascaras)
            for (bool nulo : {false, true}) {
              if (v > 1e14 && std::string_view(m) != "#") {  // beyond money: both report it
                EXPECT_THROW(w.Abre("X").Mk(v, TEfdMascara(m), 4, nulo), EEfdTXTClassErro);
                EXPECT_THROW(w.LFill(v, 0, 4, nulo, '0', m), EEfdTXTClassErro);
                continue;
              }
              String l = w.Abre("X").Mk(v, TEfdMascara(m), 4, nulo).Texto();
              EXPECT_EQ(l, w.LFill("X") + w.LFill(v, 0, 4, nulo, '0', m)) << ctx << " " << v << " " << m;
            }
      }
}

// A built line handed over without a copy is stored as Add would store it, trimming included.
TEST(EfdLinha, LinhaEntregueIgualAoAdd) {
  for (const char* delim : {"|", "\t"})
    for (bool apara : {false, true}) {
      Escritor a, b;
      for (Escritor* w : {&a, &b}) {
        w->Delimitador = delim;
        w->TrimString = apara;
      }
      const char* campos[] = {"", "x", " y ", "ç"};
      for (const char* c : campos) {
        String& l = a.Abre("").T(c).Texto();
        const String copia = l;
        EXPECT_EQ(a.AddLinha(l), b.Add(copia));
        EXPECT_TRUE(l.empty());
        String vazia;
        EXPECT_EQ(a.AddLinha(vazia), b.Add(vazia));
      }
      EXPECT_EQ(a.Conteudo, b.Conteudo) << delim << " " << apara;
    }
}
