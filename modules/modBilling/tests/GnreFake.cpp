#include "GnreFake.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace gnretest {

namespace {

const char* Local(const char* n) {
  const char* p = std::strchr(n, ':');
  return p ? p + 1 : n;
}

pugi::xml_node Busca(pugi::xml_node n, const char* nome) {
  return n.find_node([nome](pugi::xml_node x) {
    return x.type() == pugi::node_element && std::strcmp(Local(x.name()), nome) == 0;
  });
}

std::string TextoDe(pugi::xml_node n, const char* nome) {
  auto x = Busca(n, nome);
  return x ? x.text().get() : "";
}

std::string Esc(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '<' ? "&lt;" : c == '&' ? "&amp;" : c == '>' ? "&gt;" : std::string(1, c);
  return r;
}

std::string Digitos(long long v, int n) {
  std::string s = std::to_string(v);
  return std::string(n > int(s.size()) ? n - s.size() : 0, '0') + s;
}

struct Guia {
  std::string receita, documento;
  long centavos = 0;
};

}  // namespace

struct TGnreFake::Estado {
  EVP_PKEY* chave = nullptr;
  X509* cert = nullptr;
  std::string arquivoCA;
  std::unique_ptr<httplib::SSLServer> srv;
  std::thread th;
  int porta = 0;
  mutable std::mutex m;
  std::map<std::string, std::string> flags{{"valorExigido", "P"}};
  int codConfig = 450, codLote = 100, codResultado = 402;
  std::string descConfig, descLote, descResultado, resultadoFixo;
  long acrescimo = 0;
  long recibos = 0;
  std::map<std::string, int> chamadas;
  std::map<std::string, std::string> recebido, versao;
  std::map<std::string, std::pair<bool, std::vector<Guia>>> lotes;  // receipt -> (2.00, guides)
  bool semCertificado = false;

  ~Estado() {
    X509_free(cert);
    EVP_PKEY_free(chave);
  }

