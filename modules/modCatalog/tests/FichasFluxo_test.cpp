// The process flow of a product driven on its screen: a part with its flow, a piece rate and a
// workshop, stored together; bound parts, refusals, a failure in the save, and the import's copy.
#include <gtest/gtest.h>

#include "Fichas.h"
#include "Fichas/FluxoProduto.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXTable.h"
#include "vcl/comctrls.h"
#include "vcl/controls.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class FichasFluxoTest : public FichasTest {
 protected:
  TClientDataSet* fluxo = nullptr;

  void SetUp() override {
    FichasTest::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO REGIAO_001 (REGIAO, DESCRICAO) VALUES ('01', 'TABELA A')");
    Sql("INSERT INTO ROTEIRO_001 (CODIGO, ORDEM, DESCRICAO) VALUES ('R02', 0, 'ROTA COSTURA')");
    Sql("INSERT INTO FLUXO_001 (CODIGO, ORDEM, SETOR, DESCRICAO) VALUES ('R02', 1, '02', 'COSTURA')");
  }
  // Opens the screen on a product, as the product screen does: the product current in tbProduto.
  void Abre(const std::string& produto) {
    Tabela->AbreTabela("tbProduto");
    ASSERT_TRUE(Tabela->TabelaPorNome("tbProduto")->Locate("CODIGO", Variant(String(produto))));
    ASSERT_NO_FATAL_FAILURE(AbreTelaMaster("TFmProCadFluxo"));
    fluxo = C<TClientDataSet>("TbFluxo");
  }
  void Digita(TCustomDBGrid* g, const char* campo, const std::string& valor) { DigitaNaGrade(g, campo, valor); }
  std::string Estado(const std::string& produto) {
    return Linhas("SELECT PARTE, FLUXO, PADRAO FROM PRO_FLUXO_001 WHERE CODIGO = '" + produto + "' ORDER BY PARTE") +
           Linhas("SELECT NUMERO, PARTE, SETOR, PRECO FROM TABELA_001 WHERE CODIGO = '" + produto +
                  "' ORDER BY PARTE") +
           Linhas("SELECT CODCLI, PARTE, SETOR, PRINCIPAL FROM FAC_PROD_001 WHERE PRODUTO = '" + produto + "'") +
           Linhas("SELECT COUNT(*) FROM LOG");
  }
};

