#include "apurix/efd_txt.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <type_traits>

namespace apurix {

char& EfdSeparadorDecimalRegional() {
  static char sep = ',';
  return sep;
}

// ------------------------------------------------------------------ Windows-1252
namespace {
// Code points of the bytes 0x80..0x9F (0 where the code page has no character).
constexpr char32_t kCp1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void PoeUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Reads one code point; an invalid sequence gives U+FFFD and advances one byte.
char32_t LeUtf8(std::string_view s, size_t& i) {
  unsigned char b = (unsigned char)s[i];
  if (b < 0x80) { ++i; return b; }
  int n = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (n < 0 || i + size_t(n) >= s.size()) { ++i; return 0xFFFD; }
  char32_t c = b & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    unsigned char cb = (unsigned char)s[i + size_t(k)];
    if ((cb & 0xC0) != 0x80) { ++i; return 0xFFFD; }
    c = (c << 6) | (cb & 0x3F);
  }
  i += size_t(n) + 1;
  return c;
}

size_t ContaCaracteres(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Byte length of the first `count` characters.
size_t BytesDosPrimeiros(std::string_view s, size_t count) {
  size_t i = 0;
  for (size_t k = 0; k < count && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && ((unsigned char)s[i] & 0xC0) == 0x80) ++i;
  }
  return i;
}

std::string_view Apara(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (unsigned char)s[a] <= 32) ++a;
  while (b > a && (unsigned char)s[b - 1] <= 32) --b;
  return s.substr(a, b - a);
}
}  // namespace

namespace {
// Appends the Windows-1252 bytes of `utf8` to `out`; runs of ASCII are copied whole.
void AnexaWin1252(std::string& out, std::string_view utf8) {
  const size_t n = utf8.size();
  // ASCII is the same in both: a leading ASCII run is found eight bytes at a time and copied whole.
  size_t inicio = 0;
  for (uint64_t w; inicio + 8 <= n; inicio += 8) {
    std::memcpy(&w, utf8.data() + inicio, 8);
    if (w & 0x8080808080808080ull) break;
  }
  while (inicio < n && (unsigned char)utf8[inicio] < 0x80) ++inicio;
  out.append(utf8.data(), inicio);
  for (size_t i = inicio; i < n;) {
    size_t j = i;
    while (j < n && (unsigned char)utf8[j] < 0x80) ++j;
    if (j > i) {
      out.append(utf8.data() + i, j - i);
      i = j;
      if (i >= n) break;
    }
    char32_t c = LeUtf8(utf8, i);
    if (c >= 0xA0 && c <= 0xFF) { out += char(c); continue; }
    char r = '?';
    for (int k = 0; k < 32; ++k)
      if (kCp1252Alto[k] == c && c != 0) { r = char(0x80 + k); break; }
    out += r;
  }
}
}  // namespace

std::string EfdUtf8ParaWin1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AnexaWin1252(out, utf8);
  return out;
}

std::string EfdWin1252ParaUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (unsigned char b : bytes) {
    if (b < 0x80) out += char(b);
    else if (b < 0xA0) PoeUtf8(out, kCp1252Alto[b - 0x80] ? kCp1252Alto[b - 0x80] : char32_t(0xFFFD));
    else PoeUtf8(out, b);
  }
  return out;
}

// ------------------------------------------------------------------ dates
namespace {
int64_t DiasDeCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}
void CivilDeDias(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(int64_t(yoe) + era * 400 + (m <= 2));
}
const int64_t kEpocaDelphi = DiasDeCivil(1899, 12, 30);
}  // namespace

TDateTime EfdEncodeDate(int ano, int mes, int dia) {
  return double(DiasDeCivil(ano, unsigned(mes), unsigned(dia)) - kEpocaDelphi);
}

void EfdDecodeDate(TDateTime d, int& ano, int& mes, int& dia) {
  CivilDeDias(int64_t(std::floor(d)) + kEpocaDelphi, ano, mes, dia);
}

String EfdFormatDate(std::string_view mask, TDateTime d) {
  int y, m, dd;
  EfdDecodeDate(d, y, m, dd);
  String out;
  out.reserve(mask.size());
  char buf[16];
  auto dois = [&out](int v) {  // v is 0..99 here
    out += char('0' + v / 10);
    out += char('0' + v % 10);
  };
  for (size_t i = 0; i < mask.size();) {
    auto starts = [&](std::string_view p) {
      if (mask.size() - i < p.size()) return false;
      for (size_t k = 0; k < p.size(); ++k)
        if (std::tolower((unsigned char)mask[i + k]) != p[k]) return false;
      return true;
    };
    if (starts("yyyy")) {
      if (y >= 0 && y <= 9999) { dois(y / 100); dois(y % 100); }
      else { std::snprintf(buf, sizeof buf, "%04d", y); out += buf; }
      i += 4;
    }
    else if (starts("yy")) {
      if (y >= 0) dois(y % 100);
      else { std::snprintf(buf, sizeof buf, "%02d", y % 100); out += buf; }
      i += 2;
    }
    else if (starts("dd")) { dois(dd); i += 2; }
    else if (starts("mm")) { dois(m); i += 2; }
    else out += mask[i++];
  }
  return out;
}

