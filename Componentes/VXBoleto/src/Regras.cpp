#include "Regras.h"

namespace vxboleto {

using namespace vcl;

String Digitos(const String& s) {
  String out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

int Modulo10(std::string_view digitos) {
  int soma = 0, peso = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    int p = (*it - '0') * peso;
    soma += p / 10 + p % 10;
    peso = peso == 2 ? 1 : 2;
  }
  return (10 - soma % 10) % 10;
}

namespace {
int Soma11(std::string_view digitos) {
  int soma = 0, peso = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  return soma;
}

String Zeros(const String& digitos, int largura, const char* oque) {
  if (Length(digitos) > largura) throw EBoleto(String(oque) + " " + digitos + " maior que " + IntToStr(largura) + " dígitos");
  return PadLeft(digitos, largura, '0');
}

String ComDigito(const String& numero, const String& digito) {
  return Trim(digito).empty() ? numero : numero + "-" + digito;
}
}  // namespace

int DigitoCodigoBarras(std::string_view digitos43) {
  int d = 11 - Soma11(digitos43) % 11;
  return d == 0 || d == 10 || d == 11 ? 1 : d;
}

char Modulo11(std::string_view digitos) {
  int d = 11 - Soma11(digitos) % 11;
  return d == 10 ? 'X' : d == 11 ? '0' : char('0' + d);
}

String FatorVencimento(TDateTime vencimento) {
  if (vencimento == 0) return "0000";
  int64_t dias = int64_t(vencimento) - int64_t(EncodeDate(1997, 10, 7));
  if (dias < 1000) throw EBoleto("Data de vencimento anterior a 03/07/2000");
  if (dias > 9999) dias = (dias - 1000) % 9000 + 1000;
  return PadLeft(IntToStr(dias), 4, '0');
}

String CodigoBarras(const String& banco, const String& fator, int64_t centavos, const String& campoLivre) {
  if (centavos < 0 || centavos > 9999999999LL) throw EBoleto("Valor do documento fora do limite do boleto");
  String sem = banco + "9" + fator + PadLeft(IntToStr(centavos), 10, '0') + campoLivre;
  if (sem.size() != 43 || Digitos(sem) != sem) throw EBoleto("Código de barras inválido: " + sem);
  return sem.substr(0, 4) + char('0' + DigitoCodigoBarras(sem)) + sem.substr(4);
}

String LinhaDigitavel(const String& c) {
  const String livre = c.substr(19, 25);
  auto campo = [](const String& d) {
    String x = d + char('0' + Modulo10(d));
    return x.substr(0, 5) + "." + x.substr(5);
  };
  return campo(c.substr(0, 4) + livre.substr(0, 5)) + " " + campo(livre.substr(5, 10)) + " " + campo(livre.substr(15, 10)) +
         " " + c.substr(4, 1) + " " + c.substr(5, 14);
}

CampoLivre CampoLivreBancoDoBrasil(const Conta& c, const String& nossoNumero) {
  const String convenio = Digitos(c.Convenio);
  String nn = Digitos(nossoNumero);
  const int n = Length(convenio);
  if (n != 4 && n != 6 && n != 7) throw EBoleto("Convênio do Banco do Brasil deve ter 4, 6 ou 7 dígitos: " + c.Convenio);
  const int largura = n == 7 ? 10 : n == 6 ? 5 : 7;
  if (Length(nn) > largura && nn.rfind(convenio, 0) == 0) nn = nn.substr(convenio.size());
  const String nossoCompleto = convenio + Zeros(nn, largura, "Nosso número");
  const String carteira = Zeros(Digitos(Copy(c.Carteira, 1, Pos("-", c.Carteira + "-") - 1)), 2, "Carteira");
  const String agencia = Zeros(Digitos(c.Agencia), 4, "Agência");
  CampoLivre r;
  if (n == 7) {
    r.Campo = "000000" + nossoCompleto + carteira;
    r.NossoNumero = nossoCompleto;
  } else {
    r.Campo = nossoCompleto + agencia + Zeros(Digitos(c.Conta), 8, "Conta") + carteira;
    r.NossoNumero = nossoCompleto + "-" + Modulo11(std::string_view(nossoCompleto));
  }
  r.AgenciaCodigo = ComDigito(agencia, c.DigitoAgencia) + " / " + ComDigito(Zeros(Digitos(c.Conta), 8, "Conta"), c.DigitoConta);
  return r;
}

CampoLivre CampoLivreInter(const Conta& c, const String& nossoNumero) {
  const String agencia = Zeros(Digitos(c.Agencia), 4, "Agência");
  const String carteira = Zeros(Digitos(c.Carteira), 3, "Carteira");
  const String operacao = Zeros(Digitos(c.Convenio), 7, "Código do beneficiário");
  const String nn = Zeros(Digitos(nossoNumero), 11, "Nosso número");
  CampoLivre r;
  r.Campo = agencia + carteira + operacao + nn;
  r.NossoNumero = nn.substr(0, 10) + "-" + nn.substr(10);
  r.AgenciaCodigo = agencia + " / " + operacao;
  return r;
}

}  // namespace vxboleto

