// Event round trips of the browser host under load: SESSOES scripted sessions (default 50, at most
// 100) log in over HTTP on 127.0.0.1, open a screen from the menu and post EVENTOS events each
// (default 100, at most 200) on one kept-alive connection, as the page does (each event tells the
// version of the state it holds); the events start once every session is in. Prints the median,
// the 99th percentile and the maximum of the event round trip. The whole run is bounded by a
// deadline (default 180 s).
//
//   web_bench [SESSOES] [EVENTOS] [LIMITE-SEGUNDOS]
//
// With VX_BENCH_PERF_CTL set to the control fifo of `perf record --control=fifo:...` (started with
// -D -1), the profile covers the events alone: enabled once every session is in, disabled when the
// last one is done.
#include <httplib.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <iostream>
#include <latch>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "WebServidor.h"
#include "WebSessao.h"
#include "support/testdb.h"
#include "vcl/paths.h"
#include "web_telas_teste.h"

using nlohmann::json;
using namespace quelvo::web;
using Relogio = std::chrono::steady_clock;

namespace {

constexpr const char* kSenha = "Bench-Senha-1";

// The id of the node of that name in an answer's state.
std::string Acha(const json& estado, const std::string& nome) {
  for (auto it = estado["nos"].begin(); it != estado["nos"].end(); ++it)
    if (it.value().value("nome", "") == nome) return it.key();
  return {};
}

std::string Token(const std::string& html) {
  const std::string marca = "name=\"vx-token\" content=\"";
  size_t p = html.find(marca);
  return p == std::string::npos ? std::string() : html.substr(p + marca.size(), 64);
}

int Arg(int argc, char** argv, int i, int padrao, int maximo) {
  if (argc <= i) return padrao;
  return std::clamp(atoi(argv[i]), 1, maximo);
}

struct TResultado {
  std::vector<double> ms;  // event round trips
  size_t bytes = 0;        // answers' bodies
  int falhas = 0;
};

// One scripted session: login, the menu entry, the events; false on the first failure.
// Every session logs in and opens its screen before any of them sends an event: the logins are not
// part of what is measured.
// Likewise no session logs out (closing its database connection) before every session is done.
struct TLargada {
  std::latch pronto, fim;
  explicit TLargada(int n) : pronto(n), fim(n) {}
};

bool Sessao(int porta, int eventos, Relogio::time_point prazo, int n, TResultado& r, std::mutex& m, std::string& erro,
            TLargada& largada) {
  struct Chega {
    TLargada& l;
    bool feito = false;
    void operator()() {
      if (!feito) l.pronto.arrive_and_wait();
      feito = true;
    }
    ~Chega() {
      if (!feito) l.pronto.count_down();
    }
  } chega{largada};
  struct Sai {
    TLargada& l;
    bool feito = false;
    void operator()() {
      if (!feito) l.fim.count_down();
      feito = true;
    }
    ~Sai() { (*this)(); }
  } sai{largada};
  httplib::Client c("127.0.0.1", porta);
  c.set_connection_timeout(10, 0);
  c.set_read_timeout(60, 0);
  c.set_keep_alive(true);
  c.set_tcp_nodelay(true);  // as browsers do
  auto Falha = [&](const char* onde, const httplib::Result& res) {
    erro = std::string(onde) + ": " + (res ? std::to_string(res->status) + " " + res->body.substr(0, 200) : httplib::to_string(res.error()));
    return false;
  };
  auto pagina = c.Get("/");
  if (!pagina || pagina->status != 200) return Falha("página", pagina);
  auto ok = c.Post("/api/entrar", {{"X-VX-Token", Token(pagina->body)}},
                   json({{"usuario", "MASTER"}, {"senha", kSenha}}).dump(), "application/json");
  if (!ok || ok->status != 200) return Falha("entrada", ok);
  std::string cookie = ok->get_header_value("Set-Cookie");
  cookie = cookie.substr(0, cookie.find(';'));
  auto app = c.Get("/", {{"Cookie", cookie}});
  if (!app) return Falha("app", app);
  const std::string token = Token(app->body);
  auto abre = c.Post("/api/evento", {{"Cookie", cookie}, {"X-VX-Token", token}},
                     json({{"eventos", {{{"tipo", "menu"}, {"nivel", "11"}}}}}).dump(), "application/json");
  if (!abre || abre->status != 200) return Falha("menu", abre);
  json est = json::parse(abre->body, nullptr, false);
  if (!est.is_object()) return false;
  const std::string edit = Acha(est["estado"], "EdNome");
  const std::string paginas = Acha(est["estado"], "Paginas");
  if (edit.empty() || paginas.empty()) return Falha("tela sem EdNome", abre);
  uint64_t versao = est["estado"]["v"];  // as the page: only what changed since comes back
  chega();

  std::vector<double> meus;
  size_t bytes = 0;
  for (int i = 0; i < eventos && Relogio::now() < prazo; ++i) {
    // Typing and page changes alternate: each runs the form's handlers and renders the screen.
    json ev = i % 2 == 0 ? json{{"tipo", "texto"}, {"alvo", edit}, {"valor", "COR " + std::to_string(n) + "-" + std::to_string(i)}}
                         : json{{"tipo", "aba"}, {"alvo", paginas}, {"indice", (i / 2) % 2}};
    const httplib::Headers h{{"Cookie", cookie}, {"X-VX-Token", token}, {"X-VX-Versao", std::to_string(versao)}};
    const auto t0 = Relogio::now();
    auto res = c.Post("/api/evento", h, json({{"eventos", {ev}}}).dump(), "application/json");
    const auto t1 = Relogio::now();
    if (!res || res->status != 200) return Falha("evento", res);
    meus.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    bytes += res->body.size();
    json r = json::parse(res->body, nullptr, false);
    if (!r.is_object() || !r["estado"].is_object()) return Falha("estado", res);
    versao = r["estado"]["v"];
  }
  sai();
  largada.fim.wait();
  c.Post("/api/sair", {{"Cookie", cookie}, {"X-VX-Token", token}}, "", "application/json");
  std::lock_guard<std::mutex> g(m);
  r.ms.insert(r.ms.end(), meus.begin(), meus.end());
  r.bytes += bytes;
  return int(meus.size()) == eventos;
}

// CPU time of the whole process (server and clients), in milliseconds.
double CpuMs() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return (double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e6 + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec)) /
         1000.0;
}