String EfdFormat(std::string_view fmt, std::initializer_list<std::string_view> args) {
  String out;
  auto it = args.begin();
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] == '%' && i + 1 < fmt.size()) {
      char c = fmt[i + 1];
      if (c == '%') { out += '%'; ++i; continue; }
      if (c == 's' || c == 'd') {
        if (it != args.end()) out += *it++;
        ++i;
        continue;
      }
    }
    out += fmt[i];
  }
  return out;
}

double TEfdVariant::AsFloat() const {
  if (tipo_ != Tipo::Texto) return num_;
  std::string t(Apara(txt_));
  for (char& c : t)
    if (c == ',') c = '.';
  char* end = nullptr;
  errno = 0;
  double v = t.empty() ? 0 : std::strtod(t.c_str(), &end);
  if (t.empty() || end != t.c_str() + t.size() || errno == ERANGE)
    throw vcl::EConvertError("'" + txt_ + "' não é um valor numérico válido");
  return v;
}

// ------------------------------------------------------------------ number text
String TEfdTXTClass::FormataDecimal(double Value, int Decimal, char Separador) {
  if (Decimal < 0) Decimal = 0;
  if (!std::isfinite(Value)) Value = 0;
  bool neg = std::signbit(Value);
  // 18 significant digits of the value.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(Value));
  std::string dig;
  dig.reserve(20);
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') dig += *p;
  int exp10 = std::atoi(p + 1);
  // dig = d0 d1 ... d17, value = 0.d0d1... * 10^(exp10+1)
  int pontoPos = exp10 + 1;  // digits before the point
  // Build integer and fraction digit strings.
  std::string inteiro, frac;
  if (pontoPos <= 0) {
    inteiro = "0";
    frac = std::string(size_t(-pontoPos), '0') + dig;
  } else if (size_t(pontoPos) >= dig.size()) {
    inteiro = dig + std::string(size_t(pontoPos) - dig.size(), '0');
  } else {
    inteiro = dig.substr(0, size_t(pontoPos));
    frac = dig.substr(size_t(pontoPos));
  }
  if (frac.size() < size_t(Decimal) + 1) frac.append(size_t(Decimal) + 1 - frac.size(), '0');
  bool sobe = frac[size_t(Decimal)] >= '5';
  std::string num = inteiro + frac.substr(0, size_t(Decimal));
  if (sobe) {
    int k = int(num.size()) - 1;
    while (k >= 0) {
      if (num[size_t(k)] == '9') { num[size_t(k)] = '0'; --k; }
      else { ++num[size_t(k)]; break; }
    }
    if (k < 0) num.insert(num.begin(), '1');
  }
  std::string ip = num.substr(0, num.size() - size_t(Decimal));
  size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? "0" : ip.substr(nz);
  String out;
  bool zero = num.find_first_not_of('0') == std::string::npos;
  if (neg && !zero) out += '-';
  out += ip;
  if (Decimal > 0) {
    out += Separador;
    out += num.substr(num.size() - size_t(Decimal));
  }
  return out;
}

TEfdMascara::TEfdMascara(std::string_view m) {
  Ativa = !m.empty() && m != "#";
  size_t ponto = 0;
  while (ponto < m.size() && m[ponto] != '.') ++ponto;
  for (size_t k = 0; k < ponto; ++k) IntMin += m[k] == '0';
  for (size_t k = ponto + 1; k < m.size(); ++k) {
    char c = m[k];
    if (c == '0' || c == '#') { ++Decimais; if (c == '0') DecMin = Decimais; }
  }
}

namespace {
// Any mask: see AnexaMascara.
void AnexaMascaraGeral(String& out, int64_t raw, const TEfdMascara& m, char Separador) {
  const int decimais = m.Decimais, decMin = m.DecMin, intMin = m.IntMin;
  bool neg = raw < 0;
  uint64_t a = neg ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
  // Round the four stored decimals to the mask's, ties to even; ip and fp are the integer and
  // fraction parts of the rounded value (constant divisors per case).
  const int decFp = decimais < 4 ? decimais : 4;
  uint64_t q = 0, ip = 0, fp = 0;
  auto divide = [&](auto escala, auto pot) {
    q = a / escala;
    if constexpr (decltype(escala)::value > 1) {
      uint64_t r = a % escala, meio = escala / 2;
      if (r > meio || (r == meio && (q & 1))) ++q;
    }
    ip = q / pot;
    fp = q % pot;
  };
  using std::integral_constant;
  switch (decFp) {
    case 0: divide(integral_constant<uint64_t, 10000>{}, integral_constant<uint64_t, 1>{}); break;
    case 1: divide(integral_constant<uint64_t, 1000>{}, integral_constant<uint64_t, 10>{}); break;
    case 2: divide(integral_constant<uint64_t, 100>{}, integral_constant<uint64_t, 100>{}); break;
    case 3: divide(integral_constant<uint64_t, 10>{}, integral_constant<uint64_t, 1000>{}); break;
    default: divide(integral_constant<uint64_t, 1>{}, integral_constant<uint64_t, 10000>{}); break;
  }
  // Fraction digits: those of fp, then zeros past the fourth; trailing zeros dropped down to decMin.
  char fr[4];
  for (int k = decFp - 1; k >= 0; --k) {
    fr[k] = char('0' + fp % 10);
    fp /= 10;
  }
  int fracLen = decimais;
  while (fracLen > decMin && (fracLen > decFp || fr[fracLen - 1] == '0')) --fracLen;
  char id[24];
  int intLen = 0;
  if (ip != 0) intLen = int(std::to_chars(id, id + sizeof id, ip).ptr - id);
  const bool sinal = neg && q != 0;
  const int zeros = intLen < intMin ? intMin - intLen : 0;
  const int total = int(sinal) + zeros + intLen + (fracLen > 0 ? 1 + fracLen : 0);
  // Nothing but the sign (or nothing at all) is written as "0".
  if (total == int(sinal)) {
    out += '0';
    return;
  }
  // Usual masks fit a buffer on the stack: the text is appended at once.
  char pilha[64];
  std::string longo;
  if (size_t(total) > sizeof pilha) longo.resize(size_t(total));
  char* const inicio = longo.empty() ? pilha : longo.data();
  char* p = inicio;
  if (sinal) *p++ = '-';
  std::memset(p, '0', size_t(zeros));
  p += zeros;
  std::memcpy(p, id, size_t(intLen));
  p += intLen;
  if (fracLen > 0) {
    *p++ = Separador;
    const int n = fracLen < decFp ? fracLen : decFp;
    std::memcpy(p, fr, size_t(n));
    p += n;
    if (fracLen > decFp) std::memset(p, '0', size_t(fracLen - decFp));
  }
  out.append(inicio, size_t(total));
}

// Masks of at most four decimals and a few integer zeros: written by EscreveMascaraCurta.
bool MascaraCurta(const TEfdMascara& m) { return m.Decimais <= 4 && m.IntMin <= 20; }
constexpr size_t kMaxMascaraCurta = 48;

// Two-digit pairs "00".."99".
constexpr auto kPares = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[size_t(2 * i)] = char('0' + i / 10);
    t[size_t(2 * i + 1)] = char('0' + i % 10);
  }
  return t;
}();

