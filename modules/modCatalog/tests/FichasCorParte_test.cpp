// Part colours per colourway: every part of the flow against every
// first-quality product colour, a part without a stored colour taking the
// product colour; colours checked on Tab, pictures from a bitmap or JPEG file
// (cancelling removes one), applied to all rows, stored with the log.
#include <gtest/gtest.h>

#include "Fichas.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

// A 2 x 2 24-bit bitmap.
std::string Bitmap() {
  std::string b(54, '\0');
  auto poe32 = [&](size_t i, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[i + size_t(k)] = char((v >> (8 * k)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  poe32(2, 54 + 16);
  poe32(10, 54);
  poe32(14, 40);
  poe32(18, 2);
  poe32(22, 2);
  b[26] = 1;
  b[28] = 24;
  b += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8) + std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8);
  return b;
}

class FichasCorParteTest : public FichasTest {
 protected:
  TClientDataSet* tb = nullptr;

  void SetUp() override {
    FichasTest::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE PA_ITEN_001 SET TIPO = '1' WHERE CODIGO = 'CAM01'");
    Sql("INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, FLUXO) VALUES ('CAM01', "
        "'02', 'R01')");
    Sql("INSERT INTO COMB_PARTE_001 (CODIGO, PARTE, COR, COR_PARTE, "
        "COMPOSICAO) VALUES "
        "('CAM01', '02', 'AZ', 'VM', '100% ALGODAO')");
  }
  void Abre(const std::string& produto) {
    ASSERT_NO_FATAL_FAILURE(AbreTelaMaster("TfmCadCorParte"));
    tb = C<TClientDataSet>("tbCores");
    auto* ed = C<TEdit>("EdtCodPro");
    ed->SetText(produto);
    ed->OnExit(ed);
  }
  std::string Grade() {
    std::string r;
    for (tb->First(); !tb->Eof(); tb->Next())
      r += tb->FieldByName("Parte")->AsString() + "|" + tb->FieldByName("CorProd")->AsString() + "|" +
           tb->FieldByName("Cor")->AsString() + "|" + tb->FieldByName("DescCor")->AsString() + "|" +
           tb->FieldByName("Composicao")->AsString() + "|" + (tb->FieldByName("Imagem")->IsNull() ? "" : "img") + "\n";
    return r;
  }
  std::string Guardado() {
    return Linhas(
        "SELECT PARTE, COR, COR_PARTE, COMPOSICAO, CASE WHEN IMAGEM "
        "IS NULL THEN '' ELSE 'img' END FROM "
        "COMB_PARTE_001 WHERE CODIGO = 'CAM01' ORDER BY PARTE, COR");
  }
};

TEST_P(FichasCorParteTest, PartsAgainstColoursEditedAndStored) {
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  EXPECT_FALSE(C<TEdit>("EdtCodPro")->Enabled());
  EXPECT_EQ(C<TEdit>("EdtDescProd")->Text(), "CAMISETA BASICA");
  EXPECT_EQ(Grade(),
            "01|AZ|AZ|AZUL MARINHO||\n01|BR|BR|BRANCO||\n02|AZ|VM|VERMELHO|100% "
            "ALGODAO|\n02|BR|BR|BRANCO||\n");
  auto* grid = C<TVXDBGrid>("DBGrid1");
  // Parts alternate black and grey.
  tb->First();
  EXPECT_EQ(grid->CellFontOf(0).Color(), clBlack);
  tb->Last();
  EXPECT_EQ(grid->CellFontOf(0).Color(), RGB(128, 128, 128));

  // Rows come only from the product.
  grid->SetFocus();
  f->PressKey(VK_INSERT);
  tb->Last();
  f->PressKey(VK_DOWN);
  EXPECT_EQ(tb->RecordCount(), 4);
  EXPECT_EQ(tb->State(), dsBrowse);

  // A colour typed is checked on Tab.
  tb->First();
  DigitaNaGrade(grid, "Cor", "NADA");
  EXPECT_EQ(driver->Last().Text, "Código da Cor não encontrado.");
  EXPECT_EQ(tb->FieldByName("Cor")->AsString(), "");
  DigitaNaGrade(grid, "Cor", "PT");
  EXPECT_EQ(tb->FieldByName("DescCor")->AsString(), "PRETO");

  // The composition of the third row to all; a blank one changes nothing.
  tb->SetRecNo(3);
  UserMenuClick(C<TMenuItem>("AplicarComposicao1"));
  EXPECT_EQ(tb->RecNo(), 3);
  tb->First();
  tb->Edit();
  tb->FieldByName("Composicao")->SetAsString("  ");
  tb->Post();
  UserMenuClick(C<TMenuItem>("AplicarComposicao1"));
  tb->Last();
  EXPECT_EQ(tb->FieldByName("Composicao")->AsString(), "100% ALGODAO");

  Clica("BtGravar");
  EXPECT_EQ(Guardado(),
            "01|AZ|PT||\n01|BR|BR|100% ALGODAO|\n02|AZ|VM|100% "
            "ALGODAO|\n02|BR|BR|100% ALGODAO|\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CHAVE FROM LOG WHERE TELA = 'COMBINACAO "
                   "CORES PARTE'"),
            "INCLUSAO/ALTERACAO DE CORES DO PRODUTO:CAM01|CAM01\n");
  EXPECT_TRUE(C<TEdit>("EdtCodPro")->Enabled());
  EXPECT_TRUE(tb->IsEmpty());
}

