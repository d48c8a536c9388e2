// The screen report window: the screen table, the launcher opening it, zoom, paging, search, mail
// and the messaging program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Funcoes/Email.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelExporta.h"
#include "Funcoes/Relatorios.h"
#include "SReport.h"
#include "Tabela.h"
#include "vcl/clock.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/inifiles.h"
#include "vcl/memds.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

struct TEmailGravado : Funcoes::TDriverEmail {
  std::vector<Funcoes::TMensagemEmail> Mensagens;
  std::vector<bool> AnexoExistia;
  String Falha;
  void Envia(const Funcoes::TMensagemEmail& m) override {
    Mensagens.push_back(m);
    AnexoExistia.push_back(!m.Anexos.empty() && FileExists(m.Anexos[0]));
    if (!Falha.empty()) throw Exception(Falha);
  }
};

// Three pages: title, one row of Tela, summary, each a page high.
const char* kTemplate =
    "report graphic\n"
    "title \"Pedidos [vUsuario]\"\n"
    "page width=100 height=40 margins=0,0,0,0\n"
    "band title height=140\n"
    "  memo left=0 top=0 width=300 height=20 text=\"Cliente [Tela.EdNome]\"\n"
    "band detail dataset=Tela height=140\n"
    "  memo left=0 top=0 width=300 height=20 text=\"Marcado [Tela.CkAtivo] Tipo [Tela.RgTipo]\"\n"
    "band summary height=140\n"
    "  memo left=0 top=0 width=300 height=20 text=\"Fim do relatorio\"\n";

class SReportTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* t = std::getenv("TMPDIR");
    dir = IncludeTrailingPathDelimiter(t && *t ? t : "/tmp") + "vx_sreport_test/";
    std::system(("rm -rf '" + dir + "'").c_str());
    ForceDirectories(dir + "layout");
    ForceDirectories(dir + "Relatorio");
    ForceDirectories(dir + "usuario");
    SetInstallDir(dir);
    SetUserDir(dir + "usuario/");
    WriteFileBytes(dir + "VX.INI", "[Caminho]\r\npath=" + ExcludeTrailingPathDelimiter(dir) + "\r\n");
    WriteFileBytes(dir + "layout/WPedidos.prt", kTemplate);
    anterior = Tabela;
    Tabela = new TTabela(nullptr);
    SetReportDataSetResolver([](const String& n) -> TDataSet* { return SameText(n, "Tela") ? Tabela->Tela : nullptr; });
    Funcoes::vUsuario = "JOAO";
    emailAnterior = Funcoes::SetDriverEmail(&email);
    servicos = Funcoes::RelServicos();

    tela = new TForm(nullptr);
    tela->SetCaption("Pedidos");
    auto* ed = new TEdit(tela);
    ed->SetName("EdNome");
    ed->SetWidth(300);
    ed->SetText(String(60, 'x'));
    auto* ed2 = new TEdit(tela);
    ed2->SetName("EdCurto");
    ed2->SetWidth(300);
    ed2->SetText("0123456789");
    auto* ck = new TCheckBox(tela);
    ck->SetName("CkAtivo");
    ck->SetChecked(true);
    auto* ck2 = new TCheckBox(tela);
    ck2->SetName("CkInativo");
    auto* rg = new TRadioGroup(tela);
    rg->SetName("RgTipo");
    rg->Items().Add("A");
    rg->Items().Add("B");
    rg->SetItemIndex(1);
    auto* memo = new TMemo(tela);
    memo->SetName("MmObs");
    memo->SetText("linha 1\r\nlinha 2");
    auto* bt = new TButton(tela);
    bt->SetName("BtSair");
  }
  void TearDown() override {
    delete tela;
    Application->ProcessMessages();
    Funcoes::RelServicos() = servicos;
    Funcoes::SetDriverEmail(emailAnterior);
    Funcoes::vUsuario.clear();
    SetReportDataSetResolver(nullptr);
    delete Tabela;
    Tabela = anterior;
    SetUserDir("");
    SetInstallDir("");
    SetClockSource(nullptr);
    std::system(("rm -rf '" + dir + "'").c_str());
  }
  TFmSReport* Abre() {
    Funcoes::Chama_Relatorio(&rep, nullptr, "WPedidos", tela, "cliente@x.com", true, true, "W", "", false, false, false);
    return static_cast<TFmSReport*>(tela->FindComponent("FmSReport"));
  }
  String dir;
  TTabela* anterior = nullptr;
  TEmailGravado email;
  Funcoes::TDriverEmail* emailAnterior = nullptr;
  Funcoes::TRelServicos servicos;
  TForm* tela = nullptr;
  TprReport rep;
};

}  // namespace

