// Duplication of a product into a second company: every chosen dependent table copied, the items
// without quantity and bar codes; a failure half way leaves the target company unchanged; the
// refusals (missing source, a company the user may not enter, the include right, size ranges that
// differ on import).
#include <gtest/gtest.h>

#include <filesystem>

#include "Catalogo.h"
#include "Schema.h"
#include "Tabela.h"
#include "VXTable.h"
#include "vcl/extctrls.h"
#include "vcl/paths.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace {

class DuplicaTest : public CatalogoTest {
protected:
  void SetUp() override {
    CatalogoTest::SetUp();
    if (IsSkipped()) return;
    auto con = Connect();
    vx_datacore::InstalaBanco(*con, "002");
    con->Close();
    for (const char* s : {
             "UPDATE PRODUTO_001 SET FAIXA = '01', OBS = 'LAVAR A MAO', GRUPO = '01' WHERE CODIGO = 'CAM01'",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, BARRA, BARRA28, BARRACLI, ORDEM, ATIVO)"
             " VALUES ('CAM01', 'AZ', 'P', '0001', '000000', '1', 5, '7890000000017', '000001', 'CLI1', 1, 'S')",
             "INSERT INTO PA_ITEN_001 (CODIGO, COR, TAM, DEPOSITO, LOTE, TIPO, QUANTIDADE, ORDEM, ATIVO)"
             " VALUES ('CAM01', 'PR', 'P', '0001', '000000', '1', 0, 2, 'S')",
             "INSERT INTO PCP_MEDIDAS_001 (CODIGO, TAM, MEDIDA, VALOR) VALUES ('CAM01', 'P', 50, 50)",
             "INSERT INTO COMBINACAO_001 (CODIGO, ORDEM, TIPO, PARTE, COR01) VALUES ('CAM01', 1, 'C', '01', 'AZ')",
             "INSERT INTO EST_PROD_001 (PRODUTO, ESTAMPA, OBSERVACAO) VALUES ('CAM01', 'E1', 'FRENTE')",
             "INSERT INTO EST_QUADRO_001 (PRODUTO, ESTAMPA, ORDEM, FUNDO) VALUES ('CAM01', 'E1', 1, 'AZ')",
             "INSERT INTO TABPRECO_001 (REGIAO, VARIANTE, GRUPO_COR, COR, CODIGO, FAIXA_PRECO, TIPO, PRECO_00) "
             "VALUES ('SP', '', '00', '', 'CAM01', '', 'P', 29.9)",
             "INSERT INTO PCPFT2_001 (CODIGO, ID, INSUMO, CONSUMO) VALUES ('CAM01', 1, 'FIO01', 0.3)",
             "INSERT INTO PRODUTO2_001 (CODIGO, ORDEM, INSTRUCAO) VALUES ('CAM01', 1, '001')",
         })
      Sql(s);
  }
  TForm* Abre(const char* usuario = "MASTER") {
    Entra(usuario);
    return AbreTela("modCatalog", "TfmDuplicaProduto");
  }
  void Prepara(TForm* f, const char* origem, const char* novo, const char* empresa) {
    Comp<TEdit>(f, "edtProduto")->SetText(origem);
    Comp<TEdit>(f, "edtNovo")->SetText(novo);
    auto* cb = Comp<TComboBox>(f, "CbEmpresa");
    cb->SetItemIndex(cb->Items().IndexOf(empresa));
    for (const char* c : {"CbDupTabPreco", "cbDupPartes", "cbConsumos", "CbTempos", "cbEspecificacoes"})
      Comp<TCheckBox>(f, c)->SetChecked(true);
  }
  // Rows of the code in each dependent table of a company.
  std::string Dependentes(const std::string& sufixo, const std::string& codigo) {
    std::string r;
    for (auto [raiz, coluna] : std::vector<std::pair<const char*, const char*>>{
             {"PRODUTO", "CODIGO"}, {"PA_ITEN", "CODIGO"}, {"PCP_MEDIDAS", "CODIGO"}, {"COMBINACAO", "CODIGO"},
             {"EST_PROD", "PRODUTO"}, {"EST_QUADRO", "PRODUTO"}, {"TABPRECO", "CODIGO"}, {"PCPFT2", "CODIGO"},
             {"PRODUTO2", "CODIGO"}})
      r += std::string(raiz) + "=" +
           Valor("SELECT COUNT(*) FROM " + std::string(raiz) + sufixo + " WHERE " + coluna + " = '" + codigo + "'") + " ";
    return r;
  }
};

