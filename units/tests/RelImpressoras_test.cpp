// Printers (the system's print queues through a fake "lpstat" on PATH), the regional-settings check
// and the average character size.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "Funcoes/Relatorios.h"
#include "vcl/clock.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class ImpressorasTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* t = std::getenv("TMPDIR");
    dir = IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + "vx_impressoras_test/";
    DeleteDir();
    ForceDirectories(dir + "bin");
    SetUserDir(dir);
    const char* p = std::getenv("PATH");
    path = p ? p : "";
    setenv("PATH", (dir + "bin:" + path).c_str(), 1);
    Printer().SetDeviceName("");
  }
  void TearDown() override {
    setenv("PATH", path.c_str(), 1);
    SetUserDir("");
    Printer().SetDeviceName("");
    DeleteDir();
  }
  void DeleteDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // The fake answers -e with the queues and -d with the default line; it fails on anything else.
  void FakeLpstat(const String& filas, const String& padrao, int saida = 0) {
    const String f = dir + "bin/lpstat";
    WriteFileBytes(f, "#!/bin/sh\n"
                      "case \"$1\" in\n"
                      "  -e) printf '" + filas + "' ;;\n"
                      "  -d) printf '" + padrao + "' ;;\n"
                      "  *) exit 2 ;;\n"
                      "esac\n"
                      "exit " + IntToStr(saida) + "\n");
    chmod(f.c_str(), 0755);
  }
  void GravaImpPadrao(const String& v) {
    TRegistry reg;
    reg.RootKey = HKEY_CURRENT_USER;
    ASSERT_TRUE(reg.OpenKey("Vozuv\\Parametros", true));
    reg.WriteString("ImpPadrao", v);
  }
  static TScriptedUIDriver::TModalScript Escolhe(const String& fila, const String& botao, std::vector<String>* vistas) {
    return [=](TCustomForm& f) {
      EXPECT_EQ(f.Caption(), "Imprimir");
      auto* cb = dynamic_cast<TComboBox*>(f.FindComponent("cbImpressora"));
      ASSERT_NE(cb, nullptr);
      if (vistas) {
        vistas->clear();
        for (int i = 0; i < cb->Items().Count(); ++i) vistas->push_back(cb->Items()[i]);
        vistas->push_back("selecionada: " + cb->Text());
      }
      if (!fila.empty()) cb->SetItemIndex(cb->Items().IndexOf(fila));
      UserClick(dynamic_cast<TControl*>(f.FindComponent(botao)));
    };
  }
  String dir, path;
};

}  // namespace

TEST_F(ImpressorasTest, QueuesAndTheSystemDefaultComeFromLpstat) {
  FakeLpstat("Expedicao\\nHP_Escritorio\\n\\nEpson_LX300\\n", "system default destination: HP_Escritorio\\n");
  EXPECT_EQ(Printer().Printers(), (std::vector<String>{"Expedicao", "HP_Escritorio", "Epson_LX300"}));
  EXPECT_EQ(Printer().DefaultPrinter(), "HP_Escritorio");
  EXPECT_EQ(Printer().DeviceName(), "HP_Escritorio");
  FakeLpstat("", "no system default destination\\n");
  EXPECT_TRUE(Printer().Printers().empty());
  EXPECT_EQ(Printer().DefaultPrinter(), "");
  // A failing lpstat, or none at all, gives no queues and no default.
  FakeLpstat("Fila\\n", "system default destination: Fila\\n", 1);
  EXPECT_TRUE(Printer().Printers().empty());
  EXPECT_EQ(Printer().DefaultPrinter(), "");
  DeleteFile(dir + "bin/lpstat");
  setenv("PATH", (dir + "bin").c_str(), 1);
  EXPECT_TRUE(Printer().Printers().empty());
  EXPECT_EQ(Printer().DeviceName(), "");
}

TEST_F(ImpressorasTest, ImpressoraPadraoReadsTheRegistryBeforeTheCurrentPrinter) {
  FakeLpstat("Expedicao\\nHP_Escritorio\\n", "system default destination: HP_Escritorio\\n");
  struct Caso {
    const char* valor;  // nullptr: value not written
    const char* esperado;
  } casos[] = {
      {nullptr, "HP_Escritorio"},   {"Nenhuma", "HP_Escritorio"},       {"   ", "HP_Escritorio"},
      {"", "HP_Escritorio"},        {"Expedicao", "Expedicao"},
      {"nenhuma", "nenhuma"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor ? c.valor : "(ausente)");
    DeleteFile(dir + "Registro.ini");
    if (c.valor) GravaImpPadrao(c.valor);
    EXPECT_EQ(Funcoes::ImpressoraPadrao(), c.esperado);
  }
  // The current printer is the one the application selected.
  GravaImpPadrao("Nenhuma");
  Printer().SetDeviceName("Expedicao");
  EXPECT_EQ(Funcoes::ImpressoraPadrao(), "Expedicao");
}

