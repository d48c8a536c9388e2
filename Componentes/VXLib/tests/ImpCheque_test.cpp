#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "ImpCheque.h"
#include "support/pty_device.h"
#include "vcl/eventloop.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/serial.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

const String ESC = "\x1B", CR = "\r";

// A Perto message: STX, text, ETX and the check byte.
size_t QuadroCompleto(const std::string& s) {
  size_t etx = s.find('\x03');
  return etx != std::string::npos && etx + 1 < s.size() ? etx + 2 : 0;
}
String TextoDoQuadro(const String& q) { return Win1252ToUtf8(q.substr(1, q.size() - 3)); }
// The printer's answer: two leading bytes, the status and data, ETX and a check byte.
String RespostaPerto(const String& corpo) { return String("\x06\x02", 2) + corpo + String("\x03\x00", 2); }

class Cheque : public ::testing::Test {
protected:
  void SetUp() override {
    UseVirtualClock(EncodeDate(2024, 3, 5));
    {
      TRegistry reg;
      reg.OpenKey("\\Vozuv\\Portas", true);
      reg.WriteString("COM1", dev.Path());
      reg.WriteString("COM3", dev.Path());
    }
    imp.Banco = "237";
    imp.Valor = 1234.5;
    imp.Favorecido = "José da Silva";
    imp.Cidade = "Blumenau";
    imp.Data = "05/03/2024";
  }
  void TearDown() override { UseWallClock(); }
  // A Perto printer that answers each command with the status the test gives it.
  void Perto(std::function<String(const String& comando)> status) {
    dev.SetFramer(QuadroCompleto);
    dev.SetResponder([status](const std::string& q) {
      String c = TextoDoQuadro(q), s = status(c);
      return s.empty() ? String() : RespostaPerto(s);
    });
    imp.SetModelo(chqPerto);
  }
  std::vector<String> Comandos() {
    std::vector<String> out;
    for (auto& q : dev.Messages()) out.push_back(TextoDoQuadro(q));
    return out;
  }
  vxtest::TempUserDir pasta{"vx_cheque"};
  const String dir_ = pasta.Path();
  vxtest::PtyDevice dev;
  TScriptedUIDriver ui;
  TImpCheque imp;
};

TEST_F(Cheque, EscapeFamiliesWriteTheirCommandsWithTheirWaits) {
  struct Caso {
    TCHQModelos modelo;
    String bytes;
    int64_t esperaMs;
    bool doisStopBits;
  };
  const String favorecido = Utf8ToWin1252("José da Silva");
  const Caso casos[] = {
      {chqChronos,
       ESC + "\xA2" "237" + CR + ESC + "\xA3" "1234,50" + CR + ESC + "\xA0" + favorecido + CR + ESC + "\xA1" "Blumenau" +
           CR + ESC + "\xA4" "05/03/24" + CR + ESC + "\xB0",
       600, false},
      {chqBematech,
       ESC + "\xB1" + ESC + "\xA2" "237" + CR + ESC + "\xA3" "00000000123450" + CR + ESC + "\xA0" + favorecido + CR + ESC +
           "\xA1" "Blumenau" + CR + ESC + "\xA4" "050324" + CR + ESC + "\xB0",
       1600, false},
      {chqElgin,
       ESC + "B237" + CR + ESC + "F" + favorecido + "$" + CR + ESC + "CBlumenau$" + CR + ESC + "D050324" + CR + ESC +
           "V00000000123450" + CR,
       2400, true},
  };
  for (const Caso& c : casos) {
    dev.Clear();
    imp.Favorecido = "José da Silva";
    imp.Cidade = "Blumenau";
    imp.SetModelo(c.modelo);
    int64_t t0 = TickCount();
    imp.ImprimirCheque();
    EXPECT_EQ(TickCount() - t0, c.esperaMs) << c.modelo;
    ASSERT_TRUE(dev.WaitBytes(c.bytes.size())) << c.modelo;
    EXPECT_EQ(dev.Received(), c.bytes) << c.modelo;
    termios t = dev.Settings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
    EXPECT_EQ(bool(t.c_cflag & CSTOPB), c.doisStopBits) << c.modelo;
  }
  EXPECT_TRUE(ui.Shown.empty());
}

