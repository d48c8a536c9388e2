#include "WebServidor.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "WebPrincipal.h"
#include "WebRender.h"
#include "WebContexto.h"
#include "WebSessao.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"

using nlohmann::json;

namespace quelvo::web {

const std::map<std::string, std::string>& Recursos();  // generated from static/

const std::string* Recurso(const std::string& nome) {
  auto& r = Recursos();
  auto it = r.find(nome);
  return it == r.end() ? nullptr : &it->second;
}

std::string Aleatorio(size_t n) {
  std::vector<unsigned char> b(n);
  if (RAND_bytes(b.data(), int(n)) != 1) throw vcl::Exception("Gerador de números aleatórios indisponível.");
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (unsigned char c : b) {
    s += hex[c >> 4];
    s += hex[c & 15];
  }
  return s;
}

TConfigWeb TConfigWeb::LeVXIni() {
  TConfigWeb c;
  const String arq = vcl::InstallDir() + "VX.INI";
  if (!vcl::FileExists(arq)) return c;
  vcl::TIniFile ini(arq);
  c.Endereco = vcl::Trim(ini.ReadString("Web", "endereco", c.Endereco));
  if (c.Endereco.empty()) c.Endereco = "127.0.0.1";
  c.Porta = int(ini.ReadInteger("Web", "porta", c.Porta));
  c.ExpiraMinutos = int(ini.ReadInteger("Web", "expira", c.ExpiraMinutos));
  if (c.ExpiraMinutos < 1) c.ExpiraMinutos = 1;
  return c;
}

namespace {

constexpr const char* kCookie = "VXSESSAO";
constexpr size_t kMaxPreLogin = 1000;

bool Iguais(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string CookieDe(const httplib::Request& req) {
  const std::string c = req.get_header_value("Cookie");
  const std::string chave = std::string(kCookie) + "=";
  size_t p = 0;
  while (p < c.size()) {
    while (p < c.size() && (c[p] == ' ' || c[p] == ';')) ++p;
    size_t fim = c.find(';', p);
    if (fim == std::string::npos) fim = c.size();
    if (c.compare(p, chave.size(), chave) == 0) return c.substr(p + chave.size(), fim - p - chave.size());
    p = fim;
  }
  return {};
}

void Html(httplib::Response& res, const std::string& corpo) {
  res.set_header("Cache-Control", "no-store");
  res.set_header("X-Frame-Options", "DENY");
  res.set_header("Content-Security-Policy",
                 "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; script-src 'self' "
                 "'unsafe-inline'; frame-ancestors 'none'");
  res.set_content(corpo, "text/html; charset=utf-8");
}

void Json(httplib::Response& res, int status, const std::string& corpo) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(corpo, "application/json; charset=utf-8");
}

std::string Substitui(std::string s, const std::string& de, const std::string& para) {
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
  return s;
}

}  // namespace

struct TServidorWeb::TImpl {
  TConfigWeb cfg;
  std::function<int64_t()> relogio;
  httplib::Server svr;
  std::thread thread;
  int porta = 0;

  struct TRegistro {
    std::shared_ptr<TWebSessao> sessao;
    std::string token;
    int64_t ultimo = 0;
  };
  mutable std::mutex m;
  std::map<std::string, TRegistro> sessoes;
  std::map<std::string, int64_t> preLogin;  // login page tokens -> time issued

  std::mutex mVarre;
  std::condition_variable cvVarre;
  bool parando = false;
  std::thread varredor;

  std::atomic<bool> primeira{false};  // the master password is still to be set
  std::mutex mPrimeira;

  int64_t Agora() const { return relogio(); }
  int64_t ExpiraMs() const { return int64_t(cfg.ExpiraMinutos) * 60000; }
  std::chrono::milliseconds Espera() const { return std::chrono::milliseconds(cfg.EsperaMs); }

  // The session of the request (touching its time); null when none or expired.
  std::shared_ptr<TWebSessao> Sessao(const httplib::Request& req, std::string* token = nullptr) {
    const std::string id = CookieDe(req);
    if (id.empty()) return nullptr;
    std::shared_ptr<TWebSessao> velha;
    std::lock_guard<std::mutex> g(m);
    auto it = sessoes.find(id);
    if (it == sessoes.end()) return nullptr;
    if (Agora() - it->second.ultimo > ExpiraMs()) {
      velha = std::move(it->second.sessao);
      sessoes.erase(it);
      velha->Encerra();
      std::thread([v = std::move(velha)]() mutable { v.reset(); }).detach();
      return nullptr;
    }
    it->second.ultimo = Agora();
    if (token) *token = it->second.token;
    return it->second.sessao;
  }