// Digits of v (v > 0) written to end at `fim`; returns where they start.
inline char* DigitosAte(char* fim, uint64_t v) {
  while (v >= 100) {
    const size_t r = size_t(v % 100) * 2;
    v /= 100;
    fim -= 2;
    fim[0] = kPares[r];
    fim[1] = kPares[r + 1];
  }
  if (v >= 10) {
    fim -= 2;
    fim[0] = kPares[size_t(v) * 2];
    fim[1] = kPares[size_t(v) * 2 + 1];
  } else {
    *--fim = char('0' + v);
  }
  return fim;
}

inline int ContaDigitos(uint64_t v) {
  int n = 1;
  for (uint64_t lim = 10; v >= lim && n < 20; lim *= 10) ++n;
  return n;
}

// A mask that writes every one of its 0..4 decimals: q is the value in units of the last decimal.
char* EscreveFixa(char* p, bool sinal, uint64_t q, int decimais, int intMin, char Separador) {
  uint64_t ip = q, fp = 0;
  switch (decimais) {
    case 1: ip = q / 10; fp = q % 10; break;
    case 2: ip = q / 100; fp = q % 100; break;
    case 3: ip = q / 1000; fp = q % 1000; break;
    case 4: ip = q / 10000; fp = q % 10000; break;
    default: break;
  }
  const int intLen = ip != 0 ? ContaDigitos(ip) : 0;
  const int zeros = intLen < intMin ? intMin - intLen : 0;
  if (intLen + zeros + decimais == 0) {  // nothing but the sign (or nothing at all) is written as "0"
    *p = '0';
    return p + 1;
  }
  if (sinal) *p++ = '-';
  for (int k = 0; k < zeros; ++k) *p++ = '0';
  if (intLen) {
    p += intLen;
    DigitosAte(p, ip);
  }
  if (decimais == 0) return p;
  *p++ = Separador;
  switch (decimais) {
    case 1: *p++ = char('0' + fp); break;
    case 2: p[0] = kPares[size_t(fp) * 2]; p[1] = kPares[size_t(fp) * 2 + 1]; p += 2; break;
    case 3:
      *p++ = char('0' + fp / 100);
      p[0] = kPares[size_t(fp % 100) * 2]; p[1] = kPares[size_t(fp % 100) * 2 + 1]; p += 2;
      break;
    default:
      p[0] = kPares[size_t(fp / 100) * 2]; p[1] = kPares[size_t(fp / 100) * 2 + 1];
      p[2] = kPares[size_t(fp % 100) * 2]; p[3] = kPares[size_t(fp % 100) * 2 + 1];
      p += 4;
      break;
  }
  return p;
}

