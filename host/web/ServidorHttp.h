// A small HTTP/1.1 server for the browser host: one thread reads requests from every connection
// (so a slow client holds no worker), a pool of workers runs the handler, connections stay open
// between requests. Every limit that protects the host from a client is here: the time a request
// head and a body may take to arrive, the size and number of headers, the size of a body (chunked
// or not), connections in all and per address.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quelvo::web {

struct TPedidoHttp {
  std::string Metodo;    // "GET", "POST" ...
  std::string Caminho;   // the target without its query
  std::string Consulta;  // the query (after "?"), as sent
  std::vector<std::pair<std::string, std::string>> Cabecalhos;  // names in lower case
  std::string Corpo;
  std::string Endereco;  // the peer's address
  // The value of a header (name in lower case); "" when absent.
  std::string Cabecalho(std::string_view nome) const;
  bool Tem(std::string_view nome) const;
};

struct TRespostaHttp {
  int Status = 200;
  std::vector<std::pair<std::string, std::string>> Cabecalhos;
  std::string Tipo;  // Content-Type
  std::string Corpo;
  bool Fechar = false;  // closes the connection after this answer
  void Define(int status, std::string tipo, std::string corpo) {
    Status = status;
    Tipo = std::move(tipo);
    Corpo = std::move(corpo);
  }
  void Cabecalho(std::string nome, std::string valor) { Cabecalhos.emplace_back(std::move(nome), std::move(valor)); }
};

struct TLimitesHttp {
  int Fila = 1024;                  // listen backlog
  size_t MaxCabecalho = 16 * 1024;  // request line and headers, in bytes
  int MaxCabecalhos = 64;           // header lines
  size_t MaxCorpo = 1 << 20;        // body, after chunked decoding
  // A larger body for one path only (file uploads); empty path: none.
  std::string CaminhoEnvio;
  size_t MaxEnvio = 16 << 20;
  int EsperaCabecalhoMs = 10000;    // from a request's first byte to the end of its head
  int EsperaCorpoMs = 30000;        // from the end of the head to the end of the body
  int OciosaMs = 60000;             // an open connection without a request
  int EsperaEscritaMs = 30000;      // writing one answer
  int MaxConexoes = 1000;
  int MaxPorEndereco = 64;
  int MaxTrabalhadores = 256;
};

class TServidorHttp {
public:
  using TManipulador = std::function<void(const TPedidoHttp&, TRespostaHttp&)>;
  // relogioMs: the clock of the time limits (default: monotonic milliseconds).
  TServidorHttp(TLimitesHttp limites, TManipulador manipulador, std::function<int64_t()> relogioMs = {});
  ~TServidorHttp();
  TServidorHttp(const TServidorHttp&) = delete;
  TServidorHttp& operator=(const TServidorHttp&) = delete;

  // Binds the address and starts serving; returns the port (a free one when porta is 0). Raises
  // vcl::Exception with the reason when it cannot (another program on the port: it says so).
  int Inicia(const std::string& endereco, int porta);
  // Stops accepting, closes the connections and waits for the workers.
  void Para();
  // Open connections.
  int Conexoes() const;
  // Makes the reading thread check the time limits now (after a test moved the clock).
  void Acorda();

private:
  struct TImpl;
  std::unique_ptr<TImpl> p_;
};

// The reason phrase of a status code.
const char* TextoStatus(int status);

}  // namespace quelvo::web
