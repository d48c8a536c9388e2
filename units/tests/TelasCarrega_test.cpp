// Opening screens from a module package with the menu, the window bar, saved options, the screen
// log and the look routine, on both servers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ClassesSis.h"
#include "Funcoes/Interface.h"
#include "Funcoes/LogVisual.h"
#include "Funcoes/Telas.h"
#include "ImgList.h"
#include "VXDBGrid.h"
#include "VXTabs.h"
#include "telas_fixture.h"
#include "vcl/comctrls.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/registry.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

namespace {

class CarregaFormTest : public TelasDbTest {
protected:
  void SetUp() override {
    TelasDbTest::SetUp();
    if (IsSkipped()) return;
    char modelo[] = "/tmp/telasuserXXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    userDir = String(modelo) + "/";
    SetUserDir(userDir);
    driver = std::make_unique<TScriptedUIDriver>();
    Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'SIS', 10, 'P')");
    Sql("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, RELATORIO, SALVAR_TELA) "
        "VALUES ('0102', 'Exemplo', 'modExemplo', 'TfmExemplo', '', 'S')");
    principal = Application->CreateForm<TForm>();
    principal->SetName("fmPrincipal");
    principal->SetFormStyle(fsMDIForm);
    barra = new TVXTabs(principal);
    barra->SetName("VXTabs1");
    barra->SetBounds(0, 0, 800, 30);
    Funcoes::SetFormPrincipal(principal);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      Application->Reset();
      ProcessMessages();
      delete Funcoes::sysJanelas;
      Funcoes::sysJanelas = nullptr;
      Funcoes::SetMostraNegado(nullptr);
      Funcoes::sLogTelas.clear();
      while (Funcoes::ContagemPacote("modExemplo") > 0) Funcoes::DescarregaPacote("modExemplo");
      driver.reset();
      SetUserDir("");
      std::system(("rm -rf " + userDir).c_str());
    }
    TelasDbTest::TearDown();
  }
  TForm* Tela(const String& nome) { return dynamic_cast<TForm*>(Application->FindComponent(nome)); }
  template <class T>
  T* Comp(TForm* f, const String& nome) {
    return dynamic_cast<T*>(f->FindComponent(nome));
  }
  std::unique_ptr<TScriptedUIDriver> driver;
  TForm* principal = nullptr;
  TVXTabs* barra = nullptr;
  String userDir;
};