// Writes the text of fixed-point money under a short mask at `dest` (room for kMaxMascaraCurta
// bytes) and returns its end; see FormataMascara. The text is built right to left on the stack.
char* EscreveMascaraCurta(char* dest, int64_t raw, const TEfdMascara& m, char Separador) {
  const int decimais = m.Decimais;
  const bool neg = raw < 0;
  const uint64_t a = neg ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
  // Round to the mask's decimals, ties to even.
  uint64_t q = a;
  auto arredonda = [&](auto escala) {  // constant divisors
    constexpr uint64_t e = decltype(escala)::value, meio = e / 2;
    q = a / e;
    const uint64_t r = a % e;
    if (r > meio || (r == meio && (q & 1))) ++q;
  };
  using std::integral_constant;
  switch (decimais) {
    case 0: arredonda(integral_constant<uint64_t, 10000>{}); break;
    case 1: arredonda(integral_constant<uint64_t, 1000>{}); break;
    case 2: arredonda(integral_constant<uint64_t, 100>{}); break;
    case 3: arredonda(integral_constant<uint64_t, 10>{}); break;
    default: break;
  }
  if (m.DecMin == decimais) return EscreveFixa(dest, neg && q != 0, q, decimais, m.IntMin, Separador);
  char buf[kMaxMascaraCurta];
  char* const fim = buf + sizeof buf;
  char* p = fim;
  // Fraction: trailing zeros dropped down to the mask's fixed digits.
  int fracLen = decimais;
  uint64_t x = q;
  while (fracLen > m.DecMin && x % 10 == 0) {
    x /= 10;
    --fracLen;
  }
  for (int k = decimais - fracLen; k > 0; --k) q /= 10;  // q keeps the digits being written
  for (int k = 0; k < fracLen; ++k) {
    *--p = char('0' + q % 10);
    q /= 10;
  }
  if (fracLen > 0) *--p = Separador;
  // q is now the integer part.
  int intLen = 0;
  for (; q != 0; q /= 10, ++intLen) *--p = char('0' + q % 10);
  for (; intLen < m.IntMin; ++intLen) *--p = '0';
  const bool sinal = neg && x != 0;
  if (p == fim) {  // nothing but the sign (or nothing at all) is written as "0"
    *dest = '0';
    return dest + 1;
  }
  if (sinal) *--p = '-';
  const size_t n = size_t(fim - p);
  std::memcpy(dest, p, n);
  return dest + n;
}

// The common two-decimal masks ("#0.00", "#.00"): the same text as EscreveMascaraCurta, without
// its general dispatch.
inline bool MascaraDuasCasas(const TEfdMascara& m) { return m.Decimais == 2 && m.DecMin == 2 && m.IntMin <= 1; }

// v / 100 by multiplication (exact for every 64-bit v); keeps the compiler from a hardware divide.
inline uint64_t Div100(uint64_t v) {
  return uint64_t((static_cast<unsigned __int128>(v >> 2) * 0x28F5C28F5C28F5C3ull) >> 66);
}

inline char* EscreveDuasCasas(char* p, int64_t raw, int intMin, char Separador) {
  const bool neg = raw < 0;
  const uint64_t a = neg ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
  uint64_t q = Div100(a);  // ties to even
  const uint64_t r = a - q * 100;
  if (r > 50 || (r == 50 && (q & 1))) ++q;
  if (neg && q != 0) *p++ = '-';
  uint64_t ip = Div100(q);
  const size_t fp = size_t(q - ip * 100) * 2;
  if (ip != 0) {
    // Digits written in place, right to left.
    int n = 1;
    for (uint64_t lim = 10; n < 20 && ip >= lim; lim *= 10) ++n;
    char* f = p + n;
    while (ip >= 100) {
      const uint64_t d = Div100(ip);
      const size_t k = size_t(ip - d * 100) * 2;
      ip = d;
      f -= 2;
      f[0] = kPares[k];
      f[1] = kPares[k + 1];
    }
    if (ip >= 10) {
      f[-2] = kPares[size_t(ip) * 2];
      f[-1] = kPares[size_t(ip) * 2 + 1];
    } else {
      f[-1] = char('0' + ip);
    }
    p += n;
  } else if (intMin > 0) {
    *p++ = '0';
  }
  p[0] = Separador;
  p[1] = kPares[fp];
  p[2] = kPares[fp + 1];
  return p + 3;
}

// Appends the text of fixed-point money (4 decimals) under a parsed mask; see FormataMascara.
void AnexaMascara(String& out, int64_t raw, const TEfdMascara& m, char Separador) {
  if (!MascaraCurta(m)) {
    AnexaMascaraGeral(out, raw, m, Separador);
    return;
  }
  char buf[kMaxMascaraCurta];
  out.append(buf, size_t(EscreveMascaraCurta(buf, raw, m, Separador) - buf));
}

// Digits of a date under "ddmmyyyy" when the year has four digits.
bool AnexaDdMmYyyy(String& out, TDateTime d) {
  int y, m, dd;
  EfdDecodeDate(d, y, m, dd);
  if (y < 0 || y > 9999) return false;
  char b[8] = {char('0' + dd / 10), char('0' + dd % 10), char('0' + m / 10),       char('0' + m % 10),
               char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10), char('0' + y % 10)};
  out.append(b, 8);
  return true;
}

// Money whose raw value survives the trip through a double unchanged is written from the raw value.
constexpr int64_t kMoedaExata = int64_t(1) << 50;
// Emptied lines kept for reuse at most.
constexpr size_t kMaxLivres = 4096;
}  // namespace

String TEfdTXTClass::FormataMascara(Currency Value, std::string_view Mascara, char Separador) {
  String out;
  AnexaMascara(out, Value.raw, TEfdMascara(Mascara), Separador);
  return out;
}

const TEfdMascara& TEfdTXTClass::MascaraCorrente() const {
  if (CurMascara != mascaraTexto_) {
    mascaraTexto_ = CurMascara;
    mascara_ = TEfdMascara(CurMascara);
  }
  return mascara_;
}

