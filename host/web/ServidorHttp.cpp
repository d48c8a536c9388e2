#include "ServidorHttp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "vcl/sysutils.h"

namespace quelvo::web {

const char* TextoStatus(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
  }
}

std::string TPedidoHttp::Cabecalho(std::string_view nome) const {
  for (auto& [n, v] : Cabecalhos)
    if (n == nome) return v;
  return {};
}

bool TPedidoHttp::Tem(std::string_view nome) const {
  for (auto& c : Cabecalhos)
    if (c.first == nome) return true;
  return false;
}

namespace {

std::string Minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string Apara(std::string_view s) {
  size_t i = 0, f = s.size();
  while (i < f && (s[i] == ' ' || s[i] == '\t')) ++i;
  while (f > i && (s[f - 1] == ' ' || s[f - 1] == '\t' || s[f - 1] == '\r')) --f;
  return std::string(s.substr(i, f - i));
}

bool Token(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (c <= 32 || c >= 127 || std::strchr("()<>@,;:\\\"/[]?={}", c)) return false;
  return true;
}

// Why a request is refused before it reaches the handler.
struct TRecusa {
  int status;
};

enum class TEstado { Ocioso, Cabecalho, Corpo, Trabalho };

struct TConexao {
  int fd = -1;
  std::string endereco;
  std::string buf;  // received, not yet consumed
  TEstado estado = TEstado::Ocioso;
  int64_t prazo = 0;
  TPedidoHttp pedido;
  bool manter = true;
  // body
  bool chunked = false;
  size_t resta = 0;     // bytes of a Content-Length body, or of the current chunk
  int etapaChunk = 0;   // 0 size line, 1 data, 2 data's line end, 3 trailers
  int trailers = 0;
  size_t maxCorpo = 0;  // the limit of this request's body
  // set by the worker
  bool fechar = false;
};

// Writes all of s within the limit; false on error or time-out.
bool EscreveTudo(int fd, const std::string& s, int limiteMs) {
  size_t feito = 0;
  const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
  while (feito < s.size()) {
    ssize_t n = ::send(fd, s.data() + feito, s.size() - feito, MSG_NOSIGNAL);
    if (n > 0) {
      feito += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const auto resta =
          std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now()).count();
      if (resta <= 0) return false;
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, int(resta)) <= 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

std::string Serializa(const TRespostaHttp& r, bool manter, bool comCorpo) {
  std::string s = "HTTP/1.1 " + std::to_string(r.Status) + " " + TextoStatus(r.Status) + "\r\n";
  for (auto& [n, v] : r.Cabecalhos) s += n + ": " + v + "\r\n";
  if (!r.Tipo.empty()) s += "Content-Type: " + r.Tipo + "\r\n";
  s += "Content-Length: " + std::to_string(r.Corpo.size()) + "\r\n";
  s += manter ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  if (comCorpo) s += r.Corpo;
  return s;
}

std::string Endereco(const sockaddr_storage& a) {
  char buf[INET6_ADDRSTRLEN] = {0};
  if (a.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, buf, sizeof buf);
  } else if (a.ss_family == AF_INET6) {
    const auto& a6 = reinterpret_cast<const sockaddr_in6&>(a);
    if (IN6_IS_ADDR_V4MAPPED(&a6.sin6_addr))
      inet_ntop(AF_INET, reinterpret_cast<const uint8_t*>(&a6.sin6_addr) + 12, buf, sizeof buf);
    else
      inet_ntop(AF_INET6, &a6.sin6_addr, buf, sizeof buf);
  }
  return buf;
}

}  // namespace

struct TServidorHttp::TImpl {
  TLimitesHttp lim;
  TManipulador manipulador;
  std::function<int64_t()> relogio;

  int escuta = -1, ep = -1, acorda = -1;
  std::thread leitor;
  std::atomic<bool> parando{false};
  std::atomic<int> abertas{0};

