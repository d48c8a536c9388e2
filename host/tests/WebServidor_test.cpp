#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>
#include <spawn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "Comandos.h"
#include "Funcoes/Acesso.h"
#include "Funcoes/Instalacao.h"
#include "ProgramaApurix.h"
#include "Schema.h"
#include "Tabela.h"
#include "WebServidor.h"
#include "WebSessao.h"
#include "gerador_semente.h"
#include "support/testdb.h"
#include "vcl/paths.h"
#include "web_telas_teste.h"

using nlohmann::json;
using namespace quelvo::web;

namespace {

// What the page holds: the session-level state and the nodes, kept up to date from each answer.
struct TPaginaTeste {
  uint64_t v = 0;
  json geral, barras;
  std::map<std::string, json> nos;
  // Applies the "estado" of an answer; returns it.
  const json& Aplica(const json& estado) {
    if (estado.is_null()) return estado;
    if (estado["completo"].get<bool>()) nos.clear();
    for (const auto& id : estado["removidos"]) nos.erase(id.get<std::string>());
    for (auto it = estado["nos"].begin(); it != estado["nos"].end(); ++it) nos[it.key()] = it.value();
    if (!estado["geral"].is_null()) geral = estado["geral"];
    if (!estado["barras"].is_null()) barras = estado["barras"];
    v = estado["v"];
    return estado;
  }
  json No(const std::string& nome) const {
    for (auto& [id, n] : nos)
      if (n.value("nome", "") == nome) return n;
    return nullptr;
  }
  std::string Id(const std::string& nome) const { return No(nome).value("id", ""); }
};

// A logged-in page posting the user's events and dialog answers, as the page does, and keeping
// what it is told.
struct TNavegacaoTeste {
  httplib::Client& c;
  std::string cookie, token;
  TPaginaTeste pag;
  bool aceito = false;  // whether the server took the last post
  void Posta(const char* caminho, const json& corpo) {
    auto r = c.Post(caminho, {{"Cookie", cookie}, {"X-VX-Token", token}, {"X-VX-Versao", std::to_string(pag.v)}},
                    corpo.dump(), "application/json");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    const json j = json::parse(r->body);
    aceito = j.value("aceito", false);  // "/api/sair" answers only {"ok": true}
    if (j.contains("estado")) pag.Aplica(j["estado"]);
  }
  // The state as the page loads it.
  void Carrega() {
    auto r = c.Get("/api/estado", {{"Cookie", cookie}, {"X-VX-Versao", std::to_string(pag.v)}});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    pag.Aplica(json::parse(r->body)["estado"]);
  }
  void Evento(const json& ev) { Posta("/api/evento", json({{"eventos", {ev}}})); }
  void Responde() { Posta("/api/resposta", json({{"botao", "mbOK"}})); }
};

// An installation folder with VX.INI over a fresh embedded database holding the master user, a
// menu entry for the test screen, and a server on a free port with a clock the test moves.
class HostWeb : public ::testing::Test {
protected:
  static constexpr const char* kSenha = "Segredo-123";

public:
  static constexpr const char* kSenhaTeste = kSenha;

protected:

  // The schema is installed once; each test works on a copy of that database file.
  static void SetUpTestSuite() {
    modelo_ = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird).release();
    webteste::PreparaBanco(modelo_->Params(), kSenha);
  }
  static void TearDownTestSuite() {
    delete modelo_;
    modelo_ = nullptr;
  }

  void SetUp() override {
    char modelo[] = "/tmp/vx-web-XXXXXX";
    dir_ = mkdtemp(modelo);
    const auto& p = modelo_->Params();
    std::filesystem::copy_file(p.Database, dir_ + "/QUELVO.FDB");
    vcl::SetInstallDir(dir_);
    vcl::WriteFileBytes(dir_ + "/VX.INI",
                        "[Banco]\nservidor=\nbase=" + dir_ + "/QUELVO.FDB\nusuario=" + p.UserName + "\nsenha=" +
                            p.Password + "\nbanco=\n",
                        true);
    if (!vcl::FindClassInfo("TfmWebCadastro")) vcl::RegisterClass<webteste::TfmWebCadastro>();
    if (!vcl::FindClassInfo("TfmWebSemTitulo")) vcl::RegisterClass<webteste::TfmWebSemTitulo>();
    TConfigWeb cfg;
    cfg.Porta = 0;
    cfg.ExpiraMinutos = 30;
    // A loaded machine may take longer than a user would wait for one event (the Apurix run):
    // the tests read the state after the event, never the "busy" answer.
    cfg.EsperaMs = 600000;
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
    std::filesystem::remove_all(dir_);
  }

  httplib::Client Cliente() {
    httplib::Client c("127.0.0.1", servidor_->Porta());
    c.set_connection_timeout(10, 0);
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

  // A raw connection to the server, from the given local address.
  int Conecta(const char* origem = "127.0.0.1") {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, origem, &a.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ADD_FAILURE() << "bind " << origem;
    a.sin_port = htons(uint16_t(servidor_->Porta()));
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ADD_FAILURE() << "connect";
    return fd;
  }
  static void Envia(int fd, const std::string& s) {
    size_t feito = 0;
    while (feito < s.size()) {
      ssize_t n = send(fd, s.data() + feito, s.size() - feito, MSG_NOSIGNAL);
      if (n <= 0) return;
      feito += size_t(n);
    }
  }
  // What arrives until the peer closes, or until nothing arrives for the limit.
  static std::string Le(int fd, int limiteMs = 5000) {
    std::string r;
    char buf[4096];
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, limiteMs) <= 0) return r;
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return r;
      r.append(buf, size_t(n));
    }
  }
  // The status of the first answer read from a raw connection (0 when none).
  static int Status(const std::string& resposta) {
    return resposta.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(resposta.c_str() + 9) : 0;
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(servidor_->Porta()); }
  // One request on a connection of its own; the answer as read.
  std::string Pede(const std::string& pedido, const char* origem = "127.0.0.1") {
    int fd = Conecta(origem);
    Envia(fd, pedido);
    std::string r = Le(fd);
    close(fd);
    return r;
  }
  std::string Pagina(httplib::Client& c) { return c.Get("/")->body; }

  static inline vxtest::TestDatabase* modelo_ = nullptr;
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
  TPaginaTeste pag;
  pag.Aplica(json::parse(c.Get("/api/estado", {{"Cookie", cookie}})->body)["estado"]);
  EXPECT_EQ(pag.geral["etapa"], "principal");
  EXPECT_EQ(pag.geral["usuario"], "MASTER");
  EXPECT_EQ(pag.geral["empresa"], "_001");
  EXPECT_EQ(pag.geral["empresaNome"], "Tecelagem Modelo");
  json menu = json::parse(c.Get("/api/menu", {{"Cookie", cookie}})->body);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0]["titulo"], "&Cadastros");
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
  pag.Aplica(json::parse(r0->body)["estado"]);
  EXPECT_TRUE(pag.geral["janelas"].empty());
  auto r = c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}}, abre, "application/json");
  ASSERT_EQ(r->status, 200);
  pag.Aplica(json::parse(r->body)["estado"]);
  ASSERT_EQ(pag.geral["janelas"].size(), 1u) << r->body.substr(0, 600);
  EXPECT_EQ(pag.geral["janelas"][0]["titulo"], "11 - Cores");
  EXPECT_EQ(pag.nos[pag.geral["tela"].get<std::string>()]["nome"], "fmWebCadastro");

  // Closing the tab closes the screen.
  const std::string fecha =
      json({{"eventos", {{{"tipo", "fechar"}, {"alvo", pag.geral["janelas"][0]["id"]}}}}}).dump();
  pag.Aplica(json::parse(
      c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}}, fecha, "application/json")->body)["estado"]);
  EXPECT_TRUE(pag.geral["janelas"].empty());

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