// ------------------------------------------------------------------ formatters
void TEfdTXTClass::AnexaTexto(String& out, std::string_view Value, int Size, bool Nulo, char Caracter) const {
  if (Nulo && Value.empty()) {
    out += Delimitador;
    return;
  }
  // A delimiter or a line break inside a value would shift the fields or split the line.
  bool limpo = true;
  if (Delimitador.size() == 1) {
    const char d = Delimitador[0];
    for (char c : Value) limpo &= c != d && c != '\r' && c != '\n';
  } else {
    limpo = Delimitador.empty() || Value.find(Delimitador) == std::string_view::npos;
    for (size_t i = 0; limpo && i < Value.size(); ++i) limpo = Value[i] != '\r' && Value[i] != '\n';
  }
  std::string_view s = Value;
  if (!limpo) {
    thread_local std::string v;
    v.assign(Value);
    if (!Delimitador.empty() && v.find(Delimitador) != std::string::npos) {
      std::string semDelim;
      for (size_t i = 0; i < v.size();) {
        if (v.compare(i, Delimitador.size(), Delimitador) == 0) i += Delimitador.size();
        else semDelim += v[i++];
      }
      v.swap(semDelim);
    }
    for (char& c : v)
      if (c == '\r' || c == '\n') c = ' ';
    s = v;
  }
  if (TrimString) s = Apara(s);
  if (Delimitador.size() == 1) out += Delimitador[0];
  else out += Delimitador;
  if (Size > 0) {
    size_t n = ContaCaracteres(s);
    if (n > size_t(Size)) {
      out += s.substr(0, BytesDosPrimeiros(s, size_t(Size)));
      return;
    }
    out.append(size_t(Size) - n, Caracter);
  }
  out += s;
}

String TEfdTXTClass::LFill(std::string_view Value, int Size, bool Nulo, char Caracter) const {
  String out;
  AnexaTexto(out, Value, Size, Nulo, Caracter);
  return out;
}

// Digits of a number in a field of fixed width: left-padded, never cut.
void TEfdTXTClass::AnexaDigitos(String& out, std::string_view digitos, int Size, char Caracter) const {
  if (Size > 0 && digitos.size() > size_t(Size))
    throw EEfdTXTClassErro(EfdFormat("O valor numérico \"%s\" não cabe no campo de %s posições.",
                                     {digitos, std::to_string(Size)}));
  out += Delimitador;
  if (Size > 0) out.append(size_t(Size) - digitos.size(), Caracter);
  out += digitos;
}

void TEfdTXTClass::AnexaInteiro(String& out, int64_t Value, int Size, bool Nulo, char Caracter) const {
  if (Nulo && Value == 0) {
    out += Delimitador;
    return;
  }
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, Value);
  AnexaDigitos(out, std::string_view(buf, size_t(res.ptr - buf)), Size, Caracter);
}

String TEfdTXTClass::LFill(int64_t Value, int Size, bool Nulo, char Caracter) const {
  String out;
  AnexaInteiro(out, Value, Size, Nulo, Caracter);
  return out;
}

void TEfdTXTClass::AnexaNumero(String& out, double Value, int Size, int Decimal, bool Nulo, char Caracter,
                               const TEfdMascara* Mascara) const {
  const TEfdMascara& mask = Mascara ? *Mascara : MascaraCorrente();
  if (Nulo && Value == 0) {
    out += Delimitador;
    return;
  }
  if (mask.Ativa) {
    double r = std::nearbyint(Value * 10000.0);
    if (!(std::fabs(r) < 9.2e18))
      throw EEfdTXTClassErro(EfdFormat("O valor \"%s\" excede o limite do campo monetário.",
                                       {FormataDecimal(Value, 4)}));
    out += Delimitador;
    AnexaMascara(out, int64_t(r), mask, EfdSeparadorDecimalRegional());
    return;
  }
  String s = FormataDecimal(Value, Decimal);
  if (Decimal > 0) s.erase(s.find(','), 1);
  if (Nulo) {
    int64_t v = 0;
    for (char c : s)
      if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    if (!s.empty() && s[0] == '-') v = -v;
    AnexaInteiro(out, v, Size, true, Caracter);
    return;
  }
  AnexaDigitos(out, s, Size, Caracter);
}

void TEfdTXTClass::AnexaMoeda(String& out, Currency Value, int Size, int Decimal, bool Nulo, char Caracter,
                              const TEfdMascara* Corrente) const {
  const TEfdMascara& mask = Corrente ? *Corrente : MascaraCorrente();
  if (mask.Ativa && Value.raw > -kMoedaExata && Value.raw < kMoedaExata) {
    if (Delimitador.size() == 1) out += Delimitador[0];
    else out += Delimitador;
    if (Nulo && Value.raw == 0) return;
    AnexaMascara(out, Value.raw, mask, EfdSeparadorDecimalRegional());
    return;
  }
  AnexaNumero(out, Value.ToDouble(), Size, Decimal, Nulo, Caracter, &mask);
}

String TEfdTXTClass::LFill(double Value, int Size, int Decimal, bool Nulo, char Caracter,
                           std::string_view Mascara) const {
  String out;
  if (Mascara.empty()) {
    AnexaNumero(out, Value, Size, Decimal, Nulo, Caracter, nullptr);
  } else {
    const TEfdMascara mask(Mascara);
    AnexaNumero(out, Value, Size, Decimal, Nulo, Caracter, &mask);
  }
  return out;
}

