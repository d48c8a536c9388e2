#include "vcl/rest.h"

#include <httplib.h>

namespace vcl {

String URLEncodeSegment(const String& s) {
  static const char* hex = "0123456789ABCDEF";
  String out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

namespace {

// "https://host:port/base" -> ("https://host:port", "/base").
std::pair<String, String> Divide(const String& url) {
  size_t esquema = url.find("://");
  if (esquema == String::npos) throw ERESTError("Endereço inválido: " + url);
  String esq = LowerCase(url.substr(0, esquema));
  if (esq != "http" && esq != "https") throw ERESTError("Endereço inválido: " + url);
  size_t barra = url.find('/', esquema + 3);
  String origem = barra == String::npos ? url : url.substr(0, barra);
  String caminho = barra == String::npos ? String("/") : url.substr(barra);
  if (origem.size() <= esquema + 3) throw ERESTError("Endereço inválido: " + url);
  return {origem, caminho};
}

}  // namespace

void TRESTRequest::Execute() {
  if (!Client) throw ERESTError("Requisição sem cliente REST");
  auto [origem, caminho] = Divide(Client->BaseURL + Resource);
  httplib::Client cli(origem);
  if (!cli.is_valid()) throw ERESTError("Endereço inválido: " + origem);
  cli.set_connection_timeout(std::chrono::milliseconds(Client->ConnectTimeout));
  cli.set_read_timeout(std::chrono::milliseconds(Client->ReadTimeout));
  cli.set_write_timeout(std::chrono::milliseconds(Client->ReadTimeout));
  cli.set_follow_location(false);
  cli.enable_server_certificate_verification(true);
  if (!Client->CAFile.empty()) cli.set_ca_cert_path(Client->CAFile);
  if (Client->Authenticator) cli.set_basic_auth(Client->Authenticator->Username, Client->Authenticator->Password);
  httplib::Headers cab;
  for (auto& [n, v] : headers_) cab.emplace(n, v);
  httplib::Result r{nullptr, httplib::Error::Unknown};
  switch (Method) {
    case TRESTRequestMethod::rmGET: r = cli.Get(caminho, cab); break;
    case TRESTRequestMethod::rmPOST: r = cli.Post(caminho, cab, Body, BodyContentType); break;
    case TRESTRequestMethod::rmPUT: r = cli.Put(caminho, cab, Body, BodyContentType); break;
    case TRESTRequestMethod::rmDELETE: r = cli.Delete(caminho, cab); break;
  }
  if (!r) {
    String motivo = httplib::to_string(r.error());
    if (r.error() == httplib::Error::SSLServerVerification) motivo = "certificado do servidor não confiável";
    throw ERESTError("Falha na comunicação com " + origem + ": " + motivo);
  }
  if (Response) {
    Response->StatusCode = r->status;
    Response->StatusText = r->reason;
    Response->Content = r->body;
    Response->ContentType = r->get_header_value("Content-Type");
    Response->Headers.assign(r->headers.begin(), r->headers.end());
  }
}

}  // namespace vcl