namespace vxboleto {

using namespace vcl;

namespace {

String Z(const String& texto, int largura, const char* oque) { return Zeros(Digitos(texto), largura, oque); }

// Modulus 11 with weights 2 to 9: 11 minus the remainder, above 9 giving 0 (Caixa, Sicredi).
char Mod11Zero(std::string_view d) {
  const int x = 11 - Soma11(d) % 11;
  return char('0' + (x > 9 ? 0 : x));
}

// The wallet as typed ("17-019" is wallet 17, variation 019).
String CarteiraDe(const String& carteira) { return Digitos(Copy(carteira, 1, Pos("-", carteira + "-") - 1)); }

}  // namespace

CampoLivre CampoLivreSantander(const Conta& c, const String& nossoNumero) {
  const String codigo = Z(c.Convenio, 7, "Código do beneficiário");
  String nn = Digitos(nossoNumero);
  if (Length(nn) == 13) nn = nn.substr(0, 12);  // printed with its digit
  nn = Zeros(nn, 12, "Nosso número");
  const int r = Soma11(nn) % 11;
  const char dv = r <= 1 ? '0' : char('0' + (11 - r) % 10);
  const String carteira = Zeros(CarteiraDe(c.Carteira), 3, "Carteira");
  CampoLivre out;
  out.Campo = "9" + codigo + nn + dv + "0" + carteira;
  out.NossoNumero = nn + "-" + dv;
  out.AgenciaCodigo = ComDigito(Z(c.Agencia, 4, "Agência"), c.DigitoAgencia) + " / " + codigo;
  return out;
}

CampoLivre CampoLivreCaixa(const Conta& c, const String& nossoNumero) {
  const String codigo = Z(c.Convenio, 6, "Código do beneficiário");
  String nn = Digitos(nossoNumero);
  if (Length(nn) != 17) nn = "14" + Zeros(nn, 15, "Nosso número");
  String campo = codigo + Mod11Zero(codigo) + nn.substr(2, 3) + nn.substr(0, 1) + nn.substr(5, 3) + nn.substr(1, 1) +
                 nn.substr(8, 9);
  campo += Mod11Zero(campo);
  CampoLivre out;
  out.Campo = campo;
  out.NossoNumero = nn + "-" + Mod11Zero(nn);
  out.AgenciaCodigo = Z(c.Agencia, 4, "Agência") + " / " + codigo + "-" + Mod11Zero(codigo);
  return out;
}

CampoLivre CampoLivreBradesco(const Conta& c, const String& nossoNumero) {
  const String agencia = Z(c.Agencia, 4, "Agência");
  const String carteira = Zeros(CarteiraDe(c.Carteira), 2, "Carteira");
  const String nn = Z(nossoNumero, 11, "Nosso número");
  const String conta = Z(c.Conta, 7, "Conta");
  int soma = 0, peso = 2;
  const String base = carteira + nn;
  for (auto it = base.rbegin(); it != base.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 7 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  const String dv = r == 0 ? "0" : r == 1 ? "P" : IntToStr(11 - r);
  CampoLivre out;
  out.Campo = agencia + carteira + nn + conta + "0";
  out.NossoNumero = carteira + "/" + nn + "-" + dv;
  out.AgenciaCodigo = ComDigito(agencia, c.DigitoAgencia) + " / " + ComDigito(conta, c.DigitoConta);
  return out;
}

CampoLivre CampoLivreItau(const Conta& c, const String& nossoNumero) {
  const String agencia = Z(c.Agencia, 4, "Agência");
  const String conta = Z(c.Conta, 5, "Conta");
  const String carteira = Zeros(CarteiraDe(c.Carteira), 3, "Carteira");
  String nn = Digitos(nossoNumero);
  if (Length(nn) == 9) nn = nn.substr(0, 8);  // printed with its digit
  nn = Zeros(nn, 8, "Nosso número");
  // These wallets leave branch and account out of the number's digit.
  static const char* const semConta[] = {"126", "131", "146", "150", "168"};
  bool curta = false;
  for (const char* s : semConta) curta = curta || carteira == s;
  const int dacNosso = Modulo10(std::string_view(curta ? carteira + nn : agencia + conta + carteira + nn));
  const int dacConta = Modulo10(std::string_view(agencia + conta));
  CampoLivre out;
  out.Campo = carteira + nn + char('0' + dacNosso) + agencia + conta + char('0' + dacConta) + "000";
  out.NossoNumero = carteira + "/" + nn + "-" + char('0' + dacNosso);
  out.AgenciaCodigo = agencia + " / " + conta + "-" + char('0' + dacConta);
  return out;
}

CampoLivre CampoLivreSicredi(const Conta& c, const String& nossoNumero, int ano, bool comValor) {
  const String cooperativa = Z(c.Agencia, 4, "Cooperativa");
  const String codigo = Digitos(c.Convenio);
  if (Length(codigo) != 7) throw EBoleto("Código do beneficiário do Sicredi deve ter 7 dígitos (posto e código): " + c.Convenio);
  String nn = Digitos(nossoNumero);
  if (Length(nn) == 9) nn = nn.substr(0, 8);  // printed with its digit
  else if (Length(nn) <= 5) nn = PadLeft(IntToStr(ano % 100), 2, '0') + "2" + PadLeft(nn, 5, '0');
  else nn = Zeros(nn, 8, "Nosso número");
  const char dv = Mod11Zero(std::string_view(cooperativa + codigo + nn));
  String campo = "11" + nn + dv + cooperativa + codigo + (comValor ? "1" : "0") + "0";
  const int r = Soma11(campo) % 11;
  campo += r <= 1 ? '0' : char('0' + 11 - r);
  CampoLivre out;
  out.Campo = campo;
  out.NossoNumero = nn.substr(0, 2) + "/" + nn.substr(2) + "-" + dv;
  out.AgenciaCodigo = cooperativa + "." + codigo.substr(0, 2) + "." + codigo.substr(2);
  return out;
}

CampoLivre CampoLivreSicoob(const Conta& c, const String& nossoNumero) {
  const String cooperativa = Z(c.Agencia, 4, "Cooperativa");
  const String cliente = Z(c.Convenio, 7, "Código do beneficiário");
  const String modalidade = Zeros(Trim(c.Modalidade).empty() ? String("01") : Digitos(c.Modalidade), 2, "Modalidade");
  String carteira = CarteiraDe(c.Carteira);
  carteira = Zeros(carteira.empty() ? String("1") : carteira, 1, "Carteira");
  String nn = Digitos(nossoNumero);
  if (Length(nn) == 8) nn = nn.substr(0, 7);  // printed with its digit
  nn = Zeros(nn, 7, "Nosso número");
  const String base = cooperativa + PadLeft(cliente, 10, '0') + nn;
  static const int pesos[] = {3, 1, 9, 7};
  int soma = 0;
  for (size_t i = 0; i < base.size(); ++i) soma += (base[i] - '0') * pesos[i % 4];
  const int r = soma % 11;
  const char dv = r <= 1 ? '0' : char('0' + 11 - r);
  CampoLivre out;
  out.Campo = carteira + cooperativa + modalidade + cliente + nn + dv + "001";
  out.NossoNumero = nn + "-" + dv;
  out.AgenciaCodigo = cooperativa + " / " + cliente;
  return out;
}

bool BancoAtendido(const String& banco) {
  const String b = PadLeft(Digitos(banco), 3, '0');
  for (const char* s : {"001", "033", "077", "104", "237", "341", "748", "756"})
    if (b == s) return true;
  return false;
}

String NomeBanco(const String& banco) {
  const String b = PadLeft(Digitos(banco), 3, '0');
  if (b == "001") return "Banco do Brasil S.A.";
  if (b == "033") return "Banco Santander (Brasil) S.A.";
  if (b == "077") return "Banco Inter S.A.";
  if (b == "104") return "Caixa Econômica Federal";
  if (b == "237") return "Banco Bradesco S.A.";
  if (b == "341") return "Itaú Unibanco S.A.";
  if (b == "748") return "Banco Cooperativo Sicredi S.A.";
  if (b == "756") return "Banco Cooperativo Sicoob S.A.";
  throw EBoleto("Banco " + banco + " não atendido pela biblioteca de boletos");
}

CampoLivre CampoLivreBanco(const String& banco, const Conta& c, const String& nossoNumero, int ano, bool comValor) {
  const String b = PadLeft(Digitos(banco), 3, '0');
  NomeBanco(b);
  if (b == "001") return CampoLivreBancoDoBrasil(c, nossoNumero);
  if (b == "033") return CampoLivreSantander(c, nossoNumero);
  if (b == "077") return CampoLivreInter(c, nossoNumero);
  if (b == "104") return CampoLivreCaixa(c, nossoNumero);
  if (b == "237") return CampoLivreBradesco(c, nossoNumero);
  if (b == "341") return CampoLivreItau(c, nossoNumero);
  if (b == "748") return CampoLivreSicredi(c, nossoNumero, ano, comValor);
  return CampoLivreSicoob(c, nossoNumero);
}

}  // namespace vxboleto
