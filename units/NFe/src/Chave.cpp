#include "NFe/Chave.h"

namespace NFe {

namespace {

bool SoDigitos(const vcl::String& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

vcl::String Parte(const vcl::String& valor, size_t tamanho, const char* nome) {
  if (valor.empty() || valor.size() > tamanho || !SoDigitos(valor))
    throw vcl::Exception("NF-e: chave de acesso: " + vcl::String(nome) + " inválido (\"" + valor + "\")");
  return vcl::String(tamanho - valor.size(), '0') + valor;
}

}  // namespace

int DigitoChave(const vcl::String& digitos43) {
  if (digitos43.size() != 43 || !SoDigitos(digitos43))
    throw vcl::Exception("NF-e: chave de acesso sem 43 dígitos: \"" + digitos43 + "\"");
  int soma = 0, peso = 2;
  for (auto it = digitos43.rbegin(); it != digitos43.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

vcl::String MontaChave(const vcl::String& cUF, const vcl::String& aamm, const vcl::String& cnpj,
                       const vcl::String& modelo, const vcl::String& serie, const vcl::String& numero,
                       const vcl::String& tpEmis, const vcl::String& cNF) {
  const vcl::String c = Parte(cUF, 2, "cUF") + Parte(aamm, 4, "AAMM") + Parte(cnpj, 14, "CNPJ") +
                        Parte(modelo, 2, "mod") + Parte(serie, 3, "serie") + Parte(numero, 9, "nNF") +
                        Parte(tpEmis, 1, "tpEmis") + Parte(cNF, 8, "cNF");
  return c + char('0' + DigitoChave(c));
}

bool ChaveValida(const vcl::String& chave) {
  return chave.size() == 44 && SoDigitos(chave) && DigitoChave(chave.substr(0, 43)) == chave[43] - '0';
}

}  // namespace NFe