  // A POST must carry the session's anti-forgery token.
  std::shared_ptr<TWebSessao> SessaoPost(const httplib::Request& req, httplib::Response& res) {
    std::string token;
    auto s = Sessao(req, &token);
    if (!s) {
      Json(res, 401, R"({"erro":"Sessão expirada. Entre novamente."})");
      return nullptr;
    }
    if (!Iguais(req.get_header_value("X-VX-Token"), token)) {
      Json(res, 403, R"({"erro":"Requisição recusada."})");
      return nullptr;
    }
    return s;
  }

  std::string NovoPreLogin() {
    std::lock_guard<std::mutex> g(m);
    const int64_t agora = Agora();
    for (auto it = preLogin.begin(); it != preLogin.end();)
      it = agora - it->second > ExpiraMs() ? preLogin.erase(it) : std::next(it);
    while (preLogin.size() >= kMaxPreLogin) preLogin.erase(preLogin.begin());
    std::string t = Aleatorio(32);
    preLogin[t] = agora;
    return t;
  }

  bool ConsomePreLogin(const std::string& t) {
    std::lock_guard<std::mutex> g(m);
    auto it = preLogin.find(t);
    if (it == preLogin.end() || Agora() - it->second > ExpiraMs()) return false;
    preLogin.erase(it);
    return true;
  }

  static std::string Resposta(const std::string& estado, bool aceito, bool ocupada) {
    return std::string("{\"aceito\":") + (aceito ? "true" : "false") + ",\"ocupada\":" + (ocupada ? "true" : "false") +
           ",\"estado\":" + (estado.empty() ? "null" : estado) + "}";
  }

  static bool Local(const httplib::Request& req) { return req.remote_addr == "127.0.0.1" || req.remote_addr == "::1"; }
  void DefineSenha(const httplib::Request& req, httplib::Response& res);