  std::string Resposta(const std::string& servico, const std::string& corpo) const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
           "soap-envelope\"><soap:Body><ns1:gnreRespostaMsg xmlns:ns1=\"http://www.gnre.pe.gov.br/webservice/" +
           servico + "\">" + corpo + "</ns1:gnreRespostaMsg></soap:Body></soap:Envelope>";
  }

  std::string Config(pugi::xml_node d) {
    std::string r = "<ns1:TConfigUf xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:ambiente>" + TextoDe(d, "ambiente") +
                    "</ns1:ambiente><ns1:uf>" + TextoDe(d, "uf") + "</ns1:uf><ns1:situacaoConsulta><ns1:codigo>" +
                    std::to_string(codConfig) + "</ns1:codigo><ns1:descricao>" +
                    Esc(descConfig.empty() ? "Consulta da configuracao da UF realizada com sucesso" : descConfig) +
                    "</ns1:descricao></ns1:situacaoConsulta>";
    for (const auto& [k, v] : flags) {
      if (k == "detalhamentoReceita" || k == "periodoApuracao" || k == "tipoDocumentoOrigem") continue;
      r += "<ns1:" + k + " campo=\"x\">" + v + "</ns1:" + k + ">";
    }
    auto grupo = [&](const char* lista, const char* item) {
      auto f = flags.find(item);
      if (f == flags.end()) return;
      const size_t bar = f->second.find('|');
      r += std::string("<ns1:") + lista + "><ns1:" + item + "><ns1:codigo>" + f->second.substr(0, bar) +
           "</ns1:codigo><ns1:descricao>" + (bar == std::string::npos ? "" : Esc(f->second.substr(bar + 1))) +
           "</ns1:descricao></ns1:" + item + "></ns1:" + lista + ">";
    };
    grupo("detalhamentosReceita", "detalhamentoReceita");
    grupo("periodosApuracao", "periodoApuracao");
    grupo("tiposDocumentosOrigem", "tipoDocumentoOrigem");
    return r + "</ns1:TConfigUf>";
  }

  std::string Lote(pugi::xml_node d) {
    const bool v20 = std::string(d.attribute("versao").value()) == "2.00";
    std::vector<Guia> guias;
    d.find_node([&](pugi::xml_node x) {
      if (x.type() != pugi::node_element || std::strcmp(Local(x.name()), "TDadosGNRE") != 0) return false;
      Guia g;
      g.receita = TextoDe(x, v20 ? "receita" : "c02_receita");
      g.documento = TextoDe(x, v20 ? "documentoOrigem" : "c04_docOrigem");
      std::string valor = v20 ? TextoDe(x, "valor") : TextoDe(x, "c06_valorPrincipal");
      if (valor.empty()) valor = TextoDe(x, "c10_valorTotal");
      g.centavos = std::lround(std::atof(valor.c_str()) * 100);
      guias.push_back(g);
      return false;
    });
    std::string corpo = "<ns1:TRetLote_GNRE xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:ambiente>2</ns1:ambiente>"
                        "<ns1:situacaoRecepcao><ns1:codigo>" + std::to_string(codLote) + "</ns1:codigo><ns1:descricao>" +
                        Esc(codLote == 100 ? "Lote recebido com Sucesso" : descLote) +
                        "</ns1:descricao></ns1:situacaoRecepcao>";
    if (codLote == 100) {
      const std::string recibo = "26" + Digitos(++recibos, 8);
      lotes[recibo] = {v20, guias};
      corpo += "<ns1:recibo><ns1:numero>" + recibo + "</ns1:numero><ns1:dataHoraRecibo>2024-03-15 10:00:00"
               "</ns1:dataHoraRecibo><ns1:tempoEstimadoProc>1000</ns1:tempoEstimadoProc></ns1:recibo>";
    }
    codLote = 100;
    return corpo + "</ns1:TRetLote_GNRE>";
  }

  std::string Resultado(pugi::xml_node d) {
    const std::string recibo = TextoDe(d, "numeroRecibo");
    std::string corpo = "<ns1:TResultLote_GNRE xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:ambiente>2</ns1:ambiente>"
                        "<ns1:numeroRecibo>" + recibo + "</ns1:numeroRecibo><ns1:situacaoProcess><ns1:codigo>" +
                        std::to_string(codResultado) + "</ns1:codigo><ns1:descricao>" +
                        Esc(codResultado == 402 ? "Lote processado" : descResultado) +
                        "</ns1:descricao></ns1:situacaoProcess>";
    auto l = lotes.find(recibo);
    if (!resultadoFixo.empty()) {
      corpo += "<ns1:resultado>" + Esc(resultadoFixo) + "</ns1:resultado>";
    } else if (codResultado == 402 && l != lotes.end()) {
      const bool v20 = l->second.first;
      int n = 0;
      std::string r;
      for (const Guia& g : l->second.second) {
        ++n;
        const std::string barra = "8580" + Digitos(g.centavos + acrescimo, 11) + Digitos(n, 29);
        const std::string linha = Digitos(n, 48);
        if (v20) {
          r += "<ns1:guia><ns1:situacaoGuia>0</ns1:situacaoGuia><ns1:ufFavorecida>PR</ns1:ufFavorecida>"
               "<ns1:tipoGnre>0</ns1:tipoGnre><ns1:itensGNRE><ns1:item><ns1:receita>" + g.receita +
               "</ns1:receita><ns1:documentoOrigem tipo=\"10\">" + g.documento +
               "</ns1:documentoOrigem></ns1:item></ns1:itensGNRE><ns1:linhaDigitavel>" + linha +
               "</ns1:linhaDigitavel><ns1:codigoBarras>" + barra + "</ns1:codigoBarras></ns1:guia>";
        } else {
          std::string reg(1070, ' ');
          reg[0] = '1';
          reg.replace(8, 6, g.receita);
          reg.replace(556, g.documento.size() < 6 ? g.documento.size() : 6, g.documento.substr(0, 6));
          reg.replace(978, 48, linha);
          reg.replace(1026, 44, barra);
          r += reg + "\n";
        }
      }
      if (v20)
        corpo += "<ns1:resultado>" + r + "</ns1:resultado>";
      else
        corpo += "<ns1:resultado>0" + std::string(40, ' ') + "\n" + r + "9" + Digitos(n, 4) + "\n</ns1:resultado>";
    }
    codResultado = 402;
    resultadoFixo.clear();
    return corpo + "</ns1:TResultLote_GNRE>";
  }
};

