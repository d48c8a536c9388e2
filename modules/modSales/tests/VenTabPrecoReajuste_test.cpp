// The price-table screen, tab "Reajuste de Preços": the listed rows readjusted by term as one operation,
// with the item's own price from the default table; rows imported from an .xlsx workbook written here
// with libxlsxwriter, a bad row leaving every price as it was; the workbook reader on its own.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <variant>

#include "Precos.h"
#include "Precos/PlanilhaXlsx.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/comctrls.h"

using namespace vcl;

namespace {

// A cell of a written workbook: a text, a number or nothing.
using Celula = std::variant<std::monostate, std::string, double>;

// Writes a workbook whose first sheet holds the rows (row 1 first).
void Planilha(const std::string& arquivo, const std::vector<std::vector<Celula>>& linhas) {
  lxw_workbook* wb = workbook_new(arquivo.c_str());
  ASSERT_NE(wb, nullptr);
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  workbook_add_worksheet(wb, "Outra");
  for (size_t r = 0; r < linhas.size(); ++r)
    for (size_t c = 0; c < linhas[r].size(); ++c) {
      if (auto* t = std::get_if<std::string>(&linhas[r][c])) worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), t->c_str(), nullptr);
      if (auto* n = std::get_if<double>(&linhas[r][c])) worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *n, nullptr);
    }
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

const std::vector<Celula> kCabecalho = {"Tabela", "Item", "Descricao", "Preco 00", "Qtde Min", "", "Grupo Cor"};

class VenTabPrecoReajusteTest : public PrecosTeste {
 protected:
  void SetUp() override {
    PrecosTeste::SetUp();
    if (IsSkipped()) return;
    Sql("UPDATE TABPRECO_001 SET PRECO_00 = 12.345, QTDE_MIN = 2 WHERE CODIGO = 'CAM01'");
    Sql("UPDATE TABPRECO_001 SET PRECO_07 = 10.4 WHERE CODIGO = 'CAL01'");
    Sql("INSERT INTO PRODUTO_001 (CODIGO, DESCRICAO, UNIDADE, ATIVO, PRECO) VALUES ('FIO01', 'FIO TINTO', 'UN', 'S', 5)");
    Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) "
        "VALUES ('001', '0', '00', '0', 'FIO01', '00', 'M', 10)");
    Sql("INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) "
        "VALUES ('003', '0', '00', '0', 'CAM01', '00', 'P', 50)");
  }
  void Reajuste() {
    ASSERT_NE(Tela("TfmVenTabPreco"), nullptr);
    C<TPageControl>("PageControl1")->SelectTabByUser(C<TTabSheet>("TabSheet2"));
  }
  void Filtra(const char* tabela, const char* produto = "") {
    C<TEdit>("edtRTabela")->SetText(tabela);
    C<TEdit>("edtRProduto")->SetText(produto);
    Clica("btnRConsultar");
  }
  // "Atualizar" with the entries of the terms given (1 = PRECO_00), the kind and the decimals.
  void Atualiza(std::initializer_list<std::pair<int, const char*>> entradas, int tipo, const char* decimais) {
    Clica("bbtn_exclui");
    for (auto [k, v] : entradas) C<TEdit>(("edtPerc" + std::to_string(k)).c_str())->SetText(v);
    C<TComboBox>("CbTipo")->SetItemIndex(tipo);
    C<TEdit>("edtDecimais")->SetText(decimais);
    driver->Answer(mbYes);
    Clica("btnAtualizar");
  }
  std::string Precos(const char* codigo, const char* tipo = "P") {
    return Linhas(std::string("SELECT PRECO_00, PRECO_07, PRECO_28, ULT_PRECO FROM TABPRECO_001 WHERE REGIAO = '001' "
                              "AND CODIGO = '") + codigo + "' AND TIPO = '" + tipo + "'");
  }
  // Imports a workbook through the file dialog (left out of the texts shown).
  void Importa(const std::string& arquivo) {
    driver->AnswerInput(arquivo);
    Clica("BitBtn4");
    std::erase_if(driver->Shown, [](const auto& s) { return s.Kind == TScriptedUIDriver::dkInputQuery; });
  }
};

