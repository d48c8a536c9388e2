#include "NFe/Servico.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "NFe/Assinatura.h"
#include "NFe/Esquema.h"
#include "Xml.h"
#include <fstream>
#include <map>

namespace NFe {

namespace fs = std::filesystem;
using vcl::String;

namespace {

const char* const kNs = "http://www.portalfiscal.inf.br/nfe";

String Minusculo(String s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

String SoDigitos(const String& s) {
  String r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

String Zeros(const String& s, size_t n) { return s.size() >= n ? s : String(n - s.size(), '0') + s; }

// Text content escaped for an XML element.
String Escapa(const String& s) {
  String r;
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

String SemDeclaracao(const String& xml) {
  String s = vcl::Trim(xml);
  if (s.rfind("<?xml", 0) == 0) {
    const size_t f = s.find("?>");
    if (f != String::npos) s = vcl::Trim(s.substr(f + 2));
  }
  return s;
}

// The first element named `nome` (any namespace) of the tree.
xmlNodePtr Busca(xmlNodePtr no, const char* nome) {
  for (; no; no = no->next) {
    if (no->type != XML_ELEMENT_NODE) continue;
    if (xmlStrcmp(no->name, reinterpret_cast<const xmlChar*>(nome)) == 0) return no;
    if (xmlNodePtr r = Busca(no->children, nome)) return r;
  }
  return nullptr;
}

// The element as a document of its own (namespaces it inherits declared on it).
String ElementoIsolado(xmlNodePtr no) {
  xmlDocPtr novo = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNodePtr copia = xmlDocCopyNode(no, novo, 1);
  xmlDocSetRootElement(novo, copia);
  xmlBufferPtr buf = xmlBufferCreate();
  xmlNodeDump(buf, novo, copia, 0, 0);
  String r(reinterpret_cast<const char*>(xmlBufferContent(buf)), size_t(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  xmlFreeDoc(novo);
  return r;
}

const char* const kUFs[][2] = {{"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"},
                               {"TO", "17"}, {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"},
                               {"PE", "26"}, {"AL", "27"}, {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"},
                               {"RJ", "33"}, {"SP", "35"}, {"PR", "41"}, {"SC", "42"}, {"RS", "43"}, {"MS", "50"},
                               {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};

// An ini file read whole: sections and keys without regard to case; a section written twice
// ("[NFe]" and "[NFE]") is one.
class Ini {
public:
  explicit Ini(const String& arquivo) {
    std::ifstream f(arquivo);
    String linha, secao;
    while (std::getline(f, linha)) {
      linha = vcl::Trim(linha);
      if (linha.empty() || linha[0] == ';' || linha[0] == '#') continue;
      if (linha[0] == '[') {
        secao = Minusculo(vcl::Trim(linha.substr(1, linha.find(']') - 1)));
        continue;
      }
      const size_t ig = linha.find('=');
      if (ig == String::npos) continue;
      const String chave = secao + "\n" + Minusculo(vcl::Trim(linha.substr(0, ig)));
      if (!valores_.count(chave)) valores_[chave] = linha.substr(ig + 1);
    }
  }
  String Le(const String& secao, const String& chave) const {
    auto it = valores_.find(Minusculo(secao) + "\n" + Minusculo(chave));
    return it == valores_.end() ? String() : it->second;
  }

private:
  std::map<String, String> valores_;
};

}  // namespace

TConfigNFe TConfigNFe::Le(const String& arquivo) {
  std::error_code ec;
  if (arquivo.empty() || !fs::is_regular_file(arquivo, ec))
    throw vcl::Exception("Arquivo de configuração da NF-e não encontrado: " + arquivo);
  const Ini ini(arquivo);
  TConfigNFe c;
  auto le = [&](const char* secao, const char* chave) { return ini.Le(secao, chave); };
  c.DiretorioTemplates = le("NFe", "DiretorioTemplates");
  c.ArquivoServidoresHom = le("NFe", "ArquivoServidoresHom");
  c.ArquivoServidoresProd = le("NFe", "ArquivoServidoresProd");
  c.DiretorioEsquemas = le("NFe", "DiretorioEsquemas");
  c.DiretorioLog = le("NFe", "DiretorioLog");
  c.Fuso = le("NFe", "Fuso");
  int64_t minutos = 0;
  c.TransmissaoAuto = vcl::TryStrToInt(vcl::Trim(le("NFe", "TransmissaoAuto")), minutos) && minutos > 0
                          ? int(minutos) : 5;
  static const char* const tipos[] = {"Memory", "LocalMachine", "File", "ActiveDiretory", "SmartCard"};
  const String tipo = le("NFE", "TipoCertificado");
  for (int i = 0; i < 5; ++i)
    if (tipo == tipos[i]) c.TipoCertificado = i;
  c.MensagemAdicional = le("EMAIL", "MensagemAdicional");
  for (size_t p; (p = c.MensagemAdicional.find("#13")) != String::npos;) c.MensagemAdicional.replace(p, 3, "\r");
  c.Autentica = le("EMAIL", "Autentica") == "S";
  c.DiretorioCertificados = le("NFe", "DiretorioCertificados");
  c.SenhaCertificado = le("NFe", "SenhaCertificado");
  c.ArquivoCA = le("NFe", "ArquivoCA");
  int64_t n = 0;
  if (vcl::TryStrToInt(vcl::Trim(le("NFe", "TempoLimite")), n) && n > 0) c.TempoLimite = int(n);
  if (vcl::TryStrToInt(vcl::Trim(le("NFe", "ConsultasRecibo")), n) && n > 0) c.ConsultasRecibo = int(n);
  if (vcl::TryStrToInt(vcl::Trim(le("NFe", "EsperaRecibo")), n) && n >= 0) c.EsperaRecibo = int(n);
  return c;
}

String CodigoUF(const String& uf) {
  for (auto& p : kUFs)
    if (vcl::Trim(uf) == p[0]) return p[1];
  return {};
}

std::vector<TCertificadoLoja> ListaCertificados(const TConfigNFe& cfg) {
  std::vector<TCertificadoLoja> r;
  std::error_code ec;
  if (cfg.DiretorioCertificados.empty() || !fs::is_directory(cfg.DiretorioCertificados, ec)) return r;
  std::vector<fs::path> arquivos;
  for (auto& e : fs::directory_iterator(cfg.DiretorioCertificados, ec)) {
    const String ext = Minusculo(e.path().extension().string());
    if (e.is_regular_file() && (ext == ".pfx" || ext == ".p12")) arquivos.push_back(e.path());
  }
  std::sort(arquivos.begin(), arquivos.end());
  for (auto& a : arquivos) {
    try {
      auto cert = TCertificado::DoArquivo(a.string(), cfg.SenhaCertificado);
      r.push_back({a.string(), cert->Titular(), cert->ValidoAte()});
    } catch (const vcl::Exception&) {
      // A file the password does not open is not listed.
    }
  }
  return r;
}

std::unique_ptr<TCertificado> CertificadoDaEmpresa(const TConfigNFe& cfg, const String& nome) {
  const String n = vcl::Trim(nome);
  if (n.empty()) throw vcl::Exception("Certificado digital da empresa não configurado.");
  for (auto& c : ListaCertificados(cfg))
    if (c.Titular == n || fs::path(c.Arquivo).stem().string() == n)
      return TCertificado::DoArquivo(c.Arquivo, cfg.SenhaCertificado);
  throw vcl::Exception("Certificado não encontrado.");
}

String ObterRetornoTag(const String& xml, const String& tag) {
  String t = tag;
  if (!t.empty() && t[0] == '<') t.erase(0, 1);
  size_t p = 0;
  while ((p = xml.find("<" + t, p)) != String::npos) {
    const size_t f = p + 1 + t.size();
    if (f < xml.size() && (xml[f] == '>' || xml[f] == ' ')) break;
    p = f;
  }
  if (p == String::npos) return {};
  const size_t ini = xml.find('>', p);
  if (ini == String::npos || xml[ini - 1] == '/') return {};
  const size_t fim = xml.find("</" + t + ">", ini);
  return fim == String::npos ? String() : xml.substr(ini + 1, fim - ini - 1);
}

String StatusRetorno(const String& xml) {
  size_t p = xml.find("<infProt");
  if (p == String::npos) p = xml.find("<infEvento");
  if (p == String::npos) p = 0;
  const String parte = xml.substr(p);
  String r = ObterRetornoTag(parte, "cStat");
  const String motivo = ObterRetornoTag(parte, "xMotivo");
  if (!motivo.empty()) r += " - " + motivo;
  return r;
}

int CodigoStatus(const String& status) {
  int64_t n = 0;
  return vcl::TryStrToInt(vcl::Trim(status.substr(0, status.find(" - "))), n) ? int(n) : 0;
}

String EstruturaXML(const String& nfe, const String& tpAmb, const String& chave, const String& dhRecbto,
                    const String& nProt, const String& digVal, const String& verAplic) {
  return String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + "<nfeProc versao=\"4.00\" xmlns=\"" + kNs + "\">" +
         SemDeclaracao(nfe) + "<protNFe versao=\"4.00\" xmlns=\"" + kNs + "\"><infProt><tpAmb>" + tpAmb +
         "</tpAmb><verAplic>" + Escapa(verAplic) + "</verAplic><chNFe>" + chave + "</chNFe><dhRecbto>" + dhRecbto +
         "</dhRecbto><nProt>" + nProt + "</nProt><digVal>" + digVal +
         "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

String MontaNFeProc(const String& nfe, const String& resposta) {
  xml::Inicia();
  xml::Doc doc(resposta);
  xmlNodePtr prot = doc ? Busca(xmlDocGetRootElement(doc.get()), "protNFe") : nullptr;
  if (!prot) throw vcl::Exception("Resposta da SEFAZ sem protocolo da NF-e.");
  return String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + "<nfeProc versao=\"4.00\" xmlns=\"" + kNs + "\">" +
         SemDeclaracao(nfe) + ElementoIsolado(prot) + "</nfeProc>";
}

TServicoNFe::TServicoNFe(const TConfigNFe& cfg, const TCertificado& cert, const String& uf, int tpAmb,
                         const String& cnpj)
    : cfg_(cfg), cert_(cert), uf_(vcl::Trim(uf)), cUF_(CodigoUF(uf)), cnpj_(SoDigitos(cnpj)), tpAmb_(tpAmb) {
  if (tpAmb_ != 1 && tpAmb_ != 2) throw vcl::Exception("Ambiente de NFe não configurado no cadastro da Empresa.");
  if (cUF_.empty()) throw vcl::Exception("Estado da empresa inválido para a NF-e: " + uf_);
}

TServicoNFe::~TServicoNFe() = default;

String TServicoNFe::Endereco(const String& servico) const {
  const String& arquivo = tpAmb_ == 1 ? cfg_.ArquivoServidoresProd : cfg_.ArquivoServidoresHom;
  std::error_code ec;
  if (arquivo.empty() || !fs::is_regular_file(arquivo, ec))
    throw vcl::Exception("Arquivo de servidores da NF-e não encontrado: " + arquivo);
  const Ini ini(arquivo);
  String url = vcl::Trim(ini.Le(uf_, servico));
  if (url.empty()) url = vcl::Trim(ini.Le("Padrao", servico));
  if (url.empty()) throw vcl::Exception("Endereço do serviço " + servico + " não configurado para " + uf_ + ".");
  return url;
}

void TServicoNFe::Valida(const String& xml, const char* esquema) const {
  if (!ValidarEsquemaAntesEnvio) return;
  const String erro = ValidaXml(xml, (fs::path(cfg_.DiretorioEsquemas) / esquema).string());
  if (!erro.empty()) throw vcl::Exception("Informativo. {" + String(kNs) + "}" + erro);
}

String TServicoNFe::Chama(const String& servico, const String& wsdl, const String& dados) {
  const String url = Endereco(servico);
  const size_t p = url.find("://");
  if (p == String::npos || Minusculo(url.substr(0, p)) != "https")
    throw vcl::Exception("Endereço do serviço inválido (HTTPS obrigatório): " + url);
  const size_t barra = url.find('/', p + 3);
  String hostPorta = url.substr(p + 3, barra == String::npos ? String::npos : barra - p - 3);
  const String caminho = barra == String::npos ? "/" : url.substr(barra);
  int porta = 443;
  if (const size_t dp = hostPorta.rfind(':'); dp != String::npos) {
    porta = int(vcl::StrToIntDef(hostPorta.substr(dp + 1), 443));
    hostPorta.resize(dp);
  }
  httplib::SSLClient cli(hostPorta, porta);
  cli.enable_server_certificate_verification(true);
  if (!cfg_.ArquivoCA.empty()) cli.set_ca_cert_path(cfg_.ArquivoCA.c_str());
  cert_.UsaEmTls(cli.ssl_context());
  cli.set_connection_timeout(cfg_.TempoLimite, 0);
  cli.set_read_timeout(cfg_.TempoLimite, 0);
  cli.set_write_timeout(cfg_.TempoLimite, 0);
  const String ns = "http://www.portalfiscal.inf.br/nfe/wsdl/" + wsdl;
  const String envelope =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
      "<soap12:Body><nfeDadosMsg xmlns=\"" + ns + "\">" + SemDeclaracao(dados) +
      "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
  auto res = cli.Post(caminho, envelope, ("application/soap+xml; charset=utf-8; action=\"" + ns + "\"").c_str());
  if (!res) throw vcl::Exception("Falha na comunicação com a SEFAZ: " + httplib::to_string(res.error()));
  if (res->status != 200 && res->status != 500)
    throw vcl::Exception("Falha na comunicação com a SEFAZ: HTTP " + std::to_string(res->status));
  xml::Inicia();
  xml::Doc doc(res->body);
  xmlNodePtr msg = doc ? Busca(xmlDocGetRootElement(doc.get()), "nfeResultMsg") : nullptr;
  xmlNodePtr ret = msg ? msg->children : nullptr;
  while (ret && ret->type != XML_ELEMENT_NODE) ret = ret->next;
  if (!ret) {
    xmlNodePtr falha = doc ? Busca(xmlDocGetRootElement(doc.get()), "Text") : nullptr;
    String texto;
    if (falha) {
      xmlChar* c = xmlNodeGetContent(falha);
      texto = c ? reinterpret_cast<const char*>(c) : "";
      xmlFree(c);
    }
    throw vcl::Exception("Falha no retorno da SEFAZ." + (texto.empty() ? String() : " " + texto));
  }
  ultima_ = ElementoIsolado(ret);
  return ultima_;
}

String TServicoNFe::EnviaLote(const String& lote, const String& nfes, bool sincrono) {
  const String envio = String("<enviNFe xmlns=\"") + kNs + "\" versao=\"4.00\"><idLote>" + SoDigitos(lote) +
                       "</idLote><indSinc>" + (sincrono ? "1" : "0") + "</indSinc>" + SemDeclaracao(nfes) +
                       "</enviNFe>";
  Valida(envio, "enviNFe_v4.00.xsd");
  return Chama("NFeAutorizacao", "NFeAutorizacao4", envio);
}

String TServicoNFe::ConsultaRecibo(const String& recibo) {
  const String pedido = String("<consReciNFe xmlns=\"") + kNs + "\" versao=\"4.00\"><tpAmb>" +
                        std::to_string(tpAmb_) + "</tpAmb><nRec>" + vcl::Trim(recibo) + "</nRec></consReciNFe>";
  return Chama("NFeRetAutorizacao", "NFeRetAutorizacao4", pedido);
}

String TServicoNFe::AguardaRecibo(const String& recibo) {
  String r = ConsultaRecibo(recibo);
  int espera = cfg_.EsperaRecibo;
  for (int n = 1; EmProcessamento(r) && n < cfg_.ConsultasRecibo; ++n) {
    if (!semEspera_) std::this_thread::sleep_for(std::chrono::milliseconds(espera));
    espera = std::min(espera * 2, 30000);
    r = ConsultaRecibo(recibo);
  }
  return r;
}

String TServicoNFe::ConsultaNF(const String& chave) {
  const String pedido = String("<consSitNFe xmlns=\"") + kNs + "\" versao=\"4.00\"><tpAmb>" +
                        std::to_string(tpAmb_) + "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + vcl::Trim(chave) +
                        "</chNFe></consSitNFe>";
  return Chama("NFeConsultaProtocolo", "NFeConsultaProtocolo4", pedido);
}

String TServicoNFe::StatusDoServico() {
  const String pedido = String("<consStatServ xmlns=\"") + kNs + "\" versao=\"4.00\"><tpAmb>" +
                        std::to_string(tpAmb_) + "</tpAmb><cUF>" + cUF_ + "</cUF><xServ>STATUS</xServ></consStatServ>";
  return Chama("NFeStatusServico", "NFeStatusServico4", pedido);
}

String TServicoNFe::CancelarNFeEvento(const String& chave, const String& protocolo, const String& justificativa,
                                      const String& dhEvento, int sequencia, String* eventoAssinado) {
  const String seq = Zeros(std::to_string(sequencia), 2);
  const String evento = String("<evento xmlns=\"") + kNs + "\" versao=\"1.00\"><infEvento Id=\"ID110111" +
                        vcl::Trim(chave) + seq + "\"><cOrgao>" + cUF_ + "</cOrgao><tpAmb>" + std::to_string(tpAmb_) +
                        "</tpAmb><CNPJ>" + cnpj_ + "</CNPJ><chNFe>" + vcl::Trim(chave) + "</chNFe><dhEvento>" +
                        dhEvento + "</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>" +
                        std::to_string(sequencia) +
                        "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento"
                        "</descEvento><nProt>" + vcl::Trim(protocolo) + "</nProt><xJust>" +
                        Escapa(vcl::Trim(justificativa)) + "</xJust></detEvento></infEvento></evento>";
  const String assinado = cert_.Assina(evento, "infEvento");
  if (eventoAssinado) *eventoAssinado = assinado;
  const String lote = String("<envEvento xmlns=\"") + kNs + "\" versao=\"1.00\"><idLote>" +
                      SoDigitos(chave).substr(25, 9) + "</idLote>" + assinado + "</envEvento>";
  Valida(lote, "envEventoCancNFe_v1.00.xsd");
  return Chama("RecepcaoEvento", "NFeRecepcaoEvento4", lote);
}

String TServicoNFe::InutilizarNF(const String& ano, const String& modelo, const String& serie, int ini, int fim,
                                 const String& justificativa, String* pedidoAssinado) {
  const String id = "ID" + cUF_ + Zeros(ano, 2) + Zeros(cnpj_, 14) + Zeros(modelo, 2) + Zeros(serie, 3) +
                    Zeros(std::to_string(ini), 9) + Zeros(std::to_string(fim), 9);
  const String pedido = String("<inutNFe xmlns=\"") + kNs + "\" versao=\"4.00\"><infInut Id=\"" + id +
                        "\"><tpAmb>" + std::to_string(tpAmb_) + "</tpAmb><xServ>INUTILIZAR</xServ><cUF>" + cUF_ +
                        "</cUF><ano>" + Zeros(ano, 2) + "</ano><CNPJ>" + cnpj_ + "</CNPJ><mod>" + modelo +
                        "</mod><serie>" + std::to_string(vcl::StrToIntDef(serie, 0)) + "</serie><nNFIni>" +
                        std::to_string(ini) + "</nNFIni><nNFFin>" + std::to_string(fim) + "</nNFFin><xJust>" +
                        Escapa(vcl::Trim(justificativa)) + "</xJust></infInut></inutNFe>";
  const String assinado = cert_.Assina(pedido, "infInut");
  if (pedidoAssinado) *pedidoAssinado = assinado;
  Valida(assinado, "inutNFe_v4.00.xsd");
  return Chama("NFeInutilizacao", "NFeInutilizacao4", assinado);
}

String MontaProcEvento(const String& eventoAssinado, const String& resposta) {
  xml::Inicia();
  xml::Doc doc(resposta);
  xmlNodePtr ret = doc ? Busca(xmlDocGetRootElement(doc.get()), "retEvento") : nullptr;
  if (!ret) throw vcl::Exception("Resposta da SEFAZ sem retorno do evento.");
  return String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + "<procEventoNFe versao=\"1.00\" xmlns=\"" + kNs +
         "\">" + SemDeclaracao(eventoAssinado) + ElementoIsolado(ret) + "</procEventoNFe>";
}

String TServicoNFe::EnviarCCe(const String& chave, const String& correcao, const String& dhEvento, const String& lote,
                              int sequencia, String* eventoAssinado) {
  const String ch = vcl::Trim(chave);
  const String evento = String("<evento xmlns=\"") + kNs + "\" versao=\"1.00\"><infEvento Id=\"ID110110" + ch +
                        Zeros(std::to_string(sequencia), 2) + "\"><cOrgao>" + cUF_ + "</cOrgao><tpAmb>" +
                        std::to_string(tpAmb_) + "</tpAmb><CNPJ>" + cnpj_ + "</CNPJ><chNFe>" + ch +
                        "</chNFe><dhEvento>" + dhEvento + "</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>" +
                        std::to_string(sequencia) +
                        "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de "
                        "Correcao</descEvento><xCorrecao>" + Escapa(correcao) +
                        "</xCorrecao><xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do "
                        "Convenio S/N, de 15 de dezembro de 1970 e pode ser utilizada para regularizacao de erro "
                        "ocorrido na emissao de documento fiscal, desde que o erro nao esteja relacionado com: I - as "
                        "variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de "
                        "preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
                        "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida."
                        "</xCondUso></detEvento></infEvento></evento>";
  const String assinado = cert_.Assina(evento, "infEvento");
  if (eventoAssinado) *eventoAssinado = assinado;
  String idLote = SoDigitos(lote);
  if (idLote.empty()) idLote = "1";
  const String envio = String("<envEvento xmlns=\"") + kNs + "\" versao=\"1.00\"><idLote>" + idLote.substr(0, 15) +
                       "</idLote>" + assinado + "</envEvento>";
  Valida(envio, "envCCe_v1.00.xsd");
  return Chama("RecepcaoEvento", "NFeRecepcaoEvento4", envio);
}

}  // namespace NFe
