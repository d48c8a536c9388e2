#include "Funcoes/Conversoes.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace Funcoes {

using vcl::FormatSettings;
using vcl::StrToInt;

namespace {

const char* const kUnidades[] = {"",        "Um",       "Dois",      "Tres",      "Quatro",
                                 "Cinco",   "Seis",     "Sete",      "Oito",      "Nove",
                                 "Dez",     "Onze",     "Doze",      "Treze",     "Quatorze",
                                 "Quinze",  "Dezesseis", "Dezessete", "Dezoito",  "Dezenove"};
const char* const kDezenas[] = {"", "", "Vinte", "Trinta", "Quarenta", "Cinquenta", "Sessenta",
                                "Setenta", "Oitenta", "Noventa"};
const char* const kCentenas[] = {"",           "Cento",      "Duzentos",  "Trezentos",
                                 "Quatrocentos", "Quinhentos", "Seiscentos", "Setecentos",
                                 "Oitocentos", "Novecentos"};
const char* const kEscalaSing[] = {"centavo", "Real", "Mil", "Milhao", "Bilhao", "Trilhao"};
const char* const kEscalaPlur[] = {"centavos", "Reais", "Mil", "Milhoes", "Bilhoes", "Trilhoes"};

const char* const kUnidadesEsp[] = {
    "",           "Uno",         "Dos",         "Tres",       "Cuatro",     "Cinco",
    "Seis",       "Siete",       "Ocho",        "Nueve",      "Diez",       "Once",
    "Doce",       "Trece",       "Catorce",     "Quince",     "Dieciseis",  "Diecisiete",
    "Dieciocho",  "Diecinueve",  "Veinte",      "Veintiuno",  "Veintidos",  "Veintitres",
    "Veinticuatro", "Veinticinco", "Veintiseis", "Veintisiete", "Veintiocho", "Veintinueve"};
const char* const kDezenasEsp[] = {"", "", "", "Treinta", "Cuarenta", "Cincuenta", "Sesenta",
                                   "Setenta", "Ochenta", "Noventa"};
const char* const kCentenasEsp[] = {"",            "Ciento",     "Doiscientos", "Trescientos",
                                    "Cuatrocientos", "Quinientos", "Seiscientos", "Setecientos",
                                    "Ochocientos", "Novecientos"};
const char* const kEscalaSingEsp[] = {"/100", "", "Mil", "millon", "billon", "trillon"};
const char* const kEscalaPlurEsp[] = {"/100", "", "Mil", "Millones", "mil millones", "billones"};

// Copy as the run time does it: 0-based start, clipped to the text.
String Sub(const String& s, size_t start, size_t count) {
  return start >= s.size() ? String() : s.substr(start, count);
}

// One digit of a group as a number (EConvertError when it is not one).
int Digito1(const String& g, size_t pos) { return int(StrToInt(Sub(g, pos, 1))); }

// Tens and units of a group as a number; a sign or a blank is no digit.
int Dezena(const String& g) {
  const String tu = Sub(g, 1, 2);
  for (size_t k = 0; k < tu.size(); ++k) Digito1(tu, k);
  return int(StrToInt(tu));
}

// Groups of an amount text: [0] the cents, [1] units, [2] thousands, ...
std::vector<String> Grupos(const String& valor) {
  // A cheque, receipt or invoice never carries a negative amount in words: refuse it plainly.
  if (vcl::Trim(valor).starts_with('-'))
    throw vcl::EConvertError("Valor negativo não pode ser escrito por extenso: " + vcl::Trim(valor));
  std::vector<String> grupos;
  size_t sep = valor.find(FormatSettings().DecimalSeparator);
  String inteiro;
  if (sep == String::npos) {
    grupos.push_back("000");
    inteiro = valor;
  } else {
    grupos.push_back("0" + Sub(valor, sep + 1, 2));
    inteiro = valor.substr(0, sep);
  }
  while (!inteiro.empty()) {
    if (inteiro.size() < 4) {
      grupos.push_back(String(3 - inteiro.size(), '0') + inteiro);
      break;
    }
    grupos.push_back(inteiro.substr(inteiro.size() - 3));
    inteiro.erase(inteiro.size() - 3);
  }
  if (grupos.size() > 6) throw vcl::EConvertError("'" + valor + "' excede o limite de quinze dígitos inteiros");
  return grupos;
}

// The scale word of group i: singular for "001", except the units group of an amount of thousands or more.
const char* Escala(const std::vector<String>& grupos, size_t i, const char* const* sing, const char* const* plur) {
  bool singular = grupos[i] == "001" && !(i == 1 && grupos.size() > 2);
  return singular ? sing[i] : plur[i];
}

// Exact decimal text of |v| rounded to the decimals, half away from zero ("1234.57").
String FixedAway(double v, int decimals) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.80f", std::fabs(v));
  String s(buf);
  size_t dot = s.find('.');
  String ip = s.substr(0, dot), fp = s.substr(dot + 1);
  bool up = fp[size_t(decimals)] >= '5';
  String digits = ip + fp.substr(0, size_t(decimals));
  if (up) {
    size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        break;
      }
    }
  }
  size_t intLen = digits.size() - size_t(decimals);
  String out = digits.substr(0, intLen);
  size_t nz = out.find_first_not_of('0');
  out = nz == String::npos ? "0" : out.substr(nz);
  if (decimals > 0) out += "." + digits.substr(intLen);
  return out;
}

