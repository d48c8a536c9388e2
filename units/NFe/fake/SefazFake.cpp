#include "SefazFake.h"

#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "NFe/Assinatura.h"
#include "NFe/Esquema.h"

namespace NFe {

namespace {

const char* const kVerAplic = "SEFAZ-FAKE-1.0";

xmlNodePtr Busca(xmlNodePtr no, const char* nome) {
  for (; no; no = no->next) {
    if (no->type != XML_ELEMENT_NODE) continue;
    if (xmlStrcmp(no->name, reinterpret_cast<const xmlChar*>(nome)) == 0) return no;
    if (xmlNodePtr r = Busca(no->children, nome)) return r;
  }
  return nullptr;
}

std::string Texto(xmlNodePtr no) {
  if (!no) return {};
  xmlChar* c = xmlNodeGetContent(no);
  std::string r = c ? reinterpret_cast<const char*>(c) : "";
  xmlFree(c);
  return r;
}

std::string Valor(xmlNodePtr raiz, const char* nome) { return Texto(Busca(raiz, nome)); }

std::string Isolado(xmlNodePtr no) {
  xmlDocPtr novo = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNodePtr copia = xmlDocCopyNode(no, novo, 1);
  xmlDocSetRootElement(novo, copia);
  xmlBufferPtr buf = xmlBufferCreate();
  xmlNodeDump(buf, novo, copia, 0, 0);
  std::string r(reinterpret_cast<const char*>(xmlBufferContent(buf)), size_t(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  xmlFreeDoc(novo);
  return r;
}

struct Doc {
  xmlDocPtr d = nullptr;
  explicit Doc(const std::string& t) {
    d = xmlReadMemory(t.data(), int(t.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  }
  ~Doc() {
    if (d) xmlFreeDoc(d);
  }
  xmlNodePtr Raiz() const { return d ? xmlDocGetRootElement(d) : nullptr; }
};

std::string Agora() {
  std::time_t t = std::time(nullptr) - 3 * 3600;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char b[40];
  std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
  return b;
}

std::string Esc(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return r;
}

std::string Motivo(int c) {
  switch (c) {
    case 100: return "Autorizado o uso da NF-e";
    case 110: return "Uso Denegado";
    case 301: return "Uso Denegado: Irregularidade fiscal do emitente";
    case 302: return "Uso Denegado: Irregularidade fiscal do destinatario";
    case 539: return "Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso";
    default: return "Rejeicao: Nota recusada pela SEFAZ de testes";
  }
}

struct Certificado {
  EVP_PKEY* chave = nullptr;
  X509* cert = nullptr;
  ~Certificado() {
    X509_free(cert);
    EVP_PKEY_free(chave);
  }
};

void GeraServidor(Certificado& c) {
  c.chave = EVP_RSA_gen(2048);
  c.cert = X509_new();
  X509_set_version(c.cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c.cert), long(std::time(nullptr)));
  X509_gmtime_adj(X509_getm_notBefore(c.cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c.cert), 30L * 24 * 3600);
  X509_set_pubkey(c.cert, c.chave);
  X509_NAME* nome = X509_get_subject_name(c.cert);
  X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(c.cert, nome);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, c.cert, c.cert, nullptr, nullptr, 0);
  for (auto [nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    X509_add_ext(c.cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  X509_sign(c.cert, c.chave, EVP_sha256());
}

std::string Der(X509* x) {
  unsigned char* der = nullptr;
  const int n = i2d_X509(x, &der);
  std::string r = n > 0 ? std::string(reinterpret_cast<char*>(der), size_t(n)) : "";
  OPENSSL_free(der);
  return r;
}

std::string Base64Decodifica(const std::string& b64) {
  std::string r(b64.size(), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(r.data()),
                                reinterpret_cast<const unsigned char*>(b64.data()), int(b64.size()));
  if (n < 0) return {};
  r.resize(size_t(n));
  size_t pad = 0;
  for (size_t i = b64.size(); i > 0 && b64[i - 1] == '='; --i) ++pad;
  r.resize(r.size() - pad);
  return r;
}

}  // namespace

struct TSefazFake::Estado {
  std::string esquemas;
  std::set<std::string> clientes;  // DER
  Certificado servidor;
  std::string arquivoCA;
  httplib::SSLServer* srv = nullptr;
  std::unique_ptr<httplib::SSLServer> dono;
  std::thread th;
  int porta = 0;

  mutable std::mutex m;
  std::deque<std::pair<int, std::string>> proximas;
  int processamentos = 0;
  int status = 107;
  long long seq = 0;
  std::map<std::string, int> chamadas;
  std::map<std::string, std::string> recebido;
  struct Nota {
    std::string nProt, nRec;
    bool cancelada = false;
    std::string protNFe;
  };
  std::map<std::string, Nota> notas;  // authorised or denied
  struct Recibo {
    std::string protocolos;
    int restantes = 0;
    int tpAmb = 2;
  };
  std::map<std::string, Recibo> recibos;
  std::vector<std::string> inutilizadas;
  std::map<std::string, std::vector<std::string>> correcoes;  // key -> texts of the registered letters

  std::string Numero(const char* prefixo) {
    std::string n = std::to_string(++seq);
    return prefixo + std::string(13 - n.size(), '0') + n;
  }

  std::string Envelope(const std::string& wsdl, const std::string& corpo) const {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + wsdl + "\">" + corpo +
           "</nfeResultMsg></soap:Body></soap:Envelope>";
  }

  std::string Cabeca(const char* elemento, const std::string& versao, int tpAmb) const {
    return std::string("<") + elemento + " xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao +
           "\"><tpAmb>" + std::to_string(tpAmb) + "</tpAmb><verAplic>" + kVerAplic + "</verAplic>";
  }

  std::string Autorizacao(const std::string& msg);
  std::string EventoCCe(const std::string& msg);
  std::string RetAutorizacao(const std::string& msg);
  std::string Consulta(const std::string& msg);
  std::string StatusServico(const std::string& msg);
  std::string Evento(const std::string& msg);
  std::string Inutilizacao(const std::string& msg);
};

std::string TSefazFake::Estado::Autorizacao(const std::string& msg) {
  Doc doc(msg);
  const int tpAmb = std::atoi(Valor(doc.Raiz(), "tpAmb").c_str()) == 1 ? 1 : 2;
  const std::string erro = ValidaXml(msg, esquemas + "/enviNFe_v4.00.xsd");
  auto lote = [&](int c, const std::string& x, const std::string& resto) {
    return Cabeca("retEnviNFe", "4.00", tpAmb) + "<cStat>" + std::to_string(c) + "</cStat><xMotivo>" + Esc(x) +
           "</xMotivo><cUF>35</cUF><dhRecbto>" + Agora() + "</dhRecbto>" + resto + "</retEnviNFe>";
  };
  if (!erro.empty()) return lote(225, ("Rejeicao: Falha no Schema XML do lote de NFe " + erro).substr(0, 255), "");
  const bool sinc = Valor(doc.Raiz(), "indSinc") == "1";
  const std::string nRec = Numero("35");
  std::string protocolos;
  for (xmlNodePtr no = doc.Raiz()->children; no; no = no->next) {
    if (no->type != XML_ELEMENT_NODE || xmlStrcmp(no->name, reinterpret_cast<const xmlChar*>("NFe")) != 0) continue;
    const std::string nfe = Isolado(no);
    xmlNodePtr inf = Busca(no, "infNFe");
    xmlChar* id = inf ? xmlGetProp(inf, reinterpret_cast<const xmlChar*>("Id")) : nullptr;
    const std::string chave = id ? std::string(reinterpret_cast<const char*>(id)).substr(3) : "";
    xmlFree(id);
    const std::string digVal = Valor(no, "DigestValue");
    int c = 100;
    std::string x;
    std::string nProt;
    if (!AssinaturaValida(nfe)) {
      c = 297;
      x = "Rejeicao: Assinatura difere do calculado";

    } else if (auto it = notas.find(chave); it != notas.end()) {
      c = 204;
      x = "Rejeicao: Duplicidade de NF-e [nRec:" + it->second.nRec + "]";
    } else {
      if (!proximas.empty()) {
        std::tie(c, x) = proximas.front();
        proximas.pop_front();
      }
      if (x.empty()) x = Motivo(c);
      if (c == 100 || c == 110 || c == 301 || c == 302) nProt = Numero("13");
    }
    std::string prot = "<protNFe versao=\"4.00\"><infProt><tpAmb>" + std::to_string(tpAmb) + "</tpAmb><verAplic>" +
                       kVerAplic + "</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>" + Agora() + "</dhRecbto>" +
                       (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") + "<digVal>" + digVal +
                       "</digVal><cStat>" + std::to_string(c) + "</cStat><xMotivo>" + Esc(x) +
                       "</xMotivo></infProt></protNFe>";
    if (!nProt.empty()) notas[chave] = Nota{nProt, nRec, false, prot};
    protocolos += prot;
  }
  if (sinc) return lote(104, "Lote processado", protocolos);
  recibos[nRec] = Recibo{protocolos, processamentos, tpAmb};
  return lote(103, "Lote recebido com sucesso", "<infRec><nRec>" + nRec + "</nRec><tMed>1</tMed></infRec>");
}

std::string TSefazFake::Estado::RetAutorizacao(const std::string& msg) {
  Doc doc(msg);
  const std::string nRec = Valor(doc.Raiz(), "nRec");
  const int tpAmb = std::atoi(Valor(doc.Raiz(), "tpAmb").c_str()) == 1 ? 1 : 2;
  auto r = [&](int c, const std::string& x, const std::string& prot) {
    return Cabeca("retConsReciNFe", "4.00", tpAmb) + "<nRec>" + (nRec.empty() ? std::string("000000000000000") : nRec) +
           "</nRec><cStat>" + std::to_string(c) + "</cStat><xMotivo>" + x + "</xMotivo><cUF>35</cUF><dhRecbto>" +
           Agora() + "</dhRecbto>" + prot + "</retConsReciNFe>";
  };
  const std::string erro = ValidaXml(msg, esquemas + "/consReciNFe_v4.00.xsd");
  if (!erro.empty()) return r(215, "Rejeicao: Falha no schema XML", "");
  auto it = recibos.find(nRec);
  if (it == recibos.end()) return r(106, "Lote nao localizado", "");
  if (it->second.restantes > 0) {
    --it->second.restantes;
    return r(105, "Lote em processamento", "");
  }
  return r(104, "Lote processado", it->second.protocolos);
}

std::string TSefazFake::Estado::Consulta(const std::string& msg) {
  Doc doc(msg);
  const std::string chave = Valor(doc.Raiz(), "chNFe");
  const int tpAmb = std::atoi(Valor(doc.Raiz(), "tpAmb").c_str()) == 1 ? 1 : 2;
  auto r = [&](int c, const std::string& x, const std::string& prot) {
    return Cabeca("retConsSitNFe", "4.00", tpAmb) + "<cStat>" + std::to_string(c) + "</cStat><xMotivo>" + x +
           "</xMotivo><cUF>35</cUF><dhRecbto>" + Agora() + "</dhRecbto><chNFe>" + chave + "</chNFe>" + prot +
           "</retConsSitNFe>";
  };
  if (!ValidaXml(msg, esquemas + "/consSitNFe_v4.00.xsd").empty()) return r(215, "Rejeicao: Falha no schema XML", "");
  auto it = notas.find(chave);
  if (it == notas.end()) return r(217, "Rejeicao: NF-e nao consta na base de dados da SEFAZ", "");
  if (it->second.cancelada) return r(101, "Cancelamento de NF-e homologado", it->second.protNFe);
  return r(100, "Autorizado o uso da NF-e", it->second.protNFe);
}

std::string TSefazFake::Estado::StatusServico(const std::string& msg) {
  Doc doc(msg);
  const int tpAmb = std::atoi(Valor(doc.Raiz(), "tpAmb").c_str()) == 1 ? 1 : 2;
  const bool ok = ValidaXml(msg, esquemas + "/consStatServ_v4.00.xsd").empty();
  const int c = ok ? status : 215;
  const std::string x = !ok ? "Rejeicao: Falha no schema XML" : c == 107 ? "Servico em Operacao" : "Servico Paralisado Momentaneamente";
  return Cabeca("retConsStatServ", "4.00", tpAmb) + "<cStat>" + std::to_string(c) + "</cStat><xMotivo>" + x +
         "</xMotivo><cUF>" + (ok ? Valor(doc.Raiz(), "cUF") : std::string("35")) + "</cUF><dhRecbto>" + Agora() +
         "</dhRecbto><tMed>1</tMed></retConsStatServ>";
}

std::string TSefazFake::Estado::Evento(const std::string& msg) {
  Doc doc(msg);
  if (Valor(doc.Raiz(), "tpEvento") == "110110") return EventoCCe(msg);
  const int tpAmb = std::atoi(Valor(doc.Raiz(), "tpAmb").c_str()) == 1 ? 1 : 2;
  const std::string idLote = Valor(doc.Raiz(), "idLote");
  auto lote = [&](int c, const std::string& x, const std::string& ret) {
    return std::string("<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>") +
           (idLote.empty() ? "0" : idLote) + "</idLote><tpAmb>" + std::to_string(tpAmb) + "</tpAmb><verAplic>" +
           kVerAplic + "</verAplic><cOrgao>35</cOrgao><cStat>" + std::to_string(c) + "</cStat><xMotivo>" + x +
           "</xMotivo>" + ret + "</retEnvEvento>";
  };
  if (!ValidaXml(msg, esquemas + "/envEventoCancNFe_v1.00.xsd").empty())
    return lote(215, "Rejeicao: Falha no schema XML", "");
  xmlNodePtr ev = Busca(doc.Raiz(), "evento");
  const std::string chave = Valor(ev, "chNFe");
  int c = 135;
  std::string x = "Evento registrado e vinculado a NF-e", nProt;
  auto it = notas.find(chave);
  if (!AssinaturaValida(Isolado(ev))) {
    c = 297;
    x = "Rejeicao: Assinatura difere do calculado";
  } else if (it == notas.end()) {
    c = 217;
    x = "Rejeicao: NF-e nao consta na base de dados da SEFAZ";
  } else if (it->second.nProt != Valor(ev, "nProt")) {
    c = 222;
    x = "Rejeicao: Protocolo de Autorizacao de Uso difere do cadastrado";
  } else if (it->second.cancelada) {
    c = 573;
    x = "Rejeicao: Duplicidade de Evento";
  } else {
    it->second.cancelada = true;
    nProt = Numero("13");
  }
  const std::string ret = "<retEvento versao=\"1.00\"><infEvento><tpAmb>" + std::to_string(tpAmb) + "</tpAmb><verAplic>" +
                          kVerAplic + "</verAplic><cOrgao>35</cOrgao><cStat>" + std::to_string(c) + "</cStat><xMotivo>" +
                          x + "</xMotivo><chNFe>" + chave + "</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento"
                          "</xEvento><nSeqEvento>" + Valor(ev, "nSeqEvento") + "</nSeqEvento><dhRegEvento>" + Agora() +
                          "</dhRegEvento>" + (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") +
                          "</infEvento></retEvento>";
  return lote(128, "Lote de Evento Processado", ret);
}

// A correction letter: schema, signature, a known note not cancelled, a sequence not yet used.
std::string TSefazFake::Estado::EventoCCe(const std::string& msg) {
  Doc doc(msg);
  const int tpAmb = std::atoi(Valor(doc.Raiz(), "tpAmb").c_str()) == 1 ? 1 : 2;
  const std::string idLote = Valor(doc.Raiz(), "idLote");
  auto lote = [&](int c, const std::string& x, const std::string& ret) {
    return std::string("<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>") +
           (idLote.empty() ? "0" : idLote) + "</idLote><tpAmb>" + std::to_string(tpAmb) + "</tpAmb><verAplic>" +
           kVerAplic + "</verAplic><cOrgao>35</cOrgao><cStat>" + std::to_string(c) + "</cStat><xMotivo>" + x +
           "</xMotivo>" + ret + "</retEnvEvento>";
  };
  if (!ValidaXml(msg, esquemas + "/envCCe_v1.00.xsd").empty()) return lote(215, "Rejeicao: Falha no schema XML", "");
  xmlNodePtr ev = Busca(doc.Raiz(), "evento");
  const std::string chave = Valor(ev, "chNFe"), nSeq = Valor(ev, "nSeqEvento");
  int c = 135;
  std::string x = "Evento registrado e vinculado a NF-e", nProt;
  auto it = notas.find(chave);
  auto& letras = correcoes[chave];
  if (!AssinaturaValida(Isolado(ev))) {
    c = 297;
    x = "Rejeicao: Assinatura difere do calculado";
  } else if (it == notas.end()) {
    c = 217;
    x = "Rejeicao: NF-e nao consta na base de dados da SEFAZ";
  } else if (it->second.cancelada) {
    c = 690;
    x = "Rejeicao: Pedido de Carta de Correcao para NF-e cancelada";
  } else if (std::atoi(nSeq.c_str()) <= int(letras.size())) {
    c = 573;
    x = "Rejeicao: Duplicidade de Evento";
  } else {
    letras.push_back(Valor(ev, "xCorrecao"));
    nProt = Numero("13");
  }
  const std::string ret = "<retEvento versao=\"1.00\"><infEvento><tpAmb>" + std::to_string(tpAmb) + "</tpAmb><verAplic>" +
                          kVerAplic + "</verAplic><cOrgao>35</cOrgao><cStat>" + std::to_string(c) + "</cStat><xMotivo>" +
                          x + "</xMotivo><chNFe>" + chave + "</chNFe><tpEvento>110110</tpEvento><xEvento>Carta de "
                          "Correcao</xEvento><nSeqEvento>" + nSeq + "</nSeqEvento><dhRegEvento>" + Agora() +
                          "</dhRegEvento>" + (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") +
                          "</infEvento></retEvento>";
  return lote(128, "Lote de Evento Processado", ret);
}

std::string TSefazFake::Estado::Inutilizacao(const std::string& msg) {
  Doc doc(msg);
  const int tpAmb = std::atoi(Valor(doc.Raiz(), "tpAmb").c_str()) == 1 ? 1 : 2;
  int c = 102;
  std::string x = "Inutilizacao de numero homologado", nProt;
  if (!ValidaXml(msg, esquemas + "/inutNFe_v4.00.xsd").empty()) {
    c = 215;
    x = "Rejeicao: Falha no schema XML";
  } else if (!AssinaturaValida(msg)) {
    c = 297;
    x = "Rejeicao: Assinatura difere do calculado";
  } else {
    nProt = Numero("13");
    inutilizadas.push_back(Valor(doc.Raiz(), "serie") + ":" + Valor(doc.Raiz(), "nNFIni") + "-" +
                           Valor(doc.Raiz(), "nNFFin"));
  }
  std::string r = "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut><tpAmb>" +
                  std::to_string(tpAmb) + "</tpAmb><verAplic>" + kVerAplic + "</verAplic><cStat>" + std::to_string(c) +
                  "</cStat><xMotivo>" + x + "</xMotivo><cUF>35</cUF>";
  if (c == 102)
    r += "<ano>" + Valor(doc.Raiz(), "ano") + "</ano><CNPJ>" + Valor(doc.Raiz(), "CNPJ") + "</CNPJ><mod>" +
         Valor(doc.Raiz(), "mod") + "</mod><serie>" + Valor(doc.Raiz(), "serie") + "</serie><nNFIni>" +
         Valor(doc.Raiz(), "nNFIni") + "</nNFIni><nNFFin>" + Valor(doc.Raiz(), "nNFFin") + "</nNFFin>";
  r += "<dhRecbto>" + Agora() + "</dhRecbto>" + (nProt.empty() ? "" : "<nProt>" + nProt + "</nProt>") +
       "</infInut></retInutNFe>";
  return r;
}

TSefazFake::TSefazFake(const std::string& esquemas, const std::vector<std::string>& clientes, int porta)
    : e_(std::make_unique<Estado>()) {
  e_->esquemas = esquemas;
  for (auto& b64 : clientes) e_->clientes.insert(Base64Decodifica(b64));
  GeraServidor(e_->servidor);
  static std::atomic<int> n{0};
  e_->arquivoCA = (std::filesystem::temp_directory_path() /
                   ("sefaz-fake-" + std::to_string(getpid()) + "-" + std::to_string(++n) + ".pem")).string();
  if (FILE* f = std::fopen(e_->arquivoCA.c_str(), "w")) {
    PEM_write_X509(f, e_->servidor.cert);
    std::fclose(f);
  }
  e_->dono = std::make_unique<httplib::SSLServer>(e_->servidor.cert, e_->servidor.chave);
  e_->srv = e_->dono.get();
  // Any client certificate is taken at the handshake; the handler checks it against the list.
  SSL_CTX_set_verify(e_->srv->ssl_context(), SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT,
                     [](int, X509_STORE_CTX*) { return 1; });
  Estado* e = e_.get();
  auto rota = [e](const char* servico, const char* wsdl, std::string (Estado::*op)(const std::string&)) {
    e->srv->Post(std::string("/ws/") + wsdl, [e, servico, wsdl, op](const httplib::Request& req, httplib::Response& res) {
      X509* par = req.ssl ? SSL_get1_peer_certificate(req.ssl) : nullptr;
      const bool aceito = par && e->clientes.count(Der(par));
      X509_free(par);
      if (!aceito) {
        res.status = 403;
        return;
      }
      Doc env(req.body);
      xmlNodePtr dados = Busca(env.Raiz(), "nfeDadosMsg");
      xmlNodePtr msg = dados ? dados->children : nullptr;
      while (msg && msg->type != XML_ELEMENT_NODE) msg = msg->next;
      if (!msg) {
        res.status = 500;
        res.set_content("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
                        "<soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">"
                        "Mensagem SOAP sem nfeDadosMsg</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>",
                        "application/soap+xml; charset=utf-8");
        return;
      }
      const std::string texto = Isolado(msg);
      std::lock_guard<std::mutex> g(e->m);
      ++e->chamadas[servico];
      e->recebido[servico] = texto;
      res.set_content(e->Envelope(wsdl, (e->*op)(texto)), "application/soap+xml; charset=utf-8");
    });
  };
  rota("NFeAutorizacao", "NFeAutorizacao4", &Estado::Autorizacao);
  rota("NFeRetAutorizacao", "NFeRetAutorizacao4", &Estado::RetAutorizacao);
  rota("NFeConsultaProtocolo", "NFeConsultaProtocolo4", &Estado::Consulta);
  rota("NFeStatusServico", "NFeStatusServico4", &Estado::StatusServico);
  rota("RecepcaoEvento", "NFeRecepcaoEvento4", &Estado::Evento);
  rota("NFeInutilizacao", "NFeInutilizacao4", &Estado::Inutilizacao);
  if (porta > 0) {
    if (!e_->srv->bind_to_port("127.0.0.1", porta)) throw std::runtime_error("sefaz fake: porta ocupada");
    e_->porta = porta;
  } else {
    e_->porta = e_->srv->bind_to_any_port("127.0.0.1");
  }
  e_->th = std::thread([e] { e->srv->listen_after_bind(); });
  while (!e_->srv->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TSefazFake::~TSefazFake() {
  e_->srv->stop();
  if (e_->th.joinable()) e_->th.join();
  std::error_code ec;
  std::filesystem::remove(e_->arquivoCA, ec);
}

int TSefazFake::Porta() const { return e_->porta; }
const std::string& TSefazFake::ArquivoCA() const { return e_->arquivoCA; }

void TSefazFake::EscreveServidores(const std::string& arquivo) const {
  std::ofstream f(arquivo);
  const std::string base = "https://127.0.0.1:" + std::to_string(e_->porta) + "/ws/";
  f << "[Padrao]\n"
    << "NFeAutorizacao=" << base << "NFeAutorizacao4\n"
    << "NFeRetAutorizacao=" << base << "NFeRetAutorizacao4\n"
    << "NFeConsultaProtocolo=" << base << "NFeConsultaProtocolo4\n"
    << "NFeStatusServico=" << base << "NFeStatusServico4\n"
    << "RecepcaoEvento=" << base << "NFeRecepcaoEvento4\n"
    << "NFeInutilizacao=" << base << "NFeInutilizacao4\n";
}

void TSefazFake::Proxima(int cStat, const std::string& xMotivo) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->proximas.emplace_back(cStat, xMotivo);
}
void TSefazFake::Processamentos(int n) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->processamentos = n;
}
void TSefazFake::Status(int cStat) {
  std::lock_guard<std::mutex> g(e_->m);
  e_->status = cStat;
}
int TSefazFake::Chamadas(const std::string& s) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto it = e_->chamadas.find(s);
  return it == e_->chamadas.end() ? 0 : it->second;
}
std::string TSefazFake::UltimoRecebido(const std::string& s) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto it = e_->recebido.find(s);
  return it == e_->recebido.end() ? "" : it->second;
}
bool TSefazFake::Autorizada(const std::string& chave) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto it = e_->notas.find(chave);
  return it != e_->notas.end() && it->second.protNFe.find("<cStat>100<") != std::string::npos;
}
bool TSefazFake::Cancelada(const std::string& chave) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto it = e_->notas.find(chave);
  return it != e_->notas.end() && it->second.cancelada;
}
std::vector<std::string> TSefazFake::Inutilizadas() const {
  std::lock_guard<std::mutex> g(e_->m);
  return e_->inutilizadas;
}

std::vector<std::string> TSefazFake::Correcoes(const std::string& chave) const {
  std::lock_guard<std::mutex> g(e_->m);
  auto it = e_->correcoes.find(chave);
  return it == e_->correcoes.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace NFe