TEST_F(SReportTest, LauncherOpensOneWindowPerScreenWithTheScreenTable) {
  TFmSReport* fm = Abre();
  ASSERT_NE(fm, nullptr);
  EXPECT_EQ(fm->Caption(), "Visualização Pedidos");
  EXPECT_EQ(fm->vEmail(), "cliente@x.com");
  EXPECT_EQ(fm->FormStyle(), fsMDIChild);
  EXPECT_TRUE(fm->Visible());
  EXPECT_EQ(fm->Tela, nullptr);  // freed once prepared
  EXPECT_EQ(fm->TituloCalc(), "Pedidos JOAO");

  TClientDataSet& t = *Tabela->Tela;
  ASSERT_EQ(t.FieldCount(), 7);
  EXPECT_EQ(t.Fields().Fields(0)->FieldName(), "Vazio");
  EXPECT_EQ(t.FieldByName("EdNome")->Size(), 61);
  EXPECT_EQ(t.FieldByName("EdCurto")->Size(), 50);
  EXPECT_EQ(t.FieldByName("CkAtivo")->AsString(), "-1");
  EXPECT_EQ(t.FieldByName("CkInativo")->AsString(), "0");
  EXPECT_EQ(t.FieldByName("RgTipo")->AsString(), "1");
  EXPECT_EQ(t.FieldByName("MmObs")->DataType(), ftMemo);
  EXPECT_EQ(t.FieldByName("MmObs")->AsString(), "linha 1\r\nlinha 2");
  EXPECT_EQ(t.RecordCount(), 1);
  // The template read the screen's values.
  ASSERT_EQ(rep.GetEndPagesCount(), 3);
  EXPECT_EQ(rep.GetEndPage(0).Objects[0].GetText(), "Cliente " + String(60, 'x'));
  EXPECT_EQ(rep.GetEndPage(1).Objects[0].GetText(), "Marcado -1 Tipo 1");

  // A second launch from the same screen replaces the window.
  TFmSReport* fm2 = Abre();
  int janelas = 0;
  for (int i = 0; i < tela->ComponentCount(); ++i)
    if (dynamic_cast<TFmSReport*>(tela->Components(i))) ++janelas;
  EXPECT_EQ(janelas, 1);
  EXPECT_NE(fm2, nullptr);
}

TEST_F(SReportTest, ScreenWithoutEditsGivesOnlyVazioAndMissingTemplateIsReported) {
  TForm vazia(nullptr);
  vazia.SetCaption("Vazia");
  TScriptedUIDriver ui;
  Funcoes::Chama_RelatorioWin(&rep, "WNaoExiste", true, &vazia, "", true, "", false, false, false, false);
  auto* fm = static_cast<TFmSReport*>(vazia.FindComponent("FmSReport"));
  ASSERT_NE(fm, nullptr);
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Shown[0].Text, "Relatório não foi criado. Layout WNaoExiste");
  EXPECT_EQ(ui.Shown[0].Caption, "Quelvo ERP");
  EXPECT_EQ(ui.Shown[0].Type, mtInformation);
  EXPECT_EQ(Tabela->Tela->FieldCount(), 1);
  EXPECT_EQ(Tabela->Tela->RecordCount(), 0);
  EXPECT_EQ(fm->prPreviewPanel->PageCount(), 0);
}

