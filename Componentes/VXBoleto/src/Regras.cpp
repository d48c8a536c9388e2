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
