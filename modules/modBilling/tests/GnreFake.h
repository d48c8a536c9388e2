// A stand-in for the national GNRE web service on 127.0.0.1: HTTPS that requires a client
// certificate, SOAP 1.2, the three services (state configuration, lot reception, lot result). A lot is
// accepted with a new receipt; its result gives each guide a barcode worth the guide's value plus
// Acrescimo(), in layout 1.00 (fixed-width text) or 2.00 (XML) as the lot was sent.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace gnretest {

class TGnreFake {
public:
  TGnreFake();
  ~TGnreFake();
  TGnreFake(const TGnreFake&) = delete;
  TGnreFake& operator=(const TGnreFake&) = delete;

  int Porta() const;
  const std::string& ArquivoCA() const;  // PEM of the server's certificate
  std::string Base() const;              // "https://127.0.0.1:<porta>"

  // The configuration flags answered for every state and revenue ("exigeReceita" -> "S"...);
  // valorExigido "P" unless set. Configuration code (450 unless set).
  void Flag(const std::string& nome, const std::string& valor);
  void CodigoConfig(int codigo, const std::string& descricao = "");
  // The next lot reception's code (100 unless set) and the result code (402 unless set).
  void CodigoLote(int codigo, const std::string& descricao = "");
  void CodigoResultado(int codigo, const std::string& descricao = "", const std::string& resultado = "");
  // Cents added to every guide's value in its barcode.
  void Acrescimo(long centavos);

  int Chamadas(const std::string& servico) const;
  std::string UltimoRecebido(const std::string& servico) const;  // the data element, as received
  std::string Versao(const std::string& servico) const;          // versaoDados of the last call
  bool SemCertificado() const;                                    // a call came without a client certificate

  struct Estado;

private:
  std::unique_ptr<Estado> e_;
};

}  // namespace gnretest
