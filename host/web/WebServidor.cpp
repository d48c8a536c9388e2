#include "WebServidor.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <iostream>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <filesystem>
#include <fstream>

#include "Funcoes/Arquivos.h"
#include "Funcoes/Email.h"
#include "Funcoes/Login.h"
#include "Funcoes/RelExporta.h"
#include "Tabela.h"
#include "VXEmail.h"
#include "VXDBGrid.h"
#include "WebPrincipal.h"
#include "WebRender.h"
#include "WebSessao.h"
#include "vcl/forms.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"
#include "vcl/report.h"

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

std::string NomeEnviado(const std::string& cabecalho) {
  std::string d;
  for (size_t i = 0; i < cabecalho.size(); ++i) {
    auto hex = [](char h) { return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1; };
    if (cabecalho[i] == '%' && i + 2 < cabecalho.size() && hex(cabecalho[i + 1]) >= 0 && hex(cabecalho[i + 2]) >= 0) {
      d += char(hex(cabecalho[i + 1]) * 16 + hex(cabecalho[i + 2]));
      i += 2;
    } else {
      d += cabecalho[i];
    }
  }
  // The last part of any path, then only letters, digits, "._-" and spaces (other characters "_").
  const size_t barra = d.find_last_of("/\\");
  if (barra != std::string::npos) d.erase(0, barra + 1);
  std::string nome;
  for (size_t i = 0; i < d.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(d[i]);
    if (ch >= 0x80) {
      nome += '_';
      while (i + 1 < d.size() && (static_cast<unsigned char>(d[i + 1]) & 0xC0) == 0x80) ++i;
    } else if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '.' ||
               ch == '_' || ch == '-' || ch == ' ') {
      nome += char(ch);
    } else {
      nome += '_';
    }
  }
  while (!nome.empty() && (nome.front() == '.' || nome.front() == ' ')) nome.erase(0, 1);
  while (!nome.empty() && nome.back() == ' ') nome.pop_back();
  if (nome.size() > 120) {
    const size_t ponto = nome.rfind('.');
    const std::string ext = ponto != std::string::npos && nome.size() - ponto <= 10 ? nome.substr(ponto) : "";
    nome = nome.substr(0, 120 - ext.size()) + ext;
  }
  return nome.empty() ? "arquivo" : nome;
}

String ArquivoEntradasRecusadas() { return vcl::InstallDir() + "Logs/entradas-recusadas.log"; }

String PastaSessoes() { return vcl::InstallDir() + "sessoes/"; }

String AvisoAdministrador(unsigned uid) {
  if (uid != 0) return {};
  return "Atenção: o sistema está sendo executado pelo administrador (root). Execute-o com um usuário comum, "
         "dono da pasta de instalação: um erro de um programa com todos os direitos alcança o computador inteiro.";
}

TConfigWeb TConfigWeb::LeVXIni() {
  TConfigWeb c;
  const String arq = vcl::InstallDir() + "VX.INI";
  if (!vcl::FileExists(arq)) return c;
  vcl::TIniFile ini(arq);
  c.Endereco = vcl::Trim(ini.ReadString("Web", "endereco", c.Endereco));
  if (c.Endereco.empty()) c.Endereco = "127.0.0.1";
  c.Porta = int(ini.ReadInteger("Web", "porta", c.Porta));
  c.ExpiraMinutos = std::max(1, int(ini.ReadInteger("Web", "expira", c.ExpiraMinutos)));
  c.MaxSessoes = std::max(1, int(ini.ReadInteger("Web", "sessoes", c.MaxSessoes)));
  c.MaxSessoesEndereco = std::max(1, int(ini.ReadInteger("Web", "sessoesendereco", c.MaxSessoesEndereco)));
  c.MaxSessoesUsuario = std::max(1, int(ini.ReadInteger("Web", "sessoesusuario", c.MaxSessoesUsuario)));
  c.Limites.MaxPorEndereco = std::max(1, int(ini.ReadInteger("Web", "conexoes", c.Limites.MaxPorEndereco)));
  for (const String& n : vcl::SplitString(ini.ReadString("Web", "nomes", ""), ","))
    if (!vcl::Trim(n).empty()) c.Nomes.push_back(vcl::LowerCase(vcl::Trim(n)));
  return c;
}

String TConfigWeb::SecaoIni() const {
  String nomes;
  for (const String& n : Nomes) nomes += (nomes.empty() ? "" : ",") + n;
  return "[Web]\n"
         "; endereço e porta em que o sistema atende os navegadores (0.0.0.0: todos os endereços)\n"
         "endereco=" + Endereco + "\n"
         "porta=" + std::to_string(Porta) + "\n"
         "; minutos sem uso após os quais a sessão de um usuário termina\n"
         "expira=" + std::to_string(ExpiraMinutos) + "\n"
         "; sessões abertas ao mesmo tempo, no máximo\n"
         "sessoes=" + std::to_string(MaxSessoes) + "\n"
         "; delas, no máximo, de um mesmo endereço de origem e de um mesmo usuário\n"
         "sessoesendereco=" + std::to_string(MaxSessoesEndereco) + "\n"
         "sessoesusuario=" + std::to_string(MaxSessoesUsuario) + "\n"
         "; conexões abertas por endereço de origem, no máximo\n"
         "conexoes=" + std::to_string(Limites.MaxPorEndereco) + "\n"
         "; outros nomes pelos quais os navegadores chegam ao sistema (separados por vírgulas)\n"
         "nomes=" + nomes + "\n";
}

