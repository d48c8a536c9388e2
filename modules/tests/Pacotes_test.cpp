// Every package of the build, as an installation holds them: loaded together, each layout opens as
// its screen, headless, and the data files of all packages seed one database without a conflict.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Funcoes/Instalacao.h"
#include "Funcoes/Telas.h"
#include "teste/EmpresaTeste.h"
#include "vcl/layout.h"

using namespace vcl;

namespace {

class TodosOsPacotes : public EmpresaTeste {
protected:
  // The module packages beside the test program (test packages too).
  std::vector<String> Pacotes() {
    std::vector<String> out;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) {
      const String n = e.path().stem().string();
      if (e.path().extension() == ".so" && n != "modFoundation" && n != "modDataCore" && n != "modCommon")
        out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

// All packages loaded together, as in a host that opened screens of each: no class name is taken
// twice; then every layout of each opens as its screen.
TEST_P(TodosOsPacotes, CadaLayoutAbreSuaTela) {
  Entra("MASTER");
  const auto pacotes = Pacotes();
  ASSERT_FALSE(pacotes.empty());
  std::vector<String> carregados;
  for (const String& p : pacotes) {
    try {
      Funcoes::CarregaPacote(p);
      carregados.push_back(p);
    } catch (const std::exception& e) {
      ADD_FAILURE() << p << ": " << e.what();
    }
  }
  int telas = 0;
  for (const String& p : carregados) {
    for (const TPackageFile& f : PackageFiles(p, ".form")) {
      SCOPED_TRACE(p + "/" + f.Name);
      String classe;
      try {
        classe = LayoutClassName(f);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        continue;
      }
      const TClassInfo* ci = FindClassInfo(classe);
      if (!ci || !SameText(ci->Package, p)) {
        ADD_FAILURE() << "a classe " << classe << " não é registrada pelo pacote";
        continue;
      }
      try {
        TComponent* tela = CreateComponentByClassName(classe, Application);
        ++telas;
        tela->Free();
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
  }
  for (auto it = carregados.rbegin(); it != carregados.rend(); ++it) Funcoes::DescarregaPacote(*it);
  EXPECT_GT(telas, 0);
}

// Seeding every package's data on one database: no entry of one package takes another's level, and
// a second run changes nothing.
TEST_P(TodosOsPacotes, DadosDeTodosOsPacotesSemConflito) {
  auto con = Connect();
  for (int vez = 0; vez < 2; ++vez)
    for (const String& p : Pacotes()) {
      SCOPED_TRACE(p);
      auto r = Funcoes::InstalaPacote(*con, p);
      for (const auto& a : r.Avisos) ADD_FAILURE() << a;
      if (vez == 1) EXPECT_EQ(r.Menus + r.Direitos + r.Pesquisas + r.Linhas, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Firebird, TodosOsPacotes, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);

}  // namespace
