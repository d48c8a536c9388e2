// The consumption sheet driven as a user drives it: a sheet of two materials in the product's two
// colours, its storage with log rows, cost, the push into an open production order and the printed
// sheet; refusals, an injected failure in each write, and the planned fabric consumption.
#include <gtest/gtest.h>

#include "Fichas.h"
#include "Fichas/FichaConsumo.h"
#include "Funcoes/Login.h"
#include "Funcoes/Producao.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/dbctrls.h"
#include "vcl/controls.h"
#include "vcl/db.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

double Numero(const std::string& s) { return std::stod(vcl::StringReplace(s, ",", ".")); }

class FichasConsumoTest : public FichasTest {
 protected:
  TClientDataSet* tb = nullptr;
  TVXDBGrid* grid = nullptr;

  // Opens the sheet as MASTER and loads the product, as leaving the product field does.
  void Abre(const std::string& produto = "CAM01") {
    ASSERT_NO_FATAL_FAILURE(AbreTelaMaster("TFmCadConsumo"));
    tb = C<TClientDataSet>("TbFt");
    grid = C<TVXDBGrid>("DBGrid");
    Produto(produto);
  }
  void Produto(const std::string& produto) {
    auto* ed = C<TEdit>("EdtCodPro");
    ed->SetFocus();
    ed->SetText(produto);
    grid->SetFocus();
  }
  // Types a value into a column of the current line and presses Tab.
  void Digita(const char* campo, const std::string& valor) { DigitaNaGrade(grid, campo, valor); }
  // A new line with its coded columns and its colour cells (product colours AZ, BR).
  void NovaLinha(const std::string& insumo, const std::string& consumo, const std::string& corAz,
                 const std::string& corBr) {
    grid->SetFocus();
    if (tb->IsEmpty())
      f->PressKey(VK_INSERT);
    else {
      tb->Last();
      f->PressKey(VK_DOWN);
    }
    Digita("Codigo", insumo);
    Digita("Setor", "01");
    Digita("Aplic", "0001");
    Digita("Parte", "01");
    Digita("Faixa", "F1");
    Digita("Consumo", consumo);
    Digita("AZ|AZUL MARINHO", corAz);
    Digita("BR|BRANCO", corBr);
  }
  // The sheet of the scenario: FIO01 in the product's colours, TEC01 black on navy and white on white.
  void MontaFicha() {
    NovaLinha("FIO01", "0,05", "AZ", "BR");
    NovaLinha("TEC01", "0,3", "PT", "BR");
  }
  std::string Grade() {
    std::string r;
    for (tb->First(); !tb->Eof(); tb->Next()) {
      for (int i = 0; i < tb->FieldCount(); ++i) r += (i ? "|" : "") + tb->Fields().Fields(i)->AsString();
      r += "\n";
    }
    return r;
  }
  std::string Estado() {
    return Linhas(
               "SELECT CODIGO, ID, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, TIPO, PRECO, CONSUMO FROM PCPFT2_001 "
               "ORDER BY CODIGO, ID") +
           Linhas("SELECT CODIGO, ID, COR, COR_I FROM PCPFT3_001 ORDER BY CODIGO, ID, COR") +
           Linhas("SELECT NUMERO, ID, COR, INSUMO, COR_I, SITUACAO FROM PCPFTOF_001 ORDER BY NUMERO, ID, COR") +
           Linhas("SELECT COUNT(*) FROM LOG");
  }
};