namespace {

constexpr const char* kCookie = "VXSESSAO";
// Login-page tokens used, kept until they expire (the oldest go first beyond this many).
constexpr size_t kMaxPreLoginUsados = 100000;
// A user name and a password typed at login, at most (the name's column; far beyond any password).
constexpr int kMaxNomeUsuario = 20;
constexpr int kMaxSenha = 128;
constexpr int kMaxConferencias = 64;  // password checks waiting at once (the rest: "busy")
constexpr int64_t kJanelaFalhasMs = 15 * 60000;
constexpr int64_t kMaxEsperaMs = 15 * 60000;
constexpr int kMaxArquivosEscolha = 100;  // files of one pick of a multi-select file dialog

// A refused request: status and the short text the page shows.
struct TRecusa {
  int status;
  std::string texto;
};

bool Iguais(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string CookieDe(const TPedidoHttp& req) {
  const std::string c = req.Cabecalho("cookie");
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

void Seguranca(TRespostaHttp& res) {
  res.Cabecalho("Cache-Control", "no-store");
  res.Cabecalho("X-Content-Type-Options", "nosniff");
  res.Cabecalho("Referrer-Policy", "no-referrer");
}

void Html(TRespostaHttp& res, const std::string& corpo, int status = 200) {
  Seguranca(res);
  res.Cabecalho("X-Frame-Options", "DENY");
  res.Cabecalho("Content-Security-Policy",
                "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; script-src 'self' "
                "'unsafe-inline'; frame-ancestors 'none'; form-action 'self'; base-uri 'none'");
  res.Define(status, "text/html; charset=utf-8", corpo);
}

void Json(TRespostaHttp& res, int status, std::string corpo) {
  Seguranca(res);
  res.Define(status, "application/json; charset=utf-8", std::move(corpo));
}

std::string Erro(const std::string& texto) {
  return json({{"erro", texto}}).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Substitui(std::string s, const std::string& de, const std::string& para) {
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
  return s;
}

// The body of a call as a JSON object; refused with a short text otherwise.
json Objeto(const TPedidoHttp& req) {
  json b = json::parse(req.Corpo, nullptr, false);
  if (!b.is_object()) throw TRecusa{400, "Requisição inválida."};
  return b;
}

// A text field; absent gives the default, another type refuses the request.
std::string Texto(const json& b, const char* nome, const std::string& padrao = {}) {
  if (!b.contains(nome)) return padrao;
  if (!b[nome].is_string()) throw TRecusa{400, "Requisição inválida."};
  return b[nome].get<std::string>();
}

bool Logico(const json& b, const char* nome) {
  if (!b.contains(nome)) return false;
  if (!b[nome].is_boolean()) throw TRecusa{400, "Requisição inválida."};
  return b[nome].get<bool>();
}

// The version of the state the page holds (header "X-VX-Versao"); 0 when absent or malformed.
uint64_t VersaoDe(const TPedidoHttp& req) {
  const std::string v = req.Cabecalho("x-vx-versao");
  if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoull(v);
}

bool Local(const TPedidoHttp& req) { return req.Endereco == "127.0.0.1" || req.Endereco == "::1"; }

// "name[:port]" of a Host header (IPv6 in brackets); the port is -1 when absent.
bool PartesHost(const std::string& h, std::string& nome, int& porta) {
  porta = -1;
  if (h.empty()) return false;
  size_t fimNome;
  if (h[0] == '[') {
    fimNome = h.find(']');
    if (fimNome == std::string::npos) return false;
    ++fimNome;
  } else {
    fimNome = h.find(':');
    if (fimNome == std::string::npos) fimNome = h.size();
  }
  nome = Minusculas(h.substr(0, fimNome));
  if (fimNome < h.size()) {
    if (h[fimNome] != ':') return false;
    const std::string p = h.substr(fimNome + 1);
    if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
    porta = std::stoi(p);
  }
  return !nome.empty();
}

// The line of the refused-logins file (no control characters or separators from outside).
std::string Limpo(const std::string& s, size_t max) {
  std::string out;
  for (unsigned char c : s) {
    if (out.size() >= max) break;
    out += c < 32 || c == 127 || c == ';' ? '?' : char(c);
  }
  while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
  if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
  return out;
}

// Mail composed in a session goes to the outgoing queue (EMAILS) as the session's user, its
// attachments copied beside the row; the user is told it was queued, with no path of the server.
class TDriverEmailFila : public Funcoes::TDriverEmail {
public:
  void Envia(const Funcoes::TMensagemEmail& m) override {
    if (!TWebSessao::Atual() || !Tabela || !Tabela->IBDatabase) throw vcl::Exception("E-mail indisponível fora de uma sessão.");
    TVXEmail e;
    e.Database = Tabela->IBDatabase;
    e.CodUsuario = Funcoes::vUsuarioCodigo;
    e.Assunto = m.Assunto;
    for (const auto& d : m.Para) e.EMailDestinos().Add(d);
    for (const auto& d : m.Copia) e.EMailCC().Add(d);
    for (const auto& d : m.CopiaOculta) e.EMailCC().Add(d);
    if (!m.Corpo.empty()) e.Corpo().SetText(m.Corpo);
    for (const auto& a : m.Anexos) e.Anexo().Add(a);
    e.Automatico = true;
    if (!e.SalvaEMail()) throw vcl::Exception(e.MensagemErro.empty() ? String("E-mail não incluído na fila.") : e.MensagemErro);
    vcl::UIDriver().MessageBox("E-mail incluído na fila de envio.", "EMAIL", vcl::MB_OK | vcl::MB_ICONINFORMATION);
  }
};

// Failed logins of one user or from one address.
struct TTentativas {
  int falhas = 0;
  int64_t ultima = 0;  // last failure
  int64_t ate = 0;     // no try before this
};

}  // namespace

struct TServidorWeb::TImpl {
  TConfigWeb cfg;
  Funcoes::TRelServicos servicosAnteriores;  // the report services before Inicia replaced them
  bool servicosTrocados = false;
  std::function<int64_t()> relogio;
  std::unique_ptr<TServidorHttp> http;
  int porta = 0;
  std::set<std::string> nomesLocais;                   // host names of this computer, on the port served
  std::vector<std::pair<std::string, int>> nomesCfg;   // names set in VX.INI (port -1: any)

  struct TRegistro {
    std::shared_ptr<TWebSessao> sessao;
    std::string token;
    int64_t ultimo = 0;
    std::string usuario, endereco;  // whose, from where (the shares of the cap)
  };
  mutable std::mutex m;
  std::map<std::string, TRegistro> sessoes;
  // Login-page tokens carry their time and a signature with this key; the ones used are kept until
  // they expire, so each is good once.
  std::string chavePreLogin = Aleatorio(32);
  std::unordered_set<std::string> preLoginUsados;
  std::set<std::pair<int64_t, std::string>> preLoginPorTempo;
  int entrando = 0;  // logins being set up (count against the cap)
  std::map<std::string, int> entrandoEndereco, entrandoUsuario;

  std::mutex mEntradas;
  // Failed logins by user and address ("USER\x1faddress"), and by address.
  std::unordered_map<std::string, TTentativas> porUsuario, porEndereco;
  std::mutex mLog;

  // The folder of this host's sessions (under PastaSessoes) and the lock that marks it as in use.
  std::string pastaHost;
  int travaHost = -1;
  std::function<bool(TVXFileDialog&)> dialogoAnterior;
  TDriverEmailFila emailFila;
  Funcoes::TDriverEmail* emailAnterior = nullptr;
  std::function<void(const vcl::TprPrintJob&)> impressaoAnterior;

  // The password checker: one thread with its own connection, shared by every login.
  std::mutex mPorteiro;
  std::shared_ptr<TWebSessao> porteiro;
  std::shared_ptr<TSessaoHost> porteiroHost;
  std::string porteiroErro;
  std::atomic<int> conferindo{0};

  std::mutex mVarre;
  std::condition_variable cvVarre;
  bool parando = false;
  std::thread varredor;

  std::atomic<bool> primeira{false};  // the master password is still to be set
  std::mutex mPrimeira;

  int64_t Agora() const { return relogio(); }
  int64_t ExpiraMs() const { return int64_t(cfg.ExpiraMinutos) * 60000; }
  std::chrono::milliseconds Espera() const { return std::chrono::milliseconds(cfg.EsperaMs); }

  void Atende(const TPedidoHttp& req, TRespostaHttp& res);
  void Rota(const TPedidoHttp& req, TRespostaHttp& res);
  void ConfereOrigem(const TPedidoHttp& req) const;
  void NomesLocais();

  // The session of the request (touching its time); null when none or expired.
  std::shared_ptr<TWebSessao> Sessao(const TPedidoHttp& req, std::string* token = nullptr) {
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
  std::shared_ptr<TWebSessao> SessaoPost(const TPedidoHttp& req) {
    std::string token;
    auto s = Sessao(req, &token);
    if (!s) throw TRecusa{401, "Sessão expirada. Entre novamente."};
    if (!Iguais(req.Cabecalho("x-vx-token"), token)) throw TRecusa{403, "Requisição recusada."};
    return s;
  }

  // The signature of a token's time and random part: the first 16 bytes of HMAC-SHA-256.
  std::string AssinaPreLogin(const std::string& corpo) const {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), chavePreLogin.data(), int(chavePreLogin.size()),
         reinterpret_cast<const unsigned char*>(corpo.data()), corpo.size(), mac, &n);
    return std::string(reinterpret_cast<const char*>(mac), std::min<unsigned>(n, 16));
  }

  // A login-page token: the time it was issued (8 bytes) and 8 random ones, signed (16 bytes), as 64
  // hexadecimal digits. Nothing is kept for it: a flood of login pages costs no memory and pushes
  // no one's token out.
  std::string NovoPreLogin() const {
    const uint64_t agora = uint64_t(Agora());
    std::string corpo;
    for (int i = 7; i >= 0; --i) corpo += char((agora >> (8 * i)) & 0xFF);
    std::string aleatorio(8, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(aleatorio.data()), 8) != 1)
      throw vcl::Exception("Gerador de números aleatórios indisponível.");
    corpo += aleatorio;
    const std::string bytes = corpo + AssinaPreLogin(corpo);
    static const char* hex = "0123456789abcdef";
    std::string t;
    for (unsigned char c : bytes) {
      t += hex[c >> 4];
      t += hex[c & 15];
    }
    return t;
  }

  // Whether the token is one this host signed, not expired and not used before (it is used now).
  bool ConsomePreLogin(const std::string& t) {
    if (t.size() != 64) return false;
    std::string bytes;
    for (size_t i = 0; i < t.size(); i += 2) {
      auto v = [](char h) { return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1; };
      if (v(t[i]) < 0 || v(t[i + 1]) < 0) return false;
      bytes += char(v(t[i]) * 16 + v(t[i + 1]));
    }
    const std::string corpo = bytes.substr(0, 16);
    if (!Iguais(AssinaPreLogin(corpo), bytes.substr(16))) return false;
    int64_t emitido = 0;
    for (int i = 0; i < 8; ++i) emitido = (emitido << 8) | int64_t(static_cast<unsigned char>(corpo[size_t(i)]));
    const int64_t agora = Agora();
    if (emitido > agora || agora - emitido > ExpiraMs()) return false;
    std::lock_guard<std::mutex> g(m);
    while (!preLoginPorTempo.empty() && (agora - preLoginPorTempo.begin()->first > ExpiraMs() ||
                                         preLoginPorTempo.size() >= kMaxPreLoginUsados)) {
      preLoginUsados.erase(preLoginPorTempo.begin()->second);
      preLoginPorTempo.erase(preLoginPorTempo.begin());
    }
    if (!preLoginUsados.insert(t).second) return false;
    preLoginPorTempo.emplace(emitido, t);
    return true;
  }

  static std::string Resposta(const std::string& estado, bool aceito, bool ocupada) {
    std::string r;
    r.reserve(estado.size() + 48);
    r += aceito ? "{\"aceito\":true" : "{\"aceito\":false";
    r += ocupada ? ",\"ocupada\":true,\"estado\":" : ",\"ocupada\":false,\"estado\":";
    r += estado.empty() ? std::string_view("null") : std::string_view(estado);
    r += '}';
    return r;
  }

  // ---- logins
  int64_t Bloqueio(const std::string& usuario, const std::string& endereco);
  void Falhou(const std::string& usuario, const std::string& endereco);
  void Acertou(const std::string& usuario, const std::string& endereco);
  void Registra(const std::string& usuario, const std::string& endereco, const char* motivo);
  // Checks a password on the checker's thread; throws TRecusa when it cannot tell.
  bool Confere(const String& usuario, const String& senha);

  void DefineSenha(const TPedidoHttp& req, TRespostaHttp& res);
  void Envio(const TPedidoHttp& req, TRespostaHttp& res);
  void Entrar(const TPedidoHttp& req, TRespostaHttp& res);
  void Evento(const TPedidoHttp& req, TRespostaHttp& res);
  int Varre();
};

// ---------------------------------------------------------------- Host and Origin

void TServidorWeb::TImpl::NomesLocais() {
  nomesLocais.clear();
  const std::string e = Minusculas(cfg.Endereco);
  const bool todos = e == "0.0.0.0" || e == "::" || e == "[::]";
  const bool local = e == "127.0.0.1" || e == "localhost" || e == "::1" || e == "[::1]";
  auto poe = [&](std::string n) {
    if (n.find(':') != std::string::npos && n[0] != '[') n = "[" + n + "]";
    nomesLocais.insert(Minusculas(n));
  };
  if (!todos) poe(e);
  if (todos || local) {
    for (const char* n : {"localhost", "127.0.0.1", "[::1]"}) poe(n);
  }
  if (todos) {
    ifaddrs* lista = nullptr;
    if (getifaddrs(&lista) == 0) {
      for (ifaddrs* a = lista; a; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_addr->sa_family != AF_INET && a->ifa_addr->sa_family != AF_INET6)) continue;
        char buf[NI_MAXHOST];
        const socklen_t tam = a->ifa_addr->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        if (getnameinfo(a->ifa_addr, tam, buf, sizeof buf, nullptr, 0, NI_NUMERICHOST) == 0) {
          std::string n = buf;
          if (auto p = n.find('%'); p != std::string::npos) n.resize(p);  // link-local scope
          poe(n);
        }
      }
      freeifaddrs(lista);
    }
    char host[256] = {0};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) poe(host);
  }
  nomesCfg.clear();
  for (const String& n : cfg.Nomes) {
    std::string nome;
    int p = -1;
    if (PartesHost(n, nome, p)) nomesCfg.emplace_back(nome, p);
  }
}