// The run time's float-to-text with a precision (significant digits) and decimals, in the number
// format (thousands separators) or the currency format ("R$ 1.234,56", "-R$ 1.234,56").
String FloatToStrF(double v, int precision, int digits, bool currency) {
  const auto& fs = FormatSettings();
  double a = std::fabs(v);
  int intDigits = a < 1 ? 1 : int(std::floor(std::log10(a))) + 1;
  int keep = std::min(digits, std::max(0, precision - (a < 1 ? 0 : intDigits)));
  if (a < 1) {
    // Leading zeros after the point do not count as significant digits.
    int lead = a == 0 ? 0 : -int(std::floor(std::log10(a))) - 1;
    keep = std::min(digits, precision + lead);
  }
  String fixed = FixedAway(a, keep);
  size_t dot = fixed.find('.');
  String ip = fixed.substr(0, dot);
  String fp = dot == String::npos ? String() : fixed.substr(dot + 1);
  bool negative = v < 0 && fixed.find_first_not_of("0.") != String::npos;
  String body;
  if (int(ip.size()) > precision) {
    // Too many integer digits for the precision: scientific form, as the run time does.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", precision - 1, a);
    String m(buf);
    size_t e = m.find('E');
    String mant = m.substr(0, e), ex = m.substr(e + 1);
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
    for (char& c : mant)
      if (c == '.') c = fs.DecimalSeparator;
    int expo = std::stoi(ex);
    body = mant + "E" + (expo < 0 ? "-" : "+") + std::to_string(std::abs(expo));
  } else {
    while (int(fp.size()) < digits) fp += '0';
    String grouped;
    for (size_t i = 0; i < ip.size(); ++i) {
      if (i > 0 && (ip.size() - i) % 3 == 0) grouped += fs.ThousandSeparator;
      grouped += ip[i];
    }
    body = grouped;
    if (digits > 0) body += fs.DecimalSeparator + fp;
  }
  if (currency) body = fs.CurrencyString + " " + body;
  return negative ? "-" + body : body;
}

String RemoveTodos(const String& texto, std::string_view chars) {
  String out;
  out.reserve(texto.size());
  for (char c : texto)
    if (chars.find(c) == std::string_view::npos) out += c;
  return out;
}

String RemovePrimeiro(const String& texto, const String& alvo) {
  if (alvo.empty()) return texto;
  size_t p = texto.find(alvo);
  return p == String::npos ? texto : texto.substr(0, p) + texto.substr(p + alvo.size());
}

// Next code point of UTF-8 text at i (i advances); an invalid byte stands for itself.
char32_t NextCp(const String& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len <= 1 || i + size_t(len) > s.size()) {
    ++i;
    return len == 1 ? char32_t(c) : char32_t(0xFFFFFFFF);
  }
  char32_t cp = c & (0x7F >> len);
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
  i += size_t(len);
  return cp;
}


}  // namespace

String ExtensoMil(const String& grupo) {
  int h = Digito1(grupo, 0);
  String r = kCentenas[h];
  int n = Dezena(grupo);
  if (n > 0) {
    if (!r.empty()) r += " e ";
    if (n >= 20) {
      r += kDezenas[Digito1(grupo, 1)];
      String u = Sub(grupo, 2, 1);
      if (u != "0") r += String(" e ") + kUnidades[StrToInt(u)];
    } else {
      r += kUnidades[n];
    }
  }
  return r == "Cento" ? String("Cem") : r;
}