// 10 % on the first and fourth-week terms of table 001 with two decimals: 12.345 becomes 13.58, the
// last price ends as the new first price, the item's own price follows (the material's for a material
// row, never the product of the same code); every listed row is logged. An amount on a later term with no
// decimals rounds to units and leaves the last price at the unchanged first price; table 003 is untouched.
TEST_P(VenTabPrecoReajusteTest, ReajustePorPrazo) {
  ASSERT_NO_FATAL_FAILURE(Reajuste());
  Filtra("001");
  EXPECT_EQ(C<TVXQuery>("qryConsulta")->RecordCount(), 4);
  driver->Answer(mbNo);
  Clica("btnAtualizar");
  EXPECT_EQ(Precos("CAM01"), "12,345||27,5|\n");

  Mostrado();
  Atualiza({{1, "10"}, {5, "10"}}, 0, "2");
  EXPECT_EQ(Mostrado(), "Esta operação irá atualizar os preços de todos os Produtos selecionados.\n"
                        "Lembre-se de que esta operação é IRREVERSÍVEL.\n\nDeseja Realmente Continuar?");
  EXPECT_EQ(Precos("CAM01"), "13,58||30,25|13,58\n");
  EXPECT_EQ(Precos("CAL01"), "88|10,4|96,8|88\n");
  EXPECT_EQ(Precos("FIO01", "M"), "11||0|11\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, PRECO FROM PRODUTO_001 WHERE CODIGO IN ('CAM01', 'FIO01') ORDER BY CODIGO"),
            "CAM01|13,58\nFIO01|5\n");
  EXPECT_EQ(Valor("SELECT PRECO FROM MATERIAL_001 WHERE CODIGO = 'FIO01'"), "11");
  EXPECT_EQ(Valor("SELECT PRECO_00 FROM TABPRECO_001 WHERE REGIAO = '003'"), "50");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'TABELA DE PRECOS'"), "4");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'TABELA DE PRECOS' AND DESCRICAO LIKE '%CAM01%'"),
            "REAJUSTE DE PREÇO DA TABELA: 001 PRODUTO: CAM01 APLICADO: 20 TIPO: PERCENTUAL");
  // The list shows the new prices.
  EXPECT_TRUE(C<TVXQuery>("qryConsulta")->Locate("CODIGO", Variant("CAM01")));
  EXPECT_DOUBLE_EQ(C<TVXQuery>("qryConsulta")->FieldByName("PRECO_00")->AsFloat(), 13.58);

  Filtra("001", "CAL01");
  Atualiza({{2, "-1,5"}}, 1, "0");
  EXPECT_EQ(Precos("CAL01"), "88|9|96,8|88\n");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'TABELA DE PRECOS' AND DESCRICAO LIKE '%CAL01%APLICADO: -1,5%'"),
            "REAJUSTE DE PREÇO DA TABELA: 001 PRODUTO: CAL01 APLICADO: -1,5 TIPO: VALOR");
}

// The readjustment is one operation: a row whose log row fails leaves every price and log as they were.
TEST_P(VenTabPrecoReajusteTest, ReajusteTudoOuNada) {
  ASSERT_NO_FATAL_FAILURE(Reajuste());
  Filtra("001");
  Sql("ALTER TABLE LOG ADD CONSTRAINT CK_FALHA_LOG CHECK (DESCRICAO NOT LIKE '%PRODUTO: FIO01 %')");
  Atualiza({{1, "10"}}, 0, "2");
  Sql("ALTER TABLE LOG DROP CONSTRAINT CK_FALHA_LOG");
  EXPECT_EQ(driver->Last().Type, mtError);
  EXPECT_EQ(Precos("CAM01"), "12,345||27,5|\n");
  EXPECT_EQ(Valor("SELECT PRECO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "29,9");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'TABELA DE PRECOS'"), "0");
}

// A readjusted table imported back from a workbook: an existing row takes the first price and minimum
// quantity (0 when empty), a description only when given and later prices only above 0; a new row gets
// the defaults. The item's own price is not written by an import.
TEST_P(VenTabPrecoReajusteTest, ImportaPlanilha) {
  ASSERT_NO_FATAL_FAILURE(Reajuste());
  Filtra("001");
  Atualiza({{1, "10"}, {5, "10"}}, 0, "2");
  const std::string arquivo = pasta + "/precos.xlsx";
  std::vector<Celula> cam = {"001", "CAM01", "", 12.345, 3.0, "", "", ""}, cal = {"001", "CAL01", "", "", ""},
                      novo = {"003", "CAL01", "CALCA IMPORTADA", 70.0, 0.0, "x", "01", "y", 71.0};
  for (int k = 2; k <= 14; ++k) cam.push_back(k == 5 ? Celula(27.5) : Celula());
  ASSERT_NO_FATAL_FAILURE(Planilha(arquivo, {kCabecalho, cam, cal, {"", "BER01", "", 1.0}, novo}));
  Mostrado();
  Importa(arquivo);
  EXPECT_EQ(Mostrado(), "Processo Concluído.");
  EXPECT_EQ(Precos("CAM01"), "12,345||27,5|13,58\n");
  EXPECT_EQ(Precos("CAL01"), "0|10,4|96,8|88\n");
  EXPECT_EQ(Linhas("SELECT CODIGO, QTDE_MIN, DESC_PRODUTO FROM TABPRECO_001 WHERE REGIAO = '001' AND CODIGO IN ('CAM01', "
                   "'CAL01') ORDER BY CODIGO"),
            "CAL01|0|\nCAM01|3|\n");
  EXPECT_EQ(Linhas("SELECT GRUPO_COR, FAIXA_PRECO, COR, VARIANTE, TIPO, DESC_PRODUTO, PRECO_00, PRECO_07, PRECO_14, DATA "
                   "FROM TABPRECO_001 WHERE REGIAO = '003' AND CODIGO = 'CAL01'"),
            "00|00|0|0|P|CALCA IMPORTADA|70|71|0|10/06/2024\n");
  EXPECT_EQ(Valor("SELECT PRECO FROM PRODUTO_001 WHERE CODIGO = 'CAM01'"), "13,58");
  // The first tab shows the imported prices.
  ASSERT_TRUE(Tabela->tbTabPreco->Locate("REGIAO;CODIGO", std::vector<Variant>{Variant("003"), Variant("CAL01")}));
}