// Pages are served only under the names of this host (a page of another site that points its own
// name at this address gets nothing), and calls that change anything only from the host's own pages.
void TServidorWeb::TImpl::ConfereOrigem(const TPedidoHttp& req) const {
  std::string nome;
  int p = -1;
  const std::string host = req.Cabecalho("host");
  bool ok = PartesHost(host, nome, p);
  if (ok) {
    const int efetiva = p < 0 ? 80 : p;
    ok = nomesLocais.count(nome) && efetiva == porta;
    for (auto& [n, pc] : nomesCfg) ok = ok || (n == nome && (pc < 0 || pc == p));
  }
  if (!ok) throw TRecusa{403, "Endereço não reconhecido por este servidor: " + host.substr(0, 80) + "."};
  if (req.Metodo != "POST") return;
  if (req.Tem("origin")) {
    const std::string o = Minusculas(req.Cabecalho("origin"));
    if (o != "http://" + Minusculas(host) && o != "https://" + Minusculas(host))
      throw TRecusa{403, "Requisição recusada: origem de outro site."};
  }
  if (req.Tem("sec-fetch-site")) {
    const std::string s = req.Cabecalho("sec-fetch-site");
    if (s != "same-origin" && s != "none") throw TRecusa{403, "Requisição recusada: origem de outro site."};
  }
}

