// Report launching: template names, look-up under the installation folder, the missing-template
// message and the text and graphic launch paths.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "vcl/forms.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class RelatoriosTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* t = std::getenv("TMPDIR");
    dir = IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + "vx_relatorios_test/";
    std::system(("rm -rf '" + dir + "'").c_str());
    ForceDirectories(dir + "layout");
    ForceDirectories(dir + "Relatorio");
    SetInstallDir(dir);
    WriteFileBytes(dir + "VX.INI", "[Caminho]\r\npath=" + ExcludeTrailingPathDelimiter(dir) + "\r\n");
    saved = ReportServices();
    ReportServices().Preview = [this](TprCustomReport& r, bool) { previews.push_back(r.Name()); };
  }
  void TearDown() override {
    ReportServices() = saved;
    SetInstallDir("");
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  String dir;
  TprReportServices saved;
  std::vector<String> previews;
};

const char* kTexto =
    "report text\n"
    "band detail dataset=tbExp\n"
    "  memo col=0 width=6 align=right pad=\"0\" text=\"[tbExp.NUM]\"\n"
    "  memo col=6 text=\"[Dobro(tbExp.NUM)]\"\n";

}  // namespace

TEST(RelatoriosNome, TemplateNameFromKindNameAndLayout) {
  EXPECT_EQ(Funcoes::NomeTemplateRelatorio("T", "WRelOrc ", 2), "TRelOrc2");
  EXPECT_EQ(Funcoes::NomeTemplateRelatorio("W", "WRecLivro", 0), "WRecLivro");
  EXPECT_EQ(Funcoes::NomeTemplateRelatorio("W", "TExpPagar", 3), "WExpPagar3");
}

TEST_F(RelatoriosTest, LayoutFolderWinsAndMissingTemplateNamesTheRelatorioPath) {
  WriteFileBytes(dir + "layout/WVenda.prt", "report graphic\n");
  WriteFileBytes(dir + "Relatorio/WVenda.prt", "report graphic\n");
  WriteFileBytes(dir + "Relatorio/WSo.prt", "report graphic\n");
  String arq;
  EXPECT_TRUE(Funcoes::LocalizaTemplate("WVenda", arq));
  EXPECT_EQ(arq, dir + "layout/WVenda.prt");
  EXPECT_TRUE(Funcoes::LocalizaTemplate("WSo", arq));
  EXPECT_EQ(arq, dir + "Relatorio/WSo.prt");
  // A template the installation lacks is taken from those installed with the program; the
  // installation's own copy wins.
  const String doPrograma = ExtractFilePath(ExeName()) + "layout/WTesteDoPrograma.prt";
  ForceDirectories(ExtractFilePath(doPrograma));
  WriteFileBytes(doPrograma, "report graphic\n");
  EXPECT_TRUE(Funcoes::LocalizaTemplate("WTesteDoPrograma", arq));
  EXPECT_EQ(arq, doPrograma);
  WriteFileBytes(dir + "layout/WTesteDoPrograma.prt", "report graphic\n");
  EXPECT_TRUE(Funcoes::LocalizaTemplate("WTesteDoPrograma", arq));
  EXPECT_EQ(arq, dir + "layout/WTesteDoPrograma.prt");
  DeleteFile(doPrograma);

  TScriptedUIDriver ui;
  TprReport rep;
  Funcoes::Chama_RelatorioWin(&rep, "WNada", false, nullptr, "", false, "", false, false, false, false);
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Shown[0].Text, "Relatório não foi criado!\n" + ExcludeTrailingPathDelimiter(dir) + "\\Relatorio\\WNada.prt");
  EXPECT_EQ(ui.Shown[0].Caption, "Quelvo Sistemas");
  EXPECT_EQ(ui.Shown[0].Type, mtInformation);
  EXPECT_FALSE(rep.Prepared());
  TprTxReport tx;
  Funcoes::Chama_Relatorio(nullptr, &tx, "WNada", nullptr, "", false, false, "T", "", false, false, false);
  ASSERT_EQ(ui.Shown.size(), 2u);
  EXPECT_EQ(ui.Shown[1].Text, "Relatório não foi criado!\n" + ExcludeTrailingPathDelimiter(dir) + "\\Relatorio\\TNada.prt");
}

TEST_F(RelatoriosTest, TextReportExportsToTheFileAndTheScreensHookAnswers) {
  WriteFileBytes(dir + "Relatorio/TExpPagar.prt", kTexto);
  TComponent screen;
  auto* ds = new TClientDataSet(&screen);
  ds->SetName("tbExp");
  ds->FieldDefs().Add("NUM", ftInteger);
  ds->CreateDataSet();
  ds->AppendRecordValues({12});
  ds->AppendRecordValues({7});
  auto* tx = new TprTxReport(&screen);
  tx->OnUnknownFunction = [](TObject*, const String& f, const TprValues& p, int, Variant& v, bool& done) {
    if (SameText(f, "Dobro")) {
      v = p[0].AsInteger() * 2;
      done = true;
    }
  };
  const String out = dir + "remessa.txt";
  Funcoes::Chama_Relatorio(nullptr, tx, "WExpPagar", nullptr, "", false, false, "T", out, false, false, false);
  EXPECT_EQ(ReadFileBytes(out), "00001224\r\n00000714\r\n");
  EXPECT_TRUE(previews.empty());
}

TEST_F(RelatoriosTest, GraphicPathsPrepareOnlyPreviewAndExportPrepared) {
  WriteFileBytes(dir + "layout/WLista.prt", "report graphic\nvariable vUsuario\nband summary\n  memo text=\"[vUsuario]\"\n");
  TprReport rep;
  rep.SetName("prReport");
  // On screen and prepare only: prepared, nothing shown.
  Funcoes::Chama_RelatorioWin(&rep, "WLista", true, nullptr, "", true, "", true, false, false, false);
  EXPECT_TRUE(rep.Prepared());
  EXPECT_TRUE(previews.empty());
  // On screen: shown in the screen report window of the calling screen, with the user's variables set.
  Funcoes::vUsuario = "JOAO";
  TForm tela(nullptr);
  Funcoes::Chama_Relatorio(&rep, nullptr, "WLista", &tela, "", true, true, "W", "", false, false, false);
  EXPECT_TRUE(previews.empty());
  EXPECT_NE(tela.FindComponent("FmSReport"), nullptr);
  EXPECT_EQ(rep.GetEndPage(0).Objects[0].GetText(), "JOAO");  // the logged user's variable
  Funcoes::vUsuario.clear();
  // Export of the prepared report to the file already set; no template is loaded.
  rep.ExportFileName = dir + "lista.pdf";
  std::remove((dir + "layout/WLista.prt").c_str());
  Funcoes::Chama_RelatorioWin(&rep, "WLista", false, nullptr, "", false, "", false, false, true, false);
  EXPECT_EQ(ReadFileBytes(dir + "lista.pdf").substr(0, 5), "%PDF-");
}