void TEfdTXTClass::AnexaData(String& out, TDateTime Value, std::string_view Mask, bool Nulo) const {
  out += Delimitador;
  if (Nulo && Value == 0) return;
  if (Mask == "ddmmyyyy" && AnexaDdMmYyyy(out, Value)) return;
  out += EfdFormatDate(Mask, Value);
}

String TEfdTXTClass::LFill(TDateTime Value, std::string_view Mask, bool Nulo) const {
  String out;
  AnexaData(out, Value, Mask, Nulo);
  return out;
}

void TEfdTXTClass::AnexaDecimal(String& out, double Value, int Decimal, bool Nulo) const {
  out += Delimitador;
  if (Nulo && Value == 0) return;
  out += FormataDecimal(Value, Decimal, ',');
}

String TEfdTXTClass::DFill(double Value, int Decimal, bool Nulo) const {
  String out;
  AnexaDecimal(out, Value, Decimal, Nulo);
  return out;
}

String TEfdTXTClass::VDFill(const TEfdVariant& Value, int Decimal) const {
  if (Value.IsEmpty() || Value.IsNull()) return Delimitador;
  return DFill(Value.AsFloat(), Decimal, false);
}

String TEfdTXTClass::VLFill(const TEfdVariant& Value, int Size, int Decimal, char Caracter,
                            std::string_view Mascara) const {
  if (Value.IsEmpty() || Value.IsNull()) return Delimitador;
  if (!Value.IsNumeric()) throw EEfdTXTClassErro("Parâmetro \"Value\" não possui um valor numérico.");
  return LFill(Value.AsFloat(), Size, Decimal, false, Caracter, Mascara);
}

String TEfdTXTClass::RFill(std::string_view Value, int Size, char Caracter) const {
  std::string_view s = TrimString ? Apara(Value) : Value;
  String out = Delimitador;
  size_t n = ContaCaracteres(s);
  if (Size > 0 && n > size_t(Size)) {
    out += s.substr(0, BytesDosPrimeiros(s, size_t(Size)));
    return out;
  }
  out += s;
  if (Size > 0) out.append(size_t(Size) - n, Caracter);
  return out;
}

// ------------------------------------------------------------------ buffer
int TEfdTXTClass::Add(std::string_view AString, bool AddDelimiter) {
  std::string_view s = TrimString ? Apara(AString) : AString;
  if (s.empty()) return -1;
  String linha;
  if (!livres_.empty()) {
    linha = std::move(livres_.back());
    livres_.pop_back();
    linha.clear();
  }
  linha.reserve(s.size() + Delimitador.size());
  linha += s;
  if (AddDelimiter) linha += Delimitador;
  Conteudo.push_back(std::move(linha));
  int idx = int(Conteudo.size()) - 1;
  if (linhasBuffer_ > 0 && int(Conteudo.size()) >= linhasBuffer_) WriteBuffer();
  return idx;
}

void TEfdTXTClass::WriteBuffer() {
  if (nomeArquivo_.empty()) throw EEfdTXTClassErro("\"NomeArquivo\" não especificado");
  // Converted line by line: the same bytes as converting the joined text.
  // An all-ASCII line is the same in both encodings: it is copied whole into the sized buffer.
  std::string& bytes = saida_;
  size_t total = 0;
  for (const auto& l : Conteudo) total += l.size() + 2;
  if (bytes.size() < total) bytes.resize(total);
  size_t pos = 0;
  for (const auto& l : Conteudo) {
    const char* s = l.data();
    const size_t n = l.size();
    uint64_t alto = 0;
    size_t k = 0;
    for (uint64_t w; k + 8 <= n; k += 8) {
      std::memcpy(&w, s + k, 8);
      alto |= w;
    }
    for (; k < n; ++k) alto |= uint64_t((unsigned char)s[k]);
    if (!(alto & 0x8080808080808080ull)) {
      std::memcpy(bytes.data() + pos, s, n);
      pos += n;
    } else {
      bytes.resize(pos);
      AnexaWin1252(bytes, l);
      pos = bytes.size();
      if (bytes.size() < total) bytes.resize(total);
    }
    bytes[pos++] = '\r';
    bytes[pos++] = '\n';
  }
  bytes.resize(pos);
  int fd = ::open(nomeArquivo_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0)
    throw EEfdArquivoErro(EfdFormat("Não foi possível criar o arquivo \"%s\". %s",
                                    {nomeArquivo_, std::strerror(errno)}));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int e = errno;
    ::close(fd);
    throw EEfdArquivoErro(EfdFormat("Não foi possível abrir o arquivo \"%s\". %s", {nomeArquivo_, std::strerror(e)}));
  }
  size_t feito = 0;
  while (feito < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      throw EEfdArquivoErro(EfdFormat("Erro ao gravar o arquivo \"%s\". %s", {nomeArquivo_, std::strerror(e)}));
    }
    feito += size_t(n);
  }
  ::close(fd);
  // A large flush gives its memory back; a slice of the usual size keeps it for the next one.
  if (bytes.capacity() > (size_t(1) << 22)) std::string().swap(bytes);
  if (linhasBuffer_ > 0) {
    // The lines' storage is reused by the next slice (bounded by the slice size).
    if (livres_.size() < kMaxLivres)
      for (auto& l : Conteudo) {
        if (livres_.size() >= kMaxLivres) break;
        livres_.push_back(std::move(l));
      }
    Conteudo.clear();
  }
}

