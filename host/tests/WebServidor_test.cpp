#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Comandos.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Instalacao.h"
#include "Schema.h"
#include "Tabela.h"
#include "WebServidor.h"
#include "WebSessao.h"
#include "support/testdb.h"
#include "vcl/paths.h"
#include "web_telas_teste.h"

using nlohmann::json;
using namespace quelvo::web;

namespace {

// An installation folder with VX.INI over a fresh embedded database holding the master user, a
// menu entry for the test screen, and a server on a free port with a clock the test moves.
class HostWeb : public ::testing::Test {
protected:
  static constexpr const char* kSenha = "Segredo-123";

  void SetUp() override {
    db_ = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
    const auto& p = db_->Params();
    vx_datacore::InstalaBanco(p, "001");
    {
      auto con = db_->Connect();
      auto exec = [&](const std::string& sql, std::vector<vcl::Variant> args = {}) {
        auto st = con->Prepare(sql);
        for (size_t i = 0; i < args.size(); ++i) st->SetParam(int(i), args[i]);
        st->Execute();
      };
      exec("INSERT INTO ACESSO_USUARIOS (CODIGO, NOME, SENHA, TIPO) VALUES ('0001', 'MASTER', ?, '2')",
           {vcl::Variant(Funcoes::HashSenhaUsuario(kSenha, "MASTER"))});
      exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, ATIVO) VALUES ('1', '&Cadastros', 'Sim')");
      exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
           "VALUES ('11', 'Cores', '', 'TfmWebCadastro', 'Sim')");
      exec("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
           "VALUES ('12', 'Antigo', '', 'TfmWebCadastro', 'Não')");
      exec("INSERT INTO EMP_PARAM (EMPRESA, TIPO, CODIGO, VALOR) VALUES ('001', 'SIS', 10, 'P')");
      con->DefaultTransaction().Commit();
      con->Close();
    }
    char modelo[] = "/tmp/vx-web-XXXXXX";
    dir_ = mkdtemp(modelo);
    vcl::SetInstallDir(dir_);
    vcl::WriteFileBytes(dir_ + "/VX.INI",
                        "[Banco]\nservidor=\nbase=" + p.Database + "\nusuario=" + p.UserName + "\nsenha=" + p.Password +
                            "\nbanco=\n",
                        true);
    if (!vcl::FindClassInfo("TfmWebCadastro")) vcl::RegisterClass<webteste::TfmWebCadastro>();
    TConfigWeb cfg;
    cfg.Porta = 0;
    cfg.ExpiraMinutos = 30;
    servidor_ = std::make_unique<TServidorWeb>(cfg, [this] { return agora_.load(); });
    servidor_->Inicia();
  }
  void TearDown() override {
    servidor_.reset();
    vcl::SetInstallDir("");
    std::filesystem::remove_all(dir_);
  }

  httplib::Client Cliente() {
    httplib::Client c("127.0.0.1", servidor_->Porta());
    c.set_read_timeout(60, 0);
    return c;
  }
  static std::string Token(const std::string& html) {
    const std::string marca = "name=\"vx-token\" content=\"";
    size_t p = html.find(marca);
    return p == std::string::npos ? std::string() : html.substr(p + marca.size(), 64);
  }
  // Logs in; returns the session cookie ("" on failure) and the page's anti-forgery token.
  std::pair<std::string, std::string> Entra(httplib::Client& c, const std::string& senha, int* status = nullptr) {
    auto pagina = c.Get("/");
    auto r = c.Post("/api/entrar", {{"X-VX-Token", Token(pagina->body)}},
                    json({{"usuario", "master"}, {"senha", senha}}).dump(), "application/json");
    if (status) *status = r->status;
    if (r->status != 200) return {};
    std::string cookie = r->get_header_value("Set-Cookie");
    cookie = cookie.substr(0, cookie.find(';'));
    auto app = c.Get("/", {{"Cookie", cookie}});
    return {cookie, Token(app->body)};
  }

  std::unique_ptr<vxtest::TestDatabase> db_;
  std::string dir_;
  std::atomic<int64_t> agora_{1000000};
  TWebUIDriver driver_;
  std::unique_ptr<TServidorWeb> servidor_;
};

}  // namespace