TEST_P(CarregaFormTest, OpensFromPackageWithParameterTabAndSavedOptions) {
  Sql("INSERT INTO OPCOES_USUARIO_001 (TELA, USUARIO, COMPONENTE, VALOR) VALUES ('TfmExemplo', 'JOAO', 'CheckBox1', 'N')");
  Sql("INSERT INTO OPCOES_USUARIO_001 (TELA, USUARIO, COMPONENTE, VALOR) VALUES ('TFMEXEMPLO', 'JOAO', 'PageControl1', '0,2')");
  Sql("INSERT INTO OPCOES_USUARIO_001 (TELA, USUARIO, COMPONENTE, VALOR) VALUES ('TfmExemplo', 'JOAO', 'ComboBox1', '1')");
  Sql("INSERT INTO OPCOES_USUARIO_001 (TELA, USUARIO, COMPONENTE, VALOR) VALUES ('TfmExemplo', 'JOAO', 'DBGrid1', 'C,A,')");
  Sql("INSERT INTO OPCOES_USUARIO_001 (TELA, USUARIO, COMPONENTE, VALOR) VALUES ('TfmExemplo', 'MARIA', 'CheckBox1', 'S')");

  // The parameter is the menu entry's report code.
  Sql("UPDATE ACESSO_MENU SET RELATORIO = '77' WHERE NIVEL = '0102'");
  Funcoes::Carrega_Form("modExemplo", "tfmexemplo", "77", false, true);
  TForm* f = Tela("fmExemplo");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(Comp<TLabel>(f, "lblParametro")->Caption(), "77");
  EXPECT_EQ(Funcoes::ContagemPacote("modUsers"), 1);
  // The user's saved options, not another user's.
  EXPECT_FALSE(Comp<TCheckBox>(f, "CheckBox1")->Checked());
  auto* pc = Comp<TPageControl>(f, "PageControl1");
  EXPECT_TRUE(pc->Pages(0)->TabVisible());
  EXPECT_FALSE(pc->Pages(1)->TabVisible());
  EXPECT_TRUE(pc->Pages(2)->TabVisible());
  EXPECT_EQ(Comp<TComboBox>(f, "ComboBox1")->ItemIndex(), 1);
  // The grid's own layout row: listed columns visible, in the list's order.
  auto* grade = Comp<TVXDBGrid>(f, "DBGrid1");
  ASSERT_NE(grade, nullptr);
  String ordem;
  for (int i = 0; i < grade->Columns().Count(); ++i)
    ordem += grade->Columns()[i]->FieldName() + (grade->Columns()[i]->Visible() ? "+" : "-");
  EXPECT_EQ(ordem, "C+A+B-");
  // The look routine: "&Consultar" with Tag 3 keeps its accelerator.
  EXPECT_EQ(Comp<TBitBtn>(f, "btnConsultar")->Caption(), "&Consultar");
  // The window bar.
  ASSERT_EQ(barra->TabCount(), 1);
  EXPECT_EQ(barra->GetTabName(0), "0102 - Exemplo");

  // Closing saves the options (the grid's own row stays) and removes the tab.
  Comp<TCheckBox>(f, "CheckBox1")->SetChecked(true);
  Comp<TComboBox>(f, "ComboBox1")->SetItemIndex(2);
  f->Close();
  ProcessMessages();
  EXPECT_EQ(Tela("fmExemplo"), nullptr);
  EXPECT_EQ(barra->TabCount(), 0);
  EXPECT_EQ(Funcoes::fFormEventStorageList->Count(), 0);
  EXPECT_EQ(Valor("SELECT VALOR FROM OPCOES_USUARIO_001 WHERE USUARIO = 'JOAO' AND COMPONENTE = 'CheckBox1'"), "S");
  EXPECT_EQ(Valor("SELECT VALOR FROM OPCOES_USUARIO_001 WHERE USUARIO = 'JOAO' AND COMPONENTE = 'ComboBox1'"), "2");
  EXPECT_EQ(Valor("SELECT VALOR FROM OPCOES_USUARIO_001 WHERE USUARIO = 'JOAO' AND COMPONENTE = 'PageControl1'"), "0,2");
  EXPECT_EQ(Valor("SELECT VALOR FROM OPCOES_USUARIO_001 WHERE USUARIO = 'JOAO' AND COMPONENTE = 'DBGrid1'"), "C,A,");
  EXPECT_EQ(Valor("SELECT TELA FROM OPCOES_USUARIO_001 WHERE USUARIO = 'JOAO' AND COMPONENTE = 'CheckBox1'"), "TfmExemplo");
  EXPECT_EQ(Valor("SELECT VALOR FROM OPCOES_USUARIO_001 WHERE USUARIO = 'MARIA' AND COMPONENTE = 'CheckBox1'"), "S");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM OPCOES_USUARIO_001 WHERE USUARIO = 'JOAO'"), "4");
}