TEST_F(ImpressorasTest, SelecionaImpressoraSelectsTheQueueOrAbortsSilently) {
  FakeLpstat("Expedicao\\nHP_Escritorio\\n", "system default destination: HP_Escritorio\\n");
  TScriptedUIDriver ui;
  std::vector<String> vistas;
  String nome = "antes";
  ui.AnswerModal(Escolhe("Expedicao", "btOk", &vistas));
  Funcoes::SelecionaImpressora(nome);
  EXPECT_EQ(vistas, (std::vector<String>{"Expedicao", "HP_Escritorio", "selecionada: HP_Escritorio"}));
  EXPECT_EQ(nome, "Expedicao");
  EXPECT_EQ(Printer().DeviceName(), "Expedicao");
  // Reports printed afterwards go to the chosen queue.
  TprPrintJob job;
  const TprReportServices saved = ReportServices();
  ReportServices().Print = [&](const TprPrintJob& j) { job = j; };
  TprTxReport rep;
  rep.LoadTemplate("report text\nband summary\n  memo col=0 text=\"x\"\n");
  ASSERT_TRUE(rep.PrepareReport());
  rep.PrintPreparedReport();
  ReportServices() = saved;
  EXPECT_EQ(job.PrinterName, "Expedicao");

  // Cancelled: the silent abort, nothing changes.
  ui.AnswerModal(Escolhe("HP_Escritorio", "btCancelar", &vistas));
  nome = "antes";
  EXPECT_THROW(Funcoes::SelecionaImpressora(nome), EAbort);
  EXPECT_EQ(vistas.back(), "selecionada: Expedicao");
  EXPECT_EQ(nome, "antes");
  EXPECT_EQ(Printer().DeviceName(), "Expedicao");
  EXPECT_TRUE(ui.Shown.size() == 2 && ui.Pending() == 0);
}

TEST(RelFormatos, VerificaFormatosShowsEachFailedCheck) {
  SetClockSource([] { return EncodeDate(2024, 3, 5) + 0.5; });
  const TFormatSettings saved = FormatSettings();
  const String kData = "O formato de data deve ser DD/MM/YYYY.";
  const String kSep = "O caracter separador de números deve der \",\".";
  struct Caso {
    const char* data;
    char decimal;
    std::vector<String> msgs;
  } casos[] = {
      {"dd/mm/yyyy", ',', {}},
      {"d/m/yy", ',', {kData}},           // "5/3/24"
      {"dd/mm/yy", ',', {kData}},         // 8 characters
      {"d/m/yyyy", '.', {kData, kSep}},   // "5/3/2024": 8; both checks run
      {"dd-mm-yyyy", '.', {kSep}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.data);
    FormatSettings().ShortDateFormat = c.data;
    FormatSettings().DecimalSeparator = c.decimal;
    TScriptedUIDriver ui;
    EXPECT_EQ(Funcoes::VerificaFormatos(), c.msgs.empty());
    ASSERT_EQ(ui.Shown.size(), c.msgs.size());
    for (size_t i = 0; i < c.msgs.size(); ++i) {
      EXPECT_EQ(ui.Shown[i].Text, c.msgs[i]);
      EXPECT_EQ(ui.Shown[i].Caption, "Quelvo Sistemas");
      EXPECT_EQ(ui.Shown[i].Type, mtInformation);
    }
  }
  FormatSettings() = saved;
  SetClockSource(nullptr);
}

TEST(RelFormatos, AverageCharacterSizeOfTheCanvasFont) {
  TprCanvas c;
  c.Font.Name = "Tahoma";
  c.Font.Size = 8;
  const TprPoint p8 = Funcoes::GetAveCharSizeFat(c);
  const String letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  EXPECT_EQ(p8.X, c.TextWidth(letras) / 52);  // integer division, not rounded
  EXPECT_EQ(p8.Y, c.TextHeight(letras));
  EXPECT_GE(p8.X, 5);
  EXPECT_LE(p8.X, 9);
  EXPECT_GE(p8.Y, 10);
  EXPECT_LE(p8.Y, 16);
  c.Font.Size = 16;
  const TprPoint p16 = Funcoes::GetAveCharSizeFat(c);
  EXPECT_NEAR(p16.X, 2 * p8.X, 2);
  EXPECT_NEAR(p16.Y, 2 * p8.Y, 2);
}