TGnreFake::TGnreFake() : e_(std::make_unique<Estado>()) {
  e_->chave = EVP_RSA_gen(2048);
  e_->cert = X509_new();
  X509_set_version(e_->cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(e_->cert), 7);
  X509_gmtime_adj(X509_getm_notBefore(e_->cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(e_->cert), 30L * 24 * 3600);
  X509_set_pubkey(e_->cert, e_->chave);
  X509_NAME* nome = X509_get_subject_name(e_->cert);
  X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(e_->cert, nome);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, e_->cert, e_->cert, nullptr, nullptr, 0);
  for (auto [nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    X509_add_ext(e_->cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  X509_sign(e_->cert, e_->chave, EVP_sha256());
  static std::atomic<int> n{0};
  e_->arquivoCA = (std::filesystem::temp_directory_path() /
                   ("gnre-fake-" + std::to_string(getpid()) + "-" + std::to_string(++n) + ".pem")).string();
  if (FILE* f = std::fopen(e_->arquivoCA.c_str(), "w")) {
    PEM_write_X509(f, e_->cert);
    std::fclose(f);
  }
  e_->srv = std::make_unique<httplib::SSLServer>(e_->cert, e_->chave);
  SSL_CTX_set_verify(e_->srv->ssl_context(), SSL_VERIFY_PEER, [](int, X509_STORE_CTX*) { return 1; });
  Estado* e = e_.get();
  for (const char* servico : {"GnreConfigUF", "GnreLoteRecepcao", "GnreResultadoLote"}) {
    e->srv->Post(std::string("/gnreWS/services/") + servico, [e, servico](const httplib::Request& req,
                                                                          httplib::Response& res) {
      X509* par = req.ssl ? SSL_get1_peer_certificate(req.ssl) : nullptr;
      std::lock_guard<std::mutex> g(e->m);
      if (!par) {
        e->semCertificado = true;
        res.status = 403;
        return;
      }
      X509_free(par);
      pugi::xml_document env;
      env.load_string(req.body.c_str());
      pugi::xml_node msg = Busca(env, "gnreDadosMsg");
      pugi::xml_node dados = msg.first_child();
      while (dados && dados.type() != pugi::node_element) dados = dados.next_sibling();
      std::ostringstream s;
      dados.print(s, "", pugi::format_raw);
      ++e->chamadas[servico];
      e->recebido[servico] = s.str();
      e->versao[servico] = TextoDe(env, "versaoDados");
      std::string corpo = std::string(servico) == "GnreConfigUF"       ? e->Config(dados)
                          : std::string(servico) == "GnreLoteRecepcao" ? e->Lote(dados)
                                                                        : e->Resultado(dados);
      res.set_content(e->Resposta(servico, corpo), "application/soap+xml; charset=utf-8");
    });
  }
  e_->porta = e_->srv->bind_to_any_port("127.0.0.1");
  e_->th = std::thread([e] { e->srv->listen_after_bind(); });
  while (!e_->srv->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TGnreFake::~TGnreFake() {
  e_->srv->stop();
  if (e_->th.joinable()) e_->th.join();
  std::error_code ec;
  std::filesystem::remove(e_->arquivoCA, ec);
}

int TGnreFake::Porta() const { return e_->porta; }
const std::string& TGnreFake::ArquivoCA() const { return e_->arquivoCA; }
std::string TGnreFake::Base() const { return "https://127.0.0.1:" + std::to_string(e_->porta); }

void TGnreFake::Flag(const std::string& nome, const std::string& valor) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->flags[nome] = valor;
}
void TGnreFake::CodigoConfig(int codigo, const std::string& descricao) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->codConfig = codigo;
  e_->descConfig = descricao;
}
void TGnreFake::CodigoLote(int codigo, const std::string& descricao) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->codLote = codigo;
  e_->descLote = descricao;
}
void TGnreFake::CodigoResultado(int codigo, const std::string& descricao, const std::string& resultado) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->codResultado = codigo;
  e_->descResultado = descricao;
  e_->resultadoFixo = resultado;
}
void TGnreFake::Acrescimo(long centavos) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->acrescimo = centavos;
}
int TGnreFake::Chamadas(const std::string& servico) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto i = e_->chamadas.find(servico);
  return i == e_->chamadas.end() ? 0 : i->second;
}
std::string TGnreFake::UltimoRecebido(const std::string& servico) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto i = e_->recebido.find(servico);
  return i == e_->recebido.end() ? "" : i->second;
}
std::string TGnreFake::Versao(const std::string& servico) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto i = e_->versao.find(servico);
  return i == e_->versao.end() ? "" : i->second;
}
bool TGnreFake::SemCertificado() const {
  std::lock_guard<std::mutex> g(e_->m);
  return e_->semCertificado;
}

}  // namespace gnretest