TEST_F(SReportTest, ZoomIsKeptPerUserAndPagingAndSearchMove) {
  TFmSReport* fm = Abre();
  fm->TypeText("+++");
  EXPECT_EQ(fm->prPreviewPanel->ScalePercent(), 130);
  // Paging stops at both ends.
  auto* pp = fm->prPreviewPanel;
  UserClick(fm->BtnAnterior);
  EXPECT_EQ(pp->CurrentPage(), 0);
  UserClick(fm->BtnProxima);
  UserClick(fm->BtnProxima);
  UserClick(fm->BtnProxima);
  EXPECT_EQ(pp->CurrentPage(), 2);
  UserClick(fm->BtnAnterior);
  EXPECT_EQ(pp->CurrentPage(), 1);
  // Search goes to the page of the match.
  TScriptedUIDriver ui;
  ui.AnswerInput("fim DO");
  UserClick(fm->BtnLocalizar);
  EXPECT_EQ(pp->CurrentPage(), 2);
  // Escape closes; the zoom is found again by the next window.
  fm->PressKey(VK_ESCAPE);
  Application->ProcessMessages();
  EXPECT_EQ(tela->FindComponent("FmSReport"), nullptr);
  TFmSReport* fm2 = Abre();
  EXPECT_EQ(fm2->prPreviewPanel->ScalePercent(), 130);
  fm2->TypeText("-");
  EXPECT_EQ(fm2->prPreviewPanel->ScalePercent(), 120);
}

TEST_F(SReportTest, MailSendsATemporaryPdfAndReportsTheFailure) {
  SetClockSource([] { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); });
  TFmSReport* fm = Abre();
  UserClick(fm->BtnEmail);
  ASSERT_EQ(email.Mensagens.size(), 1u);
  const auto& m = email.Mensagens[0];
  EXPECT_EQ(m.Para, std::vector<String>{"cliente@x.com"});
  EXPECT_EQ(m.Assunto, "Pedidos JOAO");
  ASSERT_EQ(m.Anexos.size(), 1u);
  EXPECT_EQ(ExtractFileName(m.Anexos[0]), "Pedidos JOAO_240305140709.pdf");
  EXPECT_TRUE(email.AnexoExistia[0]);
  EXPECT_FALSE(FileExists(m.Anexos[0]));  // deleted afterwards

  TScriptedUIDriver ui;
  email.Falha = "sem programa de e-mail";
  UserClick(fm->BtnEmail);
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Shown[0].Text, "Ocorreu um erro ao criar o e-mail.\rsem programa de e-mail");
  EXPECT_EQ(ui.Shown[0].Caption, "Erro");
  EXPECT_EQ(ui.Shown[0].Type, mtWarning);
  EXPECT_FALSE(FileExists(email.Mensagens[1].Anexos[0]));
}

TEST_F(SReportTest, WhatsAppStartsTheProgramWithThePdfOrSaysItIsMissing) {
  SetClockSource([] { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); });
  TFmSReport* fm = Abre();
  std::vector<std::pair<String, std::vector<String>>> chamadas;
  Funcoes::RelServicos().Executa = [&](const String& p, const std::vector<String>& a) { chamadas.push_back({p, a}); };
  {
    TScriptedUIDriver ui;
    UserClick(fm->BtnWhatsApp);
    ASSERT_EQ(ui.Shown.size(), 1u);
    EXPECT_EQ(ui.Shown[0].Text, "Funcionalidade não disponível.");
    EXPECT_EQ(ui.Shown[0].Caption, "Quelvo ERP");
    EXPECT_TRUE(chamadas.empty());
  }
  ForceDirectories(dir + "WhatsApp");
  UserClick(fm->BtnWhatsApp);
  ASSERT_EQ(chamadas.size(), 1u);
  EXPECT_EQ(chamadas[0].first, dir + "WhatsApp/uWhatsApp.exe");
  ASSERT_EQ(chamadas[0].second.size(), 1u);
  EXPECT_EQ(chamadas[0].second[0], dir + "Relatorio/PedidosJOAO_240305140709.pdf");
  EXPECT_EQ(ReadFileBytes(chamadas[0].second[0]).substr(0, 5), "%PDF-");
  TIniFile ini(dir + "WhatsApp/ConfTInject.ini");
  EXPECT_EQ(ini.ReadString("Informacao", "Usuario Logado", ""), "JOAO");
}
