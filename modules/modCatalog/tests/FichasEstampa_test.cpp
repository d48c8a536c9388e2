// Print colourways driven on their screen: lines typed, a layer that is no colour refused, stored with
// the print's note and the log; lines copied from another product and print; a failure in the save.
#include <gtest/gtest.h>

#include <filesystem>

#include "CpoBusca.h"
#include "Fichas.h"
#include "Fichas/Estampas.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class FichasEstampaTest : public FichasTest {
 protected:
  TClientDataSet* tb = nullptr;
  TVXDBGrid* grid = nullptr;

  void SetUp() override {
    FichasTest::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO) VALUES ('E1', 'FLORAL')");
    Sql("INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO) VALUES ('E2', 'LISTRAS')");
    Sql("INSERT INTO EST_PROD_001 (PRODUTO, ESTAMPA) VALUES ('CAM01', 'E1')");
    Sql("INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, FUNDO, OBS, CAMADA1, CAMADA2, CONSUMO) VALUES "
        "('CAL01', 'E2', 1, 'BR', 'LISTRA FINA', 'VM', 'PT', 3)");
    Sql("INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, FUNDO, OBS, CAMADA1) VALUES "
        "('CAL01', 'E2', 2, 'BR', 'LISTRA GROSSA', 'AZ')");
  }
  void Abre() {
    Tabela->AbreTabela("tbProduto");
    ASSERT_TRUE(Tabela->TabelaPorNome("tbProduto")->Locate("CODIGO", Variant(String("CAM01"))));
    ASSERT_NO_FATAL_FAILURE(AbreTelaMaster("TfmCadEstCor"));
    tb = C<TClientDataSet>("TbEstCor");
    grid = C<TVXDBGrid>("DBGrid");
    auto* est = C<TEdit>("EdtCodEst");
    est->SetFocus();
    est->SetText("E1");
    grid->SetFocus();
  }
  void Digita(const char* campo, const std::string& valor) { DigitaNaGrade(grid, campo, valor); }
  std::string Estado() {
    return Linhas(
               "SELECT PRODUTO, ESTAMPA, ORDEM, FUNDO, OBS, CAMADA1, CAMADA2 FROM EST_QUADRO_001 "
               "ORDER BY PRODUTO, ESTAMPA, ORDEM") +
           Linhas("SELECT PRODUTO, ESTAMPA, OBSERVACAO FROM EST_PROD_001") + Linhas("SELECT COUNT(*) FROM LOG");
  }
};

TEST_P(FichasEstampaTest, SaveRefusesALayerThatIsNoColourAndCopiesAnotherProduct) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  EXPECT_EQ(C<TEdit>("EdtDesPro")->Text(), "CAMISETA BASICA");
  EXPECT_EQ(C<TEdit>("EdtDescEst")->Text(), "FLORAL");
  EXPECT_TRUE(tb->IsEmpty());
  f->PressKey(VK_INSERT);
  Digita("ORDEM", "1");
  Digita("FUNDO", "AZ");
  Digita("CAMADA1", "PT");
  EXPECT_EQ(tb->FieldByName("CAMADA1")->AsString(), "PT|PRETO");
  Digita("CAMADA2", "VERNIZ");
  EXPECT_EQ(tb->FieldByName("CAMADA2")->AsString(), "VERNIZ");
  C<TMemo>("Memo1")->Lines().SetText("TOQUE ZERO");
  const std::string antes = Estado();
  Clica("BitBtn1");
  EXPECT_EQ(driver->Last().Text, "Linha 1, camada 2: Cor VERNIZ não cadastrada.");
  EXPECT_EQ(Estado(), antes);

  Digita("CAMADA2", "BR|BRANCO");
  Clica("BitBtn1");
  EXPECT_EQ(driver->Last().Text, "Informações gravadas.");
  EXPECT_EQ(
      Linhas("SELECT PRODUTO, ESTAMPA, ORDEM, FUNDO, CAMADA1, CAMADA2 FROM EST_QUADRO_001 WHERE PRODUTO = 'CAM01'"),
      "CAM01|E1|1|AZ|PT|BR\n");
  EXPECT_NE(Linhas("SELECT OBSERVACAO FROM EST_PROD_001 WHERE PRODUTO = 'CAM01'").find("TOQUE ZERO"),
            std::string::npos);
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CHAVE FROM LOG WHERE TELA = 'CADASTRO DE ESTAMPA'"),
            "INCLUSAO DE CADASTRO DE ESTAMPA E1 PRODUTO CAM01|E1\n");
  ASSERT_EQ(tb->RecordCount(), 1);  // reloaded with the descriptions
  EXPECT_EQ(tb->FieldByName("CAMADA2")->AsString(), "BR|BRANCO");

  // Copy the lines of CAL01's print E2, then store them under CAM01 and E1.
  driver->AnswerModal([](TCustomForm& m) {
    auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
    ASSERT_TRUE(busca.QryBusca->Locate("PRODUTO", Variant(String("CAL01"))));
    UserClick(busca.BitBtn2);
  });
  UserMenuClick(C<TMenuItem>("ImportarCores1"));
  EXPECT_EQ(tb->RecordCount(), 3);
  Clica("BitBtn1");
  EXPECT_EQ(Linhas("SELECT ORDEM, FUNDO, OBS, CAMADA1, CAMADA2, CONSUMO FROM EST_QUADRO_001 WHERE PRODUTO = 'CAM01' "
                   "ORDER BY ORDEM, OBS"),
            "1|AZ||PT|BR|0\n1|BR|LISTRA FINA|VM|PT|0\n2|BR|LISTRA GROSSA|AZ||0\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM EST_QUADRO_001 WHERE PRODUTO = 'CAL01'"), "2\n");  // the source stays
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'ALTERACAO NO CADASTRO DE ESTAMPA E1 PRODUTO CAM01'"),
            "1\n");

  // "Excluir Todas as Cores" answered Yes.
  driver->Answer(mbYes);
  UserMenuClick(C<TMenuItem>("ExcluirTodasasCores1"));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM EST_QUADRO_001 WHERE PRODUTO = 'CAM01'"), "0\n");
  EXPECT_TRUE(tb->IsEmpty());
}

