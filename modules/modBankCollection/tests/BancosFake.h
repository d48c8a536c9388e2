// Banco do Brasil and Banco Inter played by HTTPS servers of the tests on 127.0.0.1: tokens by
// client credentials, boleto registration and the paged queries of paid boletos. Banco Inter's server
// asks for the company's client certificate and refuses a connection without it. Each keeps the
// requests it got and can answer the next registration or query with 401 once.
#pragma once

#include <httplib.h>
#include <openssl/pem.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "teste/ServidorTls.h"

namespace teste {

inline void GravaChave(const Certificado& c, const std::string& arquivo) {
  FILE* f = std::fopen(arquivo.c_str(), "w");
  PEM_write_PrivateKey(f, c.Chave, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
}

struct Pedido {
  std::string Metodo, Caminho, Consulta, Autorizacao, ChaveApp, Corpo;
};

class BancoFake {
public:
  // clienteCa: the client certificate the server accepts (nullptr: none asked).
  explicit BancoFake(const Certificado* cliente = nullptr) {
    static std::atomic<int> serie{0};
    pasta_ = std::filesystem::temp_directory_path() /
             ("vx-banco-" + std::to_string(::getpid()) + "-" + std::to_string(serie++));
    std::filesystem::create_directories(pasta_);
    // A subject of its own, so that several fakes can be trusted from one file.
    X509_NAME* nome = X509_get_subject_name(cert_.Cert);
    const std::string ou = "banco-" + std::to_string(::getpid()) + "-" + std::to_string(serie.load());
    X509_NAME_add_entry_by_txt(nome, "OU", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(ou.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert_.Cert, nome);
    X509_sign(cert_.Cert, cert_.Chave, EVP_sha256());
    cert_.Grava(Ca());
    if (cliente) {
      X509_STORE* loja = X509_STORE_new();
      X509_STORE_add_cert(loja, cliente->Cert);
      servidor_ = std::make_unique<httplib::SSLServer>(cert_.Cert, cert_.Chave, loja);
    } else {
      servidor_ = std::make_unique<httplib::SSLServer>(cert_.Cert, cert_.Chave);
    }
    auto guarda = [this](const httplib::Request& q) {
      std::lock_guard<std::mutex> g(m_);
      Pedido p{q.method, q.path, "", q.get_header_value("Authorization"),
               q.get_header_value("X-Developer-Application-Key"), q.body};
      for (const auto& [k, v] : q.params) p.Consulta += k + "=" + v + "&";
      Pedidos.push_back(p);
    };
    auto autorizado = [this](const httplib::Request& q, httplib::Response& r) {
      std::lock_guard<std::mutex> g(m_);
      if (Recusa401 > 0) {
        --Recusa401;
        r.status = 401;
        return false;
      }
      if (q.get_header_value("Authorization") != "Bearer " + TokenAtual) {
        r.status = 401;
        return false;
      }
      return true;
    };
    // Banco do Brasil
    servidor_->Post("/oauth/token", [this, guarda](const httplib::Request& q, httplib::Response& r) {
      guarda(q);
      if (q.get_header_value("Authorization") != "Basic Y2xpZW50ZTpzZWdyZWRv") {
        r.status = 401;
        return;
      }
      NovoToken("bb", r);
    });
    // Banco Inter
    servidor_->Post("/oauth/v2/token", [this, guarda](const httplib::Request& q, httplib::Response& r) {
      guarda(q);
      if (q.get_param_value("client_id") != "app-inter" || q.get_param_value("client_secret") != "segredo-inter") {
        r.status = 400;
        return;
      }
      NovoToken("inter", r);
    });
    servidor_->Post("/cobrancas/v2/boletos", [this, guarda, autorizado](const httplib::Request& q, httplib::Response& r) {
      guarda(q);
      if (!autorizado(q, r)) return;
      auto j = nlohmann::json::parse(q.body);
      if (j.value("numeroTituloBeneficiario", "") == RecusaNumero) {
        r.status = 400;
        r.set_content(R"({"erros":[{"mensagem":"Pagador invalido"}]})", "application/json");
        return;
      }
      nlohmann::json a{{"numero", j["numeroTituloCliente"]},
                       {"qrCode", {{"url", ""}, {"emv", "00020101021226PIX" + j["numeroTituloCliente"].get<std::string>()}}}};
      r.status = 201;
      r.set_content(a.dump(), "application/json");
    });
    servidor_->Post("/cobranca/v2/boletos", [this, guarda, autorizado](const httplib::Request& q, httplib::Response& r) {
      guarda(q);
      if (!autorizado(q, r)) return;
      std::lock_guard<std::mutex> g(m_);
      r.set_content(nlohmann::json{{"nossoNumero", "0098765" + std::to_string(++nosso_)}}.dump(), "application/json");
    });
    // Banco do Brasil's batch payments
    auto lote = [this, guarda, autorizado](const httplib::Request& q, httplib::Response& r) {
      guarda(q);
      if (!autorizado(q, r)) return;
      auto j = nlohmann::json::parse(q.body);
      nlohmann::json a{{"estadoRequisicao", EstadoLote}, {"codigoEstado", EstadoLote}, {"lancamentos", nlohmann::json::array()}};
      const bool boletos = q.path.find("lotes-boletos") != std::string::npos;
      for (const auto& e : j["lancamentos"]) {
        const std::string ap = e["codigoSeuDocumento"];
        auto erros = ap == RecusaNumero ? nlohmann::json::array({5, 7}) : nlohmann::json::array();
        a["lancamentos"].push_back({{"codigoSeuDocumento", ap}, {boletos ? "errorCodes" : "errors", erros}});
      }
      r.set_content(a.dump(), "application/json");
    };
    servidor_->Post("/pagamentos-lote/v1/lotes-boletos", lote);
    servidor_->Post("/pagamentos-lote/v1/lotes-guias-codigo-barras", lote);
    servidor_->Post("/pagamentos-lote/v1/liberar-pagamentos", [guarda, autorizado](const httplib::Request& q,
                                                                                    httplib::Response& r) {
      guarda(q);
      if (!autorizado(q, r)) return;
      r.set_content("{}", "application/json");
    });
    auto consulta = [this, guarda, autorizado](const httplib::Request& q, httplib::Response& r) {
      guarda(q);
      if (!autorizado(q, r)) return;
      std::lock_guard<std::mutex> g(m_);
      std::string chave = q.has_param("indice") ? q.get_param_value("indice") : q.get_param_value("paginaAtual");
      auto it = Paginas.find(chave);
      if (it == Paginas.end()) {
        r.status = 404;
        return;
      }
      r.set_content(it->second, "application/json");
    };
    servidor_->Get("/cobrancas/v2/boletos", consulta);
    servidor_->Get("/cobrancas/v2/boletos/", consulta);
    servidor_->Get("/cobranca/v2/boletos", consulta);
    porta_ = servidor_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { servidor_->listen_after_bind(); });
    while (!servidor_->is_running()) std::this_thread::yield();
  }
  ~BancoFake() {
    servidor_->stop();
    if (thread_.joinable()) thread_.join();
    std::error_code ec;
    std::filesystem::remove_all(pasta_, ec);
  }
  std::string Base() const { return "https://127.0.0.1:" + std::to_string(porta_); }
  std::string Ca() const { return (pasta_ / "ca.pem").string(); }
  std::vector<Pedido> Lista() {
    std::lock_guard<std::mutex> g(m_);
    return Pedidos;
  }
  std::vector<Pedido> Lista(const std::string& metodo, const std::string& caminho) {
    std::vector<Pedido> r;
    for (auto& p : Lista())
      if (p.Metodo == metodo && p.Caminho.rfind(caminho, 0) == 0) r.push_back(p);
    return r;
  }

  // Answer of a query by page key ("" the first page, else "indice" or "paginaAtual").
  std::map<std::string, std::string> Paginas;
  int EstadoLote = 1;         // state of a posted payment batch
  int Recusa401 = 0;          // the next protected requests answered 401
  std::string RecusaNumero;   // Banco do Brasil refuses this instalment (numeroTituloBeneficiario)
  std::string TokenAtual;
  int Tokens = 0;
  std::vector<Pedido> Pedidos;

private:
  void NovoToken(const char* banco, httplib::Response& r) {
    std::lock_guard<std::mutex> g(m_);
    TokenAtual = std::string(banco) + "-token-" + std::to_string(++Tokens);
    r.set_content(nlohmann::json{{"access_token", TokenAtual}, {"token_type", "Bearer"}}.dump(), "application/json");
  }

  Certificado cert_;
  std::unique_ptr<httplib::SSLServer> servidor_;
  int porta_ = 0;
  int nosso_ = 0;
  std::thread thread_;
  std::filesystem::path pasta_;
  std::mutex m_;
};

}  // namespace teste