void TEfdTXTClass::LoadFromFile() {
  if (nomeArquivo_.empty()) throw EEfdTXTClassErro("\"Nome do Arquivo\" não especificado");
  std::ifstream in(nomeArquivo_, std::ios::binary);
  if (!in)
    throw EEfdArquivoErro(EfdFormat("Não foi possível abrir o arquivo \"%s\".", {nomeArquivo_}));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string texto = EfdWin1252ParaUtf8(bytes);
  Conteudo.clear();
  size_t i = 0;
  while (i < texto.size()) {
    size_t j = texto.find('\n', i);
    std::string l = texto.substr(i, j == std::string::npos ? std::string::npos : j - i);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    Conteudo.push_back(std::move(l));
    if (j == std::string::npos) break;
    i = j + 1;
  }
}

void TEfdTXTClass::Reset() {
  Conteudo.clear();
  if (!nomeArquivo_.empty()) ::unlink(nomeArquivo_.c_str());
}

void TEfdTXTClass::Check(bool Condicao, const String& Msg) const {
  if (!Condicao && OnError) OnError(Msg);
}

void TEfdTXTClass::Check(bool Condicao, std::string_view Fmt, std::initializer_list<std::string_view> Args) const {
  if (!Condicao && OnError) OnError(EfdFormat(Fmt, Args));
}

void TEfdTXTClass::LinhaEvento(const TWriteRegistroEvent& ev) {
  if (!ev) return;
  String s;
  ev(s);
  if (!s.empty()) Add(s);
}

void TEfdTXTClass::AddEvento(String& linha, const TWriteRegistroEvent& ev) {
  if (ev) ev(linha);
  AddLinha(linha);
}

int TEfdTXTClass::AddLinha(String& linha) {
  // A line to trim is copied by Add; built lines seldom start or end in a blank.
  if (linha.empty() || (TrimString && ((unsigned char)linha.front() <= 32 || (unsigned char)linha.back() <= 32))) {
    const int idx = Add(linha);
    linha.clear();
    return idx;
  }
  // The text moves into the buffer; the caller gets an emptied line back for its capacity.
  linha += Delimitador;
  Conteudo.push_back(std::move(linha));
  if (!livres_.empty()) {
    linha = std::move(livres_.back());
    livres_.pop_back();
  }
  linha.clear();
  const int idx = int(Conteudo.size()) - 1;
  if (linhasBuffer_ > 0 && int(Conteudo.size()) >= linhasBuffer_) WriteBuffer();
  return idx;
}

// ------------------------------------------------------------------ line builder
void TEfdLinha::Limpa() {
  if (buf_.empty()) buf_.resize(512);
  p_ = buf_.data();
  fim_ = p_ + buf_.size();
  moeda_ = &w_->MascaraCorrente();
  const String& d = w_->Delimitador;
  rapido_ = d.size() == 1;
  apara_ = w_->TrimString;
  sep_ = EfdSeparadorDecimalRegional();
  if (rapido_ && (d[0] != delim_ || tabDelim_ != d[0] || tab_['\n'] == 0)) {
    delim_ = d[0];
    for (int c = 0; c < 256; ++c) tab_[c] = c >= 0x80 ? 2 : 0;
    tab_[(unsigned char)'\r'] = tab_[(unsigned char)'\n'] = 1;
    tab_[(unsigned char)delim_] |= 1;
    tabDelim_ = delim_;
  }
}

void TEfdLinha::Cresce(size_t n) {
  const size_t usado = size_t(p_ - buf_.data());
  size_t novo = buf_.size() * 2;
  while (novo < usado + n) novo *= 2;
  buf_.resize(novo);
  p_ = buf_.data() + usado;
  fim_ = buf_.data() + buf_.size();
}

String& TEfdLinha::Texto() {
  s_.assign(buf_.data(), size_t(p_ - buf_.data()));
  return s_;
}