  // the reading thread's own
  std::unordered_map<int, std::unique_ptr<TConexao>> conexoes;
  std::map<std::string, int> porEndereco;

  // workers
  std::mutex mt;
  std::condition_variable cvt;
  std::deque<TConexao*> fila;       // complete requests
  std::deque<TConexao*> devolvidas;  // answered, back to the reading thread
  std::vector<std::thread> trabalhadores;
  int ociosos = 0;
  bool fimTrabalho = false;

  int64_t Agora() const { return relogio(); }

  void Sinaliza() {
    uint64_t um = 1;
    ssize_t n = ::write(acorda, &um, sizeof um);
    (void)n;
  }

  // ---- the reading thread
  void Le();
  void Aceita();
  void Recebe(TConexao& c);
  void Processa(TConexao& c);
  bool Avanca(TConexao& c);  // true: a complete request
  void Cabecalho(TConexao& c, std::string_view cab);
  bool Corpo(TConexao& c);
  void Recusa(TConexao& c, int status);
  void Fecha(TConexao& c);
  void Devolvidas();
  void Prazos();
  void Entrega(TConexao& c);

  // ---- workers
  void Trabalha();
  void Atende(TConexao& c);
};

void TServidorHttp::TImpl::Fecha(TConexao& c) {
  const int fd = c.fd;
  ::epoll_ctl(ep, EPOLL_CTL_DEL, fd, nullptr);
  ::close(fd);
  auto it = porEndereco.find(c.endereco);
  if (it != porEndereco.end() && --it->second <= 0) porEndereco.erase(it);
  --abertas;
  conexoes.erase(fd);  // frees c
}

void TServidorHttp::TImpl::Recusa(TConexao& c, int status) {
  TRespostaHttp r;
  r.Define(status, "text/plain; charset=utf-8", std::string(TextoStatus(status)) + "\n");
  const std::string s = Serializa(r, false, true);
  ssize_t n = ::send(c.fd, s.data(), s.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  (void)n;
  ::shutdown(c.fd, SHUT_WR);
  Fecha(c);
}

void TServidorHttp::TImpl::Aceita() {
  for (;;) {
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    int fd = ::accept4(escuta, reinterpret_cast<sockaddr*>(&a), &n, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;  // EAGAIN, or out of descriptors: the rest wait in the queue
    }
    const std::string end = Endereco(a);
    if (abertas.load() >= lim.MaxConexoes || porEndereco[end] >= lim.MaxPorEndereco) {
      if (porEndereco[end] == 0) porEndereco.erase(end);
      static const std::string cheio =
          "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      ssize_t w = ::send(fd, cheio.data(), cheio.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      (void)w;
      ::close(fd);
      continue;
    }
    int um = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    auto c = std::make_unique<TConexao>();
    c->fd = fd;
    c->endereco = end;
    c->prazo = Agora() + lim.EsperaCabecalhoMs;  // a new connection owes its first request soon
    c->estado = TEstado::Ocioso;
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.fd = fd;
    if (::epoll_ctl(ep, EPOLL_CTL_ADD, fd, &ev) != 0) {
      ::close(fd);
      continue;
    }
    ++porEndereco[end];
    ++abertas;
    conexoes[fd] = std::move(c);
  }
}

void TServidorHttp::TImpl::Recebe(TConexao& c) {
  char buf[16384];
  for (;;) {
    ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n > 0) {
      c.buf.append(buf, size_t(n));
      // Nothing past the limits is kept: a head or a body too big is refused as it arrives.
      if (c.buf.size() > lim.MaxCabecalho + std::max(lim.MaxCorpo, c.maxCorpo) + 65536) break;
      if (size_t(n) < sizeof buf) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // closed by the peer, or an error
    if (c.buf.empty() || c.estado == TEstado::Ocioso) return Fecha(c);
    c.manter = false;
    break;
  }
  Processa(c);
}

void TServidorHttp::TImpl::Processa(TConexao& c) {
  const int fd = c.fd;
  try {
    if (Avanca(c)) return Entrega(c);
  } catch (const TRecusa& r) {
    return Recusa(c, r.status);
  }
  // A peer that stopped sending mid-request will not finish it.
  if (!c.manter && conexoes.count(fd)) {
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) Fecha(c);
  }
}

