#include "apurix/efd_validacao.h"

#include <algorithm>
#include <string>

namespace apurix {

namespace {
std::string Digitos(std::string_view s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}
bool SoPontuacao(std::string_view s) {
  for (char c : s)
    if (!(c >= '0' && c <= '9') && c != '.' && c != '/' && c != '-' && c != ' ') return false;
  return true;
}
int Soma(const std::string& d, std::initializer_list<int> pesos, size_t inicio = 0) {
  int s = 0;
  size_t i = inicio;
  for (int p : pesos) s += (d[i++] - '0') * p;
  return s;
}
int Dig(const std::string& d, size_t i) { return d[i] - '0'; }
// 11 - remainder, with 10 and 11 giving 0.
int Mod11a(int soma) {
  int dv = 11 - soma % 11;
  return dv >= 10 ? 0 : dv;
}
// Remainder 0 or 1 gives 0, else 11 - remainder.
int Mod11b(int soma) {
  int r = soma % 11;
  return r <= 1 ? 0 : 11 - r;
}
bool Repetido(const std::string& d) { return std::all_of(d.begin(), d.end(), [&](char c) { return c == d[0]; }); }
}  // namespace

bool EfdCNPJValido(std::string_view cnpj) {
  if (cnpj.empty()) return true;
  if (!SoPontuacao(cnpj)) return false;
  std::string d = Digitos(cnpj);
  if (d.size() != 14 || Repetido(d)) return false;
  int d1 = Mod11b(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  int d2 = Mod11b(Soma(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  return Dig(d, 12) == d1 && Dig(d, 13) == d2;
}

bool EfdCPFValido(std::string_view cpf) {
  if (cpf.empty()) return true;
  if (!SoPontuacao(cpf)) return false;
  std::string d = Digitos(cpf);
  if (d.size() != 11 || Repetido(d)) return false;
  int d1 = Mod11b(Soma(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
  int d2 = Mod11b(Soma(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  return Dig(d, 9) == d1 && Dig(d, 10) == d2;
}

namespace {
struct Uf {
  const char* sigla;
  int ibge;
  // postal-code ranges, five-digit prefixes
  int cep[2][2];
};
constexpr Uf kUfs[] = {
    {"AC", 12, {{69900, 69999}, {0, -1}}}, {"AL", 27, {{57000, 57999}, {0, -1}}},
    {"AP", 16, {{68900, 68999}, {0, -1}}}, {"AM", 13, {{69000, 69299}, {69400, 69899}}},
    {"BA", 29, {{40000, 48999}, {0, -1}}}, {"CE", 23, {{60000, 63999}, {0, -1}}},
    {"DF", 53, {{70000, 72799}, {73000, 73699}}}, {"ES", 32, {{29000, 29999}, {0, -1}}},
    {"GO", 52, {{72800, 72999}, {73700, 76799}}}, {"MA", 21, {{65000, 65999}, {0, -1}}},
    {"MT", 51, {{78000, 78899}, {0, -1}}}, {"MS", 50, {{79000, 79999}, {0, -1}}},
    {"MG", 31, {{30000, 39999}, {0, -1}}}, {"PA", 15, {{66000, 68899}, {0, -1}}},
    {"PB", 25, {{58000, 58999}, {0, -1}}}, {"PR", 41, {{80000, 87999}, {0, -1}}},
    {"PE", 26, {{50000, 56999}, {0, -1}}}, {"PI", 22, {{64000, 64999}, {0, -1}}},
    {"RJ", 33, {{20000, 28999}, {0, -1}}}, {"RN", 24, {{59000, 59999}, {0, -1}}},
    {"RS", 43, {{90000, 99999}, {0, -1}}}, {"RO", 11, {{76800, 76999}, {0, -1}}},
    {"RR", 14, {{69300, 69399}, {0, -1}}}, {"SC", 42, {{88000, 89999}, {0, -1}}},
    {"SP", 35, {{1000, 19999}, {0, -1}}}, {"SE", 28, {{49000, 49999}, {0, -1}}},
    {"TO", 17, {{77000, 77999}, {0, -1}}},
};
const Uf* AchaUf(std::string_view uf) {
  for (const auto& u : kUfs)
    if (uf == u.sigla) return &u;
  return nullptr;
}
// Real municipality codes whose last digit does not follow the national check-digit rule.
constexpr int64_t kMunicipiosForaDaRegra[] = {2201919, 2201988, 2202251, 2611533, 3117836,
                                              3152131, 4305871, 5203939, 5203962};
}  // namespace

bool EfdUFValida(std::string_view uf) { return AchaUf(uf) != nullptr; }

bool EfdCEPValido(std::string_view cep, std::string_view uf) {
  const Uf* u = AchaUf(uf);
  if (!u) return false;
  for (char c : cep)
    if (!(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
  std::string d = Digitos(cep);
  if (d.size() != 8) return false;
  int p = std::stoi(d.substr(0, 5));
  for (const auto& f : u->cep)
    if (p >= f[0] && p <= f[1]) return true;
  return false;
}

bool EfdCodMunicipioValido(int64_t codigo) {
  if (codigo < 1000000 || codigo > 9999999) return false;
  int uf = int(codigo / 100000);
  bool ufOk = false;
  for (const auto& u : kUfs) ufOk |= u.ibge == uf;
  if (!ufOk) return false;
  for (int64_t c : kMunicipiosForaDaRegra)
    if (c == codigo) return true;
  std::string d = std::to_string(codigo);
  int soma = 0;
  for (int i = 0; i < 6; ++i) {
    int p = (d[size_t(i)] - '0') * (i % 2 == 0 ? 1 : 2);
    soma += p / 10 + p % 10;
  }
  int dv = (10 - soma % 10) % 10;
  return dv == d[6] - '0';
}

bool EfdGeneroValido(std::string_view codGen) {
  return codGen.size() == 2 && codGen[0] >= '0' && codGen[0] <= '9' && codGen[1] >= '0' && codGen[1] <= '9';
}

// ------------------------------------------------------------------ state registration
namespace {
bool IeSP(std::string_view ie) {
  std::string s(ie);
  if (!s.empty() && (s[0] == 'P' || s[0] == 'p')) {
    std::string d = Digitos(s.substr(1));
    if (d.size() != 12) return false;
    int dv = Soma(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
    return Dig(d, 8) == dv;
  }
  std::string d = Digitos(s);
  if (d.size() != 12) return false;
  int d1 = Soma(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
  int d2 = Soma(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
  return Dig(d, 8) == d1 && Dig(d, 11) == d2;
}

bool IeMG(const std::string& d) {
  if (d.size() != 13) return false;
  std::string b = d.substr(0, 3) + "0" + d.substr(3, 8);
  int soma = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    int p = (b[i] - '0') * (i % 2 == 0 ? 1 : 2);
    soma += p / 10 + p % 10;
  }
  int d1 = (10 - soma % 10) % 10;
  if (Dig(d, 11) != d1) return false;
  return Dig(d, 12) == Mod11b(Soma(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool IeBA(const std::string& d) {
  if (d.size() != 8 && d.size() != 9) return false;
  int teste = d.size() == 8 ? Dig(d, 0) : Dig(d, 1);
  bool m10 = teste <= 5 || teste == 8;
  auto calc = [&](int soma) {
    if (m10) {
      int dv = 10 - soma % 10;
      return dv == 10 ? 0 : dv;
    }
    return Mod11b(soma);
  };
  size_t n = d.size() - 2;  // digits before the two check digits
  int s2 = 0;
  for (size_t i = 0; i < n; ++i) s2 += Dig(d, i) * int(n + 1 - i);
  int dv2 = calc(s2);
  if (Dig(d, n + 1) != dv2) return false;
  int s1 = 0;
  for (size_t i = 0; i < n; ++i) s1 += Dig(d, i) * int(n + 2 - i);
  s1 += dv2 * 2;
  return Dig(d, n) == calc(s1);
}

bool IePadrao9(const std::string& d, int (*regra)(int)) {
  return d.size() == 9 && Dig(d, 8) == regra(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
}
int RegraES(int soma) {
  int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}
int RegraMS(int soma) {
  int r = soma % 11;
  if (r == 0) return 0;
  int t = 11 - r;
  return t > 9 ? 0 : t;
}
int RegraAM(int soma) {
  if (soma < 11) return 11 - soma;
  return Mod11b(soma);
}
}  // namespace

bool EfdIEValida(std::string_view ie, std::string_view uf) {
  std::string t;
  for (char c : ie)
    if (c != ' ') t += c;
  if (t.empty()) return true;
  std::string up = t;
  for (char& c : up) c = char(std::toupper((unsigned char)c));
  if (up == "ISENTO") return EfdUFValida(uf);
  if (uf == "SP") return IeSP(t);
  if (!SoPontuacao(t)) return false;
  std::string d = Digitos(t);
  if (uf == "AC") {
    return d.size() == 13 && d.compare(0, 2, "01") == 0 &&
           Dig(d, 11) == Mod11a(Soma(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           Dig(d, 12) == Mod11a(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  }
  if (uf == "DF") {
    return d.size() == 13 && d.compare(0, 2, "07") == 0 &&
           Dig(d, 11) == Mod11a(Soma(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           Dig(d, 12) == Mod11a(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  }
  if (uf == "AL") {
    if (d.size() != 9 || d.compare(0, 2, "24") != 0) return false;
    if (std::string_view("03578").find(d[2]) == std::string_view::npos) return false;
    int dv = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}) * 10 % 11;
    return Dig(d, 8) == (dv == 10 ? 0 : dv);
  }
  if (uf == "AP") {
    if (d.size() != 9 || d.compare(0, 2, "03") != 0) return false;
    long n = std::stol(d.substr(0, 8));
    int p = 0, dd = 0;
    if (n >= 3000001 && n <= 3017000) { p = 5; dd = 0; }
    else if (n >= 3017001 && n <= 3019022) { p = 9; dd = 1; }
    int dv = 11 - (p + Soma(d, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    if (dv == 10) dv = 0;
    else if (dv == 11) dv = dd;
    return Dig(d, 8) == dv;
  }
  if (uf == "AM") return IePadrao9(d, RegraAM);
  if (uf == "BA") return IeBA(d);
  if (uf == "CE" || uf == "PB" || uf == "SE") return IePadrao9(d, Mod11a);
  if (uf == "PI") return d.compare(0, 2, "19") == 0 && IePadrao9(d, Mod11a);
  if (uf == "ES" ) return IePadrao9(d, RegraES);
  if (uf == "GO") {
    if (d.size() != 9) return false;
    int pre = std::stoi(d.substr(0, 2));
    if (pre != 10 && pre != 11 && pre != 15 && !(pre >= 20 && pre <= 29)) return false;
    int r = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    long n = std::stol(d.substr(0, 8));
    if (n == 11094402) return Dig(d, 8) == 0 || Dig(d, 8) == 1;
    int dv = r == 0 ? 0 : r == 1 ? (n >= 10103105 && n <= 10119997 ? 1 : 0) : 11 - r;
    return Dig(d, 8) == dv;
  }
  if (uf == "MA") return d.compare(0, 2, "12") == 0 && IePadrao9(d, Mod11b);
  if (uf == "PA") return d.compare(0, 2, "15") == 0 && IePadrao9(d, Mod11b);
  if (uf == "SC") return IePadrao9(d, Mod11b);
  if (uf == "MS") return (d.compare(0, 2, "28") == 0 || d.compare(0, 2, "50") == 0) && IePadrao9(d, RegraMS);
  if (uf == "MT") {
    if (d.size() > 11) return false;
    d.insert(0, 11 - d.size(), '0');
    return Dig(d, 10) == Mod11b(Soma(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  }
  if (uf == "MG") return IeMG(d);
  if (uf == "PR") {
    return d.size() == 10 && Dig(d, 8) == Mod11b(Soma(d, {3, 2, 7, 6, 5, 4, 3, 2})) &&
           Dig(d, 9) == Mod11b(Soma(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
  }
  if (uf == "PE") {
    if (d.size() == 9)
      return Dig(d, 7) == Mod11b(Soma(d, {8, 7, 6, 5, 4, 3, 2})) &&
             Dig(d, 8) == Mod11b(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
    if (d.size() == 14) {
      int dv = 11 - Soma(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
      if (dv > 9) dv -= 10;
      return Dig(d, 13) == dv;
    }
    return false;
  }
  if (uf == "RJ") return d.size() == 8 && Dig(d, 7) == Mod11b(Soma(d, {2, 7, 6, 5, 4, 3, 2}));
  if (uf == "RN") {
    if (d.compare(0, 2, "20") != 0) return false;
    int soma;
    if (d.size() == 9) soma = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2});
    else if (d.size() == 10) soma = Soma(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    else return false;
    int dv = soma * 10 % 11;
    return Dig(d, d.size() - 1) == (dv == 10 ? 0 : dv);
  }
  if (uf == "RS") return d.size() == 10 && Dig(d, 9) == Mod11a(Soma(d, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
  if (uf == "RO") {
    if (d.size() == 14) {
      int dv = 11 - Soma(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
      if (dv >= 10) dv -= 10;
      return Dig(d, 13) == dv;
    }
    if (d.size() == 9) {
      int dv = 11 - Soma(d, {6, 5, 4, 3, 2}, 3) % 11;
      if (dv >= 10) dv -= 10;
      return Dig(d, 8) == dv;
    }
    return false;
  }
  if (uf == "RR") {
    return d.size() == 9 && d.compare(0, 2, "24") == 0 && Dig(d, 8) == Soma(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
  }
  if (uf == "TO") {
    std::string b = d;
    if (d.size() == 11) {
      std::string cat = d.substr(2, 2);
      if (cat != "01" && cat != "02" && cat != "03" && cat != "99") return false;
      b = d.substr(0, 2) + d.substr(4);
    }
    return b.size() == 9 && IePadrao9(b, RegraES);
  }
  return false;
}

}  // namespace apurix
