// Prints, the products that carry them and their frames: the next code and the standard layers of a
// new print, the colour search into the grid's column, the delete refused while a product carries the
// print, the products dialog, and the frame register with its consultation and consumption update.
#include <gtest/gtest.h>

#include <filesystem>

#include "Catalogo.h"
#include "CpoBusca.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/dbctrls.h"
#include "vcl/dbgrids.h"
#include "vcl/extctrls.h"
#include "vcl/menus.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class EstampaTest : public CatalogoTest {
protected:
  TForm* Abre(const char* classe) {
    Entra("MASTER");
    return AbreTela("modCatalog", classe);
  }
  // The colour search answered with the colour given.
  void EscolheCor(const char* cor) {
    driver->AnswerModal([cor](TCustomForm& m) {
      auto& busca = dynamic_cast<TfrmCpoBusca&>(m);
      ASSERT_TRUE(busca.QryBusca->Locate("COR", Variant(String(cor))));
      UserClick(busca.BitBtn2);
    });
  }
};

// A new print with its code left empty takes the next 5-digit code; layer rows typed before the
// confirmation are stored under that code as the print's standard list, F4 putting the chosen colour
// into the column the user stands on.
TEST_P(EstampaTest, IncluiComProximoCodigoECamadas) {
  Sql("INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO) VALUES ('00007', 'FLORAL')");
  TForm* f = Abre("TfmCadEstampa");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Cadastro de Estampa");
  auto* tab = Comp<TTabSheet>(f, "TabSheet1");
  EXPECT_FALSE(tab->Enabled());
  UserClick(Comp<TBitBtn>(f, "Btincluir"));
  EXPECT_TRUE(tab->Enabled());
  auto* cod = Comp<TDBEdit>(f, "EdtCod");
  f->SetActiveControl(cod);
  f->SetActiveControl(Comp<TDBEdit>(f, "EdtDescricao"));
  EXPECT_EQ(cod->Text(), "00001");
  Comp<TDBEdit>(f, "EdtDescricao")->SetText("XADREZ");

  auto* grid = Comp<TDBGrid>(f, "DBGrid");
  auto* camadas = Comp<TDataSet>(f, "TbEstCor");
  EXPECT_FALSE(grid->ReadOnly());
  camadas->Append();
  camadas->FieldByName("ORDEM")->SetAsInteger(1);
  grid->SetSelectedField(camadas->FieldByName("FUNDO"));
  EscolheCor("AZ");
  Word f4 = VK_F4;
  grid->OnKeyDown(grid, f4, {});
  grid->SetSelectedField(camadas->FieldByName("CAMADA3"));
  EscolheCor("PR");
  f4 = VK_F4;
  grid->OnKeyDown(grid, f4, {});
  UserClick(Comp<TBitBtn>(f, "SbConfirmar"));
  EXPECT_EQ(Linhas("SELECT CODIGO, DESCRICAO FROM ESTAMPA_001 WHERE CODIGO = '00001'"), "00001|XADREZ\n");
  EXPECT_EQ(Linhas("SELECT PRODUTO, ESTAMPA, ORDEM, FUNDO, CAMADA1, CAMADA3 FROM EST_QUADRO_001"),
            "ESTAMPA|00001|1|AZ||PR\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CHAVE FROM LOG WHERE TELA = 'CADASTRO DE ESTAMPA'"),
            "INCLUSAO DA ESTAMPA 00001|00001\n");
  EXPECT_FALSE(tab->Enabled());
  EXPECT_TRUE(grid->ReadOnly());

  // Another print shows its own (empty) layer list; a duplicate code typed is refused.
  ASSERT_TRUE(Tabela->TbEstampa->Locate("CODIGO", Variant("00007")));
  EXPECT_EQ(camadas->RecordCount(), 0);
  UserClick(Comp<TBitBtn>(f, "Btincluir"));
  f->SetActiveControl(cod);
  cod->SetText("00001");
  driver->Clear();
  f->SetActiveControl(Comp<TDBEdit>(f, "EdtDescricao"));
  EXPECT_EQ(driver->Last().Text, "Código já existente.");
  UserClick(Comp<TBitBtn>(f, "SbDesistir"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ESTAMPA_001"), "2");
}

// The products dialog adds a product once and removes it; the print cannot be deleted while a
// product carries it.
TEST_P(EstampaTest, ProdutosDaEstampaEExclusao) {
  Sql("INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO) VALUES ('00001', 'FLORAL')");
  Sql("INSERT INTO EST_PROD_001 (PRODUTO, ESTAMPA) VALUES ('CAL01', '00001')");
  TForm* f = Abre("TfmCadEstampa");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->TbEstampa->Locate("CODIGO", Variant("00001")));
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(driver->Last().Text, "Estampa com produto(s) associado(s).\rImpossível excluir.");

  std::vector<std::string> mensagens;
  driver->AnswerModal([&](TCustomForm& m) {
    EXPECT_EQ(m.Caption(), "Produtos com esta estampa");
    auto* cod = dynamic_cast<TEdit*>(m.FindComponent("EdtCodPro"));
    auto* lista = dynamic_cast<TDataSet*>(m.FindComponent("QryEstPro"));
    EXPECT_EQ(lista->RecordCount(), 1);
    cod->SetText("CAM01");
    EXPECT_EQ(dynamic_cast<TEdit*>(m.FindComponent("EdtDescPro"))->Text(), "CAMISETA BASICA");
    dynamic_cast<TEdit*>(m.FindComponent("edtObs"))->SetText("FRENTE");
    UserClick(dynamic_cast<TControl*>(m.FindComponent("BitBtn1")));
    EXPECT_EQ(lista->RecordCount(), 2);
    EXPECT_EQ(cod->Text(), "");
    cod->SetText("CAM01");
    UserClick(dynamic_cast<TControl*>(m.FindComponent("BitBtn1")));
    mensagens.push_back(driver->Last().Text);
    for (const char* p : {"CAL01", "CAM01"}) {
      ASSERT_TRUE(lista->Locate("PRODUTO", Variant(String(p))));
      UserClick(dynamic_cast<TControl*>(m.FindComponent("BitBtn2")));
    }
    EXPECT_TRUE(lista->IsEmpty());
    UserClick(dynamic_cast<TControl*>(m.FindComponent("BitBtn3")));
  });
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(mensagens, std::vector<std::string>{"Produto já cadastrado nesta estampa."});
  EXPECT_EQ(Linhas("SELECT DESCRICAO, CHAVE FROM LOG WHERE TELA = 'CADASTRO DE ESTAMPA' ORDER BY DESCRICAO"),
            "EXCLUSAO DO PRODUTO CAL01 DA ESTAMPA 00001|CAL01\nEXCLUSAO DO PRODUTO CAM01 DA ESTAMPA 00001|CAM01\n"
            "INCLUSAO DO PRODUTO CAM01 NA ESTAMPA 00001|CAM01\n");

  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BtExcluir"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM ESTAMPA_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'EXCLUSAO DA ESTAMPA 00001'"), "1");
}