// Without a session only the login page answers; the login checks the password hash, hands out a
// random HttpOnly cookie, and every post needs the session's anti-forgery token.
TEST_F(HostWeb, LoginSessaoEToken) {
  auto c = Cliente();
  auto pagina = c.Get("/");
  ASSERT_EQ(pagina->status, 200);
  EXPECT_NE(pagina->body.find("id=\"entrada\""), std::string::npos);
  EXPECT_EQ(pagina->body.find("app.js"), std::string::npos);
  for (const char* p : {"/app.js", "/app.css", "/api/estado", "/api/menu"}) EXPECT_EQ(c.Get(p)->status, 401) << p;
  EXPECT_EQ(c.Post("/api/evento", "{\"eventos\":[]}", "application/json")->status, 401);

  // The login page's token is required and good once.
  const std::string t = Token(pagina->body);
  ASSERT_EQ(t.size(), 64u);
  const std::string corpo = json({{"usuario", "MASTER"}, {"senha", "errada"}}).dump();
  EXPECT_EQ(c.Post("/api/entrar", corpo, "application/json")->status, 403);
  auto errada = c.Post("/api/entrar", {{"X-VX-Token", t}}, corpo, "application/json");
  EXPECT_EQ(errada->status, 401);
  EXPECT_NE(errada->body.find("Usuário ou senha inválidos."), std::string::npos);
  EXPECT_EQ(c.Post("/api/entrar", {{"X-VX-Token", t}}, corpo, "application/json")->status, 403);
  EXPECT_EQ(servidor_->Sessoes(), 0);

  auto pg = c.Get("/");
  auto ok = c.Post("/api/entrar", {{"X-VX-Token", Token(pg->body)}},
                   json({{"usuario", "master"}, {"senha", kSenha}}).dump(), "application/json");
  ASSERT_EQ(ok->status, 200) << ok->body;
  const std::string setCookie = ok->get_header_value("Set-Cookie");
  EXPECT_NE(setCookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(setCookie.find("SameSite=Strict"), std::string::npos);
  const std::string cookie = setCookie.substr(0, setCookie.find(';'));
  EXPECT_EQ(cookie.size(), std::string("VXSESSAO=").size() + 64);

  auto app = c.Get("/", {{"Cookie", cookie}});
  EXPECT_NE(app->body.find("app.js"), std::string::npos);
  const std::string token = Token(app->body);
  EXPECT_EQ(c.Get("/app.js", {{"Cookie", cookie}})->status, 200);

  // One company: entered at once; the menu holds the active entries only.
  json est = json::parse(c.Get("/api/estado", {{"Cookie", cookie}})->body)["estado"];
  EXPECT_EQ(est["etapa"], "principal");
  EXPECT_EQ(est["usuario"], "MASTER");
  EXPECT_EQ(est["empresa"], "_001");
  json menu = json::parse(c.Get("/api/menu", {{"Cookie", cookie}})->body);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0]["titulo"], "Cadastros");
  ASSERT_EQ(menu[0]["filhos"].size(), 1u);
  EXPECT_EQ(menu[0]["filhos"][0]["nivel"], "11");

  const std::string abre = json({{"eventos", {{{"tipo", "menu"}, {"nivel", "11"}}}}}).dump();
  EXPECT_EQ(c.Post("/api/evento", {{"Cookie", cookie}}, abre, "application/json")->status, 403);
  EXPECT_EQ(c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", std::string(64, '0')}}, abre, "application/json")
                ->status,
            403);
  // An entry not in the active menu opens nothing.
  const std::string inativa = json({{"eventos", {{{"tipo", "menu"}, {"nivel", "12"}}}}}).dump();
  auto r0 = c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}}, inativa, "application/json");
  EXPECT_TRUE(json::parse(r0->body)["estado"]["janelas"].empty());
  auto r = c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}}, abre, "application/json");
  ASSERT_EQ(r->status, 200);
  est = json::parse(r->body)["estado"];
  ASSERT_EQ(est["janelas"].size(), 1u) << est.dump().substr(0, 600);
  EXPECT_EQ(est["janelas"][0]["titulo"], "11 - Cores");
  EXPECT_EQ(est["tela"]["nome"], "fmWebCadastro");

  // Closing the tab closes the screen.
  const std::string fecha =
      json({{"eventos", {{{"tipo", "fechar"}, {"alvo", est["janelas"][0]["id"]}}}}}).dump();
  est = json::parse(c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}}, fecha, "application/json")->body)["estado"];
  EXPECT_TRUE(est["janelas"].empty());

  // Logout frees the session.
  EXPECT_EQ(c.Post("/api/sair", {{"Cookie", cookie}, {"X-VX-Token", token}}, "", "application/json")->status, 200);
  EXPECT_EQ(servidor_->Sessoes(), 0);
  EXPECT_EQ(c.Get("/api/estado", {{"Cookie", cookie}})->status, 401);
}