double Percentil(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = size_t(std::ceil(p * double(v.size()))) - 1;
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  const int sessoes = Arg(argc, argv, 1, 50, 100);
  const int eventos = Arg(argc, argv, 2, 100, 200);
  const int limite = Arg(argc, argv, 3, 180, 600);

  auto db = vxtest::TestDatabase::Create(vcl::TServerKind::Firebird);
  const auto& p = db->Params();
  webteste::PreparaBanco(p, kSenha);
  char modelo[] = "/tmp/vx-webbench-XXXXXX";
  const std::string dir = mkdtemp(modelo);
  vcl::SetInstallDir(dir);
  vcl::SetUserDir(dir + "/usuario");
  vcl::WriteFileBytes(dir + "/VX.INI",
                      "[Banco]\nservidor=\nbase=" + p.Database + "\nusuario=" + p.UserName + "\nsenha=" + p.Password +
                          "\nbanco=\n",
                      true);
  vcl::RegisterClass<webteste::TfmWebCadastro>();

  TWebUIDriver driver;
  TConfigWeb cfg;  // 127.0.0.1
  cfg.Porta = 0;
  // Every session is the master's, from this computer.
  cfg.MaxSessoesEndereco = cfg.MaxSessoesUsuario = std::max(sessoes, cfg.MaxSessoes);
  cfg.MaxSessoes = std::max(sessoes, cfg.MaxSessoes);
  int rc = 0;
  {
    TServidorWeb servidor(cfg);
    servidor.Inicia();
    const auto inicio = Relogio::now();
    const auto prazo = inicio + std::chrono::seconds(limite);
    TResultado r;
    std::mutex m;
    std::atomic<int> falhas{0};
    std::vector<std::thread> clientes;
    TLargada largada(sessoes);
    // The profiler's switch, when one is given (see the top of the file).
    auto perf = [](const char* comando) {
      if (const char* fifo = std::getenv("VX_BENCH_PERF_CTL")) std::ofstream(fifo) << comando << std::endl;
    };
    std::atomic<double> cpuInicio{0}, cpuFim{0};
    std::thread ligaPerf([&] {
      largada.pronto.wait();
      cpuInicio = CpuMs();
      perf("enable");
      largada.fim.wait();
      cpuFim = CpuMs();
    });
    for (int i = 0; i < sessoes; ++i)
      clientes.emplace_back([&, i] {
        std::string erro;
        if (!Sessao(servidor.Porta(), eventos, prazo, i, r, m, erro, largada)) {
          ++falhas;
          std::lock_guard<std::mutex> g(m);
          if (!erro.empty()) std::fprintf(stderr, "sessão %d: %s\n", i, erro.c_str());
        }
      });
    for (auto& t : clientes) t.join();
    ligaPerf.join();
    perf("disable");
    const double total = std::chrono::duration<double>(Relogio::now() - inicio).count();
    std::printf("web_bench: %d sessões, %d eventos cada, %.1f s no total\n", sessoes, eventos, total);
    std::printf("eventos medidos: %zu, sessões com falha: %d\n", r.ms.size(), falhas.load());
    std::printf("ida e volta de um evento: mediana %.2f ms, p99 %.2f ms, máximo %.2f ms\n", Percentil(r.ms, 0.5),
                Percentil(r.ms, 0.99), Percentil(r.ms, 1.0));
    std::printf("resposta média: %.0f bytes\n", r.ms.empty() ? 0.0 : double(r.bytes) / double(r.ms.size()));
    std::printf("CPU por evento (servidor e clientes): %.2f ms\n",
                r.ms.empty() ? 0.0 : (cpuFim - cpuInicio) / double(r.ms.size()));
    rc = falhas.load() == 0 ? 0 : 1;
    servidor.Para();
  }
  vcl::SetInstallDir("");
  vcl::SetUserDir("");
  std::filesystem::remove_all(dir);
  return rc;
}