// Frames: the description required, the next code, the log as an alteration; the consultation by
// situation and type within the period; the consumption spread to the product prints.
TEST_P(EstampaTest, QuadroConsultaEConsumo) {
  for (const char* s : {"INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO) VALUES ('00001', 'FLORAL')",
                        "INSERT INTO QUADRO_001 (CODIGO, DESCRICAO, ESTAMPA, ATIVO, TIPO, DATA, CONSUMO) "
                        "VALUES ('Q1', 'FUNDO FLORAL', '00001', 'N', 'MTG', '2024-03-01', 0.125)",
                        "INSERT INTO QUADRO_001 (CODIGO, DESCRICAO, ATIVO, TIPO, DATA) VALUES ('Q2', 'A', 'S', 'MTG', '2024-03-01')",
                        "INSERT INTO QUADRO_001 (CODIGO, DESCRICAO, ATIVO, TIPO, DATA) VALUES ('Q3', 'B', 'N', 'ATF', '2024-03-01')",
                        "INSERT INTO QUADRO_001 (CODIGO, DESCRICAO, ATIVO, TIPO) VALUES ('Q4', 'C', 'N', 'MTG')",
                        "INSERT INTO QUADRO_001 (CODIGO, DESCRICAO, ATIVO, TIPO, DATA, CONSUMO) "
                        "VALUES ('Q5', 'D', 'N', 'MTG', '2024-03-02', 0)"})
    Sql(s);
  for (const char* p : {"CAM01", "CAL01", "BER01"})
    Sql(std::string("INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, QUADRO, CONSUMO) VALUES ('") + p +
        "', '00001', 1, 'Q1', 9)");
  Sql("INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, QUADRO, CONSUMO) VALUES ('CAM01', '00001', 2, 'Q2', 9)");
  TForm* f = Abre("TfmQuadro");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Comp<TPageControl>(f, "PageControl1")->ActivePage(), Comp<TTabSheet>(f, "TabSheet2"));

  UserClick(Comp<TBitBtn>(f, "Btincluir"));
  EXPECT_EQ(Tabela->TbQuadro->FieldByName("ATIVO")->AsString(), "S");
  f->SetActiveControl(Comp<TDBEdit>(f, "EdtCodigo"));
  f->SetActiveControl(Comp<TDBEdit>(f, "EdtDescricao"));
  EXPECT_EQ(Comp<TDBEdit>(f, "EdtCodigo")->Text(), "00001");
  Comp<TEdit>(f, "EdtConsumo")->SetText("0,250");
  UserClick(Comp<TBitBtn>(f, "SbConfirmar"));
  EXPECT_EQ(driver->Last().Text, "Descrição é obrigatório.");
  Comp<TDBEdit>(f, "EdtDescricao")->SetText("NOVO");
  Comp<TDBEdit>(f, "EdtEstampa")->SetText("00001");
  EXPECT_EQ(Comp<TEdit>(f, "EdtDesEst")->Text(), "FLORAL");
  UserClick(Comp<TBitBtn>(f, "SbConfirmar"));
  EXPECT_EQ(Linhas("SELECT DESCRICAO, ESTAMPA, CONSUMO FROM QUADRO_001 WHERE CODIGO = '00001'"), "NOVO|00001|0,25\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, OPERACAO FROM LOG WHERE TELA = 'QUADRO'"),
            "INCLUSAO/ALTERACAO QUADRO: 00001 ESTAMPA: 00001.|Alteração\n");

  // Inactive MTG frames dated within the period.
  Comp<TVXDateEdit>(f, "dtInicial")->SetText("01/01/2024");
  Comp<TVXDateEdit>(f, "dtFinal")->SetText("31/12/2024");
  Comp<TRadioGroup>(f, "RgSituacao")->SetItemIndex(2);
  Comp<TComboBox>(f, "cbTipoQuadro")->SetItemIndex(Comp<TComboBox>(f, "cbTipoQuadro")->Items().IndexOf("MTG"));
  Comp<TPageControl>(f, "PageControl1")->SetActivePage(Comp<TTabSheet>(f, "TabSheet1"));
  UserClick(Comp<TBitBtn>(f, "btnExecuta"));
  auto* resultado = Comp<TDataSet>(f, "qryRelatorio");
  std::string codigos;
  for (resultado->First(); !resultado->Eof(); resultado->Next()) codigos += resultado->FieldByName("CODIGO")->AsString() + " ";
  EXPECT_EQ(codigos, "Q1 Q5 ");
  EXPECT_TRUE(Comp<TBitBtn>(f, "btnImprimeListagem")->Enabled());

  // Zero consumption refused; Q1's consumption goes to its three product print rows.
  resultado->Last();
  EXPECT_EQ(Tabela->TbQuadro->FieldByName("CODIGO")->AsString(), "Q5");  // the maintenance page follows
  UserMenuClick(Comp<TMenuItem>(f, "AtualizarConsumo1"));
  EXPECT_EQ(driver->Last().Text, "Consumo zerado. Impossível continuar.");
  resultado->First();
  driver->Answer(mbYes);
  UserMenuClick(Comp<TMenuItem>(f, "AtualizarConsumo1"));
  EXPECT_EQ(Linhas("SELECT PRODUTO, CONSUMO FROM EST_QUADRO_001 ORDER BY QUADRO, PRODUTO"),
            "BER01|0,125\nCAL01|0,125\nCAM01|0,125\nCAM01|9\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE DESCRICAO LIKE 'ATUALIZADO%'"),
            "ATUALIZADO CONSUMO DO QUADRO: Q1 CONSUMO: 0.125.\n");
}

