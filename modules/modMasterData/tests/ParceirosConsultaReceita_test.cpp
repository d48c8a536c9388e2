// The tax-id look-up against a loopback HTTPS service that plays the federal revenue's pages
// (saved pages of our own making in data/receita): the captcha of the session, a wrong captcha, an
// unknown CNPJ, the card and its partners read back, and the copy into the partner being entered;
// the partner register's address of another partner with the same tax id and its map search.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "Funcoes/Arquivos.h"
#include "Funcoes/Parametros.h"
#include "Funcoes/Telas.h"
#include "ParceirosTeste.h"
#include "Tabela.h"
#include "VXTable.h"
#include "teste/ServidorTls.h"
#include "vcl/db.h"
#include "vcl/dbctrls.h"
#include "vcl/eventloop.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/webbrowser.h"

using namespace vcl;

namespace {

std::string Le(const std::string& nome) {
  std::ifstream in(std::string(VX_RECEITA_PAGINAS) + "/" + nome, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// UTF-8 text of the Latin-1 range into ISO-8859-1 bytes.
std::string Latin1(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = (unsigned char)s[i];
    if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      out += char(((c & 0x1F) << 6) | ((unsigned char)s[++i] & 0x3F));
    } else {
      out += char(c);
    }
  }
  return out;
}

std::string Imagem(const std::string& texto) { return std::string("\x89PNG\r\n\x1a\n", 8) + texto; }

// The service: a session cookie on the first page, a captcha per image asked ("K71", "K72", ...),
// the form checked as the real service checks it, redirects to the card, the error page or the
// request again. Extra pages for the failure cases: /outra/ (unknown page), /sem-corpo/ (no
// body) and /imagem/ (no HTML).
class ReceitaFalsa {
public:
  ReceitaFalsa() {
    auto& s = tls.Servidor();
    const std::string r = "/Servicos/cnpjreva/";
    s.Get(r + "Cnpjreva_Solicitacao_CS.asp", [this](const httplib::Request& q, httplib::Response& a) {
      Sessao(q, a);
      a.set_content(Le("Cnpjreva_Solicitacao_CS.html"), "text/html; charset=utf-8");
    });
    s.Get(r + "captcha/gerarCaptcha.asp", [this](const httplib::Request& q, httplib::Response& a) {
      Estado& e = Sessao(q, a);
      e.captcha = "K7" + std::to_string(++captchas_);
      a.set_content(Imagem(e.captcha), "image/png");
    });
    s.Post(r + "valida.asp", [this](const httplib::Request& q, httplib::Response& a) {
      Estado& e = Sessao(q, a);
      std::lock_guard<std::mutex> l(m_);
      Form.clear();
      for (auto& [k, v] : q.params) Form[k] = v;
      const std::string cnpj = q.get_param_value("cnpj");
      if (q.get_param_value("origem") != "comprovante" || e.captcha.empty() ||
          q.get_param_value("txtTexto_captcha_serpro_gov_br") != e.captcha) {
        a.set_redirect("Cnpjreva_Solicitacao.asp");
      } else if (Le("Cnpjreva_Comprovante_" + cnpj + ".html").empty()) {
        a.set_redirect("/Servicos/cnpjreva/Cnpjreva_Erro.asp");
      } else {
        e.cnpj = cnpj;
        a.set_redirect("Cnpjreva_Comprovante.asp");
      }
      e.captcha.clear();
    });
    s.Get(r + "Cnpjreva_Comprovante.asp", [this](const httplib::Request& q, httplib::Response& a) {
      const Estado& e = Sessao(q, a);
      const std::string pagina = Le("Cnpjreva_Comprovante_" + e.cnpj + ".html");
      if (e.cnpj == "11222333000181")
        a.set_content(Latin1(pagina), "text/html; charset=ISO-8859-1");
      else
        a.set_content(pagina, "text/html");
    });
    s.Post(r + "Cnpjreva_qsa.asp", [this](const httplib::Request& q, httplib::Response& a) {
      if (Sessao(q, a).cnpj.empty() || q.get_param_value("qsa") != "1") a.status = 403;
      else a.set_content(Le("Cnpjreva_qsa.html"), "text/html");
    });
    for (const char* p : {"Cnpjreva_Solicitacao.asp", "Cnpjreva_Erro.asp"})
      s.Get(r + p, [this, p](const httplib::Request& q, httplib::Response& a) {
        Sessao(q, a);
        a.set_content(Le(String(p).substr(0, String(p).size() - 4) + ".html"), "text/html");
      });
    s.Get("/outra/(.*)", [this](const httplib::Request& q, httplib::Response& a) {
      Sessao(q, a);
      a.set_content("<html><body><p>Manutenção</p></body></html>", "text/html");
    });
    s.Get("/sem-corpo/(.*)", [](const httplib::Request&, httplib::Response& a) {
      a.set_content("<html><head><title>Vazia</title></head></html>", "text/html");
    });
    s.Get("/imagem/(.*)", [](const httplib::Request&, httplib::Response& a) { a.set_content(Imagem("X"), "image/png"); });
    tls.Inicia();
  }
  std::string Base() const { return tls.Base(); }
  std::string Inicio() const { return tls.Base() + "/Servicos/cnpjreva/Cnpjreva_Solicitacao_CS.asp"; }
  std::string Ca() const { return tls.Ca(); }
  int Pedidos(const std::string& caminho) {
    std::lock_guard<std::mutex> l(m_);
    int n = 0;
    for (auto& p : pedidos_) n += p == caminho;
    return n;
  }
  std::map<std::string, std::string> UltimoForm() {
    std::lock_guard<std::mutex> l(m_);
    return Form;
  }

private:
  struct Estado {
    std::string captcha, cnpj;
  };
  Estado& Sessao(const httplib::Request& q, httplib::Response& a) {
    std::lock_guard<std::mutex> l(m_);
    pedidos_.push_back(q.method + " " + q.path);
    const std::string cookie = q.get_header_value("Cookie");
    const size_t p = cookie.find("ASPSESSIONID=");
    std::string id = p == std::string::npos ? "" : cookie.substr(p + 13, cookie.find(';', p) - p - 13);
    if (!sessoes_.count(id)) {
      id = "S" + std::to_string(sessoes_.size() + 1);
      sessoes_[id];
      a.set_header("Set-Cookie", "ASPSESSIONID=" + id + "; path=/; secure");
    }
    return sessoes_[id];
  }
  teste::ServidorTls tls;
  std::mutex m_;
  std::map<std::string, Estado> sessoes_;
  std::vector<std::string> pedidos_;
  std::map<std::string, std::string> Form;
  int captchas_ = 0;
};

class ParceirosConsultaReceitaTest : public ParceirosTeste {
protected:
  void SetUp() override {
    ParceirosTeste::SetUp();
    if (IsSkipped()) return;
    Funcoes::GravaIni("Servicos", "CNPJ", receita.Inicio(), "VX.INI");
    Funcoes::GravaIni("Servicos", "CNPJ_CA", receita.Ca(), "VX.INI");
  }
  TForm* Receita() { return dynamic_cast<TForm*>(Application->FindComponent("FmConsultaReceita")); }
  std::string Captcha(TForm* r) { return C<TImage>(r, "img1")->Picture().Data; }
  std::string Texto(TForm* r, const char* nome) { return C<TCustomEdit>(r, nome)->Text(); }
  std::vector<std::string> Linhas(TForm* r, const char* nome) {
    std::vector<std::string> out;
    const TStringList& l = C<TMemo>(r, nome)->Lines();
    for (int i = 0; i < l.Count(); ++i) out.push_back(l[i]);
    return out;
  }
  // Types the captcha and sends the page's form.
  void Busca(TForm* r, const std::string& captcha) {
    Digita(r, "edtCapcha", captcha);
    Clica(r, "Button1");
  }
  ReceitaFalsa receita;
};

// A new company: a wrong captcha first, then the card and its partners, copied into the new partner
// (all three addresses), which the partner register then saves.
TEST_P(ParceirosConsultaReceitaTest, NovoParceiroPreenchidoPelaReceita) {
  TForm* f = AbreTela("modMasterData", "TFmEntidade");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  Clica(f, "Btincluir");
  Foca(f, "EdtCodigo");
  Foca(f, "EdtNome");
  const std::string codigo = C<TDBEdit>(f, "EdtCodigo")->Text();
  Clica(f, "CbCliente");
  Digita(f, "EdtInscricao", "123456789");
  Digita(f, "EdtCodGrupo", "0001");
  Digita(f, "EdtCNPJ", "11.222.333/0001-81");
  EXPECT_TRUE(C(f, "btnReceita")->Enabled());
  Clica(f, "btnReceita");
  TForm* r = Receita();
  ASSERT_NE(r, nullptr) << UltimaMensagem();
  EXPECT_TRUE(r->Visible());
  EXPECT_EQ(r->Caption(), "Consultar Dados Receita Federal");
  EXPECT_EQ(Texto(r, "EdtCNPJ"), "11.222.333/0001-81");
  EXPECT_TRUE(C(r, "EdtCNPJ")->Enabled());
  // The captcha of the session is on the screen, the button that sends it enabled.
  EXPECT_EQ(Captcha(r), Imagem("K71"));
  EXPECT_TRUE(C(r, "Button1")->Enabled());
  EXPECT_TRUE(C(r, "sbCaptcha")->Visible());

  Busca(r, "ABC");
  EXPECT_EQ(UltimaMensagem(), "Captcha inválido. Favor iniciar nova consulta.");
  EXPECT_EQ(driver->Last().Caption, "Consultar Dados Receita Federal");
  EXPECT_EQ(Captcha(r), Imagem("K72")) << "a new query at once";
  EXPECT_TRUE(C(r, "Button1")->Enabled());

  Busca(r, "K72");
  const auto form = receita.UltimoForm();
  EXPECT_EQ(form.at("cnpj"), "11222333000181");
  EXPECT_EQ(form.at("txtTexto_captcha_serpro_gov_br"), "K72");
  EXPECT_EQ(form.at("origem"), "comprovante");
  EXPECT_EQ(form.at("tipo"), "2");
  EXPECT_EQ(form.at("submit1"), "Consultar");
  EXPECT_EQ(form.count("lembrar"), 0u);
  // The card (sent as ISO-8859-1): each edit takes the line after its label; "NÚMERO DE
  // INSCRIÇÃO" also names "NÚMERO", which the number's own label then overwrites.
  const std::pair<const char*, const char*> esperados[] = {
      {"Edit_Inscricao", "11.222.333/0001-81"}, {"DtFundacao", "15/03/2001"},
      {"Edit_Nome", "TECELAGEM MODELO LTDA"},   {"Edit_Fantasia", "********"},
      {"Edit_Endereco", "PRACA DA SE"},         {"Edit_Numero", "100"},
      {"Edit_Complemento", "SALA 12"},          {"Edit_Cep", "01.001-000"},
      {"Edit_Bairro", "SE"},                    {"Edit_Minicipio", "SAO PAULO"},
      {"Edit_UF", "SP"},                        {"EdtEmail", "contato@tecelagemmodelo.com.br"},
      {"EdtTelefone", "(11) 3333-4444"},
  };
  for (auto [nome, valor] : esperados) EXPECT_EQ(Texto(r, nome), valor) << nome;
  EXPECT_EQ(Linhas(r, "mmCNAE"), (std::vector<std::string>{"13.21-9-00 - Tecelagem de fios de algodão",
                                                            "13.11-1-00 - Preparação e fiação de fibras de algodão",
                                                            "46.41-9-01 - Comércio atacadista de tecidos"}));
  EXPECT_EQ(Linhas(r, "mmQSA"),
            (std::vector<std::string>{"Nome/Nome Empresarial: JOAO DA SILVA", "Qualificação: 49-Sócio-Administrador",
                                      "Nome/Nome Empresarial: MARIA SOUZA", "Qualificação: 22-Sócio"}));
  EXPECT_FALSE(C(r, "Button1")->Enabled());
  EXPECT_FALSE(C(r, "sbCaptcha")->Visible());
  EXPECT_EQ(Captcha(r), "");

  Clica(r, "SbConfirmar");
  ProcessMessages();
  EXPECT_EQ(Receita(), nullptr) << "the look-up closes";
  TDataSet* d = Tabela->TbEntidade;
  EXPECT_EQ(d->State(), dsInsert);
  EXPECT_EQ(d->FieldByName("FANTASIA")->AsString(), "TECELAGEM MODELO LTDA") << "a trade name of asterisks";
  for (const char* c : {"CEP", "CEP_ENT", "CEP_COB"}) EXPECT_EQ(d->FieldByName(c)->AsString(), "01001000") << c;
  for (const char* c : {"CNPJ_ENT", "CNPJ_COB"}) EXPECT_EQ(d->FieldByName(c)->AsString(), "11.222.333/0001-81") << c;
  for (const char* c : {"END_ENT", "END_COB"}) EXPECT_EQ(d->FieldByName(c)->AsString(), "PRACA DA SE") << c;
  for (const char* c : {"NUM_ENT", "NUM_COB"}) EXPECT_EQ(d->FieldByName(c)->AsString(), "100") << c;

  Clica(f, "SbConfirmar");
  ASSERT_FALSE(C(f, "PainelConfirma")->Visible()) << UltimaMensagem();
  EXPECT_EQ(Valor("SELECT NOME || '|' || FANTASIA || '|' || CNPJ || '|' || ENDERECO || '|' || NUM_END || '|' || "
                  "COMPLEMENTO || '|' || BAIRRO_COB || '|' || COD_PAIS || '|' || EMAIL || '|' || TELEFONE "
                  "FROM ENTIDADE_001 WHERE CODCLI = '" + codigo + "'"),
            "TECELAGEM MODELO LTDA|TECELAGEM MODELO LTDA|11.222.333/0001-81|PRACA DA SE|100|SALA 12|SE|1058|"
            "contato@tecelagemmodelo.com.br|(11) 3333-4444");
  EXPECT_EQ(Valor("SELECT EXTRACT(YEAR FROM DATA_FUND) * 10000 + EXTRACT(MONTH FROM DATA_FUND) * 100 + "
                  "EXTRACT(DAY FROM DATA_FUND) FROM ENTIDADE_001 WHERE CODCLI = '" + codigo + "'"),
            "20010315");
  Clica(f, "BtSaida");
}

// An existing partner: the CNPJ is fixed, the other addresses stay, and what the card leaves
// empty (e-mail, telephone, opening date) keeps the row's values.
TEST_P(ParceirosConsultaReceitaTest, AlteracaoMantemEnderecosEVazios) {
  Sql("UPDATE ENTIDADE_001 SET TIPO = '2', CNPJ = '33.444.555/0001-81', EMAIL = 'velho@malharia.com.br', "
      "TELEFONE = '11 1111-1111', DATA_FUND = '2000-01-01', END_ENT = 'RUA DA ENTREGA', CEP_ENT = '01001000', "
      "END_COB = 'RUA DA COBRANCA' WHERE CODCLI = '00001'");
  TForm* f = AbreTela("modMasterData", "TFmEntidade");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00001"))));
  Clica(f, "BtnAltera");
  Clica(f, "btnReceita");
  TForm* r = Receita();
  ASSERT_NE(r, nullptr) << UltimaMensagem();
  EXPECT_FALSE(C(r, "EdtCNPJ")->Enabled());
  EXPECT_EQ(r->ActiveControl(), C(r, "edtCapcha"));
  // The button again while the look-up is open: the same screen, a new captcha.
  const size_t n = driver->Shown.size();
  Clica(f, "btnReceita");
  EXPECT_EQ(Receita(), r);
  EXPECT_EQ(driver->Shown.size(), n) << UltimaMensagem();
  EXPECT_EQ(Captcha(r), Imagem("K72"));
  Busca(r, "K72");
  EXPECT_EQ(Texto(r, "Edit_Nome"), "MALHARIA NORTE S.A.");
  EXPECT_EQ(Texto(r, "EdtEmail"), "");
  EXPECT_EQ(Texto(r, "Edit_Complemento"), "");
  EXPECT_EQ(Linhas(r, "mmCNAE"), (std::vector<std::string>{"14.21-5-00 - Fabricação de meias", "Não informada"}));
  Clica(r, "SbConfirmar");
  ProcessMessages();
  ASSERT_EQ(Receita(), nullptr) << UltimaMensagem();
  TDataSet* d = Tabela->TbEntidade;
  const std::pair<const char*, const char*> esperados[] = {
      {"NOME", "MALHARIA NORTE S.A."},       {"FANTASIA", "MALHAS NORTE"},      {"ENDERECO", "RUA DAS FLORES"},
      {"NUM_END", "7"},                      {"BAIRRO", "CENTRO"},              {"CEP", "01001000"},
      {"EMAIL", "velho@malharia.com.br"},    {"TELEFONE", "11 1111-1111"},      {"END_ENT", "RUA DA ENTREGA"},
      {"END_COB", "RUA DA COBRANCA"},        {"CNPJ", "33.444.555/0001-81"},
  };
  for (auto [c, v] : esperados) EXPECT_EQ(d->FieldByName(c)->AsString(), v) << c;
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd", d->FieldByName("DATA_FUND")->AsDateTime()), "2000-01-01");
  Clica(f, "SbDesistir");
  Clica(f, "BtSaida");
}

// Another module's way in: the control WebBrowser sent to the request page. A CNPJ with a wrong
// check digit is refused before anything is sent; one the service does not know shows its
// message and a new captcha; Confirm without a partner being entered fails and keeps the screen.
TEST_P(ParceirosConsultaReceitaTest, OutraTelaNavegaERecusas) {
  Funcoes::Carrega_Form("modMasterData", "TFmConsultaReceita", "", false, false);
  TForm* r = Receita();
  ASSERT_NE(r, nullptr) << UltimaMensagem();
  C<TMaskEdit>(r, "EdtCNPJ")->SetText("11.222.333/0001-82");
  C<TWebBrowser>(r, "WebBrowser")->Navigate(receita.Inicio());
  r->Show();
  EXPECT_EQ(Captcha(r), Imagem("K71"));
  EXPECT_EQ(C<TWebBrowser>(r, "WebBrowser")->LocationURL(), receita.Inicio());

  Busca(r, "K71");
  EXPECT_EQ(UltimaMensagem(), "CNPJ Inválido.");
  EXPECT_EQ(r->ActiveControl(), C(r, "EdtCNPJ"));
  EXPECT_EQ(receita.Pedidos("POST /Servicos/cnpjreva/valida.asp"), 0);

  C<TMaskEdit>(r, "EdtCNPJ")->SetText("99.988.877/0001-08");
  Busca(r, "K71");
  EXPECT_EQ(UltimaMensagem(), "CNPJ inválido. Favor iniciar nova consulta.");
  EXPECT_EQ(Captcha(r), Imagem("K72"));

  C<TMaskEdit>(r, "EdtCNPJ")->SetText("11.222.333/0001-81");
  Busca(r, "K72");
  EXPECT_EQ(Texto(r, "Edit_Nome"), "TECELAGEM MODELO LTDA");
  const size_t n = driver->Shown.size();
  Clica(r, "SbConfirmar");
  EXPECT_GT(driver->Shown.size(), n) << "the data layer's error";
  EXPECT_EQ(Receita(), r);
  EXPECT_FALSE(C(r, "SbConfirmar")->Enabled());
  Clica(r, "BtSaida");
  ProcessMessages();
  EXPECT_EQ(Receita(), nullptr);
}

// Pages the screen cannot use end in a message, never in a loop of new queries.
TEST_P(ParceirosConsultaReceitaTest, PaginasQueNaoSaoDaConsulta) {
  struct Caso {
    std::string caminho, mensagem;
  };
  const Caso casos[] = {
      {"/outra/Manutencao.asp", "Página não reconhecida na consulta à Receita Federal: " + receita.Base() +
                                    "/outra/Manutencao.asp"},
      {"/sem-corpo/Cnpjreva_Solicitacao_CS.asp", "Cant find <body> element"},
      {"/imagem/Cnpjreva_Solicitacao_CS.asp", "Invalid HTML document"},
      {"/nada/Cnpjreva_Solicitacao_CS.asp", "resposta HTTP 404"},
  };
  for (const Caso& c : casos) {
    Funcoes::GravaIni("Servicos", "CNPJ", receita.Base() + c.caminho, "VX.INI");
    Funcoes::Carrega_Form("modMasterData", "TFmConsultaReceita", "", false, false);
    TForm* r = Receita();
    ASSERT_NE(r, nullptr) << UltimaMensagem();
    const size_t n = driver->Shown.size();
    UserClick(C<TSpeedButton>(r, "sbCaptcha"));
    ASSERT_EQ(driver->Shown.size(), n + 1) << c.caminho;
    EXPECT_NE(UltimaMensagem().find(c.mensagem), std::string::npos) << UltimaMensagem();
    EXPECT_EQ(Captcha(r), "");
    r->Close();
    ProcessMessages();
  }
  EXPECT_EQ(receita.Pedidos("GET /outra/Manutencao.asp"), 2) << "one new query, then the message";
}

// The delivery tax id of another registered partner offers that partner's address; the main
// address opens on the map search of the settings.
TEST_P(ParceirosConsultaReceitaTest, EnderecoPeloCnpjEMapa) {
  Sql("UPDATE ENTIDADE_001 SET CNPJ = '33.444.555/0001-81', INSCRICAO = '111222333', CEP = '01001000', "
      "ENDERECO = 'RUA DAS FLORES', NUM_END = '7', BAIRRO = 'CENTRO', TELEFONE = '11 2222-3333' WHERE CODCLI = '00002'");
  Sql("UPDATE ENTIDADE_001 SET TIPO = '2', CNPJ = '11.222.333/0001-81', CEP = '01001000', ENDERECO = 'AV  PAULISTA', "
      "NUM_END = '', BAIRRO = 'BELA VISTA', END_ENT = 'X', END_COB = 'Y' WHERE CODCLI = '00001'");
  std::vector<std::string> abertos;
  Funcoes::SetAbreDocumento([&](const String& a) { abertos.push_back(a); });
  TForm* f = AbreTela("modMasterData", "TFmEntidade");
  ASSERT_NE(f, nullptr) << UltimaMensagem();
  ASSERT_TRUE(Tabela->TbEntidade->Locate("CODCLI", Variant(String("00001"))));
  Clica(f, "BtnEndereco");
  Funcoes::GravaIni("Servicos", "MAPA", "https://mapas.exemplo/busca/", "VX.INI");
  Clica(f, "BtnAltera");
  // The main tax id again, punctuation aside: nothing asked.
  const size_t n = driver->Shown.size();
  Digita(f, "EdtCNPJEnt", "11222333000181");
  Foca(f, "EdtInscEnt");
  EXPECT_EQ(driver->Shown.size(), n);
  driver->Answer(mbYes);
  Digita(f, "EdtCNPJEnt", "33444555000181");
  Foca(f, "EdtInscEnt");
  EXPECT_EQ(UltimaMensagem(), "Deseja buscar o endereço já cadastrado para o CNPJ?");
  EXPECT_EQ(driver->Last().DefaultButton, mbNo);
  driver->Answer(mbNo);
  Digita(f, "EdtCNPJCob", "33.444.555/0001-81");
  Foca(f, "EdtInscCob");
  TDataSet* d = Tabela->TbEntidade;
  const std::pair<const char*, const char*> esperados[] = {
      {"INSC_ENT", "111222333"}, {"CEP_ENT", "01001000"}, {"END_ENT", "RUA DAS FLORES"}, {"NUM_ENT", "7"},
      {"BAIRRO_ENT", "CENTRO"},  {"END_COB", "Y"},        {"FONE_COB", ""},
  };
  for (auto [c, v] : esperados) EXPECT_EQ(d->FieldByName(c)->AsString(), v) << c;
  EXPECT_EQ(C<TEdit>(f, "EdtCidEnt")->Text(), "SAO PAULO");

  Clica(f, "SpeedButton9");
  C<TDBEdit>(f, "EdtEndereco")->SetText("");
  Clica(f, "SpeedButton9");
  EXPECT_EQ(UltimaMensagem(), "Endereço inválido.");
  Funcoes::SetAbreDocumento(nullptr);
  EXPECT_EQ(abertos, (std::vector<std::string>{
                         "https://www.google.com/maps/search/AV++PAULISTA+BELA+VISTA+SAO+PAULO+SP",
                         "https://mapas.exemplo/busca/AV++PAULISTA+BELA+VISTA+SAO+PAULO+SP"}));
  Clica(f, "SbDesistir");
  Clica(f, "BtSaida");
}

VX_DB_SERVERS(ParceirosConsultaReceitaTest);

}  // namespace
