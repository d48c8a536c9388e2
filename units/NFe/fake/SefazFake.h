// A stand-in for the state tax authority's NF-e web services on 127.0.0.1, for tests and for trying
// the system without a real certificate: HTTPS with a client certificate, SOAP 1.2, the official
// request schemas checked, signatures verified, answers in the official reply shapes.
//
// Authorisation answers 100 unless told otherwise (Proxima); a key already authorised answers 204;
// the asynchronous receipt answers 105 Processamentos() times before the outcome.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace NFe {

class TSefazFake {
public:
  // esquemas: folder of the official schemas; clientes: DER certificates (base64) accepted as
  // client identities. Listens on 127.0.0.1 on a free port (or `porta`).
  TSefazFake(const std::string& esquemas, const std::vector<std::string>& clientes, int porta = 0);
  ~TSefazFake();
  TSefazFake(const TSefazFake&) = delete;
  TSefazFake& operator=(const TSefazFake&) = delete;

  int Porta() const;
  // PEM of the server's own certificate (the client's ArquivoCA).
  const std::string& ArquivoCA() const;
  // Writes a web-services list (the ini of ArquivoServidoresHom/Prod) pointing every service here.
  void EscreveServidores(const std::string& arquivo) const;

  // The outcome of the next authorisation of a note: 100, 110, 301, 302, 539, or any rejection
  // code with its text.
  void Proxima(int cStat, const std::string& xMotivo = "");
  void Processamentos(int n);
  // Status of the service (107 unless set).
  void Status(int cStat);

  // What was received, for assertions.
  int Chamadas(const std::string& servico) const;
  std::string UltimoRecebido(const std::string& servico) const;
  // Whether the key has an authorisation, and whether it was cancelled.
  bool Autorizada(const std::string& chave) const;
  bool Cancelada(const std::string& chave) const;
  // Numbers voided, as "serie:ini-fim".
  std::vector<std::string> Inutilizadas() const;
  // Texts of the correction letters registered for the key, in sequence order.
  std::vector<std::string> Correcoes(const std::string& chave) const;

  struct Estado;

private:
  std::unique_ptr<Estado> e_;
};

}  // namespace NFe
