#include "Funcoes/Documentos.h"

#include <initializer_list>
#include <vector>

namespace Funcoes {

namespace {

// A character that is no digit where a digit is read: the number is invalid.
struct NotADigit {};

// Digit at 1-based position pos of w.
int Dig(const String& w, int pos) {
  if (pos < 1 || size_t(pos) > w.size()) throw NotADigit{};
  char c = w[size_t(pos - 1)];
  if (c < '0' || c > '9') throw NotADigit{};
  return c - '0';
}

// Sum of the digits at the given positions times the weights.
int Soma(const String& w, std::initializer_list<int> positions, std::initializer_list<int> weights) {
  int s = 0;
  auto p = positions.begin();
  for (int weight : weights) s += Dig(w, *p++) * weight;
  return s;
}

// Sum of the digits 1..n of w with the given weights, first weight on digit 1.
int SomaDe(const String& w, std::initializer_list<int> weights) {
  int s = 0, pos = 1;
  for (int weight : weights) s += Dig(w, pos++) * weight;
  return s;
}

int RegraA(int soma) {
  int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

int RegraB(int soma) {
  int d = 11 - soma % 11;
  return d > 9 ? d - 10 : d;
}

String Ch(int d) { return String(1, char('0' + d)); }

// N followed by zeros, cut to len.
String Trabalho(const String& n, size_t len) {
  String w = vcl::Trim(n);
  if (w.size() < len) w.append(len - w.size(), '0');
  return w.substr(0, len);
}

String Somente(const String& texto, const char* permitidos) {
  String out;
  for (char c : texto)
    if (String(permitidos).find(c) != String::npos) out += c;
  return out;
}

bool Nove82(const String& n) {  // 9 digits, weights 9..2 over digits 1-8, Rule A
  String w = Trabalho(n, 9);
  return w.substr(0, 8) + Ch(RegraA(SomaDe(w, {9, 8, 7, 6, 5, 4, 3, 2}))) == n;
}

bool Inscricao(const String& n, const String& uf) {
  auto comeca = [&](std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
      if (n.compare(0, 2, p) == 0) return true;
    return false;
  };

  // The rural-producer mark is only valid first in a registration of São Paulo.
  size_t marca = n.find('P', uf == "SP" ? 1 : 0);
  if (marca != String::npos) return false;

  if (uf == "AC") {
    if (n.size() != 13) return false;
    String w = Trabalho(n, 13);
    int d12 = RegraA(SomaDe(w, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    int d13 = RegraA(SomaDe(w, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d12 == Dig(w, 12) && d13 == Dig(w, 13);
  }
  if (uf == "AL" || uf == "RN") {
    if (!comeca({uf == "AL" ? "24" : "20"})) return false;
    // RN also issues a 10-digit form: weights 10..2 over digits 1-9.
    const size_t tam = uf == "RN" && n.size() == 10 ? 10 : 9;
    String w = Trabalho(n, tam);
    int s = tam == 10 ? SomaDe(w, {10, 9, 8, 7, 6, 5, 4, 3, 2}) : SomaDe(w, {9, 8, 7, 6, 5, 4, 3, 2});
    int d = s * 10 % 11;
    if (d == 10) d = 0;
    return w.substr(0, tam - 1) + Ch(d) == n;
  }
  if (uf == "AM") {
    String w = Trabalho(n, 9);
    int s = SomaDe(w, {9, 8, 7, 6, 5, 4, 3, 2});
    int d = s < 11 ? (11 - s) % 10 : RegraA(s % 11);
    return w.substr(0, 8) + Ch(d) == n;
  }
  if (uf == "AP") {
    if (!comeca({"03"})) return false;
    String w = Trabalho(n, 9);
    int s = SomaDe(w, {9, 8, 7, 6, 5, 4, 3, 2});
    long num = std::stol(w.substr(0, 8));
    int p = 0, dd = 0;
    if (num >= 3000001 && num <= 3017000) {
      p = 5;
      dd = 0;
    } else if (num > 3017000 && num <= 3019022) {
      p = 9;
      dd = 1;
    }
    int d = 11 - (p + s) % 11;
    if (d == 10) d = 0;
    else if (d == 11) d = dd;
    return w.substr(0, 8) + Ch(d) == n;
  }
  if (uf == "BA") {
    // 8 digits (6 + 2 check digits), or 9 (7 + 2) where the second digit picks the modulus.
    const size_t base = n.size() == 9 ? 7 : 6;
    String w = Trabalho(n, base + 2);
    bool m10 = String("0123458").find(w[base == 7 ? 1 : 0]) != String::npos;
    auto regra = [&](int s) { return m10 ? (s % 10 == 0 ? 0 : 10 - s % 10) : RegraA(s); };
    // Weights from base + 1 (second check digit) or base + 2 (first) down to 2.
    auto soma = [&](const String& t, int maior) {
      int r = 0;
      for (int pos = 1; pos <= int(t.size()); ++pos) r += Dig(t, pos) * (maior - pos + 1);
      return r;
    };
    int segundo = regra(soma(w.substr(0, base), int(base) + 1));
    int primeiro = regra(soma(w.substr(0, base) + Ch(segundo), int(base) + 2));
    return w.substr(0, base) + Ch(primeiro) + Ch(segundo) == n;
  }
  if (uf == "CE" || uf == "ES" || uf == "PB" || uf == "PI" || uf == "SC" || uf == "SE") return Nove82(n);
  if (uf == "MA") return comeca({"12"}) && Nove82(n);
  if (uf == "MS") return comeca({"28"}) && Nove82(n);
  if (uf == "PA") return comeca({"15"}) && Nove82(n);
  if (uf == "DF") {
    if (!comeca({"07"})) return false;
    String w = Trabalho(n, 13);
    int d1 = RegraA(SomaDe(w, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    String w2 = w.substr(0, 11) + Ch(d1);
    int d2 = RegraA(SomaDe(w2, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return w2 + Ch(d2) == n;
  }
  if (uf == "GO") {
    if (!comeca({"10", "11", "15"})) return false;
    String w = Trabalho(n, 9);
    int r = SomaDe(w, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int d;
    if (r == 0) {
      d = 0;
    } else if (r == 1) {
      long num = std::stol(w.substr(0, 8));
      d = (num >= 10103105 && num < 10119998) ? 1 : 0;
    } else {
      d = 11 - r;
    }
    return w.substr(0, 8) + Ch(d) == n;
  }
  if (uf == "MT") {
    String m = n.size() < 10 ? String(10 - n.size(), '0') + n : n;
    String w = Trabalho(m, 9);
    return w + Ch(RegraA(SomaDe(w, {2, 9, 8, 7, 6, 5, 4, 3, 2}))) == m;
  }
  if (uf == "MG") {
    String w = Trabalho(n, 13);
    String a = w.substr(0, 3) + "0" + w.substr(3, 8);
    int s = 0;
    for (int i = 1; i <= 12; ++i) {
      int p = Dig(a, i) * (i % 2 == 1 ? 1 : 2);
      s += p > 9 ? p / 10 + p % 10 : p;
    }
    int d1 = (s + 9) / 10 * 10 - s;
    String w2 = w.substr(0, 11) + Ch(d1);
    int d2 = RegraA(SomaDe(w2, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return w2 + Ch(d2) == n;
  }
  if (uf == "PE") {
    String w = Trabalho(n, 14);
    if (w.substr(0, 13) + Ch(RegraB(SomaDe(w, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}))) == n) return true;
    w = Trabalho(n, 9);
    int d1 = RegraA(SomaDe(w, {8, 7, 6, 5, 4, 3, 2}));
    String w2 = w.substr(0, 7) + Ch(d1);
    int d2 = RegraA(SomaDe(w2, {9, 8, 7, 6, 5, 4, 3, 2}));
    return w2 + Ch(d2) == n;
  }
  if (uf == "PR") {
    String w = Trabalho(n, 10);
    int d1 = RegraA(SomaDe(w, {3, 2, 7, 6, 5, 4, 3, 2}));
    String w2 = w.substr(0, 8) + Ch(d1);
    int d2 = RegraA(SomaDe(w2, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
    return w2 + Ch(d2) == n;
  }
  if (uf == "RJ") {
    String w = Trabalho(n, 8);
    return w.substr(0, 7) + Ch(RegraA(SomaDe(w, {2, 7, 6, 5, 4, 3, 2}))) == n;
  }
  if (uf == "RO") {
    String w = Trabalho(n, 9);
    if (w.substr(0, 8) + Ch(RegraB(Soma(w, {4, 5, 6, 7, 8}, {6, 5, 4, 3, 2}))) == n) return true;
    w = Trabalho(n, 14);
    return w.substr(0, 13) + Ch(RegraB(SomaDe(w, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}))) == n;
  }
  if (uf == "RR") {
    if (!comeca({"24"})) return false;
    String w = Trabalho(n, 9);
    return w.substr(0, 8) + Ch(SomaDe(w, {1, 2, 3, 4, 5, 6, 7, 8}) % 9) == n;
  }
  if (uf == "RS") {
    String w = Trabalho(n, 10);
    int regiao = Dig(w, 1) * 100 + Dig(w, 2) * 10 + Dig(w, 3);
    if (regiao < 1 || regiao > 467) return false;
    return w.substr(0, 9) + Ch(RegraA(SomaDe(w, {2, 9, 8, 7, 6, 5, 4, 3, 2}))) == n;
  }
  if (uf == "SP") {
    if (!n.empty() && n[0] == 'P') {
      String w = Trabalho(n, 13);
      int d = Soma(w, {2, 3, 4, 5, 6, 7, 8, 9}, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
      return w.substr(0, 9) + Ch(d) + w.substr(10, 3) == n;
    }
    String w = Trabalho(n, 12);
    int d1 = SomaDe(w, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
    int d2 = SomaDe(w, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
    return w.substr(0, 8) + Ch(d1) + w.substr(9, 2) + Ch(d2) == n;
  }
  if (uf == "TO") {
    String w = Trabalho(n, 11);
    String tipo = w.substr(2, 2);
    if (tipo == "01" || tipo == "02" || tipo == "03" || tipo == "99") {
      int d = RegraA(Soma(w, {1, 2, 5, 6, 7, 8, 9, 10}, {9, 8, 7, 6, 5, 4, 3, 2}));
      return w.substr(0, 10) + Ch(d) == n;
    }
    return Nove82(n);
  }
  return false;
}

// Modulo-11 digit with weights 2..7 from the right.
int Mod11(const String& digitos) {
  int s = 0, peso = 2;
  for (size_t i = digitos.size(); i-- > 0;) {
    char c = digitos[i];
    if (c < '0' || c > '9') vcl::StrToInt(String(1, c));  // raises the conversion error
    s += (c - '0') * peso;
    peso = peso == 7 ? 2 : peso + 1;
  }
  return 11 - s % 11;
}

bool NumeroComDigitos(const String& texto, const char* mascaraVazia, size_t tamanho,
                      std::initializer_list<int> pesos1, std::initializer_list<int> pesos2) {
  if (texto.empty() || texto == mascaraVazia) return false;
  String c = LimpaCpfCnpj(texto);
  if (c == String(tamanho, '0')) return false;
  try {
    String base = c.substr(0, tamanho - 2);
    if (base.size() != tamanho - 2) return false;
    int d1 = RegraA(SomaDe(base, pesos1));
    String com1 = base + Ch(d1);
    int d2 = RegraA(SomaDe(com1, pesos2));
    return com1 + Ch(d2) == c;
  } catch (const NotADigit&) {
    return false;
  }
}

}  // namespace

String LimpaCpfCnpj(const String& texto) { return Somente(texto, "1234567890ISENTO"); }

bool VerCpf(const String& texto) {
  return NumeroComDigitos(texto, "   .   .   -  ", 11, {10, 9, 8, 7, 6, 5, 4, 3, 2},
                          {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool VerCgc(const String& texto) {
  return NumeroComDigitos(texto, "  .   .   /    -", 14, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                          {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool ValidaInscricao(const String& inscricao, const String& uf) {
  if (vcl::Trim(inscricao) == "ISENTO") return true;
  String n = Somente(inscricao, "0123456789P");
  try {
    return Inscricao(n, uf);
  } catch (const NotADigit&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

String CalcDig(const String& digitos, bool P) {
  int d = Mod11(digitos);
  if (d == 10) return digitos + (P ? "P" : "0");
  if (d == 11) return digitos + "0";  // a check digit is one character
  return digitos + Ch(d);
}

bool Digito(const String& texto) {
  if (texto.empty()) return false;
  String base = texto.substr(0, texto.size() - 1);
  int d = Mod11(base);
  if (d >= 10) d = 0;
  return base + Ch(d) == texto;
}

}  // namespace Funcoes
