// Funcoes on modDataCore's data module `Tabela` (no data module installed by hand).
#include <unistd.h>

#include <filesystem>

#include "Tabela.h"
#include "VXTable.h"
#include "funcoes_fixture.h"
#include "vcl/paths.h"

using namespace Funcoes;

class FuncoesTabelaTest : public FuncoesDbTest {
protected:
  void SetUp() override {
    FuncoesDbTest::SetUp();
    if (IsSkipped()) return;
    Funcoes::SetDadosFuncoes(nullptr);
    dir_ = std::filesystem::temp_directory_path() / ("funcoes_tabela_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const auto& p = Db().Params();
    std::string ini = "[Banco]\n";
    if (IsFirebird())
      ini += "servidor=\nbase=" + p.Database + "\n";
    else
      ini += "servidor=" + p.Server + ":" + std::to_string(p.Port) + "\nbase=" + p.Database + "\nbanco=POSTGRES\n";
    ini += "usuario=" + p.UserName + "\nsenha=" + p.Password + "\n";
    vcl::WriteFileBytes((dir_ / "VX.INI").string(), ini, true);
    pasta_ = vcl::InstallDir();
    vcl::SetInstallDir(dir_.string() + "/");
  }
  void TearDown() override {
    if (!IsSkipped()) {
      FinalizaModDataCore();
      vcl::SetInstallDir(pasta_);
      std::filesystem::remove_all(dir_);
    }
    FuncoesDbTest::TearDown();
  }
  std::filesystem::path dir_;
  std::string pasta_;
};

TEST_P(FuncoesTabelaTest, FunctionsFollowTheDataModule) {
  Sql("INSERT INTO ARQLOCAL (ARQUIVO) VALUES ('ENTIDADE_001')");
  Sql("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('002', 'FAT', 1, 'S')");
  ASSERT_TRUE(InicializaModDataCore());
  ASSERT_NE(::Tabela, nullptr);
  EXPECT_EQ(&DadosFuncoes().Database(), ::Tabela->IBDatabase);
  // Before login: the company table is closed.
  EXPECT_FALSE(DadosFuncoes().EmpresaAberta());
  EXPECT_EQ(BuscaParametro("FAT", 1), "");

  ::Tabela->CarregaArqLocal();
  ::Tabela->AbreTabela("tbEmpresa");
  ASSERT_TRUE(::Tabela->tbEmpresa->Locate("EMP_PAT", vcl::Variant("_002")));
  EXPECT_EQ(DBLocal("PEDIDO"), "PEDIDO_002");
  EXPECT_EQ(DBLocal("ENTIDADE"), "ENTIDADE_001");
  EXPECT_EQ(BuscaParametro("FAT", 1), "S");
  EXPECT_EQ(UnionTodasEmpresas("SELECT * FROM {PEDIDO}", "PEDIDO", false),
            "SELECT * FROM PEDIDO_001\nUNION ALL\nSELECT * FROM PEDIDO_002");
  EXPECT_EQ(Proximo("PEDIDO", "NUMERO", 4), "0001");
  EXPECT_EQ(Valor("SELECT PROXIMO FROM CODIGOS_002"), "2");
  EXPECT_EQ(DadosFuncoes().Banco(), IsFirebird() ? "" : "POSTGRES");
  ::Tabela->FechaTabela("tbEmpresa");
}

VX_DB_SERVERS(FuncoesTabelaTest);