TEST_P(DuplicaTest, DuplicaParaOutraEmpresa) {
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Duplicar Produto");
  EXPECT_EQ(Comp<TComboBox>(f, "CbEmpresa")->Text(), "_001");
  EXPECT_GE(Comp<TComboBox>(f, "CbEmpresa")->Items().IndexOf("_002"), 0);  // from the company register
  Prepara(f, "CAM01", "CAM02", "_002");
  EXPECT_EQ(Comp<TEdit>(f, "edtDescProduto")->Text(), "CAMISETA BASICA");
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Duplicado.");
  EXPECT_EQ(Dependentes("_002", "CAM02"),
            "PRODUTO=1 PA_ITEN=2 PCP_MEDIDAS=1 COMBINACAO=1 EST_PROD=1 EST_QUADRO=1 TABPRECO=1 PCPFT2=1 PRODUTO2=1 ");
  EXPECT_EQ(Dependentes("_001", "CAM02"),
            "PRODUTO=0 PA_ITEN=0 PCP_MEDIDAS=0 COMBINACAO=0 EST_PROD=0 EST_QUADRO=0 TABPRECO=0 PCPFT2=0 PRODUTO2=0 ");
  // items without quantity and bar codes; the customer code only when asked
  EXPECT_EQ(Linhas("SELECT COR, QUANTIDADE, BARRA, BARRA28, BARRACLI, ORDEM FROM PA_ITEN_002 WHERE CODIGO = 'CAM02' ORDER BY COR"),
            "AZ|0||||1\nPR|0||||2\n");
  EXPECT_EQ(Linhas("SELECT DESCRICAO, OBS, FAIXA FROM PRODUTO_002 WHERE CODIGO = 'CAM02'"), "CAMISETA BASICA|LAVAR A MAO|01\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_002 WHERE CODIGO = 'CAM02' AND DATA_CAD = CURRENT_DATE"), "1");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM LOG WHERE TELA = 'DUPLICACAO DE PRODUTO'"), "PRODUTO CAM01 DUPLICACAO PARA CAM02");

  // Again into the copy: an import of the observations only, after the question.
  Sql("UPDATE PRODUTO_001 SET OBS = 'SECAR A SOMBRA' WHERE CODIGO = 'CAM01'");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Shown[driver->Shown.size() - 2].Text,
            "Já existe um Produto cadastrado com este código.\r\nDeseja substituir os dados do produto CAM02 pelos "
            "dados do produto CAM01?");
  EXPECT_EQ(driver->Last().Text, "Importado.");
  EXPECT_EQ(Valor("SELECT OBS FROM PRODUTO_002 WHERE CODIGO = 'CAM02'"), "SECAR A SOMBRA");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PA_ITEN_002 WHERE CODIGO = 'CAM02'"), "2");

  // An import between different size ranges is refused before anything is written.
  Sql("UPDATE PRODUTO_002 SET FAIXA = '02', OBS = 'X' WHERE CODIGO = 'CAM02'");
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Faixa de Tamanho dos produtos são diferentes. Impossível continuar.");
  EXPECT_EQ(Valor("SELECT OBS FROM PRODUTO_002 WHERE CODIGO = 'CAM02'"), "X");
}

