// The print-mode box, the layout variants of REL_LAYOUT and the launcher asking for them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "funcoes_fixture.h"
#include "Funcoes/Relatorios.h"
#include "vcl/forms.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class RelLayoutTest : public FuncoesDbTest {
protected:
  void SetUp() override {
    FuncoesDbTest::SetUp();
    if (IsSkipped()) return;
    {
      // Only REL_LAYOUT besides the fixture's tables.
      auto con = Connect();
      vx_datacore::InstalaBanco(*con, "001", EsquemaDe({"REL_LAYOUT"}));
      con->DefaultTransaction().Commit();
    }
    const char* t = std::getenv("TMPDIR");
    dir = IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + "vx_rellayout_test/";
    std::system(("rm -rf '" + dir + "'").c_str());
    ForceDirectories(dir + "Relatorio");
    SetInstallDir(dir);
    WriteFileBytes(dir + "VX.INI", "[Caminho]\r\npath=" + ExcludeTrailingPathDelimiter(dir) + "\r\n");
  }
  void TearDown() override {
    if (!dir.empty()) {
      SetInstallDir("");
      std::system(("rm -rf '" + dir + "'").c_str());
    }
    FuncoesDbTest::TearDown();
  }
  // Picks kind and layout in the box and presses a button.
  static TScriptedUIDriver::TModalScript Escolhe(int tipo, int layout, const char* botao) {
    return [=](TCustomForm& f) {
      auto* cbTipo = static_cast<TComboBox*>(f.FindComponent("cbTipo"));
      auto* cbLayout = static_cast<TComboBox*>(f.FindComponent("cbLayout"));
      if (tipo >= 0) cbTipo->SelectByUser(tipo);
      if (layout >= 0) cbLayout->SelectByUser(layout);
      UserClick(static_cast<TControl*>(f.FindComponent(botao)));
    };
  }
  String dir;
};

}  // namespace

TEST_P(RelLayoutTest, VariantsComeInOrdemOrderOrTheFourCustomEntries) {
  Sql("INSERT INTO REL_LAYOUT (RELATORIO, ORDEM, LAYOUT) VALUES ('WRelOrc', 20, 'Resumido')");
  Sql("INSERT INTO REL_LAYOUT (RELATORIO, ORDEM, LAYOUT) VALUES ('WRelOrc', 5, 'Completo')");
  Sql("INSERT INTO REL_LAYOUT (RELATORIO, ORDEM, LAYOUT) VALUES ('WOutro', 1, 'Outro')");
  TComboBox combo(nullptr);
  combo.Items().Add("antigo");
  Funcoes::ListaLayoutRelatorio(&combo, "WRelOrc");
  EXPECT_EQ(combo.Items().Text(), "Layout Padrao.\r\nCompleto.\r\nResumido.\r\n");
  EXPECT_EQ(combo.Style(), csDropDownList);
  Funcoes::ListaLayoutRelatorio(&combo, "WSemLayout");
  EXPECT_EQ(combo.Items().Text(),
            "Layout Padrao.\r\nLayout Personalizado 1.\r\nLayout Personalizado 2.\r\n"
            "Layout Personalizado 3.\r\nLayout Personalizado 4.\r\n");
  // A name with an apostrophe is a value, not SQL.
  Funcoes::ListaLayoutRelatorio(&combo, "WRel'Orc");
  EXPECT_EQ(combo.Items().Count(), 5);
}

TEST_P(RelLayoutTest, TheBoxPreselectsByParameterAndWritesBothOutputsEvenOnCancel) {
  TScriptedUIDriver ui;
  ui.AnswerModal([](TCustomForm& f) {
    EXPECT_EQ(f.Caption(), "Modo de Impressão");
    EXPECT_EQ(f.ClientWidth(), 190);
    EXPECT_EQ(f.ClientHeight(), 100);
    EXPECT_EQ(f.Position(), poMainFormCenter);
    auto* cbTipo = static_cast<TComboBox*>(f.FindComponent("cbTipo"));
    auto* cbLayout = static_cast<TComboBox*>(f.FindComponent("cbLayout"));
    EXPECT_EQ(cbTipo->Text(), "Texto");  // no SIS 20 row
    EXPECT_EQ(cbLayout->Text(), "Layout Padrao.");
    auto* ok = static_cast<TButton*>(f.FindComponent("btOk"));
    EXPECT_TRUE(ok->Default());
    EXPECT_EQ(ok->Caption(), "&OK");
    cbLayout->SelectByUser(2);
    UserClick(static_cast<TControl*>(f.FindComponent("btCancelar")));
  });
  int layout = -1;
  String tipo;
  EXPECT_FALSE(Funcoes::InputBoxImpressao("WRelOrc", layout, tipo));
  EXPECT_EQ(tipo, "T");
  EXPECT_EQ(layout, 2);

  Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'SIS', 20, 'S')");
  ui.AnswerModal([](TCustomForm& f) {
    EXPECT_EQ(static_cast<TComboBox*>(f.FindComponent("cbTipo"))->Text(), "Gráfico");
    f.PressKey(VK_RETURN);  // the default button
  });
  EXPECT_TRUE(Funcoes::InputBoxImpressao("WRelOrc", layout, tipo));
  EXPECT_EQ(tipo, "W");
  EXPECT_EQ(layout, 0);
}

TEST_P(RelLayoutTest, LauncherRunsTheChosenKindAndVariantAndNothingOnCancel) {
  WriteFileBytes(dir + "Relatorio/TRelOrc3.prt", "report text\nband summary\n  memo col=0 text=\"TRES\"\n");
  WriteFileBytes(dir + "Relatorio/TRelOrc.prt", "report text\nband summary\n  memo col=0 text=\"PADRAO\"\n");
  TprTxReport tx;
  TScriptedUIDriver ui;
  const String saida = dir + "saida.txt";
  // "Texto" + "Layout Personalizado 3.": template TRelOrc3.
  ui.AnswerModal(Escolhe(0, 3, "btOk"));
  Funcoes::Chama_Relatorio(nullptr, &tx, "WRelOrc ", nullptr, "", false, false, "", saida, false, false, false);
  EXPECT_EQ(ReadFileBytes(saida), "TRES\r\n");
  // "Layout Padrao." adds no number.
  ui.AnswerModal(Escolhe(0, 0, "btOk"));
  Funcoes::Chama_Relatorio(nullptr, &tx, "WRelOrc", nullptr, "", false, false, "", saida, false, false, false);
  EXPECT_EQ(ReadFileBytes(saida), "PADRAO\r\n");
  // Cancel: nothing runs, no message.
  std::remove(saida.c_str());
  ui.AnswerModal(Escolhe(0, 3, "btCancelar"));
  Funcoes::Chama_Relatorio(nullptr, &tx, "WRelOrc", nullptr, "", false, false, "", saida, false, false, false);
  EXPECT_FALSE(FileExists(saida));
  // "Gráfico" with a missing template names the graphic template with the variant.
  ui.AnswerModal(Escolhe(1, 2, "btOk"));
  TprReport rep;
  Funcoes::Chama_Relatorio(&rep, &tx, "WRelOrc", nullptr, "", false, false, "", "", false, false, false);
  EXPECT_EQ(ui.Last().Text, "Relatório não foi criado!\n" + ExcludeTrailingPathDelimiter(dir) + "\\Relatorio\\WRelOrc2.prt");
  EXPECT_EQ(ui.Pending(), 0);
}

VX_DB_SERVERS(RelLayoutTest);