// Waits for a child for at most limiteMs, then kills it; its wait status (-1 when killed).
static int EsperaFilho(pid_t pid, int limiteMs) {
  int st = 0;
  for (int passado = 0; passado < limiteMs; passado += 20) {
    const pid_t r = waitpid(pid, &st, WNOHANG);
    if (r == pid) return st;
    if (r < 0) return -1;
    usleep(20000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// A program started with extra environment, its standard output and error on one pipe.
struct TProcesso {
  pid_t pid = -1;
  int saida = -1;
  TProcesso(const std::vector<std::string>& args, const std::vector<std::string>& ambiente) {
    int p[2];
    if (pipe(p) != 0) return;
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, p[1], 1);
    posix_spawn_file_actions_adddup2(&acoes, p[1], 2);
    posix_spawn_file_actions_addclose(&acoes, p[0]);
    std::vector<std::string> env(ambiente);
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("VX_HOME=", 0) != 0 && std::string(*e).rfind("FIREBIRD=", 0) != 0) env.push_back(*e);
    std::vector<char*> a, e;
    for (auto& x : args) a.push_back(const_cast<char*>(x.c_str()));
    a.push_back(nullptr);
    for (auto& x : env) e.push_back(const_cast<char*>(x.c_str()));
    e.push_back(nullptr);
    if (posix_spawn(&pid, a[0], &acoes, nullptr, a.data(), e.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&acoes);
    close(p[1]);
    saida = p[0];
  }
  ~TProcesso() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      EsperaFilho(pid, 30000);
    }
    if (saida >= 0) close(saida);
  }
  // What it writes until the text appears, it ends, or the limit passes.
  std::string LeAte(const std::string& texto, int limiteMs = 60000) {
    std::string r;
    char buf[1024];
    while (r.find(texto) == std::string::npos) {
      pollfd pf{saida, POLLIN, 0};
      if (poll(&pf, 1, limiteMs) <= 0) break;
      ssize_t n = read(saida, buf, sizeof buf);
      if (n <= 0) break;
      r.append(buf, size_t(n));
    }
    return r;
  }
  // Waits for the end, killing a program that has not ended a while after it went quiet; the exit
  // code (-1 when killed).
  int Fim(std::string& saidaToda) {
    saidaToda += LeAte("\x01");
    const int st = EsperaFilho(pid, 30000);
    pid = -1;
    return st >= 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
};

// After the first answer, each one carries only what changed since the version the page holds; a
// page that lost track (no version, or one the server never gave) gets everything again.
TEST_F(HostWeb, EstadoSoComOQueMudou) {
  auto c = Cliente();
  auto [cookie, token] = Entra(c, kSenha);
  ASSERT_FALSE(cookie.empty());
  TPaginaTeste pag;
  auto Evento = [&](const json& ev, uint64_t versao) {
    auto r = c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}, {"X-VX-Versao", std::to_string(versao)}},
                    json({{"eventos", {ev}}}).dump(), "application/json");
    EXPECT_EQ(r->status, 200);
    return std::make_pair(json::parse(r->body)["estado"], r->body.size());
  };
  auto [tudo, t0] = Evento({{"tipo", "menu"}, {"nivel", "11"}}, 0);
  EXPECT_TRUE(tudo["completo"].get<bool>());
  pag.Aplica(tudo);
  const std::string edNome = pag.Id("EdNome");
  ASSERT_FALSE(edNome.empty());
  const size_t total = pag.nos.size();
  EXPECT_GT(total, 15u);

  auto [delta, t1] = Evento({{"tipo", "texto"}, {"alvo", edNome}, {"valor", "LILÁS"}}, pag.v);
  EXPECT_FALSE(delta["completo"].get<bool>());
  EXPECT_TRUE(delta["barras"].is_null());
  ASSERT_TRUE(delta["nos"].contains(edNome));
  EXPECT_EQ(delta["nos"][edNome]["texto"], "LILÁS");
  EXPECT_LE(delta["nos"].size(), 2u) << delta.dump();  // the edit, and the form when the focus moved
  EXPECT_LT(t1, 1500u);
  pag.Aplica(delta);
  EXPECT_EQ(pag.No("EdNome")["texto"], "LILÁS");
  EXPECT_EQ(pag.nos.size(), total);

  // Nothing changed: nothing sent.
  auto [nada, t2] = Evento({{"tipo", "foco"}, {"alvo", edNome}}, pag.v);
  EXPECT_TRUE(nada["nos"].empty());
  EXPECT_TRUE(nada["geral"].is_null());
  pag.Aplica(nada);

  // Another page of the page control: the grid's nodes leave, the options' arrive.
  auto [aba, t3] = Evento({{"tipo", "aba"}, {"alvo", pag.Id("Paginas")}, {"indice", 1}}, pag.v);
  pag.Aplica(aba);
  EXPECT_FALSE(pag.No("CbGrupo").is_null());
  EXPECT_FALSE(pag.No("tsLista")["visivel"].get<bool>());

  for (uint64_t perdida : {uint64_t(0), pag.v + 100}) {
    auto r = c.Get("/api/estado", {{"Cookie", cookie}, {"X-VX-Versao", std::to_string(perdida)}});
    json e = json::parse(r->body)["estado"];
    EXPECT_TRUE(e["completo"].get<bool>()) << perdida;
    EXPECT_EQ(e["nos"].size(), pag.nos.size());
  }
}

// The window strip and the menu as a user meets them: entries in the order of their levels; tabs in
// the order the screens were opened, whichever is in front; a window without a caption named by
// its menu entry; a window closed by its tab opens again; a screen that fails to open, or whose
// package is missing, says so once.
TEST_F(HostWeb, JanelasMenuEErros) {
  auto c = Cliente();
  auto [cookie, token] = Entra(c, kSenha);
  ASSERT_FALSE(cookie.empty());
  json menu = json::parse(c.Get("/api/menu", {{"Cookie", cookie}})->body);
  ASSERT_EQ(menu.size(), 2u);
  std::vector<std::string> niveis;
  for (auto& f : menu[1]["filhos"]) niveis.push_back(f["nivel"]);
  EXPECT_EQ(niveis, (std::vector<std::string>{"21", "22", "23", "24"}));

  TNavegacaoTeste nav{c, cookie, token, {}};
  TPaginaTeste& pag = nav.pag;
  auto Evento = [&](const json& ev) { nav.Evento(ev); };
  auto Responde = [&] { nav.Responde(); };
  auto Titulos = [&] {
    std::vector<std::string> t;
    for (auto& j : pag.geral["janelas"]) t.push_back(j["titulo"]);
    return t;
  };
  Evento({{"tipo", "menu"}, {"nivel", "11"}});
  Evento({{"tipo", "menu"}, {"nivel", "24"}});
  Evento({{"tipo", "menu"}, {"nivel", "21"}});
  ASSERT_TRUE(pag.geral["dialogo"].is_null()) << pag.geral.dump();
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"11 - Cores", "Sem título", "Alteração de Senha"}));
  Evento({{"tipo", "ativar"}, {"alvo", pag.geral["janelas"][0]["id"]}});
  EXPECT_EQ(pag.geral["ativa"], pag.geral["janelas"][0]["id"]);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"11 - Cores", "Sem título", "Alteração de Senha"}));

  // The password window closed by its tab, and opened again.
  Evento({{"tipo", "fechar"}, {"alvo", pag.geral["janelas"][2]["id"]}});
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"11 - Cores", "Sem título"}));
  Evento({{"tipo", "menu"}, {"nivel", "21"}});
  EXPECT_TRUE(pag.geral["dialogo"].is_null()) << pag.geral["dialogo"].dump();
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"11 - Cores", "Sem título", "Alteração de Senha"}));

  for (const char* nivel : {"22", "23"}) {
    Evento({{"tipo", "menu"}, {"nivel", nivel}});
    ASSERT_TRUE(pag.geral["dialogo"].is_object()) << nivel;
    const std::string texto = pag.geral["dialogo"]["texto"];
    EXPECT_NE(texto.find(std::string(nivel) == "22" ? "Não foi possível carregar Tela!" : "arquivo não encontrado"),
              std::string::npos)
        << texto;
    Responde();
    EXPECT_TRUE(pag.geral["dialogo"].is_null()) << nivel << ": " << pag.geral["dialogo"].dump();
  }
  EXPECT_EQ(Titulos().size(), 3u);
}

// A file dialog is an upload: the page sends the file's bytes, the host keeps them in the session's
// own folder and the screen opens that copy. The page cannot name a path of the server, nor send a
// file nobody asked for; the folder goes with the session.
TEST_F(HostWeb, ArquivoEnviadoPeloNavegador) {
  auto c = Cliente();
  auto [cookie, token] = Entra(c, kSenha);
  ASSERT_FALSE(cookie.empty());
  TNavegacaoTeste nav{c, cookie, token, {}};
  TPaginaTeste& pag = nav.pag;
  auto Envia = [&](const std::string& nome, const std::string& bytes) {
    return c.Post("/api/envio",
                  {{"Cookie", cookie}, {"X-VX-Token", token}, {"X-VX-Versao", std::to_string(pag.v)}, {"X-VX-Nome", nome}},
                  bytes, "application/octet-stream");
  };
  auto Titulo = [&] { return pag.geral["janelas"][0]["titulo"].get<std::string>(); };

  auto r = Envia("a.png", "x");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 409) << r->body;

  nav.Evento({{"tipo", "menu"}, {"nivel", "24"}});
  nav.Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnAnexar")}});
  ASSERT_TRUE(pag.geral["dialogo"].is_object());
  EXPECT_EQ(pag.geral["dialogo"]["tipo"], "arquivo");
  EXPECT_EQ(pag.geral["dialogo"]["titulo"], "Anexar imagem");
  EXPECT_EQ(pag.geral["dialogo"]["aceita"], ".jpg,.png,.bmp");
  // An OK through the ordinary answer, naming a path, opens nothing.
  nav.Posta("/api/resposta", json({{"botao", "mbOK"}, {"ok", true}, {"valor", "/etc/passwd"}}));
  EXPECT_TRUE(pag.geral["dialogo"].is_null());
  EXPECT_NE(Titulo().find("cancelado"), std::string::npos) << Titulo();

  nav.Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnAnexar")}});
  const std::string bytes("PNG\0\x01\xff" "fim", 9);
  r = Envia("..%2F..%2Ffot%C3%B3%20de%20teste.png", bytes);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << r->body;
  pag.Aplica(json::parse(r->body)["estado"]);
  EXPECT_TRUE(pag.geral["dialogo"].is_null());
  const std::string titulo = Titulo();
  const size_t fim = titulo.rfind(' ');
  ASSERT_NE(fim, std::string::npos) << titulo;
  const std::string caminho = titulo.substr(titulo.find('/'), fim - titulo.find('/'));
  EXPECT_EQ(titulo.substr(fim + 1), "9");
  EXPECT_EQ(std::filesystem::path(caminho).filename(), "fot_ de teste.png");
  vcl::String lido;
  ASSERT_TRUE(vcl::TryReadFileBytes(caminho, lido));
  EXPECT_EQ(std::string(lido), bytes);
  r = Envia("b.png", "y");
  EXPECT_EQ(r->status, 409);

  nav.Posta("/api/sair", json::object());
  EXPECT_FALSE(std::filesystem::exists(caminho));
}