TEST_P(CarregaFormTest, UnregisteredClassAndFailingCreationGiveTheErrorBoxes) {
  Funcoes::Carrega_Form("modExemplo", "TfmNaoExiste", "", false, true);
  EXPECT_EQ(driver->Last().Text, "Não foi possível encontrar a classe da Tela!");
  EXPECT_EQ(driver->Last().Caption, "Erro");
  EXPECT_EQ(driver->Last().Type, mtError);

  EXPECT_THROW(Funcoes::Carrega_Form("modExemplo", "TfmFalha", "", false, true), Exception);
  EXPECT_EQ(driver->Last().Text, "Não foi possível carregar Tela!\nTabela EXEMPLO não encontrada");
  EXPECT_EQ(driver->Last().Caption, "Erro");
  EXPECT_EQ(Tela("fmFalha"), nullptr);

  // A saved value that is no number: the screen fails to open and is freed with its records.
  Sql("INSERT INTO OPCOES_USUARIO_001 (TELA, USUARIO, COMPONENTE, VALOR) VALUES ('TfmExemplo', 'JOAO', 'ComboBox1', 'x')");
  EXPECT_THROW(Funcoes::Carrega_Form("modExemplo", "TfmExemplo", "", false, true), Exception);
  EXPECT_EQ(driver->Last().Caption, "Erro");
  ProcessMessages();
  EXPECT_EQ(Tela("fmExemplo"), nullptr);
  EXPECT_EQ(Funcoes::fFormEventStorageList->Count(), 0);
  EXPECT_EQ(barra->TabCount(), 0);

  // A package that cannot be loaded raises before any screen is made.
  size_t shown = driver->Shown.size();
  EXPECT_THROW(Funcoes::Carrega_Form("modNaoExiste", "TfmExemplo", "", false, true), Exception);
  EXPECT_THROW(Funcoes::Carrega_Form("../modExemplo", "TfmExemplo", "", false, true), Exception);
  EXPECT_EQ(driver->Shown.size(), shown);
}

TEST_P(CarregaFormTest, ModalScreensSkipTheBarAndTheOpeningIsLogged) {
  Funcoes::sLogTelas = "S";
  Funcoes::Carrega_Form("modExemplo", "TfmExemplo", "", true, false);  // modal, only created
  TForm* f = Tela("fmExemplo");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(barra->TabCount(), 0);
  EXPECT_EQ(f->BorderIcons(), (TBorderIcons{biSystemMenu, biMaximize}));
  EXPECT_EQ(Valor("SELECT CHAVE FROM LOG WHERE TELA = 'PRINCIPAL' AND DESCRICAO = 'ABERTURA DA TELA'"), "0");
  f->Free();

  // An empty package name opens a class of a package already loaded; a screen without a menu entry
  // is captioned with its own caption.
  Sql("DELETE FROM ACESSO_MENU");
  Funcoes::Carrega_Form("", "TfmExemplo", "5", false, true);
  ASSERT_EQ(barra->TabCount(), 1);
  EXPECT_EQ(barra->GetTabName(0), "Tela de Exemplo");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE CHAVE = '5'"), "1");
}

TEST_P(CarregaFormTest, WindowBarFollowsActivationAndCloseQuery) {
  Sql("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, RELATORIO) "
      "VALUES ('0103', 'Exemplo B', 'modExemplo', 'TfmExemplo', 'B')");
  Funcoes::Carrega_Form("modExemplo", "TfmExemplo", "B", false, true);
  TForm* a = Tela("fmExemplo");
  a->SetName("fmA");
  Funcoes::Carrega_Form("modExemplo", "TfmExemplo", "", false, true);
  TForm* b = Tela("fmExemplo");
  ASSERT_EQ(barra->TabCount(), 2);
  EXPECT_EQ(barra->GetTabName(0), "0103 - Exemplo B");  // told apart by the parameter
  EXPECT_EQ(barra->ActiveTab(), 1);

  // Activating a screen selects its tab; the screen's own handlers still run.
  int ativacoes = 0;
  bool pode = false;
  auto* dados = dynamic_cast<TDadosJanela*>(barra->TabObject(0));
  dados->EventoActivate = [&](TObject*) { ++ativacoes; };
  dados->EventoCloseQuery = [&](TObject*, bool& c) { c = pode; };
  a->Activate();
  EXPECT_EQ(barra->ActiveTab(), 0);
  EXPECT_EQ(ativacoes, 1);
  // Choosing a tab brings its screen to the front.
  barra->SetActiveTab(1);
  EXPECT_EQ(Screen->ActiveForm(), b);

  // The close button of a tab whose screen refuses leaves everything in place; a form it owns
  // is closed all the same.
  auto* dono = new TForm(a);
  dono->Show();
  bool fechar = true;
  barra->OnCloseTab(barra, 0, fechar);
  EXPECT_FALSE(fechar);
  EXPECT_EQ(barra->TabCount(), 2);
  EXPECT_FALSE(dono->Visible());
  pode = true;
  barra->OnCloseTab(barra, 0, fechar);
  EXPECT_EQ(barra->TabCount(), 1);

  // A screen freed without closing takes its tab along.
  b->Free();
  EXPECT_EQ(barra->TabCount(), 0);

  // A second call keeps the bar; freeing the bar gives the screens their own handlers back.
  Funcoes::Carrega_Form("modExemplo", "TfmExemplo", "", false, true);
  TJanelasSistema* bar = Funcoes::sysJanelas;
  Funcoes::SetFormPrincipal(principal);
  EXPECT_EQ(Funcoes::sysJanelas, bar);
  EXPECT_EQ(barra->TabCount(), 1);
  delete Funcoes::sysJanelas;
  Funcoes::sysJanelas = nullptr;
  EXPECT_EQ(barra->TabCount(), 0);
  TForm* c = Tela("fmExemplo");
  EXPECT_FALSE(c->OnActivate);
  principal->Activate();
  c->Activate();
}