// The whole path of the issue: build the sheet in the grid, store it, cost it, push it into the open
// order and print it.
TEST_P(FichasConsumoTest, SheetOfTwoMaterialsInTwoColoursToOrderAndPrint) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  EXPECT_EQ(C<TEdit>("EdtDescProd")->Text(), "CAMISETA BASICA");
  EXPECT_EQ(C<TEdit>("EdtTam")->Text(), "P / M / G / ");
  ASSERT_EQ(tb->FieldCount(), 14);
  EXPECT_EQ(tb->Fields().Fields(12)->FieldName(), "AZ|AZUL MARINHO");

  MontaFicha();
  EXPECT_EQ(Grade(),
            "FIO01|FIO ALGODAO 30/1|KG|01|0001|01|F1||S|0,05|M||AZ|AZUL MARINHO|BR|BRANCO\n"
            "TEC01|MALHA PENTEADA|MT|01|0001|01|F1||S|0,3|M||PT|PRETO|BR|BRANCO\n");
  Clica("btGravar2");
  EXPECT_TRUE(tb->IsEmpty());
  EXPECT_EQ(Linhas("SELECT ID, INSUMO, SETOR, APLICACAO, PARTE, FAIXA, TIPO, PRECO, CONSUMO FROM PCPFT2_001 "
                   "WHERE CODIGO = 'CAM01' ORDER BY ID"),
            "1|FIO01|01|0001|01|F1|M|S|0,05\n2|TEC01|01|0001|01|F1|M|S|0,3\n");
  EXPECT_EQ(Linhas("SELECT ID, INSUMO, COR, COR_I FROM PCPFT3_001 WHERE CODIGO = 'CAM01' ORDER BY ID, COR"),
            "1|FIO01|AZ|AZ\n1|FIO01|BR|BR\n2|TEC01|AZ|PT\n2|TEC01|BR|BR\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE CONSUMOS' ORDER BY DESCRICAO"),
            "INCLUSAO DE CONSUMOS NO PRODUTO CAM01\nINCLUSAO DO CONSUMO FIO01 NO PRODUTO CAM01.\n"
            "INCLUSAO DO CONSUMO TEC01 NO PRODUTO CAM01.\n");

  // Loading keeps the IDs; the cost is thread at the mean of 20 and 30, fabric at 12 (0 ignored).
  Produto("CAM01");
  EXPECT_EQ(Grade(),
            "FIO01|FIO ALGODAO 30/1|KG|01|0001|01|F1||S|0,05|M|1|AZ|AZUL MARINHO|BR|BRANCO\n"
            "TEC01|MALHA PENTEADA|MT|01|0001|01|F1||S|0,3|M|2|PT|PRETO|BR|BRANCO\n");
  driver->Answer(mbYes);
  Clica("BitBtn5");
  EXPECT_EQ(driver->Last().Text, "Deseja realmente recalcular os custos da Ficha de Consumos?");
  EXPECT_DOUBLE_EQ(Numero(Valor("SELECT CUSTO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'")), 0.05 * 25 + 0.3 * 12);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'RECALCULO DE FICHA. PRODUTO CAM01'"), "1");

  // The push saves first (a change now), then rebuilds the lines in the open order only.
  OF("000001");
  OF("000002", 3);
  driver->Answer(mbYes);
  Clica("BitBtn4");
  EXPECT_EQ(driver->Last().Text, "OFs alteradas: 000001");
  EXPECT_EQ(
      Linhas("SELECT NUMERO, ID, INSUMO, COR, COR_I, CONSUMO, SITUACAO FROM PCPFTOF_001 ORDER BY NUMERO, ID, COR"),
      "000001|1|FIO01|AZ|AZ|0,05|A\n000001|1|FIO01|BR|BR|0,05|A\n"
      "000001|2|TEC01|AZ|PT|0,3|A\n000001|2|TEC01|BR|BR|0,3|A\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'ALTERACAO DE CONSUMOS NO PRODUTO CAM01'"), "1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE DESCRICAO = 'ALTERACAO NOS CONSUMOS DAS OFS: 000001'"), "1");
  EXPECT_EQ(tb->RecordCount(), 2);  // reloaded with the stored IDs

  // The printed sheet: one row per line with the colour strips, the band and the flow.
  driver->AnswerModal([](TCustomForm& m) {
    dynamic_cast<TComboBox*>(m.FindComponent("cbTipo"))->SetItemIndex(1);
    m.SetModalResult(mrOk);
  });
  Clica("BitBtn2");
  auto* temp = C<TClientDataSet>("TbTemp");
  std::string linhas;
  for (temp->First(); !temp->Eof(); temp->Next())
    linhas += temp->FieldByName("CODIGO")->AsString() + "|" + temp->FieldByName("APLICACAO")->AsString() + "|" +
              temp->FieldByName("CORES_P")->AsString() + "|" + temp->FieldByName("CORES_I")->AsString() + "|" +
              temp->FieldByName("CORES_I_DESC")->AsString() + "\n";
  EXPECT_EQ(linhas,
            "FIO01|CORPO|AZ     BR     |AZ     BR     |AZUL MAR - BRANCO  \n"
            "TEC01|CORPO|AZ     BR     |PT     BR     |PRETO    - BRANCO  \n");
  auto* faixa = C<TClientDataSet>("TbFaixa");
  EXPECT_EQ(faixa->FieldByName("Texto")->AsString().substr(0, 11), "F1 - P M G ");
  EXPECT_EQ(C<TClientDataSet>("tbFluxo")->FieldByName("DescParte")->AsString(), "FRENTE");
  auto* rep = C<TprReport>("prReport");
  ASSERT_GT(rep->GetEndPagesCount(), 0) << (driver->Shown.empty() ? "" : driver->Last().Text);
  std::string texto;
  for (auto& o : rep->GetEndPage(0).Objects) texto += o.GetText() + "\n";
  for (const char* esperado : {"CAM01 - CAMISETA BASICA", "FIO ALGODAO 30/1", "0,05000", "PT     BR", "FRENTE"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

// Cells: an empty or unknown colour becomes "*****"; a colour the material lacks, declined, stays
// and the save refuses it; accepted, the stock item is registered. Column checks on Tab.
TEST_P(FichasConsumoTest, CellAndColumnChecks) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  grid->SetFocus();
  f->PressKey(VK_INSERT);
  Digita("Codigo", "XXX");
  EXPECT_EQ(driver->Last().Text, "Material/Produto não cadastrado.");
  EXPECT_EQ(tb->FieldByName("Codigo")->AsString(), "");
  EXPECT_EQ(grid->SelectedField()->FieldName(), "Codigo");  // the focus stays
  Digita("Codigo", "FIO01");
  EXPECT_EQ(grid->SelectedField()->FieldName(), "Setor");
  struct Caso {
    const char* campo;
    const char* valor;
    const char* mensagem;
  } casos[] = {{"Setor", "99", "Setor não cadastrado."},
               {"Setor", "", "Setor não cadastrado."},
               {"Aplic", "9999", "Aplicação não cadastrada."},
               {"Parte", "99", "Parte não cadastrada."},
               {"Faixa", "ZZ", "Faixa não cadastrada."}};
  for (auto& c : casos) {
    const size_t n = driver->Shown.size();
    Digita(c.campo, c.valor);
    ASSERT_EQ(driver->Shown.size(), n + 1) << c.campo;
    EXPECT_EQ(driver->Last().Text, c.mensagem);
    EXPECT_EQ(tb->FieldByName(c.campo)->AsString(), "");
  }
  const size_t n = driver->Shown.size();
  Digita("Deposito", "");  // an empty deposit passes
  EXPECT_EQ(driver->Shown.size(), n);
  driver->Answer(mbNo);
  Digita("Faixa", "F2");  // no size of the product's band
  EXPECT_EQ(driver->Last().Text, "Faixa de aplicação não possui tamanhos da faixa do produto.\rDeseja continuar?");
  EXPECT_EQ(tb->FieldByName("Faixa")->AsString(), "");

  Digita("AZ|AZUL MARINHO", "");
  EXPECT_EQ(tb->FieldByName("AZ|AZUL MARINHO")->AsString(), "*****");
  Digita("AZ|AZUL MARINHO", "QQ");
  EXPECT_EQ(tb->FieldByName("AZ|AZUL MARINHO")->AsString(), "*****");
  driver->Answer(mbNo);
  Digita("BR|BRANCO", "VM");
  EXPECT_EQ(driver->Last().Text, "Cor não cadastrada no Material. Deseja cadastrar?");
  EXPECT_EQ(tb->FieldByName("BR|BRANCO")->AsString(), "VM|VERMELHO");
  for (auto [campo, valor] : {std::pair{"Setor", "01"}, {"Aplic", "0001"}, {"Parte", "01"}, {"Faixa", "F1"}})
    Digita(campo, valor);
  Clica("btGravar2");
  EXPECT_EQ(driver->Last().Text, "Cor VM não cadastrada no material/produto FIO01.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PCPFT2_001"), "0");

  driver->Answer(mbYes);
  Digita("BR|BRANCO", "VM");
  EXPECT_EQ(Linhas("SELECT DEPOSITO, LOTE, QUALIDADE FROM MAT_ITEN_001 WHERE CODIGO = 'FIO01' AND COR = 'VM'"), "");
  Clica("btGravar2");  // the registration commits with the save
  EXPECT_EQ(Linhas("SELECT DEPOSITO, LOTE, QUALIDADE FROM MAT_ITEN_001 WHERE CODIGO = 'FIO01' AND COR = 'VM'"),
            "01|000000|1\n");
  EXPECT_EQ(Linhas("SELECT COR, COR_I FROM PCPFT3_001 ORDER BY COR"), "AZ|*****\nBR|VM\n");
}

