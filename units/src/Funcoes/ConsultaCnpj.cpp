#include "Funcoes/ConsultaCnpj.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Funcoes/Parametros.h"
#include "vcl/rest.h"

namespace Funcoes {

using vcl::LowerCase;
using vcl::Trim;

namespace {

[[noreturn]] void Falha(const String& url, const String& motivo) {
  throw vcl::Exception("Falha na consulta à Receita Federal (" + url + "): " + motivo);
}

// "https://host:443/a/b?c" -> scheme "https", origin "https://host:443", path "/a/b?c".
struct PartesUrl {
  String Esquema, Origem, Caminho, Host;
};

PartesUrl Divide(const String& url) {
  PartesUrl p;
  const size_t esq = url.find("://");
  if (esq == String::npos) return p;
  p.Esquema = LowerCase(url.substr(0, esq));
  const size_t barra = url.find_first_of("/?#", esq + 3);
  p.Origem = barra == String::npos ? url : url.substr(0, barra);
  p.Caminho = barra == String::npos ? String("/") : url.substr(barra);
  if (!p.Caminho.empty() && p.Caminho[0] != '/') p.Caminho = "/" + p.Caminho;
  String autoridade = p.Origem.substr(esq + 3);
  const size_t arroba = autoridade.rfind('@');
  if (arroba != String::npos) autoridade = autoridade.substr(arroba + 1);
  const size_t dois = autoridade.rfind(':');
  p.Host = LowerCase(dois != String::npos && autoridade.find(']') == String::npos ? autoridade.substr(0, dois)
                                                                                   : autoridade);
  return p;
}

// Removes "." and ".." segments from a path (its query kept as it is).
String Normaliza(const String& caminho) {
  const size_t q = caminho.find_first_of("?#");
  const String p = caminho.substr(0, q), resto = q == String::npos ? String() : caminho.substr(q);
  std::vector<String> partes;
  size_t i = 1;
  for (;;) {
    const size_t j = p.find('/', i);
    const String seg = p.substr(i, j == String::npos ? String::npos : j - i);
    if (seg == "..") {
      if (!partes.empty()) partes.pop_back();
      if (j == String::npos) partes.emplace_back();
    } else if (seg == ".") {
      if (j == String::npos) partes.emplace_back();
    } else {
      partes.push_back(seg);
    }
    if (j == String::npos) break;
    i = j + 1;
  }
  String out;
  for (const String& s : partes) out += "/" + s;
  return (out.empty() ? String("/") : out) + resto;
}

// application/x-www-form-urlencoded
std::string Codifica(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out += char(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string Base64(const std::string& s) {
  static const std::string tabela = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned acc = 0;
  int bits = 0;
  for (char c : s) {
    const size_t v = tabela.find(c);
    if (v == std::string::npos) continue;  // padding, blanks
    acc = (acc << 6) | unsigned(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += char((acc >> bits) & 0xFF);
    }
  }
  return out;
}

std::string Percentual(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit((unsigned char)s[i + 1]) &&
        std::isxdigit((unsigned char)s[i + 2])) {
      out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// ---------------------------------------------------------------- reading a page

String Atributo(xmlNode* n, const char* nome) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
  if (!v) return {};
  String s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

bool TemAtributo(xmlNode* n, const char* nome) { return xmlHasProp(n, reinterpret_cast<const xmlChar*>(nome)); }

String Conteudo(xmlNode* n) {
  xmlChar* v = xmlNodeGetContent(n);
  if (!v) return {};
  String s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

bool Bloco(const String& tag) {
  static const char* const blocos[] = {"address", "article", "aside",  "blockquote", "body",   "caption", "center",
                                       "dd",      "div",     "dl",     "dt",         "fieldset", "figure", "footer",
                                       "form",    "h1",      "h2",     "h3",         "h4",     "h5",      "h6",
                                       "header",  "hr",      "html",   "li",         "main",   "nav",     "ol",
                                       "p",       "pre",     "section", "table",     "tbody",  "td",      "tfoot",
                                       "th",      "thead",   "tr",     "ul"};
  for (const char* b : blocos)
    if (tag == b) return true;
  return false;
}

struct Leitor {
  TDocumentoHtml& doc;
  int form = -1;
  bool espaco = false;

  bool quebraDeBloco = true;  // the text ends with the line break of a block's edge

  bool LinhaVazia() const { return doc.Texto.empty() || doc.Texto.back() == '\n'; }
  // A <br> always ends a line; a block's edge ends one unless another block's edge just did, so
  // "X<br></td>" leaves an empty line as a browser does.
  void Quebra() {
    doc.Texto += '\n';
    espaco = false;
    quebraDeBloco = false;
  }
  void QuebraDeBloco() {
    if (quebraDeBloco) return;
    doc.Texto += '\n';
    espaco = false;
    quebraDeBloco = true;
  }
  void Texto(const char* s) {
    for (size_t i = 0; s[i]; ++i) {
      const unsigned char c = (unsigned char)s[i];
      const bool nbsp = c == 0xC2 && (unsigned char)s[i + 1] == 0xA0;
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || nbsp) {
        if (nbsp) ++i;
        if (!LinhaVazia()) espaco = true;
        continue;
      }
      if (espaco) doc.Texto += ' ';
      espaco = false;
      doc.Texto += char(c);
      quebraDeBloco = false;
    }
  }
  void Acrescenta(const TElementoHtml& e) {
    if (form >= 0) doc.Forms[size_t(form)].Elementos.push_back(e);
  }

  void Visita(xmlNode* n) {
    for (; n; n = n->next) {
      if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
        if (n->content) Texto(reinterpret_cast<const char*>(n->content));
        continue;
      }
      if (n->type != XML_ELEMENT_NODE) continue;
      const String tag = LowerCase(reinterpret_cast<const char*>(n->name));
      if (tag == "script" || tag == "style" || tag == "head" || tag == "template") continue;
      if (tag == "br") {
        Quebra();
        continue;
      }
      if (tag == "body") doc.TemCorpo = true;
      TElementoHtml e;
      e.Tag = tag;
      e.Nome = Atributo(n, "name");
      e.Id = Atributo(n, "id");
      e.Form = form;
      if (tag == "input") {
        e.Tipo = LowerCase(Trim(Atributo(n, "type")));
        if (e.Tipo.empty()) e.Tipo = "text";
        e.Valor = Atributo(n, "value");
        if (e.Tipo == "checkbox" && !TemAtributo(n, "value")) e.Valor = "on";
        e.Marcado = TemAtributo(n, "checked");
        e.Src = Atributo(n, "src");
        Acrescenta(e);
      } else if (tag == "button") {
        e.Tipo = LowerCase(Trim(Atributo(n, "type")));
        if (e.Tipo.empty()) e.Tipo = "submit";
        e.Valor = Atributo(n, "value");
        Acrescenta(e);
        doc.Botoes.push_back(e);
      } else if (tag == "select") {
        e.Tipo = "select";
        bool escolhida = false;
        for (xmlNode* o = n->children; o; o = o->next) {
          if (o->type != XML_ELEMENT_NODE || LowerCase(reinterpret_cast<const char*>(o->name)) != "option") continue;
          const String v = TemAtributo(o, "value") ? Atributo(o, "value") : Trim(Conteudo(o));
          if (TemAtributo(o, "selected") || (!escolhida && e.Valor.empty())) {
            e.Valor = v;
            if (TemAtributo(o, "selected")) escolhida = true;
          }
        }
        Acrescenta(e);
      } else if (tag == "textarea") {
        e.Tipo = "textarea";
        e.Valor = Conteudo(n);
        Acrescenta(e);
      } else if (tag == "img") {
        e.Src = Atributo(n, "src");
        doc.Imagens.push_back(e);
      }
      const bool bloco = Bloco(tag);
      if (bloco && !LinhaVazia()) QuebraDeBloco();
      const int formAntes = form;
      if (tag == "form") {
        doc.Forms.push_back({Atributo(n, "action"), Atributo(n, "method"), {}});
        form = int(doc.Forms.size()) - 1;
      }
      if (tag != "textarea" && tag != "select") Visita(n->children);
      form = tag == "form" ? formAntes : form;
      if (bloco) QuebraDeBloco();
    }
  }
};

// The charset a content type names ("text/html; charset=ISO-8859-1"), or "".
String Charset(const String& tipo) {
  const String t = LowerCase(tipo);
  const size_t p = t.find("charset=");
  if (p == String::npos) return {};
  String c = Trim(tipo.substr(p + 8));
  const size_t fim = c.find_first_of("; ");
  if (fim != String::npos) c.resize(fim);
  if (c.size() >= 2 && (c.front() == '"' || c.front() == '\'')) c = c.substr(1, c.size() - 2);
  return c;
}

}  // namespace

// ---------------------------------------------------------------- addresses and forms

String ResolveUrl(const String& Base, const String& Ref) {
  const String ref = Trim(Ref);
  const PartesUrl b = Divide(Base);
  if (ref.empty()) return Base;
  const size_t dois = ref.find(':');
  if (dois != String::npos && dois > 0 && ref.find_first_of("/?#") > dois) {
    bool esquema = std::isalpha((unsigned char)ref[0]);
    for (size_t i = 0; i < dois && esquema; ++i)
      esquema = std::isalnum((unsigned char)ref[i]) || ref[i] == '+' || ref[i] == '-' || ref[i] == '.';
    if (esquema) return ref;
  }
  if (ref.compare(0, 2, "//") == 0) return b.Esquema + ":" + ref;
  const String semFragmento = b.Caminho.substr(0, b.Caminho.find('#'));
  if (ref[0] == '#') return b.Origem + semFragmento + ref;
  const String semConsulta = semFragmento.substr(0, semFragmento.find('?'));
  if (ref[0] == '?') return b.Origem + semConsulta + ref;
  if (ref[0] == '/') return b.Origem + Normaliza(ref);
  return b.Origem + Normaliza(semConsulta.substr(0, semConsulta.rfind('/') + 1) + ref);
}

std::string CorpoForm(const TFormHtml& Form, const std::vector<std::pair<String, String>>& Valores,
                      const TElementoHtml* Botao) {
  std::string corpo;
  auto par = [&](const String& nome, const String& valor) {
    if (!corpo.empty()) corpo += '&';
    corpo += Codifica(nome) + "=" + Codifica(valor);
  };
  for (const TElementoHtml& e : Form.Elementos) {
    if (e.Nome.empty() || e.Tag == "button") continue;
    if (e.Tipo == "submit" || e.Tipo == "image" || e.Tipo == "reset" || e.Tipo == "button" || e.Tipo == "file") continue;
    if ((e.Tipo == "checkbox" || e.Tipo == "radio") && !e.Marcado) continue;
    String valor = e.Valor;
    for (auto& [nome, v] : Valores)
      if (nome == e.Nome) valor = v;
    par(e.Nome, valor);
  }
  if (Botao && !Botao->Nome.empty()) par(Botao->Nome, Botao->Valor);
  return corpo;
}

std::string BaixaImagem(TSessaoWeb& Sessao, const String& Url) {
  if (LowerCase(Url.substr(0, 5)) != "data:") return Sessao.Abre(Url).Corpo;
  const size_t virgula = Url.find(',');
  if (virgula == String::npos) return {};
  const String cabecalho = LowerCase(Url.substr(5, virgula - 5));
  const std::string dados = Url.substr(virgula + 1);
  return cabecalho.find(";base64") != String::npos ? Base64(dados) : Percentual(dados);
}

// ---------------------------------------------------------------- reading a page

TDocumentoHtml TDocumentoHtml::Le(const TPaginaWeb& Pagina) {
  TDocumentoHtml d;
  d.Endereco = Pagina.Endereco;
  const String tipo = LowerCase(Pagina.Tipo);
  if (!tipo.empty() && tipo.find("html") == String::npos) return d;
  if (Pagina.Corpo.empty()) return d;
  const String charset = Charset(Pagina.Tipo);
  htmlDocPtr doc = htmlReadMemory(Pagina.Corpo.data(), int(Pagina.Corpo.size()), Pagina.Endereco.c_str(),
                                  charset.empty() ? nullptr : charset.c_str(),
                                  HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (!doc) return d;
  xmlNode* raiz = xmlDocGetRootElement(doc);
  if (raiz) {
    d.Valido = true;
    Leitor l{d};
    l.Visita(raiz);
    while (!d.Texto.empty() && d.Texto.back() == '\n') d.Texto.pop_back();
  }
  xmlFreeDoc(doc);
  return d;
}

std::vector<String> TDocumentoHtml::Linhas() const {
  std::vector<String> out;
  size_t i = 0;
  for (;;) {
    const size_t j = Texto.find('\n', i);
    out.push_back(Texto.substr(i, j == String::npos ? String::npos : j - i));
    if (j == String::npos) break;
    i = j + 1;
  }
  return out;
}

// ---------------------------------------------------------------- the session

TSessaoWebHttps::TSessaoWebHttps(String CaArquivo, int TempoLimite)
    : CaArquivo_(std::move(CaArquivo)), TempoLimite_(TempoLimite) {}

TPaginaWeb TSessaoWebHttps::Abre(const String& Url) { return Pede(Url, false, {}); }
TPaginaWeb TSessaoWebHttps::Envia(const String& Url, const std::string& Corpo) { return Pede(Url, true, Corpo); }

String TSessaoWebHttps::Cookies(const String& Host) const {
  String out;
  for (auto& [host, lista] : cookies_) {
    if (host != LowerCase(Host)) continue;
    for (auto& [nome, valor] : lista) out += (out.empty() ? "" : "; ") + nome + "=" + valor;
  }
  return out;
}

TPaginaWeb TSessaoWebHttps::Pede(String url, bool post, std::string corpo) {
  String anterior;
  for (int salto = 0; salto <= 10; ++salto) {
    const PartesUrl p = Divide(url);
    if (p.Esquema != "https" || p.Host.empty()) Falha(url, "o endereço não começa com https://");
    vcl::TRESTClient cliente;
    cliente.BaseURL = p.Origem;
    cliente.CAFile = CaArquivo_;
    cliente.ConnectTimeout = cliente.ReadTimeout = TempoLimite_ * 1000;
    vcl::TRESTResponse resposta;
    vcl::TRESTRequest pedido;
    pedido.Client = &cliente;
    pedido.Response = &resposta;
    pedido.Resource = p.Caminho.substr(0, p.Caminho.find('#'));
    pedido.Method = post ? vcl::TRESTRequestMethod::rmPOST : vcl::TRESTRequestMethod::rmGET;
    if (post) {
      pedido.Body = corpo;
      pedido.BodyContentType = "application/x-www-form-urlencoded";
    }
    pedido.AddHeader("User-Agent", "Mozilla/5.0 (X11; Linux x86_64)");
    pedido.AddHeader("Accept", "text/html,application/xhtml+xml,image/*,*/*;q=0.8");
    if (!anterior.empty()) pedido.AddHeader("Referer", anterior);
    const String cookies = Cookies(p.Host);
    if (!cookies.empty()) pedido.AddHeader("Cookie", cookies);
    try {
      pedido.Execute();
    } catch (const vcl::ERESTError& e) {
      Falha(url, e.Message);
    }
    String destino;
    for (auto& [nome, valor] : resposta.Headers) {
      const String n = LowerCase(nome);
      if (n == "location") destino = Trim(valor);
      if (n != "set-cookie") continue;
      const String par = Trim(valor.substr(0, valor.find(';')));
      const size_t igual = par.find('=');
      if (igual == String::npos || igual == 0) continue;
      const String cNome = Trim(par.substr(0, igual)), cValor = Trim(par.substr(igual + 1));
      auto host = std::find_if(cookies_.begin(), cookies_.end(), [&](auto& h) { return h.first == p.Host; });
      if (host == cookies_.end()) host = cookies_.insert(cookies_.end(), {p.Host, {}});
      auto c = std::find_if(host->second.begin(), host->second.end(), [&](auto& x) { return x.first == cNome; });
      if (c != host->second.end()) c->second = cValor;
      else host->second.emplace_back(cNome, cValor);
    }
    const int status = resposta.StatusCode;
    if (status >= 300 && status < 400 && !destino.empty()) {
      anterior = url;
      url = ResolveUrl(url, destino);
      if (status != 307 && status != 308) {
        post = false;
        corpo.clear();
      }
      continue;
    }
    if (status < 200 || status >= 300) Falha(url, "resposta HTTP " + std::to_string(status) + " " + resposta.StatusText);
    return {url, resposta.ContentType, resposta.Content};
  }
  Falha(url, "redirecionamentos demais");
}

// ---------------------------------------------------------------- settings

String EnderecoConsultaCnpj() {
  const String v = Trim(LeIni("Servicos", "CNPJ", "VX.INI"));
  return v.empty() ? String("https://solucoes.receita.fazenda.gov.br/Servicos/cnpjreva/Cnpjreva_Solicitacao_CS.asp")
                   : v;
}

String CampoCaptchaCnpj() {
  const String v = Trim(LeIni("Servicos", "CNPJ_CAPTCHA", "VX.INI"));
  return v.empty() ? String("txtTexto_captcha_serpro_gov_br") : v;
}

std::unique_ptr<TSessaoWeb> NovaSessaoCnpj() {
  return std::make_unique<TSessaoWebHttps>(Trim(LeIni("Servicos", "CNPJ_CA", "VX.INI")));
}

}  // namespace Funcoes
