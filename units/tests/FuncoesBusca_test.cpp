// Look-ups, existence tests, company parameters and ini files.
#include <unistd.h>

#include <filesystem>

#include "Pesquisa.h"
#include "funcoes_fixture.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/paths.h"

using namespace Funcoes;

class FuncoesBuscaTest : public FuncoesDbTest {
protected:
  void SetUp() override {
    FuncoesDbTest::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, TIPO, EMPRESA2) VALUES ('0001', 'JOAO', '0', NULL)");
    Sql("INSERT INTO PEDIDO_001 (NUMERO, CODCLI, OBS) VALUES ('000010', 'C1', 'observação longa')");
  }
};

TEST_P(FuncoesBuscaTest, BuscaValorReturnsTheFirstRowsValues) {
  EXPECT_EQ(Busca_Valor("ACESSO_USUARIOS", "NOME", "CODIGO", Aspas("JOAO")).AsString(), "0001");
  EXPECT_EQ(Busca_Valor("ACESSO_USUARIOS", "NOME;TIPO", "CODIGO", "'JOAO';'0'").AsString(), "0001");
  // No row: empty text; a null value: Null.
  const vcl::Variant nada = Busca_Valor("ACESSO_USUARIOS", "NOME", "CODIGO", Aspas("NINGUEM"));
  EXPECT_EQ(nada.kind(), vcl::Variant::Kind::Text);
  EXPECT_EQ(nada.AsString(), "");
  EXPECT_TRUE(Busca_Valor("ACESSO_USUARIOS", "NOME", "EMPRESA2", Aspas("JOAO")).IsNull());
  // Per-company name and a memo column read as text.
  EXPECT_EQ(Busca_Valor("PEDIDO", "NUMERO", "OBS", Aspas("000010"), true, true).AsString(), "observação longa");

  const auto v = Busca_Valores("ACESSO_USUARIOS", "NOME", "CODIGO;TIPO", Aspas("JOAO"));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].AsString(), "0001");
  EXPECT_EQ(v[1].AsString(), "0");
  const auto semLinha = Busca_Valores("ACESSO_USUARIOS", "NOME", "CODIGO;TIPO", Aspas("X"));
  ASSERT_EQ(semLinha.size(), 1u);
  EXPECT_TRUE(semLinha[0].IsNull());
}

TEST_P(FuncoesBuscaTest, BlankValuesAnswerWithoutQueryingAndErrorsRaise) {
  // No query is made: the table does not even exist.
  EXPECT_EQ(Busca_Valor("NAO_EXISTE", "A", "B", "''").AsString(), "");
  EXPECT_TRUE(Busca_Valores("NAO_EXISTE", "A", "B;C", " ' ' ").empty());
  EXPECT_FALSE(Existe("NAO_EXISTE", "A", "''"));
  EXPECT_THROW(Busca_Valor("NAO_EXISTE", "A", "B", "'1'"), vcl::EDatabaseError);
  // A failed look-up raises instead of answering "not found".
  EXPECT_THROW(Existe("NAO_EXISTE", "A", "'1'"), vcl::EDatabaseError);
}

TEST_P(FuncoesBuscaTest, ExisteTestsTheCompanyTable) {
  EXPECT_TRUE(Existe("PEDIDO", "NUMERO", Aspas("000010")));
  EXPECT_TRUE(Existe("PEDIDO", "NUMERO,CODCLI", "'000010','C1'"));  // "," separates too
  EXPECT_FALSE(Existe("PEDIDO", "NUMERO", Aspas("000011")));
  dados->empPat = "_002";
  EXPECT_FALSE(Existe("PEDIDO", "NUMERO", Aspas("000010")));
  auto outra = NovaConexao();
  dados->empPat = "_001";
  EXPECT_TRUE(Existe("PEDIDO", "NUMERO", Aspas("000010"), outra.get()));
  // A comma inside a value cuts the literal in two: the statement fails and the error is raised.
  EXPECT_THROW(Existe("PEDIDO", "NUMERO", Aspas("A,B")), vcl::EDatabaseError);
}