// "Aplicar cor" copies the cell across; "Gravar combinação" keeps one row per colour and part.
// The screen around the grid: the detail panel shows the current line with the descriptions of its
// sector, application and part (the shared tables follow the line); a title click sorts; even rows
// are drawn in light grey, the selected one too; closing releases the shared tables.
TEST_P(FichasConsumoTest, DetailPanelSortAndBands) {
  Sql("INSERT INTO CADFLUXO_001 (CODIGO, DESCRICAO) VALUES ('03', 'ACABAMENTO')");
  const char* tabelas[] = {"tbProduto", "tbMateriais", "tbPCPAPL", "TbTipoApl", "tbPCPFAIXA", "tbCadFluxo"};
  ASSERT_NO_FATAL_FAILURE(Abre());
  for (const char* t : tabelas) EXPECT_TRUE(Tabela->TabelaPorNome(t)->Active()) << t;
  NovaLinha("TEC01", "0,3", "PT", "BR");
  NovaLinha("FIO01", "0,05", "AZ", "BR");
  Digita("Setor", "03");
  Digita("Aplic", "0002");
  Digita("Parte", "02");
  tb->Post();
  auto texto = [&](const char* nome) { return std::string(C<TDBEdit>(nome)->Text()); };
  struct Linha {
    const char *codigo, *setor, *descSetor, *aplic, *descAplic, *parte, *descParte;
  } linhas[] = {{"TEC01", "01", "CORTE", "0001", "CORPO", "01", "FRENTE"},
                {"FIO01", "03", "ACABAMENTO", "0002", "PESPONTO", "02", "MANGA"}};
  for (int i = 0; i < 2; ++i) {
    const Linha& l = linhas[i];
    tb->SetRecNo(i + 1);  // a scroll
    EXPECT_EQ(texto("DBEdtCodigo"), l.codigo);
    EXPECT_EQ(texto("DBEdtSetor"), l.setor);
    EXPECT_EQ(texto("DBEdtDescSetor"), l.descSetor);
    EXPECT_EQ(texto("DBEdtAplic"), l.aplic);
    EXPECT_EQ(texto("DBEdtDescAplic"), l.descAplic);
    EXPECT_EQ(texto("DBEdtParte"), l.parte);
    EXPECT_EQ(texto("DBEdtDescParte"), l.descParte);
    EXPECT_EQ(texto("DBEdtFaixa"), "F1");
    EXPECT_EQ(texto("DBEdtPreco"), "S");
    EXPECT_FALSE(C<TDBEdit>("DBEdtDescricao")->Text().empty());
    for (const char* nome : {"DBEdtCodigo", "DBEdtDescSetor", "DBEdtConsumo"}) EXPECT_TRUE(C<TDBEdit>(nome)->ReadOnly());
  }

  // A title click sorts by its column.
  tb->First();
  EXPECT_EQ(tb->FieldByName("Codigo")->AsString(), "TEC01");
  grid->UserTitleClick(grid->GetColumn("Codigo")->Index());
  tb->First();
  EXPECT_EQ(tb->FieldByName("Codigo")->AsString(), "FIO01");

  // Even rows in light grey, the selected one too; odd rows as the column.
  grid->SetFocus();
  tb->SetRecNo(2);
  grid->Paint();
  const int col = grid->GetColumn("Codigo")->Index();
  ASSERT_NE(grid->PaintedCell(col, 1), nullptr);
  ASSERT_NE(grid->PaintedCell(col, 2), nullptr);
  EXPECT_NE(grid->PaintedCell(col, 1)->Brush, RGB(240, 240, 240));
  EXPECT_EQ(grid->PaintedCell(col, 2)->Brush, RGB(240, 240, 240));

  f->Close();
  Application->ProcessMessages();
  for (const char* t : tabelas) EXPECT_FALSE(Tabela->TabelaPorNome(t)->Active()) << t;
}

