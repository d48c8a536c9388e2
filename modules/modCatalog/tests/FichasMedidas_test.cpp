// The measure chart of a product: grading, a line typed and graded on the screen and stored with its
// log row, duplicating onto a product that has a chart (asked, never doubled), a failure in the save.
#include <gtest/gtest.h>

#include "Fichas.h"
#include "Fichas/Medidas.h"
#include "VXDBGrid.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

TEST(FichasGraduacao, StepsFromTheBaseSize) {
  struct Caso {
    std::vector<double> medidas;
    size_t coluna;
    double passo;
    std::vector<double> esperado;
  } casos[] = {
      {{0, 50, 0, 0}, 1, 2, {48, 50, 52, 54}},  // the worked example: P, M, G, GG from M
      {{40, 1, 1}, 0, 1.5, {40, 41.5, 43}},     // from the first size: only to the right
      {{1, 1, 40}, 2, 3, {34, 37, 40}},         // from the last: only to the left
      {{7, 0, 7}, 1, 2, {7, 0, 7}},             // a base of 0 changes nothing
      {{9, 9, 3}, 2, 2, {0, 1, 3}},             // a step above the base stops at 0
  };
  for (auto& c : casos) {
    Fichas::Gradua(c.medidas, c.coluna, c.passo);
    EXPECT_EQ(c.medidas, c.esperado) << c.coluna;
  }
}

class FichasMedidasTest : public FichasTest {
 protected:
  TClientDataSet* tb = nullptr;
  TVXDBGrid* grid = nullptr;

  void Abre(const std::string& produto) {
    Sql("INSERT INTO MEDIDAS_001 (CODIGO, DESCRICAO) VALUES ('TOR', 'TORAX')");
    ASSERT_NO_FATAL_FAILURE(AbreTelaMaster("TFmCadMedidas"));
    tb = C<TClientDataSet>("tbMed");
    grid = C<TVXDBGrid>("DBGrid1");
    auto* ed = C<TEdit>("EdtCodigo");
    ed->SetFocus();
    ed->SetText(produto);
    grid->SetFocus();
  }
  void Digita(const char* campo, const std::string& valor) { DigitaNaGrade(grid, campo, valor); }
  std::string Tabela(const std::string& produto) {
    return Linhas("SELECT ORDEM, PARTE, ABREV, DESCRICAO, TAM, MEDIDA FROM PCP_MEDIDAS_001 WHERE CODIGO = '" + produto +
                  "' ORDER BY ORDEM, TAM");
  }
};

TEST_P(FichasMedidasTest, ChartGradedStoredAndDuplicated) {
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  ASSERT_EQ(tb->FieldCount(), 7);
  EXPECT_EQ(tb->Fields().Fields(4)->FieldName(), "Tam_P");
  f->PressKey(VK_INSERT);
  Digita("Parte", "01");
  Digita("Abrev", "TOR");
  EXPECT_EQ(tb->FieldByName("Descricoes")->AsString(), "TORAX");
  Digita("Tam_M", "50");
  grid->SetSelectedField(tb->FieldByName("Tam_M"));
  driver->AnswerInput("2");
  UserMenuClick(C<TMenuItem>("Graduao1"));
  EXPECT_EQ(tb->FieldByName("Tam_P")->AsFloat(), 48);
  EXPECT_EQ(tb->FieldByName("Tam_G")->AsFloat(), 52);
  Clica("BitBtn1");
  EXPECT_EQ(Tabela("CAM01"), "1|01|TOR|TORAX|G|52\n1|01|TOR|TORAX|M|50\n1|01|TOR|TORAX|P|48\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE MEDIDAS'"),
            "INCLUSAO DE MEDIDAS DO PRODUTO CAM01\n");
  EXPECT_EQ(tb->RecordCount(), 1);  // reloaded

  // Duplicating onto a product without a chart copies it; onto one with a chart asks first.
  driver->AnswerInput("CAL01");
  Clica("btDuplicar");
  EXPECT_EQ(driver->Last().Text, "Tabela de Medidas Duplicada com Sucesso.");
  EXPECT_EQ(Tabela("CAL01"), Tabela("CAM01"));
  Sql("UPDATE PCP_MEDIDAS_001 SET MEDIDA = 60 WHERE CODIGO = 'CAL01' AND TAM = 'M'");
  driver->AnswerInput("CAL01").Answer(mbNo);
  Clica("btDuplicar");
  EXPECT_EQ(driver->Last().Text, "O produto CAL01 já possui tabela de medidas. Deseja substituí-la?");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(Linhas("SELECT COUNT(*), MAX(MEDIDA) FROM PCP_MEDIDAS_001 WHERE CODIGO = 'CAL01'"), "3|60\n");
  driver->AnswerInput("CAL01").Answer(mbYes);
  Clica("btDuplicar");
  EXPECT_EQ(Tabela("CAL01"), Tabela("CAM01"));  // replaced, not doubled
  driver->AnswerInput("XYZ");
  Clica("btDuplicar");
  EXPECT_EQ(driver->Last().Text, "Produto não cadastrado.");
}

// A failure in the save leaves the stored chart and the log as they were, and the grid as typed.
TEST_P(FichasMedidasTest, InjectedFailureLeavesChartAsBefore) {
  Sql("INSERT INTO PCP_MEDIDAS_001 (CODIGO, ORDEM, PARTE, ABREV, DESCRICAO, TAM, MEDIDA) VALUES "
      "('CAM01', 1, '01', 'TOR', 'TORAX', 'M', 50)");
  Sql("ALTER TABLE PCP_MEDIDAS_001 ADD CONSTRAINT CK_FALHA_MED CHECK (MEDIDA < 100)");
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  ASSERT_EQ(tb->RecordCount(), 1);
  const std::string antes = Tabela("CAM01") + Linhas("SELECT COUNT(*) FROM LOG");
  Digita("Tam_G", "150");
  Clica("BitBtn1");
  EXPECT_NE(UpperCase(driver->Last().Text).find("CK_FALHA_MED"), std::string::npos) << driver->Last().Text;
  EXPECT_EQ(Tabela("CAM01") + Linhas("SELECT COUNT(*) FROM LOG"), antes);
  EXPECT_EQ(tb->FieldByName("Tam_G")->AsFloat(), 150);
}

VX_DB_SERVERS(FichasMedidasTest);

}  // namespace