// A failure while the lines are written leaves the stored lines, the note and the log as they were.
TEST_P(FichasEstampaTest, InjectedFailureLeavesLinesAsBefore) {
  Sql("INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, FUNDO, OBS, CAMADA1) VALUES ('CAM01', 'E1', 1, 'AZ', 'A', "
      "'PT')");
  Sql("ALTER TABLE EST_QUADRO_001 ADD CONSTRAINT CK_FALHA_EST CHECK (OBS <> 'FALHA')");
  ASSERT_NO_FATAL_FAILURE(Abre());
  ASSERT_EQ(tb->RecordCount(), 1);
  const std::string antes = Estado();
  f->PressKey(VK_DOWN);
  Digita("ORDEM", "2");
  Digita("OBS", "FALHA");
  C<TMemo>("Memo1")->Lines().SetText("NOVA NOTA");
  Clica("BitBtn1");
  EXPECT_NE(UpperCase(driver->Last().Text).find("CK_FALHA_EST"), std::string::npos) << driver->Last().Text;
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(tb->RecordCount(), 2);  // the input stays
}

// The standard layer list of the print is offered to a product without lines for it.
TEST_P(FichasEstampaTest, StandardLayersOffered) {
  Sql("INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, FUNDO, CAMADA1, QUADRO) VALUES ('ESTAMPA', 'E1', 1, '', "
      "'VM', 'Q9')");
  driver->Answer(mbYes);
  ASSERT_NO_FATAL_FAILURE(Abre());
  EXPECT_EQ(driver->Last().Text, "Deseja utilizar modelo de Camadas do cadastro de estampa?");
  ASSERT_EQ(tb->RecordCount(), 1);
  EXPECT_EQ(tb->FieldByName("CAMADA1")->AsString() + "|" + tb->FieldByName("QUADRO")->AsString(), "VM|");
  String recusa;
  EXPECT_EQ(Fichas::CodigoCamada("PT|PRETO", recusa), "PT");
  EXPECT_EQ(Fichas::CodigoCamada("  ", recusa), "");
  EXPECT_EQ(recusa, "");
  Fichas::CodigoCamada("XX|ALGO", recusa);
  EXPECT_EQ(recusa, "Cor XX não cadastrada.");
}