TEST_P(FichasConsumoTest, ApplyColourAndRecordCombination) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  auto* popup = C<TPopupMenu>("PopupMenu");
  grid->SetSelectedField(tb->FieldByName("Consumo"));
  popup->Popup(0, 0);
  EXPECT_FALSE(C<TMenuItem>("Aplicarcorasdemais1")->Enabled());
  NovaLinha("FIO01", "0,05", "AZ", "BR");
  grid->SetSelectedField(tb->FieldByName("AZ|AZUL MARINHO"));
  popup->Popup(0, 0);
  ASSERT_TRUE(C<TMenuItem>("Aplicarcorasdemais1")->Enabled());
  UserMenuClick(C<TMenuItem>("Aplicarcorasdemais1"));
  EXPECT_EQ(tb->FieldByName("BR|BRANCO")->AsString(), "AZ|AZUL MARINHO");
  UserMenuClick(C<TMenuItem>("Gravarcombinao1"));
  UserMenuClick(C<TMenuItem>("Gravarcombinao1"));
  EXPECT_EQ(Linhas("SELECT CODIGO, ORDEM, MALHA, COR, COR01, PARTE, TIPO FROM COMBINACAO_001"),
            "CAM01|1|FIO01|AZ|AZUL MARINHO|FRENTE|AZ\n");
}