TEST_F(Cheque, ElginMarksShortPayeesAndTheyKeepTheMark) {
  imp.SetModelo(chqElgin);
  imp.Favorecido = "ABCDEFGHIJKLMN";  // 14
  imp.Cidade = "ABCDEFGHIJKLMNO";     // 15
  imp.ImprimirCheque();
  EXPECT_EQ(imp.Favorecido, "ABCDEFGHIJKLMN$");
  EXPECT_EQ(imp.Cidade, "ABCDEFGHIJKLMNO");
  ASSERT_TRUE(dev.WaitBytes(40));
  String r = dev.Received();
  EXPECT_NE(r.find(ESC + "FABCDEFGHIJKLMN$" + CR), String::npos);
  EXPECT_NE(r.find(ESC + "CABCDEFGHIJKLMNO" + CR), String::npos);
}

TEST_F(Cheque, ThePortComesFromTheWorkstationSettingAndNoModelSendsNothing) {
  imp.Porta = "COM7";
  imp.ImprimirCheque();  // chqNenhuma
  EXPECT_EQ(imp.Porta, "COM7");
  imp.SetModelo(chqChronos);
  imp.ImprimirCheque();
  EXPECT_EQ(imp.Porta, "COM1");  // no value: COM1
  {
    TRegistry reg;
    reg.OpenKey("\\Vozuv\\Parametros", true);
    reg.WriteInteger("PortaImpCheque", 2);
  }
  imp.ImprimirCheque();
  EXPECT_EQ(imp.PortaImpressora(), "COM3");
  {
    TRegistry reg;
    reg.OpenKey("\\Vozuv\\Parametros", true);
    reg.WriteInteger("PortaImpCheque", 5);  // COM6: nothing behind it
    reg.OpenKey("\\Vozuv\\Portas", true);
    reg.WriteString("COM6", dir_ + "sem-impressora");
  }
  EXPECT_THROW(imp.ImprimirCheque(), ESerialError);
  EXPECT_TRUE(ui.Shown.empty());
}

TEST_F(Cheque, PertoPrintsReadingTheChequeFirst) {
  Perto([](const String& c) { return c == "=" ? String("0002370123000012345601234502200") : String("000"); });
  imp.Favorecido = "  José da Silva ";
  imp.ImprimirCheque();
  EXPECT_EQ(Comandos(), (std::vector<String>{"=", "%JOSÉ DA SILVA", "#BLUMENAU", "!050324", ";0000000123450237"}));
  EXPECT_EQ(dev.Messages()[0], String("\x02=\x03\x3C", 4));  // the check byte: 02 xor 3D xor 03
  EXPECT_EQ(imp.BancoLido, "237");
  EXPECT_EQ(imp.AgenciaLida, "0123");
  EXPECT_EQ(imp.ContaLida, "0000123456");
  EXPECT_EQ(imp.ChequeLido, "012345");
  EXPECT_EQ(imp.CompLida, "022");
  EXPECT_EQ(imp.BarraLida, "2370123000012345601234502200");
  termios t = dev.Settings();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B4800));
  EXPECT_TRUE(ui.Shown.empty());
}

TEST_F(Cheque, PertoCutsTextsAndCentsInsteadOfRounding) {
  struct Caso {
    double valor;
    const char* comando;
  };
  const Caso casos[] = {{1234.567, ";0000000123456237"}, {0.29, ";0000000000029237"}, {100, ";0000000010000237"},
                        {19.999, ";0000000001999237"}};
  Perto([](const String&) { return String("000"); });
  for (const Caso& c : casos) {
    dev.Clear();
    imp.Valor = c.valor;
    imp.ImprimirCheque();
    ASSERT_EQ(Comandos().size(), 5u);
    EXPECT_EQ(Comandos()[4], c.comando) << c.valor;
  }
  dev.Clear();
  imp.Favorecido = String(70, 'a');
  imp.Cidade = "São Bento do Sul";
  imp.ImprimirCheque();
  EXPECT_EQ(Comandos()[1], "%" + String(65, 'A'));
  EXPECT_EQ(Comandos()[2], "#SÃO BENTO DO SU");
}

