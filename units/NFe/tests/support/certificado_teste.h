// A throw-away A1 certificate made at test time: a fresh RSA key and a self-signed certificate in
// PKCS#12, never written to the repository.
#pragma once

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>
#include <string>

namespace vxtest {

inline constexpr const char* kSenhaCertificado = "teste-senha";
inline constexpr const char* kTitularCertificado = "EMPRESA TESTE LTDA:12345678000195";

// A new PKCS#12 content with a fresh key, a self-signed certificate of that holder and the password.
inline std::string NovoCertificado(const char* titular, const char* senha) {
  {
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    if (!chave || !cert) throw std::runtime_error("test certificate");
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600);
    X509_set_pubkey(cert, chave);
    X509_NAME* nome = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(nome, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(titular), -1, -1, 0);
    X509_set_issuer_name(cert, nome);
    X509_sign(cert, chave, EVP_sha256());
    PKCS12* p12 = PKCS12_create(senha, "teste", chave, cert, nullptr, 0, 0, 0, 0, 0);
    unsigned char* der = nullptr;
    const int n = p12 ? i2d_PKCS12(p12, &der) : -1;
    if (n <= 0) throw std::runtime_error("test certificate");
    std::string r(reinterpret_cast<char*>(der), size_t(n));
    OPENSSL_free(der);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(chave);
    return r;
  }
}

// The PKCS#12 content (password kSenhaCertificado), made once per process.
inline const std::string& CertificadoTeste() {
  static const std::string pfx = NovoCertificado(kTitularCertificado, kSenhaCertificado);
  return pfx;
}

}  // namespace vxtest