// A failure in the middle of each write leaves what was stored (rows and log) as it was, and the
// screen keeps its lines.
TEST_P(FichasConsumoTest, InjectedFailureLeavesDataAsBefore) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  MontaFicha();
  Clica("btGravar2");
  Produto("CAM01");
  OF("000001");
  OF("000003");
  const std::string antes = Estado();

  // The sheet refuses the new consumption: the save stops after its deletes and log row.
  Sql("ALTER TABLE PCPFT2_001 ADD CONSTRAINT CK_FALHA_FT2 CHECK (CONSUMO < 0.35)");
  Digita("Consumo", "0,4");
  Clica("btGravar2");
  EXPECT_EQ(driver->Last().Text.find("Ocorreu um erro durante a gravação dos consumos.\rErro: "), 0u);
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(tb->RecordCount(), 2);
  Sql("ALTER TABLE PCPFT2_001 DROP CONSTRAINT CK_FALHA_FT2");

  // The second order refuses its rows: neither order is changed.
  Sql("ALTER TABLE PCPFTOF_001 ADD CONSTRAINT CK_FALHA_OF CHECK (NUMERO <> '000003')");
  Produto("CAM01");
  driver->Answer(mbYes);
  Clica("BitBtn4");
  EXPECT_EQ(driver->Last().Text.find("OFs alteradas"), std::string::npos);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM PCPFTOF_001"), "0\n");
  Sql("ALTER TABLE PCPFTOF_001 DROP CONSTRAINT CK_FALHA_OF");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM LOG WHERE DESCRICAO LIKE 'ALTERACAO NOS CONSUMOS DAS OFS%'"), "0\n");
}

