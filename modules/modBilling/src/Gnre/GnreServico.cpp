#include "GnreServico.h"

#include <httplib.h>
#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "FatComum.h"
#include "Funcoes/Arquivos.h"
#include "Funcoes/Login.h"
#include "NFe/Assinatura.h"
#include "NFe/Servico.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"

namespace gnre {

namespace fs = std::filesystem;

const char* const kNsGnre = "http://www.gnre.pe.gov.br";

namespace {

const char* const kNsSoap = "http://www.w3.org/2003/05/soap-envelope";
const char* const kProducao = "https://www.gnre.pe.gov.br";
const char* const kHomologacao = "https://www.testegnre.pe.gov.br";

const char* Local(const char* nome) {
  const char* p = std::strchr(nome, ':');
  return p ? p + 1 : nome;
}

bool Igual(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

// The first element below (or at) n whose local name is `nome`.
pugi::xml_node Primeiro(pugi::xml_node n, const char* nome) {
  if (!n) return {};
  if (n.type() == pugi::node_element && std::strcmp(Local(n.name()), nome) == 0) return n;
  return n.find_node([nome](pugi::xml_node x) {
    return x.type() == pugi::node_element && std::strcmp(Local(x.name()), nome) == 0;
  });
}

String TextoNo(pugi::xml_node n) { return n ? String(n.text().get()) : String(); }

bool Carrega(pugi::xml_document& doc, const String& xml) {
  return doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
}

String Indentado(const pugi::xml_document& doc) {
  std::ostringstream s;
  doc.save(s, "  ", pugi::format_indent, pugi::encoding_utf8);
  return s.str();
}

String Data(vcl::TDateTime d) { return d > 0 ? vcl::FormatDateTime("yyyy-mm-dd", d) : String(); }

String Ponto(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", fat::Centavos(v));
  return b;
}

String Agora() { return vcl::FormatDateTime("yyyymmdd-hhnnsszzz", vcl::Now()); }

// The NF-e installation settings file, whatever the case of its name.
String ArquivoIni() {
  const String instalacao = Funcoes::PastaInstalacao();
  String ini = instalacao + "/NFe.ini";
  std::error_code ec;
  for (auto& e : fs::directory_iterator(std::string(instalacao), ec)) {
    String nome = e.path().filename().string();
    for (char& c : nome) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (nome == "nfe.ini") ini = e.path().string();
  }
  return ini;
}

}  // namespace

// ---------------------------------------------------------------- answers

int Codigo(const String& resposta) {
  pugi::xml_document doc;
  const String t = Carrega(doc, resposta) ? vcl::Trim(TextoNo(Primeiro(doc.document_element(), "codigo"))) : String();
  bool ok = !t.empty() && t.size() < 10;
  for (char c : t) ok = ok && c >= '0' && c <= '9';
  if (!ok) throw EGnre("Erro na leitura do XML.", true);
  return std::stoi(std::string(t));
}

String Texto(const String& xml, const char* nome) {
  pugi::xml_document doc;
  if (!Carrega(doc, xml)) return {};
  return TextoNo(Primeiro(doc.document_element(), nome));
}

String BuscaNoXML(const String& xml, const String& nome) {
  pugi::xml_document doc;
  if (!Carrega(doc, xml)) return {};
  const String alvo = Local(nome.c_str());
  String r;
  doc.document_element().find_node([&](pugi::xml_node x) {
    if (x.type() != pugi::node_element || !Igual(Local(x.name()), alvo.c_str())) return false;
    r = x.text().get();
    return !r.empty();
  });
  if (r.empty() && Igual(Local(doc.document_element().name()), alvo.c_str())) r = doc.document_element().text().get();
  return r;
}

// ---------------------------------------------------------------- transport

struct TServicoGnre::Dados {
  NFe::TConfigNFe cfg;
  String producao = kProducao, homologacao = kHomologacao, titular;
  std::unique_ptr<NFe::TCertificado> cert;
};

TServicoGnre::TServicoGnre(const String& ambiente, bool v20, const String& pastaLog)
    : d_(std::make_unique<Dados>()), ambiente_(vcl::Trim(ambiente)), v20_(v20), pasta_(pastaLog) {
  const String ini = ArquivoIni();
  d_->cfg = NFe::TConfigNFe::Le(ini);
  vcl::TMemIniFile arq(ini);
  const String p = vcl::Trim(arq.ReadString("GNRE", "Producao", "")), h = vcl::Trim(arq.ReadString("GNRE", "Homologacao", ""));
  if (!p.empty()) d_->producao = p;
  if (!h.empty()) d_->homologacao = h;
  d_->titular = fat::Primeiro("SELECT EMP_CERT FROM EMPRESA WHERE EMP_PAT = :P",
                              {{"P", vcl::Trim(Funcoes::DadosFuncoes().EmpPat())}});
}

TServicoGnre::~TServicoGnre() = default;

String TServicoGnre::Endereco(const String& servico) const {
  String base = ambiente_ == "1" ? d_->producao : d_->homologacao;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/gnreWS/services/" + servico;
}

String TServicoGnre::Troca(const String& servico, const String& dados, const String& prefixoEnvio,
                           const String& prefixoRetorno) {
  const String nsServico = String(kNsGnre) + "/webservice/" + servico;
  pugi::xml_document env;
  auto decl = env.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  decl.append_attribute("standalone") = "yes";
  auto envelope = env.append_child("soapenv:Envelope");
  envelope.append_attribute("xmlns:soapenv") = kNsSoap;
  auto cab = envelope.append_child("soapenv:Header").append_child("gnreCabecMsg");
  cab.append_attribute("xmlns") = nsServico.c_str();
  cab.append_attribute("soapenv:mustUnderstand") = "false";
  cab.append_child("versaoDados").text() = Versao().c_str();
  auto msg = envelope.append_child("soapenv:Body").append_child("gnreDadosMsg");
  msg.append_attribute("xmlns") = nsServico.c_str();
  pugi::xml_document corpo;
  if (!Carrega(corpo, dados)) throw vcl::Exception("Mensagem GNRE inválida.");
  msg.append_copy(corpo.document_element());
  std::ostringstream s;
  env.save(s, "", pugi::format_raw, pugi::encoding_utf8);
  const String texto = s.str();

  // The company's certificate is the client identity: without it nothing is sent.
  if (!d_->cert) d_->cert = NFe::CertificadoDaEmpresa(d_->cfg, d_->titular);

  const String url = Endereco(servico);
  const size_t p = url.find("://");
  if (p == String::npos || url.substr(0, p) != "https")
    throw vcl::Exception("Endereço do serviço inválido (HTTPS obrigatório): " + url);
  const size_t barra = url.find('/', p + 3);
  String host = url.substr(p + 3, barra - p - 3);
  const String caminho = url.substr(barra);
  int porta = 443;
  if (const size_t dp = host.rfind(':'); dp != String::npos) {
    porta = int(vcl::StrToIntDef(host.substr(dp + 1), 443));
    host.resize(dp);
  }
  httplib::SSLClient cli(host, porta);
  cli.enable_server_certificate_verification(true);
  if (!d_->cfg.ArquivoCA.empty()) cli.set_ca_cert_path(d_->cfg.ArquivoCA.c_str());
  d_->cert->UsaEmTls(cli.ssl_context());
  cli.set_connection_timeout(d_->cfg.TempoLimite, 0);
  cli.set_read_timeout(d_->cfg.TempoLimite, 0);
  cli.set_write_timeout(d_->cfg.TempoLimite, 0);
  const String acao = "http://" + url.substr(p + 3);
  auto res = cli.Post(caminho + "?wsdl", texto, ("application/soap+xml; charset=utf-8; action=\"" + acao + "\"").c_str());
  if (!res) throw vcl::Exception("Falha na comunicação com a GNRE: " + httplib::to_string(res.error()));
  if (res->status != 200 && res->status != 500)
    throw vcl::Exception("Falha na comunicação com a GNRE: HTTP " + std::to_string(res->status));

  const String envio = Indentado(env);
  pugi::xml_document ret;
  const String resposta = Carrega(ret, res->body) ? Indentado(ret) : String(res->body);
  const bool grava = !pasta_.empty() && vcl::ForceDirectories(pasta_);
  if (Memo) Memo(envio);
  if (grava) vcl::WriteFileBytes(pasta_ + prefixoEnvio + Agora() + ".xml", envio);
  if (Memo) Memo(resposta);
  if (grava) vcl::WriteFileBytes(pasta_ + prefixoRetorno + Agora() + ".xml", resposta);
  return resposta;
}

String TServicoGnre::ConsultaUF(const String& uf, const String& receita) {
  pugi::xml_document d;
  auto c = d.append_child("TConsultaConfigUf");
  c.append_attribute("xmlns") = kNsGnre;
  c.append_child("ambiente").text() = ambiente_.c_str();
  c.append_child("uf").text() = uf.c_str();
  c.append_child("receita").text() = receita.c_str();
  std::ostringstream s;
  d.save(s, "", pugi::format_raw | pugi::format_no_declaration);
  const String r = Troca("GnreConfigUF", s.str(), "ConsUF-", "RetUF-");
  const int cod = Codigo(r);
  if (cod != 450)
    throw EGnre("Erro ao consultar as Configurações da UF (" + uf + " / Receita " + receita + ")\r" +
                    std::to_string(cod) + " - " + Texto(r, "descricao"),
                false);
  return r;
}

// ---------------------------------------------------------------- lot message

TCampoExtra CampoExtra(const String& uf, bool v20, const String& ambiente) {
  struct Linha {
    const char* uf;
    const char *prod10, *hom10, *prod20, *hom20;
  };
  static const Linha kTabela[] = {
      {"AC", "76", "76", "120", "120"},  {"AL", "103", "103", "", ""},   {"AM", "12", "12", "12", "12"},
      {"AP", "47", "49", "47", "49"},    {"BA", "86", "86", "86", "86"}, {"GO", "102", "121", "102", "121"},
      {"MA", "94", "113", "94", "113"},  {"MS", "88", "88", "88", "88"}, {"MT", "108", "17", "108", "17"},
      {"PA", "101", "87", "101", "87"},  {"PB", "99", "120", "99", "120"}, {"PE", "92", "110", "92", "110"},
      {"PR", "107", "66", "107", "66"},  {"RN", "97", "116", "97", "97"}, {"RO", "83", "52", "83", "52"},
      {"RR", "36", "50", "36", "50"},    {"RS", "74", "91", "91", "91"}, {"SC", "84", "96", "84", "96"},
      {"SE", "77", "94", "77", "94"},    {"TO", "80", "107", "80", "107"}, {"RJ", "132", "132", "", ""},
  };
  const bool prod = vcl::Trim(ambiente) == "1";
  for (const Linha& l : kTabela)
    if (uf == l.uf) {
      const char* cod = v20 ? (prod ? l.prod20 : l.hom20) : (prod ? l.prod10 : l.hom10);
      if (!*cod) return {};
      return {cod, !v20 && uf == "RJ" ? "D" : "T"};
    }
  return {};
}

namespace {

// The values of the invoice's NF-e the lot copies.
struct TNFeLida {
  pugi::xml_document doc;
  pugi::xml_node emit, enderEmit, dest, enderDest;
  String chave;
  explicit TNFeLida(const String& xml) {
    if (!Carrega(doc, xml)) throw vcl::Exception("XML da NF-e não localizado.");
    auto raiz = doc.document_element();
    emit = Primeiro(raiz, "emit");
    enderEmit = Primeiro(emit, "enderEmit");
    dest = Primeiro(raiz, "dest");
    enderDest = Primeiro(dest, "enderDest");
    chave = TextoNo(Primeiro(raiz, "chNFe"));
    if (chave.empty())
      if (auto inf = Primeiro(raiz, "infNFe")) {
        chave = inf.attribute("Id").value();
        if (chave.rfind("NFe", 0) == 0) chave = chave.substr(3);
      }
  }
};

String Municipio(pugi::xml_node grupo) {
  const String c = TextoNo(Primeiro(grupo, "cMun"));
  return c.size() > 2 ? c.substr(2, 5) : String();
}

// CNPJ or CPF of a group, as a child of `pai`.
void Identificacao(pugi::xml_node pai, pugi::xml_node grupo) {
  if (auto cnpj = grupo.child("CNPJ"))
    pai.append_child("CNPJ").text() = cnpj.text().get();
  else
    pai.append_child("CPF").text() = TextoNo(grupo.child("CPF")).c_str();
}

void Filho(pugi::xml_node pai, const char* nome, const String& valor) {
  pai.append_child(nome).text() = valor.c_str();
}

struct TConfig {
  String xml;
  bool Exige(const char* flag) const { return vcl::UpperCase(vcl::Trim(BuscaNoXML(xml, flag))) == "S"; }
  String Valor() const { return vcl::UpperCase(vcl::Trim(BuscaNoXML(xml, "ns1:valorExigido"))); }
  // The `codigo` of the first group of that name.
  String CodigoDe(const char* grupo) const {
    pugi::xml_document d;
    if (!Carrega(d, xml)) return {};
    return vcl::Trim(TextoNo(Primeiro(Primeiro(d.document_element(), grupo), "codigo")));
  }
  String DescricaoDe(const char* grupo) const {
    pugi::xml_document d;
    if (!Carrega(d, xml)) return {};
    return TextoNo(Primeiro(Primeiro(d.document_element(), grupo), "descricao"));
  }
};

void Dados10(pugi::xml_node g, const TLoteGnre& l, const TGuiaLote& guia, const TConfig& c, const TNFeLida& nfe) {
  const String doc = l.Fatura.substr(0, 6), valor = Ponto(guia.Valor);
  if (c.Exige("ns1:exigeUfFavorecida")) Filho(g, "c01_UfFavorecida", l.Uf);
  if (c.Exige("ns1:exigeReceita")) Filho(g, "c02_receita", guia.Receita);
  if (c.Exige("ns1:exigeDetalhamentoReceita")) {
    const String det = c.CodigoDe("detalhamentoReceita");
    Filho(g, "c25_detalhamentoReceita", det.empty() ? String("000055") : det);
  }
  if (c.Exige("ns1:exigeProduto")) Filho(g, "c26_produto", "34");
  auto origemValorVencto = [&] {
    if (c.Exige("ns1:exigeDocumentoOrigem")) {
      Filho(g, "c28_tipoDocOrigem", "10");
      Filho(g, "c04_docOrigem", doc);
    }
    const String v = c.Valor();
    if (v == "P" || v == "A") Filho(g, "c06_valorPrincipal", valor);
    else if (v == "T") Filho(g, "c10_valorTotal", valor);
    if (c.Exige("ns1:exigeDataVencimento")) Filho(g, "c14_dataVencimento", Data(guia.VenOri));
  };
  if (c.Exige("ns1:exigeContribuinteEmitente")) {
    if (!vcl::Trim(l.InscricaoUF).empty()) {
      origemValorVencto();
      Filho(g, "c17_inscricaoEstadualEmitente", vcl::Trim(l.InscricaoUF));
    } else {
      Filho(g, "c27_tipoIdentificacaoEmitente", nfe.emit.child("CNPJ") ? "1" : "2");
      Identificacao(g.append_child("c03_idContribuinteEmitente"), nfe.emit);
      origemValorVencto();
      Filho(g, "c16_razaoSocialEmitente", TextoNo(nfe.emit.child("xNome")));
      Filho(g, "c18_enderecoEmitente", TextoNo(nfe.enderEmit.child("xLgr")));
      Filho(g, "c19_municipioEmitente", Municipio(nfe.enderEmit));
      Filho(g, "c20_ufEnderecoEmitente", TextoNo(nfe.enderEmit.child("UF")));
    }
  }
  if (c.Exige("ns1:exigeContribuinteDestinatario")) {
    Filho(g, "c34_tipoIdentificacaoDestinatario", nfe.dest.child("CNPJ") ? "1" : "2");
    Identificacao(g.append_child("c35_idContribuinteDestinatario"), nfe.dest);
    Filho(g, "c37_razaoSocialDestinatario", TextoNo(nfe.dest.child("xNome")));
    Filho(g, "c38_municipioDestinatario", Municipio(nfe.enderDest));
  }
  if (c.Exige("ns1:exigeDataPagamento")) Filho(g, "c33_dataPagamento", Data(guia.DtVen));
  if (c.Exige("ns1:exigePeriodoReferencia")) {
    auto r = g.append_child("c05_referencia");
    if (c.Exige("ns1:exigePeriodoApuracao")) {
      const String per = c.CodigoDe("periodoApuracao");
      Filho(r, "periodo", per.empty() ? String("0") : per);
    }
    const String venc = Data(guia.VenOri);
    Filho(r, "mes", venc.substr(5, 2));
    Filho(r, "ano", venc.substr(0, 4));
    if (c.Exige("ns1:exigeParcela")) Filho(r, "parcela", "1");
  }
  const TCampoExtra extra = CampoExtra(l.Uf, false, l.Ambiente);
  if (!extra.Codigo.empty()) {
    auto ce = g.append_child("c39_camposExtras").append_child("campoExtra");
    Filho(ce, "codigo", extra.Codigo);
    Filho(ce, "tipo", extra.Tipo);
    Filho(ce, "valor", extra.Tipo == "D" ? Data(guia.DtEmi) : nfe.chave);
  }
}

void Dados20(pugi::xml_node g, const TLoteGnre& l, const TGuiaLote& guia, const TConfig& c, const TNFeLida& nfe) {
  const String doc = l.Fatura.substr(0, 6), valor = Ponto(guia.Valor);
  if (c.Exige("ns1:exigeUfFavorecida")) Filho(g, "ufFavorecida", l.Uf);
  Filho(g, "tipoGnre", "0");
  if (c.Exige("ns1:exigeContribuinteEmitente")) {
    auto e = g.append_child("contribuinteEmitente");
    Identificacao(e.append_child("identificacao"), nfe.emit);
    Filho(e, "razaoSocial", TextoNo(nfe.emit.child("xNome")));
    Filho(e, "endereco", TextoNo(nfe.enderEmit.child("xLgr")));
    Filho(e, "municipio", Municipio(nfe.enderEmit));
    Filho(e, "uf", TextoNo(nfe.enderEmit.child("UF")));
    Filho(e, "cep", TextoNo(nfe.enderEmit.child("CEP")));
  }
  auto item = g.append_child("itensGNRE").append_child("item");
  if (c.Exige("ns1:exigeReceita")) Filho(item, "receita", guia.Receita);
  if (c.Exige("ns1:exigeDetalhamentoReceita")) {
    const String det = c.CodigoDe("detalhamentoReceita");
    Filho(item, "detalhamentoReceita", det.empty() ? String("000055") : det);
  }
  if (c.Exige("ns1:exigeDocumentoOrigem")) {
    String tipo = c.CodigoDe("tipoDocumentoOrigem");
    if (tipo.empty()) tipo = "10";
    const bool chave = vcl::UpperCase(c.DescricaoDe("tipoDocumentoOrigem")).find("CHAVE") != String::npos;
    auto d = item.append_child("documentoOrigem");
    d.append_attribute("tipo") = tipo.c_str();
    d.text() = (chave ? nfe.chave : doc).c_str();
  }
  if (c.Exige("ns1:exigeProduto")) Filho(item, "produto", "34");
  if (c.Exige("ns1:exigePeriodoReferencia")) {
    auto r = item.append_child("referencia");
    if (c.Exige("ns1:exigePeriodoApuracao")) {
      const String per = c.CodigoDe("periodoApuracao");
      Filho(r, "periodo", per.empty() ? String("1") : per);
    }
    const String venc = Data(guia.VenOri);
    Filho(r, "mes", venc.substr(5, 2));
    Filho(r, "ano", venc.substr(0, 4));
    if (c.Exige("ns1:exigeParcela")) Filho(r, "parcela", "1");
  }
  if (c.Exige("ns1:exigeDataVencimento")) Filho(item, "dataVencimento", Data(guia.VenOri));
  auto v = item.append_child("valor");
  v.append_attribute("tipo") = "11";
  v.text() = valor.c_str();
  if (c.Exige("ns1:exigeConvenio")) Filho(item, "convenio", "123");
  if (c.Exige("ns1:exigeContribuinteDestinatario")) {
    auto d = item.append_child("contribuinteDestinatario");
    Identificacao(d.append_child("identificacao"), nfe.dest);
    Filho(d, "razaoSocial", TextoNo(nfe.dest.child("xNome")));
    const String cMun = TextoNo(Primeiro(nfe.dest, "cMun"));
    Filho(d, "municipio", cMun.size() > 2 ? cMun.substr(2, 5) : String());
  }
  const TCampoExtra extra = CampoExtra(l.Uf, true, l.Ambiente);
  if (!extra.Codigo.empty()) {
    auto ce = item.append_child("camposExtras").append_child("campoExtra");
    Filho(ce, "codigo", extra.Codigo);
    Filho(ce, "valor", nfe.chave);
  }
  if (c.Exige("ns1:exigeDataPagamento")) {
    Filho(g, "valorGNRE", valor);
    Filho(g, "dataPagamento", Data(guia.DtVen));
  }
}

}  // namespace

String MontaLote(const TLoteGnre& l, const std::function<String(const String& receita)>& configuracao) {
  const TNFeLida nfe(l.NFe);
  pugi::xml_document d;
  auto lote = d.append_child("TLote_GNRE");
  lote.append_attribute("xmlns") = kNsGnre;
  if (l.V20) lote.append_attribute("versao") = "2.00";
  auto guias = lote.append_child("guias");
  TConfig c;
  String receita;
  bool primeira = true;
  for (const TGuiaLote& g : l.Guias) {
    if (primeira || g.Receita != receita) c.xml = configuracao(g.Receita);
    primeira = false;
    receita = g.Receita;
    auto dados = guias.append_child("TDadosGNRE");
    if (l.V20) {
      dados.append_attribute("versao") = "2.00";
      Dados20(dados, l, g, c, nfe);
    } else {
      Dados10(dados, l, g, c, nfe);
    }
  }
  std::ostringstream s;
  d.save(s, "", pugi::format_raw | pugi::format_no_declaration);
  return s.str();
}

// ---------------------------------------------------------------- lot result

int EsperaResultadoMs = 2000;

String ConsultaLote(const String& ambiente, const String& recibo) {
  pugi::xml_document d;
  auto c = d.append_child("TConsLote_GNRE");
  c.append_attribute("xmlns") = kNsGnre;
  c.append_child("ambiente").text() = ambiente.c_str();
  c.append_child("numeroRecibo").text() = recibo.c_str();
  std::ostringstream s;
  d.save(s, "", pugi::format_raw | pugi::format_no_declaration);
  return s.str();
}

String TextoNFe(const String& nfe, const char* grupo, const char* tag) {
  pugi::xml_document doc;
  if (!Carrega(doc, nfe)) return {};
  return TextoNo(Primeiro(Primeiro(doc.document_element(), grupo), tag));
}

String TextoResultado(const String& resposta) { return Texto(resposta, "resultado"); }

std::vector<TResultadoGuia> LeResultado(const String& resposta, bool v20) {
  std::vector<TResultadoGuia> r;
  pugi::xml_document doc;
  if (!Carrega(doc, resposta)) return r;
  pugi::xml_node res = Primeiro(doc.document_element(), "resultado");
  if (!res) return r;
  if (v20) {
    std::vector<pugi::xml_node> barras;
    res.find_node([&](pugi::xml_node x) {
      if (x.type() == pugi::node_element && std::strcmp(Local(x.name()), "codigoBarras") == 0) barras.push_back(x);
      return false;
    });
    for (pugi::xml_node b : barras) {
      const pugi::xml_node guia = b.parent();
      TResultadoGuia g;
      g.Barra = vcl::Trim(TextoNo(b));
      g.Linha = vcl::Trim(TextoNo(Primeiro(guia, "linhaDigitavel")));
      g.Documento = vcl::Trim(TextoNo(Primeiro(guia, "documentoOrigem")));
      g.Receita = vcl::Trim(TextoNo(Primeiro(guia, "receita")));
      // An NF-e key: the last six digits of the invoice number.
      if (g.Documento.size() > 40) g.Documento = g.Documento.substr(g.Documento.size() - 44).substr(28, 6);
      r.push_back(g);
    }
    return r;
  }
  std::istringstream s(std::string(res.text().get()));
  std::string linha;
  auto campo = [&](size_t ini, size_t tam) {
    return ini - 1 < linha.size() ? vcl::Trim(String(linha.substr(ini - 1, tam))) : String();
  };
  while (std::getline(s, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.empty()) continue;
    if (linha[0] == '9') break;
    if (linha[0] != '1') continue;
    r.push_back({campo(9, 6), campo(557, 6), campo(979, 48), campo(1027, 44)});
  }
  return r;
}

double ValorDaBarra(const String& barra) {
  if (barra.size() < 15) return 0;
  return fat::Centavos(double(vcl::StrToIntDef(barra.substr(4, 11), 0)) / 100.0);
}

String LinhaEspacada(const String& linha) {
  String r = vcl::Trim(linha);
  for (size_t p : {12, 14, 26, 28, 40, 42, 54})
    if (p - 1 <= r.size()) r.insert(p - 1, " ");
  return r;
}

}  // namespace gnre