// A failure half way (the target refuses the copied print frame row) undoes the product row, the items
// and the tables copied before it: the target company is as it was, and no log row stays.
TEST_P(DuplicaTest, FalhaNoMeioNaoDeixaNada) {
  Sql("INSERT INTO EST_QUADRO_002 (PRODUTO, ESTAMPA, ORDEM, FUNDO) VALUES ('CAM02', 'E1', 1, 'PR')");
  Sql("ALTER TABLE EST_QUADRO_002 ADD CONSTRAINT CK_FALHA_DUP CHECK (FUNDO <> 'AZ')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Prepara(f, "CAM01", "CAM02", "_002");
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_NE(driver->Last().Text, "Duplicado.");
  EXPECT_EQ(Dependentes("_002", "CAM02"),
            "PRODUTO=0 PA_ITEN=0 PCP_MEDIDAS=0 COMBINACAO=0 EST_PROD=0 EST_QUADRO=1 TABPRECO=0 PCPFT2=0 PRODUTO2=0 ");
  EXPECT_EQ(Valor("SELECT FUNDO FROM EST_QUADRO_002 WHERE PRODUTO = 'CAM02'"), "PR");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM LOG WHERE TELA = 'DUPLICACAO DE PRODUTO'"), "0");
}

// Refusals: a source that does not exist creates nothing; a company the user may not enter is not
// offered; a user without the include right of the product register is refused (below).
// Prototypes have no code until a product is generated: two copies of a prototype sit beside it
// with no code of their own, not an empty one that the unique code refuses the second time.
TEST_P(DuplicaTest, DuasCopiasDeUmPrototipo) {
  Sql("INSERT INTO PRODUTO_001 (CODIGO, PROTOTIPO, DESCRICAO, FAIXA) VALUES (NULL, '0007', 'PROTO', '01')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Comp<TRadioGroup>(f, "RgTipo")->SetItemIndex(1);
  for (const char* novo : {"0008", "0009"}) {
    SCOPED_TRACE(novo);
    Prepara(f, "0007", novo, "_001");
    UserClick(Comp<TBitBtn>(f, "BitBtn1"));
    EXPECT_EQ(driver->Last().Text, "Duplicado.");
  }
  EXPECT_EQ(Linhas("SELECT PROTOTIPO, CODIGO FROM PRODUTO_001 WHERE PROTOTIPO IS NOT NULL ORDER BY PROTOTIPO"),
            "0007|\n0008|\n0009|\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE PROTOTIPO IS NOT NULL AND CODIGO IS NULL"), "3");
}

TEST_P(DuplicaTest, Recusas) {
  Sql("INSERT INTO ACESSO_EMPRESA (USUARIO, EMPRESA, ATIVO) VALUES ('0001', '001', 'S')");
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Comp<TComboBox>(f, "CbEmpresa")->Items().IndexOf("_002"), -1);
  Prepara(f, "NADA", "CAM02", "_001");
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Produto não Encontrado.");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_001 WHERE CODIGO = 'CAM02'"), "0");
  Comp<TEdit>(f, "edtNovo")->SetText("");
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Código Novo inválido.");
}

TEST_P(DuplicaTest, SemDireitoDeIncluirProdutos) {
  TForm* g = Abre("JOAO");  // no rights row "Sim" for the product register
  ASSERT_NE(g, nullptr);
  Prepara(g, "CAM01", "CAM03", "_002");
  UserClick(Comp<TBitBtn>(g, "BitBtn1"));
  EXPECT_NE(Application->FindComponent("fmNegado"), nullptr) << driver->Last().Text;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUTO_002 WHERE CODIGO = 'CAM03'"), "0");
}

// Pictures are files: "Imagem" copies the product picture under the new code; an import that replaces
// the measures copies the measure picture too; a source without a picture copies nothing.
TEST_P(DuplicaTest, CopiaAsImagens) {
  UsaRelatorios();
  const std::string imagens = pasta + "/arquivos/imagens/";
  for (const char* tipo : {"produto", "medida"}) {
    std::filesystem::create_directories(imagens + tipo);
    WriteFileBytes(imagens + tipo + "/CAM01.jpg", std::string("\xFF\xD8\xFF\xE0 ") + tipo, true);
  }
  auto existe = [&](const char* arquivo) { return std::filesystem::exists(imagens + arquivo); };
  TForm* f = Abre();
  ASSERT_NE(f, nullptr);
  Prepara(f, "CAM01", "CAM03", "_002");
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Duplicado.");
  EXPECT_FALSE(existe("produto/CAM03.jpg"));  // not asked for

  Prepara(f, "CAM01", "CAM02", "_002");
  Comp<TCheckBox>(f, "cbImagem")->SetChecked(true);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Duplicado.");
  EXPECT_EQ(ReadFileBytes(imagens + "produto/CAM02.jpg"), "\xFF\xD8\xFF\xE0 produto");
  EXPECT_FALSE(existe("medida/CAM02.jpg"));

  Comp<TCheckBox>(f, "cbImagem")->SetChecked(false);
  driver->Answer(mbYes);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Importado.");
  EXPECT_EQ(ReadFileBytes(imagens + "medida/CAM02.jpg"), "\xFF\xD8\xFF\xE0 medida");

  Prepara(f, "CAL01", "CAL02", "_002");  // no picture of its own
  Comp<TCheckBox>(f, "cbImagem")->SetChecked(true);
  UserClick(Comp<TBitBtn>(f, "BitBtn1"));
  EXPECT_EQ(driver->Last().Text, "Duplicado.");
  EXPECT_FALSE(existe("produto/CAL02.jpg"));
}

INSTANTIATE_TEST_SUITE_P(Firebird, DuplicaTest, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace
