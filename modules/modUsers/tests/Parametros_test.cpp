// The parameter catalogue seeded for every company, and every parameter the code base reads found
// without a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Funcoes/Parametros.h"
#include "teste/EmpresaTeste.h"

using namespace vcl;

namespace {

class ParametrosTest : public EmpresaTeste {
protected:
  void SetUp() override {
    EmpresaTeste::SetUp();
    if (IsSkipped()) return;
    Sql("INSERT INTO EMPRESA (EMP_PAT, EMP_NOME) VALUES ('_002', 'TECELAGEM FILIAL')");
    InstalaPacote("modUsers");
  }
};

// (module, number) of every parameter read in the sources outside the tests.
std::set<std::pair<std::string, int>> ParametrosLidos() {
  std::set<std::pair<std::string, int>> r;
  const std::regex chamada(R"re(\b(?:BuscaParametro|Param|ParametroInteiro)\(\s*"([A-Z]{3})"\s*,\s*(\d+)\s*\))re");
  for (const char* pasta : {"units", "modules", "host", "Componentes", "datacore", "apurix"}) {
    const std::filesystem::path raiz = std::filesystem::path(VX_FONTES) / pasta;
    if (!std::filesystem::exists(raiz)) continue;
    for (auto& e : std::filesystem::recursive_directory_iterator(raiz)) {
      const std::string p = e.path().string();
      if (!e.is_regular_file() || p.find("/tests/") != std::string::npos || p.find("/bench/") != std::string::npos) continue;
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(p);
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string texto = ss.str();
      for (std::sregex_iterator it(texto.begin(), texto.end(), chamada), fim; it != fim; ++it)
        r.emplace((*it)[1].str(), std::stoi((*it)[2].str()));
    }
  }
  return r;
}

TEST_P(ParametrosTest, CatalogoSemeadoPorEmpresa) {
  for (const char* empresa : {"001", "002"})
    EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM EMP_PARAM WHERE EMPRESA = '") + empresa + "'"), "262") << empresa;
  // Defaults, the reserved numbers, the values already there.
  struct Caso {
    const char *empresa, *tipo;
    int codigo;
    const char* valor;
  } casos[] = {{"002", "SIS", 60, "2"}, {"001", "SIS", 60, "3"}, {"002", "FAT", 160, "100"}, {"002", "FAC", 110, "N"},
               {"002", "VEN", 230, "00"}, {"002", "PRO", 210, "GMLCE"}, {"002", "FAT", 330, "S"}, {"002", "CUS", 50, "N"},
               {"002", "LOJ", 170, "0"}};
  for (auto& c : casos)
    EXPECT_EQ(Valor(std::string("SELECT VALOR FROM EMP_PARAM WHERE EMPRESA = '") + c.empresa + "' AND TIPO = '" + c.tipo +
                    "' AND CODIGO = " + std::to_string(c.codigo)),
              c.valor)
        << c.tipo << " " << c.codigo;
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM EMP_PARAM WHERE EMPRESA = '002' AND TIPO = 'FAC' AND CODIGO = 110"), "Livre");
  EXPECT_EQ(Valor("SELECT DESCRICAO FROM EMP_PARAM WHERE EMPRESA = '002' AND TIPO = 'COM' AND CODIGO = 10"),
            "Entrada de nota fiscal do compras gravar a conversão do código. ( S / N )");
  // Installing again changes nothing.
  Sql("UPDATE EMP_PARAM SET VALOR = 'S' WHERE TIPO = 'FAC' AND CODIGO = 110");
  InstalaPacote("modUsers");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMP_PARAM"), "524");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM EMP_PARAM WHERE TIPO = 'FAC' AND CODIGO = 110 AND VALOR = 'S'"), "2");
}

TEST_P(ParametrosTest, TodoParametroLidoNoCodigoExiste) {
  const auto lidos = ParametrosLidos();
  ASSERT_GT(lidos.size(), 20u);
  for (auto& [tipo, codigo] : lidos) {
    driver->Clear();
    Funcoes::BuscaParametro(tipo, codigo);
    EXPECT_TRUE(driver->Shown.empty()) << tipo << " " << codigo;
  }
}

VX_DB_SERVERS(ParametrosTest);

}  // namespace
