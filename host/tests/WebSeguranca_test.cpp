// The browser host as a user without rights and as a flood meets it: the menu and the opening of
// screens by the rights table, files only as downloads and uploads, exports without secrets, login
// floods that lock no one else out, typed text without control characters, pictures by URL, the
// sessions' folders. Requests go in-process through the handler the HTTP side calls.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "Comandos.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Instalacao.h"
#include "ProgramaApurix.h"
#include "WebRender.h"
#include "WebServidor.h"
#include "WebSessao.h"
#include "support/testdb.h"
#include "vcl/paths.h"
#include "web_telas_teste.h"

using nlohmann::json;
using namespace quelvo::web;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSenha = "Segredo-123";

// A screen showing a large picture (a company logo, a product photo).
class TfmWebImagem : public vcl::TForm {
public:
  explicit TfmWebImagem(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("fmWebImagem");
    SetCaption("Foto do produto");
    auto* im = new vcl::TImage(this);
    im->SetName("imgFoto");
    im->SetParent(this);
    im->SetBounds(0, 0, 300, 200);
    im->Picture().Data = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(300000, 'f');
  }
};

// One browser at one address: requests through the host's handler, and what the page holds.
struct TNavegador {
  TNavegador(TServidorWeb& s, std::string e, std::string h) : srv(s), endereco(std::move(e)), host(std::move(h)) {}
  TServidorWeb& srv;
  std::string endereco, host;
  std::string cookie, token;
  uint64_t v = 0;
  json geral;
  std::map<std::string, json> nos;

  TRespostaHttp Pede(const std::string& metodo, const std::string& alvo, const std::string& corpo = "",
                     const std::string& tokenPedido = "") {
    TPedidoHttp q;
    q.Metodo = metodo;
    const size_t i = alvo.find('?');
    q.Caminho = alvo.substr(0, i);
    if (i != std::string::npos) q.Consulta = alvo.substr(i + 1);
    q.Cabecalhos = {{"host", host}, {"x-vx-versao", std::to_string(v)}};
    if (!cookie.empty()) q.Cabecalhos.emplace_back("cookie", "VXSESSAO=" + cookie);
    const std::string t = tokenPedido.empty() ? token : tokenPedido;
    if (!t.empty()) q.Cabecalhos.emplace_back("x-vx-token", t);
    q.Corpo = corpo;
    q.Endereco = endereco;
    TRespostaHttp r;
    srv.Atende(q, r);
    return r;
  }
  static std::string Token(const std::string& html) {
    const std::string marca = "name=\"vx-token\" content=\"";
    const size_t p = html.find(marca);
    return p == std::string::npos ? std::string() : html.substr(p + marca.size(), 64);
  }
  std::string PaginaDeEntrada() { return Token(Pede("GET", "/").Corpo); }
  // Logs in from the login page; the status, the refusal's text in *erro.
  int Entra(const std::string& usuario, const std::string& senha, std::string* erro = nullptr,
            const std::string& tokenPagina = "") {
    const std::string t = tokenPagina.empty() ? PaginaDeEntrada() : tokenPagina;
    TRespostaHttp r = Pede("POST", "/api/entrar", json({{"usuario", usuario}, {"senha", senha}}).dump(), t);
    if (erro) *erro = r.Status == 200 ? std::string() : json::parse(r.Corpo).value("erro", "");
    if (r.Status != 200) return r.Status;
    for (auto& [n, val] : r.Cabecalhos)
      if (n == "Set-Cookie") cookie = val.substr(std::string("VXSESSAO=").size(), 64);
    token = Token(Pede("GET", "/").Corpo);
    Aplica(json::parse(Pede("GET", "/api/estado").Corpo)["estado"]);
    return r.Status;
  }
  void Aplica(const json& estado) {
    if (estado.is_null()) return;
    if (estado["completo"].get<bool>()) nos.clear();
    for (const auto& id : estado["removidos"]) nos.erase(id.get<std::string>());
    for (auto it = estado["nos"].begin(); it != estado["nos"].end(); ++it) nos[it.key()] = it.value();
    if (!estado["geral"].is_null()) geral = estado["geral"];
    v = estado["v"];
  }
  TRespostaHttp Posta(const char* caminho, const json& corpo) {
    TRespostaHttp r = Pede("POST", caminho, corpo.dump());
    EXPECT_EQ(r.Status, 200) << r.Corpo;
    if (r.Status == 200) Aplica(json::parse(r.Corpo)["estado"]);
    return r;
  }
  void Evento(const json& ev) { Posta("/api/evento", json({{"eventos", {ev}}})); }
  void Responde(const char* botao = "mbOK") { Posta("/api/resposta", json({{"botao", botao}})); }
  json Menu() { return json::parse(Pede("GET", "/api/menu").Corpo); }
  json No(const std::string& nome) const {
    for (auto& [id, n] : nos)
      if (n.value("nome", "") == nome) return n;
    return nullptr;
  }
  std::string Id(const std::string& nome) const { return No(nome).value("id", ""); }
  std::vector<std::string> Janelas() const {
    std::vector<std::string> t;
    for (auto& j : geral["janelas"]) t.push_back(j["titulo"]);
    return t;
  }
  // The levels of the menu's entries that open a screen.
  std::set<std::string> Folhas() {
    std::set<std::string> out;
    std::function<void(const json&)> anda = [&](const json& a) {
      for (auto& n : a) {
        if (n["folha"].get<bool>()) out.insert(n["nivel"].get<std::string>());
        anda(n["filhos"]);
      }
    };
    anda(Menu());
    return out;
  }
  // Chooses an item of the grid's pop-up menu by its captions; the file offered then, downloaded.
  std::pair<std::string, std::string> Exporta(const std::string& grade, const std::vector<std::string>& caminho) {
    Evento({{"tipo", "contexto"}, {"alvo", Id(grade)}, {"coluna", 0}});
    const json menu = geral["menuContexto"];
    EXPECT_TRUE(menu.is_object()) << grade;
    if (!menu.is_object()) return {};
    json itens = menu["itens"], indices = json::array();
    for (const std::string& texto : caminho) {
      json achado;
      for (auto& it : itens)
        if (it.value("texto", "") == texto) achado = it;
      EXPECT_FALSE(achado.is_null()) << texto;
      if (achado.is_null()) return {};
      indices.push_back(achado["indice"]);
      itens = achado.value("itens", json::array());
    }
    const uint64_t antes = geral["arquivo"].is_object() ? geral["arquivo"]["n"].get<uint64_t>() : 0;
    Evento({{"tipo", "itemMenu"}, {"alvo", menu["id"]}, {"caminho", indices}});
    // Never a box asking for a name: at most the message that it is done.
    EXPECT_TRUE(geral["dialogo"].is_null() || geral["dialogo"]["tipo"] == "mensagem") << geral["dialogo"].dump();
    if (geral["dialogo"].is_object()) Responde();
    if (!geral["arquivo"].is_object() || geral["arquivo"]["n"].get<uint64_t>() == antes) {
      ADD_FAILURE() << "nada oferecido: " << caminho.back();
      return {};
    }
    TRespostaHttp r = Pede("GET", "/api/arquivo");
    EXPECT_EQ(r.Status, 200);
    return {geral["arquivo"]["nome"].get<std::string>(), r.Corpo};
  }
};

