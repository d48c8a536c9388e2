#include "FuncaoFat/FormataNFe.h"

#include <string_view>

#include "Funcoes/Telas.h"

namespace FuncaoFat {

namespace {

// Characters kept in document texts (UTF-8); the lower-case i with diaeresis is not among them.
constexpr std::string_view kPermitidos =
    " 0123456789ABCDEFGHIJLMNOPQRSTUVXZKYWabcdefghijlmnopqrstuvxzkyw"
    "ÁáÂâÀàÃãÄäÉéÊêÈèËëÍíÎîÌìÏÓóÔôÒòÕõÖöÇçÑñÝýÚúÛûÙùÜü"
    "(){}[],.:+-/|\\*#%$&@";

// Length of the UTF-8 sequence that starts at s[i]; 0 when it is malformed.
size_t Sequencia(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

String FormataPonto(double valor, int decimais) {
  const String formato = "0." + String(size_t(decimais > 1 ? decimais : 1), '0');
  return vcl::StringReplace(FormatFloatC(formato, valor), ",", ".");
}

String LimpaCaracterNFe(const String& texto, bool somenteNumeros) {
  const String t = vcl::Trim(texto);
  if (t == "ISENTO") return t;
  String r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    const size_t n = Sequencia(t, i);
    if (n == 0) {  // a stray byte is dropped
      ++i;
      continue;
    }
    const std::string_view c(t.data() + i, n);
    const bool digito = n == 1 && c[0] >= '0' && c[0] <= '9';
    if (somenteNumeros ? digito : kPermitidos.find(c) != std::string_view::npos) r.append(c);
    i += n;
  }
  return r;
}

bool NaturezaExp(const String& cfop) {
  if (vcl::Trim(cfop).empty()) return false;
  if (cfop[0] == '3' || cfop[0] == '7') return true;
  const auto lista = Funcoes::Explode("1501,2501,5501,5502,5504,5505,6501,6502,6504,6505", ",");
  return lista->IndexOf(cfop) >= 0;
}

}  // namespace FuncaoFat