// A row whose table or item is not registered stops the import with its row number, and no row of the
// workbook is kept; names without ".xlsx", missing files and files that are no workbook are refused.
TEST_P(VenTabPrecoReajusteTest, ImportacaoRecusada) {
  ASSERT_NO_FATAL_FAILURE(Reajuste());
  struct Caso {
    std::vector<Celula> ruim;
    const char* mensagem;
  } casos[] = {
      {{"001", "XYZ", "", 1.0}, "Item XYZ não cadastrado.\nLinha 3 da planilha. Nenhum preço foi importado."},
      {{"777", "CAM01", "", 1.0}, "Tabela 777 não cadastrada.\nLinha 3 da planilha. Nenhum preço foi importado."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    const std::string arquivo = pasta + "/ruim.xlsx";
    ASSERT_NO_FATAL_FAILURE(Planilha(arquivo, {kCabecalho, {"001", "CAM01", "NOVA", 99.0}, c.ruim}));
    Mostrado();
    Importa(arquivo);
    EXPECT_EQ(driver->Last().Type, mtWarning);
    EXPECT_EQ(Mostrado(), c.mensagem);
    EXPECT_EQ(Precos("CAM01"), "12,345||27,5|\n");
  }
  std::filesystem::create_directories(pasta + "/pasta.xlsx");
  for (auto [arquivo, mensagem] : {
           std::pair{pasta + "/precos.xls", std::string("Arquivo inválido. Tente novamente com um arquivo .xlsx")},
           {pasta + "/pasta.xlsx/precos.csv", "Não foi possível ler a planilha " + pasta +
                                                  "/pasta.xlsx/precos.csv: o arquivo não é uma pasta de trabalho .xlsx"},
           {pasta + "/falta.xlsx", "Não foi possível localizar o arquivo:\n" + pasta + "/falta.xlsx"}}) {
    if (arquivo.find("falta") == std::string::npos) WriteFileBytes(arquivo, "REGIAO;CODIGO\n001;CAM01\n", false);
    Mostrado();
    Importa(arquivo);
    EXPECT_EQ(Mostrado(), mensagem);
  }
  EXPECT_EQ(Precos("CAM01"), "12,345||27,5|\n");
}

// The workbook reader: texts shared and as written, numbers at their full precision with the decimal
// comma, rows and cells the sheet leaves out, the first sheet of the workbook only.
TEST(PlanilhaXlsx, LePrimeiraPlanilha) {
  char modelo[] = "/tmp/vx-planilha-XXXXXX";
  ASSERT_NE(mkdtemp(modelo), nullptr);
  const std::string arquivo = std::string(modelo) + "/p.xlsx";
  Planilha(arquivo, {{"Tabela", "Item"}, {"001", "CAM01", 12.345, 1e6, -0.5}, {}, {"", "", "", "", "", "x"}});
  const auto linhas = precos::LePrimeiraPlanilhaXlsx(arquivo);
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[1].Numero, 2);
  EXPECT_EQ(linhas[1].Celula(0), "001");
  EXPECT_EQ(linhas[1].Celula(2), "12,345");
  EXPECT_EQ(linhas[1].Celula(3), "1000000");
  EXPECT_EQ(linhas[1].Celula(4), "-0,5");
  EXPECT_EQ(linhas[1].Celula(9), "");
  EXPECT_EQ(linhas[2].Numero, 4);
  EXPECT_EQ(linhas[2].Celula(0), "");
  EXPECT_EQ(linhas[2].Celula(5), "x");
  for (auto [ref, coluna] : {std::pair{"A1", 0}, {"U7", 20}, {"Z1", 25}, {"AA3", 26}, {"AB12", 27}, {"12", -1}})
    EXPECT_EQ(precos::ColunaDaReferencia(ref), coluna) << ref;
  WriteFileBytes(arquivo, "nada", false);
  EXPECT_THROW(precos::LePrimeiraPlanilhaXlsx(arquivo), Exception);
  std::filesystem::remove_all(modelo);
}

VX_DB_SERVERS(VenTabPrecoReajusteTest);

}  // namespace