// A multi-select file dialog takes the files of one pick in order, each an upload of its own, and
// opens all of them; it takes nothing beyond the pick, and a single-file dialog takes picks of one.
TEST_F(HostWeb, VariosArquivosNumaEscolha) {
  auto c = Cliente();
  auto [cookie, token] = Entra(c, kSenha);
  ASSERT_FALSE(cookie.empty());
  TNavegacaoTeste nav{c, cookie, token, {}};
  TPaginaTeste& pag = nav.pag;
  auto Envia = [&](const std::string& nome, const std::string& bytes, const std::string& parte) {
    httplib::Headers h{{"Cookie", cookie}, {"X-VX-Token", token}, {"X-VX-Versao", std::to_string(pag.v)},
                       {"X-VX-Nome", nome}};
    if (!parte.empty()) h.emplace("X-VX-Parte", parte);
    auto r = c.Post("/api/envio", h, bytes, "application/octet-stream");
    if (r && r->status == 200) pag.Aplica(json::parse(r->body)["estado"]);
    return r ? r->status : 0;
  };
  auto Titulo = [&] { return pag.geral["janelas"][0]["titulo"].get<std::string>(); };

  nav.Evento({{"tipo", "menu"}, {"nivel", "24"}});
  // A single-file dialog refuses a pick of two.
  nav.Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnAnexar")}});
  ASSERT_TRUE(pag.geral["dialogo"].is_object());
  EXPECT_EQ(pag.geral["dialogo"]["varios"], false);
  EXPECT_EQ(Envia("a.png", "a", "1/2"), 409);
  EXPECT_EQ(Envia("a.png", "a", "1/1"), 200);
  EXPECT_TRUE(pag.geral["dialogo"].is_null());

  nav.Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnAnexarVarios")}});
  ASSERT_TRUE(pag.geral["dialogo"].is_object());
  EXPECT_EQ(pag.geral["dialogo"]["varios"], true);
  EXPECT_EQ(pag.geral["dialogo"]["titulo"], "Anexar documentos");
  const std::pair<std::string, int> errados[] = {{"2/2", 409}, {"0/2", 409}, {"3/2", 409}, {"x/2", 400},
                                                 {"1/", 400},  {"1-2", 400}, {"1/101", 413}};
  for (const auto& [parte, status] : errados) EXPECT_EQ(Envia("a.pdf", "a", parte), status) << parte;
  // An unfinished pick is replaced by a new one.
  EXPECT_EQ(Envia("velho.pdf", "velho", "1/3"), 200);
  EXPECT_EQ(Envia("contrato.pdf", "%PDF", "1/2"), 200);
  EXPECT_TRUE(pag.geral["dialogo"].is_object());
  EXPECT_EQ(Envia("ficha.doc", "ficha!", "2/3"), 409);
  EXPECT_EQ(Envia("ficha.doc", "ficha!", "2/2"), 200);
  EXPECT_TRUE(pag.geral["dialogo"].is_null());
  const std::vector<vcl::String> vistos = vcl::SplitString(Titulo(), "|");
  ASSERT_EQ(vistos.size(), 2u) << Titulo();
  std::vector<std::string> caminhos;
  for (const vcl::String& v : vistos) caminhos.push_back(v.substr(0, v.rfind(' ')));
  EXPECT_EQ(vistos[0].substr(vistos[0].rfind(' ') + 1), "4");
  EXPECT_EQ(std::filesystem::path(caminhos[0]).filename(), "contrato.pdf");
  EXPECT_EQ(std::filesystem::path(caminhos[1]).filename(), "ficha.doc");
  vcl::String lido;
  ASSERT_TRUE(vcl::TryReadFileBytes(caminhos[1], lido));
  EXPECT_EQ(std::string(lido), "ficha!");
  // Only the pick's own files stay in the session's folder.
  size_t guardados = 0;
  for (auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(caminhos[0]).parent_path().parent_path()))
    guardados += e.is_regular_file();
  EXPECT_EQ(guardados, 3u);  // the single dialog's a.png and the pick of two
  // Nothing beyond what was asked.
  for (const char* parte : {"", "1/1", "1/2", "3/2"}) EXPECT_EQ(Envia("mais.pdf", "m", parte), 409) << parte;

  // Cancelled: the screen gets no file.
  nav.Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnAnexarVarios")}});
  EXPECT_EQ(Envia("meio.pdf", "m", "1/2"), 200);
  nav.Posta("/api/resposta", json({{"botao", "mbCancel"}, {"ok", false}, {"valor", ""}}));
  EXPECT_TRUE(pag.geral["dialogo"].is_null());
  EXPECT_EQ(Titulo(), "cancelado");
}

// What a screen saves or opens for the user reaches the browser as a download of that session.
TEST_F(HostWeb, ArquivoSalvoOuAbertoViraDownload) {
  auto c = Cliente();
  auto [cookie, token] = Entra(c, kSenha);
  ASSERT_FALSE(cookie.empty());
  TNavegacaoTeste nav{c, cookie, token, {}};
  TPaginaTeste& pag = nav.pag;
  auto Baixa = [&] {
    auto r = c.Get("/api/arquivo", {{"Cookie", cookie}});
    return r ? std::make_pair(r->status, r->body) : std::make_pair(0, std::string());
  };
  EXPECT_EQ(Baixa().first, 404);
  nav.Evento({{"tipo", "menu"}, {"nivel", "24"}});
  nav.Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnSalvar")}});
  EXPECT_TRUE(pag.geral["dialogo"].is_null()) << pag.geral["dialogo"].dump();
  ASSERT_TRUE(pag.geral["arquivo"].is_object());
  EXPECT_EQ(pag.geral["arquivo"]["n"], 1);
  EXPECT_EQ(pag.geral["arquivo"]["nome"], "Relatorio de vendas.pdf");
  EXPECT_EQ(Baixa(), std::make_pair(200, std::string("%PDF-teste")));

  vcl::WriteFileBytes(dir_ + "/nota.xml", "<nfe/>", true);
  nav.Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnAbrir")}});
  EXPECT_EQ(pag.geral["arquivo"]["n"], 2);
  EXPECT_EQ(pag.geral["arquivo"]["nome"], "nota.xml");
  EXPECT_EQ(Baixa(), std::make_pair(200, std::string("<nfe/>")));
}

TEST(HostWebEnvio, NomeDoArquivoEnviado) {
  const std::pair<std::string, std::string> casos[] = {
      {"foto.jpg", "foto.jpg"},
      {"..%2F..%2Fetc%2Fpasswd", "passwd"},
      {"C%3A%5CUsers%5Cana%5Cnota%20fiscal.xml", "nota fiscal.xml"},
      {"a%00b;rm -rf.txt", "a_b_rm -rf.txt"},
      {"%2E%2E", "arquivo"},
      {"..hidden", "hidden"},
      {"", "arquivo"},
      {"Cor%C3%A7%C3%A3o.png", "Cor__o.png"},
      {"%zz.txt", "_zz.txt"},
      {std::string(200, 'a') + ".pdf", std::string(116, 'a') + ".pdf"},
  };
  for (const auto& [enviado, esperado] : casos) EXPECT_EQ(NomeEnviado(enviado), esperado) << enviado;
}