TEST_P(CarregaFormTest, LookRoutineThemeSizeGlyphsAndTranslation) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Vozuv\\Parametros", true));
    reg.WriteString("Resolucao", "Pequena");
    reg.WriteString("Tema", "1");
  }
  TImageList imagens(nullptr);
  for (int i = 0; i < 41; ++i) {
    TPicture p;
    p.FileName = "glifo" + IntToStr(i);
    p.Data = "x";
    imagens.Add(p);
  }
  Funcoes::vImageListIcones = &imagens;
  auto* f = Application->CreateForm<TForm>();
  struct Caso {
    const char* caption;
    int tag;
    const char* esperado;
  } casos[] = {{"&Consultar", 3, "&Consultar"}, {"&Consultar", 0, "Consultar"}, {"Gravar", 10, "&Gravar"},
               {"Sair", 1, "Sa&ir"},           {"Fechar", 1, "&Fechar"}, {"Imprimir", 12, "Imprimir"},   {"Alterar", 2, "&Alterar"}};
  std::vector<TBitBtn*> botoes;
  for (auto& c : casos) {
    auto* b = new TBitBtn(f);
    b->SetCaption(c.caption);
    b->Tag = c.tag;
    b->SetWidth(80);
    botoes.push_back(b);
  }
  auto* rotulo = new TLabel(f);
  rotulo->SetCaption("Nome do Cliente:");
  auto* grade = new TVXDBGrid(f);
  grade->SetDestacarLinha(true);
  grade->Columns().Add()->Title().SetCaption("Nome do cliente");
  Funcoes::AplicaVisual(f);
  EXPECT_FALSE(grade->DestacarLinha());  // theme "1": no row highlight
  EXPECT_FALSE(grade->Options().Contains(dgRowLines));
  for (size_t i = 0; i < botoes.size(); ++i) EXPECT_EQ(botoes[i]->Caption(), casos[i].esperado) << i;
  EXPECT_EQ(botoes[0]->Glyph().FileName, "glifo3");
  EXPECT_TRUE(botoes[1]->Glyph().Empty());
  EXPECT_EQ(botoes[0]->Width(), 72);  // size 8
  EXPECT_EQ(f->Color(), clBtnFace);
  EXPECT_EQ(f->Font().Name(), "Arial");
  EXPECT_EQ(f->Font().Size(), 8);

  // A form with Tag -1 keeps its own look.
  auto* g = Application->CreateForm<TForm>();
  g->Tag = -1;
  g->SetColor(clRed);
  Funcoes::AplicaVisual(g);
  EXPECT_EQ(g->Color(), clRed);

  // SIS 10 "I": the translation list of the installation (a folder of this test's own).
  Sql("UPDATE EMP_PARAM SET VALOR = 'I' WHERE TIPO = 'SIS' AND CODIGO = 10");
  char pastaLng[] = "/tmp/telaslngXXXXXX";
  ASSERT_NE(mkdtemp(pastaLng), nullptr);
  String lng = String(pastaLng) + "/Ingles.lng";
  WriteFileBytes(lng, "Nome do Cliente=customer name\nConsultar=query\n");
  SetInstallDir(pastaLng);
  Funcoes::AplicaVisual(f);
  SetInstallDir("");
  std::filesystem::remove_all(std::string(pastaLng));
  EXPECT_EQ(rotulo->Caption(), "Customer Name");
  EXPECT_EQ(grade->Columns()[0]->Title().Caption(), "Customer Name");
  EXPECT_EQ(botoes[0]->Caption(), "Query");
  Funcoes::vImageListIcones = nullptr;
}

