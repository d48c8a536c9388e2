// The company's A1 digital certificate (PKCS#12) and the XML signature of electronic documents
// (NF-e, its events and number disablements, CT-e, MDF-e): an enveloped signature of one element
// referenced by its Id, canonical XML 1.0, RSA with SHA-1, and the certificate in KeyInfo, as the
// national schemas require.
#pragma once

#include <memory>

#include "vcl/sysutils.h"

struct ssl_ctx_st;

namespace NFe {

class TCertificado {
public:
  // The content of a PKCS#12 file (.pfx, .p12) and its password. Raises vcl::Exception
  // "Certificado digital inválido ou senha incorreta." when it cannot be opened or holds no key.
  TCertificado(const vcl::String& pkcs12, const vcl::String& senha);
  static std::unique_ptr<TCertificado> DoArquivo(const vcl::String& arquivo, const vcl::String& senha);
  ~TCertificado();
  TCertificado(const TCertificado&) = delete;
  TCertificado& operator=(const TCertificado&) = delete;

  // The subject's common name ("EMPRESA LTDA:12345678000195" in ICP-Brasil certificates).
  vcl::String Titular() const;
  // The digits after the last ":" of the common name ("" when there is none).
  vcl::String Cnpj() const;
  vcl::TDateTime ValidoDe() const;
  vcl::TDateTime ValidoAte() const;
  // The certificate in DER, base64-encoded (the text of X509Certificate).
  vcl::String CertificadoBase64() const;

  // Signs the first element named `elemento` ("infNFe", "infEvento", "infInut", ...), which must carry
  // an attribute Id: the Signature becomes the last child of the element's parent. Returns the
  // document's text (no XML declaration). Raises vcl::Exception on malformed XML, a missing element
  // or Id, or a signing failure.
  vcl::String Assina(const vcl::String& xml, const vcl::String& elemento) const;

  // Makes the certificate, its chain and its key the client identity of an OpenSSL TLS context (the
  // web services require it). Raises vcl::Exception when OpenSSL refuses them.
  void UsaEmTls(ssl_ctx_st* contexto) const;

private:
  struct Dados;
  std::unique_ptr<Dados> d_;
};

// Whether every Signature of the document verifies (digest of the referenced element and signature
// value) with the public key of the certificate it carries. The certificate's chain of trust is not
// checked. On False, erro (when given) tells why.
bool AssinaturaValida(const vcl::String& xml, vcl::String* erro = nullptr);

}  // namespace NFe
