// The CNPJ look-up's web parts: addresses resolved against a page, pages read as a browser reads
// them (text lines, forms, images), the body of a sent form, and the HTTPS session against a
// loopback server (cookies, redirects, refusals).
#include <gtest/gtest.h>

#include <mutex>

#include "Funcoes/ConsultaCnpj.h"
#include "teste/ServidorTls.h"

using namespace Funcoes;

namespace {

TEST(ConsultaCnpjUrl, ResolvesAgainstThePage) {
  const std::string base = "https://host:8443/Servicos/cnpjreva/Cnpjreva_Solicitacao_CS.asp?x=1#topo";
  const std::pair<const char*, const char*> casos[] = {
      {"captcha/gerar.asp", "https://host:8443/Servicos/cnpjreva/captcha/gerar.asp"},
      {"../img/a.png", "https://host:8443/Servicos/img/a.png"},
      {"./valida.asp?a=b", "https://host:8443/Servicos/cnpjreva/valida.asp?a=b"},
      {"/raiz.asp", "https://host:8443/raiz.asp"},
      {"?y=2", "https://host:8443/Servicos/cnpjreva/Cnpjreva_Solicitacao_CS.asp?y=2"},
      {"//outro/a", "https://outro/a"},
      {"https://x.gov.br/b", "https://x.gov.br/b"},
      {"data:image/png;base64,AAAA", "data:image/png;base64,AAAA"},
      {"", base.c_str()},
      {"../../../../a", "https://host:8443/a"},
  };
  for (auto [ref, esperado] : casos) EXPECT_EQ(ResolveUrl(base, ref), esperado) << ref;
}

TEST(ConsultaCnpjPagina, ReadsTextLinesAsABrowserShowsThem) {
  TPaginaWeb p{"https://h/p.asp", "text/html; charset=ISO-8859-1",
               "<html><head><title>T\xCDTULO</title><script>var a='N\xDAMERO';</script></head><body>"
               "<table><tr><td><font>N\xDAMERO</font><br><b>  12 \r\n  A</b></td><td>CEP<br><b>01.001-000</b><br></td>"
               "</tr></table><p>SALA&nbsp;&nbsp;3</p><div><div>DENTRO</div></div>FIM</body></html>"};
  const TDocumentoHtml d = TDocumentoHtml::Le(p);
  ASSERT_TRUE(d.Valido);
  EXPECT_TRUE(d.TemCorpo);
  EXPECT_EQ(d.Linhas(), (std::vector<std::string>{"NÚMERO", "12 A", "CEP", "01.001-000", "", "SALA 3", "DENTRO",
                                                   "FIM"}));
}

TEST(ConsultaCnpjPagina, FormsImagesButtonsAndTheBodySent) {
  TPaginaWeb p{"https://h/a/p.asp", "text/html",
               "<body><img ID='imgCaptcha' src='c.asp'><form action='envia.asp' method='POST'>"
               "<input type=hidden name=origem value='x y&z'><input name=cnpj><input type=checkbox name=c1>"
               "<input type=checkbox name=c2 checked><input type=radio name=r value=1><input type=radio name=r "
               "value=2 checked><select name=s><option>um<option value=d selected>dois</select>"
               "<textarea name=t>texto livre</textarea><input type=submit name=ok value=Enviar>"
               "<input type=reset name=limpa><button name=b2>B</button></form>"
               "<button name=qsa value=1 type=button>Q</button></body>"};
  const TDocumentoHtml d = TDocumentoHtml::Le(p);
  ASSERT_EQ(d.Forms.size(), 1u);
  EXPECT_EQ(d.Forms[0].Acao, "envia.asp");
  EXPECT_EQ(d.Forms[0].Metodo, "POST");
  ASSERT_EQ(d.Imagens.size(), 1u);
  EXPECT_EQ(d.Imagens[0].Id, "imgCaptcha");
  ASSERT_EQ(d.Botoes.size(), 2u);
  EXPECT_EQ(d.Botoes[0].Tipo, "submit");
  EXPECT_EQ(d.Botoes[0].Form, 0);
  EXPECT_EQ(d.Botoes[1].Tipo, "button");
  EXPECT_EQ(d.Botoes[1].Form, -1);
  const TElementoHtml* ok = nullptr;
  for (const TElementoHtml& e : d.Forms[0].Elementos)
    if (e.Nome == "ok") ok = &e;
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(CorpoForm(d.Forms[0], {{"cnpj", "11222333000181"}}, ok),
            "origem=x+y%26z&cnpj=11222333000181&c2=on&r=2&s=d&t=texto+livre&ok=Enviar");
}

TEST(ConsultaCnpjPagina, WhatIsNoHtmlDocument) {
  EXPECT_FALSE(TDocumentoHtml::Le({"https://h/i", "image/png", "\x89PNG"}).Valido);
  EXPECT_FALSE(TDocumentoHtml::Le({"https://h/v", "text/html", ""}).Valido);
  const TDocumentoHtml semCorpo = TDocumentoHtml::Le({"https://h/s", "", "<html><head><title>x</title></head></html>"});
  EXPECT_TRUE(semCorpo.Valido);
  EXPECT_FALSE(semCorpo.TemCorpo);
}

// The loopback site: /inicio sets a cookie and sends to /pagina; /eco answers the cookie and the
// body it got; /volta keeps the POST (307); /laco redirects forever.
class SiteTls {
public:
  SiteTls() {
    auto& s = tls.Servidor();
    s.Get("/inicio", [](const httplib::Request&, httplib::Response& r) {
      r.set_header("Set-Cookie", "SESSAO=abc; path=/; HttpOnly");
      r.set_redirect("pagina");
    });
    s.Get("/pagina", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content("<p>" + q.get_header_value("Cookie") + "</p>", "text/html");
    });
    s.Post("/envia", [](const httplib::Request&, httplib::Response& r) {
      r.set_header("Set-Cookie", "SESSAO=def");
      r.set_header("Set-Cookie", "OUTRO=1");
      r.set_redirect("/eco", 303);
    });
    auto eco = [](const httplib::Request& q, httplib::Response& r) {
      r.set_content(q.method + "|" + q.get_header_value("Cookie") + "|" + q.body, "text/plain");
    };
    s.Get("/eco", eco);
    s.Post("/eco", eco);
    s.Post("/volta", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/eco", 307); });
    s.Get("/laco", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/laco"); });
    tls.Inicia();
  }
  teste::ServidorTls tls;
};

TEST(ConsultaCnpjSessao, KeepsCookiesAndFollowsRedirects) {
  SiteTls site;
  TSessaoWebHttps s(site.tls.Ca());
  const TPaginaWeb p = s.Abre(site.tls.Base() + "/inicio");
  EXPECT_EQ(p.Endereco, site.tls.Base() + "/pagina");
  EXPECT_EQ(p.Corpo, "<p>SESSAO=abc</p>");
  // A 303 after a POST is a GET; the cookie it sets replaces the old one.
  const TPaginaWeb e = s.Envia(site.tls.Base() + "/envia", "a=1");
  EXPECT_EQ(e.Corpo, "GET|SESSAO=def; OUTRO=1|");
  EXPECT_EQ(s.Envia(site.tls.Base() + "/volta", "b=2").Corpo, "POST|SESSAO=def; OUTRO=1|b=2");
  EXPECT_EQ(s.Cookies("127.0.0.1"), "SESSAO=def; OUTRO=1");
  EXPECT_EQ(s.Cookies("outro.host"), "");
}

TEST(ConsultaCnpjSessao, Refusals) {
  SiteTls site;
  TSessaoWebHttps s(site.tls.Ca(), 5);
  const std::pair<std::string, std::string> casos[] = {
      {site.tls.Base() + "/nada", "resposta HTTP 404"},
      {site.tls.Base() + "/laco", "redirecionamentos demais"},
      {"http://127.0.0.1:1/x", "o endereço não começa com https://"},
  };
  for (auto& [url, motivo] : casos) {
    try {
      s.Abre(url);
      ADD_FAILURE() << url;
    } catch (const vcl::Exception& e) {
      EXPECT_NE(e.Message.find(motivo), std::string::npos) << e.Message;
      EXPECT_EQ(e.Message.find("Falha na consulta à Receita Federal"), 0u) << e.Message;
    }
  }
  // A server whose certificate the system's store does not trust.
  TSessaoWebHttps semCa;
  EXPECT_THROW(semCa.Abre(site.tls.Base() + "/pagina"), vcl::Exception);
}

TEST(ConsultaCnpjImagem, DataAddressesAreDecoded) {
  TSessaoWebHttps s;
  EXPECT_EQ(BaixaImagem(s, "data:image/png;base64,iVBORw0K"), std::string("\x89PNG\r\n", 6));
  EXPECT_EQ(BaixaImagem(s, "data:text/plain,a%20b"), "a b");
}

}  // namespace
