// Finding owned components by name stays right as components are renamed, moved and freed, and the
// PNG of a drawing made again alike is the same picture.
#include <gtest/gtest.h>

#include "vcl/canvas.h"
#include "vcl/classes.h"

using namespace vcl;

namespace {

TEST(ComponentNames, FoundWithoutCaseThroughRenameMoveAndFree) {
  TComponent a, b;
  auto* x = new TComponent(&a);
  x->SetName("EdNome");
  auto* y = new TComponent(&a);
  y->SetName("BtnOk");
  EXPECT_EQ(a.FindComponent("EDNOME"), x);
  EXPECT_EQ(a.FindComponent("ednome"), x);
  EXPECT_EQ(a.FindComponent("EdNom"), nullptr);
  EXPECT_EQ(b.FindComponent("EdNome"), nullptr);

  // A rename: the old name is free for another, the new one found.
  x->SetName("EdCodigo");
  EXPECT_EQ(a.FindComponent("EdNome"), nullptr);
  EXPECT_EQ(a.FindComponent("edcodigo"), x);
  y->SetName("EdNome");
  EXPECT_EQ(a.FindComponent("EdNome"), y);
  EXPECT_THROW(y->SetName("EDCODIGO"), Exception);
  EXPECT_EQ(a.FindComponent("EdNome"), y);

  // Moved to another owner, found there only; a clash there is refused and leaves it where it was.
  b.InsertComponent(x);
  EXPECT_EQ(a.FindComponent("EdCodigo"), nullptr);
  EXPECT_EQ(b.FindComponent("EdCodigo"), x);
  auto* z = new TComponent(&a);
  z->SetName("EdCodigo");
  EXPECT_THROW(b.InsertComponent(z), Exception);
  EXPECT_EQ(a.FindComponent("EdCodigo"), z);

  // Freed: no longer found; a name cleared likewise.
  delete x;
  EXPECT_EQ(b.FindComponent("EdCodigo"), nullptr);
  z->SetName("");
  EXPECT_EQ(a.FindComponent("EdCodigo"), nullptr);
  EXPECT_EQ(a.FindComponent(""), nullptr);
}

// An owner that freed its components finds none of them, and their names are free again.
TEST(ComponentNames, FreedComponentsAreNotFound) {
  TComponent dono;
  for (const char* n : {"Um", "Dois", "Tres"}) (new TComponent(&dono))->SetName(n);
  dono.DestroyComponents();
  for (const char* n : {"Um", "Dois", "Tres"}) EXPECT_EQ(dono.FindComponent(n), nullptr) << n;
  auto* novo = new TComponent(&dono);
  novo->SetName("Dois");
  EXPECT_EQ(dono.FindComponent("dois"), novo);
}

TEST(CanvasPng, DrawingMadeAgainGivesTheSamePicture) {
  auto desenha = [](TColor cor, int largura) {
    auto c = TCanvas::CreateBitmap(largura, 20);
    c->BrushColor = cor;
    c->FillRect({0, 0, largura, 20});
    return c->SaveToPngBytes();
  };
  const String vermelho = desenha(clRed, 30);
  EXPECT_EQ(vermelho.rfind("\x89PNG", 0), 0u);
  EXPECT_EQ(desenha(clRed, 30), vermelho);
  EXPECT_NE(desenha(clBlue, 30), vermelho);
  EXPECT_NE(desenha(clRed, 31), vermelho);
  // One pixel apart: another picture.
  auto c = TCanvas::CreateBitmap(30, 20);
  c->BrushColor = clRed;
  c->FillRect({0, 0, 30, 20});
  c->SetPixel(29, 19, clBlue);
  EXPECT_NE(c->SaveToPngBytes(), vermelho);
  EXPECT_EQ(desenha(clRed, 30), vermelho);
}

}  // namespace