// Requests the HTTP side refuses before any handler runs: too many or too big headers, bodies over
// 1 MiB (chunked or not; 16 MiB for a file upload), codings and versions it does not speak.
TEST_F(HostWeb, LimitesDoPedido) {
  const std::string inicio = "POST /api/evento HTTP/1.1\r\nHost: " + Host() + "\r\n";
  std::string muitos = "GET / HTTP/1.1\r\nHost: " + Host() + "\r\n";
  for (int i = 0; i < 70; ++i) muitos += "X-H" + std::to_string(i) + ": v\r\n";
  std::string grande = "GET / HTTP/1.1\r\nHost: " + Host() + "\r\nX-Grande: " + std::string(20000, 'a') + "\r\n\r\n";
  // A chunked body one byte over the limit, in chunks of 64 KiB.
  std::string chunked = inicio + "Transfer-Encoding: chunked\r\n\r\n";
  size_t resta = (1 << 20) + 1;
  while (resta) {
    const size_t n = std::min<size_t>(resta, 65536);
    std::ostringstream h;
    h << std::hex << n;
    chunked += h.str() + "\r\n" + std::string(n, 'x') + "\r\n";
    resta -= n;
  }
  chunked += "0\r\n\r\n";
  struct Caso {
    const char* nome;
    std::string pedido;
    int status;
  };
  const Caso casos[] = {
      {"70 cabeçalhos", muitos + "\r\n", 431},
      {"cabeçalho de 20 KiB", grande, 431},
      {"Content-Length acima de 1 MiB", inicio + "Content-Length: 2000000\r\n\r\n", 413},
      {"chunked acima de 1 MiB", chunked, 413},
      {"envio de arquivo de 2 MiB chega ao manipulador",
       "POST /api/envio HTTP/1.1\r\nHost: " + Host() + "\r\nConnection: close\r\nContent-Length: 2097152\r\n\r\n" +
           std::string(2097152, 'x'),
       401},
      {"envio de arquivo acima de 16 MiB", "POST /api/envio HTTP/1.1\r\nHost: " + Host() + "\r\nContent-Length: 16777217\r\n\r\n",
       413},
      {"chunked pequeno chega ao manipulador", inicio + "Connection: close\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n{\"a\":\r\n2\r\n1}\r\n0\r\n\r\n", 401},
      {"codificação desconhecida", inicio + "Transfer-Encoding: gzip\r\n\r\n", 501},
      {"Content-Length e chunked juntos", inicio + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
      {"Content-Length malformado", inicio + "Content-Length: 1e3\r\n\r\n", 400},
      {"HTTP/2.0", "GET / HTTP/2.0\r\nHost: " + Host() + "\r\n\r\n", 505},
      {"sem Host", "GET / HTTP/1.1\r\n\r\n", 400},
      {"linha dobrada", "GET / HTTP/1.1\r\nHost: " + Host() + "\r\nX-A: 1\r\n  2\r\n\r\n", 400},
  };
  for (const Caso& c : casos) EXPECT_EQ(Status(Pede(c.pedido)), c.status) << c.nome;
  EXPECT_EQ(servidor_->Sessoes(), 0);
}

// Slow clients hold no worker: while sockets trickle header lines, others are served; each one
// gets a fixed time for its whole head, however it trickles; and one address holds a bounded
// number of connections.
TEST_F(HostWeb, ClientesLentos) {
  TConfigWeb cfg;
  cfg.Porta = 0;
  cfg.Limites.MaxPorEndereco = 8;
  Reinicia(cfg);
  std::vector<int> lentos;
  for (int i = 0; i < 12; ++i) {
    lentos.push_back(Conecta());
    Envia(lentos.back(), "GET / HTTP/1.1\r\nHost: " + Host() + "\r\n");
  }
  // Beyond the bound the connection is refused at once.
  int recusadas = 0;
  std::vector<pollfd> ps;
  for (int fd : lentos) ps.push_back({fd, POLLIN, 0});
  // Waits by the clock: once one socket is readable poll returns at once, and on a busy machine
  // the server may take a while to refuse the others.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (recusadas < 4 && std::chrono::steady_clock::now() < limite) {
    recusadas = 0;
    poll(ps.data(), ps.size(), 100);
    for (auto& p : ps) recusadas += (p.revents & (POLLIN | POLLHUP)) ? 1 : 0;
    if (recusadas < 4) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(recusadas, 4);
  for (auto& p : ps)
    if (p.revents) {
      std::string r = Le(p.fd, 1000);
      EXPECT_TRUE(r.empty() || Status(r) == 503) << r;
    }
  // Another address is served at once.
  EXPECT_EQ(Status(Pede("GET / HTTP/1.1\r\nHost: " + Host() + "\r\nConnection: close\r\n\r\n", "127.0.0.2")), 200);
  // A header line every 6 s does not keep a head open past its 10 s.
  agora_ += 6000;
  servidor_->Acorda();
  for (int fd : lentos) Envia(fd, "X-Devagar: 1\r\n");
  EXPECT_EQ(Status(Pede("GET / HTTP/1.1\r\nHost: " + Host() + "\r\nConnection: close\r\n\r\n", "127.0.0.2")), 200);
  agora_ += 4001;
  servidor_->Acorda();
  int fechadas = 0;
  for (int fd : lentos) {
    std::string r = Le(fd);
    if (Status(r) == 408) ++fechadas;
    close(fd);
  }
  EXPECT_EQ(fechadas, 8);
}

// Pages answer only under this host's names, and calls that change anything only from its pages:
// another site's page that points its own name at this address gets nothing, first-run page included.
TEST_F(HostWeb, HostEOrigemConferidos) {
  const std::string porta = std::to_string(servidor_->Porta());
  struct Caso {
    std::string host, origem, sitio;
    int status;
  };
  const Caso casos[] = {
      {"127.0.0.1:" + porta, "", "", 200},
      {"localhost:" + porta, "", "", 200},
      {"127.0.0.1", "", "", 403},  // another port
      {"atacante.example:" + porta, "", "", 403},
      {"127.0.0.1:" + porta, "http://atacante.example", "", 403},
      {"127.0.0.1:" + porta, "http://127.0.0.1:" + porta, "", 403},  // same origin: on to the token check
      {"127.0.0.1:" + porta, "", "cross-site", 403},
  };
  for (const Caso& c : casos) {
    std::string pedido = (c.origem.empty() && c.sitio.empty() ? "GET / HTTP/1.1\r\n" : "POST /api/entrar HTTP/1.1\r\n");
    pedido += "Host: " + c.host + "\r\nConnection: close\r\n";
    if (!c.origem.empty()) pedido += "Origin: " + c.origem + "\r\n";
    if (!c.sitio.empty()) pedido += "Sec-Fetch-Site: " + c.sitio + "\r\n";
    pedido += "Content-Length: 2\r\n\r\n{}";
    const std::string r = Pede(pedido);
    EXPECT_EQ(Status(r), c.status) << c.host << " " << c.origem << " " << c.sitio;
    const bool origemRecusada = r.find("origem de outro site") != std::string::npos;
    EXPECT_EQ(origemRecusada, c.origem == "http://atacante.example" || !c.sitio.empty()) << r;
  }

  // The first-run page, even from 127.0.0.1, only under this host's names.
  TConfigWeb cfg;
  cfg.Porta = 0;
  bool definida = false;
  cfg.DefineSenhaMaster = [&](const vcl::String&) -> vcl::String {
    definida = true;
    return vcl::String();
  };
  Reinicia(cfg);
  auto c = Cliente();
  const std::string t = Token(c.Get("/")->body);
  const std::string corpo = json({{"senha", "Nova-1"}, {"confirmacao", "Nova-1"}}).dump();
  const std::string pedido = "POST /api/senha-master HTTP/1.1\r\nHost: atacante.example:" +
                             std::to_string(servidor_->Porta()) + "\r\nX-VX-Token: " + t +
                             "\r\nConnection: close\r\nContent-Length: " + std::to_string(corpo.size()) + "\r\n\r\n" + corpo;
  EXPECT_EQ(Status(Pede(pedido)), 403);
  EXPECT_FALSE(definida);
}

// Wrong logins are counted per user and per address: after five, each further try waits, whatever
// the password, and every refusal is written down (user, address, time; never the password). They
// cost no session: the logged-in user keeps working meanwhile.
TEST_F(HostWeb, EntradasErradasLimitadas) {
  auto c = Cliente();
  auto [cookie, token] = Entra(c, kSenha);
  ASSERT_FALSE(cookie.empty());
  auto Tenta = [&](const std::string& usuario, const std::string& senha) {
    auto r = c.Post("/api/entrar", {{"X-VX-Token", Token(Pagina(c))}}, json({{"usuario", usuario}, {"senha", senha}}).dump(),
                    "application/json");
    return std::make_pair(r->status, r->body);
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Tenta("master", "errada-" + std::to_string(i)).first, 401) << i;
  auto [st, corpo] = Tenta("master", kSenha);
  EXPECT_EQ(st, 429);
  EXPECT_NE(corpo.find("Aguarde 30 segundos"), std::string::npos) << corpo;
  EXPECT_EQ(Tenta("OUTRO", "x").first, 429);  // the address waits too
  EXPECT_EQ(servidor_->Sessoes(), 1);

  // Meanwhile the logged-in session works; a flood from that address is refused without a query.
  std::vector<std::thread> enxurrada;
  std::atomic<int> recusadas{0};
  for (int i = 0; i < 20; ++i)
    enxurrada.emplace_back([&, i] {
      auto ci = Cliente();
      auto pagina = ci.Get("/");
      auto r = ci.Post("/api/entrar", {{"X-VX-Token", Token(pagina->body)}},
                       json({{"usuario", "U" + std::to_string(i)}, {"senha", "x"}}).dump(), "application/json");
      if (r && r->status == 429) ++recusadas;
    });
  auto ev = c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}},
                   json({{"eventos", {{{"tipo", "menu"}, {"nivel", "11"}}}}}).dump(), "application/json");
  for (auto& t : enxurrada) t.join();
  EXPECT_EQ(ev->status, 200);
  EXPECT_EQ(recusadas, 20);

  agora_ += 30001;
  EXPECT_EQ(Tenta("master", kSenha).first, 200);
  EXPECT_EQ(servidor_->Sessoes(), 2);

  std::ifstream f(ArquivoEntradasRecusadas());
  std::string linha, tudo;
  int erradas = 0, bloqueadas = 0;
  while (std::getline(f, linha)) {
    tudo += linha + "\n";
    if (linha.find(";MASTER;127.0.0.1;senha inválida") != std::string::npos) ++erradas;
    if (linha.find(";127.0.0.1;bloqueado") != std::string::npos) ++bloqueadas;
    EXPECT_EQ(linha[2], '/') << linha;  // dd/mm/yyyy hh:mm:ss first
  }
  EXPECT_EQ(erradas, 5) << tudo;
  EXPECT_EQ(bloqueadas, 22) << tudo;
  EXPECT_EQ(tudo.find("errada-"), std::string::npos);
  EXPECT_EQ(tudo.find(kSenha), std::string::npos);
}

// A request of the wrong shape gets a 400 with a short text, never the parser's words; a password
// typed is never sent back.
TEST_F(HostWeb, PedidosMalFormados) {
  auto c = Cliente();
  auto [cookie, token] = Entra(c, kSenha);
  ASSERT_FALSE(cookie.empty());
  const httplib::Headers h{{"Cookie", cookie}, {"X-VX-Token", token}};
  auto r0 = c.Post("/api/evento", h, json({{"eventos", {{{"tipo", "menu"}, {"nivel", "11"}}}}}).dump(), "application/json");
  TPaginaTeste pag;
  pag.Aplica(json::parse(r0->body)["estado"]);
  const std::string edNome = pag.Id("EdNome");
  const std::string edSenha = pag.Id("EdSenha");
  struct Caso {
    const char* rota;
    std::string corpo;
  };
  const Caso casos[] = {
      {"/api/evento", json({{"eventos", {{{"tipo", "texto"}, {"alvo", edNome}, {"valor", 5}}}}}).dump()},
      {"/api/evento", json({{"eventos", {{{"tipo", "tecla"}, {"alvo", edNome}, {"tecla", "a"}}}}}).dump()},
      {"/api/evento", json({{"eventos", {{{"tipo", "aba"}, {"alvo", edNome}, {"indice", 1.5}}}}}).dump()},
      {"/api/evento", json({{"eventos", {{{"tipo", "desconhecido"}, {"alvo", edNome}}}}}).dump()},
      {"/api/evento", json({{"eventos", {{"tipo", "clique"}}}}).dump()},
      {"/api/evento", "{\"eventos\": 1}"},
      {"/api/evento", "não é json"},
      {"/api/resposta", json({{"botao", "mbOK"}, {"ok", "sim"}}).dump()},
      {"/api/resposta", json({{"botao", 1}}).dump()},
  };
  for (const Caso& k : casos) {
    auto r = c.Post(k.rota, h, k.corpo, "application/json");
    EXPECT_EQ(r->status, 400) << k.corpo;
    EXPECT_EQ(json::parse(r->body)["erro"], "Requisição inválida.") << k.corpo;
  }
  auto e = c.Post("/api/entrar", {{"X-VX-Token", Token(Pagina(c))}}, json({{"usuario", 5}, {"senha", "x"}}).dump(),
                  "application/json");
  EXPECT_EQ(e->status, 400);
  EXPECT_EQ(json::parse(e->body)["erro"], "Requisição inválida.");
  // Nothing reached the screen: no dialog with a parser's message.
  auto est = c.Get("/api/estado", h);
  EXPECT_TRUE(json::parse(est->body)["estado"]["geral"]["dialogo"].is_null());

  auto r = c.Post("/api/evento", h, json({{"eventos", {{{"tipo", "texto"}, {"alvo", edSenha}, {"valor", "segredo-9"}}}}}).dump(),
                  "application/json");
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body.find("segredo-9"), std::string::npos);
  pag.Aplica(json::parse(r->body)["estado"]);
  EXPECT_TRUE(pag.No("EdSenha")["preenchido"].get<bool>());
  EXPECT_EQ(pag.No("EdSenha")["texto"], "");
}

