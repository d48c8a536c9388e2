// The collection web interfaces of Banco do Brasil ("001") and Banco Inter ("077"): one HTTPS client
// per bank address and client certificate (TLS 1.2, the server's certificate checked, no redirects
// followed), the OAuth2 client-credentials token of each bank (kept per bank, so a token only ever
// travels to the bank that issued it) and the readers of the banks' JSON answers.
#pragma once

#include <map>
#include <memory>

#include "vcl/sysutils.h"

namespace bancoapi {

using vcl::String;

inline constexpr const char* kBancoBrasil = "001";
inline constexpr const char* kBancoInter = "077";

// Addresses of the banks' interfaces: settings of VX.INI, section "Servicos" (BB_COBRANCA, BB_TOKEN,
// INTER_COBRANCA, INTER_TOKEN; BANCOS_CA: trusted certificates, empty = the system's store;
// CERTIFICADOS: folder of the client certificates, default "Certificado" in the installation folder).
struct TEnderecos {
  String BBCobranca;     // base address; the paths "/cobrancas/v2/boletos..." are appended
  String BBToken;        // ".../oauth/token"
  String InterCobranca;  // ".../cobranca/v2/boletos"
  String InterToken;     // ".../oauth/v2/token"
  String BBPagamentos;   // ".../pagamentos-lote/v1" (BB_PAGAMENTOS)
  String CAFile;
  String PastaCertificados;
  int TempoLimite = 30;  // seconds
};
TEnderecos EnderecosConfigurados();

// What a wallet gives a bank request. The secrets are never logged nor shown.
struct TCredenciais {
  String Banco;
  String ChaveAutenticacao;   // CHAVE_AUT
  String ChaveDesenvolvedor;  // CHAVE_APL
  // Banco do Brasil's batch payments: their own token scope and the company's client certificate.
  String Escopo;
  String Certificado, ChavePrivada;
};
// The wallet's credentials: a settings file "bancos.ini" in the per-user settings folder, readable
// by its owner only (mode 0600), section "<conta>-<carteira>", keys CHAVE_AUT and CHAVE_APL, takes
// precedence; otherwise the wallet's columns. Raises when the file is open to other users.
TCredenciais CredenciaisCarteira(const String& banco, const String& conta, const String& carteira);

// The client certificate of Banco Inter for the current company: "certificado" + the company's
// table suffix + ".crt" / ".key" in the certificates folder.
String ArquivoCertificado(const TEnderecos& e, const char* extensao);

struct TResposta {
  int Status = 0;
  String Linha;  // reason phrase
  String Corpo;
  bool Ok() const { return Status == 200 || Status == 201; }
  // A status the client raises as an error (4xx, 5xx).
  bool Erro() const { return Status >= 400; }
};

// One screen's (or run's) connections and tokens.
class TSessaoBanco {
public:
  explicit TSessaoBanco(TEnderecos e);
  ~TSessaoBanco();
  TSessaoBanco(const TSessaoBanco&) = delete;
  TSessaoBanco& operator=(const TSessaoBanco&) = delete;

  const TEnderecos& Enderecos() const { return e_; }
  // Requests the token of the credentials' bank. Raises "TokenBoleto " + the reason when the
  // request fails or the answer holds no token; the previous token is then dropped.
  void PedeToken(const TCredenciais& c);
  const String& Token(const String& banco) const;
  // A JSON request with "Bearer" + the bank's token. url is absolute. Raises vcl::Exception on a
  // transport failure (no HTTP answer).
  TResposta Envia(const TCredenciais& c, const char* metodo, const String& url, const String& corpo = "");
  // Number of token requests made (tests).
  int PedidosToken() const { return pedidosToken_; }

private:
  struct Conexao;
  Conexao& Cliente(const String& origem, const String& cert, const String& chave);
  TResposta Executa(Conexao& cx, const char* metodo, const String& caminho, const String& corpo,
                    const String& tipo, const std::multimap<std::string, std::string>& cab);

  TEnderecos e_;
  std::map<String, std::unique_ptr<Conexao>> conexoes_;
  std::map<String, String> tokens_;
  int pedidosToken_ = 0;
};

// One member of a JSON answer ("a.b" looks into objects): a missing member, a null or the text
// "NULL" give the default; a string loses its quotes; other values are written as JSON.
String TrataCampo(const String& json, const String& membro, bool maiusculo = false, const String& padrao = "");
// An amount of an answer: the first point is the decimal separator; not a number = 0.
double TrataCampoValor(const String& texto);
// An agency or account without its check digit: before "-", else ".", else "/".
String SeparaDigito(const String& texto);

}  // namespace bancoapi