// What the push leaves alone: a line with issues, a reserved input, a line of a part the order's
// workshops do not hold; a removed line is purged; a line not stored yet is refused by the popup.
TEST_P(FichasConsumoTest, PushLeavesIssuedAndReservedLines) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  MontaFicha();
  Clica("btGravar2");
  OF("000001");
  Funcoes::GravarPCPFTOF("000001", "", "CAM01", "");
  Sql("UPDATE PCPFTOF_001 SET SITUACAO = 'B', CONSUMO = 9 WHERE ID = 1");
  Sql("INSERT INTO MAT_RESERVA_001 (NUMERO, CODIGO, COR, QTDE, QTDE_B) VALUES ('000001', 'TEC01', 'PT', 5, 0)");
  Sql("INSERT INTO PCPFTOF_001 (NUMERO, ID, INSUMO, COR, COR_I, SITUACAO, CONSUMO) VALUES "
      "('000001', 7, 'FIO01', 'AZ', 'AZ', 'A', 1)");  // a line no longer on the sheet
  Sql("UPDATE PCPFT2_001 SET CONSUMO = 2");
  EXPECT_TRUE(Fichas::AtualizaOFs("CAM01").empty());
  EXPECT_EQ(Linhas("SELECT ID, CONSUMO, SITUACAO FROM PCPFTOF_001 ORDER BY ID, COR"),
            "1|9|B\n1|9|B\n2|0,3|A\n2|0,3|A\n");

  Sql("DELETE FROM MAT_RESERVA_001");
  EXPECT_EQ(Fichas::ListaOFs(Fichas::AtualizaOFs("CAM01")), "000001");
  EXPECT_EQ(Linhas("SELECT ID, CONSUMO, SITUACAO FROM PCPFTOF_001 ORDER BY ID, COR"), "1|9|B\n1|9|B\n2|2|A\n2|2|A\n");

  // A line typed and not stored: the popup commands refuse it.
  Produto("CAM01");
  NovaLinha("FIO01", "0,1", "BR", "BR");
  UserMenuClick(C<TMenuItem>("SubstituirMaterial1"));
  EXPECT_EQ(driver->Last().Text, "Linha não gravada na ficha. Grave a ficha antes de atualizar as OFs.");
  driver->Answer(mbNo);  // "Todas"
  UserMenuClick(C<TMenuItem>("InserirnaOF1"));
  EXPECT_EQ(driver->Last().Text, "Linha não gravada na ficha. Grave a ficha antes de atualizar as OFs.");
}

// "Atualizar OF (Todos insumos)": a line whose input is reserved is updated colour by colour where
// its row is open and unreserved; every step is logged.
TEST_P(FichasConsumoTest, PushColourByColour) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  MontaFicha();
  Clica("btGravar2");
  OF("000001");
  Funcoes::GravarPCPFTOF("000001", "", "CAM01", "");
  Sql("INSERT INTO FACCAO_001 (CODCLI, COR, OP, TAM, NUMERO, CODIGO, PARTE) VALUES ('00003', 'AZ', '001', 'P', "
      "'000001', 'CAM01', '01')");
  Sql("INSERT INTO MAT_RESERVA_001 (NUMERO, CODIGO, COR, QTDE, QTDE_B) VALUES ('000001', 'TEC01', 'PT', 5, 0)");
  Sql("UPDATE PCPFT2_001 SET CONSUMO = 0.5 WHERE INSUMO = 'TEC01'");
  const auto cores = Fichas::CoresDoProduto("CAM01");
  std::vector<Fichas::LinhaLogOF> log;
  EXPECT_EQ(
      Fichas::ListaOFs(Fichas::AtualizaOFsPorCor("CAM01", Fichas::LeConsumos("CAM01", "", false, cores), cores, log)),
      "000001");
  std::string texto;
  for (auto& l : log) texto += std::string(l.NovaLinha ? "\n" : "") + (l.Negrito ? "*" : "") + l.Texto;
  EXPECT_EQ(
      texto,
      "\nOF* 000001\n   Reinserido o insumo FIO01 (ID 1).\n   Não reinserido o insumo TEC01 (ID 2). Possui reserva."
      "\n   Não atualizado o insumo TEC01 (ID 2) Cor Insumo PT. Possui reserva."
      "\n   Atualizado o insumo TEC01 (ID 2) Cor Prod. BR.\n*Fim do processo");
  EXPECT_EQ(Linhas("SELECT COR, COR_I, CONSUMO FROM PCPFTOF_001 WHERE ID = 2 ORDER BY COR"), "AZ|PT|0,3\nBR|BR|0,5\n");
}