// A cap on the sessions open at once; a second host on a port in use does not start.
TEST_F(HostWeb, LimiteDeSessoesEPortaEmUso) {
  TConfigWeb cfg;
  cfg.Porta = 0;
  cfg.MaxSessoes = 2;
  Reinicia(cfg);
  auto c = Cliente();
  EXPECT_FALSE(Entra(c, kSenha).first.empty());
  EXPECT_FALSE(Entra(c, kSenha).first.empty());
  int status = 0;
  EXPECT_TRUE(Entra(c, kSenha, &status).first.empty());
  EXPECT_EQ(status, 503);

  TConfigWeb outro;
  outro.Porta = servidor_->Porta();
  TServidorWeb segundo(outro);
  try {
    segundo.Inicia();
    ADD_FAILURE() << "a segunda instância abriu a porta";
  } catch (const vcl::Exception& e) {
    EXPECT_NE(String(e.what()).find("já está em uso"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Status(Pede("GET / HTTP/1.1\r\nHost: " + Host() + "\r\nConnection: close\r\n\r\n")), 200);
}

// The embedded database is shared: while the host serves a logged-in user, the host's own
// commands and isql-fb (with the installation's FIREBIRD folder) open it too. A program that holds
// the file for itself alone gets the host a message of its own, not one about VX.INI.
TEST_F(HostWeb, BancoCompartilhadoEntreProgramas) {
  const std::string quelvo = vcl::ExtractFilePath(vcl::ExeName()) + "quelvo";
  ASSERT_TRUE(vcl::FileExists(quelvo));
  servidor_.reset();
  {
    std::ofstream ini(dir_ + "/VX.INI", std::ios::app);
    ini << "\n[Web]\nporta=0\n";
  }
  const std::vector<std::string> ambiente{"VX_HOME=" + dir_};
  {
    TProcesso host({quelvo}, ambiente);
    const std::string inicio = host.LeAte("(Ctrl+C encerra.)");
    const size_t p = inicio.find("http://127.0.0.1:");
    ASSERT_NE(p, std::string::npos) << inicio;
    httplib::Client c("127.0.0.1", std::atoi(inicio.c_str() + p + 17));
    c.set_connection_timeout(10, 0);
    c.set_read_timeout(60, 0);
    auto pagina = c.Get("/");
    ASSERT_TRUE(pagina);
    auto ok = c.Post("/api/entrar", {{"X-VX-Token", Token(pagina->body)}},
                     json({{"usuario", "master"}, {"senha", kSenha}}).dump(), "application/json");
    ASSERT_EQ(ok->status, 200) << ok->body;

    std::string saida;
    TProcesso empresas({quelvo, "empresas"}, ambiente);
    EXPECT_EQ(empresas.Fim(saida), 0) << saida;
    EXPECT_NE(saida.find("_001  Tecelagem Modelo"), std::string::npos) << saida;

    if (access("/usr/bin/isql-fb", X_OK) == 0) {
      const std::string sql = dir_ + "/conta.sql";
      vcl::WriteFileBytes(sql, "SELECT COUNT(*) AS EMPRESAS FROM EMPRESA;\n", false);
      TProcesso isql({"/usr/bin/isql-fb", "-user", "SYSDBA", "-i", sql, dir_ + "/QUELVO.FDB"},
                     {"FIREBIRD=" + dir_ + "/firebird"});
      saida.clear();
      EXPECT_EQ(isql.Fim(saida), 0) << saida;
      EXPECT_NE(saida.find("EMPRESAS"), std::string::npos) << saida;
    }
  }
  // This test program opens the file its own way, for itself alone.
  vcl::TDbConnectParams p = modelo_->Params();
  p.Database = dir_ + "/QUELVO.FDB";
  auto con = vcl::CreateDbConnection("FB");
  con->Open(p);
  std::string saida;
  TProcesso empresas({quelvo, "empresas"}, ambiente);
  EXPECT_EQ(empresas.Fim(saida), 3) << saida;
  EXPECT_NE(saida.find("está aberto com exclusividade por outro programa"), std::string::npos) << saida;
  EXPECT_EQ(saida.find("VX.INI incorreto"), std::string::npos) << saida;
  con->Close();
}

// SIGTERM ends the host as a logout ends each session: with one user holding every screen of the
// packages an installation holds open and another altering a partner, the host frees them all,
// closes the connections and leaves with code 0.
TEST_F(HostWeb, SigtermEncerraSessoesComTodasAsTelasAbertas) {
  const std::string quelvo = vcl::ExtractFilePath(vcl::ExeName()) + "quelvo";
  ASSERT_TRUE(vcl::FileExists(quelvo));
  servidor_.reset();
  std::vector<std::string> pacotes, niveis;
  {
    vcl::TDbConnectParams p = modelo_->Params();
    p.Database = dir_ + "/QUELVO.FDB";
    auto con = vcl::CreateDbConnection("FB");
    con->Open(p);
    for (const auto& i : Funcoes::InstalaPacotes(*con)) pacotes.push_back(i.Nome);  // as "quelvo init" does
    ASSERT_NE(std::find(pacotes.begin(), pacotes.end(), "modMasterData"), pacotes.end());
    con->ExecuteDirect("INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO) VALUES ('00001', 'CLIENTE UM', '2', 'S')");
    auto cur = con->Prepare("SELECT NIVEL, NOME_BPL FROM ACESSO_MENU WHERE ATIVO = 'Sim' AND NOME_FORM <> '' "
                            "ORDER BY NIVEL")->Open();
    std::vector<vcl::Variant> r;
    while (cur->Fetch(r))
      if (std::find(pacotes.begin(), pacotes.end(), r[1].AsString()) != pacotes.end()) niveis.push_back(r[0].AsString());
    con->DefaultTransaction().Commit();
    con->Close();
  }
  ASSERT_GT(niveis.size(), 60u);
  {
    std::ofstream ini(dir_ + "/VX.INI", std::ios::app);
    ini << "\n[Web]\nporta=0\n";
  }
  TProcesso host({quelvo}, {"VX_HOME=" + dir_});
  const std::string inicio = host.LeAte("(Ctrl+C encerra.)");
  const size_t p = inicio.find("http://127.0.0.1:");
  ASSERT_NE(p, std::string::npos) << inicio;
  httplib::Client c("127.0.0.1", std::atoi(inicio.c_str() + p + 17));
  c.set_connection_timeout(10, 0);
  c.set_read_timeout(60, 0);
  auto [cookieA, tokenA] = Entra(c, kSenha);
  auto [cookieB, tokenB] = Entra(c, kSenha);
  ASSERT_FALSE(cookieA.empty());
  ASSERT_FALSE(cookieB.empty());
  TNavegacaoTeste a{c, cookieA, tokenA, {}}, b{c, cookieB, tokenB, {}};
  for (const std::string& nivel : niveis) {
    SCOPED_TRACE(nivel);
    a.Evento({{"tipo", "menu"}, {"nivel", nivel}});
    // A message is answered and a modal form closed, so that the next entry opens; the screens stay.
    for (int i = 0; i < 5 && (a.pag.geral["dialogo"].is_object() || !a.pag.geral["modais"].empty()); ++i) {
      if (a.pag.geral["dialogo"].is_object()) a.Responde();
      else a.Evento({{"tipo", "fechar"}, {"alvo", a.pag.geral["modais"].back()}});
    }
  }
  EXPECT_GT(a.pag.geral["janelas"].size(), 50u);
  b.Evento({{"tipo", "menu"}, {"nivel", "1101"}});
  ASSERT_FALSE(b.pag.Id("BtnAltera").empty());
  b.Evento({{"tipo", "clique"}, {"alvo", b.pag.Id("BtnAltera")}});
  EXPECT_TRUE(b.pag.No("PainelConfirma").value("visivel", false)) << b.pag.No("PainelConfirma").dump();

  kill(host.pid, SIGTERM);
  std::string saida = inicio;
  EXPECT_EQ(host.Fim(saida), 0) << saida;
  EXPECT_NE(saida.find("Encerrando..."), std::string::npos) << saida;
  EXPECT_EQ(saida.find("Erro"), std::string::npos) << saida;
}

// The whole road in headless Chromium: log in, open the screen from the menu, type, confirm the
// dialog, see the new row; a second browser at the same time neither sees nor waits for the first
// one's dialog. Screenshots go to the build folder's "artefatos".
namespace {

// Runs a browser test script (node, headless Chromium through chromedriver on a free port) against
// the host at `url`; its exit code and what it wrote. Skips when Chromium, chromedriver or node is
// missing (the returned code is then -1).
int RodaNoNavegador(const std::string& script, const std::string& url, int limiteS, std::string& saida) {
  saida.clear();
  if (access("/usr/bin/chromium", X_OK) != 0 || access("/usr/bin/chromedriver", X_OK) != 0 ||
      std::system("node --version > /dev/null 2>&1") != 0)
    return -1;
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
  if (porta <= 0) {
    saida = "sem porta livre para o chromedriver";
    return 1;
  }
  pid_t driver = fork();
  if (driver == 0) {
    const std::string p = "--port=" + std::to_string(porta);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl("/usr/bin/chromedriver", "chromedriver", p.c_str(), "--allowed-ips=127.0.0.1", (char*)nullptr);
    _exit(127);
  }
  struct Fim {
    pid_t pid;
    ~Fim() {
      kill(pid, SIGTERM);
      EsperaFilho(pid, 30000);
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
  if (!pronto) {
    saida = "chromedriver não respondeu";
    return 1;
  }
  const std::string cmd = "timeout -k 10 " + std::to_string(limiteS) + " node " + script + " " + url + " " +
                          std::to_string(porta) + " " + VX_ARTEFATOS + " MASTER " + HostWeb::kSenhaTeste + " 2>&1";
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) return 1;
  char buf[512];
  while (fgets(buf, sizeof buf, f)) saida += buf;
  const int rc = pclose(f);
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : 1;
}

}  // namespace

TEST_F(HostWeb, Navegador) {
  std::string saida;
  const int rc = RodaNoNavegador(VX_WEB_TESTE_JS, servidor_->Url(), 300, saida);
  if (rc < 0) GTEST_SKIP() << "chromium, chromedriver ou node ausente";
  EXPECT_EQ(rc, 0) << saida;
  EXPECT_NE(saida.find("ok"), std::string::npos) << saida;
  EXPECT_TRUE(std::filesystem::exists(std::string(VX_ARTEFATOS) + "/webhost-navegador.png"));
  EXPECT_EQ(servidor_->Sessoes(), 1);  // A left; B stays until it expires
}

// A package's screens in the browser host: the package's data seeded as the installer does (after
// modUsers, whose data hold the company parameters), each screen opened from its menu entry (level,
// form name), then closed.
class HostWebPacote : public HostWeb {
protected:
  void AbreTelasDoMenu(const std::string& pacote, const std::vector<std::pair<std::string, std::string>>& telas) {
    const std::string so = std::string(vcl::ExtractFilePath(vcl::ExeName())) + pacote + ".so";
    ASSERT_TRUE(std::filesystem::exists(so)) << so;
    {
      vcl::TDbConnectParams p = modelo_->Params();
      p.Database = dir_ + "/QUELVO.FDB";
      auto con = vcl::CreateDbConnection("FB");
      con->Open(p);
      Funcoes::InstalaPacote(*con, "modUsers");  // the parameter catalogue screens read
      Funcoes::InstalaPacote(*con, pacote);
      con->Close();
    }
    auto c = Cliente();
    auto [cookie, token] = Entra(c, kSenha);
    ASSERT_FALSE(cookie.empty());
    TPaginaTeste pag;
    for (const auto& [nivel, nome] : telas) {
      SCOPED_TRACE(nivel);
      const std::string abre = json({{"eventos", {{{"tipo", "menu"}, {"nivel", nivel}}}}}).dump();
      auto r = c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}}, abre, "application/json");
      ASSERT_EQ(r->status, 200);
      pag.Aplica(json::parse(r->body)["estado"]);
      ASSERT_EQ(pag.geral["janelas"].size(), 1u) << r->body.substr(0, 600);
      EXPECT_EQ(pag.nos[pag.geral["tela"].get<std::string>()]["nome"], nome);
      const std::string fecha =
          json({{"eventos", {{{"tipo", "fechar"}, {"alvo", pag.geral["janelas"][0]["id"]}}}}}).dump();
      pag.Aplica(json::parse(
          c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}}, fecha, "application/json")->body)["estado"]);
      EXPECT_TRUE(pag.geral["janelas"].empty());
    }
  }
};

