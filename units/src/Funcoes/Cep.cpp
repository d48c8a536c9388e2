#include "Funcoes/Cep.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cctype>
#include <memory>
#include <pugixml.hpp>

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Sql.h"
#include "VXDatabase.h"

namespace Funcoes {

namespace {

TServicoCep* g_servico = nullptr;

// The last OpenSSL error as text (after a failed call).
std::string ErroSsl() {
  const unsigned long e = ERR_get_error();
  if (e == 0) return "erro de conexão";
  char buf[256];
  ERR_error_string_n(e, buf, sizeof buf);
  return buf;
}

[[noreturn]] void Falha(const std::string& endereco, const std::string& motivo) {
  throw vcl::Exception("Falha ao consultar o serviço de CEP (" + endereco + "): " + motivo);
}

struct Url {
  std::string Host, Porta = "443", Caminho = "/";
};

Url LeUrl(const std::string& url) {
  const std::string prefixo = "https://";
  if (url.compare(0, prefixo.size(), prefixo) != 0) Falha(url, "o endereço não começa com https://");
  Url u;
  std::string resto = url.substr(prefixo.size());
  const size_t barra = resto.find('/');
  std::string autoridade = resto.substr(0, barra);
  if (barra != std::string::npos) u.Caminho = resto.substr(barra);
  const size_t dois = autoridade.rfind(':');
  if (dois != std::string::npos && autoridade.find(']') == std::string::npos) {
    u.Porta = autoridade.substr(dois + 1);
    autoridade.resize(dois);
  }
  u.Host = autoridade;
  if (u.Host.empty() || u.Porta.empty()) Falha(url, "endereço inválido");
  return u;
}

// Whether the host is an IP address literal (checked against the certificate's IP entries).
bool EhIp(const std::string& host) {
  return host.find(':') != std::string::npos ||
         host.find_first_not_of("0123456789.") == std::string::npos;
}

// A path segment with every character but letters, digits and "-" percent-encoded (no ".." segment).
std::string CodificaSegmento(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Body of an HTTP/1.0 answer; raises unless the status is 200.
std::string CorpoResposta(const std::string& endereco, const std::string& resposta) {
  const size_t fim = resposta.find("\r\n\r\n");
  if (fim == std::string::npos) Falha(endereco, "resposta incompleta");
  const size_t espaco = resposta.find(' ');
  const std::string status = espaco == std::string::npos ? "" : resposta.substr(espaco + 1, 3);
  if (status != "200") {
    Falha(endereco, "resposta HTTP " + resposta.substr(espaco + 1, resposta.find("\r\n") - espaco - 1));
  }
  return resposta.substr(fim + 4);
}

std::string GetHttps(const std::string& endereco, const std::string& caArquivo, int tempoLimite) {
  const Url u = LeUrl(endereco);
  std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> ctx(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
  if (!ctx) Falha(endereco, ErroSsl());
  SSL_CTX_set_min_proto_version(ctx.get(), TLS1_2_VERSION);
  SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_PEER, nullptr);
  const int carregou = caArquivo.empty() ? SSL_CTX_set_default_verify_paths(ctx.get())
                                         : SSL_CTX_load_verify_locations(ctx.get(), caArquivo.c_str(), nullptr);
  if (carregou != 1) Falha(endereco, "certificados confiáveis não carregados: " + ErroSsl());

  std::unique_ptr<BIO, decltype(&BIO_free_all)> bio(BIO_new_ssl_connect(ctx.get()), BIO_free_all);
  if (!bio) Falha(endereco, ErroSsl());
  SSL* ssl = nullptr;
  BIO_get_ssl(bio.get(), &ssl);
  SSL_set_mode(ssl, SSL_MODE_AUTO_RETRY);
  if (EhIp(u.Host)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), u.Host.c_str());
  } else {
    SSL_set_tlsext_host_name(ssl, u.Host.c_str());
    SSL_set1_host(ssl, u.Host.c_str());
  }
  const std::string alvo = (u.Host.find(':') != std::string::npos ? "[" + u.Host + "]" : u.Host) + ":" + u.Porta;
  BIO_set_conn_hostname(bio.get(), alvo.c_str());
  if (BIO_do_connect(bio.get()) <= 0) Falha(endereco, ErroSsl());
  int fd = -1;
  BIO_get_fd(bio.get(), &fd);
  if (fd >= 0 && tempoLimite > 0) {
    timeval tv{tempoLimite, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  }
  if (BIO_do_handshake(bio.get()) <= 0) Falha(endereco, ErroSsl());
  if (SSL_get_verify_result(ssl) != X509_V_OK) {
    Falha(endereco, X509_verify_cert_error_string(SSL_get_verify_result(ssl)));
  }

  const std::string pedido = "GET " + u.Caminho + " HTTP/1.0\r\nHost: " + u.Host +
                             "\r\nAccept: application/xml, text/xml\r\nUser-Agent: Quelvo\r\nConnection: close\r\n\r\n";
  if (BIO_write(bio.get(), pedido.data(), static_cast<int>(pedido.size())) != static_cast<int>(pedido.size())) {
    Falha(endereco, ErroSsl());
  }
  std::string resposta;
  char buf[4096];
  for (;;) {
    const int n = BIO_read(bio.get(), buf, sizeof buf);
    if (n > 0) {
      resposta.append(buf, static_cast<size_t>(n));
      if (resposta.size() > (1u << 20)) Falha(endereco, "resposta grande demais");
      continue;
    }
    if (BIO_should_retry(bio.get())) continue;
    break;
  }
  return CorpoResposta(endereco, resposta);
}

String Filho(const pugi::xml_node& raiz, const char* nome) {
  return vcl::AnsiUpperCase(raiz.child(nome).text().as_string());
}

}  // namespace

TServicoCepHttps::TServicoCepHttps(String Base, String CaArquivo, int TempoLimite)
    : Base_(std::move(Base)), CaArquivo_(std::move(CaArquivo)), TempoLimite_(TempoLimite) {}

String TServicoCepHttps::Endereco(const String& Cep) const {
  String base = vcl::Trim(Base_);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + CodificaSegmento(vcl::Trim(Cep)) + "/xml/";
}

std::string TServicoCepHttps::Consulta(const String& Cep) { return GetHttps(Endereco(Cep), CaArquivo_, TempoLimite_); }

String EnderecoServicoCep() {
  const String valor = vcl::Trim(LeIni("Servicos", "CEP", "VX.INI"));
  return valor.empty() ? String("https://viacep.com.br/ws") : valor;
}

TServicoCep& ServicoCep() {
  if (g_servico) return *g_servico;
  static TServicoCepHttps padrao(EnderecoServicoCep(), vcl::Trim(LeIni("Servicos", "CEP_CA", "VX.INI")));
  return padrao;
}

TServicoCep* SetServicoCep(TServicoCep* Servico) {
  TServicoCep* anterior = g_servico;
  g_servico = Servico;
  return anterior;
}

TEnderecoCep LeRespostaCep(const std::string& Xml) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer(Xml.data(), Xml.size());
  if (!r || !doc.document_element()) {
    throw vcl::EConvertError(String("Resposta do serviço de CEP não é um documento XML: ") + r.description());
  }
  const pugi::xml_node raiz = doc.document_element();
  TEnderecoCep e;
  e.Logradouro = Filho(raiz, "logradouro");
  e.Bairro = Filho(raiz, "bairro");
  e.Ibge = Filho(raiz, "ibge");
  e.Localidade = Filho(raiz, "localidade");
  e.Uf = Filho(raiz, "uf");
  return e;
}

TEnderecoCep ConsultaCep(const String& Cep) { return LeRespostaCep(ServicoCep().Consulta(vcl::Trim(Cep))); }

bool GravaCidadeCep(const TEnderecoCep& Endereco) {
  const String codigo = vcl::Trim(Endereco.Ibge);
  if (codigo.empty()) return false;
  TVXDatabase& db = DadosFuncoes().Database();
  const String tabela = DBLocal("CIDADE");
  if (!bd::Abre(db, "SELECT COD_CID FROM " + tabela + " WHERE COD_CID = :C", {{"C", codigo}}, 1).Vazio()) {
    return false;
  }
  bd::Executa(db, "INSERT INTO " + tabela + " (COD_CID, NOME_CID, COD_EST) VALUES (:C, :N, :U)",
              {{"C", codigo}, {"N", Endereco.Localidade}, {"U", Endereco.Uf}});
  db.CommitRetaining();
  return true;
}

}  // namespace Funcoes
