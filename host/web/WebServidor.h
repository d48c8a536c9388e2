// The HTTP side of the browser host: the login page, the session cookie, the anti-forgery token,
// the checks of Host and Origin, login throttling, the state and event calls, idle expiry.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServidorHttp.h"
#include "vcl/sysutils.h"

namespace quelvo::web {

using vcl::String;

struct TConfigWeb {
  String Endereco = "127.0.0.1";
  int Porta = 8080;          // 0: any free port
  int ExpiraMinutos = 30;    // idle time after which a session ends
  int EsperaMs = 20000;      // how long a call waits for the session before answering "busy"
  int MaxSessoes = 200;      // sessions open at once
  int MaxSessoesEndereco = 50;  // of them, from one client address
  int MaxSessoesUsuario = 20;   // of them, of one user
  // Host names, besides the address served and (on a local or any address) this computer's own
  // names and addresses, under which the pages may be asked for (a name the browser uses to reach
  // the host through a proxy or a DNS name of the server).
  std::vector<String> Nomes;
  // Failed logins of a user from an address, or from an address, before each further try from
  // there waits.
  int TentativasEntrada = 5;
  // Size at which the refused-logins file is renamed to "<name>.1" (the one before is dropped).
  int64_t TamanhoLogRecusadas = 1 << 20;
  TLimitesHttp Limites;
  // First run, no master password yet: the browser on 127.0.0.1 gets the page that sets it, once.
  // Called on a thread of its own with the password; returns "" when done, else the refusal's text.
  std::function<String(const String& senha)> DefineSenhaMaster;
  // Section "Web" of VX.INI in the installation folder: "endereco", "porta", "expira", "sessoes",
  // "sessoesendereco", "sessoesusuario", "nomes" (separated by commas), "conexoes" (per address).
  static TConfigWeb LeVXIni();
  // The section as VX.INI holds it, with these values.
  String SecaoIni() const;
};

class TServidorWeb {
public:
  // relogioMs: the clock of the idle expiry, of login throttling and of the HTTP time limits, in
  // milliseconds (default: monotonic).
  explicit TServidorWeb(TConfigWeb cfg, std::function<int64_t()> relogioMs = {});
  ~TServidorWeb();
  TServidorWeb(const TServidorWeb&) = delete;
  TServidorWeb& operator=(const TServidorWeb&) = delete;

  // Binds the address and serves on threads of its own; raises vcl::Exception when it cannot.
  void Inicia();
  void Para();
  int Porta() const;
  String Url() const;
  // Ends the sessions idle for longer than the setting; returns how many ended.
  int Varre();
  int Sessoes() const;
  // Open connections.
  int Conexoes() const;
  // Makes the HTTP side check its time limits now (after a test moved the clock).
  void Acorda();
  // Answers one request as the HTTP side hands it over (tests drive floods through it in-process).
  void Atende(const TPedidoHttp& req, TRespostaHttp& res);

private:
  struct TImpl;
  std::unique_ptr<TImpl> p_;
};

// Random bytes as hexadecimal (n bytes from the system's generator).
std::string Aleatorio(size_t n);
// The page files by name ("app.js" ...).
const std::string* Recurso(const std::string& nome);
// The name an uploaded file is stored under: the URI-encoded name the page sends, its last path
// part only, letters, digits, ".", "_", "-" and spaces kept, any other character "_", no leading
// dot, at most 120 characters (the extension kept); "arquivo" when nothing is left.
std::string NomeEnviado(const std::string& cabecalho);
// The file of the refused logins: "Logs/entradas-recusadas.log" of the installation folder.
String ArquivoEntradasRecusadas();
// The folder of the sessions' own folders (uploads, downloads): "sessoes/" of the installation
// folder. Each running host keeps its sessions in a folder of its own there, held by a lock; a
// host that starts removes the folders no running host holds (those of a host that was killed).
String PastaSessoes();
// The warning printed when the host runs as the system's administrator (user id 0); "" otherwise.
String AvisoAdministrador(unsigned uid);

// `quelvo` without arguments: on first run creates the embedded database and asks for the master
// user's password on the terminal (without one, in the browser on 127.0.0.1), then serves the
// browser host until interrupted.
int ComandoServir(const std::vector<std::string>& args);

}  // namespace quelvo::web
