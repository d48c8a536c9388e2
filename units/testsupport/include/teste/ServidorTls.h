// A web server of the tests on 127.0.0.1 over TLS (cpp-httplib), with a throw-away self-signed
// certificate for that address written to a PEM file the client trusts (Ca()). Register the
// handlers on Servidor(), then Inicia(); the server stops with the object.
//
//   ServidorTls s;
//   s.Servidor().Get("/ws/(.*)", [](const httplib::Request&, httplib::Response& r) { ... });
//   s.Inicia();
//   TServicoCepHttps servico(s.Base() + "/ws", s.Ca());
//
// Needs cpp-httplib with OpenSSL (pkg-config cpp-httplib) and OpenSSL::SSL linked to the test.
#pragma once

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace teste {

// A self-signed certificate for 127.0.0.1 and its key.
struct Certificado {
  EVP_PKEY* Chave = EVP_EC_gen("P-256");
  X509* Cert = X509_new();
  Certificado() {
    X509_set_version(Cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(Cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(Cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(Cert), 24 * 3600);
    X509_set_pubkey(Cert, Chave);
    X509_NAME* nome = X509_get_subject_name(Cert);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("servidor-teste"), -1,
                               -1, 0);
    X509_set_issuer_name(Cert, nome);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, Cert, Cert, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(Cert, san, -1);
    X509_EXTENSION_free(san);
    X509_sign(Cert, Chave, EVP_sha256());
  }
  ~Certificado() {
    X509_free(Cert);
    EVP_PKEY_free(Chave);
  }
  Certificado(const Certificado&) = delete;
  Certificado& operator=(const Certificado&) = delete;
  void Grava(const std::string& arquivo) const {
    FILE* f = std::fopen(arquivo.c_str(), "w");
    PEM_write_X509(f, Cert);
    std::fclose(f);
  }
};

class ServidorTls {
public:
  ServidorTls() : servidor_(cert_.Cert, cert_.Chave) {
    static std::atomic<int> serie{0};
    pasta_ = std::filesystem::temp_directory_path() /
             ("vx-tls-" + std::to_string(::getpid()) + "-" + std::to_string(serie++));
    std::filesystem::create_directories(pasta_);
    cert_.Grava(Ca());
    porta_ = servidor_.bind_to_any_port("127.0.0.1");
  }
  ~ServidorTls() {
    servidor_.stop();
    if (thread_.joinable()) thread_.join();
    std::error_code ec;
    std::filesystem::remove_all(pasta_, ec);
  }
  httplib::SSLServer& Servidor() { return servidor_; }
  void Inicia() {
    thread_ = std::thread([this] { servidor_.listen_after_bind(); });
    // A stop before the server listens would leave it listening for good.
    while (!servidor_.is_running()) std::this_thread::yield();
  }
  std::string Base() const { return "https://127.0.0.1:" + std::to_string(porta_); }
  std::string Ca() const { return (pasta_ / "ca.pem").string(); }

private:
  Certificado cert_;
  httplib::SSLServer servidor_;
  int porta_ = 0;
  std::thread thread_;
  std::filesystem::path pasta_;
};

}  // namespace teste