// First run without a terminal: the page on 127.0.0.1 sets the master password once, with its
// anti-forgery token; until then nobody logs in, and afterwards the login page takes the new password.
TEST_F(HostWeb, PrimeiraSenhaPeloNavegador) {
  servidor_.reset();
  TConfigWeb cfg;
  cfg.Porta = 0;
  cfg.DefineSenhaMaster = [](const vcl::String& senha) -> vcl::String {
    vcl::String msg;
    return quelvo::GravaSenhaMaster(senha, "", msg) == quelvo::kOk ? vcl::String() : vcl::String("falhou");
  };
  servidor_ = std::make_unique<TServidorWeb>(cfg, [this] { return agora_.load(); });
  servidor_->Inicia();
  auto c = Cliente();
  auto Define = [&](const std::string& senha, const std::string& confirmacao, const std::string& token) {
    return c.Post("/api/senha-master", {{"X-VX-Token", token}},
                  json({{"senha", senha}, {"confirmacao", confirmacao}}).dump(), "application/json");
  };
  auto pagina = c.Get("/");
  ASSERT_EQ(pagina->status, 200);
  EXPECT_NE(pagina->body.find("id=\"primeira\""), std::string::npos);
  EXPECT_EQ(c.Post("/api/entrar", {{"X-VX-Token", Token(pagina->body)}},
                   json({{"usuario", "master"}, {"senha", kSenha}}).dump(), "application/json")
                ->status,
            403);

  const std::string nova = "Nova-Senha-9";
  EXPECT_EQ(Define(nova, nova, std::string(64, '0'))->status, 403);
  EXPECT_EQ(Define(nova, "outra", Token(c.Get("/")->body))->status, 400);
  auto r = Define("com#cerquilha", "com#cerquilha", Token(c.Get("/")->body));
  EXPECT_EQ(r->status, 400);
  EXPECT_NE(r->body.find("não pode conter"), std::string::npos) << r->body;
  const std::string t = Token(c.Get("/")->body);
  ASSERT_EQ(Define(nova, nova, t)->status, 200);
  EXPECT_EQ(Define(nova, nova, t)->status, 409);  // once
  EXPECT_EQ(Define("terceira", "terceira", Token(c.Get("/")->body))->status, 409);

  EXPECT_NE(c.Get("/")->body.find("id=\"entrada\""), std::string::npos);
  int status = 0;
  EXPECT_TRUE(Entra(c, kSenha, &status).first.empty());
  EXPECT_EQ(status, 401);
  EXPECT_FALSE(Entra(c, nova).first.empty());
}

// An idle session expires after the configured time; a busy one does not.
TEST_F(HostWeb, SessaoOciosaExpira) {
  auto c = Cliente();
  auto [a, ta] = Entra(c, kSenha);
  auto [b, tb] = Entra(c, kSenha);
  ASSERT_FALSE(a.empty());
  ASSERT_NE(a, b);
  EXPECT_EQ(servidor_->Sessoes(), 2);
  agora_ += 20 * 60000;
  EXPECT_EQ(c.Get("/api/estado", {{"Cookie", b}})->status, 200);  // b was used 20 minutes in
  agora_ += 11 * 60000;
  EXPECT_EQ(servidor_->Varre(), 1);
  EXPECT_EQ(c.Get("/api/estado", {{"Cookie", a}})->status, 401);
  EXPECT_EQ(c.Get("/api/estado", {{"Cookie", b}})->status, 200);
}