// The consumable items (group "C") of a price-formation sheet become lines to complete and save.
TEST_P(FichasConsumoTest, LinesFromPriceFormation) {
  const char* linhas[] = {
      "INSERT INTO PRECO_GRUPO_001 (CODIGO, DESCRICAO, ABREVIADO) VALUES ('001', 'CONSUMO', 'C')",
      "INSERT INTO PRECO_GRUPO_001 (CODIGO, DESCRICAO, ABREVIADO) VALUES ('002', 'MAO DE OBRA', 'M')",
      "INSERT INTO MAT_PRECO_001 (CODIGO, DESCRICAO, UNIDADE, CODIGO_IMPRESSAO) VALUES ('FIO01', 'FIO 30/1', 'KG', '001')",
      "INSERT INTO MAT_PRECO_001 (CODIGO, DESCRICAO, UNIDADE, CODIGO_IMPRESSAO) VALUES ('TEC01', 'MALHA', 'MT', '002')",
      "INSERT INTO PRECO_ITEN_001 (ARTIGO, CODCLI, TAM, CODIGO, QUANTIDADE) VALUES ('CAM01', '00001', 'M', 'FIO01', 0.2)",
      "INSERT INTO PRECO_ITEN_001 (ARTIGO, CODCLI, TAM, CODIGO, QUANTIDADE) VALUES ('CAM01', '00001', 'M', 'TEC01', 1)",
      "INSERT INTO PRECO_ITEN_001 (ARTIGO, CODCLI, TAM, CODIGO, QUANTIDADE) VALUES ('CAM01', '00001', 'G', 'FIO01', 9)",
  };
  for (auto* l : linhas) Sql(l);
  const auto itens = Fichas::InsumosDaFormacao("CAM01", "00001", "M");
  ASSERT_EQ(itens.size(), 1u);
  EXPECT_EQ(itens[0].Codigo + "|" + itens[0].Descricao + "|" + itens[0].Unidade + "|" + itens[0].Tipo + itens[0].Preco,
            "FIO01|FIO 30/1|KG|MS");
  EXPECT_EQ(itens[0].Consumo, 0.2);
  EXPECT_EQ(itens[0].ID, 0);
  EXPECT_TRUE(Fichas::InsumosDaFormacao("CAM01", "00002", "M").empty());
}

