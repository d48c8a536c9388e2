#include "NFe/Assinatura.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <ctime>
#include <mutex>
#include <vector>

#include "Xml.h"
#include "vcl/paths.h"

namespace NFe {

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

[[noreturn]] void Falha(const vcl::String& texto) { throw vcl::Exception("Assinatura digital: " + texto); }

void IniciaXmlSec() {
  static std::once_flag uma;
  static bool ok = false;
  std::call_once(uma, [] {
    xml::Inicia();
    ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 &&
         xmlSecCryptoInit() >= 0;
  });
  if (!ok) Falha("a biblioteca de assinatura XML não pôde ser iniciada.");
}

// Collects the first xmlsec/libxml2 error text of the operation.
void Registra(void* dados, xmlErrorPtr e) {
  auto* texto = static_cast<std::string*>(dados);
  if (texto->empty() && e && e->message) *texto = e->message;
}

xmlNodePtr Busca(xmlNodePtr no, const char* nome) {
  for (; no; no = no->next) {
    if (no->type != XML_ELEMENT_NODE) continue;
    if (xmlStrcmp(no->name, X(nome)) == 0) return no;
    if (xmlNodePtr r = Busca(no->children, nome)) return r;
  }
  return nullptr;
}

// Elements whose attribute Id equals the value (the reference target).
xmlNodePtr BuscaId(xmlNodePtr no, const std::string& id) {
  for (; no; no = no->next) {
    if (no->type != XML_ELEMENT_NODE) continue;
    if (xmlChar* v = xmlGetProp(no, X("Id"))) {
      const bool igual = id == reinterpret_cast<const char*>(v);
      xmlFree(v);
      if (igual) return no;
    }
    if (xmlNodePtr r = BuscaId(no->children, id)) return r;
  }
  return nullptr;
}

// Registers the element's Id attribute as an XML ID, so that "#id" references resolve.
void RegistraId(xmlDocPtr doc, xmlNodePtr no) {
  xmlAttrPtr attr = xmlHasProp(no, X("Id"));
  if (!attr) return;
  xmlChar* v = xmlNodeListGetString(doc, attr->children, 1);
  if (v && !xmlGetID(doc, v)) xmlAddID(nullptr, doc, v, attr);
  xmlFree(v);
}

std::string Base64(const unsigned char* dados, int tamanho) {
  std::string r(size_t(4 * ((tamanho + 2) / 3)) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(r.data()), dados, tamanho);
  r.resize(size_t(n));
  return r;
}

vcl::TDateTime Data(const ASN1_TIME* t) {
  std::tm tm{};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return 0;
  return vcl::EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         vcl::EncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec, 0);
}

// Documents from outside verify with the transforms the national layouts use only, and references
// inside the document: no remote URI, no XSLT or XPath.
void RestringeTransformacoes(xmlSecDSigCtxPtr ctx) {
  ctx->enabledReferenceUris = xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument;
  for (xmlSecTransformId t : {xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId,
                              xmlSecTransformExclC14NId, xmlSecTransformEnvelopedId, xmlSecTransformSha1Id,
                              xmlSecTransformSha256Id})
    xmlSecDSigCtxEnableReferenceTransform(ctx, t);
  for (xmlSecTransformId t : {xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId,
                              xmlSecTransformExclC14NId, xmlSecTransformRsaSha1Id, xmlSecTransformRsaSha256Id})
    xmlSecDSigCtxEnableSignatureTransform(ctx, t);
}

xmlSecKeyPtr ChaveXmlSec(EVP_PKEY* pkey) {
  EVP_PKEY_up_ref(pkey);
  xmlSecKeyDataPtr dados = xmlSecOpenSSLEvpKeyAdopt(pkey);
  if (!dados) {
    EVP_PKEY_free(pkey);
    return nullptr;
  }
  xmlSecKeyPtr chave = xmlSecKeyCreate();
  if (!chave || xmlSecKeySetValue(chave, dados) < 0) {
    if (chave) xmlSecKeyDestroy(chave);
    xmlSecKeyDataDestroy(dados);
    return nullptr;
  }
  return chave;
}

}  // namespace

struct TCertificado::Dados {
  EVP_PKEY* chave = nullptr;
  X509* certificado = nullptr;
  STACK_OF(X509)* cadeia = nullptr;
  ~Dados() {
    EVP_PKEY_free(chave);
    X509_free(certificado);
    sk_X509_pop_free(cadeia, X509_free);
  }
};