TEST_F(HostWebPacote, CadastrosDoPacoteAbremPeloMenu) {
  AbreTelasDoMenu("modMasterData",
                  {{"1701", "fmBanco"},   {"1702", "fmTamanho"}, {"1703", "fmSituacaoCliente"}, {"1704", "fmGrupoCor"},
                   {"1705", "fmTurno"},   {"1706", "fmCadCaixa"}, {"1707", "fmUnidade"},        {"1708", "fmCadGrupoCli"},
                   {"1709", "FmMotivo"},  {"1710", "FmMedidas"},  {"1711", "fmCadSped"},        {"1712", "FmTipoFiscal"},
                   {"1713", "fmAtividade"}, {"1714", "fmLocal"},    {"1715", "fmVeiculo"},        {"1716", "fmMoeda"},
                   {"1301", "fmTabUf"},   {"1302", "FmCadRegiao"}, {"1303", "FmCadPais"}, {"1304", "fmCadCidade"},
                   {"1401", "fmCadConta"},  {"1402", "fmCarteira"}, {"1403", "fmTabPrz"}, {"1404", "fmCadCondiPagto"},
                   {"1501", "fmEmpresa"},     {"1717", "fmCadArqLocal"}, {"1718", "fmPesquisa"},
                   {"1719", "FmCertificados"}, {"1720", "fmCadInstrucao"}, {"1721", "fmTipoOP"},
                   {"1722", "fmFluxo"},
                   {"1101", "FmEntidade"}, {"1102", "fmContatoMov"}, {"1103", "fmTransporte"},
                   {"1104", "fmRepresentante"}, {"1201", "fmCep"}});
}

TEST_F(HostWebPacote, ProdutosAbremPeloMenu) {
  AbreTelasDoMenu("modCatalog",
                  {{"2001", "fmColecao"}, {"2002", "fmLinha"}, {"2003", "fmQualidade"}, {"2004", "fmCadFaixaPreco"},
                   {"2005", "fmGrupo"},   {"2006", "FmCadStatus"}, {"2007", "fmMarca"}, {"2008", "fmFamiliaProd"},
                   {"2009", "FmCadEtiqueta"}, {"2101", "fmProdutoCod"}, {"2102", "FmAlteraCor"}, {"2103", "fmCor"},
                   {"2104", "fmFaixasProdutos"}, {"2105", "fmRelCodBar"}, {"2106", "fmBarProduto"},
                   {"2107", "fmProdOrdem"}, {"2108", "fmSPProduto"}, {"2501", "FmCadConsumo"}, {"2502", "fmCadEstCor"},
                   {"2503", "FmCadMedidas"}, {"2504", "FmContrAmostra"}, {"2130", "fmCadEstampa"}, {"2131", "fmQuadro"},
                   {"2140", "fmRelCadastro"}});
}

TEST_F(HostWebPacote, MateriaisAbremPeloMenu) {
  AbreTelasDoMenu("modSupplies", {{"3101", "fmMateriais"},
                                  {"3102", "fmTabBai"},
                                  {"3103", "fmDeposito"},
                                  {"3104", "fmGrupoMat"},
                                  {"3105", "fmsubgrupo_ma"},
                                  {"3106", "fmCentroCusto"},
                                  {"3107", "FmMetSubstMat"},
                                  {"3108", "fmCadContraTipo"},
                                  {"3201", "fmRelMatCadastro"},
                                  {"3202", "fmRelCores"},
                                  {"3203", "fmRelTagMat"}});
}

TEST_F(HostWebPacote, ContabilidadeAbrePeloMenu) {
  AbreTelasDoMenu("modLedger", {{"C101", "FmCadContaCont"},
                                {"C102", "FmCadContaNat"},
                                {"C103", "FmCadContaClasse"},
                                {"C201", "fmCadLancCont"},
                                {"C202", "FmCadCentroRateio"},
                                {"C301", "fmRelDRE"},
                                {"C302", "FmRelPlanoCont"},
                                {"C303", "FmRelLancCont"},
                                {"C304", "fmExpCont"},
                                {"C305", "FmRelRatCentro"},
                                {"C306", "FmRelRatClasse"},
                                {"C401", "FmCadPlanoOrca"},
                                {"C501", "fmRelCRDiario"},
                                {"C502", "fmRelCRRazao"},
                                {"C503", "fmRelCPDiario"},
                                {"C504", "fmRelCPRazao"},
                                {"C505", "fmRelDupGeral"}});
}

TEST_F(HostWebPacote, TabelasFiscaisAbremPeloMenu) {
  AbreTelasDoMenu("modBilling", {{"5101", "fmNatureza"}, {"5102", "fmClaFis"}, {"5103", "fmClaTrib"},
                                 {"5201", "fmFatPedido"}, {"5204", "fmFatDevolucao"},
                                 {"5205", "FmRelBloqueto"}});
}

// The installed packages' screens in Chromium: the banks' search window by mouse and by keyboard,
// a CNPJ typed into the partner register; with VX_TELAS_LEIAUTE=1 also every screen checked for
// overlapping controls or cut captions and values (the faults go to the artefacts'
// "leiaute-telas.txt").
TEST_F(HostWebPacote, TelasNoNavegador) {
  {
    vcl::TDbConnectParams p = modelo_->Params();
    p.Database = dir_ + "/QUELVO.FDB";
    auto con = vcl::CreateDbConnection("FB");
    con->Open(p);
    for (const char* pacote : {"modUsers", "modMasterData", "modCatalog", "modSupplies", "modBilling", "modSales",
                                "modReceivables", "modLedger"})
      Funcoes::InstalaPacote(*con, pacote);
    for (const char* b : {"('001', 'BANCO DO BRASIL')", "('341', 'ITAU UNIBANCO')", "('237', 'BRADESCO')"})
      con->ExecuteDirect(std::string("INSERT INTO CADBAN_001 (BANCO, NOME_BANCO) VALUES ") + b);
    con->DefaultTransaction().Commit();
    con->Close();
  }
  std::string saida;
  const int rc = RodaNoNavegador(VX_WEB_TESTE_TELAS_JS, servidor_->Url(), 1200, saida);
  if (rc < 0) GTEST_SKIP() << "chromium, chromedriver ou node ausente";
  EXPECT_EQ(rc, 0) << saida;
  EXPECT_NE(saida.find("ok "), std::string::npos) << saida;
}

TEST_F(HostWebPacote, LiberacaoDePedidosAbrePeloMenu) {
  AbreTelasDoMenu("modSales", {{"4301", "fmLiberaPed"}, {"4302", "fmLiberaPedFinan"}});
}

TEST_F(HostWebPacote, FaturamentoDeFALAbrePeloMenu) { AbreTelasDoMenu("modBilling", {{"5210", "fmFatTngCobDev"}}); }

TEST_F(HostWebPacote, CobrancaEDevolucaoAbrePeloMenu) {
  AbreTelasDoMenu("modBilling", {{"5211", "fmFatMetCobDev"}, {"5212", "fmFatMalharia"}});
}

