// Screen infrastructure without a database: the package loader, translation, TelaCarregada,
// pSetFocus, IniciaPageControl, the message dialogs and wait window, and the small interface functions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "CpoBusca.h"
#include "DialogMessage.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Telas.h"
#include "vcl/comctrls.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;
using namespace Funcoes;

namespace {

// ---------------------------------------------------------------- package loader

TEST(Pacotes, LoadingRunsRegistrationsAndRequiredPackagesUnloadingRemovesThem) {
  ASSERT_EQ(ContagemPacote("modExemplo"), 0);
  CarregaPacote("modExemplo");
  EXPECT_EQ(ContagemPacote("modExemplo"), 1);
  EXPECT_EQ(ContagemPacote("modUsers"), 1);  // required through its exported list
  EXPECT_NE(FindClassInfo("TfmExemplo"), nullptr);
  EXPECT_NE(FindClassInfo("tfmnegado"), nullptr);
  CarregaPacote("MODEXEMPLO.bpl");  // same package, count only
  EXPECT_EQ(ContagemPacote("modExemplo"), 2);
  DescarregaPacote("modExemplo");
  EXPECT_NE(FindClassInfo("TfmExemplo"), nullptr);
  DescarregaPacote("modExemplo");
  EXPECT_EQ(ContagemPacote("modExemplo"), 0);
  EXPECT_EQ(ContagemPacote("modUsers"), 0);
  EXPECT_EQ(FindClassInfo("TfmExemplo"), nullptr);
  EXPECT_EQ(FindClassInfo("TfmNegado"), nullptr);
}

// Packages sit beside the program, wherever the installation folder (VX_HOME) puts the data.
TEST(Pacotes, FoundBesideTheProgramWhateverTheInstallationFolder) {
  const String pasta = InstallDir();
  SetInstallDir(::testing::TempDir());
  EXPECT_EQ(PastaPacotes(), ExtractFilePath(ExeName()));
  CarregaPacote("modExemplo");
  EXPECT_EQ(ContagemPacote("modExemplo"), 1);
  DescarregaPacote("modExemplo");
  SetPastaPacotes(::testing::TempDir());
  EXPECT_THROW(CarregaPacote("modExemplo"), Exception);
  SetPastaPacotes("");
  SetInstallDir(pasta == ExtractFilePath(ExeName()) ? String() : pasta);
}

TEST(Pacotes, NamesWithPathSeparatorsOrMissingFilesAreRefused) {
  for (const char* nome : {"../modExemplo", "/tmp/modExemplo", "sub\\modExemplo", "", "  "}) {
    try {
      CarregaPacote(nome);
      FAIL() << nome;
    } catch (const Exception& e) {
      EXPECT_NE(String(e.Message).find("Nome de pacote inválido"), String::npos) << nome;
    }
  }
  EXPECT_THROW(CarregaPacote("modNaoExiste"), Exception);
  EXPECT_EQ(ContagemPacote("modNaoExiste"), 0);
  // The search form of the component library loads packages through the same loader.
  ASSERT_TRUE(TfrmCpoBusca::CarregaPacote);
  TfrmCpoBusca::CarregaPacote("modExemplo");
  EXPECT_EQ(ContagemPacote("modExemplo"), 1);
  DescarregaPacote("modExemplo");
}

// ---------------------------------------------------------------- translation

TEST(Traducao, WholeTextThenWordByWord) {
  TStringList l;
  l.SetText("CONSULTAR=QUERY\nCLIENTE=CUSTOMER\nNOME DO CLIENTE=CUSTOMER NAME\n");
  struct Caso {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {"&Consultar", "Query"},
      {"Nome do Cliente:", "Customer Name"},
      {"Código do cliente", "Código do Customer"},
      {"Ação", "Ação"},
  };
  for (auto& c : casos) EXPECT_EQ(getTraducaoString(l, c.texto), c.esperado) << c.texto;
  EXPECT_EQ(AcertaCase("ignorado", "ÉDSON DA SILVA"), "Édson Da Silva");
  auto e = Explode("a;b;;c;", ";");
  EXPECT_EQ(e->ToVector(), (std::vector<String>{"a", "b", "", "c"}));
}

// ---------------------------------------------------------------- open screens, focus, page controls

struct TelaTest : ::testing::Test {
  void SetUp() override {
    driver = std::make_unique<TScriptedUIDriver>();
    principal = Application->CreateForm<TForm>();
    principal->SetName("fmPrincipal");
    principal->SetFormStyle(fsMDIForm);
  }
  void TearDown() override {
    Application->Reset();
    ProcessMessages();
    driver.reset();
  }
  TForm* Filha(const String& nome, const String& caption) {
    auto* f = Application->CreateForm<TForm>();
    f->SetName(nome);
    f->SetCaption(caption);
    f->SetFormStyle(fsMDIChild);
    f->Show();
    return f;
  }
  std::unique_ptr<TScriptedUIDriver> driver;
  TForm* principal = nullptr;
};

TEST_F(TelaTest, TelaCarregadaReportScreensMatchOnTheirCode) {
  TForm* f = Filha("Rel1", "0501  -  Vendas");
  EXPECT_TRUE(TelaCarregada("tform", ""));  // any other class matches by class alone
  // The report screen class matches only with the code before "  -  ".
  struct TfmRelatorios : TForm {
    using TForm::TForm;
  };
  auto* r = Application->CreateForm<TfmRelatorios>();
  r->SetFormStyle(fsMDIChild);
  r->SetCaption("0501  -  Vendas");
  r->Show();
  EXPECT_TRUE(TelaCarregada("TfmRelatorios", "0501"));
  EXPECT_FALSE(TelaCarregada("TfmRelatorios", "0502"));
  EXPECT_FALSE(TelaCarregada("TfmOutra", ""));
  (void)f;
}

TEST_F(TelaTest, EscapeMovesFocusBackWithoutExitHandlerAndQuotesAreSwallowed) {
  TForm* f = Filha("Edicao", "Edição");
  auto* e1 = new TEdit(f);
  e1->SetParent(f);
  e1->SetTabStop(true);
  auto* e2 = new TEdit(f);
  e2->SetParent(f);
  e2->SetTabStop(true);
  int saidas = 0;
  e2->OnExit = [&](TObject*) { ++saidas; };
  f->SetActiveControl(e2);
  EXPECT_EQ(pSetFocus(f, U'\''), U'\0');
  EXPECT_EQ(pSetFocus(f, U'"'), U'\0');
  EXPECT_EQ(pSetFocus(f, U'a'), U'a');
  EXPECT_EQ(pSetFocus(f, 27), U'\0');
  EXPECT_EQ(f->ActiveControl(), e1);
  EXPECT_EQ(saidas, 0);
  ASSERT_TRUE(e2->OnExit);  // put back
  // Escape on a control of another class is returned unchanged.
  auto* cb = new TCheckBox(f);
  cb->SetParent(f);
  cb->SetTabStop(true);
  f->SetActiveControl(cb);
  EXPECT_EQ(pSetFocus(f, 27), char32_t(27));

  auto* pc = new TPageControl(f);
  pc->SetParent(f);
  for (int i = 0; i < 2; ++i) (new TTabSheet(f))->SetPageControl(pc);
  pc->SetActivePageIndex(1);
  IniciaPageControl(f);
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  IniciaPageControl(nullptr);
}

// ---------------------------------------------------------------- message dialogs and wait window

struct DialogoTest : TelaTest {
  // Presses the button with that caption on the next message dialog; records the dialog.
  void Pressiona(const String& caption) {
    driver->AnswerModal([this, caption](TCustomForm& f) {
      auto& d = dynamic_cast<TMessageDialog&>(f);
      mensagem = d.LabelMessage->Caption();
      titulo = d.PanelCaption->Caption();
      tipo = d.DialogType;
      ASSERT_TRUE(d.PressButton(caption)) << caption;
    });
  }
  String mensagem, titulo;
  TMsgDlgType tipo = mtCustom;
};

TEST_F(DialogoTest, ConfirmAndErrorBoxes) {
  std::vector<String> sons;
  TDialogMessage::Bipe = [&](const String& som) { sons.push_back(som); };
  Pressiona("&Sim");
  EXPECT_TRUE(ConfirmMessage("Excluir o pedido?"));
  EXPECT_EQ(mensagem, "Excluir o pedido?");
  EXPECT_EQ(tipo, mtConfirmation);
  EXPECT_EQ(titulo, Application->Title());

  // Escape presses "Cancela": false.
  driver->AnswerModal([](TCustomForm& f) { f.PressKey(VK_ESCAPE); });
  EXPECT_FALSE(ConfirmMessage("Continuar?", true));
  EXPECT_EQ(sons, (std::vector<String>{"pergunta", "aviso"}));
  TDialogMessage::Bipe = nullptr;

  Pressiona("&Ok");
  ShowErrorMessage("   ");
  EXPECT_EQ(mensagem, "Error Message");
  EXPECT_EQ(tipo, mtError);

  Pressiona("&Ok");
  EXPECT_THROW(ShowExceptionDialog("Falhou"), EAbort);
  EXPECT_EQ(mensagem, "Falhou");
  EXPECT_THROW(TDialogMessage::Create(), Exception);
}

TEST_F(DialogoTest, OnlyAButtonClosesTheBoxAndTheHelpButtonDoesNot) {
  int result = -1;
  driver->AnswerModal([&](TCustomForm& f) {
    auto& d = dynamic_cast<TMessageDialog&>(f);
    f.Close();  // the window's close command
    EXPECT_FALSE(f.ModalCloseRequested());
    UserClick(d.ButtonArray[0]);  // help button
    EXPECT_FALSE(f.ModalCloseRequested());
    UserClick(d.ButtonArray[2]);
  });
  result = DialogMessage()->ShowCustomMessageDialog("Texto", "Título", mtWarning, {"Ajuda", "Um", "Dois"}, 0, -1, 0,
                                                    10, "", -1, -1);
  EXPECT_EQ(result, 3);

  // Copy text of the box.
  driver->AnswerModal([&](TCustomForm& f) {
    auto& d = dynamic_cast<TMessageDialog&>(f);
    UserClick(d.LabelCopy);
    d.PressButton("&A|b");
  });
  ShowMessageDialog("Linha", "Cópia", mtInformation, {"&A|b"});
  String L = StringOfChar(U'-', 80) + "\r\n";
  EXPECT_EQ(TDialogMessage::ClipboardText(), L + ExtractFileName(ExeName()) + " -> Cópia\r\n" + L + "Linha\r\n" + L +
                                                 "|A||b|   \r\n" + L);
}

TEST_F(DialogoTest, LongMessagesWrapWithinTheWorkArea) {
  String longa(400, 'x');
  driver->AnswerModal([&](TCustomForm& f) {
    auto& d = dynamic_cast<TMessageDialog&>(f);
    EXPECT_TRUE(d.LabelMessage->WordWrap());
    EXPECT_EQ(d.LabelMessage->MaxWidth, f.Width() - 80);
    EXPECT_EQ(f.Width(), TDialogMessage::WorkAreaWidth - 64);
    d.PressButton("&Ok");
  });
  ShowMessageDialog(longa, "Longa");
  // Keys scroll a message taller than its area; Ctrl+C copies the box.
  String alta;
  for (int i = 0; i < 200; ++i) alta += "linha " + IntToStr(i) + "\r\n";
  driver->AnswerModal([&](TCustomForm& f) {
    auto& d = dynamic_cast<TMessageDialog&>(f);
    ASSERT_GT(d.ScrollRange(), 0);
    f.PressKey(VK_DOWN);
    EXPECT_EQ(d.ScrollPos, d.ScrollIncrement);
    f.PressKey(VK_END, {ssCtrl});
    EXPECT_EQ(d.ScrollPos, d.ScrollRange());
    f.PressKey(VK_HOME, {ssCtrl});
    EXPECT_EQ(d.ScrollPos, 0);
    f.PressKey('C', {ssCtrl});
    EXPECT_NE(TDialogMessage::ClipboardText().find("linha 199"), String::npos);
    d.PressButton("&Ok");
  });
  ShowMessageDialog(alta, "Alta");
  driver->AnswerModal([&](TCustomForm& f) {
    EXPECT_FALSE(dynamic_cast<TMessageDialog&>(f).LabelMessage->WordWrap());
    dynamic_cast<TMessageDialog&>(f).PressButton("&Ok");
  });
  ShowMessageDialog("curta", "Curta");
}

TEST_F(DialogoTest, WaitWindowIsNotCountedAndAnyModalBoxClosesIt) {
  TForm* tela = Filha("Tela", "Tela");
  ShowWaitMessage("Gerando");
  ShowWaitMessage("");
  ASSERT_NE(TDialogMessage::WaitForm(), nullptr);
  EXPECT_EQ(TDialogMessage::WaitForm()->LabelMessage->Caption(), "Processando ...");
  EXPECT_FALSE(tela->Enabled());
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
  CloseWaitMessage();
  EXPECT_EQ(TDialogMessage::WaitForm(), nullptr);
  EXPECT_TRUE(tela->Enabled());
  EXPECT_EQ(Screen->Cursor(), crDefault);

  ShowWaitMessage("Gerando");
  Pressiona("&Ok");
  ShowMessageDialog("Aviso no meio");
  EXPECT_EQ(TDialogMessage::WaitForm(), nullptr);

  // Ocupado: off without message leaves the wait window open; an error in the work closes it.
  Ocupado(true, nullptr, true);
  EXPECT_EQ(TDialogMessage::WaitForm()->LabelMessage->Caption(), "Aguarde um instante...");
  Ocupado(false);
  EXPECT_NE(TDialogMessage::WaitForm(), nullptr);
  Ocupado(false, nullptr, true);
  EXPECT_EQ(TDialogMessage::WaitForm(), nullptr);
  EXPECT_THROW(ShowWaitMessage("x", std::function<void()>([] { throw Exception("falha"); })), Exception);
  EXPECT_EQ(TDialogMessage::WaitForm(), nullptr);
}

// ---------------------------------------------------------------- small interface functions

TEST_F(TelaTest, InputBoxesAnswerThroughTheDriver) {
  String v = "linha 1\r\nlinha 'dois'|fim";
  driver->AnswerModal([](TCustomForm& f) {
    auto* m = dynamic_cast<TMemo*>(f.FindComponent("Memo"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Text(), "linha 1 linha  dois  fim");
    UserClick(dynamic_cast<TControl*>(f.FindComponent("OKButton")));
  });
  EXPECT_TRUE(InputBoxMemo("Obs", "Observação", v, 200));
  EXPECT_EQ(v, "linha 1 linha  dois  fim");

  String d = "01/02/2024";
  driver->AnswerModal([](TCustomForm& f) { f.PressKey(VK_ESCAPE); });
  EXPECT_FALSE(InputBoxData("Data", "Informe", d));
  EXPECT_EQ(d, "01/02/2024");

  TStringList itens;
  itens.SetText("Um\nDois\n");
  String escolha;
  driver->AnswerModal([](TCustomForm& f) {
    dynamic_cast<TComboBox*>(f.FindComponent("Combo"))->SelectByUser(1);
    f.PressKey(VK_RETURN);  // the choice box's OK is the default button
  });
  EXPECT_TRUE(InputComboBox("Setor", "Escolha", itens, escolha));
  EXPECT_EQ(escolha, "Dois");
}

TEST_F(TelaTest, ResizePropertiesAndSmallHelpers) {
  auto* lado = new TPanel(principal);
  auto* conteudo = new TPanel(principal);
  principal->SetWidth(1280);
  sResolucao = "1024";
  ResizeTela(lado, conteudo, principal);
  EXPECT_EQ(conteudo->Width(), 1024);
  EXPECT_EQ(lado->Width(), 128);
  principal->SetWidth(800);  // narrower than the configured width
  sResolucao = "abc";
  ResizeTela(lado, conteudo, principal);
  EXPECT_EQ(lado->Width(), 1);
  sResolucao.clear();

  EXPECT_EQ(GetVlrPropriedade(conteudo, "NaoExiste").AsInteger(), 1);
  EXPECT_EQ(GetVlrPropriedade(nullptr, "Width").AsInteger(), 1);
  SetVlrPropriedade(conteudo, "Caption", "Olá");
  EXPECT_EQ(GetVlrPropriedade(conteudo, "Caption").AsString(), "Olá");
  SetVlrPropriedade(conteudo, "NaoExiste", 3);  // nothing

  EXPECT_EQ(DateNull(), 0.0);
  EXPECT_EQ(BoolToInt(true), 1);
  EXPECT_EQ(BoolToInt(false), 0);

  auto* rot = new TLabel(principal);
  rot->SetCaption("Cliente");
  auto* ed = new TEdit(principal);
  ed->SetText("123");
  driver->Answer(mbNo);
  ConfirmaLimparCampo(rot, ed);
  EXPECT_EQ(driver->Last().Text, "Deseja limpar o campo Cliente?");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(ed->Text(), "123");
  driver->Answer(mbYes);
  ConfirmaLimparCampo(rot, ed);
  EXPECT_EQ(ed->Text(), "");
}

TEST(ExecutaEXE, RunsWithoutShellWaitsAndHonoursTheTimeLimit) {
  char modelo[] = "/tmp/telasXXXXXX";
  ASSERT_NE(mkdtemp(modelo), nullptr);
  String dir = String(modelo) + "/";
  String marca = dir + "rodou; touch injetado";
  String script = dir + "prog.sh";
  WriteFileBytes(script, "#!/bin/sh\necho ok > \"$1\"\n");
  chmod(script.c_str(), 0755);
  // The argument reaches the program as one text; no shell interprets it.
  EXPECT_TRUE(ExecutaEXE(script + " \"" + marca + "\""));
  EXPECT_TRUE(FileExists(marca));
  EXPECT_FALSE(FileExists(ExtractFilePath(ExeName()) + "injetado"));
  EXPECT_FALSE(ExecutaEXE(dir + "nao-existe"));

  String lento = dir + "lento.sh";
  WriteFileBytes(lento, "#!/bin/sh\nsleep 30\n");
  chmod(lento.c_str(), 0755);
  int64_t antes = LimiteExecutaEXE();
  SetLimiteExecutaEXE(200);
  EXPECT_FALSE(ExecutaEXE(lento));
  SetLimiteExecutaEXE(antes);
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
