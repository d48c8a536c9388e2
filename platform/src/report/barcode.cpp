// Barcode symbologies drawn as bars: EAN-13, Code 128 (sets B and C) and Interleaved 2 of 5.
#include <cctype>

#include "vcl/report.h"

namespace vcl {

namespace {

bool AllDigits(const String& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Module pattern ("1" bar, "0" space) to bars scaled to the width.
std::vector<TprBar> ModulesToBars(const String& modules, double width) {
  std::vector<TprBar> bars;
  const double m = modules.empty() ? 0 : width / double(modules.size());
  for (size_t i = 0; i < modules.size();) {
    if (modules[i] != '1') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < modules.size() && modules[j] == '1') ++j;
    bars.push_back(TprBar{double(i) * m, double(j - i) * m});
    i = j;
  }
  return bars;
}

// Widths (bar, space, bar ...) to modules.
void AppendWidths(String& modules, const char* widths) {
  bool bar = true;
  for (const char* p = widths; *p; ++p, bar = !bar) modules.append(size_t(*p - '0'), bar ? '1' : '0');
}

const char* const kEanL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kEanG[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                               "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kEanR[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                               "1001110", "1010000", "1000100", "1001000", "1110100"};
const char* const kEanParity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                    "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

const char* const kCode128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

const char* const kI25[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

int EanCheck(const String& d12) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (d12[size_t(i)] - '0') * (i % 2 ? 3 : 1);
  return (10 - sum % 10) % 10;
}

}  // namespace

std::vector<TprBar> EncodeBarCode(const String& type, const String& value, double width, String* text) {
  const String t = UpperCase(type);
  String modules;
  if (t == "EAN13") {
    if (!AllDigits(value) || (value.size() != 12 && value.size() != 13))
      throw EReportError("Código EAN-13 inválido: \"" + value + "\" (12 ou 13 dígitos)");
    String d = value.substr(0, 12);
    const char check = char('0' + EanCheck(d));
    if (value.size() == 13 && value[12] != check)
      throw EReportError("Dígito verificador do EAN-13 inválido: \"" + value + "\"");
    d += check;
    modules = "101";
    const char* parity = kEanParity[d[0] - '0'];
    for (int i = 1; i <= 6; ++i) modules += (parity[i - 1] == 'L' ? kEanL : kEanG)[d[size_t(i)] - '0'];
    modules += "01010";
    for (int i = 7; i <= 12; ++i) modules += kEanR[d[size_t(i)] - '0'];
    modules += "101";
    if (text) *text = d;
  } else if (t == "CODE128") {
    if (value.empty()) throw EReportError("Código 128 vazio");
    std::vector<int> codes;
    const bool digits = AllDigits(value);
    size_t i = 0;
    if (digits && value.size() >= 2) {
      codes.push_back(105);  // start C
      for (; i + 1 < value.size(); i += 2) codes.push_back((value[i] - '0') * 10 + (value[i + 1] - '0'));
      if (i < value.size()) codes.push_back(100);  // code B for the odd last digit
    } else {
      codes.push_back(104);  // start B
    }
    for (; i < value.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(value[i]);
      if (c < 32 || c > 126) throw EReportError("Caractere inválido para o código 128 em \"" + value + "\"");
      codes.push_back(c - 32);
    }
    int sum = codes[0];
    for (size_t k = 1; k < codes.size(); ++k) sum += codes[k] * int(k);
    codes.push_back(sum % 103);
    codes.push_back(106);
    for (int c : codes) AppendWidths(modules, kCode128[c]);
    if (text) *text = value;
  } else if (t == "I25") {
    if (!AllDigits(value) || value.size() % 2)
      throw EReportError("Código 2 de 5 intercalado inválido: \"" + value + "\" (número par de dígitos)");
    modules = "1010";  // start: narrow bar, narrow space, narrow bar, narrow space
    for (size_t k = 0; k < value.size(); k += 2) {
      const char* b = kI25[value[k] - '0'];
      const char* s = kI25[value[k + 1] - '0'];
      for (int j = 0; j < 5; ++j) {
        modules.append(b[j] == 'w' ? 3 : 1, '1');
        modules.append(s[j] == 'w' ? 3 : 1, '0');
      }
    }
    modules += "11101";  // stop: wide bar, narrow space, narrow bar
    if (text) *text = value;
  } else {
    throw EReportError("Código de barras desconhecido: " + type);
  }
  return ModulesToBars(modules, width);
}

}  // namespace vcl