TEST_F(HostWebPacote, GnreAbrePeloMenu) { AbreTelasDoMenu("modBilling", {{"5209", "fmFatGNRE"}}); }

TEST_F(HostWebPacote, PrecosEComissoesAbremPeloMenu) {
  AbreTelasDoMenu("modSales", {{"4401", "fmVenTabPreco"},
                               {"4402", "fmVenTabPrecoS"},
                               {"4403", "fmVenTabPrecoCor"},
                               {"4404", "fmRelTabPre"},
                               {"4405", "fmCadComissao"},
                               {"4406", "fmValorMoeda"}});
}

TEST_F(HostWebPacote, ReceberAbrePeloMenu) {
  AbreTelasDoMenu("modReceivables",
                  {{"61", "fmReceber"}, {"62", "fmTabSit"}, {"63", "fmMovReceber"}, {"64", "fmRelRepCom"}});
}

// Apurix from the menu on the seeded January 2023: the screen asks company and month, refuses a
// month that is not MMAAAA, runs the program, shows how it ended with the failed checks, and the
// page downloads the file written (only after the screen offered it). Any other program entry
// says it cannot be opened instead of running unseen.
TEST_F(HostWeb, ApurixPeloMenu) {
  {
    auto p = modelo_->Params();
    p.Database = dir_ + "/QUELVO.FDB";
    auto con = vcl::CreateDbConnection(p.DriverID);
    con->Open(p);
    // The parameters the seed sets take the place of the installer's defaults.
    con->ExecuteDirect("DELETE FROM EMP_PARAM WHERE EMPRESA = '001' AND ((TIPO = 'FAT' AND CODIGO = 60) OR "
                       "(TIPO = 'COM' AND CODIGO = 30))");
    for (auto lista : {geradorteste::Cadastros(), geradorteste::Janeiro2023()})
      for (const auto& sql : lista) con->ExecuteDirect(sql);
    // February: a purchase whose supplier is not registered (its 0150 fails the rules).
    con->ExecuteDirect(
        "INSERT INTO NOTA_ENTRA_001 (NOTAFISCAL, SERIE, CREDOR, TIPO, DT_EMISSAO, DT_ENTRADA, NATUREZA, VALOR, "
        "VAL_PRODUTOS, BASE_ICM, VALOR_ICM) VALUES ('5001', '1', '99999', '01', '2023-02-05', '2023-02-06', '2101', "
        "100, 100, 100, 12)");
    con->ExecuteDirect(
        "INSERT INTO NF_ENTRA_ITEN_001 (NUMERO, SERIE, CODCRE, ORDEM, CODIGO, QTDE, VALOR, VALOR_TOT, BASE_ICMS, ICMS, "
        "VAL_ICMS, CLATRIB, ORIGEM, NATUREZA, UNIDADE, TIPO) VALUES ('5001', '1', '99999', 1, 'FIO30', 20, 5, 100, "
        "100, 12, 12, '00', '0', '2101', 'KG', 'M')");
    con->DefaultTransaction().Commit();
    EXPECT_EQ(quelvo::SemeiaMenuApurix(*con).Menus, 2);
    EXPECT_EQ(quelvo::SemeiaMenuApurix(*con).Menus, 0);
    con->ExecuteDirect("INSERT INTO ACESSO_MENU (NIVEL, CAPTION, NOME_BPL, NOME_FORM, ATIVO) "
                       "VALUES ('82', 'Outro', 'Outro.exe', 'TfmOutro', 'Sim')");
    con->DefaultTransaction().Commit();
    con->Close();
  }
  std::filesystem::create_directories(dir_ + "/SPED");
  std::filesystem::copy_file(std::string(VX_APURIX_DADOS) + "/regras_sped.xml", dir_ + "/SPED/regras_sped.xml");

  // The host program itself, as installed: the database it shares with the program it starts.
  const std::string quelvo = vcl::ExtractFilePath(vcl::ExeName()) + "quelvo";
  ASSERT_TRUE(vcl::FileExists(quelvo));
  servidor_.reset();
  {
    std::ofstream ini(dir_ + "/VX.INI", std::ios::app);
    ini << "\n[Web]\nporta=0\n";
  }
  TProcesso host({quelvo}, {"VX_HOME=" + dir_});
  const std::string inicio = host.LeAte("(Ctrl+C encerra.)");
  const size_t porta = inicio.find("http://127.0.0.1:");
  ASSERT_NE(porta, std::string::npos) << inicio;
  httplib::Client c("127.0.0.1", std::atoi(inicio.c_str() + porta + 17));
  c.set_connection_timeout(10, 0);
  c.set_read_timeout(60, 0);
  auto [cookie, token] = Entra(c, kSenha);
  ASSERT_FALSE(cookie.empty());
  json menu = json::parse(c.Get("/api/menu", {{"Cookie", cookie}})->body);
  ASSERT_EQ(menu.back()["nivel"], "8");
  EXPECT_EQ(menu.back()["filhos"][0]["titulo"], "SPED Fiscal (EFD ICMS/IPI)");

  TNavegacaoTeste nav{c, cookie, token, {}};
  TPaginaTeste& pag = nav.pag;
  auto Evento = [&](const json& ev) { nav.Evento(ev); };
  auto Responde = [&] { nav.Responde(); };
  auto Texto = [&](const std::string& nome) { return pag.No(nome).value("texto", ""); };

  Evento({{"tipo", "menu"}, {"nivel", "82"}});
  ASSERT_TRUE(pag.geral["dialogo"].is_object());
  EXPECT_NE(pag.geral["dialogo"]["texto"].get<std::string>().find("\"Outro.exe\" não pode ser aberto"), std::string::npos);
  Responde();

  Evento({{"tipo", "menu"}, {"nivel", "81"}});
  ASSERT_EQ(pag.geral["janelas"].size(), 1u) << pag.geral.dump();
  EXPECT_EQ(pag.geral["janelas"][0]["titulo"], "SPED Fiscal (EFD ICMS/IPI)");
  EXPECT_EQ(pag.No("CbEmpresa")["itens"][0], "001 - TECELAGEM MODELO LTDA");
  EXPECT_EQ(pag.No("BtnBaixar")["habilitado"], false);
  EXPECT_EQ(c.Get("/api/arquivo", {{"Cookie", cookie}})->status, 404);

  for (const char* errado : {"13/2023", "132023", "jan/23"}) {
    Evento({{"tipo", "texto"}, {"alvo", pag.Id("EdMes")}, {"valor", errado}});
    Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnGerar")}});
    ASSERT_TRUE(pag.geral["dialogo"].is_object()) << errado;
    EXPECT_EQ(pag.geral["dialogo"]["texto"], "Informe o mês no formato MMAAAA (por exemplo, 012023).");
    Responde();
  }

  Evento({{"tipo", "texto"}, {"alvo", pag.Id("EdMes")}, {"valor", "012023"}});
  Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnGerar")}});
  const std::string situacao = Texto("lblSituacao");
  ASSERT_EQ(situacao.rfind("Arquivo gerado", 0), 0u) << situacao << "\n" << Texto("MemoResultado");
  EXPECT_EQ(situacao, "Arquivo gerado. Todas as verificações passaram.");
  EXPECT_EQ(Texto("MemoResultado"), "Quelvo ERP: Arquivo Gerado.");
  EXPECT_EQ(pag.No("BtnBaixar")["habilitado"], true);
  EXPECT_TRUE(pag.geral["arquivo"].is_null());

  Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnBaixar")}});
  ASSERT_TRUE(pag.geral["arquivo"].is_object());
  EXPECT_EQ(pag.geral["arquivo"]["n"], 1);
  EXPECT_EQ(pag.geral["arquivo"]["nome"], "SPED_Fiscal_001_012023_0001.txt");
  auto baixado = c.Get("/api/arquivo?n=1", {{"Cookie", cookie}});
  ASSERT_EQ(baixado->status, 200);
  EXPECT_EQ(baixado->get_header_value("Content-Disposition"), "attachment; filename=\"SPED_Fiscal_001_012023_0001.txt\"");
  EXPECT_EQ(baixado->body.rfind("|0000|", 0), 0u);
  EXPECT_NE(baixado->body.find("|C100|"), std::string::npos);
  EXPECT_NE(baixado->body.find("|9999|"), std::string::npos);
  // Without the session, nothing.
  EXPECT_EQ(c.Get("/api/arquivo")->status, 401);

  // Written with failed checks: listed, and the file may still be downloaded.
  Evento({{"tipo", "texto"}, {"alvo", pag.Id("EdMes")}, {"valor", "022023"}});
  Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnGerar")}});
  EXPECT_EQ(Texto("lblSituacao"), "Arquivo gerado, mas algumas verificações falharam.");
  EXPECT_NE(Texto("MemoResultado").find("Registro : 0150"), std::string::npos) << Texto("MemoResultado");
  EXPECT_EQ(pag.No("BtnBaixar")["habilitado"], true);
  Evento({{"tipo", "clique"}, {"alvo", pag.Id("BtnBaixar")}});
  EXPECT_EQ(pag.geral["arquivo"]["n"], 2);
  baixado = c.Get("/api/arquivo?n=2", {{"Cookie", cookie}});
  ASSERT_EQ(baixado->status, 200);
  EXPECT_NE(baixado->body.find("|0000|017|0|01022023|28022023|"), std::string::npos) << baixado->body.substr(0, 80);
}