// The whole road in headless Chromium: log in, open the screen from the menu, type, confirm the
// dialog, see the new row; a second browser at the same time neither sees nor waits for the first
// one's dialog. Screenshots go to the build folder's "artefatos".
TEST_F(HostWeb, Navegador) {
  if (access("/usr/bin/chromium", X_OK) != 0 || access("/usr/bin/chromedriver", X_OK) != 0 ||
      std::system("node --version > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "chromium, chromedriver ou node ausente";
  // A free port for chromedriver.
  int porta = 0;
  {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
      porta = ntohs(a.sin_port);
    close(fd);
  }
  ASSERT_GT(porta, 0);
  pid_t driver = fork();
  if (driver == 0) {
    const std::string p = "--port=" + std::to_string(porta);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl("/usr/bin/chromedriver", "chromedriver", p.c_str(), "--allowed-ips=127.0.0.1", (char*)nullptr);
    _exit(127);
  }
  ASSERT_GT(driver, 0);
  struct Fim {
    pid_t pid;
    ~Fim() {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  } fim{driver};
  httplib::Client status("127.0.0.1", porta);
  status.set_connection_timeout(1, 0);
  status.set_read_timeout(2, 0);
  bool pronto = false;
  for (int i = 0; i < 100 && !pronto; ++i) {
    auto r = status.Get("/status");
    pronto = r && r->status == 200;
    if (!pronto) usleep(100000);
  }
  ASSERT_TRUE(pronto) << "chromedriver não respondeu";
  const std::string cmd = "timeout 240 node " + std::string(VX_WEB_TESTE_JS) + " " + servidor_->Url() + " " +
                          std::to_string(porta) + " " + VX_ARTEFATOS + " MASTER " + kSenha + " 2>&1";
  FILE* f = popen(cmd.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string saida;
  char buf[512];
  while (fgets(buf, sizeof buf, f)) saida += buf;
  const int rc = pclose(f);
  EXPECT_EQ(rc, 0) << saida;
  EXPECT_NE(saida.find("ok"), std::string::npos) << saida;
  EXPECT_TRUE(std::filesystem::exists(std::string(VX_ARTEFATOS) + "/webhost-navegador.png"));
  EXPECT_EQ(servidor_->Sessoes(), 1);  // A left; B stays until it expires
}

// The registers of modMasterData in the browser host: the package's data seeded as the installer
// does, each screen opened from its menu entry, then closed.
TEST_F(HostWeb, CadastrosDoPacoteAbremPeloMenu) {
  const std::string pacote = std::string(vcl::ExtractFilePath(vcl::ExeName())) + "modMasterData.so";
  ASSERT_TRUE(std::filesystem::exists(pacote)) << pacote;
  std::filesystem::create_symlink(pacote, dir_ + "/modMasterData.so");
  {
    auto con = db_->Connect();
    Funcoes::InstalaPacote(*con, "modMasterData");
    con->Close();
  }
  auto c = Cliente();
  auto [cookie, token] = Entra(c, kSenha);
  ASSERT_FALSE(cookie.empty());
  const std::vector<std::pair<std::string, std::string>> telas = {
      {"1701", "fmBanco"},   {"1702", "fmTamanho"}, {"1703", "fmSituacaoCliente"}, {"1704", "fmGrupoCor"},
      {"1705", "fmTurno"},   {"1706", "fmCadCaixa"}, {"1707", "fmUnidade"},        {"1708", "fmCadGrupoCli"},
      {"1709", "FmMotivo"},  {"1710", "FmMedidas"},  {"1711", "fmCadSped"},        {"1712", "FmTipoFiscal"},
      {"1713", "fmAtividade"}, {"1714", "fmLocal"},    {"1715", "fmVeiculo"},        {"1716", "fmMoeda"}};
  for (const auto& [nivel, nome] : telas) {
    SCOPED_TRACE(nivel);
    const std::string abre = json({{"eventos", {{{"tipo", "menu"}, {"nivel", nivel}}}}}).dump();
    auto r = c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}}, abre, "application/json");
    ASSERT_EQ(r->status, 200);
    json est = json::parse(r->body)["estado"];
    ASSERT_EQ(est["janelas"].size(), 1u) << est.dump().substr(0, 600);
    EXPECT_EQ(est["tela"]["nome"], nome);
    const std::string fecha = json({{"eventos", {{{"tipo", "fechar"}, {"alvo", est["janelas"][0]["id"]}}}}}).dump();
    est = json::parse(
        c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}}, fecha, "application/json")->body)["estado"];
    EXPECT_TRUE(est["janelas"].empty());
  }
}