TEST_P(CarregaFormTest, ProgramEntriesRunFromTheConfiguredFolder) {
  char modelo[] = "/tmp/telasexeXXXXXX";
  ASSERT_NE(mkdtemp(modelo), nullptr);
  String dir = String(modelo) + "/";
  String bin = ExtractFilePath(ExeName());
  WriteFileBytes(dir + "VX.INI", "[Caminho]\npath=" + dir + "\n");
  WriteFileBytes(dir + "Relogio.exe", "#!/bin/sh\ntouch \"" + dir + "rodou\"\n");
  chmod((dir + "Relogio.exe").c_str(), 0755);
  SetInstallDir(dir);
  Funcoes::Carrega_Form("Relogio.exe", "", "", false, true);
  EXPECT_TRUE(FileExists(dir + "rodou"));
  DeleteFile(dir + "rodou");
  // Upper-case ".EXE" is a package name: loaded as a package (there is none), nothing runs.
  WriteFileBytes(dir + "Relogio.EXE", "#!/bin/sh\ntouch \"" + dir + "rodou\"\n");
  EXPECT_THROW(Funcoes::Carrega_Form("Relogio.EXE", "", "", false, true), Exception);
  EXPECT_FALSE(FileExists(dir + "rodou"));
  EXPECT_THROW(Funcoes::Carrega_Form("x/Relogio.exe", "", "", false, true), Exception);
  SetInstallDir("");
  std::system(("rm -rf " + dir).c_str());
  (void)bin;
}

TEST_P(CarregaFormTest, SectorListFillsTheAccount) {
  Sql("INSERT INTO CADFLUXO_001 (CODIGO, CONTA) VALUES ('05', '3102')");
  auto* f = Application->CreateForm<TForm>();
  Funcoes::ComboSetor = new TComboBox(f);
  Funcoes::EditConta = new TEdit(f);
  Funcoes::ComboSetor->SetText("05|Costura");
  Funcoes::TEvento::ComboChange(Funcoes::ComboSetor);
  EXPECT_EQ(Funcoes::EditConta->Text(), "3102");
  Funcoes::ComboSetor->SetText("0'5|x");  // a code with an apostrophe is only a value
  Funcoes::TEvento::ComboChange(Funcoes::ComboSetor);
  EXPECT_EQ(Funcoes::EditConta->Text(), "");
  Funcoes::ComboSetor = nullptr;
  Funcoes::EditConta = nullptr;
}

// A user-guide window class as its package would register it.
class TFmGuiaUsuario : public TForm {
public:
  explicit TFmGuiaUsuario(TComponent* o) : TForm(o) {
    SetName("fmGuiaUsuario");
    auto* r = new TRichEdit(this);
    r->SetName("EdtUsuario");
    r->SetParent(this);
  }
};

TEST_P(CarregaFormTest, VisualLogOpensTheGuideWindowThroughThePackage) {
  RegisterClass<TFmGuiaUsuario>("modFoundation");
  Funcoes::LogVisual("Início", clRed, {}, 10, true, "", false);
  UnRegisterModuleClasses("modFoundation");
  Funcoes::DescarregaPacote("modFoundation");
  auto* guia = Tela("fmGuiaUsuario");
  ASSERT_NE(guia, nullptr);
  EXPECT_TRUE(guia->Visible());
  EXPECT_EQ(dynamic_cast<TRichEdit*>(guia->FindComponent("EdtUsuario"))->TextoCorrido(), "Início");
}

VX_DB_SERVERS(CarregaFormTest);

}  // namespace