TEST_P(FuncoesBuscaTest, BuscaParametroReadsTheCurrentCompanyAndWarnsWhenMissing) {
  Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'FAT', 180, 'S')");
  Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('002', 'FAT', 180, 'N')");
  Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'SIS', 10, NULL)");
  vcl::TScriptedUIDriver ui;
  EXPECT_EQ(BuscaParametro("FAT", 180), "S");
  EXPECT_EQ(BuscaParametro("SIS", 10), "");
  vEmpresa_Atual = "_002";  // the override does not apply
  EXPECT_EQ(BuscaParametro("FAT", 180), "S");
  dados->empPat = "_002";
  EXPECT_EQ(BuscaParametro("FAT", 180), "N");
  EXPECT_TRUE(ui.Shown.empty());

  EXPECT_EQ(BuscaParametro("FIN", 90), " ");
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Text,
            "ATENÇÃO!!!  Necessário fazer a conversão dos parâmetros de empresa!\r"
            "Parâmetro tipo: FIN número: 90 não existe.");
  EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
  EXPECT_EQ(ui.Last().Type, vcl::mtWarning);

  // Before login (company table closed): empty, silently; the company defaults to "001".
  dados->empresaAberta = false;
  EXPECT_EQ(BuscaParametro("FIN", 90), "");
  EXPECT_EQ(BuscaParametro("FAT", 180), "S");
  EXPECT_EQ(ui.Shown.size(), 1u);
}

TEST_P(FuncoesBuscaTest, ValidaCampoRefusesUnknownCodes) {
  vcl::TForm form(nullptr);
  auto* outro = new vcl::TEdit(&form);
  outro->SetParent(&form);
  auto* ed = new vcl::TEdit(&form);
  ed->SetParent(&form);
  auto* pq = new TPesquisa(&form);
  pq->SetParent(&form);
  pq->BuscaTabela = "PEDIDO";
  pq->BuscaCampo = "NUMERO";
  pq->BaseDados = db.get();
  form.Show();
  vcl::TScriptedUIDriver ui;

  ed->SetText("000010");
  ValidaCampo(true, ed, pq);
  EXPECT_TRUE(ui.Shown.empty());
  for (const char* typed : {"000011", "x' OR '1'='1", "A,B"}) {
    form.SetActiveControl(outro);
    ed->SetText(typed);
    ValidaCampo(false, ed, pq);
    ASSERT_FALSE(ui.Shown.empty()) << typed;
    EXPECT_EQ(ui.Last().Text, "Código digitado inválido. Consulte.");
    EXPECT_EQ(ui.Last().Caption, "Quelvo Sistemas");
    EXPECT_EQ(form.ActiveControl(), ed);
    ui.Clear();
  }
  ed->SetText("");
  ValidaCampo(false, ed, pq);  // empty, switch off: nothing
  EXPECT_TRUE(ui.Shown.empty());
  ui.AnswerModal([](vcl::TCustomForm& f) { f.Close(); });
  ValidaCampo(true, ed, pq);  // empty, switch on: the search
  EXPECT_EQ(ui.Pending(), 0);
  ASSERT_EQ(ui.Shown.size(), 1u);
  EXPECT_EQ(ui.Last().Kind, vcl::TScriptedUIDriver::dkModalForm);
  form.Hide();
}

VX_DB_SERVERS(FuncoesBuscaTest);

TEST(FuncoesIni, LeIniAndGravaIniUseTheInstallationFolder) {
  const auto dir = std::filesystem::temp_directory_path() / ("funcoes_ini_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  vcl::SetInstallDir(dir.string() + "/");
  GravaIni("Caminho", "path", "/opt/vx", "VX.INI");
  EXPECT_EQ(LeIni("CAMINHO", "PATH", "VX.INI"), "/opt/vx");
  EXPECT_EQ(LeIni("Caminho", "outra", "VX.INI"), "");
  EXPECT_EQ(LeIni("Caminho", "path", "NAOHA.INI"), "");
  EXPECT_TRUE(vcl::FileExists(dir.string() + "/VX.INI"));
  vcl::SetInstallDir("");
  std::filesystem::remove_all(dir);
}
