// The product photo viewer and the visual log and notification windows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Funcoes/LogVisual.h"
#include "PFotoProd.h"
#include "vcl/comctrls.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

String Png(int w, int h) {
  String d = "\x89PNG\r\n\x1a\n";
  d += String("\0\0\0\x0dIHDR", 8);
  for (int v : {w, h})
    for (int s = 24; s >= 0; s -= 8) d += char((v >> s) & 0xFF);
  d += String(20, '\0');
  return d;
}

struct JanelasTest : ::testing::Test {
  void SetUp() override {
    char modelo[] = "/tmp/fotoXXXXXX";
    ASSERT_NE(mkdtemp(modelo), nullptr);
    dir = String(modelo) + "/";
    driver = std::make_unique<TScriptedUIDriver>();
    Application->CreateForm<TForm>()->SetName("fmPrincipal");
  }
  void TearDown() override {
    Application->Reset();
    ProcessMessages();
    driver.reset();
    std::system(("rm -rf " + dir).c_str());
  }
  String dir;
  std::unique_ptr<TScriptedUIDriver> driver;
};

TEST_F(JanelasTest, PhotoViewerTabsAndZoom) {
  WriteFileBytes(dir + "foto.png", Png(800, 600));
  WriteFileBytes(dir + "desenho.png", Png(400, 300));
  fmFotoProd = Application->CreateForm<TfmFotoProd>();
  fmFotoProd->SetvCodigo(dir + "foto.png");
  bool desenhoVisivel = true;
  driver->AnswerModal([&](TCustomForm& f) {
    auto& foto = dynamic_cast<TfmFotoProd&>(f);
    desenhoVisivel = foto.TabDesenho->TabVisible();
    EXPECT_EQ(foto.iWidth, 800);
    EXPECT_EQ(foto.IHeight, 600);
    foto.TrackBar1->SetPosition(50);
    EXPECT_EQ(foto.Image1->Width(), 400);
    EXPECT_EQ(foto.Image1->Height(), 300);
    EXPECT_TRUE(foto.Image1->Proportional());
    foto.TrackBar1->SetPosition(5);  // the bar stops at 10
    EXPECT_EQ(foto.Image1->Width(), 80);
    // The wheel scrolls the photo within its range.
    foto.ScrollBox1->SetHeight(100);
    foto.FormMouseWheelUp(nullptr);
    EXPECT_EQ(foto.ScrollPos, 0);
    foto.PressKey(VK_ESCAPE);
  });
  fmFotoProd->ShowModal();
  ProcessMessages();  // closing frees it
  EXPECT_EQ(fmFotoProd, nullptr);
  EXPECT_FALSE(desenhoVisivel);  // no drawing: only the "Foto" tab

  auto* f2 = Application->CreateForm<TfmFotoProd>();
  f2->SetvCodigo(dir + "foto.png");
  f2->SetvDesenho(dir + "desenho.png");
  driver->AnswerModal([&](TCustomForm& f) {
    auto& foto = dynamic_cast<TfmFotoProd&>(f);
    desenhoVisivel = foto.TabDesenho->TabVisible();
    foto.TrackBar2->SetPosition(50);
    EXPECT_EQ(foto.Image2->Width(), 200);
    foto.Close();
  });
  f2->ShowModal();
  ProcessMessages();
  EXPECT_TRUE(desenhoVisivel);

  // A file of another format raises the picture-loading error when shown.
  WriteFileBytes(dir + "foto.txt", "texto");
  auto* f3 = Application->CreateForm<TfmFotoProd>();
  f3->SetvCodigo(dir + "foto.txt");
  EXPECT_THROW(f3->Show(), Exception);
  int w = 0, h = 0;
  EXPECT_THROW(TamanhoImagem(dir + "nao-existe.png", w, h), Exception);
}

// A user-guide window as the module that owns it would build it.
class TFmGuiaUsuario : public TForm {
public:
  explicit TFmGuiaUsuario(TComponent* o) : TForm(o) {
    SetName("fmGuiaUsuario");
    auto* e = new TEdit(this);
    e->SetName("EdtEdita");
    e->SetParent(this);
    auto* r = new TRichEdit(this);
    r->SetName("EdtUsuario");
    r->SetParent(this);
    r->SetTabStop(true);
    auto* pc = new TPageControl(this);
    pc->SetParent(this);
    for (const char* n : {"TabSheet1", "TabSheet2"}) {
      auto* t = new TTabSheet(this);
      t->SetName(n);
      t->SetPageControl(pc);
    }
  }
};

TEST_F(JanelasTest, VisualLogAppendsFormattedTextAndNotificationFillsItsWindow) {
  // Without the window class, nothing happens.
  Funcoes::LogVisual("x", clRed, {}, 10, true, "", false);
  EXPECT_EQ(Application->FindComponent("fmGuiaUsuario"), nullptr);
  EXPECT_TRUE(driver->Shown.empty());

  // The window already open (opening it through the package is a test with a database).
  auto* guia = Application->CreateForm<TFmGuiaUsuario>();
  Funcoes::LogVisual("", clBlack, {}, 8, false, "Guia do Usuário", false);
  EXPECT_EQ(guia->Caption(), "Guia do Usuário");
  auto* rich = dynamic_cast<TRichEdit*>(guia->FindComponent("EdtUsuario"));
  Funcoes::LogVisual("Passo 1", clRed, {fsBold}, 12, true, "", false);
  Funcoes::LogVisual("feito", clGreen, {}, 10, false, "", false);
  Funcoes::LogVisual("Passo 2", clBlue, {}, 10, true, "", true);
  EXPECT_EQ(rich->TextoCorrido(), "Passo 1 feito\nPasso 2");
  ASSERT_EQ(rich->Formatos.size(), 3u);
  EXPECT_EQ(rich->Formatos[0].Inicio, 0);
  EXPECT_EQ(rich->Formatos[0].Tamanho, 7);
  EXPECT_EQ(rich->Formatos[0].Cor, clRed);
  EXPECT_EQ(rich->Formatos[1].Inicio, 8);  // after the blank
  EXPECT_EQ(rich->Formatos[1].Tamanho, 5);
  EXPECT_EQ(rich->Formatos[2].Inicio, 14);  // after the line break
  EXPECT_TRUE(rich->ReadOnly());
  EXPECT_EQ(dynamic_cast<TEdit*>(guia->FindComponent("EdtEdita"))->Text(), "S");
  EXPECT_EQ(guia->FormStyle(), fsStayOnTop);
  EXPECT_FALSE(dynamic_cast<TTabSheet*>(guia->FindComponent("TabSheet2"))->TabVisible());

  Funcoes::Notifica("Título", "Corpo", nullptr, nullptr);  // no window: nothing
  auto* n = Application->CreateForm<TForm>();
  n->SetName("fmNotifica");
  auto* l1 = new TLabel(n);
  l1->SetName("Label1");
  auto* corpo = new TLabel(n);
  corpo->SetName("lbTextoCorpo");
  auto* img = new TImage(n);
  img->SetName("Image2");
  TPopupMenu menu(nullptr);
  bool fechou = false;
  Funcoes::Notifica("Pedido 10", "Liberado", &menu, [&](TObject*, TCloseAction& a) {
    fechou = true;
    a = caHide;
  });
  EXPECT_TRUE(n->Visible());
  EXPECT_EQ(l1->Caption(), "Pedido 10");
  EXPECT_EQ(corpo->Caption(), "Liberado");
  EXPECT_EQ(img->PopupMenu(), &menu);
  n->Close();
  EXPECT_TRUE(fechou);
  img->SetPopupMenu(nullptr);
}

}  // namespace