bool TServidorHttp::TImpl::Avanca(TConexao& c) {
  if (c.estado == TEstado::Ocioso) {
    // Blank lines between requests are allowed.
    size_t i = 0;
    while (i < c.buf.size() && (c.buf[i] == '\r' || c.buf[i] == '\n')) ++i;
    c.buf.erase(0, i);
    if (c.buf.empty()) return false;
    c.estado = TEstado::Cabecalho;
    c.prazo = Agora() + lim.EsperaCabecalhoMs;
    c.pedido = TPedidoHttp{};
    c.pedido.Endereco = c.endereco;
  }
  if (c.estado == TEstado::Cabecalho) {
    size_t fim = std::string::npos, tam = 0;
    for (size_t p = c.buf.find('\n'); p != std::string::npos; p = c.buf.find('\n', p + 1)) {
      if (p + 1 < c.buf.size() && c.buf[p + 1] == '\n') {
        fim = p + 1, tam = 1;
        break;
      }
      if (p + 2 < c.buf.size() && c.buf[p + 1] == '\r' && c.buf[p + 2] == '\n') {
        fim = p + 1, tam = 2;
        break;
      }
    }
    if (fim == std::string::npos) {
      if (c.buf.size() > lim.MaxCabecalho) throw TRecusa{431};
      return false;
    }
    if (fim > lim.MaxCabecalho) throw TRecusa{431};
    Cabecalho(c, std::string_view(c.buf).substr(0, fim));
    c.buf.erase(0, fim + tam);
    if (!c.chunked && c.resta == 0) return true;
    c.estado = TEstado::Corpo;
    c.prazo = Agora() + lim.EsperaCorpoMs;
    if (Minusculas(c.pedido.Cabecalho("expect")) == "100-continue") {
      static const std::string cont = "HTTP/1.1 100 Continue\r\n\r\n";
      ssize_t n = ::send(c.fd, cont.data(), cont.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      (void)n;
    }
  }
  if (c.estado == TEstado::Corpo) return Corpo(c);
  return false;
}

void TServidorHttp::TImpl::Cabecalho(TConexao& c, std::string_view cab) {
  std::vector<std::string_view> linhas;
  size_t i = 0;
  while (i < cab.size()) {
    size_t f = cab.find('\n', i);
    if (f == std::string_view::npos) f = cab.size();
    std::string_view l = cab.substr(i, f - i);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    linhas.push_back(l);
    i = f + 1;
  }
  if (linhas.empty()) throw TRecusa{400};
  if (int(linhas.size()) - 1 > lim.MaxCabecalhos) throw TRecusa{431};
  // request line
  std::string_view rl = linhas[0];
  size_t a = rl.find(' '), b = rl.rfind(' ');
  if (a == std::string_view::npos || b == a) throw TRecusa{400};
  std::string_view metodo = rl.substr(0, a), alvo = rl.substr(a + 1, b - a - 1), versao = rl.substr(b + 1);
  if (!Token(metodo) || alvo.empty() || alvo[0] != '/' || alvo.find(' ') != std::string_view::npos)
    throw TRecusa{400};
  if (versao != "HTTP/1.1" && versao != "HTTP/1.0") throw TRecusa{505};
  TPedidoHttp& p = c.pedido;
  p.Metodo = std::string(metodo);
  size_t q = alvo.find('?');
  p.Caminho = std::string(alvo.substr(0, q));
  if (q != std::string_view::npos) p.Consulta = std::string(alvo.substr(q + 1));
  for (size_t k = 1; k < linhas.size(); ++k) {
    std::string_view l = linhas[k];
    if (!l.empty() && (l[0] == ' ' || l[0] == '\t')) throw TRecusa{400};  // folded lines
    size_t d = l.find(':');
    if (d == std::string_view::npos || !Token(l.substr(0, d))) throw TRecusa{400};
    p.Cabecalhos.emplace_back(Minusculas(std::string(l.substr(0, d))), Apara(l.substr(d + 1)));
  }
  const std::string conexao = Minusculas(p.Cabecalho("connection"));
  c.manter = versao == "HTTP/1.1" ? conexao.find("close") == std::string::npos
                                  : conexao.find("keep-alive") != std::string::npos;
  if (versao == "HTTP/1.1" && !p.Tem("host")) throw TRecusa{400};
  c.chunked = false;
  c.resta = 0;
  c.etapaChunk = 0;
  c.trailers = 0;
  c.maxCorpo = !lim.CaminhoEnvio.empty() && p.Caminho == lim.CaminhoEnvio && p.Metodo == "POST"
                   ? std::max(lim.MaxEnvio, lim.MaxCorpo)
                   : lim.MaxCorpo;
  int comprimentos = 0;
  std::string comprimento;
  for (auto& [n, v] : p.Cabecalhos) {
    if (n == "transfer-encoding") {
      if (Minusculas(v) != "chunked" || c.chunked) throw TRecusa{501};
      c.chunked = true;
    } else if (n == "content-length") {
      if (comprimentos++ && v != comprimento) throw TRecusa{400};
      comprimento = v;
    }
  }
  if (c.chunked && comprimentos) throw TRecusa{400};
  if (comprimentos) {
    if (comprimento.empty() || comprimento.size() > 18 ||
        comprimento.find_first_not_of("0123456789") != std::string::npos)
      throw TRecusa{400};
    const unsigned long long n = std::stoull(comprimento);
    if (n > c.maxCorpo) throw TRecusa{413};
    c.resta = size_t(n);
  }
}

bool TServidorHttp::TImpl::Corpo(TConexao& c) {
  std::string& corpo = c.pedido.Corpo;
  if (!c.chunked) {
    const size_t n = std::min(c.resta, c.buf.size());
    corpo.append(c.buf, 0, n);
    c.buf.erase(0, n);
    c.resta -= n;
    return c.resta == 0;
  }
  size_t pos = 0;
  struct Consome {
    std::string& b;
    size_t& p;
    ~Consome() { b.erase(0, p); }
  } consome{c.buf, pos};
  for (;;) {
    if (c.etapaChunk == 0 || c.etapaChunk == 3) {
      size_t f = c.buf.find('\n', pos);
      if (f == std::string::npos) {
        if (c.buf.size() - pos > 4096) throw TRecusa{c.etapaChunk == 3 ? 431 : 400};
        return false;
      }
      std::string_view l(c.buf.data() + pos, f - pos);
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      pos = f + 1;
      if (c.etapaChunk == 3) {
        if (l.empty()) return true;  // end of the trailers: the request is complete
        if (++c.trailers > lim.MaxCabecalhos) throw TRecusa{431};
        continue;
      }
      size_t tam = 0, k = 0;
      for (; k < l.size() && k < 16; ++k) {
        char h = l[k];
        int d = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
        if (d < 0) break;
        tam = tam * 16 + size_t(d);
      }
      if (k == 0 || (k < l.size() && l[k] != ';' && l[k] != ' ' && l[k] != '\t')) throw TRecusa{400};
      if (tam > c.maxCorpo - corpo.size()) throw TRecusa{413};
      if (tam == 0) {
        c.etapaChunk = 3;
        continue;
      }
      c.resta = tam;
      c.etapaChunk = 1;
    }
    if (c.etapaChunk == 1) {
      const size_t n = std::min(c.resta, c.buf.size() - pos);
      corpo.append(c.buf, pos, n);
      pos += n;
      c.resta -= n;
      if (c.resta > 0) return false;
      c.etapaChunk = 2;
    }
    if (c.etapaChunk == 2) {
      if (pos < c.buf.size() && c.buf[pos] == '\r') {
        if (pos + 1 >= c.buf.size()) return false;
        ++pos;
      }
      if (pos >= c.buf.size()) return false;
      if (c.buf[pos] != '\n') throw TRecusa{400};
      ++pos;
      c.etapaChunk = 0;
    }
  }
}

void TServidorHttp::TImpl::Entrega(TConexao& c) {
  ::epoll_ctl(ep, EPOLL_CTL_DEL, c.fd, nullptr);
  c.estado = TEstado::Trabalho;
  std::lock_guard<std::mutex> g(mt);
  fila.push_back(&c);
  if (ociosos == 0 && int(trabalhadores.size()) < lim.MaxTrabalhadores)
    trabalhadores.emplace_back([this] { Trabalha(); });
  cvt.notify_one();
}

void TServidorHttp::TImpl::Devolvidas() {
  std::deque<TConexao*> d;
  {
    std::lock_guard<std::mutex> g(mt);
    d.swap(devolvidas);
  }
  for (TConexao* c : d) {
    if (c->fechar || parando) {
      ::shutdown(c->fd, SHUT_WR);
      Fecha(*c);
      continue;
    }
    c->estado = TEstado::Ocioso;
    c->prazo = Agora() + lim.OciosaMs;
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.fd = c->fd;
    if (::epoll_ctl(ep, EPOLL_CTL_ADD, c->fd, &ev) != 0) {
      Fecha(*c);
      continue;
    }
    if (!c->buf.empty()) Processa(*c);  // a request sent ahead of the answer
  }
}

void TServidorHttp::TImpl::Prazos() {
  const int64_t agora = Agora();
  std::vector<TConexao*> vencidas;
  for (auto& [fd, c] : conexoes)
    if (c->estado != TEstado::Trabalho && agora >= c->prazo) vencidas.push_back(c.get());
  for (TConexao* c : vencidas) {
    if (c->estado == TEstado::Ocioso)
      Fecha(*c);
    else
      Recusa(*c, 408);
  }
}

void TServidorHttp::TImpl::Le() {
  epoll_event evs[128];
  while (!parando) {
    int n = ::epoll_wait(ep, evs, 128, 250);
    for (int i = 0; i < n; ++i) {
      const int fd = evs[i].data.fd;
      if (fd == escuta) {
        Aceita();
      } else if (fd == acorda) {
        uint64_t v;
        ssize_t r = ::read(acorda, &v, sizeof v);
        (void)r;
        Devolvidas();
      } else {
        auto it = conexoes.find(fd);
        if (it == conexoes.end() || it->second->estado == TEstado::Trabalho) continue;
        Recebe(*it->second);
      }
    }
    Devolvidas();
    Prazos();
  }
}

void TServidorHttp::TImpl::Trabalha() {
  std::unique_lock<std::mutex> g(mt);
  for (;;) {
    ++ociosos;
    cvt.wait(g, [&] { return fimTrabalho || !fila.empty(); });
    --ociosos;
    if (fila.empty()) return;
    TConexao* c = fila.front();
    fila.pop_front();
    g.unlock();
    Atende(*c);
    g.lock();
    devolvidas.push_back(c);
    Sinaliza();
  }
}

void TServidorHttp::TImpl::Atende(TConexao& c) {
  TRespostaHttp r;
  try {
    manipulador(c.pedido, r);
  } catch (...) {
    r = TRespostaHttp{};
    r.Define(500, "text/plain; charset=utf-8", "Internal Server Error\n");
  }
  const bool manter = c.manter && !r.Fechar && !parando;
  const bool ok = EscreveTudo(c.fd, Serializa(r, manter, c.pedido.Metodo != "HEAD"), lim.EsperaEscritaMs);
  c.fechar = !ok || !manter;
  c.pedido = TPedidoHttp{};
}

TServidorHttp::TServidorHttp(TLimitesHttp limites, TManipulador manipulador, std::function<int64_t()> relogioMs)
    : p_(std::make_unique<TImpl>()) {
  p_->lim = limites;
  p_->manipulador = std::move(manipulador);
  p_->relogio = relogioMs ? std::move(relogioMs) : [] {
    using namespace std::chrono;
    return int64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
}

TServidorHttp::~TServidorHttp() { Para(); }

int TServidorHttp::Inicia(const std::string& endereco, int porta) {
  TImpl& p = *p_;
  addrinfo dica{}, *res = nullptr;
  dica.ai_family = AF_UNSPEC;
  dica.ai_socktype = SOCK_STREAM;
  dica.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  const std::string servico = std::to_string(porta);
  if (int e = ::getaddrinfo(endereco.empty() ? nullptr : endereco.c_str(), servico.c_str(), &dica, &res); e != 0)
    throw vcl::Exception("Endereço inválido para o servidor: " + endereco + " (" + gai_strerror(e) + ").");
  int fd = -1, erro = 0;
  for (addrinfo* a = res; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      erro = errno;
      continue;
    }
    // Address reuse only for sockets left in TIME_WAIT; never a port shared with another program.
    int um = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, p.lim.Fila) != 0) {
      erro = errno;
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(res);
  const std::string onde = endereco + ":" + std::to_string(porta);
  if (fd < 0) {
    if (erro == EADDRINUSE)
      throw vcl::Exception("A porta " + std::to_string(porta) + " de " + endereco +
                           " já está em uso por outro programa (outro Quelvo em funcionamento?). Feche-o ou "
                           "escolha outra porta no VX.INI, seção [Web], chave \"porta\".");
    if (erro == EACCES)
      throw vcl::Exception("Sem permissão para abrir a porta " + std::to_string(porta) + " de " + endereco + ".");
    throw vcl::Exception("Não foi possível abrir o endereço " + onde + ": " + std::strerror(erro) + ".");
  }
  sockaddr_storage a{};
  socklen_t n = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  const int real = a.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(a).sin6_port)
                                           : ntohs(reinterpret_cast<sockaddr_in&>(a).sin_port);
  p.escuta = fd;
  p.ep = ::epoll_create1(EPOLL_CLOEXEC);
  p.acorda = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.fd = p.escuta;
  ::epoll_ctl(p.ep, EPOLL_CTL_ADD, p.escuta, &ev);
  ev.data.fd = p.acorda;
  ::epoll_ctl(p.ep, EPOLL_CTL_ADD, p.acorda, &ev);
  p.parando = false;
  p.leitor = std::thread([&p] { p.Le(); });
  return real;
}

void TServidorHttp::Para() {
  TImpl& p = *p_;
  if (!p.leitor.joinable()) return;
  p.parando = true;
  p.Sinaliza();
  p.leitor.join();
  ::close(p.escuta);
  p.escuta = -1;
  {
    std::lock_guard<std::mutex> g(p.mt);
    p.fimTrabalho = true;
  }
  p.cvt.notify_all();
  for (auto& t : p.trabalhadores) t.join();
  p.trabalhadores.clear();
  p.fila.clear();
  p.devolvidas.clear();
  std::vector<TConexao*> todas;
  for (auto& [fd, c] : p.conexoes) todas.push_back(c.get());
  for (TConexao* c : todas) p.Fecha(*c);
  ::close(p.ep);
  ::close(p.acorda);
  p.ep = p.acorda = -1;
  p.fimTrabalho = false;
}

int TServidorHttp::Conexoes() const { return p_->abertas.load(); }

void TServidorHttp::Acorda() {
  if (p_->acorda >= 0) p_->Sinaliza();
}

}  // namespace quelvo::web
