#include "Cmc7.h"

namespace tesouraria {

int Modulo10Cmc7(const vcl::String& digitos) {
  int soma = 0, peso = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    const int p = (*it - '0') * peso;
    soma += p / 10 + p % 10;
    peso = peso == 2 ? 1 : 2;
  }
  return (10 - soma % 10) % 10;
}

bool LeCmc7(const vcl::String& linha, TLinhaCmc7& r) {
  if (linha.size() != 34) return false;
  // Positions (from 1) of the separators; every other character is a digit.
  for (size_t i = 0; i < linha.size(); ++i) {
    const bool separador = i == 0 || i == 9 || i == 20 || i == 33;
    const bool digito = linha[i] >= '0' && linha[i] <= '9';
    if (separador == digito) return false;
  }
  const vcl::String campo1 = linha.substr(1, 8), campo2 = linha.substr(10, 10), campo3 = linha.substr(21, 12);
  if (Modulo10Cmc7(campo2) != campo1[7] - '0') return false;
  if (Modulo10Cmc7(campo1.substr(0, 7)) != campo3[0] - '0') return false;
  if (Modulo10Cmc7(campo3.substr(1, 10)) != campo3[11] - '0') return false;
  r.banco = linha.substr(1, 3);
  r.agencia = linha.substr(4, 4);
  r.numero = linha.substr(13, 6);
  r.conta = linha.substr(25, 6);
  return true;
}

}  // namespace tesouraria
