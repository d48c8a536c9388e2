// Postal codes (CEP): the postal-code web service, which answers a GET of
// <base>/<cep>/xml/ with an XML document, and the city it names.
#pragma once

#include <string>

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// The address of a postal code as the service answers it, upper case; a field the answer lacks is empty.
struct TEnderecoCep {
  String Logradouro;
  String Bairro;
  String Ibge;        // the IBGE municipality code, used as CIDADE.COD_CID
  String Localidade;  // the city's name
  String Uf;
};

// Fetches the answer document of a postal code. Raises on a failed request.
class TServicoCep {
 public:
  virtual ~TServicoCep() = default;
  virtual std::string Consulta(const String& Cep) = 0;
};

// The service over HTTPS (OpenSSL), the server's certificate and host name checked.
// CaArquivo: a PEM file of trusted authorities; empty uses the system's.
class TServicoCepHttps : public TServicoCep {
 public:
  explicit TServicoCepHttps(String Base, String CaArquivo = {}, int TempoLimite = 15);
  std::string Consulta(const String& Cep) override;
  // The address requested for a postal code: Base + "/" + the trimmed code (encoded) + "/xml/".
  String Endereco(const String& Cep) const;

 private:
  String Base_, CaArquivo_;
  int TempoLimite_;
};

// The base address of the service: key "CEP" of section "Servicos" of "VX.INI", by default
// "https://viacep.com.br/ws"; key "CEP_CA" names an authorities file instead of the system's.
String EnderecoServicoCep();

// The installed service (default: TServicoCepHttps over EnderecoServicoCep()). Not owned;
// nullptr restores the default. Returns the previous one.
TServicoCep& ServicoCep();
TServicoCep* SetServicoCep(TServicoCep* Servico);

// Reads an answer document: the root's children "logradouro", "bairro", "ibge", "localidade" and
// "uf", each as its text in upper case. Raises EConvertError when the text is no XML document.
TEnderecoCep LeRespostaCep(const std::string& Xml);

// LeRespostaCep of the installed service's answer for the trimmed postal code.
TEnderecoCep ConsultaCep(const String& Cep);

// Inserts the city of the answer into CIDADE (COD_CID, NOME_CID, COD_EST) when its code is not
// blank and CIDADE lacks it, and commits the shared transaction (retaining; inside an operation
// scope at its end). Whether a row was inserted.
bool GravaCidadeCep(const TEnderecoCep& Endereco);

}  // namespace Funcoes