// Page "Estampas": a print is added once; removing it keeps its lines.
TEST_P(FichasEstampaTest, PrintsOfTheProduct) {
  Sql("INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, CAMADA1) VALUES ('CAM01', 'E1', 1, 'PT')");
  ASSERT_NO_FATAL_FAILURE(Abre());
  auto* lista = C<TClientDataSet>("tbEstampa");
  EXPECT_EQ(lista->RecordCount(), 1);
  C<TPageControl>("PageControl1")->SelectTabByUser(C<TTabSheet>("TabEstampas"));
  C<TEdit>("edtCodEstampa")->SetText("E1");
  UserClick(C<TButton>("btnIncluirEstampa"));
  EXPECT_EQ(driver->Last().Text, "Estampa já cadastrada para esse produto.");
  C<TEdit>("edtCodEstampa")->SetText("E2");
  UserClick(C<TButton>("btnIncluirEstampa"));
  EXPECT_EQ(Linhas("SELECT ESTAMPA FROM EST_PROD_001 WHERE PRODUTO = 'CAM01' ORDER BY ESTAMPA"), "E1\nE2\n");
  ASSERT_EQ(lista->RecordCount(), 2);
  lista->First();
  driver->Answer(mbYes);
  UserClick(C<TButton>("btnExcluirEstampa"));
  EXPECT_EQ(driver->Last().Text, "Deseja excluir a estampa E1?");
  EXPECT_EQ(Linhas("SELECT ESTAMPA FROM EST_PROD_001 WHERE PRODUTO = 'CAM01'"), "E2\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM EST_QUADRO_001 WHERE PRODUTO = 'CAM01'"), "1\n");
}

// The print's picture that cannot be shown fails each time alike: the viewer is freed with the error.
TEST_P(FichasEstampaTest, FotoDaEstampaSemImagemNaoPrendeOVisualizador) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  C<TPageControl>("PageControl1")->SelectTabByUser(C<TTabSheet>("TabEstampas"));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    const size_t antes = driver->Shown.size();
    UserClick(C<TButton>("btnImgEstampa"));  // the error reaches the user as a message
    ASSERT_GT(driver->Shown.size(), antes) << "the placeholder picture is missing in the test installation";
    EXPECT_EQ(driver->Last().Text.find("já existe"), std::string::npos) << driver->Last().Text;
    EXPECT_EQ(Application->FindComponent("fmFotoProd"), nullptr);
  }
}

// Page "Consumos": print materials per product colour, checked on Tab, copied to another colour and
// stored with the lines; the material register's own composition rows stay.
TEST_P(FichasEstampaTest, PrintMaterialConsumption) {
  Sql("INSERT INTO COMP_MATERIAL_001 (MATERIAL, CODIGO, ORDEM, PERC) VALUES ('TEC01', 'FIO01', 1, 100)");
  ASSERT_NO_FATAL_FAILURE(Abre());
  C<TPageControl>("PageControl1")->SetActivePage(C<TTabSheet>("TabConsumos"));
  auto* g = C<TVXDBGrid>("DBGrid2");
  auto* consumo = C<TClientDataSet>("TbConsumo");
  g->SetFocus();
  f->PressKey(VK_INSERT);
  DigitaNaGrade(g, "Cor_Produto", "AZ");
  EXPECT_EQ(consumo->FieldByName("Desc_Cor")->AsString(), "AZUL MARINHO");
  DigitaNaGrade(g, "Estampa", "E1");
  DigitaNaGrade(g, "Material", "XX");
  EXPECT_EQ(driver->Last().Text, "Material inválido.");
  EXPECT_EQ(consumo->FieldByName("Material")->AsString(), "");
  DigitaNaGrade(g, "Material", "FIO01");
  EXPECT_EQ(consumo->FieldByName("Desc_Material")->AsString(), "FIO ALGODAO 30/1");
  DigitaNaGrade(g, "Cor_Material", "PT");
  DigitaNaGrade(g, "Consumo", "0,5");
  driver->AnswerModal([](TCustomForm& m) {
    auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
    ASSERT_TRUE(busca.QryBusca->Locate("COR", Variant(String("BR"))));
    UserClick(busca.BitBtn2);
  });
  UserMenuClick(C<TMenuItem>("Duplicar1"));
  EXPECT_EQ(consumo->RecordCount(), 2);
  Clica("BitBtn1");
  EXPECT_EQ(driver->Last().Text, "Informações gravadas.");
  EXPECT_EQ(
      Linhas("SELECT COR_I, CODIGO, MATERIAL, COR, PERC FROM COMP_MATERIAL_001 WHERE PRODUTO = 'CAM01' ORDER BY COR_I"),
      "AZ|E1|FIO01|PT|0,5\nBR|E1|FIO01|PT|0,5\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM COMP_MATERIAL_001 WHERE PRODUTO IS NULL"), "1\n");
  EXPECT_EQ(consumo->RecordCount(), 2);  // reloaded
}