TCertificado::TCertificado(const vcl::String& pkcs12, const vcl::String& senha) : d_(std::make_unique<Dados>()) {
  IniciaXmlSec();
  auto abre = [&] {
    BIO* bio = BIO_new_mem_buf(pkcs12.data(), int(pkcs12.size()));
    PKCS12* p12 = bio ? d2i_PKCS12_bio(bio, nullptr) : nullptr;
    BIO_free(bio);
    if (!p12) return false;
    const bool ok = PKCS12_parse(p12, senha.c_str(), &d_->chave, &d_->certificado, &d_->cadeia) == 1;
    PKCS12_free(p12);
    return ok && d_->chave && d_->certificado;
  };
  if (!abre()) {
    // Files exported by older tools use ciphers that OpenSSL 3 keeps in its legacy provider.
    static std::once_flag legado;
    std::call_once(legado, [] {
      OSSL_PROVIDER_load(nullptr, "legacy");
      OSSL_PROVIDER_load(nullptr, "default");
    });
    d_ = std::make_unique<Dados>();
    if (!abre()) throw vcl::Exception("Certificado digital inválido ou senha incorreta.");
  }
}

std::unique_ptr<TCertificado> TCertificado::DoArquivo(const vcl::String& arquivo, const vcl::String& senha) {
  vcl::String conteudo;
  if (!vcl::TryReadFileBytes(arquivo, conteudo))
    throw vcl::Exception("Certificado digital não encontrado: " + arquivo);
  return std::make_unique<TCertificado>(conteudo, senha);
}

TCertificado::~TCertificado() = default;

vcl::String TCertificado::Titular() const {
  X509_NAME* nome = X509_get_subject_name(d_->certificado);
  const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
  if (i < 0) return {};
  unsigned char* utf8 = nullptr;
  const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
  if (n < 0) return {};
  vcl::String r(reinterpret_cast<char*>(utf8), size_t(n));
  OPENSSL_free(utf8);
  return r;
}

vcl::String TCertificado::Cnpj() const {
  const vcl::String t = Titular();
  const size_t p = t.rfind(':');
  if (p == vcl::String::npos) return {};
  vcl::String r;
  for (char c : t.substr(p + 1))
    if (c >= '0' && c <= '9') r += c;
  return r;
}

vcl::TDateTime TCertificado::ValidoDe() const { return Data(X509_get0_notBefore(d_->certificado)); }

vcl::TDateTime TCertificado::ValidoAte() const { return Data(X509_get0_notAfter(d_->certificado)); }

vcl::String TCertificado::CertificadoBase64() const {
  unsigned char* der = nullptr;
  const int n = i2d_X509(d_->certificado, &der);
  if (n <= 0) return {};
  vcl::String r = Base64(der, n);
  OPENSSL_free(der);
  return r;
}

vcl::String TCertificado::Assina(const vcl::String& texto, const vcl::String& elemento) const {
  std::string erro;
  xml::Silencio silencio(&erro, Registra);
  xml::Doc doc(texto);
  if (!doc) Falha("XML malformado" + (erro.empty() ? "" : ": " + erro));
  xmlNodePtr alvo = Busca(xmlDocGetRootElement(doc.get()), elemento.c_str());
  if (!alvo) Falha("elemento " + elemento + " não encontrado.");
  xmlChar* idTexto = xmlGetProp(alvo, X("Id"));
  if (!idTexto) Falha("elemento " + elemento + " sem atributo Id.");
  const std::string id = reinterpret_cast<const char*>(idTexto);
  xmlFree(idTexto);
  RegistraId(doc.get(), alvo);

  xmlNodePtr assinatura =
      xmlSecTmplSignatureCreate(doc.get(), xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
  if (!assinatura) Falha("modelo de assinatura não criado.");
  xmlAddChild(alvo->parent, assinatura);
  const std::string uri = "#" + id;
  xmlNodePtr referencia =
      xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr, X(uri.c_str()), nullptr);
  if (!referencia || !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId) ||
      !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId))
    Falha("modelo de assinatura não criado.");

  xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
  if (!ctx) Falha("contexto de assinatura não criado.");
  ctx->signKey = ChaveXmlSec(d_->chave);
  const int r = ctx->signKey ? xmlSecDSigCtxSign(ctx, assinatura) : -1;
  xmlSecDSigCtxDestroy(ctx);
  if (r < 0) Falha("o documento não pôde ser assinado" + (erro.empty() ? "." : ": " + erro));

  // The certificate itself, without its chain (X509Data carries exactly one).
  xmlNodePtr info = xmlNewChild(assinatura, assinatura->ns, X("KeyInfo"), nullptr);
  xmlNodePtr dados = xmlNewChild(info, assinatura->ns, X("X509Data"), nullptr);
  xmlNewChild(dados, assinatura->ns, X("X509Certificate"), X(CertificadoBase64().c_str()));
  return doc.Texto();
}