// A part with its flow, a rate for the flow's sector in table 01 and a main workshop: stored with the
// log rows; loading shows them again.
TEST_P(FichasFluxoTest, FlowWithWorkshopAndRate) {
  ASSERT_NO_FATAL_FAILURE(Abre("CAL01"));
  EXPECT_TRUE(fluxo->IsEmpty());
  auto* grid = C<TVXDBGrid>("DBGrid1");
  grid->SetFocus();
  f->PressKey(VK_INSERT);
  Digita(grid, "Parte", "99");
  EXPECT_EQ(driver->Last().Text, "Parte não cadastrada.");
  Digita(grid, "Parte", "01");
  EXPECT_EQ(fluxo->FieldByName("Descricao")->AsString(), "FRENTE");
  Digita(grid, "Fluxo", "R01");
  EXPECT_EQ(fluxo->FieldByName("DescFluxo")->AsString(), "ROTA MALHA");
  EXPECT_EQ(fluxo->FieldByName("Padrao")->AsString(), "S");

  auto* tabela = C<TEdit>("EdtTabela");
  tabela->SetFocus();
  tabela->SetText("01");
  EXPECT_EQ(C<TEdit>("EdtDescTab")->Text(), "TABELA A");
  auto* setores = C<TClientDataSet>("TbSetores");
  auto* gridSetor = C<TVXDBGrid>("DbGridSetor");
  gridSetor->SetFocus();
  ASSERT_EQ(setores->RecordCount(), 1);
  EXPECT_EQ(setores->FieldByName("Setor")->AsString(), "01");
  Digita(gridSetor, "Preco", "1,25");

  auto* terc = C<TVXDBGrid>("DBGridTerc");
  auto* terceiros = C<TClientDataSet>("tbTerceiros");
  EXPECT_EQ(C<TComboBox>("cbSetores")->Text(), "01 - CORTE");
  C<TPageControl>("PageControl1")->SetActivePage(C<TTabSheet>("TabTerceiros"));
  terc->SetFocus();
  f->PressKey(VK_INSERT);
  Digita(terc, "CODCLI", "99999");
  EXPECT_EQ(driver->Last().Text, "Cliente Inválido.");
  Digita(terc, "CODCLI", "00003");
  EXPECT_EQ(terceiros->FieldByName("NOME")->AsString(), "FACCAO GAMA");
  terceiros->Edit();
  terceiros->FieldByName("PRINCIPAL")->SetAsString("S");
  terceiros->Post();

  Clica("BitBtn1");
  EXPECT_EQ(Estado("CAL01"), "01|R01|S\n01|01|01|1,25\n00003|01|01|S\n" + Linhas("SELECT COUNT(*) FROM LOG"));
  // Every move of the save's pass over the parts stores the rates shown (with its log row).
  EXPECT_EQ(Linhas("SELECT DISTINCT TELA, DESCRICAO FROM LOG WHERE CHAVE = 'CAL01' ORDER BY TELA"),
            "FACCAO|ALTERA PRECO: CAL01 TABELA: 01 PARTE 01\nPRODUTO|INCLUSAO // ALTERACAO FLUXO PROD.: CAL01\n");
  ASSERT_EQ(fluxo->RecordCount(), 1);  // reloaded
  EXPECT_EQ(fluxo->FieldByName("FluxoOrig")->AsString(), "R01");

  // A second main workshop in the same part and sector is refused.
  C<TPageControl>("PageControl1")->SetActivePage(C<TTabSheet>("TabTerceiros"));
  terc->SetFocus();
  f->PressKey(VK_INSERT);
  Digita(terc, "CODCLI", "00001");
  terceiros->FieldByName("PRINCIPAL")->SetAsString("S");
  f->PressKey(VK_DOWN);
  EXPECT_EQ(driver->Last().Text, "Só pode marcar uma facção como principal. Impossível Continuar.");
  EXPECT_EQ(terceiros->FieldByName("PRINCIPAL")->AsString(), "N");
}

// Changing a loaded part's flow asks once; Yes drops the rates and workshops of sectors outside the
// new flow. A bound part can be neither deleted nor renamed. Refusals of the save.
TEST_P(FichasFluxoTest, FlowChangeBoundPartsAndRefusals) {
  Sql("INSERT INTO TABELA_001 (NUMERO, CODIGO, PARTE, SETOR, PRECO) VALUES ('01', 'CAM01', '01', '01', 2)");
  Sql("INSERT INTO FAC_PROD_001 (CODCLI, PRODUTO, SETOR, PARTE, PRINCIPAL) VALUES ('00003', 'CAM01', '01', '01', 'S')");
  Sql("INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, PARTE) VALUES ('CAM01', 1, 'FIO01', '01')");
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  auto* grid = C<TVXDBGrid>("DBGrid1");
  grid->SetFocus();
  grid->SetSelectedField(fluxo->FieldByName("Parte"));
  f->PressKey(VK_DELETE, {ssCtrl});
  EXPECT_EQ(driver->Last().Text, "Esta parte esta vinculada na ficha de consumos. Impossível Excluir.");
  EXPECT_EQ(fluxo->RecordCount(), 1);
  Digita(grid, "Parte", "02");
  EXPECT_EQ(driver->Last().Text, "Esta parte esta vinculada na ficha de consumos. Impossível Alterar.");
  EXPECT_EQ(fluxo->FieldByName("Parte")->AsString(), "01");

  Digita(grid, "Fluxo", "R02");
  driver->Answer(mbYes);
  Clica("BitBtn1");
  EXPECT_EQ(driver->Last().Text, "Deseja excluir os preços e terceiros dos setores que não compõem o fluxo R02?");
  EXPECT_EQ(Estado("CAM01"), "01|R02|\n" + Linhas("SELECT COUNT(*) FROM LOG"));
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE DESCRICAO LIKE 'ALTERADO FLUXO%'"),
            "ALTERADO FLUXO R01 PARA R02 PARTE 01 REMOVIDO SETORES QUE NAO COMPOEM O FLUXO R02\n");

  // Duplicated part and unknown flow: nothing stored.
  const std::string antes = Estado("CAM01");
  fluxo->Append();
  fluxo->FieldByName("Parte")->SetAsString("01");
  fluxo->FieldByName("Fluxo")->SetAsString("R01");
  fluxo->Post();
  Clica("BitBtn1");
  EXPECT_EQ(driver->Last().Text, "Há Partes duplicatas.");
  fluxo->Edit();
  fluxo->FieldByName("Parte")->SetAsString("02");
  fluxo->FieldByName("Fluxo")->SetAsString("ZZZ");
  fluxo->Post();
  Clica("BitBtn1");
  EXPECT_EQ(driver->Last().Text, "Fluxo inválido.");
  EXPECT_EQ(Estado("CAM01"), antes);
}