TEST_F(Cheque, PertoStatusErrorsEjectAndOfferARetry) {
  int valor = 0;
  Perto([&](const String& c) {
    if (c[0] == ';') return String(++valor == 1 ? "009" : "000");
    return String("000");
  });
  ui.Answer(mbOK).Answer(mbYes);
  imp.ImprimirCheque();
  EXPECT_EQ(Comandos(), (std::vector<String>{"=", "%JOSÉ DA SILVA", "#BLUMENAU", "!050324", ";0000000123450237", ">",
                                             "=", "%JOSÉ DA SILVA", "#BLUMENAU", "!050324", ";0000000123450237"}));
  ASSERT_EQ(ui.Shown.size(), 2u);
  EXPECT_EQ(ui.Shown[0].Text, "Problema na impressora de cheque.\rBanco diferente do solicitado.");
  EXPECT_EQ(ui.Shown[0].Caption, "Cheque");
  EXPECT_EQ(ui.Shown[0].Type, mtInformation);
  EXPECT_EQ(ui.Shown[1].Text, "Deseja tentar novamente?");
  EXPECT_EQ(ui.Shown[1].Type, mtConfirmation);
  EXPECT_EQ(ui.Shown[1].Buttons, (std::vector<TMsgDlgBtn>{mbYes, mbNo}));

  // A code outside the table shows the bare first line; No gives up after the eject.
  ui.Clear();
  dev.Clear();
  Perto([](const String& c) { return String(c[0] == '#' ? "099" : "000"); });
  ui.Answer(mbOK).Answer(mbNo);
  imp.ImprimirCheque();
  EXPECT_EQ(Comandos(), (std::vector<String>{"=", "%JOSÉ DA SILVA", "#BLUMENAU", ">"}));
  ASSERT_EQ(ui.Shown.size(), 2u);
  EXPECT_EQ(ui.Shown[0].Text, "Problema na impressora de cheque.\r");
}

TEST_F(Cheque, PertoReadsTheMagneticLineAndASilentPrinterTimesOut) {
  // An answer that repeats the command after the two leading bytes.
  Perto([](const String& c) { return c == "=" ? String("=0003410456000098765400012303512") : String("000"); });
  imp.LerCheque();
  EXPECT_EQ(Comandos(), (std::vector<String>{"=", ">"}));
  EXPECT_EQ(imp.BancoLido, "341");
  EXPECT_EQ(imp.AgenciaLida, "0456");
  EXPECT_EQ(imp.ContaLida, "0000987654");
  EXPECT_EQ(imp.ChequeLido, "000123");
  EXPECT_EQ(imp.CompLida, "035");
  EXPECT_EQ(imp.BarraLida, "34104560000987654000123035" "12");
  EXPECT_TRUE(ui.Shown.empty());

  // Silent: 20 seconds per command, the read fields stay.
  dev.Clear();
  Perto([](const String&) { return String(); });
  ui.Answer(mbOK).Answer(mbNo);
  int64_t t0 = TickCount();
  imp.LerCheque();
  EXPECT_GE(TickCount() - t0, 40000);
  EXPECT_EQ(Comandos(), (std::vector<String>{"=", ">"}));
  ASSERT_EQ(ui.Shown.size(), 3u);  // read failed, retry question, eject failed
  EXPECT_EQ(ui.Shown[0].Text, "Problema na impressora de cheque.\r");
  EXPECT_EQ(ui.Shown[1].Text, "Deseja tentar novamente?");
  EXPECT_EQ(ui.Shown[2].Text, "Problema na impressora de cheque.\r");
  EXPECT_EQ(imp.BancoLido, "341");
}

TEST_F(Cheque, ReadingIsOnlyForPerto) {
  imp.SetModelo(chqChronos);
  imp.LerCheque();
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text, "Leitura não configurada para esta impressora");
  EXPECT_EQ(ui.Last().Caption, "Cheque");
  EXPECT_EQ(ui.Last().Type, mtInformation);
  EXPECT_TRUE(imp.Porta.empty());
  EXPECT_EQ(dev.Received(), "");
}

}  // namespace