String Extenso(const String& valor) {
  std::vector<String> g = Grupos(valor);
  String result;
  bool juntou = false;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i] == "000") continue;
    String w = ExtensoMil(g[i]) + " " + Escala(g, i, kEscalaSing, kEscalaPlur);
    // Without units the currency follows the lowest group written, and only that one.
    bool maisBaixo = i >= 2;
    for (size_t k = 1; k < i; ++k) maisBaixo = maisBaixo && g[k] == "000";
    if (maisBaixo) w += i == 2 ? " reais" : " de reais";
    if (result.empty()) {
      result = w;
    } else if (juntou) {
      result = w + ", " + result;
    } else {
      result = w + " e " + result;
      juntou = true;
    }
  }
  return result;
}

String ExtensoMilEsp(const String& grupo) {
  int h = Digito1(grupo, 0);
  String r = kCentenasEsp[h];
  int n = Dezena(grupo);
  auto junta = [&](const String& w) {
    if (!r.empty()) r += " ";
    r += w;
  };
  if (n > 0 && n <= 29) {
    junta(kUnidadesEsp[n]);
  } else if (n >= 30) {
    junta(kDezenasEsp[Digito1(grupo, 1)]);
    String u = Sub(grupo, 2, 1);
    if (u != "0") r += String(" y ") + kUnidadesEsp[StrToInt(u)];
  }
  return r == "Ciento" ? String("Cien") : r;
}

String ExtensoEsp(const String& valor) {
  std::vector<String> g = Grupos(valor);
  String result;
  bool juntou = false;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i] == "000") continue;
    String w;
    if (i == 0)
      w = "Con " + vcl::IntToStr(StrToInt(g[0])) + "/100";
    else
      w = ExtensoMilEsp(g[i]) + " " + Escala(g, i, kEscalaSingEsp, kEscalaPlurEsp);
    if (result.empty()) {
      result = w;
    } else if (juntou) {
      result = w + " " + result;
    } else if (i == 1 && result.find('/') != String::npos) {
      result = w + result;
    } else {
      result = w + " " + result;
      juntou = true;
    }
  }
  return result;
}

String DeletaPonto(const String& texto) {
  return RemovePrimeiro(RemoveTodos(texto, String(1, FormatSettings().ThousandSeparator)),
                        FormatSettings().CurrencyString);
}

double TiraPonto(double valor) { return vcl::StrToFloat(DeletaPonto(FloatToStrF(valor, 7, 2, false))); }

String TiraDecimalStr(double valor) {
  String s = RemoveTodos(FloatToStrF(valor, 7, 2, true), String(1, FormatSettings().DecimalSeparator));
  return RemovePrimeiro(s, FormatSettings().CurrencyString);
}

String TiraPontos(const String& texto) { return RemoveTodos(texto, ",-./"); }
String TiraVirgulas(const String& texto) { return RemoveTodos(texto, ","); }