void TCertificado::UsaEmTls(ssl_ctx_st* contexto) const {
  bool ok = SSL_CTX_use_certificate(contexto, d_->certificado) == 1 &&
            SSL_CTX_use_PrivateKey(contexto, d_->chave) == 1;
  for (int i = 0; ok && d_->cadeia && i < sk_X509_num(d_->cadeia); ++i)
    ok = SSL_CTX_add1_chain_cert(contexto, sk_X509_value(d_->cadeia, i)) == 1;
  if (!ok || SSL_CTX_check_private_key(contexto) != 1)
    throw vcl::Exception("Certificado digital não aceito para a conexão segura.");
}

bool AssinaturaValida(const vcl::String& texto, vcl::String* erro) {
  IniciaXmlSec();
  std::string msg;
  auto falha = [&](const vcl::String& m) {
    if (erro) *erro = m + (msg.empty() ? "" : ": " + msg);
    return false;
  };
  xml::Silencio silencio(&msg, Registra);
  xml::Doc doc(texto);
  if (!doc) return falha("XML malformado");
  std::vector<xmlNodePtr> assinaturas;
  std::vector<xmlNodePtr> pilha{xmlDocGetRootElement(doc.get())};
  while (!pilha.empty()) {
    xmlNodePtr n = pilha.back();
    pilha.pop_back();
    for (; n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      if (xmlStrcmp(n->name, X("Signature")) == 0 && n->ns && xmlStrcmp(n->ns->href, xmlSecDSigNs) == 0)
        assinaturas.push_back(n);
      else if (n->children)
        pilha.push_back(n->children);
    }
  }
  if (assinaturas.empty()) return falha("documento sem assinatura");
  for (xmlNodePtr s : assinaturas) {
    xmlNodePtr ref = xmlSecFindNode(s, xmlSecNodeReference, xmlSecDSigNs);
    xmlChar* uri = ref ? xmlGetProp(ref, X("URI")) : nullptr;
    if (!uri || uri[0] != '#') {
      xmlFree(uri);
      return falha("referência da assinatura ausente");
    }
    xmlNodePtr alvo = BuscaId(xmlDocGetRootElement(doc.get()), reinterpret_cast<const char*>(uri) + 1);
    xmlFree(uri);
    if (!alvo) return falha("elemento assinado não encontrado");
    RegistraId(doc.get(), alvo);

    xmlNodePtr certNo = xmlSecFindNode(s, xmlSecNodeX509Certificate, xmlSecDSigNs);
    xmlChar* b64 = certNo ? xmlNodeGetContent(certNo) : nullptr;
    std::string texto64 = b64 ? reinterpret_cast<const char*>(b64) : "";
    xmlFree(b64);
    std::string limpo;
    for (char c : texto64)
      if (c != '\n' && c != '\r' && c != ' ' && c != '\t') limpo += c;
    std::vector<unsigned char> der(limpo.size());
    const int n = EVP_DecodeBlock(der.data(), reinterpret_cast<const unsigned char*>(limpo.data()), int(limpo.size()));
    const unsigned char* p = der.data();
    X509* cert = n > 0 ? d2i_X509(nullptr, &p, n) : nullptr;
    EVP_PKEY* publica = cert ? X509_get_pubkey(cert) : nullptr;
    X509_free(cert);
    if (!publica) return falha("certificado da assinatura ilegível");

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx) {
      EVP_PKEY_free(publica);
      return falha("contexto de verificação não criado");
    }
    RestringeTransformacoes(ctx);
    ctx->signKey = ChaveXmlSec(publica);
    EVP_PKEY_free(publica);
    const int r = ctx->signKey ? xmlSecDSigCtxVerify(ctx, s) : -1;
    const bool valida = r >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    xmlSecDSigCtxDestroy(ctx);
    if (!valida) return falha(r < 0 ? "assinatura não verificada" : "assinatura não confere com o documento");
  }
  return true;
}

}  // namespace NFe