// A failure while the flow and workshops are written leaves them and the log as they were.
TEST_P(FichasFluxoTest, InjectedFailureLeavesFlowAsBefore) {
  Sql("INSERT INTO FAC_PROD_001 (CODCLI, PRODUTO, SETOR, PARTE, PRINCIPAL, OBS) VALUES ('00003', 'CAM01', '01', '01', "
      "'S', 'OK')");
  Sql("ALTER TABLE FAC_PROD_001 ADD CONSTRAINT CK_FALHA_FAC CHECK (OBS <> 'FALHA')");
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  const std::string antes = Estado("CAM01");
  auto* terceiros = C<TClientDataSet>("tbTerceiros");
  ASSERT_EQ(terceiros->RecordCount(), 1);
  terceiros->Edit();
  terceiros->FieldByName("OBS")->SetAsString("FALHA");
  terceiros->Post();
  fluxo->Edit();
  fluxo->FieldByName("Padrao")->SetAsString("N");
  fluxo->Post();
  Clica("BitBtn1");
  EXPECT_NE(UpperCase(driver->Last().Text).find("CK_FALHA_FAC"), std::string::npos) << driver->Last().Text;
  EXPECT_EQ(Estado("CAM01"), antes);
  EXPECT_EQ(fluxo->FieldByName("Padrao")->AsString(), "N");  // the input stays
}

// The import's copy of rates and workshops replaces the target's.
TEST_P(FichasFluxoTest, ImportCopiesRatesAndWorkshops) {
  Sql("INSERT INTO TABELA_001 (NUMERO, CODIGO, PARTE, SETOR, PRECO) VALUES ('01', 'CAM01', '01', '01', 2)");
  Sql("INSERT INTO TABELA_001 (NUMERO, CODIGO, PARTE, SETOR, PRECO) VALUES ('02', 'CAL01', '02', '02', 9)");
  Sql("INSERT INTO FAC_PROD_001 (CODCLI, PRODUTO, SETOR, PARTE, PRINCIPAL) VALUES ('00003', 'CAM01', '01', '01', 'S')");
  Fichas::ImportaPrecosTerceiros("CAM01", "CAL01", true, false);
  EXPECT_EQ(Estado("CAL01"), "01|01|01|2\n" + Linhas("SELECT COUNT(*) FROM LOG"));
  Fichas::ImportaPrecosTerceiros("CAM01", "CAL01", false, true);
  EXPECT_EQ(Linhas("SELECT CODCLI, PARTE, SETOR, PRINCIPAL FROM FAC_PROD_001 WHERE PRODUTO = 'CAL01'"),
            "00003|01|01|S\n");
  const auto partes = Fichas::LeFluxo("CAM01");
  ASSERT_EQ(partes.size(), 1u);
  EXPECT_EQ(partes[0].Fluxo + partes[0].DescFluxo + partes[0].Descricao, "R01ROTA MALHAFRENTE");
}