String SomenteNumeros(const String& texto) {
  String out;
  for (char c : texto)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

String RemoveAcento(const String& texto) {
  static const std::u32string de = U"àâãáçêéíôõóûúüÀÂÃÁÇÊÉÍÔÕÓÛÚÜ";
  static const std::u32string para = U"aaaaceeiooouuuAAAACEEIOOOUUU";
  String out;
  out.reserve(texto.size());
  size_t i = 0;
  while (i < texto.size()) {
    size_t start = i;
    char32_t cp = NextCp(texto, i);
    size_t k = cp < 0x80 ? std::u32string::npos : de.find(cp);
    if (k != std::u32string::npos)
      out += vcl::StringOfChar(para[k], 1);
    else
      out.append(texto, start, i - start);
  }
  return out;
}

String ZeroE(const String& texto, const String& tamanho) {
  int64_t n = StrToInt(tamanho) - vcl::Length(texto);
  return n > 0 ? String(size_t(n), '0') + texto : texto;
}

String LeftPad(const String& texto, char32_t caractere, int tamanho) {
  int n = tamanho - vcl::Length(texto);
  if (n <= 0) return texto;
  return vcl::StringOfChar(caractere, n) + texto;
}

String RightPad(const String& texto, char32_t caractere, int tamanho) {
  int n = tamanho - vcl::Length(texto);
  if (n <= 0) return texto;
  return texto + vcl::StringOfChar(caractere, n);
}

bool TemTexto(const String& texto) {
  for (char c : texto)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

bool ValidaNumerico(char32_t tecla) { return (tecla >= U'0' && tecla <= U'9') || tecla == 8; }

String ReplaceHTML(const String& texto) {
  static const char* const kLetras[][2] = {
      {"&Aacute;", "Á"}, {"&Eacute;", "É"}, {"&Iacute;", "Í"}, {"&Oacute;", "Ó"}, {"&Uacute;", "Ú"},
      {"&aacute;", "á"}, {"&eacute;", "é"}, {"&iacute;", "í"}, {"&oacute;", "ó"}, {"&uacute;", "ú"},
      {"&Acirc;", "Â"},  {"&Ecirc;", "Ê"},  {"&Ocirc;", "Ô"},  {"&acirc;", "â"},  {"&ecirc;", "ê"},
      {"&ocirc;", "ô"},  {"&Agrave;", "À"}, {"&agrave;", "à"}, {"&Uuml;", "Ü"},   {"&uuml;", "ü"},
      {"&Ccedil;", "Ç"}, {"&ccedil;", "ç"}, {"&Atilde;", "Ã"}, {"&Otilde;", "Õ"}, {"&atilde;", "ã"},
      {"&otilde;", "õ"}, {"&Ntilde;", "Ñ"}, {"&ntilde;", "ñ"}};
  static const char* const kSimbolos[][2] = {
      {"&Amp;", "&"}, {"&quot;", "\""}, {"&#039;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}};
  String s = texto;
  for (const auto& r : kLetras) s = vcl::StringReplace(s, r[0], r[1], true, false);
  for (const auto& r : kSimbolos) s = vcl::StringReplace(s, r[0], r[1], true, true);
  return s;
}

String TruncDecimal(const String& formato, int decimais, double valor) {
  String texto = vcl::FloatToStr(valor);
  if (texto.find_first_of("eE") != String::npos) {
    // The exponent form is no decimal text: write it out with fifteen significant digits.
    char buf[512];
    int casas = std::max(0, 14 - int(std::floor(std::log10(std::fabs(valor)))));
    std::snprintf(buf, sizeof buf, "%.*f", casas, valor);
    texto = buf;
    if (texto.find('.') != String::npos) {
      while (texto.back() == '0') texto.pop_back();
      if (texto.back() == '.') texto.pop_back();
    }
    for (char& c : texto)
      if (c == '.') c = FormatSettings().DecimalSeparator;
  }
  size_t sep = texto.find(FormatSettings().DecimalSeparator);
  String inteiro = texto, dec = "0";
  if (sep != String::npos) {
    inteiro = texto.substr(0, sep);
    dec = texto.substr(sep + 1, size_t(std::max(decimais, 0)));
    if (dec.empty()) dec = "0";
  }
  return vcl::FormatFloat(formato, vcl::StrToFloat(inteiro + FormatSettings().DecimalSeparator + dec));
}

double Arredondar(double valor, int N) {
  if (N < 0) return valor;
  if (N == 0) return double(vcl::Trunc(valor));
  String alvo = vcl::IntToStr(N / 10);
  int64_t a = vcl::Trunc(valor);
  auto serve = [&](int64_t c) {
    String t = vcl::IntToStr(c);
    if (t.size() < 2) t = "0" + t;  // 0 is "00"
    char penultimo = t[t.size() - 2], ultimo = t.back();
    return (String(1, penultimo) == alvo && ultimo == '0') || (penultimo == '0' && ultimo == '0');
  };
  for (int64_t k = 0; k <= N; ++k) {
    if (serve(a + k)) return double(a + k);
    if (serve(a - k)) return double(a - k);
  }
  return 0;
}

bool PegaPosicao(int16_t& inicio, int16_t& tamanho, int16_t& terceiro, const String& texto, const String&) {
  try {
    size_t traco = texto.find('-');
    size_t pv = texto.find(';');
    if (traco == String::npos || pv == String::npos || pv < traco) return false;
    int64_t a = StrToInt(texto.substr(0, traco));
    int64_t b = StrToInt(texto.substr(traco + 1, pv - traco - 1));
    int64_t c = StrToInt(texto.substr(pv + 1));
    int64_t len = b - a + 1;
    auto cabe = [](int64_t v) {
      return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
    };
    if (!cabe(a) || !cabe(len) || !cabe(c)) return false;
    inicio = int16_t(a);
    tamanho = int16_t(len);
    terceiro = int16_t(c);
    return true;
  } catch (const vcl::Exception&) {
    return false;
  }
}

double JurosCompostos(double valor, double taxaMensal, int dias) {
  return valor * std::pow(1 + taxaMensal, dias / 30.0);
}

}  // namespace Funcoes