// "Importar Est." copies the prints the product lacks and, per print and background, the first source
// line; the prints list shows them with their pictures; the colourway sheet holds the lines of the
// listed frames with the frame's picture and the observation of the product and print.
TEST_P(FichasEstampaTest, ImportedPrintsListedAndPrintedOnTheSheet) {
  Sql("INSERT INTO EST_PROD_001 (PRODUTO, ESTAMPA, OBSERVACAO) VALUES ('CAL01', 'E2', 'SILK 2 CORES')");
  Sql("INSERT INTO EST_PROD_001 (PRODUTO, ESTAMPA, OBSERVACAO) VALUES ('CAL01', 'E1', 'OUTRA')");
  Sql("UPDATE EST_QUADRO_001 SET QUADRO = 'Q1', PRESSAO = 2.5, PARTE = '01' WHERE PRODUTO = 'CAL01' AND ORDEM = 1");
  Sql("INSERT INTO QUADRO_001 (CODIGO, ESTAMPA, DESCRICAO) VALUES ('Q1', 'E2', 'QUADRO FUNDO')");
  std::filesystem::create_directories(std::string(pasta) + "/arquivos/imagens/quadro");
  WriteFileBytes(pasta + "/arquivos/imagens/quadro/Q1.jpg", "foto do quadro", true);
  WriteFileBytes(pasta + "/imagem.jpg", "sem foto", true);
  ASSERT_NO_FATAL_FAILURE(Abre());
  auto* est = C<TClientDataSet>("tbEstampa");
  EXPECT_EQ(est->RecordCount(), 1);
  auto importa = [&] {
    driver->AnswerModal([](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      ASSERT_TRUE(busca.QryBusca->Locate("CODIGO", Variant(String("CAL01"))));
      UserClick(busca.BitBtn2);
    });
    Clica("btImpEstampas");
  };
  importa();
  const std::string copiado = Linhas(
      "SELECT ESTAMPA, ORDEM, FUNDO, QUADRO, OBS, PRESSAO, PARTE, CAMADA1 FROM EST_QUADRO_001 WHERE PRODUTO = 'CAM01'");
  EXPECT_EQ(copiado, "E2|1|BR|Q1|LISTRA FINA|2,5||VM\n");
  EXPECT_EQ(Linhas("SELECT ESTAMPA, OBSERVACAO FROM EST_PROD_001 WHERE PRODUTO = 'CAM01' ORDER BY ESTAMPA"),
            "E1|\nE2|SILK 2 CORES\n");
  importa();  // nothing more
  EXPECT_EQ(Linhas("SELECT ESTAMPA, ORDEM FROM EST_QUADRO_001 WHERE PRODUTO = 'CAM01'"), "E2|1\n");
  ASSERT_EQ(est->RecordCount(), 2);
  EXPECT_EQ(est->RecNo(), 2);  // on the last print
  EXPECT_EQ(est->FieldByName("IMAGEM")->Value().AsBytes(), "sem foto");  // the default picture

  auto* e = C<TEdit>("EdtCodEst");
  f->SetActiveControl(e);
  e->SetText("E2");
  f->PressKey(VK_TAB);
  EXPECT_EQ(C<TImage>("Image1")->Picture().Data, "foto do quadro");
  driver->AnswerModal([](TCustomForm& m) {
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SetItemIndex(1);
    m.SetModalResult(mrOk);
  });
  Clica("btnImprimir");
  auto* rel = C<TClientDataSet>("tbRel");
  ASSERT_EQ(rel->RecordCount(), 1);
  rel->First();
  EXPECT_EQ(rel->FieldByName("Produto")->AsString() + "|" + rel->FieldByName("Descricao")->AsString() + "|" +
                rel->FieldByName("Observacao")->AsString() + "|" + rel->FieldByName("CodEstampa")->AsString() + "|" +
                rel->FieldByName("DescEstampa")->AsString() + "|" + rel->FieldByName("Quadro")->AsString() + "|" +
                rel->FieldByName("CorFundo")->AsString() + "|" + rel->FieldByName("Camada1")->AsString(),
            "CAM01|CAMISETA BASICA|SILK 2 CORES|E2|LISTRAS|Q1|BR|VM|VERMELHO");
  EXPECT_EQ(rel->FieldByName("FotoQuadro")->Value().AsBytes(), "foto do quadro");
  auto* rep = C<TprReport>("prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0) << (driver->Shown.empty() ? "" : driver->Last().Text);
}

VX_DB_SERVERS(FichasEstampaTest);

}  // namespace
