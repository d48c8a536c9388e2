// Colour combinations of a product: the product's colours title the columns, lines are numbered,
// copied and stored with the log; duplicating onto a product that has lines asks and never doubles.
#include <gtest/gtest.h>

#include "Fichas.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/dbgrids.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class FichasCombinaTest : public FichasTest {
 protected:
  TClientDataSet* tb = nullptr;

  // Opens the screen as the product screen does: the product code set, the edit's exit handler run.
  void Abre(const std::string& produto) {
    ASSERT_NO_FATAL_FAILURE(AbreTelaMaster("TFmCadCombina"));
    tb = C<TClientDataSet>("tbComb");
    auto* ed = C<TEdit>("EdtCodigo");
    ed->SetText(produto);
    ed->OnExit(ed);
  }
  std::string Linhas_(const std::string& produto) {
    return Linhas("SELECT ORDEM, PARTE, MALHA, COR, COR01, COR02 FROM COMBINACAO_001 WHERE CODIGO = '" + produto +
                  "' ORDER BY ORDEM");
  }
};

TEST_P(FichasCombinaTest, LinesNumberedCopiedStoredAndDuplicated) {
  Sql("INSERT INTO COMBINACAO_001 (CODIGO, ORDEM, TIPO, PARTE, MALHA, COR, COR01, COR02) VALUES "
      "('CAM01', 3, 'T', 'FRENTE', 'MALHA PENTEADA', 'OCULTA', 'AZUL MARINHO', 'BRANCO')");
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  EXPECT_EQ(C<TEdit>("EdtDescricao")->Text(), "CAMISETA BASICA");
  auto* grid = C<TVXDBGrid>("DBGrid1");
  EXPECT_EQ(grid->GetColumn("Cor01")->Title().Caption(), "AZ-AZUL MARINHO");
  EXPECT_EQ(grid->GetColumn("Cor03")->Title().Caption(), "Cor 3");
  ASSERT_EQ(tb->RecordCount(), 1);
  UserMenuClick(C<TMenuItem>("Duplicaritem1"));  // the copy takes the next number
  EXPECT_EQ(tb->FieldByName("Ordem")->AsInteger(), 4);
  tb->Append();
  tb->FieldByName("Parte")->SetAsString("MANGA");
  tb->FieldByName("Cor01")->SetAsString("PRETO");
  tb->Post();
  EXPECT_EQ(tb->FieldByName("Ordem")->AsInteger(), 5);
  Clica("BitBtn1");
  EXPECT_EQ(Linhas_("CAM01"),
            "3|FRENTE|MALHA PENTEADA|OCULTA|AZUL MARINHO|BRANCO\n4|FRENTE|MALHA PENTEADA|OCULTA|AZUL MARINHO|BRANCO\n"
            "5|MANGA|||PRETO|\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'COMBINACOES DO PRODUTO'"),
            "ALTERAÇÃO NAS COMBINAÇÕES DO PRODUTO CAM01\n");

  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  driver->AnswerInput("CAL01");
  Clica("BitBtn8");
  EXPECT_EQ(driver->Last().Text, "Tabela de Combinações duplicada com sucesso.");
  EXPECT_EQ(Linhas_("CAL01"), Linhas_("CAM01"));
  driver->AnswerInput("CAL01").Answer(mbNo);
  Clica("BitBtn8");
  EXPECT_EQ(driver->Last().Text, "O produto CAL01 já possui combinações. Deseja substituí-las?");
  driver->AnswerInput("CAL01").Answer(mbYes);
  Clica("BitBtn8");
  EXPECT_EQ(Linhas_("CAL01"), Linhas_("CAM01"));  // replaced, never doubled
  driver->AnswerInput("NADA");
  Clica("BitBtn8");
  EXPECT_EQ(driver->Last().Text, "Produto não cadastrado.");
}

VX_DB_SERVERS(FichasCombinaTest);

}  // namespace
