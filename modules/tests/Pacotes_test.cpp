// Every package of the build, as an installation holds them: loaded together, each layout opens as
// its screen, headless, and the data files of all packages seed one database without a conflict;
// every search definition shipped (the standard ones and the packages') runs on an installed database.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "Funcoes/Instalacao.h"
#include "Funcoes/Telas.h"
#include "teste/EmpresaTeste.h"
#include "vcl/dbdriver.h"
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

class PesquisasDosPacotes : public TodosOsPacotes {};

std::vector<std::string> Itens(const std::string& linhas) {
  std::vector<std::string> out;
  for (size_t start = 0; start < linhas.size();) {
    size_t p = linhas.find("\r\n", start);
    out.push_back(linhas.substr(start, p == std::string::npos ? std::string::npos : p - start));
    start = p == std::string::npos ? linhas.size() : p + 2;
  }
  return out;
}

// Each table root has one definition among the standard list and the packages' data. Its statement,
// with the roots in braces resolved for company 001, runs as the search form runs it (its condition
// and order appended); it has at most one caption per column and a caption at least; its key and
// return columns are columns of the statement; a register it opens is a screen of the package named,
// opened by a menu entry of that package.
TEST_P(PesquisasDosPacotes, TodasAsPesquisasAbrem) {
  struct Origem {
    std::string fonte;
    vx_datacore::DefinicaoPesquisa def;
  };
  std::vector<Origem> todas;
  for (const auto& d : vx_datacore::PesquisasPadrao()) todas.push_back({"modDataCore", d});
  std::vector<String> carregados;
  std::set<std::string> telasDoMenu;  // "pacote/classe" of every menu entry with a form
  for (const String& p : Pacotes()) {
    Funcoes::CarregaPacote(p);
    carregados.push_back(p);
    if (IsTestPackage(p)) continue;
    const auto dados = Funcoes::DadosDoPacote(p);
    for (const auto& e : dados.Menu)
      if (!e.Form.empty()) telasDoMenu.insert(UpperCase(e.Bpl) + "/" + UpperCase(e.Form));
    for (const auto& d : dados.Pesquisas) todas.push_back({p, d});
  }
  auto con = Connect();
  std::map<std::string, std::string> fonteDaRaiz;
  for (const auto& [fonte, d] : todas) {
    SCOPED_TRACE(fonte + " " + d.Tabela);
    auto [it, nova] = fonteDaRaiz.emplace(d.Tabela, fonte);
    EXPECT_TRUE(nova) << "definida também em " << it->second;
    std::string sql = d.SQL;
    for (size_t a; (a = sql.find('{')) != std::string::npos;) {
      const size_t b = sql.find('}', a);
      ASSERT_NE(b, std::string::npos);
      sql.replace(a, b - a + 1, sql.substr(a + 1, b - a - 1) + "_001");
    }
    std::vector<std::string> colunas;
    try {
      auto cur = con->Prepare(sql + "\nWHERE 1 = 1\n ORDER BY 1")->Open();
      for (const auto& c : cur->Columns()) colunas.push_back(UpperCase(c.Name));
      cur->Close();
    } catch (const std::exception& e) {
      ADD_FAILURE() << sql << ": " << e.what();
      con->DefaultTransaction().Rollback();
      continue;
    }
    const auto titulos = Itens(d.Titulos);
    EXPECT_FALSE(titulos.empty());
    EXPECT_LE(titulos.size(), colunas.size());
    auto tem = [&](const std::string& n) { return std::find(colunas.begin(), colunas.end(), n) != colunas.end(); };
    EXPECT_TRUE(tem(d.Chave)) << d.Chave;
    for (const auto& r : Itens(d.Retorno)) EXPECT_TRUE(tem(r)) << r;
    EXPECT_EQ(d.Form.empty(), d.Bpl.empty());
    if (!d.Form.empty()) {
      const TClassInfo* ci = FindClassInfo(d.Form);
      EXPECT_TRUE(ci && SameText(ci->Package, d.Bpl)) << d.Form << " não é tela de " << d.Bpl;
      EXPECT_TRUE(telasDoMenu.count(UpperCase(d.Bpl) + "/" + UpperCase(d.Form))) << d.Form << " fora do menu";
    }
  }
  con->DefaultTransaction().Commit();
  EXPECT_GT(fonteDaRaiz.size(), 60u);
  for (auto it = carregados.rbegin(); it != carregados.rend(); ++it) Funcoes::DescarregaPacote(*it);
}

INSTANTIATE_TEST_SUITE_P(Firebird, TodosOsPacotes, ::testing::Values(TServerKind::Firebird), vxtest::ServerName);
VX_DB_SERVERS(PesquisasDosPacotes);

}  // namespace