TEST_P(FichasCorParteTest, PicturesFromFilesAppliedToAllAndKept) {
  const String bmp = pasta + "/parte.bmp", txt = pasta + "/parte.jpg";
  WriteFileBytes(bmp, Bitmap(), true);
  WriteFileBytes(txt, "isto nao e uma imagem", true);
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  auto* img = C<TImage>("Image1");
  tb->First();
  driver->AnswerInput(bmp);
  UserMenuClick(C<TMenuItem>("AdicionarImagem1"));
  const std::string jpeg = tb->FieldByName("Imagem")->Value().AsBytes();
  ASSERT_GE(jpeg.size(), 2u);
  EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");  // converted to JPEG
  EXPECT_EQ(img->Picture().Width, 2);

  // A file that is no picture is refused; the row keeps its picture.
  driver->AnswerInput(txt);
  UserMenuClick(C<TMenuItem>("AdicionarImagem1"));
  EXPECT_NE(driver->Last().Text.find("JPEG"), std::string::npos) << driver->Last().Text;
  EXPECT_EQ(tb->FieldByName("Imagem")->Value().AsBytes(), jpeg);

  // The stored JPEG read back from a file of its own.
  const String jpg = pasta + "/parte2.jpg";
  WriteFileBytes(jpg, jpeg, true);
  tb->SetRecNo(2);
  EXPECT_TRUE(img->Picture().Empty());
  driver->AnswerInput(jpg);
  UserMenuClick(C<TMenuItem>("AdicionarImagem1"));
  EXPECT_EQ(tb->FieldByName("Imagem")->Value().AsBytes(), jpeg);
  UserMenuClick(C<TMenuItem>("AplicarImagem1"));
  EXPECT_EQ(tb->RecNo(), 2);
  EXPECT_EQ(Grade(),
            "01|AZ|AZ|AZUL "
            "MARINHO||img\n01|BR|BR|BRANCO||img\n02|AZ|VM|VERMELHO|"
            "100% ALGODAO|img\n02|BR|BR|BRANCO||img\n");
  // Cancelling the file dialog removes the row's picture.
  tb->Last();
  driver->CancelInput();
  UserMenuClick(C<TMenuItem>("AdicionarImagem1"));
  EXPECT_TRUE(tb->FieldByName("Imagem")->IsNull());
  Clica("BtGravar");
  EXPECT_EQ(Guardado(), "01|AZ|AZ||img\n01|BR|BR||img\n02|AZ|VM|100% ALGODAO|img\n02|BR|BR||\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM COMB_PARTE_001 WHERE IMAGEM IS NOT NULL"), "3\n");

  // A load and a store keep the pictures byte for byte.
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  tb->First();
  EXPECT_EQ(tb->FieldByName("Imagem")->Value().AsBytes(), jpeg);
  EXPECT_EQ(img->Picture().Data, jpeg);
  Clica("BtGravar");
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  tb->First();
  EXPECT_EQ(tb->FieldByName("Imagem")->Value().AsBytes(), jpeg);
}

// Without first-quality stock items the grid is empty and storing deletes the
// product's rows; a cancel stores nothing; an unknown code loads nothing.
TEST_P(FichasCorParteTest, EmptyProductCancelAndUnknownCode) {
  ASSERT_NO_FATAL_FAILURE(Abre("NADA"));
  EXPECT_TRUE(C<TEdit>("EdtCodPro")->Enabled());
  EXPECT_TRUE(tb->IsEmpty());
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  tb->First();
  tb->Edit();
  tb->FieldByName("Composicao")->SetAsString("X");
  tb->Post();
  Clica("BtCancelar");
  EXPECT_EQ(Guardado(), "02|AZ|VM|100% ALGODAO|\n");
  Sql("UPDATE PA_ITEN_001 SET TIPO = '2' WHERE CODIGO = 'CAM01'");
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  EXPECT_TRUE(tb->IsEmpty());
  Clica("BtGravar");
  EXPECT_EQ(Guardado(), "");
}

VX_DB_SERVERS(FichasCorParteTest);

}  // namespace
