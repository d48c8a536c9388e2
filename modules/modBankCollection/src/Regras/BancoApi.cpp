#include "Regras/BancoApi.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/stat.h>

#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "vcl/inifiles.h"
#include "vcl/paths.h"

using namespace vcl;

namespace bancoapi {

namespace {

String Config(const char* chave, const char* padrao) {
  const String v = Trim(Funcoes::LeIni("Servicos", chave, "VX.INI"));
  return v.empty() ? String(padrao) : v;
}

struct TUrl {
  String Origem;   // "https://host:port"
  String Host;
  int Porta = 443;
  String Caminho;  // path and query
};

TUrl Divide(const String& url) {
  const size_t p = url.find("://");
  if (p == String::npos || LowerCase(url.substr(0, p)) != "https")
    throw Exception("Endereço do banco inválido (HTTPS obrigatório): " + url);
  const size_t barra = url.find('/', p + 3);
  TUrl u;
  u.Origem = barra == String::npos ? url : url.substr(0, barra);
  u.Caminho = barra == String::npos ? String("/") : url.substr(barra);
  String hp = u.Origem.substr(p + 3);
  if (const size_t dp = hp.rfind(':'); dp != String::npos) {
    u.Porta = int(StrToIntDef(hp.substr(dp + 1), 443));
    hp.resize(dp);
  }
  if (hp.empty()) throw Exception("Endereço do banco inválido: " + url);
  u.Host = hp;
  return u;
}

// Form-encoding of one value.
String CodificaForm(const String& s) {
  static const char* hex = "0123456789ABCDEF";
  String out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

TEnderecos EnderecosConfigurados() {
  TEnderecos e;
  e.BBCobranca = Config("BB_COBRANCA", "https://api.bb.com.br");
  e.BBToken = Config("BB_TOKEN", "https://oauth.bb.com.br/oauth/token");
  e.InterCobranca = Config("INTER_COBRANCA", "https://cdpj.partners.bancointer.com.br/cobranca/v2/boletos");
  e.InterToken = Config("INTER_TOKEN", "https://cdpj.partners.bancointer.com.br/oauth/v2/token");
  e.BBPagamentos = Config("BB_PAGAMENTOS", "https://api.bb.com.br/pagamentos-lote/v1");
  e.CAFile = Trim(Funcoes::LeIni("Servicos", "BANCOS_CA", "VX.INI"));
  e.PastaCertificados = Config("CERTIFICADOS", (InstallDir() + "Certificado").c_str());
  return e;
}

TCredenciais CredenciaisCarteira(const String& banco, const String& conta, const String& carteira) {
  TCredenciais c;
  c.Banco = banco;
  const String arquivo = UserDir() + "bancos.ini";
  struct stat st {};
  if (::stat(arquivo.c_str(), &st) == 0) {
    if (st.st_mode & (S_IRWXG | S_IRWXO))
      throw Exception("O arquivo de credenciais dos bancos deve ser legível só pelo seu dono (modo 0600): " + arquivo);
    TIniFile ini(arquivo);
    const String secao = Trim(conta) + "-" + Trim(carteira);
    c.ChaveAutenticacao = ini.ReadString(secao, "CHAVE_AUT", "");
    c.ChaveDesenvolvedor = ini.ReadString(secao, "CHAVE_APL", "");
    if (!c.ChaveAutenticacao.empty() || !c.ChaveDesenvolvedor.empty()) return c;
  }
  auto r = Funcoes::consulta::Abre("SELECT CHAVE_AUT, CHAVE_APL FROM " + Funcoes::DBLocal("CARTEIRA") +
                                       " WHERE CONTA = :C AND CARTEIRA = :K",
                                   {{"C", Variant(conta)}, {"K", Variant(carteira)}}, 1);
  if (!r.empty()) {
    c.ChaveAutenticacao = Funcoes::consulta::Texto(r[0][0]);
    c.ChaveDesenvolvedor = Funcoes::consulta::Texto(r[0][1]);
  }
  return c;
}

String ArquivoCertificado(const TEnderecos& e, const char* extensao) {
  return IncludeTrailingPathDelimiter(e.PastaCertificados) + "certificado" + Funcoes::DBLocal("") + extensao;
}

// ---------------------------------------------------------------- connections

struct TSessaoBanco::Conexao {
  std::unique_ptr<httplib::SSLClient> Cli;
};

TSessaoBanco::TSessaoBanco(TEnderecos e) : e_(std::move(e)) {}
TSessaoBanco::~TSessaoBanco() = default;

TSessaoBanco::Conexao& TSessaoBanco::Cliente(const String& origem, const String& cert, const String& chave) {
  const String id = origem + "|" + cert;
  auto it = conexoes_.find(id);
  if (it != conexoes_.end()) return *it->second;
  const TUrl u = Divide(origem + "/");
  auto cx = std::make_unique<Conexao>();
  if (!cert.empty()) {
    if (!FileExists(cert) || !FileExists(chave))
      throw Exception("Certificado do banco não encontrado: " + cert);
    cx->Cli = std::make_unique<httplib::SSLClient>(u.Host, u.Porta, cert, chave);
  } else {
    cx->Cli = std::make_unique<httplib::SSLClient>(u.Host, u.Porta);
  }
  if (!cx->Cli->is_valid()) throw Exception("Certificado do banco inválido: " + cert);
  SSL_CTX* ctx = cx->Cli->ssl_context();
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  SSL_CTX_set_max_proto_version(ctx, TLS1_2_VERSION);
  cx->Cli->enable_server_certificate_verification(true);
  if (!e_.CAFile.empty()) cx->Cli->set_ca_cert_path(e_.CAFile);
  cx->Cli->set_follow_location(false);  // a redirect never carries the Authorization header
  cx->Cli->set_keep_alive(true);
  cx->Cli->set_connection_timeout(e_.TempoLimite, 0);
  cx->Cli->set_read_timeout(e_.TempoLimite, 0);
  cx->Cli->set_write_timeout(e_.TempoLimite, 0);
  auto& ref = *cx;
  conexoes_.emplace(id, std::move(cx));
  return ref;
}

TResposta TSessaoBanco::Executa(Conexao& cx, const char* metodo, const String& caminho, const String& corpo,
                                const String& tipo, const std::multimap<std::string, std::string>& cab) {
  httplib::Headers h(cab.begin(), cab.end());
  httplib::Result r{nullptr, httplib::Error::Unknown};
  if (String(metodo) == "POST")
    r = cx.Cli->Post(caminho, h, corpo, tipo.c_str());
  else
    r = cx.Cli->Get(caminho, h);
  if (!r) {
    String motivo = httplib::to_string(r.error());
    if (r.error() == httplib::Error::SSLServerVerification) motivo = "certificado do servidor não confiável";
    throw Exception("Falha na comunicação com o banco: " + motivo);
  }
  TResposta resp;
  resp.Status = r->status;
  resp.Linha = r->reason;
  resp.Corpo = r->body;
  return resp;
}

void TSessaoBanco::PedeToken(const TCredenciais& c) {
  ++pedidosToken_;
  tokens_.erase(c.Banco);
  const bool inter = c.Banco == kBancoInter;
  const TUrl u = Divide(inter ? e_.InterToken : e_.BBToken);
  std::multimap<std::string, std::string> cab;
  String corpo;
  TResposta r;
  try {
    if (inter) {
      corpo = "grant_type=client_credentials&client_id=" + CodificaForm(c.ChaveDesenvolvedor) +
              "&client_secret=" + CodificaForm(c.ChaveAutenticacao) +
              "&scope=" + CodificaForm("boleto-cobranca.write boleto-cobranca.read");
      auto& cx = Cliente(u.Origem, ArquivoCertificado(e_, ".crt"), ArquivoCertificado(e_, ".key"));
      r = Executa(cx, "POST", u.Caminho, corpo, "application/x-www-form-urlencoded", cab);
    } else {
      cab.emplace("Authorization", c.ChaveAutenticacao);
      corpo = "grant_type=client_credentials&scope=" +
              CodificaForm(c.Escopo.empty() ? String("cobrancas.boletos-info cobrancas.boletos-requisicao") : c.Escopo);
      auto& cx = Cliente(u.Origem, c.Certificado, c.ChavePrivada);
      r = Executa(cx, "POST", u.Caminho, corpo, "application/x-www-form-urlencoded", cab);
    }
  } catch (const Exception& ex) {
    throw Exception("TokenBoleto " + ex.Message);
  }
  if (!r.Ok()) throw Exception("TokenBoleto Codigo: " + IntToStr(r.Status) + " Msg: " + r.Linha);
  const String token = TrataCampo(r.Corpo, "access_token");
  if (token.empty()) throw Exception("TokenBoleto Resposta do banco sem token de acesso.");
  tokens_[c.Banco] = token;
}

const String& TSessaoBanco::Token(const String& banco) const {
  static const String vazio;
  auto it = tokens_.find(banco);
  return it == tokens_.end() ? vazio : it->second;
}

TResposta TSessaoBanco::Envia(const TCredenciais& c, const char* metodo, const String& url, const String& corpo) {
  const bool inter = c.Banco == kBancoInter;
  const TUrl u = Divide(url);
  const String& token = Token(c.Banco);
  if (token.empty()) throw Exception("TokenBoleto Token de acesso do banco não obtido.");
  std::multimap<std::string, std::string> cab{{"Accept", "application/json"},
                                              {"Authorization", "Bearer " + token}};
  // Banco do Brasil takes the developer key in a header too: it stays out of addresses and logs.
  if (!inter && !c.ChaveDesenvolvedor.empty()) cab.emplace("X-Developer-Application-Key", c.ChaveDesenvolvedor);
  auto& cx = inter ? Cliente(u.Origem, ArquivoCertificado(e_, ".crt"), ArquivoCertificado(e_, ".key"))
                   : Cliente(u.Origem, c.Certificado, c.ChavePrivada);
  return Executa(cx, metodo, u.Caminho, corpo, "application/json; charset=utf-8", cab);
}

// ---------------------------------------------------------------- answer readers

String TrataCampo(const String& json, const String& membro, bool maiusculo, const String& padrao) {
  String t;
  try {
    auto v = nlohmann::json::parse(json, nullptr, false);
    const nlohmann::json* p = v.is_discarded() ? nullptr : &v;
    size_t ini = 0;
    while (p) {
      const size_t ponto = membro.find('.', ini);
      const String parte = membro.substr(ini, ponto == String::npos ? String::npos : ponto - ini);
      if (!p->is_object() || !p->contains(parte)) {
        p = nullptr;
        break;
      }
      p = &(*p)[parte];
      if (ponto == String::npos) break;
      ini = ponto + 1;
    }
    if (p && !p->is_null()) t = p->is_string() ? p->get<std::string>() : p->dump();
  } catch (const std::exception& e) {
    throw Exception("Não foi possivel encontrar o campo no JSON: " + membro + " Erro: " + e.what());
  }
  if (!t.empty() && t.front() == '"') t.erase(0, 1);
  if (!t.empty() && t.back() == '"') t.pop_back();
  if (UpperCase(t) == "NULL") t.clear();
  if (maiusculo) t = UpperCase(t);
  return t.empty() ? padrao : t;
}

double TrataCampoValor(const String& texto) {
  String t = Trim(texto);
  if (!t.empty() && t.back() == '.') t.pop_back();
  if (t.empty()) return 0;
  size_t i = 0;
  if (t[0] == '-' || t[0] == '+') ++i;
  bool digito = false, ponto = false;
  for (; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i]))) {
      digito = true;
    } else if (t[i] == '.' && !ponto) {
      ponto = true;
    } else {
      return 0;
    }
  }
  if (!digito) return 0;
  double v = 0;
  const char* a = t.data() + (t[0] == '+' ? 1 : 0);
  std::from_chars(a, t.data() + t.size(), v);
  return v;
}

String SeparaDigito(const String& texto) {
  for (char sep : {'-', '.', '/'})
    if (const size_t p = texto.find(sep); p != String::npos) return texto.substr(0, p);
  return texto;
}

}  // namespace bancoapi