namespace {
// Copies a short run without a library call (both ends loaded whole when they may overlap).
inline void CopiaCurta(char* d, const char* s, size_t n) {
  if (n >= 8 && n <= 16) {
    uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else if (n > 16) {
    std::memcpy(d, s, n);
  } else {
    for (size_t k = 0; k < n; ++k) d[k] = s[k];
  }
}
}  // namespace

void TEfdLinha::Txt(std::string_view v, int n, bool nulo) {
  if (rapido_) {
    if (nulo && v.empty()) {
      Garante(1);
      *p_++ = delim_;
      return;
    }
    const size_t tam0 = v.size();
    // A short value that needs no trimming or cutting is copied and checked in the same pass.
    if (tam0 < 8 && (n <= 0 || tam0 <= size_t(n)) &&
        !(apara_ && tam0 && ((unsigned char)v.front() <= 32 || (unsigned char)v.back() <= 32))) {
      const size_t largura = n > 0 ? size_t(n) : 0;
      Garante(1 + (tam0 > largura ? tam0 : largura));
      char* q = p_;
      *q++ = delim_;
      for (size_t k = tam0; k < largura; ++k) *q++ = '0';
      unsigned acc = 0;
      for (size_t k = 0; k < tam0; ++k) {
        const unsigned char c = (unsigned char)v[k];
        acc |= tab_[c];
        q[k] = char(c);
      }
      if (!(acc & 1) && !(n > 0 && (acc & 2))) {
        p_ = q + tam0;
        return;
      }
      w_->AnexaTexto(Aux(), v, n, nulo);
      PoeAux();
      return;
    }
    // Eight bytes at a time: a byte equal to the delimiter, CR or LF, and any byte with the high bit.
    unsigned acc = 0;
    if (tam0 >= 8) {
      constexpr uint64_t um = 0x0101010101010101ull, alto = 0x8080808080808080ull;
      const uint64_t md = um * (unsigned char)delim_, mr = um * '\r', ml = um * '\n';
      auto zero = [](uint64_t x) { return (x - um) & ~x & alto; };
      uint64_t ruim = 0, altos = 0;
      auto olha = [&](const char* q) {
        uint64_t w;
        std::memcpy(&w, q, 8);
        altos |= w;
        ruim |= zero(w ^ md) | zero(w ^ mr) | zero(w ^ ml);
      };
      size_t k = 0;
      for (; k + 8 <= tam0; k += 8) olha(v.data() + k);
      if (k < tam0) olha(v.data() + tam0 - 8);  // the tail, overlapping the last whole word
      if (ruim) acc |= 1;
      if (altos & alto) acc |= 2;
    } else {
      for (unsigned char c : v) acc |= tab_[c];
    }
    // A value to clean, or one with multibyte characters in a field of fixed width, goes the long way.
    if (!(acc & 1) && !(n > 0 && (acc & 2))) {
      if (apara_ && !v.empty() && ((unsigned char)v.front() <= 32 || (unsigned char)v.back() <= 32)) v = Apara(v);
      const size_t tam = v.size(), largura = n > 0 ? size_t(n) : 0;
      Garante(1 + (tam > largura ? tam : largura));
      *p_++ = delim_;
      if (n > 0 && tam > largura) {
        CopiaCurta(p_, v.data(), largura);
        p_ += largura;
        return;
      }
      for (size_t k = tam; k < largura; ++k) *p_++ = '0';
      CopiaCurta(p_, v.data(), tam);
      p_ += tam;
      return;
    }
  }
  w_->AnexaTexto(Aux(), v, n, nulo);
  PoeAux();
}

void TEfdLinha::Int(int64_t v, int n, bool nulo) {
  if (rapido_) {
    if (nulo && v == 0) {
      Garante(1);
      *p_++ = delim_;
      return;
    }
    char dig[24];
    const size_t len = size_t(std::to_chars(dig, dig + sizeof dig, v).ptr - dig);
    if (n <= 0 || len <= size_t(n)) {
      const size_t pad = n > 0 ? size_t(n) - len : 0;
      Garante(1 + pad + len);
      *p_++ = delim_;
      if (pad) std::memset(p_, '0', pad);
      p_ += pad;
      std::memcpy(p_, dig, len);
      p_ += len;
      return;
    }
  }
  w_->AnexaInteiro(Aux(), v, n, nulo);  // also the error of a number too wide
  PoeAux();
}

void TEfdLinha::Moeda(Currency v, int n, int d, bool nulo) {
  const TEfdMascara& mask = *moeda_;
  if (rapido_ && mask.Ativa && MascaraCurta(mask) && v.raw > -kMoedaExata && v.raw < kMoedaExata) {
    Garante(1 + kMaxMascaraCurta);
    *p_++ = delim_;
    if (nulo && v.raw == 0) return;
    p_ = MascaraDuasCasas(mask) ? EscreveDuasCasas(p_, v.raw, mask.IntMin, sep_)
                                : EscreveMascaraCurta(p_, v.raw, mask, sep_);
    return;
  }
  w_->AnexaMoeda(Aux(), v, n, d, nulo, '0', moeda_);
  PoeAux();
}

TEfdLinha& TEfdLinha::Mk(double v, const TEfdMascara& mask, int d, bool nulo) {
  if (rapido_ && mask.Ativa && MascaraCurta(mask)) {
    if (nulo && v == 0) {
      Garante(1);
      *p_++ = delim_;
      return *this;
    }
    const double r = std::nearbyint(v * 10000.0);
    if (std::fabs(r) < 9.2e18) {
      Garante(1 + kMaxMascaraCurta);
      *p_++ = delim_;
      p_ = EscreveMascaraCurta(p_, int64_t(r), mask, sep_);
      return *this;
    }
  }
  w_->AnexaNumero(Aux(), v, 0, d, nulo, '0', &mask);  // also the error of a value out of range
  PoeAux();
  return *this;
}

TEfdLinha& TEfdLinha::Dt(TDateTime v) {
  w_->AnexaData(Aux(), v, "ddmmyyyy", true);
  PoeAux();
  return *this;
}

TEfdLinha& TEfdLinha::F(double v, int d) {
  w_->AnexaDecimal(Aux(), v, d, false);
  PoeAux();
  return *this;
}

TEfdLinha& TEfdLinha::Fq(double v, int d) {
  w_->AnexaDecimal(Aux(), v, d, true);
  PoeAux();
  return *this;
}

TEfdLinha& TEfdLinha::V(const TEfdVariant& v, int d) {
  if (v.IsEmpty() || v.IsNull()) Poe(w_->Delimitador.data(), w_->Delimitador.size());
  else {
    w_->AnexaDecimal(Aux(), v.AsFloat(), d, false);
    PoeAux();
  }
  return *this;
}

}  // namespace apurix