// Rates per colour and size ("FAC" 270 "S"): one row per product colour with a rate per size of the
// band, applied to a size, a colour or all, stored when the part is left; two parts share the table
// and sector, and a stored rate of a colour the product no longer has is dropped.
TEST_P(FichasFluxoTest, RatesPerColourAndSize) {
  Parametro("FAC", 270, "S");
  Sql("INSERT INTO PRO_FLUXO_001 (CODIGO, PARTE, FLUXO) VALUES ('CAM01', '02', 'R01')");
  Sql("INSERT INTO TABELA_001 (NUMERO, CODIGO, PARTE, SETOR, COR, TAM, PRECO) VALUES ('01', 'CAM01', '01', '01', 'AZ', "
      "'P', 0.7)");
  Sql("INSERT INTO TABELA_001 (NUMERO, CODIGO, PARTE, SETOR, COR, TAM, PRECO) VALUES ('01', 'CAM01', '01', '01', 'VM', "
      "'P', 9)");
  ASSERT_NO_FATAL_FAILURE(Abre("CAM01"));
  EXPECT_FALSE(C<TTabSheet>("TabPrecos")->TabVisible());
  EXPECT_TRUE(C<TTabSheet>("TabPrecosCT")->TabVisible());
  auto* preco = C<TClientDataSet>("tbPreco");
  std::string campos;
  for (int i = 0; i < preco->FieldCount(); ++i) campos += preco->Fields().Fields(i)->FieldName() + " ";
  EXPECT_EQ(campos, "COR DESCCOR Tam_P Tam_M Tam_G OBSERVACAO ");
  for (const char* nome : {"EdtCodTabCT", "EdtSetor"}) {  // typed and left with Tab
    auto* e = C<TEdit>(nome);
    f->SetActiveControl(e);
    e->SetText("01");
    f->PressKey(VK_TAB);
  }
  auto grade = [&] {
    std::string r;
    for (preco->First(); !preco->Eof(); preco->Next()) {
      for (int i = 0; i < preco->FieldCount() - 1; ++i) r += (i ? "|" : "") + preco->Fields().Fields(i)->AsString();
      r += "\n";
    }
    return r;
  };
  EXPECT_EQ(grade(), "AZ|AZUL MARINHO|0,7|0|0\nBR|BRANCO|0|0|0\n");
  auto* grid = C<TVXDBGrid>("DBGridPreco");
  auto poe = [&](int linha, const char* campo, double valor) {
    preco->SetRecNo(linha);
    preco->Edit();
    preco->FieldByName(campo)->SetAsFloat(valor);
    preco->Post();
    grid->SetSelectedField(preco->FieldByName(campo));
  };
  poe(1, "Tam_M", 1.5);
  UserMenuClick(C<TMenuItem>("Aplicarparatodos1"));  // the size in every colour
  poe(2, "Tam_G", 2);
  UserMenuClick(C<TMenuItem>("AplicarparatodosCor1"));  // every size of the colour
  EXPECT_EQ(grade(), "AZ|AZUL MARINHO|0,7|1,5|0\nBR|BRANCO|2|2|2\n");
  fluxo->Next();  // leaving part 01 stores it
  EXPECT_EQ(grade(), "AZ|AZUL MARINHO|0|0|0\nBR|BRANCO|0|0|0\n");
  poe(1, "Tam_P", 3);
  UserMenuClick(C<TMenuItem>("Aplicarparatodos2"));  // the whole grid
  fluxo->First();
  EXPECT_EQ(grade(), "AZ|AZUL MARINHO|0,7|1,5|0\nBR|BRANCO|2|2|2\n");
  EXPECT_EQ(Linhas("SELECT PARTE, COR, TAM, PRECO FROM TABELA_001 WHERE CODIGO = 'CAM01' AND NUMERO = '01' AND "
                   "SETOR = '01' ORDER BY PARTE, COR, TAM"),
            "01|AZ|G|0\n01|AZ|M|1,5\n01|AZ|P|0,7\n01|BR|G|2\n01|BR|M|2\n01|BR|P|2\n"
            "02|AZ|G|3\n02|AZ|M|3\n02|AZ|P|3\n02|BR|G|3\n02|BR|M|3\n02|BR|P|3\n");
}

VX_DB_SERVERS(FichasFluxoTest);

}  // namespace