// With no screen open the page shows the user's most opened entries, counted across sessions;
// before any opening, the first entries of the user's menu.
TEST_F(HostWeb, PaginaInicialMostraAsTelasMaisUsadas) {
  auto c = Cliente();
  auto niveis = [](const json& atalhos) {
    std::vector<std::string> n;
    for (const json& a : atalhos) n.push_back(a["nivel"]);
    return n;
  };
  {
    auto [cookie, token] = Entra(c, kSenha);
    ASSERT_FALSE(cookie.empty());
    TNavegacaoTeste nav{c, cookie, token, {}};
    nav.Carrega();
    ASSERT_TRUE(nav.pag.geral["atalhos"].is_array()) << nav.pag.geral.dump();
    ASSERT_FALSE(nav.pag.geral["atalhos"].empty());
    EXPECT_EQ(nav.pag.geral["atalhos"][0]["nivel"], "11");
    EXPECT_EQ(nav.pag.geral["atalhos"][0]["titulo"], "Cores");
    for (const char* nivel : {"24", "11", "24"}) {
      nav.Evento({{"tipo", "menu"}, {"nivel", nivel}});
      ASSERT_EQ(nav.pag.geral["janelas"].size(), 1u) << nivel;
      EXPECT_FALSE(nav.pag.geral.contains("atalhos") && !nav.pag.geral["atalhos"].is_null());  // a screen is shown
      nav.Evento({{"tipo", "fechar"}, {"alvo", nav.pag.geral["janelas"][0]["id"]}});
    }
    const auto n = niveis(nav.pag.geral["atalhos"]);
    ASSERT_GE(n.size(), 2u);
    EXPECT_EQ((std::vector<std::string>{n[0], n[1]}), (std::vector<std::string>{"24", "11"}));
    EXPECT_EQ(nav.pag.geral["atalhos"][0]["usos"], 2);
    // An inactive entry is never offered.
    EXPECT_EQ(std::count(n.begin(), n.end(), "12"), 0);
  }
  // Another session of that user: the same history.
  auto [cookie, token] = Entra(c, kSenha);
  TNavegacaoTeste nav{c, cookie, token, {}};
  nav.Carrega();
  const auto n = niveis(nav.pag.geral["atalhos"]);
  ASSERT_GE(n.size(), 2u);
  EXPECT_EQ(n[0], "24");
  EXPECT_EQ(n[1], "11");
}

// Two tabs of one session: an event from a page behind the server's state is refused and the page
// gets that state, so that nothing is applied to what the user did not see; its next event is
// taken. A modal form shows over the screen it came from, not over the last one opened, and input
// reaches only the screen shown.
TEST_F(HostWeb, AbasDaSessaoEJanelaSobreSuaTela) {
  auto c = Cliente();
  auto [cookie, token] = Entra(c, kSenha);
  ASSERT_FALSE(cookie.empty());
  TNavegacaoTeste a{c, cookie, token, {}}, b{c, cookie, token, {}};
  a.Carrega();
  a.Evento({{"tipo", "menu"}, {"nivel", "11"}});
  const std::string cores = a.pag.geral["tela"];
  b.Carrega();
  a.Evento({{"tipo", "texto"}, {"alvo", a.pag.Id("EdNome")}, {"valor", "AZUL"}});
  ASSERT_TRUE(a.aceito);
  // B still shows the empty name: its typing is refused, and it now shows "AZUL".
  b.Evento({{"tipo", "texto"}, {"alvo", b.pag.Id("EdNome")}, {"valor", "ROXO"}});
  EXPECT_FALSE(b.aceito);
  EXPECT_EQ(b.pag.No("EdNome")["texto"], "AZUL");
  b.Evento({{"tipo", "texto"}, {"alvo", b.pag.Id("EdNome")}, {"valor", "ROXO"}});
  EXPECT_TRUE(b.aceito);
  EXPECT_EQ(b.pag.No("EdNome")["texto"], "ROXO");
  a.Evento({{"tipo", "clique"}, {"alvo", a.pag.Id("BtnIncluir")}});
  EXPECT_FALSE(a.aceito);
  EXPECT_TRUE(a.pag.geral["dialogo"].is_null());

  // Another screen opened after it; typing into the first one's name does not reach it.
  const std::string nome = a.pag.Id("EdNome");
  a.Evento({{"tipo", "menu"}, {"nivel", "24"}});
  ASSERT_EQ(a.pag.geral["janelas"].size(), 2u);
  EXPECT_NE(a.pag.geral["tela"], cores);
  a.Evento({{"tipo", "texto"}, {"alvo", nome}, {"valor", "VERDE"}});
  a.Evento({{"tipo", "ativar"}, {"alvo", cores}});
  ASSERT_EQ(a.pag.geral["tela"], cores);
  EXPECT_EQ(a.pag.No("EdNome")["texto"], "ROXO");

  // The first screen opens its modal form: it shows over that screen.
  a.Evento({{"tipo", "clique"}, {"alvo", a.pag.Id("BtnModal")}});
  ASSERT_EQ(a.pag.geral["modais"].size(), 1u);
  EXPECT_EQ(a.pag.geral["tela"], cores);
  a.Evento({{"tipo", "texto"}, {"alvo", a.pag.Id("EdModal")}, {"valor", "ok"}});
  a.Evento({{"tipo", "clique"}, {"alvo", a.pag.Id("BtnOkModal")}});
  EXPECT_TRUE(a.pag.geral["modais"].empty());
  EXPECT_EQ(a.pag.geral["tela"], cores);
  EXPECT_EQ(a.pag.No("lblStatus")["texto"], "janela: ok ok");
}

namespace {

// The menu levels of the entries that open a screen of the given packages, in level order.
std::vector<std::string> NiveisDosPacotes(vcl::IDbConnection& con, const std::vector<std::string>& pacotes) {
  std::vector<std::string> niveis;
  auto cur = con.Prepare("SELECT NIVEL, NOME_BPL FROM ACESSO_MENU WHERE ATIVO = 'Sim' AND NOME_FORM <> '' ORDER BY NIVEL")
                 ->Open();
  std::vector<vcl::Variant> r;
  while (cur->Fetch(r))
    if (std::find(pacotes.begin(), pacotes.end(), r[1].AsString()) != pacotes.end()) niveis.push_back(r[0].AsString());
  con.DefaultTransaction().Commit();
  return niveis;
}

// Opens every entry in the session, answering a message and closing a modal form on the way, so
// that the screens stay open.
void AbreTodas(TNavegacaoTeste& n, const std::vector<std::string>& niveis) {
  for (const std::string& nivel : niveis) {
    SCOPED_TRACE(nivel);
    n.Evento({{"tipo", "menu"}, {"nivel", nivel}});
    for (int i = 0; i < 5 && (n.pag.geral["dialogo"].is_object() || !n.pag.geral["modais"].empty()); ++i) {
      if (n.pag.geral["dialogo"].is_object()) n.Responde();
      else n.Evento({{"tipo", "fechar"}, {"alvo", n.pag.geral["modais"].back()}});
    }
  }
}

}  // namespace

// Every screen of every installed package open in one session: leaving, and later the session's
// expiry, free them all without an error, and the host and the other sessions go on.
TEST_F(HostWeb, SairEExpirarComTodasAsTelasAbertas) {
  const std::vector<std::string> pacotes{"modUsers", "modMasterData", "modCatalog", "modSupplies", "modBilling",
                                         "modSales", "modReceivables",
                                         "modLedger", "modPayables", "modTreasury", "modBankCollection"};
  std::vector<std::string> niveis;
  {
    vcl::TDbConnectParams p = modelo_->Params();
    p.Database = dir_ + "/QUELVO.FDB";
    auto con = vcl::CreateDbConnection("FB");
    con->Open(p);
    for (const std::string& pacote : pacotes) Funcoes::InstalaPacote(*con, pacote);
    con->ExecuteDirect("INSERT INTO ENTIDADE_001 (CODCLI, NOME, TIPO, ATIVO) VALUES ('00001', 'CLIENTE UM', '2', 'S')");
    // The invoice issue screen closes at once in a company without its tax regime.
    con->ExecuteDirect("UPDATE EMPRESA SET EMP_REGIME_TRIB = '3'");
    con->DefaultTransaction().Commit();
    niveis = NiveisDosPacotes(*con, pacotes);
    con->Close();
  }
  ASSERT_GT(niveis.size(), 60u);  // the entries that open a screen
  auto c = Cliente();
  testing::internal::CaptureStderr();
  auto [cookieA, tokenA] = Entra(c, kSenha);
  auto [cookieB, tokenB] = Entra(c, kSenha);
  ASSERT_FALSE(cookieA.empty());
  ASSERT_FALSE(cookieB.empty());
  TNavegacaoTeste a{c, cookieA, tokenA, {}}, b{c, cookieB, tokenB, {}};
  AbreTodas(a, niveis);
  EXPECT_EQ(a.pag.geral["janelas"].size(), niveis.size());  // every entry stays open
  // The partner register in the middle of an alteration, the screen whose end once aborted the host.
  b.Evento({{"tipo", "menu"}, {"nivel", "1101"}});
  b.Evento({{"tipo", "clique"}, {"alvo", b.pag.Id("BtnAltera")}});
  a.Evento({{"tipo", "menu"}, {"nivel", "1101"}});
  a.Evento({{"tipo", "clique"}, {"alvo", a.pag.Id("BtnAltera")}});

  auto sair = c.Post("/api/sair", {{"Cookie", cookieA}, {"X-VX-Token", tokenA}}, "", "application/json");
  ASSERT_TRUE(sair);
  EXPECT_EQ(sair->status, 200);
  EXPECT_EQ(servidor_->Sessoes(), 1);
  b.Evento({{"tipo", "clique"}, {"alvo", b.pag.Id("SbDesistir")}});
  EXPECT_TRUE(b.aceito);

  // Every screen open again in B, then the session idles past its time and ends.
  AbreTodas(b, niveis);
  agora_ += 31 * 60000;
  EXPECT_EQ(servidor_->Varre(), 1);
  EXPECT_EQ(servidor_->Sessoes(), 0);
  const std::string erros = testing::internal::GetCapturedStderr();
  EXPECT_EQ(erros.find("Erro ao encerrar"), std::string::npos) << erros;
  // The host still takes logins and opens screens.
  auto [cookieC, tokenC] = Entra(c, kSenha);
  ASSERT_FALSE(cookieC.empty());
  TNavegacaoTeste n{c, cookieC, tokenC, {}};
  n.Evento({{"tipo", "menu"}, {"nivel", "1701"}});
  EXPECT_EQ(n.pag.geral["janelas"].size(), 1u);
}