  void Rotas();
  void Entrar(const httplib::Request& req, httplib::Response& res);
  void Evento(const httplib::Request& req, httplib::Response& res);
  int Varre();
};

void TServidorWeb::TImpl::Rotas() {
  svr.Get("/", [this](const httplib::Request& req, httplib::Response& res) {
    if (primeira) {
      if (!Local(req)) {
        res.status = 403;
        return Html(res, "<!DOCTYPE html><meta charset=\"utf-8\"><title>Quelvo ERP</title><p>Primeira execução: defina a "
                         "senha do usuário master no navegador do próprio servidor (http://127.0.0.1).</p>");
      }
      return Html(res, Substitui(*Recurso("senha.html"), "{{TOKEN}}", NovoPreLogin()));
    }
    std::string token;
    if (auto s = Sessao(req, &token)) {
      Html(res, Substitui(*Recurso("app.html"), "{{TOKEN}}", token));
    } else {
      Html(res, Substitui(*Recurso("login.html"), "{{TOKEN}}", NovoPreLogin()));
    }
  });
  for (const char* nome : {"app.js", "app.css"}) {
    svr.Get(std::string("/") + nome, [this, nome](const httplib::Request& req, httplib::Response& res) {
      if (!Sessao(req)) {
        res.status = 401;
        return;
      }
      res.set_header("Cache-Control", "no-store");
      res.set_content(*Recurso(nome), std::string(nome).ends_with(".js") ? "text/javascript; charset=utf-8"
                                                                         : "text/css; charset=utf-8");
    });
  }
  svr.Post("/api/entrar", [this](const httplib::Request& req, httplib::Response& res) {
    if (primeira) return Json(res, 403, R"({"erro":"Defina primeiro a senha do usuário master."})");
    Entrar(req, res);
  });
  svr.Post("/api/senha-master", [this](const httplib::Request& req, httplib::Response& res) { DefineSenha(req, res); });
  svr.Get("/api/estado", [this](const httplib::Request& req, httplib::Response& res) {
    auto s = Sessao(req);
    if (!s) return Json(res, 401, R"({"erro":"Sessão expirada. Entre novamente."})");
    Json(res, 200, Resposta(s->Estado(), true, s->Ocupada()));
  });
  svr.Get("/api/menu", [this](const httplib::Request& req, httplib::Response& res) {
    auto s = Sessao(req);
    if (!s) return Json(res, 401, R"({"erro":"Sessão expirada. Entre novamente."})");
    auto* p = static_cast<TPrincipalWeb*>(s->Dados.get());
    Json(res, 200, p ? p->MenuTexto() : "[]");
  });
  svr.Post("/api/evento", [this](const httplib::Request& req, httplib::Response& res) { Evento(req, res); });
  svr.Post("/api/resposta", [this](const httplib::Request& req, httplib::Response& res) {
    auto s = SessaoPost(req, res);
    if (!s) return;
    json b = json::parse(req.body, nullptr, false);
    if (!b.is_object()) return Json(res, 400, R"({"erro":"Requisição inválida."})");
    TResposta r;
    const std::string botao = b.value("botao", "mbCancel");
    for (int i = vcl::mbYes; i <= vcl::mbClose; ++i)
      if (vcl::MsgDlgBtnToString(vcl::TMsgDlgBtn(i)) == botao) r.Botao = vcl::TMsgDlgBtn(i);
    r.Ok = b.value("ok", false);
    r.Valor = b.value("valor", "");
    std::string estado;
    bool aceito = s->Responde(r, Espera(), estado);
    Json(res, 200, Resposta(estado, aceito, s->Ocupada()));
  });
  svr.Post("/api/sair", [this](const httplib::Request& req, httplib::Response& res) {
    auto s = SessaoPost(req, res);
    if (!s) return;
    {
      std::lock_guard<std::mutex> g(m);
      sessoes.erase(CookieDe(req));
    }
    s->Encerra();
    s.reset();  // the last reference: joins the session's thread after it freed its forms
    res.set_header("Set-Cookie", std::string(kCookie) + "=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0");
    Json(res, 200, R"({"ok":true})");
  });
}

void TServidorWeb::TImpl::DefineSenha(const httplib::Request& req, httplib::Response& res) {
  if (!primeira) return Json(res, 409, R"({"erro":"A senha do usuário master já foi definida."})");
  if (!Local(req)) return Json(res, 403, R"({"erro":"Só no próprio servidor (127.0.0.1)."})");
  if (!ConsomePreLogin(req.get_header_value("X-VX-Token")))
    return Json(res, 403, R"({"erro":"Página vencida. Recarregue a página."})");
  json b = json::parse(req.body, nullptr, false);
  if (!b.is_object() || !b.contains("senha") || !b["senha"].is_string())
    return Json(res, 400, R"({"erro":"Requisição inválida."})");
  const String senha = b.value("senha", "");
  if (senha != b.value("confirmacao", "")) return Json(res, 400, R"({"erro":"As senhas digitadas não conferem."})");
  std::lock_guard<std::mutex> g(mPrimeira);
  if (!primeira) return Json(res, 409, R"({"erro":"A senha do usuário master já foi definida."})");
  String erro;
  try {
    std::lock_guard<std::mutex> ui(TravaUI());
    erro = cfg.DefineSenhaMaster(senha);
  } catch (const std::exception& e) {
    erro = e.what();
  }
  if (!erro.empty()) return Json(res, 400, json({{"erro", erro}}).dump(-1, ' ', false, json::error_handler_t::replace));
  primeira = false;
  Json(res, 200, R"({"ok":true})");
}

void TServidorWeb::TImpl::Entrar(const httplib::Request& req, httplib::Response& res) {
  if (!ConsomePreLogin(req.get_header_value("X-VX-Token")))
    return Json(res, 403, R"({"erro":"Página de entrada vencida. Recarregue a página."})");
  json b = json::parse(req.body, nullptr, false);
  if (!b.is_object()) return Json(res, 400, R"({"erro":"Requisição inválida."})");
  const String usuario = b.value("usuario", "");
  const String senha = b.value("senha", "");

  auto principal = std::make_shared<TPrincipalWeb>();
  std::string erroInicio;
  auto sessao = std::make_shared<TWebSessao>(
      [principal, &erroInicio] {
        TWebSessao::Atual()->Dados = principal;
        try {
          principal->Inicia();
        } catch (const std::exception& e) {
          erroInicio = e.what();
        }
      },
      [](TWebSessao& s) {
        auto* p = static_cast<TPrincipalWeb*>(s.Dados.get());
        return p ? p->Estado(s) : std::string("{}");
      });
  bool ok = false;
  std::string estado;
  sessao->Executa(
      [&, principal] {
        if (erroInicio.empty()) ok = principal->Entra(usuario, senha);
      },
      std::chrono::milliseconds(60000), estado);
  if (!erroInicio.empty()) {
    sessao.reset();
    return Json(res, 500, json({{"erro", erroInicio}}).dump());
  }
  if (!ok) {
    sessao.reset();
    return Json(res, 401, R"({"erro":"Usuário ou senha inválidos."})");
  }
  const std::string id = Aleatorio(32);
  const std::string token = Aleatorio(32);
  {
    std::lock_guard<std::mutex> g(m);
    sessoes[id] = {sessao, token, Agora()};
  }
  res.set_header("Set-Cookie", std::string(kCookie) + "=" + id + "; Path=/; HttpOnly; SameSite=Strict");
  Json(res, 200, R"({"ok":true})");
}

void TServidorWeb::TImpl::Evento(const httplib::Request& req, httplib::Response& res) {
  auto s = SessaoPost(req, res);
  if (!s) return;
  json b = json::parse(req.body, nullptr, false);
  if (!b.is_object() || !b.contains("eventos") || !b["eventos"].is_array())
    return Json(res, 400, R"({"erro":"Requisição inválida."})");
  json eventos = b["eventos"];
  TWebSessao* ps = s.get();
  std::string estado;
  bool aceito = s->Executa(
      [ps, eventos] {
        auto* p = static_cast<TPrincipalWeb*>(ps->Dados.get());
        for (const json& ev : eventos) {
          if (!ev.is_object()) continue;
          const std::string tipo = ev.value("tipo", "");
          if (tipo == "empresa") {
            if (p && !p->NaEmpresa()) p->EscolheEmpresa(ev.value("pat", ""));
          } else if (tipo == "menu") {
            if (p && ps->Modais().empty()) p->AbreMenu(ev.value("nivel", ""));
          } else {
            AplicaEvento(*ps, ev);
          }
        }
      },
      Espera(), estado);
  Json(res, 200, Resposta(estado, aceito, s->Ocupada()));
}

int TServidorWeb::TImpl::Varre() {
  std::vector<std::shared_ptr<TWebSessao>> fim;
  {
    std::lock_guard<std::mutex> g(m);
    const int64_t agora = Agora();
    for (auto it = sessoes.begin(); it != sessoes.end();) {
      if (agora - it->second.ultimo > ExpiraMs()) {
        fim.push_back(std::move(it->second.sessao));
        it = sessoes.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& s : fim) s->Encerra();
  int n = int(fim.size());
  fim.clear();  // joins each session's thread
  return n;
}

TServidorWeb::TServidorWeb(TConfigWeb cfg, std::function<int64_t()> relogioMs) : p_(std::make_unique<TImpl>()) {
  p_->cfg = std::move(cfg);
  p_->primeira = bool(p_->cfg.DefineSenhaMaster);
  p_->relogio = relogioMs ? std::move(relogioMs) : [] {
    using namespace std::chrono;
    return int64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
  p_->svr.new_task_queue = [] { return new httplib::ThreadPool(64); };
  p_->svr.set_payload_max_length(1 << 20);
  p_->Rotas();
}

TServidorWeb::~TServidorWeb() { Para(); }

void TServidorWeb::Inicia() {
  TImpl& p = *p_;
  if (p.cfg.Porta == 0) {
    p.porta = p.svr.bind_to_any_port(p.cfg.Endereco);
  } else {
    p.porta = p.svr.bind_to_port(p.cfg.Endereco, p.cfg.Porta) ? p.cfg.Porta : -1;
  }
  if (p.porta <= 0)
    throw vcl::Exception("Não foi possível abrir o endereço " + p.cfg.Endereco + ":" + std::to_string(p.cfg.Porta) +
                         " (porta em uso?).");
  p.thread = std::thread([&p] { p.svr.listen_after_bind(); });
  // stop() only reaches a server that is already listening: wait for it, or a quick Para hangs.
  while (!p.svr.is_running()) std::this_thread::yield();
  p.varredor = std::thread([&p] {
    std::unique_lock<std::mutex> g(p.mVarre);
    const auto passo = std::chrono::milliseconds(std::min<int64_t>(30000, p.ExpiraMs() / 2 + 1));
    while (!p.cvVarre.wait_for(g, passo, [&] { return p.parando; })) {
      g.unlock();
      p.Varre();
      g.lock();
    }
  });
}

void TServidorWeb::Para() {
  TImpl& p = *p_;
  {
    std::lock_guard<std::mutex> g(p.mVarre);
    p.parando = true;
  }
  p.cvVarre.notify_all();
  if (p.varredor.joinable()) p.varredor.join();
  if (p.thread.joinable()) {
    p.svr.stop();
    p.thread.join();
  }
  std::map<std::string, TImpl::TRegistro> todas;
  {
    std::lock_guard<std::mutex> g(p.m);
    todas.swap(p.sessoes);
  }
  for (auto& [id, r] : todas) r.sessao->Encerra();
  todas.clear();
}

int TServidorWeb::Porta() const { return p_->porta; }
String TServidorWeb::Url() const { return "http://" + p_->cfg.Endereco + ":" + std::to_string(p_->porta) + "/"; }
int TServidorWeb::Varre() { return p_->Varre(); }
int TServidorWeb::Sessoes() const {
  std::lock_guard<std::mutex> g(p_->m);
  return int(p_->sessoes.size());
}

}  // namespace quelvo::web
