// The federal revenue's CNPJ look-up pages without a browser: an HTTP session that keeps the
// site's cookies and follows its redirects, a reader of the pages it answers (forms, images,
// buttons and the page's text in lines), and the settings of the service.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// A page as the session received it: its address after the redirects, its content type and bytes.
struct TPaginaWeb {
  String Endereco;
  String Tipo;
  std::string Corpo;
};

// A browsing session with one web site. Raises on a failed request or an answer other than 2xx.
class TSessaoWeb {
public:
  virtual ~TSessaoWeb() = default;
  virtual TPaginaWeb Abre(const String& Url) = 0;
  // A form sent by POST, its body "application/x-www-form-urlencoded".
  virtual TPaginaWeb Envia(const String& Url, const std::string& Corpo) = 0;
};

// The session over HTTPS only (certificates and host names checked; CaArquivo: a PEM file of
// trusted authorities, empty for the system's). Cookies are kept per host; at most 10 redirects.
class TSessaoWebHttps : public TSessaoWeb {
public:
  explicit TSessaoWebHttps(String CaArquivo = {}, int TempoLimite = 20);
  TPaginaWeb Abre(const String& Url) override;
  TPaginaWeb Envia(const String& Url, const std::string& Corpo) override;
  // The cookies the session sends to a host ("a=1; b=2").
  String Cookies(const String& Host) const;

private:
  TPaginaWeb Pede(String url, bool post, std::string corpo);
  String CaArquivo_;
  int TempoLimite_;
  std::vector<std::pair<String, std::vector<std::pair<String, String>>>> cookies_;  // host -> name, value
};

// An element of a page: its tag (lower case) and the attributes the look-up reads.
struct TElementoHtml {
  String Tag, Nome, Tipo, Valor, Id, Src;
  bool Marcado = false;   // a checked box or a selected option
  int Form = -1;          // index of the form that holds it
};

struct TFormHtml {
  String Acao, Metodo;  // as written ("" when absent)
  std::vector<TElementoHtml> Elementos;  // input, select, textarea and button, in document order
};

// A page read as an HTML document (libxml2's parser, in its forgiving mode). Valido is false when
// the bytes are no HTML document; TemCorpo when the document has a <body>.
struct TDocumentoHtml {
  String Endereco;
  bool Valido = false, TemCorpo = false;
  std::vector<TFormHtml> Forms;
  std::vector<TElementoHtml> Imagens, Botoes;
  // The document's text as a browser gives it: block elements and <br> end lines, blanks collapsed.
  String Texto;

  static TDocumentoHtml Le(const TPaginaWeb& Pagina);
  std::vector<String> Linhas() const;
};

// The address an attribute names, resolved against the page's address.
String ResolveUrl(const String& Base, const String& Ref);
// The body of a form as the browser sends it: name=value pairs of its successful elements, with
// the values given (by name) in place of the page's, and the submitting element's own pair.
std::string CorpoForm(const TFormHtml& Form, const std::vector<std::pair<String, String>>& Valores,
                      const TElementoHtml* Botao);
// The bytes of an image: fetched through the session, or decoded from a "data:" address.
std::string BaixaImagem(TSessaoWeb& Sessao, const String& Url);

// Settings of section "Servicos" of "VX.INI": "CNPJ" the request page's address (by default
// the federal revenue's "https://solucoes.receita.fazenda.gov.br/Servicos/cnpjreva/Cnpjreva_Solicitacao_CS.asp"),
// "CNPJ_CAPTCHA" the name of the captcha-text field (by default "txtTexto_captcha_serpro_gov_br"),
// "CNPJ_CA" an authorities file instead of the system's.
String EnderecoConsultaCnpj();
String CampoCaptchaCnpj();
// A new session with the service (HTTPS with the settings above).
std::unique_ptr<TSessaoWeb> NovaSessaoCnpj();

}  // namespace Funcoes