class HostSeguranca : public ::testing::Test {
protected:
  // A database with the master, users without rights (JOSE: every right "Não"; BETO: no rows at
  // all; ANA: only the query of entry 11), the test screens' menu, the users' and master data
  // packages' entries, and the EFD program's.
  static void SetUpTestSuite() {
    modelo_ = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird).release();
    const auto& p = modelo_->Params();
    webteste::PreparaBanco(p, kSenha);
    auto con = vcl::CreateDbConnection(p.DriverID);
    con->Open(p);
    auto usuario = [&](const char* codigo, const char* nome) {
      auto st = con->Prepare("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, SENHA, TIPO) VALUES (?, ?, ?, '0')");
      st->SetParam(0, vcl::Variant(codigo));
      st->SetParam(1, vcl::Variant(nome));
      st->SetParam(2, vcl::Variant(Funcoes::HashSenhaUsuario(kSenha, nome)));
      st->Execute();
    };
    usuario("0002", "JOSE");
    usuario("0003", "ANA");
    con->ExecuteDirect("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
                       "VALUES ('25', 'Foto', '', 'TfmWebImagem', 'Sim')");
    con->DefaultTransaction().Commit();
    Funcoes::InstalaPacote(*con, "modUsers");
    Funcoes::InstalaPacote(*con, "modMasterData");
    quelvo::SemeiaMenuApurix(*con);
    // "Não" on every entry that has no row yet; ANA may query entry 11.
    int codigo = 1000;
    for (const char* u : {"0002", "0003"}) {
      auto cur = con->Prepare("SELECT NIVEL FROM ACESSO_MENU WHERE NOME_FORM IS NOT NULL AND NOME_FORM <> '' AND "
                              "NOT EXISTS (SELECT 1 FROM ACESSO A WHERE A.LOCAL = ACESSO_MENU.NIVEL AND A.USUARIO = ?) ORDER BY NIVEL");
      cur->SetParam(0, vcl::Variant(u));
      std::vector<std::string> niveis;
      auto c = cur->Open();
      std::vector<vcl::Variant> l;
      while (c->Fetch(l)) niveis.push_back(vcl::Trim(l[0].AsString()));
      c->Close();
      for (const auto& n : niveis) {
        const std::string sim = std::string(u) == "0003" && n == "11" ? "Sim" : "Não";
        auto st = con->Prepare("INSERT INTO ACESSO (CODIGO, USUARIO, LOCAL, CONSULTA, ALTERA, EXCLUI) VALUES (?, ?, ?, ?, 'Não', 'Não')");
        st->SetParam(0, vcl::Variant(++codigo));
        st->SetParam(1, vcl::Variant(u));
        st->SetParam(2, vcl::Variant(n));
        st->SetParam(3, vcl::Variant(sim));
        st->Execute();
      }
    }
    usuario("0004", "BETO");  // after the seeding: no rights rows at all
    con->DefaultTransaction().Commit();
    con->Close();
  }
  static void TearDownTestSuite() {
    delete modelo_;
    modelo_ = nullptr;
  }

  void SetUp() override {
    char modelo[] = "/tmp/vx-websec-XXXXXX";
    dir_ = mkdtemp(modelo);
    const auto& p = modelo_->Params();
    fs::copy_file(p.Database, dir_ + "/QUELVO.FDB");
    vcl::SetInstallDir(dir_);
    vcl::WriteFileBytes(dir_ + "/VX.INI",
                        "[Banco]\nservidor=\nbase=" + dir_ + "/QUELVO.FDB\nusuario=" + p.UserName + "\nsenha=" +
                            p.Password + "\nbanco=\n",
                        true);
    if (!vcl::FindClassInfo("TfmWebCadastro")) vcl::RegisterClass<webteste::TfmWebCadastro>();
    if (!vcl::FindClassInfo("TfmWebImagem")) vcl::RegisterClass<TfmWebImagem>();
    TConfigWeb cfg;
    cfg.Porta = 0;
    Reinicia(cfg);
  }
  void Reinicia(const TConfigWeb& cfg) {
    servidor_.reset();
    servidor_ = std::make_unique<TServidorWeb>(cfg, [this] { return agora_.load(); });
    servidor_->Inicia();
  }
  void TearDown() override {
    servidor_.reset();
    vcl::SetInstallDir("");
    fs::remove_all(dir_);
  }
  TNavegador Navegador(const std::string& endereco = "127.0.0.1") {
    return TNavegador{*servidor_, endereco, "127.0.0.1:" + std::to_string(servidor_->Porta())};
  }
  // Every file under the folder, but those under the folders named (relative paths).
  static std::set<std::string> Arquivos(const std::string& pasta, const std::vector<std::string>& fora = {}) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(pasta, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const std::string rel = fs::relative(it->path(), pasta).string();
      bool pula = false;
      for (const auto& f : fora) pula = pula || rel.rfind(f, 0) == 0;
      if (!pula && it->is_regular_file()) out.insert(rel);
    }
    return out;
  }

  static inline vxtest::TestDatabase* modelo_ = nullptr;
  std::string dir_;
  std::atomic<int64_t> agora_{1000000};
  TWebUIDriver driver_;
  std::unique_ptr<TServidorWeb> servidor_;
};

