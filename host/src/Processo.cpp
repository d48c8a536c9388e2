#include "Processo.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace quelvo {

namespace {

struct TDescritor {
  int fd = -1;
  ~TDescritor() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads what is there; false at the end of the output.
bool Le(int fd, std::string& destino, size_t max) {
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      if (destino.size() < max) destino.append(buf, std::min<size_t>(size_t(n), max - destino.size()));
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

}  // namespace

TResultadoProcesso ExecutaProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                                   const std::vector<std::pair<std::string, std::string>>& ambiente, int64_t limiteMs,
                                   const std::function<bool()>& cancelar, size_t maxSaida) {
  TResultadoProcesso r;
  std::vector<std::string> args{programa};
  args.insert(args.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string v = *e;
    const std::string nome = v.substr(0, v.find('='));
    bool trocado = false;
    for (auto& [n, valor] : ambiente) trocado = trocado || n == nome;
    if (!trocado) env.push_back(v);
  }
  for (auto& [n, valor] : ambiente) env.push_back(n + "=" + valor);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int saida[2], erros[2];
  if (::pipe2(saida, O_CLOEXEC) != 0) return r;
  TDescritor saidaLe{saida[0]}, saidaEscreve{saida[1]};
  if (::pipe2(erros, O_CLOEXEC) != 0) return r;
  TDescritor errosLe{erros[0]}, errosEscreve{erros[1]};

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, saida[1], 1);
  posix_spawn_file_actions_adddup2(&fa, erros[1], 2);
  posix_spawnattr_t at;
  posix_spawnattr_init(&at);
  posix_spawnattr_setflags(&at, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setpgroup(&at, 0);
  sigset_t nenhum;
  sigemptyset(&nenhum);
  posix_spawnattr_setsigmask(&at, &nenhum);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, programa.c_str(), &fa, &at, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&at);
  ::close(saidaEscreve.fd);
  saidaEscreve.fd = -1;
  ::close(errosEscreve.fd);
  errosEscreve.fd = -1;
  if (rc != 0) return r;
  r.Iniciou = true;
  ::fcntl(saidaLe.fd, F_SETFL, O_NONBLOCK);
  ::fcntl(errosLe.fd, F_SETFL, O_NONBLOCK);

  // The child runs in real time: the limit is measured on the monotonic clock.
  const auto inicio = std::chrono::steady_clock::now();
  bool abertaSaida = true, abertaErros = true;
  int status = 0;
  for (;;) {
    pollfd fds[2];
    nfds_t n = 0;
    if (abertaSaida) fds[n++] = {saidaLe.fd, POLLIN, 0};
    if (abertaErros) fds[n++] = {errosLe.fd, POLLIN, 0};
    if (n > 0)
      ::poll(fds, n, 50);
    else
      ::usleep(20000);
    if (abertaSaida) abertaSaida = Le(saidaLe.fd, r.Saida, maxSaida);
    if (abertaErros) abertaErros = Le(errosLe.fd, r.Erros, maxSaida);
    // The outputs may stay open in a grandchild: the program's own end decides.
    const pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (w < 0 && errno != EINTR) {
      r.Iniciou = false;
      return r;
    }
    const auto passou =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
    const bool tempo = limiteMs > 0 && passou >= limiteMs;
    const bool pedido = !tempo && cancelar && cancelar();
    if (tempo || pedido) {
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      r.Excedeu = tempo;
      r.Cancelado = pedido;
      return r;
    }
  }
  // What the program wrote just before it ended.
  if (abertaSaida) Le(saidaLe.fd, r.Saida, maxSaida);
  if (abertaErros) Le(errosLe.fd, r.Erros, maxSaida);
  if (WIFEXITED(status)) r.Codigo = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.Sinal = WTERMSIG(status);
  // posix_spawn reports a program it could not run as exit status 127.
  if (r.Codigo == 127 && ::access(programa.c_str(), X_OK) != 0) r.Iniciou = false;
  return r;
}

}  // namespace quelvo