// Saving again unchanged logs a change and no line; a removed line is logged; a new line takes a
// number above every number of the product's orders; "&Excluir" answered No keeps the sheet.
TEST_P(FichasConsumoTest, LogRowsNumbersAndDelete) {
  ASSERT_NO_FATAL_FAILURE(Abre());
  MontaFicha();
  Clica("btGravar2");
  OF("000001");
  Sql("INSERT INTO PCPFTOF_001 (NUMERO, ID, INSUMO, COR, COR_I, SITUACAO) VALUES ('000001', 8, 'X', 'AZ', 'AZ', 'A')");
  Produto("CAM01");
  tb->First();
  tb->Delete();
  NovaLinha("FIO01", "0,2", "BR", "BR");
  Clica("btGravar2");
  EXPECT_EQ(Linhas("SELECT ID, INSUMO FROM PCPFT2_001 ORDER BY ID"), "2|TEC01\n9|FIO01\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO FROM LOG WHERE TELA = 'CADASTRO DE CONSUMOS' AND DESCRICAO NOT LIKE 'INCLUSAO%'"),
            "ALTERACAO DE CONSUMOS NO PRODUTO CAM01\n");  // FIO01 is still on the sheet

  Produto("CAM01");  // leaving the product field reloads the sheet and focuses the grid
  driver->Answer(mbNo);
  Clica("BitBtn3");
  EXPECT_EQ(driver->Last().Text, "Deseja Realmente excluir todos consumos?");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PCPFT2_001"), "2");
  Produto("CAM01");
  driver->Answer(mbYes);
  Clica("BitBtn3");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PCPFT2_001"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PCPFT3_001"), "0");
}

// The planned consumption: the worked example, tubular, no grammage, and 100 % waste refused.
TEST_P(FichasConsumoTest, PlannedFabricConsumption) {
  struct Caso {
    double gram, larg, comp, pecas, desp;
    bool tubular;
    double peso, pecasKg;
  } casos[] = {{180, 1.6, 1, 4, 10, false, 0.08, 12.5},
               {180, 1.6, 1, 4, 10, true, 0.16, 6.25},
               {0, 1.6, 1, 4, 10, false, 0, 0},
               {180, 1.6, 1, 0, 0, false, 0.288, 1 / 0.288}};
  for (auto& c : casos) {
    auto r = Fichas::CalculaConsumoKG(c.gram, c.larg, c.comp, c.pecas, c.desp, c.tubular);
    EXPECT_DOUBLE_EQ(r.PesoPeca, c.peso) << c.gram << " " << c.tubular;
    EXPECT_NEAR(r.PecasKg, c.pecasKg, 1e-9);
  }
  EXPECT_THROW(Fichas::CalculaConsumoKG(180, 1.6, 1, 4, 100, false), EConvertError);

  // Through the dialog from the sheet: 100 % refused and nothing stored; then stored and handed back.
  ASSERT_NO_FATAL_FAILURE(Abre());
  NovaLinha("TEC01", "0,3", "PT", "BR");
  driver->AnswerModal([](TCustomForm& m) {
    auto ed = [&](const char* n) { return dynamic_cast<TEdit*>(m.FindComponent(n)); };
    ed("EdtGram")->SetText("180");
    ed("EdtLarg")->SetText("1,6");
    ed("EdtComp")->SetText("1");
    ed("EdtPecas")->SetText("4");
    ed("EdtTol")->SetText("100");
    ed("EdtTol")->SetFocus();
    ed("EdtComp")->SetFocus();
    UserClick(dynamic_cast<TControl*>(m.FindComponent("BtGravar")));
    EXPECT_EQ(m.ModalResult(), mrNone);
    ed("EdtTol")->SetText("10");
    ed("EdtTol")->SetFocus();
    ed("EdtComp")->SetFocus();
    EXPECT_EQ(ed("EdtGr")->Text(), "0,08000");
    EXPECT_EQ(ed("EdtKg")->Text(), "12,50");
    UserClick(dynamic_cast<TControl*>(m.FindComponent("BtGravar")));
  });
  grid->SetSelectedField(tb->FieldByName("Consumo"));
  f->PressKey(VK_F2);
  EXPECT_EQ(tb->FieldByName("Consumo")->AsFloat(), 0.08);
  bool recusou = false;
  for (auto& s : driver->Shown) recusou |= s.Text == "Desperdício deve ser menor que 100%.";
  EXPECT_TRUE(recusou);
  EXPECT_EQ(Linhas("SELECT PRODUTO, CODIGO, APLICACAO, PARTE, FAIXA, INDICE, PESO_PECA FROM CONS_MALHA_001"),
            "CAM01|TEC01|0001|01|F1|10|0,08\n");
}

VX_DB_SERVERS(FichasConsumoTest);

}  // namespace