// A frame under entry while the user runs the consultation, moves through its result and clears it:
// the half-typed frame is neither posted (no database error) nor lost.
TEST_P(EstampaTest, ConsultaDoQuadroDuranteAEntrada) {
  for (const char* s : {"INSERT INTO QUADRO_001 (CODIGO, DESCRICAO, ATIVO, TIPO, DATA) VALUES ('Q1', 'A', 'S', 'MTG', '2024-03-01')",
                        "INSERT INTO QUADRO_001 (CODIGO, DESCRICAO, ATIVO, TIPO, DATA) VALUES ('Q2', 'B', 'S', 'MTG', '2024-03-02')"})
    Sql(s);
  TForm* f = Abre("TfmQuadro");
  ASSERT_NE(f, nullptr);
  UserClick(Comp<TBitBtn>(f, "Btincluir"));
  Texto(f, "EdtDescricao", "NOVO");
  const size_t n = driver->Shown.size();
  Comp<TPageControl>(f, "PageControl1")->SetActivePage(Comp<TTabSheet>(f, "TabSheet1"));
  UserClick(Comp<TBitBtn>(f, "btnExecuta"));
  Comp<TDataSet>(f, "qryRelatorio")->Last();
  UserClick(Comp<TBitBtn>(f, "btnLimpar"));
  EXPECT_EQ(driver->Shown.size(), n) << driver->Last().Text;
  EXPECT_EQ(Tabela->TbQuadro->State(), dsInsert);
  EXPECT_EQ(Comp<TDBEdit>(f, "EdtDescricao")->Text(), "NOVO");
  Comp<TPageControl>(f, "PageControl1")->SetActivePage(Comp<TTabSheet>(f, "TabSheet2"));
  UserClick(Comp<TBitBtn>(f, "SbDesistir"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM QUADRO_001"), "2");
  // Browsing, the result moves the register again.
  Comp<TPageControl>(f, "PageControl1")->SetActivePage(Comp<TTabSheet>(f, "TabSheet1"));
  UserClick(Comp<TBitBtn>(f, "btnExecuta"));
  Comp<TDataSet>(f, "qryRelatorio")->Last();
  EXPECT_EQ(Tabela->TbQuadro->FieldByName("CODIGO")->AsString(), "Q2");
}

// A picture chosen for the print is stored at once under the print's code and shown, whether the
// alteration is then confirmed or not.
TEST_P(EstampaTest, ImagemDaEstampa) {
  UsaRelatorios();
  Sql("INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO) VALUES ('00003', 'FLORAL')");
  const std::string origem = pasta + "/escolhida.jpg";
  WriteFileBytes(origem, "\xFF\xD8\xFF\xE0 foto", true);
  TForm* f = Abre("TfmCadEstampa");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->TbEstampa->Locate("CODIGO", Variant("00003")));
  UserClick(Comp<TBitBtn>(f, "BtnAltera"));
  driver->AnswerInput(origem);
  UserClick(Comp<TSpeedButton>(f, "SpeedButton5"));
  UserClick(Comp<TBitBtn>(f, "SbDesistir"));
  bool gravada = false;
  for (auto& e : std::filesystem::recursive_directory_iterator(pasta))
    gravada |= e.path().filename() == "00003.jpg";
  EXPECT_TRUE(gravada);
  EXPECT_NE(std::string(Comp<TImage>(f, "Image1")->Picture().FileName).find("00003.jpg"), std::string::npos);
}

// The prints of the three screens: the print register's list, one frame with its print and supplier,
// and the consultation's listing in its normal and short forms.
TEST_P(EstampaTest, Impressoes) {
  UsaRelatorios();
  for (const char* s : {"INSERT INTO ESTAMPA_001 (CODIGO, DESCRICAO, TIPO, TAMANHO) VALUES ('00001', 'FLORAL', 'B', 'Grande')",
                        "INSERT INTO ENTIDADE_001 (CODCLI, NOME) VALUES ('F0001', 'SERIGRAFIA GAMA')",
                        "INSERT INTO QUADRO_001 (CODIGO, DESCRICAO, ESTAMPA, CODCLI, FOTOLITO, LOCAL, ATIVO, TIPO, DATA, "
                        "CONSUMO) VALUES ('Q1', 'FUNDO FLORAL', '00001', 'F0001', 'FT9', 'PRATELEIRA 3', 'S', 'MTG', "
                        "'2024-03-01', 0.125)"})
    Sql(s);
  auto confere = [](const std::string& texto, std::initializer_list<const char*> esperados) {
    for (const char* e : esperados) EXPECT_NE(texto.find(e), std::string::npos) << e << "\n" << texto;
  };
  TForm* f = Abre("TfmCadEstampa");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Comp<TBitBtn>(f, "BtnImprimir")->Visible());
  size_t n = driver->Shown.size();
  UserClick(Comp<TBitBtn>(f, "BtnImprimir"));
  ASSERT_EQ(driver->Shown.size(), n) << driver->Last().Text;
  confere(TextoImpresso(f), {"CADASTRO DE ESTAMPAS", "00001", "FLORAL", "Bordado", "Grande"});
  f->Close();

  f = Abre("TfmQuadro");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(Tabela->TbQuadro->Locate("CODIGO", Variant("Q1")));
  n = driver->Shown.size();
  UserClick(Comp<TBitBtn>(f, "BtnImprimir"));
  ASSERT_EQ(driver->Shown.size(), n) << driver->Last().Text;
  confere(TextoImpresso(f), {"CADASTRO DE QUADRO", "Q1 - FUNDO FLORAL", "00001 - FLORAL", "F0001 - SERIGRAFIA GAMA", "FT9"});

  Comp<TPageControl>(f, "PageControl1")->SetActivePage(Comp<TTabSheet>(f, "TabSheet1"));
  Comp<TVXDateEdit>(f, "dtInicial")->SetText("01/01/2024");
  Comp<TVXDateEdit>(f, "dtFinal")->SetText("31/12/2024");
  UserClick(Comp<TBitBtn>(f, "btnExecuta"));
  struct Caso {
    int impressao;
    std::initializer_list<const char*> esperados;
  };
  for (const Caso& c : {Caso{0, {"LISTAGEM DE QUADROS", "Q1", "00001 FLORAL", "PRATELEIRA 3", "0,125"}},
                        Caso{1, {"LISTAGEM DE QUADROS - RESUMIDA", "Q1", "SERIGRAFIA GAMA", "0,125"}}}) {
    Comp<TRadioGroup>(f, "rgImpressao")->SetItemIndex(c.impressao);
    n = driver->Shown.size();
    UserClick(Comp<TBitBtn>(f, "btnImprimeListagem"));
    ASSERT_EQ(driver->Shown.size(), n) << driver->Last().Text;
    confere(TextoImpresso(f), c.esperados);
  }
}

INSTANTIATE_TEST_SUITE_P(Firebird, EstampaTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace
