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
#include "vcl/comctrls.h"
#include "vcl/dbdriver.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"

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

// Where a label's text is drawn: about 7 px a character and 16 px high, from its left edge, or from its
// right edge or centre when it does not size itself to the text. A speed button without a size is drawn
// at its glyph's.
TRect Caixa(TControl* c) {
  TRect r = c->BoundsRect();
  if (dynamic_cast<TSpeedButton*>(c)) {
    if (r.Right == r.Left) r.Right = r.Left + 23;
    if (r.Bottom == r.Top) r.Bottom = r.Top + 22;
  }
  auto* l = dynamic_cast<TLabel*>(c);
  if (!l || l->WordWrap()) return r;
  int letras = 0;
  for (unsigned char ch : std::string(l->Caption())) letras += (ch & 0xC0) != 0x80;
  const int largura = letras * 7;
  if (!l->AutoSize() && l->Alignment() == taRightJustify) r.Left = r.Right - largura;
  else if (!l->AutoSize() && l->Alignment() == taCenter) r.Left = (r.Left + r.Right - largura) / 2;
  r.Right = r.Left + largura;
  r.Bottom = r.Top + 16;
  return r;
}

bool Cruzam(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Contem(const TRect& fora, const TRect& dentro) {
  return fora.Left <= dentro.Left && fora.Top <= dentro.Top && dentro.Right <= fora.Right &&
         dentro.Bottom <= fora.Bottom;
}

// Every visible, non-aligned control against its siblings, on every page of every page control: two
// that intersect are drawn one over the other ("<form>: <a> sobre <b>"); one that leaves its group box
// or non-aligned panel is clipped ("<form>: <a> fora de <b>"). A control framed whole by a bevel sits
// on it.
void Sobreposicoes(TWinControl* pai, const String& form, std::vector<std::string>& out) {
  std::vector<TControl*> filhos;
  for (int i = 0; i < pai->ControlCount(); ++i) {
    TControl* c = pai->Controls(i);
    const bool pagina = dynamic_cast<TTabSheet*>(c) && dynamic_cast<TPageControl*>(pai);
    if (!pagina && !c->Visible()) continue;
    if (auto* w = dynamic_cast<TWinControl*>(c)) Sobreposicoes(w, form, out);
    if (!pagina && c->Align() == alNone) filhos.push_back(c);
  }
  const bool caixa = dynamic_cast<TGroupBox*>(pai) || (dynamic_cast<TCustomPanel*>(pai) && pai->Align() == alNone);
  for (size_t i = 0; i < filhos.size(); ++i) {
    TControl* a = filhos[i];
    const TRect ra = Caixa(a);
    if (caixa && (ra.Right > pai->Width() || ra.Bottom > pai->Height()))
      out.push_back(form + ": " + a->Name() + " fora de " + pai->Name());
    for (size_t j = i + 1; j < filhos.size(); ++j) {
      TControl* b = filhos[j];
      const TRect rb = Caixa(b);
      if (!Cruzam(ra, rb)) continue;
      if ((dynamic_cast<TBevel*>(a) && Contem(ra, rb)) || (dynamic_cast<TBevel*>(b) && Contem(rb, ra))) continue;
      out.push_back(form + ": " + a->Name() + " sobre " + b->Name());
    }
  }
}

// Overlaps drawn so on purpose, with the reason.
const std::set<std::string> kSobreposicoesDeProposito = {
    // The caption panel stands in the logo's place while the company has no logo: one shows at a time.
    "fmEmpresa: ImgLogo sobre PnLogo",
};

// Every screen of every package, as its layout draws it: no control over a sibling nor outside its box.
TEST_P(TodosOsPacotes, ControlesNaoSeSobrepoem) {
  Entra("MASTER");
  std::vector<String> carregados;
  for (const String& p : Pacotes()) {
    Funcoes::CarregaPacote(p);
    carregados.push_back(p);
  }
  std::set<std::string> vistas;
  for (const String& p : carregados) {
    for (const TPackageFile& f : PackageFiles(p, ".form")) {
      TComponent* tela = CreateComponentByClassName(LayoutClassName(f), Application);
      std::vector<std::string> achadas;
      if (auto* w = dynamic_cast<TWinControl*>(tela)) Sobreposicoes(w, w->Name(), achadas);
      tela->Free();
      for (const auto& a : achadas) {
        vistas.insert(a);
        if (!kSobreposicoesDeProposito.count(a)) ADD_FAILURE() << p << ": " << a;
      }
    }
  }
  for (const auto& e : kSobreposicoesDeProposito) EXPECT_TRUE(vistas.count(e)) << "já não se sobrepõem: " << e;
  for (auto it = carregados.rbegin(); it != carregados.rend(); ++it) Funcoes::DescarregaPacote(*it);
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