// Whether the page shows the refusal notice of the users' package; closes it.
bool FechaNegado(TNavegador& b) {
  for (int i = 0; i < 2; ++i) {
    if (b.No("fmNegado").is_object()) {
      EXPECT_NE(b.No("Label1").value("texto", ""), "") << "sem o texto do aviso";
      b.Evento({{"tipo", "clique"}, {"alvo", b.Id("btnContinuar")}});
      return true;
    }
    // The notice may be behind: bring it to the front.
    for (auto& j : b.geral["janelas"])
      if (j["titulo"] == "fmNegado") b.Evento({{"tipo", "ativar"}, {"alvo", j["id"]}});
  }
  return false;
}

}  // namespace

// The menu shows what the user's query right allows, as Acessa answers it: nothing at all for a user
// whose every right is "Não"; one entry (and its group) for a user with one right; for a user
// without rights rows, the Part's answer (everything) but for the screens that change what every
// user gets; everything for a master, one made by senha-master included.
TEST_F(HostSeguranca, MenuPelosDireitos) {
  {
    std::string msg;
    ASSERT_EQ(quelvo::GravaSenhaMaster("Chefe-da-casa-1", "CHEFE", msg), quelvo::kOk) << msg;
  }
  const std::set<std::string> restritas = {"92", "93", "94", "95", "96", "1501", "1717", "1718", "81"};
  struct Caso {
    const char* usuario;
    std::function<void(const std::set<std::string>&)> confere;
  };
  const Caso casos[] = {
      {"JOSE", [](const std::set<std::string>& f) { EXPECT_TRUE(f.empty()); }},
      {"ANA", [](const std::set<std::string>& f) { EXPECT_EQ(f, std::set<std::string>{"11"}); }},
      {"BETO",
       [&](const std::set<std::string>& f) {
         for (const char* n : {"11", "21", "1701", "1101"}) EXPECT_TRUE(f.count(n)) << n;
         for (const auto& n : restritas) EXPECT_FALSE(f.count(n)) << n;
       }},
      {"MASTER", [&](const std::set<std::string>& f) { for (const auto& n : restritas) EXPECT_TRUE(f.count(n)) << n; }},
      {"CHEFE", [&](const std::set<std::string>& f) { for (const auto& n : restritas) EXPECT_TRUE(f.count(n)) << n; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.usuario);
    TNavegador b = Navegador();
    ASSERT_EQ(b.Entra(c.usuario, std::string(c.usuario) == "CHEFE" ? "Chefe-da-casa-1" : kSenha), 200);
    const std::set<std::string> folhas = b.Folhas();
    c.confere(folhas);
    if (std::string(c.usuario) == "JOSE") {
      EXPECT_EQ(b.Menu(), json::array());
    }
    if (std::string(c.usuario) == "ANA") {
      ASSERT_EQ(b.Menu().size(), 1u);
      EXPECT_EQ(b.Menu()[0]["nivel"], "1");
    }
  }
}

// A user whose every right is "Não": posting the menu level of Users, Rights, Company, Parameters
// or the EFD program (or of any other screen) opens the refusal notice, never the screen. A user
// without rights rows is refused only the screens that change what every user gets; the master
// made by senha-master, without rows, opens them.
TEST_F(HostSeguranca, SemDireitoNenhumaTelaAbre) {
  {
    std::string msg;
    ASSERT_EQ(quelvo::GravaSenhaMaster("Chefe-da-casa-1", "CHEFE", msg), quelvo::kOk) << msg;
  }
  const std::pair<const char*, const char*> telas[] = {{"94", "fmUsuarios"}, {"93", "fmAcesso"},
                                                       {"1501", "fmEmpresa"}, {"95", "fmParametros"},
                                                       {"81", "SPED Fiscal (EFD ICMS/IPI)"}, {"11", "fmWebCadastro"}};
  TNavegador jose = Navegador();
  ASSERT_EQ(jose.Entra("JOSE", kSenha), 200);
  for (const auto& [nivel, tela] : telas) {
    SCOPED_TRACE(nivel);
    jose.Evento({{"tipo", "menu"}, {"nivel", nivel}});
    EXPECT_TRUE(FechaNegado(jose)) << jose.geral.dump().substr(0, 400);
    EXPECT_TRUE(jose.No(tela).is_null());
    for (const auto& t : jose.Janelas()) EXPECT_NE(t, tela);
  }
  EXPECT_TRUE(jose.Janelas().empty()) << jose.geral["janelas"].dump();

  TNavegador beto = Navegador();
  ASSERT_EQ(beto.Entra("BETO", kSenha), 200);
  beto.Evento({{"tipo", "menu"}, {"nivel", "94"}});
  EXPECT_TRUE(FechaNegado(beto));
  beto.Evento({{"tipo", "menu"}, {"nivel", "11"}});
  EXPECT_FALSE(beto.No("fmWebCadastro").is_null());

  TNavegador chefe = Navegador();
  ASSERT_EQ(chefe.Entra("CHEFE", "Chefe-da-casa-1"), 200);
  chefe.Evento({{"tipo", "menu"}, {"nivel", "94"}});
  EXPECT_FALSE(chefe.No("fmUsuarios").is_null()) << chefe.geral.dump().substr(0, 400);
}

// Every export and the print of a grid reach the browser as a download of a file in the session's
// own folder, without a box asking for a name; the import is an upload; nothing is written outside
// the session's folder. The users' list holds no password, nor does its export.
TEST_F(HostSeguranca, ExportacoesViramDownloads) {
  TNavegador b = Navegador();
  ASSERT_EQ(b.Entra("MASTER", kSenha), 200);
  const char* tmp = std::getenv("TMPDIR");
  const std::string pastaTmp = tmp && *tmp ? tmp : "/tmp/nada-vx";
  const auto antesInstalacao = Arquivos(dir_, {"sessoes", "usuarios", "Logs"});
  const auto antesTmp = Arquivos(pastaTmp);

  b.Evento({{"tipo", "menu"}, {"nivel", "94"}});
  ASSERT_FALSE(b.No("fmUsuarios").is_null());
  const auto [nome, texto] = b.Exporta("GridUsuarios", {"Exportar para", "Texto"});
  EXPECT_EQ(fs::path(nome).extension(), ".txt") << nome;
  EXPECT_NE(texto.find("MASTER"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("SENHA"), std::string::npos) << texto;
  EXPECT_EQ(texto.find(Funcoes::HashSenhaUsuario(kSenha, "MASTER")), std::string::npos);
  EXPECT_EQ(texto.rfind("CODIGO;", 0), 0u) << texto.substr(0, 200);
  EXPECT_NE(texto.find(";NOME;"), std::string::npos) << texto.substr(0, 200);
  for (const std::vector<std::string>& item :
       {std::vector<std::string>{"Exportar para", "XML"}, {"Exportar para", "Word"}, {"Exportar para", "Excel"},
        {"Exportar para", "HTML"}, {"Imprimir", "Retrato"}}) {
    SCOPED_TRACE(item.back());
    const auto [n, bytes] = b.Exporta("GridUsuarios", item);
    EXPECT_FALSE(bytes.empty());
    EXPECT_NE(fs::path(n).extension(), "") << n;
    EXPECT_EQ(bytes.find("SENHA"), std::string::npos);
    // A print opens in the browser's viewer (inline, sandboxed); anything else stays a download
    // with its type and name, even when the page asks to open it.
    const bool imprime = item.front() == "Imprimir";
    EXPECT_EQ(b.geral["arquivo"].value("imprimir", false), imprime);
    const TRespostaHttp aberto = b.Pede("GET", "/api/arquivo?abrir=1");
    std::map<std::string, std::string> cab(aberto.Cabecalhos.begin(), aberto.Cabecalhos.end());
    const std::string disp = cab["Content-Disposition"];
    EXPECT_EQ(disp.rfind(std::string(imprime ? "inline" : "attachment") + "; filename=\"", 0), 0u) << disp;
    EXPECT_NE(disp.find(fs::path(n).extension().string() + "\""), std::string::npos) << disp;
    if (imprime) {
      EXPECT_EQ(fs::path(n).extension(), ".pdf") << n;
      EXPECT_EQ(aberto.Tipo, "application/pdf");
      EXPECT_NE(cab["Content-Security-Policy"].find("sandbox"), std::string::npos);
    }
    if (item.back() == "Excel") {
      EXPECT_EQ(aberto.Tipo, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    }
    if (item.back() == "HTML") {
      EXPECT_EQ(aberto.Tipo, "application/octet-stream");  // never shown as a page of the host
    }
  }

  // A grid over a list in memory imports: an upload, never a typed path.
  b.Evento({{"tipo", "menu"}, {"nivel", "11"}});
  b.Evento({{"tipo", "aba"}, {"alvo", b.Id("Paginas")}, {"indice", 2}});
  b.Evento({{"tipo", "contexto"}, {"alvo", b.Id("GradeMarcas")}, {"coluna", 0}});
  int importar = -1;
  for (auto& it : b.geral["menuContexto"]["itens"])
    if (it.value("texto", "") == "Importar") importar = it["indice"];
  ASSERT_GE(importar, 0);
  b.Evento({{"tipo", "itemMenu"}, {"alvo", b.geral["menuContexto"]["id"]}, {"caminho", {importar}}});
  ASSERT_TRUE(b.geral["dialogo"].is_object());
  EXPECT_EQ(b.geral["dialogo"]["tipo"], "arquivo");
  b.Responde("mbCancel");

  // Written only in the session's folder (and the users' settings the grid keeps).
  EXPECT_EQ(Arquivos(dir_, {"sessoes", "usuarios", "Logs"}), antesInstalacao);
  EXPECT_EQ(Arquivos(pastaTmp), antesTmp);
  auto daSessao = [&] {
    std::set<std::string> out;
    for (const auto& a : Arquivos(dir_ + "/sessoes"))
      if (fs::path(a).extension() != ".trava") out.insert(a);
    return out;
  };
  EXPECT_EQ(daSessao().size(), 6u);  // the files offered
  b.Posta("/api/sair", json::object());
  EXPECT_TRUE(daSessao().empty());
}

// No screen asks for a file by a name typed in an input box: the foundation's file dialogs are
// uploads and downloads in the host (above), and the screens' own input boxes about files ask only
// for a bare name, checked to hold no folder.
TEST(HostSegurancaFontes, NenhumaCaixaPedeCaminhoDeArquivo) {
  const fs::path raiz = fs::path(VX_FONTES);
  const std::regex chamada(R"((InputQuery|InputBox)\s*\(([^;]*))");
  const std::regex arquivo(R"(arquivo|caminho|pasta|diret|path|file)", std::regex::icase);
  int vistas = 0;
  for (const char* pasta : {"modules", "units/src", "Componentes/VXLib/src", "datacore/src", "host/src", "host/web"}) {
    for (auto& e : fs::recursive_directory_iterator(raiz / pasta)) {
      if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
      if (e.path().string().find("/tests/") != std::string::npos) continue;
      std::ifstream f(e.path());
      std::vector<std::string> linhas;
      for (std::string l; std::getline(f, l);) linhas.push_back(l);
      for (size_t i = 0; i < linhas.size(); ++i) {
        std::smatch m;
        if (!std::regex_search(linhas[i], m, chamada) || !std::regex_search(m[2].str(), arquivo)) continue;
        const std::string onde = fs::relative(e.path(), raiz).string() + ":" + std::to_string(i + 1);
        // The fallbacks of the foundation's dialogs, which the host replaces (tested above).
        if (onde.rfind("Componentes/VXLib/src/VXDBGrid.cpp", 0) == 0 || onde.rfind("units/src/Relatorio/RelExporta.cpp", 0) == 0)
          continue;
        ++vistas;
        // A bare name: the lines after it refuse or replace a folder separator.
        std::string depois;
        for (size_t k = i; k < linhas.size() && k < i + 8; ++k) depois += linhas[k] + "\n";
        EXPECT_TRUE(depois.find("NomeAnexoValido") != std::string::npos || depois.find("'/'") != std::string::npos)
            << onde << ": uma caixa de texto pede um arquivo sem conferir que é só um nome";
      }
    }
  }
  EXPECT_GT(vistas, 0);
}

// 50 000 login pages from one address take nothing from a user at another: the page that user
// loaded first still logs in (the tokens are signed, nothing is kept for them). A token is good
// once, only as signed, and only until it expires.
TEST_F(HostSeguranca, EnxurradaDePaginasDeEntrada) {
  TNavegador vitima = Navegador("10.0.0.2");
  const std::string t = vitima.PaginaDeEntrada();
  ASSERT_EQ(t.size(), 64u);
  TNavegador atacante = Navegador("10.0.0.1");
  for (int i = 0; i < 50000; ++i) {
    TRespostaHttp r = atacante.Pede("GET", "/");
    ASSERT_EQ(r.Status, 200) << i;
  }
  EXPECT_EQ(vitima.Entra("MASTER", kSenha, nullptr, t), 200);

  TNavegador b = Navegador("10.0.0.3");
  const std::string usado = b.PaginaDeEntrada();
  EXPECT_EQ(b.Entra("MASTER", "errada-1", nullptr, usado), 401);
  EXPECT_EQ(b.Entra("MASTER", kSenha, nullptr, usado), 403);  // used
  std::string forjado = b.PaginaDeEntrada();
  forjado[70 % 64] = forjado[70 % 64] == 'a' ? 'b' : 'a';
  EXPECT_EQ(b.Entra("MASTER", kSenha, nullptr, forjado), 403);
  EXPECT_EQ(b.Entra("MASTER", kSenha, nullptr, std::string(64, 'g')), 403);
  const std::string velho = b.PaginaDeEntrada();
  agora_ += 31 * 60000;  // beyond the 30 minutes a page lasts
  EXPECT_EQ(b.Entra("MASTER", kSenha, nullptr, velho), 403);
  EXPECT_EQ(b.Entra("MASTER", kSenha), 200);
}

// Wrong passwords make the address wait, not the user: six wrong ones from one address leave the
// right one from another working, while the first address waits even with the right one.
TEST_F(HostSeguranca, SenhasErradasNaoBloqueiamOutroEndereco) {
  TNavegador atacante = Navegador("10.0.0.1");
  for (int i = 0; i < 6; ++i) EXPECT_GE(atacante.Entra("MASTER", "errada-" + std::to_string(i)), 401) << i;
  EXPECT_EQ(atacante.Entra("MASTER", kSenha), 429);
  TNavegador usuario = Navegador("10.0.0.2");
  EXPECT_EQ(usuario.Entra("MASTER", kSenha), 200);
  EXPECT_EQ(atacante.Entra("ANA", kSenha), 429);
}

// One address holds at most its share of the sessions, one user too: the others still get in.
TEST_F(HostSeguranca, ParteDasSessoesPorEnderecoEPorUsuario) {
  TConfigWeb cfg;
  cfg.Porta = 0;
  cfg.MaxSessoes = 10;
  cfg.MaxSessoesEndereco = 3;
  cfg.MaxSessoesUsuario = 2;
  Reinicia(cfg);
  std::vector<TNavegador> abertos;
  for (const char* u : {"ANA", "BETO", "JOSE"}) {
    abertos.push_back(Navegador("10.0.0.1"));
    ASSERT_EQ(abertos.back().Entra(u, kSenha), 200) << u;
  }
  TNavegador mais = Navegador("10.0.0.1");
  std::string erro;
  EXPECT_EQ(mais.Entra("MASTER", kSenha, &erro), 503);
  EXPECT_EQ(erro, "Limite de sessões abertas deste endereço atingido (3). Saia de uma sessão ou tente novamente mais tarde.");
  EXPECT_EQ(servidor_->Sessoes(), 3);
  // The user's share: two sessions of MASTER from two addresses, not a third.
  TNavegador m1 = Navegador("10.0.0.2"), m2 = Navegador("10.0.0.3"), m3 = Navegador("10.0.0.4");
  EXPECT_EQ(m1.Entra("MASTER", kSenha), 200);
  EXPECT_EQ(m2.Entra("MASTER", kSenha), 200);
  EXPECT_EQ(m3.Entra("MASTER", kSenha, &erro), 503);
  EXPECT_EQ(erro, "Limite de sessões abertas do usuário atingido (2). Saia de uma sessão ou tente novamente mais tarde.");
  // A wrong password does not count against the user's share, and a session left frees its place.
  EXPECT_EQ(m3.Entra("MASTER", "errada"), 401);
  m1.Posta("/api/sair", json::object());
  EXPECT_EQ(m3.Entra("MASTER", kSenha), 200);
}

// A name longer than its column or a password beyond any refused with a message of the system's own,
// never a database error; control characters typed are removed before they reach a query or a field.
TEST_F(HostSeguranca, TextoDigitadoNaEntradaENasTelas) {
  TNavegador b = Navegador();
  struct Caso {
    std::string usuario, senha;
    int status;
    std::string erro;
  };
  const Caso casos[] = {
      {std::string(21, 'A'), kSenha, 400, "O nome do usuário tem no máximo 20 caracteres."},
      {std::string(5000, 'A'), kSenha, 400, "O nome do usuário tem no máximo 20 caracteres."},
      {"MASTER", std::string(129, 'x'), 400, "A senha tem no máximo 128 caracteres."},
      {std::string(20, 'A'), kSenha, 401, "Usuário ou senha inválidos."},
      {"MAS\x01TER\x7f", kSenha, 200, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.usuario.substr(0, 30));
    TNavegador n = Navegador("10.0.1." + std::to_string(&c - casos));
    std::string erro;
    EXPECT_EQ(n.Entra(c.usuario, c.senha, &erro), c.status);
    EXPECT_EQ(erro, c.erro);
  }

  ASSERT_EQ(b.Entra("MASTER", kSenha), 200);
  b.Evento({{"tipo", "menu"}, {"nivel", "11"}});
  b.Evento({{"tipo", "texto"}, {"alvo", b.Id("EdNome")}, {"valor", "A\x01" "B\x1b[2JC\tD\xc2\x85" "E\r\nF"}});
  EXPECT_EQ(b.No("EdNome")["texto"], "AB[2JC\tDE\r\nF");
  // Longer than the field: cut to it.
  b.Evento({{"tipo", "texto"}, {"alvo", b.Id("EdNome")}, {"valor", std::string(100, 'Z')}});
  EXPECT_EQ(b.No("EdNome")["texto"], std::string(30, 'Z'));
}

// A picture travels by URL: the state carries its key only and stays small; the picture comes from
// the session's own copy with caching, and another session does not get it.
TEST_F(HostSeguranca, ImagensPorEndereco) {
  TNavegador b = Navegador();
  ASSERT_EQ(b.Entra("MASTER", kSenha), 200);
  TRespostaHttp r = b.Pede("POST", "/api/evento", json({{"eventos", {{{"tipo", "menu"}, {"nivel", "25"}}}}}).dump());
  ASSERT_EQ(r.Status, 200);
  EXPECT_LT(r.Corpo.size(), 20000u);
  b.Aplica(json::parse(r.Corpo)["estado"]);
  const std::string src = b.No("imgFoto").value("src", "");
  ASSERT_EQ(src.rfind("/api/imagem?c=", 0), 0u) << src;
  TRespostaHttp img = b.Pede("GET", src);
  ASSERT_EQ(img.Status, 200);
  EXPECT_EQ(img.Corpo.size(), 300008u);
  EXPECT_EQ(img.Tipo, "image/png");
  bool cache = false;
  for (auto& [n, val] : img.Cabecalhos) cache = cache || (n == "Cache-Control" && val.find("immutable") != std::string::npos);
  EXPECT_TRUE(cache);
  TNavegador outro = Navegador();
  ASSERT_EQ(outro.Entra("MASTER", kSenha), 200);
  EXPECT_EQ(outro.Pede("GET", src).Status, 404);
  EXPECT_EQ(b.Pede("GET", "/api/imagem?c=0000").Status, 404);
}

// The folders of a host that was killed go when the next one starts; those of a running host (held
// by its lock) stay. Refused logins are written to a file that rotates by size.
TEST_F(HostSeguranca, PastasDeSessaoELogDeRecusas) {
  servidor_.reset();
  const std::string base = dir_ + "/sessoes/";
  fs::create_directories(base + "morto/abc");
  vcl::WriteFileBytes(base + "morto/abc/enviado.txt", "x");
  vcl::WriteFileBytes(base + "morto.trava", "");
  fs::create_directories(base + "vivo/def");
  const int trava = ::open((base + "vivo.trava").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(::flock(trava, LOCK_EX | LOCK_NB), 0);
  TConfigWeb cfg;
  cfg.Porta = 0;
  cfg.TamanhoLogRecusadas = 300;
  Reinicia(cfg);
  EXPECT_FALSE(fs::exists(base + "morto"));
  EXPECT_FALSE(fs::exists(base + "morto.trava"));
  EXPECT_TRUE(fs::exists(base + "vivo/def"));
  ::close(trava);

  for (int i = 0; i < 8; ++i) Navegador("10.0.2." + std::to_string(i)).Entra("NINGUEM", "x");
  const std::string log = ArquivoEntradasRecusadas();
  ASSERT_TRUE(fs::exists(log));
  ASSERT_TRUE(fs::exists(log + ".1"));
  EXPECT_LE(fs::file_size(log), 300u);
  EXPECT_LE(fs::file_size(log + ".1"), 300u);
  EXPECT_NE(vcl::ReadFileBytes(log).find(";NINGUEM;10.0.2.7;senha inválida"), std::string::npos);
}

// The master password: at least 10 characters, not of one kind only, at most 128; the first-run
// page refuses a weak one with the reason. Running as root gets a warning.
TEST_F(HostSeguranca, SenhaMasterForteEAvisoDeAdministrador) {
  const std::pair<std::string, bool> casos[] = {
      {"Curta-1", false},         {"abcdefghijkl", false},     {"ABCDEFGHIJKL", false}, {"123456789012", false},
      {"!@#$%&*()-_+", false},    {"abcdefghij1", true},        {"Segredo-123", true},   {"ÁÉÍÓÚáéíóú1", true},
      {std::string(128, 'a') + "", false}, {std::string(127, 'a') + "1", true}, {std::string(128, 'a') + "1", false},
  };
  for (const auto& [senha, aceita] : casos) EXPECT_EQ(quelvo::SenhaMasterFraca(senha).empty(), aceita) << senha;

  servidor_.reset();
  TConfigWeb cfg;
  cfg.Porta = 0;
  cfg.DefineSenhaMaster = [](const vcl::String& senha) -> vcl::String {
    vcl::String msg;
    quelvo::GravaSenhaMaster(senha, "", msg);
    return {};
  };
  Reinicia(cfg);
  TNavegador b = Navegador();
  const std::string t = b.PaginaDeEntrada();
  TRespostaHttp r = b.Pede("POST", "/api/senha-master", json({{"senha", "fraca"}, {"confirmacao", "fraca"}}).dump(), t);
  EXPECT_EQ(r.Status, 400);
  EXPECT_NE(json::parse(r.Corpo)["erro"].get<std::string>().find("ao menos 10 caracteres"), std::string::npos) << r.Corpo;

  EXPECT_NE(AvisoAdministrador(0).find("root"), std::string::npos);
  EXPECT_EQ(AvisoAdministrador(1000), "");
}