// ---------------------------------------------------------------- logins

namespace {
// Failed logins count per user and address, and per address: an attacker's address waits, the user
// still gets in from another one.
std::string ChaveUsuario(const std::string& usuario, const std::string& endereco) { return usuario + '\x1f' + endereco; }
}  // namespace

int64_t TServidorWeb::TImpl::Bloqueio(const std::string& usuario, const std::string& endereco) {
  std::lock_guard<std::mutex> g(mEntradas);
  const int64_t agora = Agora();
  int64_t ate = 0;
  for (auto* mapa : {&porUsuario, &porEndereco}) {
    auto it = mapa->find(mapa == &porUsuario ? ChaveUsuario(usuario, endereco) : endereco);
    if (it != mapa->end()) ate = std::max(ate, it->second.ate);
  }
  return ate > agora ? ate - agora : 0;
}

void TServidorWeb::TImpl::Falhou(const std::string& usuario, const std::string& endereco) {
  std::lock_guard<std::mutex> g(mEntradas);
  const int64_t agora = Agora();
  for (auto* mapa : {&porUsuario, &porEndereco}) {
    // Old entries go first, so that a flood of names cannot grow the table without end.
    if (mapa->size() >= 20000)
      for (auto it = mapa->begin(); it != mapa->end();)
        it = it->second.ate <= agora && agora - it->second.ultima > kJanelaFalhasMs ? mapa->erase(it) : std::next(it);
    if (mapa->size() >= 20000) mapa->erase(mapa->begin());
    TTentativas& t = (*mapa)[mapa == &porUsuario ? ChaveUsuario(usuario, endereco) : endereco];
    if (agora - t.ultima > kJanelaFalhasMs) t.falhas = 0;
    t.ultima = agora;
    if (++t.falhas >= cfg.TentativasEntrada) {
      const int excesso = std::min(t.falhas - cfg.TentativasEntrada, 10);
      t.ate = agora + std::min<int64_t>(kMaxEsperaMs, int64_t(30000) << excesso);
    }
  }
}

void TServidorWeb::TImpl::Acertou(const std::string& usuario, const std::string& endereco) {
  std::lock_guard<std::mutex> g(mEntradas);
  porUsuario.erase(ChaveUsuario(usuario, endereco));
  porEndereco.erase(endereco);
}

void TServidorWeb::TImpl::Registra(const std::string& usuario, const std::string& endereco, const char* motivo) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char quando[32];
  std::strftime(quando, sizeof quando, "%d/%m/%Y %H:%M:%S", &tm);
  const std::string linha =
      std::string(quando) + ";" + Limpo(usuario, 40) + ";" + Limpo(endereco, 64) + ";" + motivo + "\n";
  std::lock_guard<std::mutex> g(mLog);
  const String arq = ArquivoEntradasRecusadas();
  vcl::ForceDirectories(vcl::ExtractFileDir(arq));
  // By size: the full file becomes "<name>.1", the one before goes.
  struct stat st {};
  if (::stat(arq.c_str(), &st) == 0 && st.st_size + int64_t(linha.size()) > cfg.TamanhoLogRecusadas)
    ::rename(arq.c_str(), (arq + ".1").c_str());
  int fd = ::open(arq.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ssize_t n = ::write(fd, linha.data(), linha.size());
  (void)n;
  ::close(fd);
}

bool TServidorWeb::TImpl::Confere(const String& usuario, const String& senha) {
  struct Vez {
    std::atomic<int>& n;
    ~Vez() { --n; }
  } vez{conferindo};
  if (++conferindo > kMaxConferencias) throw TRecusa{503, "Servidor ocupado. Tente novamente em instantes."};
  std::shared_ptr<TWebSessao> s;
  std::shared_ptr<TSessaoHost> host;
  {
    std::lock_guard<std::mutex> g(mPorteiro);
    if (!porteiro) {
      auto h = std::make_shared<TSessaoHost>();
      porteiroHost = h;
      porteiroErro.clear();
      std::string* erro = &porteiroErro;
      porteiro = std::make_shared<TWebSessao>(
          [h, erro] {
            TWebSessao::Atual()->Silenciosa(true);
            try {
              h->Inicia();
            } catch (const std::exception& e) {
              const String msg = TWebSessao::Atual()->UltimaMensagem();
              *erro = msg.empty() ? String(e.what()) : msg;
            }
          },
          [](TWebSessao&) { return TQuadro{}; });
      std::string nada;
      porteiro->Executa([] {}, std::chrono::milliseconds(60000), nada);
      if (!porteiroErro.empty()) {
        const std::string erro = porteiroErro;
        porteiro.reset();
        porteiroHost.reset();
        throw TRecusa{500, erro};
      }
    }
    s = porteiro;
    host = porteiroHost;
  }
  // The task may outlive this call when it times out: what it writes lives with it.
  struct TConferencia {
    bool ok = false;
    std::string erro;
    std::atomic<bool> feito{false};  // set last: ok and erro are complete once it is seen
  };
  auto c = std::make_shared<TConferencia>();
  std::string nada;
  s->Executa(
      [c, host, usuario, senha] {
        try {
          c->ok = bool(host->Confere(usuario, senha));
        } catch (const std::exception& e) {
          c->erro = e.what();
        }
        c->feito = true;
      },
      std::chrono::milliseconds(60000), nada);
  if (!c->feito) throw TRecusa{503, "Servidor ocupado. Tente novamente em instantes."};
  if (!c->erro.empty()) {
    // The database's words stay on the server.
    std::cerr << "Erro ao conferir a senha de " << Limpo(usuario, 40) << ": " << c->erro << std::endl;
    throw TRecusa{500, "Não foi possível conferir a senha. Tente novamente em instantes."};
  }
  return c->ok;
}

// ---------------------------------------------------------------- routes

void TServidorWeb::TImpl::Atende(const TPedidoHttp& req, TRespostaHttp& res) {
  try {
    ConfereOrigem(req);
    Rota(req, res);
  } catch (const TRecusa& r) {
    res = TRespostaHttp{};
    if (req.Caminho.rfind("/api/", 0) == 0)
      Json(res, r.status, Erro(r.texto));
    else
      Html(res, "<!DOCTYPE html><meta charset=\"utf-8\"><title>Quelvo ERP</title><p>" + r.texto + "</p>", r.status);
  } catch (const std::exception&) {
    res = TRespostaHttp{};
    Json(res, 500, Erro("Falha interna do servidor."));
  }
}

void TServidorWeb::TImpl::Rota(const TPedidoHttp& req, TRespostaHttp& res) {
  const std::string& c = req.Caminho;
  const bool get = req.Metodo == "GET" || req.Metodo == "HEAD";
  const bool post = req.Metodo == "POST";
  if (c == "/" && get) {
    if (primeira) {
      if (!Local(req))
        return Html(res,
                    "<!DOCTYPE html><meta charset=\"utf-8\"><title>Quelvo ERP</title><p>Primeira execução: defina a "
                    "senha do usuário master no navegador do próprio servidor (http://127.0.0.1).</p>",
                    403);
      return Html(res, Substitui(*Recurso("senha.html"), "{{TOKEN}}", NovoPreLogin()));
    }
    std::string token;
    if (auto s = Sessao(req, &token)) return Html(res, Substitui(*Recurso("app.html"), "{{TOKEN}}", token));
    return Html(res, Substitui(*Recurso("login.html"), "{{TOKEN}}", NovoPreLogin()));
  }
  if ((c == "/app.js" || c == "/app.css") && get) {
    if (!Sessao(req)) throw TRecusa{401, "Sessão expirada. Entre novamente."};
    Seguranca(res);
    res.Define(200, c == "/app.js" ? "text/javascript; charset=utf-8" : "text/css; charset=utf-8",
               *Recurso(c.substr(1)));
    return;
  }
  if (c == "/api/entrar" && post) {
    if (primeira) throw TRecusa{403, "Defina primeiro a senha do usuário master."};
    return Entrar(req, res);
  }
  if (c == "/api/senha-master" && post) return DefineSenha(req, res);
  if (c == "/api/estado" && get) {
    auto s = Sessao(req);
    if (!s) throw TRecusa{401, "Sessão expirada. Entre novamente."};
    return Json(res, 200, Resposta(s->Estado(VersaoDe(req)), true, s->Ocupada()));
  }
  if (c == "/api/menu" && get) {
    auto s = Sessao(req);
    if (!s) throw TRecusa{401, "Sessão expirada. Entre novamente."};
    auto* p = static_cast<TPrincipalWeb*>(s->Dados.get());
    return Json(res, 200, p ? p->MenuTexto() : "[]");
  }
  if (c == "/api/arquivo" && get) {
    // Only the file the session's own screen offered; the page names nothing.
    auto s = Sessao(req);
    if (!s) throw TRecusa{401, "Sessão expirada. Entre novamente."};
    auto* p = static_cast<TPrincipalWeb*>(s->Dados.get());
    const String arquivo = p ? p->ArquivoOferecido() : String();
    String bytes;
    if (arquivo.empty() || !vcl::TryReadFileBytes(arquivo, bytes)) throw TRecusa{404, "Arquivo não encontrado."};
    Seguranca(res);
    std::string nome;
    for (char ch : vcl::ExtractFileName(arquivo))
      nome += (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '.' || ch == '_' ||
                      ch == '-'
                  ? ch
                  : '_';
    // A print opens in the browser's PDF viewer (its print dialog); anything else is a download.
    const std::string ext = vcl::LowerCase(vcl::ExtractFileExt(arquivo));
    const bool abrir = req.Consulta.find("abrir=1") != std::string::npos && ext == ".pdf" && p->OfertaEImpressao();
    res.Cabecalho("Content-Disposition", std::string(abrir ? "inline" : "attachment") + "; filename=\"" + nome + "\"");
    if (abrir) res.Cabecalho("Content-Security-Policy", "default-src 'none'; sandbox");
    const char* tipo = ext == ".pdf"    ? "application/pdf"
                       : ext == ".xlsx" ? "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"
                                        : "application/octet-stream";
    res.Define(200, tipo, std::move(bytes));
    return;
  }
  if (c == "/api/imagem" && get) {
    // A picture of the session's own screens, by the key its state named; the key is made from the
    // bytes, so the browser keeps it.
    auto s = Sessao(req);
    if (!s) throw TRecusa{401, "Sessão expirada. Entre novamente."};
    const std::string q = req.Consulta;
    const std::string chave = q.rfind("c=", 0) == 0 ? q.substr(2, q.find('&') == std::string::npos ? std::string::npos
                                                                                                   : q.find('&') - 2)
                                                    : std::string();
    std::string bytes;
    if (chave.empty() || !s->Imagem(chave, bytes)) throw TRecusa{404, "Imagem não encontrada."};
    res.Cabecalho("Cache-Control", "private, max-age=86400, immutable");
    res.Cabecalho("X-Content-Type-Options", "nosniff");
    res.Cabecalho("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; sandbox");
    std::string tipo = TipoDaImagem(bytes);
    res.Define(200, std::move(tipo), std::move(bytes));
    return;
  }
  if (c == "/api/evento" && post) return Evento(req, res);
  if (c == "/api/resposta" && post) {
    auto s = SessaoPost(req);
    json b = Objeto(req);
    TResposta r;
    const std::string botao = Texto(b, "botao", "mbCancel");
    for (int i = vcl::mbYes; i <= vcl::mbClose; ++i)
      if (vcl::MsgDlgBtnToString(vcl::TMsgDlgBtn(i)) == botao) r.Botao = vcl::TMsgDlgBtn(i);
    r.Ok = Logico(b, "ok");
    r.Valor = TextoDigitado(Texto(b, "valor"));
    std::string estado;
    const bool aceito = s->Responde(r, Espera(), estado, VersaoDe(req));
    return Json(res, 200, Resposta(estado, aceito, s->Ocupada()));
  }
  if (c == "/api/envio" && post) return Envio(req, res);
  if (c == "/api/sair" && post) {
    auto s = SessaoPost(req);
    {
      std::lock_guard<std::mutex> g(m);
      sessoes.erase(CookieDe(req));
    }
    s->Encerra();
    s.reset();  // the last reference: joins the session's thread after it freed its forms
    res.Cabecalho("Set-Cookie", std::string(kCookie) + "=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0");
    return Json(res, 200, R"({"ok":true})");
  }
  const bool conhecido = c == "/" || c == "/app.js" || c == "/app.css" || c.rfind("/api/", 0) == 0;
  if (conhecido) throw TRecusa{405, "Método não permitido."};
  throw TRecusa{404, "Página não encontrada."};
}

// The file of a file dialog: the body is the file, "X-VX-Nome" its name (URI-encoded), "X-VX-Parte"
// its place in the user's pick ("k/n"; "1/1" when absent, the only form a single-file dialog takes).
// Stored in the session's own folder under a name made of safe characters; the dialog is answered
// with the pick once its last file came.
void TServidorWeb::TImpl::Envio(const TPedidoHttp& req, TRespostaHttp& res) {
  auto s = SessaoPost(req);
  int parte = 1, total = 1;
  if (const std::string p = req.Cabecalho("x-vx-parte"); !p.empty()) {
    const size_t barra = p.find('/');
    const auto numero = [](const std::string& t, int& n) {
      n = 0;
      if (t.empty() || t.size() > 6) return false;
      for (char ch : t) {
        if (ch < '0' || ch > '9') return false;
        n = n * 10 + (ch - '0');
      }
      return true;
    };
    if (barra == std::string::npos || !numero(p.substr(0, barra), parte) || !numero(p.substr(barra + 1), total))
      throw TRecusa{400, "Requisição inválida."};
  }
  if (total > kMaxArquivosEscolha)
    throw TRecusa{413, "Escolha no máximo " + std::to_string(kMaxArquivosEscolha) + " arquivos de uma vez."};
  if (!s->EsperaArquivo(parte, total)) throw TRecusa{409, "Nenhum arquivo foi pedido."};
  const std::string nome = NomeEnviado(req.Cabecalho("x-vx-nome"));
  const std::filesystem::path pasta = std::filesystem::path(std::string(s->PastaEnvios())) / Aleatorio(8);
  std::error_code ec;
  std::filesystem::create_directories(pasta, ec);
  const std::filesystem::path arquivo = pasta / nome;
  {
    std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
    f.write(req.Corpo.data(), std::streamsize(req.Corpo.size()));
    if (ec || !f.flush()) {
      std::filesystem::remove_all(pasta, ec);
      throw TRecusa{500, "Não foi possível gravar o arquivo enviado."};
    }
  }
  TResposta r;
  if (!s->RecebeArquivo(arquivo.string(), parte, total, r.Arquivos)) {
    std::filesystem::remove_all(pasta, ec);
    throw TRecusa{409, "Nenhum arquivo foi pedido."};
  }
  // More files of the pick to come: the dialog still waits.
  if (r.Arquivos.empty()) return Json(res, 200, Resposta(s->Estado(VersaoDe(req)), true, s->Ocupada()));
  r.Botao = vcl::mbOK;
  r.Ok = true;
  std::string estado;
  const bool aceito = s->Responde(r, Espera(), estado, VersaoDe(req));
  if (!aceito)
    for (const String& a : r.Arquivos) std::filesystem::remove_all(std::filesystem::path(std::string(a)).parent_path(), ec);
  Json(res, 200, Resposta(estado, aceito, s->Ocupada()));
}

void TServidorWeb::TImpl::DefineSenha(const TPedidoHttp& req, TRespostaHttp& res) {
  if (!primeira) throw TRecusa{409, "A senha do usuário master já foi definida."};
  if (!Local(req)) throw TRecusa{403, "Só no próprio servidor (127.0.0.1)."};
  if (!ConsomePreLogin(req.Cabecalho("x-vx-token"))) throw TRecusa{403, "Página vencida. Recarregue a página."};
  json b = Objeto(req);
  if (!b.contains("senha")) throw TRecusa{400, "Requisição inválida."};
  const String senha = Texto(b, "senha");
  if (senha != Texto(b, "confirmacao")) throw TRecusa{400, "As senhas digitadas não conferem."};
  std::lock_guard<std::mutex> g(mPrimeira);
  if (!primeira) throw TRecusa{409, "A senha do usuário master já foi definida."};
  // On a thread of its own: the data module it starts is that thread's.
  String erro;
  std::thread([&] {
    try {
      erro = cfg.DefineSenhaMaster(senha);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    vcl::FreeThreadApplication();
  }).join();
  if (!erro.empty()) throw TRecusa{400, erro};
  primeira = false;
  Json(res, 200, R"({"ok":true})");
}

void TServidorWeb::TImpl::Entrar(const TPedidoHttp& req, TRespostaHttp& res) {
  if (!ConsomePreLogin(req.Cabecalho("x-vx-token")))
    throw TRecusa{403, "Página de entrada vencida. Recarregue a página."};
  json b = Objeto(req);
  const String usuario = vcl::Trim(TextoDigitado(Texto(b, "usuario")));
  const String senha = Texto(b, "senha");
  // Longer than the name's column (the database would refuse the query) or than any password.
  if (vcl::Length(usuario) > kMaxNomeUsuario)
    throw TRecusa{400, "O nome do usuário tem no máximo " + std::to_string(kMaxNomeUsuario) + " caracteres."};
  if (vcl::Length(senha) > kMaxSenha)
    throw TRecusa{400, "A senha tem no máximo " + std::to_string(kMaxSenha) + " caracteres."};
  const std::string chave = vcl::UpperCase(usuario);
  const std::string endereco = req.Endereco;
  if (const int64_t espera = Bloqueio(chave, endereco); espera > 0) {
    Registra(chave, endereco, "bloqueado");
    throw TRecusa{429, "Muitas tentativas de entrada sem sucesso. Aguarde " + std::to_string((espera + 999) / 1000) +
                           " segundos e tente novamente."};
  }
  // Sessions open or being opened: in all, from the address, of the user.
  auto conta = [this](std::string TRegistro::*campo, const std::string& valor) {
    int n = 0;
    for (auto& [id, r] : sessoes) n += r.*campo == valor;
    return n;
  };
  {
    std::lock_guard<std::mutex> g(m);
    if (int(sessoes.size()) + entrando >= cfg.MaxSessoes)
      throw TRecusa{503, "Limite de sessões abertas atingido (" + std::to_string(cfg.MaxSessoes) +
                             "). Tente novamente mais tarde."};
    if (conta(&TRegistro::endereco, endereco) + entrandoEndereco[endereco] >= cfg.MaxSessoesEndereco)
      throw TRecusa{503, "Limite de sessões abertas deste endereço atingido (" + std::to_string(cfg.MaxSessoesEndereco) +
                             "). Saia de uma sessão ou tente novamente mais tarde."};
    ++entrando;
    ++entrandoEndereco[endereco];
  }
  bool contaUsuario = false;
  struct Entrando {
    TImpl& p;
    const std::string& endereco;
    const std::string& usuario;
    bool& contaUsuario;
    ~Entrando() {
      std::lock_guard<std::mutex> g(p.m);
      --p.entrando;
      if (--p.entrandoEndereco[endereco] <= 0) p.entrandoEndereco.erase(endereco);
      if (contaUsuario && --p.entrandoUsuario[usuario] <= 0) p.entrandoUsuario.erase(usuario);
    }
  } entrandoFim{*this, endereco, chave, contaUsuario};

  // A wrong password costs one query on the checker's connection, not a session.
  if (!Confere(usuario, senha)) {
    Falhou(chave, endereco);
    Registra(chave, endereco, "senha inválida");
    throw TRecusa{401, "Usuário ou senha inválidos."};
  }
  // The user's share is counted once the password is known (a wrong one takes no one's place).
  {
    std::lock_guard<std::mutex> g(m);
    if (conta(&TRegistro::usuario, chave) + entrandoUsuario[chave] >= cfg.MaxSessoesUsuario)
      throw TRecusa{503, "Limite de sessões abertas do usuário atingido (" + std::to_string(cfg.MaxSessoesUsuario) +
                             "). Saia de uma sessão ou tente novamente mais tarde."};
    ++entrandoUsuario[chave];
    contaUsuario = true;
  }

  auto principal = std::make_shared<TPrincipalWeb>();
  principal->PastaPorUsuario(true);
  const std::string pastaHostSessao = pastaHost;
  // The tasks may outlive this call when they time out: what they write lives with them.
  struct TInicio {
    bool ok = false;
    std::string erro;
    std::atomic<bool> feito{false};  // set last: ok and erro are complete once it is seen
  };
  auto ini = std::make_shared<TInicio>();
  auto sessao = std::make_shared<TWebSessao>(
      [principal, ini, pastaHostSessao] {
        TWebSessao* s = TWebSessao::Atual();
        s->DefinePastaBase(pastaHostSessao);
        s->Dados = principal;
        s->Silenciosa(true);  // a start-up message goes to the login page
        try {
          principal->IniciaNaSessao(*s);
        } catch (const std::exception& e) {
          ini->erro = s->UltimaMensagem().empty() ? String(e.what()) : s->UltimaMensagem();
        }
      },
      [](TWebSessao& s) {
        auto* p = static_cast<TPrincipalWeb*>(s.Dados.get());
        return p ? p->Quadro(s) : TQuadro{};
      });
  std::string estado;
  sessao->Executa(
      [principal, ini, usuario, senha] {
        if (ini->erro.empty()) ini->ok = principal->Entra(usuario, senha);
        TWebSessao::Atual()->Silenciosa(false);
        ini->feito = true;
      },
      std::chrono::milliseconds(60000), estado);
  if (!ini->feito) {
    sessao.reset();
    throw TRecusa{503, "Servidor ocupado. Tente novamente em instantes."};
  }
  if (!ini->erro.empty() || !ini->ok) {
    sessao.reset();
    if (!ini->erro.empty()) throw TRecusa{500, ini->erro};
    throw TRecusa{401, "Usuário ou senha inválidos."};
  }
  Acertou(chave, endereco);
  const std::string id = Aleatorio(32);
  const std::string token = Aleatorio(32);
  {
    std::lock_guard<std::mutex> g(m);
    sessoes[id] = {sessao, token, Agora(), chave, endereco};
  }
  res.Cabecalho("Set-Cookie", std::string(kCookie) + "=" + id + "; Path=/; HttpOnly; SameSite=Strict");
  Json(res, 200, R"({"ok":true})");
}

void TServidorWeb::TImpl::Evento(const TPedidoHttp& req, TRespostaHttp& res) {
  auto s = SessaoPost(req);
  json b = Objeto(req);
  if (!b.contains("eventos") || !b["eventos"].is_array() || b["eventos"].size() > 100)
    throw TRecusa{400, "Requisição inválida."};
  for (const json& ev : b["eventos"])
    if (!EventoValido(ev)) throw TRecusa{400, "Requisição inválida."};
  json eventos = std::move(b["eventos"]);
  TWebSessao* ps = s.get();
  std::string estado;
  const bool aceito = s->Executa(
      [ps, eventos] {
        auto* p = static_cast<TPrincipalWeb*>(ps->Dados.get());
        for (const json& ev : eventos) {
          const std::string tipo = ev["tipo"];
          if (tipo == "empresa") {
            if (p && !p->NaEmpresa()) p->EscolheEmpresa(ev["pat"].get<std::string>());
          } else if (tipo == "menu") {
            if (p && ps->Modais().empty()) p->AbreMenuDoUsuario(ev["nivel"].get<std::string>());
          } else {
            AplicaEvento(*ps, ev);
          }
        }
      },
      Espera(), estado, VersaoDe(req), true);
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
  TImpl* p = p_.get();
  p_->cfg.Limites.CaminhoEnvio = "/api/envio";
  p_->http = std::make_unique<TServidorHttp>(
      p_->cfg.Limites, [p](const TPedidoHttp& req, TRespostaHttp& res) { p->Atende(req, res); }, p_->relogio);
}

TServidorWeb::~TServidorWeb() { Para(); }

namespace {

// The folder of this host's sessions, under PastaSessoes, held by a lock on "<folder>.trava" for as
// long as the host runs; the folders of hosts that no longer run (their lock is free) go first.
std::string AbrePastaHost(int& trava) {
  namespace fs = std::filesystem;
  const fs::path base = std::string(PastaSessoes());
  std::error_code ec;
  fs::create_directories(base, ec);
  fs::permissions(base, fs::perms::owner_all, ec);
  for (auto it = fs::directory_iterator(base, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path p = it->path();
    if (p.extension() == ".trava") continue;
    const int fd = ::open((p.string() + ".trava").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      std::error_code e2;
      fs::remove_all(p, e2);
      fs::remove(p.string() + ".trava", e2);
    }
    ::close(fd);
  }
  // Lock files left without their folder.
  for (auto it = fs::directory_iterator(base, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path p = it->path();
    if (p.extension() != ".trava" || fs::exists(p.parent_path() / p.stem())) continue;
    const int fd = ::open(p.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    std::error_code e2;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove(p, e2);
    ::close(fd);
  }
  const fs::path minha = base / Aleatorio(8);
  trava = ::open((minha.string() + ".trava").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (trava < 0 || ::flock(trava, LOCK_EX | LOCK_NB) != 0 || !fs::create_directories(minha, ec))
    throw vcl::Exception("Não foi possível criar a pasta das sessões em " + base.string() + ".");
  fs::permissions(minha, fs::perms::owner_all, ec);
  return minha.string();
}

// The name a file saved from a screen's dialog gets: the name chosen before, else the screen's caption.
String SugestaoDe(const TVXFileDialog& d) {
  const String antes = vcl::ChangeFileExt(vcl::ExtractFileName(d.FileName), "");
  if (!vcl::Trim(antes).empty()) return antes;
  for (vcl::TComponent* c = d.Owner(); c; c = c->Owner())
    if (auto* f = dynamic_cast<vcl::TCustomForm*>(c); f && !vcl::Trim(f->Caption()).empty()) return f->Caption();
  return "exportacao";
}

}  // namespace

void TServidorWeb::Inicia() {
  TImpl& p = *p_;
  p.porta = p.http->Inicia(p.cfg.Endereco, p.cfg.Porta);
  try {
    p.pastaHost = AbrePastaHost(p.travaHost);
  } catch (...) {
    if (p.travaHost >= 0) ::close(p.travaHost);
    p.travaHost = -1;
    p.http->Para();
    throw;
  }
  // The file dialogs of the grids: saving is a download of a file of the session, opening an
  // upload; no one types a path of the server.
  p.dialogoAnterior = TVXFileDialog::Executor;
  TVXFileDialog::Executor = [](TVXFileDialog& d) -> bool {
    if (!d.Save) {
      String arquivo;
      if (!vcl::UIDriver().OpenFile(d.Title.empty() ? String("Abrir") : d.Title, String(), arquivo)) return false;
      d.FileName = arquivo;
      return true;
    }
    TPrincipalWeb* w = PrincipalAtual();
    TWebSessao* s = TWebSessao::Atual();
    if (!w || !s) return false;
    d.FileName = w->ArquivoSaida(*s, SugestaoDe(d), d.DefaultExt);
    return true;
  };
  // Printing reaches the user's browser: the printed file is offered for download.
  p.impressaoAnterior = vcl::ReportServices().Print;
  vcl::ReportServices().Print = [](const vcl::TprPrintJob& job) {
    TPrincipalWeb* w = PrincipalAtual();
    TWebSessao* s = TWebSessao::Atual();
    if (!w || !s) throw vcl::Exception("Impressão indisponível fora de uma sessão.");
    w->OfereceImpressao(*s, job.FileName);
  };
  // Files the screens open or save reach the browser as downloads of the session that made them.
  p.servicosAnteriores = Funcoes::RelServicos();
  p.servicosTrocados = true;
  auto oferece = [](const String& arquivo) {
    if (TPrincipalWeb* w = PrincipalAtual()) w->OfereceArquivo(arquivo);
  };
  Funcoes::RelServicos().AbreArquivo = oferece;
  Funcoes::RelServicos().ArquivoSalvar = [](const String& sugestao, const String& extensao) -> String {
    TPrincipalWeb* w = PrincipalAtual();
    TWebSessao* s = TWebSessao::Atual();
    return w && s ? w->ArquivoSaida(*s, sugestao, extensao) : String();
  };
  Funcoes::SetAbreDocumento(oferece);
  // Files made on the way (a mail's attachment) stay in the session's folder; mail goes to the queue.
  Funcoes::RelServicos().PastaArquivos = []() -> String {
    TWebSessao* s = TWebSessao::Atual();
    if (!s) return vcl::InstallDir() + "tmp";
    const String pasta = s->PastaEnvios() + "/arquivos";
    vcl::ForceDirectories(pasta);
    return pasta;
  };
  p.emailAnterior = Funcoes::SetDriverEmail(&p.emailFila);
  p.NomesLocais();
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
  // Sessions end first: a call waiting for one returns as soon as it is gone.
  std::map<std::string, TImpl::TRegistro> todas;
  {
    std::lock_guard<std::mutex> g(p.m);
    todas.swap(p.sessoes);
  }
  for (auto& [id, r] : todas) r.sessao->Encerra();
  p.http->Para();
  todas.clear();
  std::lock_guard<std::mutex> g(p.mPorteiro);
  p.porteiro.reset();
  p.porteiroHost.reset();
  if (p.servicosTrocados) {
    Funcoes::RelServicos() = p.servicosAnteriores;
    Funcoes::SetAbreDocumento(nullptr);
    Funcoes::SetDriverEmail(p.emailAnterior);
    TVXFileDialog::Executor = p.dialogoAnterior;
    vcl::ReportServices().Print = p.impressaoAnterior;
    p.servicosTrocados = false;
  }
  if (p.travaHost >= 0) {
    std::error_code ec;
    std::filesystem::remove_all(p.pastaHost, ec);
    std::filesystem::remove(p.pastaHost + ".trava", ec);
    ::close(p.travaHost);
    p.travaHost = -1;
  }
}

int TServidorWeb::Porta() const { return p_->porta; }
String TServidorWeb::Url() const {
  const String e = p_->cfg.Endereco == "0.0.0.0" ? String("127.0.0.1") : p_->cfg.Endereco;
  return "http://" + e + ":" + std::to_string(p_->porta) + "/";
}
int TServidorWeb::Varre() { return p_->Varre(); }
int TServidorWeb::Sessoes() const {
  std::lock_guard<std::mutex> g(p_->m);
  return int(p_->sessoes.size());
}
int TServidorWeb::Conexoes() const { return p_->http->Conexoes(); }
void TServidorWeb::Acorda() { p_->http->Acorda(); }
void TServidorWeb::Atende(const TPedidoHttp& req, TRespostaHttp& res) { p_->Atende(req, res); }

}  // namespace quelvo::web
