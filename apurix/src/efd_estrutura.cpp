#include "apurix/efd_estrutura.h"

#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "apurix/efd_txt.h"
#include "apurix/efd_validacao.h"

namespace apurix {

const std::vector<TEfdLeiauteRegistro>& EfdLeiaute() {
  static const std::vector<TEfdLeiauteRegistro> t = {
      // ---- block 0
      {"0000", "", 0, {{1, 15}}},
      {"0001", "", 1, {{1, 2}}},
      {"0002", "0001", 1, {{14, 2}}},
      {"0005", "0001", 2, {{1, 10}}},
      {"0015", "0001", 3, {{1, 3}}},
      {"0100", "0001", 4, {{1, 14}}},
      {"0150", "0001", 5, {{1, 13}}},
      {"0175", "0150", 1, {{1, 4}}},
      {"0190", "0001", 6, {{1, 3}}},
      {"0200", "0001", 7, {{1, 12}, {11, 13}}},
      {"0205", "0200", 1, {{1, 5}}},
      {"0206", "0200", 2, {{1, 2}}},
      {"0210", "0200", 3, {{1, 4}}},
      {"0220", "0200", 4, {{1, 3}, {16, 4}}},
      {"0221", "0200", 5, {{17, 3}}},
      {"0300", "0001", 8, {{1, 7}}},
      {"0305", "0300", 1, {{1, 4}}},
      {"0400", "0001", 9, {{1, 3}}},
      {"0450", "0001", 10, {{1, 3}}},
      {"0460", "0001", 11, {{1, 3}}},
      {"0500", "0001", 12, {{1, 7}}},
      {"0600", "0001", 13, {{1, 4}}},
      {"0990", "", 2, {{1, 2}}},
      // ---- block B
      {"B001", "", 0, {{13, 2}}},
      {"B020", "B001", 1, {{13, 21}}},
      {"B025", "B020", 1, {{13, 7}}},
      {"B030", "B001", 2, {{13, 12}}},
      {"B035", "B030", 1, {{13, 7}}},
      {"B350", "B001", 3, {{13, 11}}},
      {"B420", "B001", 4, {{13, 7}}},
      {"B440", "B001", 5, {{13, 6}}},
      {"B460", "B001", 6, {{13, 8}}},
      {"B470", "B001", 7, {{13, 15}}},
      {"B500", "B001", 8, {{13, 4}}},
      {"B510", "B500", 1, {{13, 6}}},
      {"B990", "", 9, {{13, 2}}},
      // ---- block C
      {"C001", "", 0, {{1, 2}}},
      {"C100", "C001", 1, {{1, 29}}},
      {"C101", "C100", 1, {{10, 4}}},
      {"C105", "C100", 2, {{1, 3}}},
      {"C110", "C100", 3, {{1, 3}}},
      {"C111", "C110", 1, {{1, 3}}},
      {"C112", "C110", 2, {{1, 8}}},
      {"C113", "C110", 3, {{1, 9}, {11, 10}}},
      {"C114", "C110", 4, {{1, 6}}},
      {"C115", "C110", 5, {{1, 10}}},
      {"C116", "C110", 6, {{5, 6}}},
      {"C120", "C100", 4, {{1, 6}}},
      {"C130", "C100", 5, {{1, 8}}},
      {"C140", "C100", 6, {{1, 7}}},
      {"C141", "C140", 1, {{1, 4}}},
      {"C160", "C100", 7, {{1, 7}}},
      {"C165", "C100", 8, {{1, 13}}},
      {"C170", "C100", 9, {{1, 37}, {13, 38}}},
      {"C171", "C170", 1, {{1, 3}}},
      {"C172", "C170", 2, {{1, 4}}},
      {"C173", "C170", 3, {{1, 8}}},
      {"C174", "C170", 4, {{1, 4}}},
      {"C175", "C170", 5, {{1, 5}}},
      {"C176", "C170", 6, {{1, 9}, {11, 26}, {13, 27}}},
      {"C177", "C170", 7, {{1, 3}, {13, 2}}},
      {"C178", "C170", 8, {{1, 4}}},
      {"C179", "C170", 9, {{1, 6}}},
      {"C180", "C170", 10, {{13, 11}}},
      {"C181", "C170", 11, {{13, 21}}},
      {"C185", "C100", 10, {{13, 17}}},
      {"C186", "C100", 11, {{13, 19}}},
      {"C190", "C100", 12, {{1, 12}}},
      {"C191", "C190", 1, {{13, 4}}},
      {"C195", "C100", 13, {{1, 3}}},
      {"C197", "C195", 1, {{1, 8}}},
      {"C300", "C001", 2, {{1, 11}}},
      {"C310", "C300", 1, {{1, 2}}},
      {"C320", "C300", 2, {{1, 9}}},
      {"C321", "C320", 1, {{1, 10}}},
      {"C330", "C321", 1, {{13, 14}}},
      {"C350", "C001", 3, {{1, 12}}},
      {"C370", "C350", 1, {{1, 7}}},
      {"C380", "C370", 1, {{13, 16}}},
      {"C390", "C350", 2, {{1, 9}}},
      {"C400", "C001", 4, {{1, 5}}},
      {"C405", "C400", 1, {{1, 7}}},
      {"C410", "C405", 1, {{1, 3}}},
      {"C420", "C405", 2, {{1, 5}}},
      {"C425", "C420", 1, {{1, 7}}},
      {"C430", "C425", 1, {{13, 16}}},
      {"C460", "C405", 3, {{1, 10}}},
      {"C465", "C460", 1, {{1, 3}}},
      {"C470", "C460", 2, {{1, 11}}},
      {"C480", "C470", 1, {{13, 16}}},
      {"C490", "C405", 4, {{1, 8}}},
      {"C495", "C001", 5, {{1, 15}}},
      {"C500", "C001", 6, {{1, 27}, {14, 33}, {16, 40}}},
      {"C510", "C500", 1, {{1, 21}}},
      {"C590", "C500", 2, {{1, 11}}},
      {"C591", "C590", 1, {{14, 3}}},
      {"C595", "C500", 3, {{14, 3}}},
      {"C597", "C595", 1, {{14, 8}}},
      {"C600", "C001", 7, {{1, 22}}},
      {"C601", "C600", 1, {{1, 2}}},
      {"C610", "C600", 2, {{1, 17}}},
      {"C690", "C600", 3, {{1, 11}}},
      {"C700", "C001", 8, {{1, 9}}},
      {"C790", "C700", 1, {{1, 11}}},
      {"C791", "C790", 1, {{1, 4}}},
      {"C800", "C001", 9, {{1, 17}}},
      {"C810", "C800", 1, {{13, 8}}},
      {"C815", "C810", 1, {{13, 14}}},
      {"C850", "C800", 2, {{1, 8}}},
      {"C855", "C800", 3, {{17, 3}}},
      {"C857", "C855", 1, {{17, 8}}},
      {"C860", "C001", 10, {{1, 6}}},
      {"C870", "C860", 1, {{13, 6}}},
      {"C880", "C870", 1, {{13, 14}}},
      {"C890", "C860", 2, {{1, 8}}},
      {"C895", "C860", 3, {{17, 3}}},
      {"C897", "C895", 1, {{17, 8}}},
      {"C990", "", 99, {{1, 2}}},
      // ---- block D
      {"D001", "", 0, {{1, 2}}},
      {"D100", "D001", 1, {{1, 23}, {12, 25}}},
      {"D101", "D100", 1, {{1, 4}}},
      {"D110", "D100", 2, {{1, 5}}},
      {"D120", "D110", 1, {{1, 5}}},
      {"D130", "D100", 3, {{1, 14}}},
      {"D140", "D100", 4, {{1, 14}}},
      {"D150", "D100", 5, {{1, 11}}},
      {"D160", "D100", 6, {{1, 8}}},
      {"D161", "D160", 1, {{1, 8}}},
      {"D162", "D160", 2, {{1, 10}}},
      {"D170", "D100", 7, {{1, 14}}},
      {"D180", "D100", 8, {{1, 17}}},
      {"D190", "D100", 9, {{1, 9}}},
      {"D195", "D100", 10, {{1, 3}}},
      {"D197", "D195", 1, {{1, 8}}},
      {"D300", "D001", 2, {{1, 20}}},
      {"D301", "D300", 1, {{1, 2}}},
      {"D310", "D300", 2, {{1, 5}}},
      {"D350", "D001", 3, {{1, 5}}},
      {"D355", "D350", 1, {{1, 7}}},
      {"D360", "D355", 1, {{1, 3}}},
      {"D365", "D355", 2, {{1, 5}}},
      {"D370", "D365", 1, {{1, 6}}},
      {"D390", "D355", 3, {{1, 11}}},
      {"D400", "D001", 4, {{1, 16}}},
      {"D410", "D400", 1, {{1, 15}}},
      {"D411", "D410", 1, {{1, 2}}},
      {"D420", "D400", 2, {{1, 5}}},
      {"D500", "D001", 5, {{1, 24}}},
      {"D510", "D500", 1, {{1, 20}}},
      {"D530", "D500", 2, {{1, 7}}},
      {"D590", "D500", 3, {{1, 11}}},
      {"D600", "D001", 6, {{1, 1}}},
      {"D610", "D600", 1, {{1, 1}}},
      {"D690", "D600", 2, {{1, 1}}},
      {"D695", "D001", 7, {{1, 9}}},
      {"D696", "D695", 1, {{1, 11}}},
      {"D697", "D696", 1, {{1, 4}}},
      {"D700", "D001", 8, {{17, 31}}},
      {"D730", "D700", 1, {{17, 9}}},
      {"D731", "D730", 1, {{17, 2}}},
      {"D735", "D700", 2, {{17, 3}}},
      {"D737", "D735", 1, {{17, 8}}},
      {"D750", "D001", 9, {{17, 16}}},
      {"D760", "D750", 1, {{17, 9}}},
      {"D761", "D760", 1, {{17, 2}}},
      {"D990", "", 99, {{1, 2}}},
      // ---- block E
      {"E001", "", 0, {{1, 2}}},
      {"E100", "E001", 1, {{1, 3}}},
      {"E110", "E100", 1, {{1, 15}}},
      {"E111", "E110", 1, {{1, 4}}},
      {"E112", "E111", 1, {{1, 6}}},
      {"E113", "E111", 2, {{1, 9}, {3, 10}, {4, 9}, {11, 10}}},
      {"E115", "E110", 2, {{1, 4}}},
      {"E116", "E110", 3, {{1, 9}, {4, 10}}},
      {"E200", "E001", 2, {{1, 4}}},
      {"E210", "E200", 1, {{1, 15}}},
      {"E220", "E210", 1, {{1, 4}}},
      {"E230", "E220", 1, {{1, 6}}},
      {"E240", "E220", 2, {{1, 9}, {5, 10}}},
      {"E250", "E210", 2, {{1, 9}, {4, 10}}},
      {"E300", "E001", 3, {{10, 4}}},
      {"E310", "E300", 1, {{10, 14}, {11, 22}}},
      {"E311", "E310", 1, {{10, 4}}},
      {"E312", "E311", 1, {{10, 6}}},
      {"E313", "E311", 2, {{10, 10}}},
      {"E316", "E310", 2, {{10, 10}}},
      {"E500", "E001", 4, {{1, 4}}},
      {"E510", "E500", 1, {{1, 6}}},
      {"E520", "E500", 2, {{1, 8}}},
      {"E530", "E520", 1, {{1, 7}}},
      {"E531", "E530", 1, {{1, 10}}},
      {"E990", "", 99, {{1, 2}}},
      // ---- block G
      {"G001", "", 0, {{1, 2}}},
      {"G110", "G001", 1, {{1, 12}, {4, 10}}},
      {"G125", "G110", 1, {{1, 11}, {4, 10}}},
      {"G126", "G125", 1, {{4, 9}}},
      {"G130", "G125", 2, {{1, 8}, {14, 9}}},
      {"G140", "G130", 1, {{1, 3}, {14, 9}}},
      {"G990", "", 99, {{1, 2}}},
      // ---- block H
      {"H001", "", 0, {{1, 2}}},
      {"H005", "H001", 1, {{1, 3}, {6, 4}}},
      {"H010", "H005", 1, {{1, 10}, {9, 11}}},
      {"H020", "H010", 2, {{5, 4}}},
      {"H030", "H010", 3, {{5, 5}}},
      {"H990", "", 99, {{1, 2}}},
      // ---- block K
      {"K001", "", 0, {{10, 2}}},
      {"K010", "K001", 1, {{17, 2}}},
      {"K100", "K001", 2, {{10, 3}}},
      {"K200", "K100", 1, {{10, 6}}},
      {"K210", "K100", 2, {{10, 6}}},
      {"K215", "K210", 1, {{10, 3}}},
      {"K220", "K100", 3, {{10, 5}, {12, 6}}},
      {"K230", "K100", 4, {{10, 6}}},
      {"K235", "K230", 1, {{10, 5}}},
      {"K250", "K100", 5, {{10, 4}}},
      {"K255", "K250", 1, {{10, 5}}},
      {"K260", "K100", 6, {{10, 7}}},
      {"K265", "K260", 1, {{10, 4}}},
      {"K270", "K100", 7, {{10, 8}}},
      {"K275", "K270", 1, {{10, 5}}},
      {"K280", "K100", 8, {{10, 7}}},
      {"K290", "K100", 9, {{10, 4}}},
      {"K291", "K290", 1, {{10, 3}}},
      {"K292", "K290", 2, {{10, 3}}},
      {"K300", "K100", 10, {{10, 2}}},
      {"K301", "K300", 1, {{10, 3}}},
      {"K302", "K300", 2, {{10, 3}}},
      {"K990", "", 99, {{10, 2}}},
      // ---- block 1
      {"1001", "", 0, {{1, 2}}},
      {"1010", "1001", 1, {{1, 10}, {13, 13}, {14, 14}}},
      {"1100", "1001", 2, {{1, 12}}},
      {"1105", "1100", 1, {{1, 7}}},
      {"1110", "1105", 1, {{1, 10}}},
      {"1200", "1001", 3, {{1, 7}}},
      {"1210", "1200", 1, {{1, 5}}},
      {"1250", "1001", 4, {{1, 6}}},
      {"1255", "1250", 1, {{1, 7}}},
      {"1300", "1001", 5, {{1, 11}}},
      {"1310", "1300", 1, {{1, 10}}},
      {"1320", "1310", 1, {{1, 11}}},
      {"1350", "1001", 6, {{1, 5}}},
      {"1360", "1350", 1, {{1, 3}}},
      {"1370", "1350", 2, {{1, 4}}},
      {"1390", "1001", 7, {{1, 2}}},
      {"1391", "1390", 1, {{1, 17}, {14, 20}}},
      {"1400", "1001", 8, {{1, 4}}},
      {"1500", "1001", 9, {{1, 27}}},
      {"1510", "1500", 1, {{1, 21}}},
      {"1600", "1001", 10, {{1, 4}}},
      {"1601", "1001", 11, {{1, 6}}},
      {"1700", "1001", 12, {{1, 8}}},
      {"1710", "1700", 1, {{1, 3}}},
      {"1800", "1001", 13, {{1, 10}}},
      {"1900", "1001", 14, {{1, 3}}},
      {"1910", "1900", 1, {{1, 3}}},
      {"1920", "1910", 1, {{1, 13}}},
      {"1921", "1920", 1, {{1, 4}}},
      {"1922", "1921", 1, {{1, 6}}},
      {"1923", "1921", 2, {{1, 10}}},
      {"1925", "1920", 2, {{1, 4}}},
      {"1926", "1920", 3, {{1, 10}}},
      {"1960", "1001", 15, {{13, 13}}},
      {"1970", "1001", 16, {{13, 12}}},
      {"1975", "1970", 1, {{13, 5}}},
      {"1980", "1001", 17, {{13, 14}}},
      {"1990", "", 99, {{1, 2}}},
      // ---- block 9
      {"9001", "", 0, {{1, 2}}},
      {"9900", "9001", 1, {{1, 3}}},
      {"9990", "", 2, {{1, 2}}},
      {"9999", "", 3, {{1, 2}}},
  };
  return t;
}

const std::vector<TEfdReferencia>& EfdReferencias() {
  // Field numbers count REG as 1.
  static const std::vector<TEfdReferencia> t = {
      // participants
      {"B020", 4, "0150"}, {"C100", 4, "0150"}, {"C113", 4, "0150"}, {"C176", 6, "0150"}, {"C500", 4, "0150"},
      {"C510", 18, "0150"}, {"D100", 4, "0150"}, {"D130", 2, "0150"}, {"D130", 3, "0150"}, {"D140", 2, "0150"},
      {"D170", 2, "0150"}, {"D170", 3, "0150"}, {"D500", 4, "0150"}, {"D510", 17, "0150"}, {"D700", 4, "0150"},
      {"E113", 2, "0150"}, {"E240", 2, "0150"}, {"E313", 2, "0150"}, {"E531", 2, "0150"}, {"G130", 3, "0150"},
      {"H010", 8, "0150"}, {"K200", 6, "0150"}, {"K280", 7, "0150"}, {"1110", 2, "0150"}, {"1500", 4, "0150"},
      {"1510", 18, "0150"}, {"1600", 2, "0150"}, {"1601", 2, "0150"}, {"1601", 3, "0150"},
      // units
      {"0200", 6, "0190"}, {"0220", 2, "0190"}, {"C170", 6, "0190"}, {"C321", 4, "0190"}, {"C370", 5, "0190"},
      {"C425", 4, "0190"}, {"C470", 5, "0190"}, {"C495", 6, "0190"}, {"C510", 6, "0190"}, {"C610", 5, "0190"},
      {"C810", 5, "0190"}, {"C870", 4, "0190"}, {"D510", 6, "0190"}, {"G140", 5, "0190"}, {"H010", 3, "0190"},
      {"1110", 10, "0190"}, {"1510", 6, "0190"},
      // items
      {"0210", 2, "0200"}, {"0221", 2, "0200"}, {"C170", 3, "0200"}, {"C185", 3, "0200"}, {"C186", 3, "0200"},
      {"C197", 4, "0200"}, {"C321", 2, "0200"}, {"C370", 3, "0200"}, {"C425", 2, "0200"}, {"C470", 2, "0200"},
      {"C495", 3, "0200"}, {"C510", 3, "0200"}, {"C597", 4, "0200"}, {"C610", 3, "0200"}, {"C810", 3, "0200"},
      {"C857", 4, "0200"}, {"C870", 2, "0200"}, {"C897", 4, "0200"}, {"D197", 4, "0200"}, {"D510", 3, "0200"},
      {"D737", 4, "0200"}, {"E113", 8, "0200"}, {"E240", 8, "0200"}, {"E313", 9, "0200"}, {"E531", 8, "0200"},
      {"G140", 3, "0200"}, {"H010", 2, "0200"}, {"K200", 3, "0200"}, {"K210", 5, "0200"}, {"K215", 2, "0200"},
      {"K220", 3, "0200"}, {"K220", 4, "0200"}, {"K230", 5, "0200"}, {"K235", 3, "0200"}, {"K235", 5, "0200"},
      {"K250", 3, "0200"}, {"K255", 3, "0200"}, {"K255", 5, "0200"}, {"K260", 3, "0200"}, {"K265", 2, "0200"},
      {"K270", 5, "0200"}, {"K275", 2, "0200"}, {"K275", 5, "0200"}, {"K280", 3, "0200"}, {"K291", 2, "0200"},
      {"K292", 2, "0200"}, {"K301", 2, "0200"}, {"K302", 2, "0200"}, {"1105", 7, "0200"}, {"1510", 3, "0200"},
      // goods of the fixed assets
      {"G125", 2, "0300"},
      // natures of operation
      {"C170", 12, "0400"},
      // complementary information
      {"C110", 2, "0450"}, {"C500", 23, "0450"}, {"D100", 22, "0450"}, {"D500", 20, "0450"}, {"D700", 19, "0450"},
      // observations
      {"C190", 12, "0460"}, {"C195", 2, "0460"}, {"C320", 9, "0460"}, {"C390", 9, "0460"}, {"C490", 8, "0460"},
      {"C590", 11, "0460"}, {"C595", 2, "0460"}, {"C690", 11, "0460"}, {"C790", 11, "0460"}, {"C850", 8, "0460"},
      {"C855", 2, "0460"}, {"C890", 8, "0460"}, {"C895", 2, "0460"}, {"D190", 9, "0460"}, {"D195", 2, "0460"},
      {"D590", 11, "0460"}, {"D730", 9, "0460"}, {"D735", 2, "0460"},
      // accounts
      {"H010", 10, "0500"},
  };
  return t;
}

const std::vector<TEfdIndicador1010>& EfdIndicadores1010() {
  static const std::vector<TEfdIndicador1010> t = {
      {2, "IND_EXP", {"1100"}},         {3, "IND_CCRF", {"1200"}},  {4, "IND_COMB", {"1300", "1350"}},
      {5, "IND_USINA", {"1390"}},       {6, "IND_VA", {"1400"}},    {7, "IND_EE", {"1500"}},
      {8, "IND_CART", {"1600", "1601"}}, {9, "IND_FORM", {"1700"}}, {10, "IND_AER", {"1800"}},
      {11, "IND_GIAF1", {"1960"}},      {12, "IND_GIAF3", {"1970"}}, {13, "IND_GIAF4", {"1980"}},
      {14, "IND_REST_RESSARC_COMPL_ICMS", {"1250"}},
  };
  return t;
}

namespace {
int OrdemDoBloco(char b) {
  static const std::string_view ordem = "0BCDEGHK19";
  auto p = ordem.find(b);
  return p == std::string_view::npos ? -1 : int(p);
}

std::vector<std::string> Campos(const std::string& l) {
  std::vector<std::string> f;
  size_t i = 1;
  while (i < l.size()) {
    size_t j = l.find('|', i);
    if (j == std::string::npos) break;
    f.push_back(l.substr(i, j - i));
    i = j + 1;
  }
  return f;
}

bool Inteiro(const std::string& s, long& v) {
  if (s.empty() || s.size() > 9) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return true;
}
}  // namespace

namespace {
// Where a code is defined in block 0: register and field number.
struct Definicao {
  const char* reg;
  int campo;
};
const Definicao kDefinicoes[] = {{"0150", 2}, {"0190", 2}, {"0200", 2}, {"0300", 2},
                                 {"0400", 2}, {"0450", 2}, {"0460", 2}, {"0500", 6}};

// The codes used by the registers that block 0 must define, and the register groups that the
// indicators of 1010 declare present or absent.
void VerificaReferencias(const std::vector<std::string>& linhas, std::vector<std::string>& erros) {
  std::map<std::string, std::vector<std::pair<int, const char*>>> usos;  // register -> (field, target)
  for (const auto& r : EfdReferencias()) usos[r.reg].emplace_back(r.campo, r.alvo);
  std::map<std::string, std::set<std::string>> definidos;
  std::map<std::string, long> presentes;
  // A line's register ("" for a line that is not one); the fields are split again where needed, so
  // that a large file is never held split in memory.
  auto registro = [](const std::string& l) {
    if (l.size() < 2 || l.front() != '|') return std::string();
    const size_t j = l.find('|', 1);
    return j == std::string::npos ? std::string() : l.substr(1, j - 1);
  };
  for (const auto& l : linhas) {
    const std::string reg = registro(l);
    if (reg.empty()) continue;
    ++presentes[reg];
    for (const auto& d : kDefinicoes)
      if (reg == d.reg) {
        auto f = Campos(l);
        if (int(f.size()) >= d.campo) definidos[d.reg].insert(f[size_t(d.campo - 1)]);
      }
  }
  for (size_t n = 0; n < linhas.size(); ++n) {
    const std::string reg = registro(linhas[n]);
    const auto it = usos.find(reg);
    if (it == usos.end() && reg != "1010") continue;
    std::vector<std::string> campos = Campos(linhas[n]);
    if (it != usos.end())
      for (const auto& [campo, alvo] : it->second) {
        if (int(campos.size()) < campo) continue;
        const std::string& v = campos[size_t(campo - 1)];
        if (v.empty() || definidos[alvo].count(v)) continue;
        erros.push_back("Linha " + std::to_string(n + 1) + ": Registro " + reg + " campo " + std::to_string(campo) +
                        " \"" + v + "\" sem registro " + alvo + " no bloco 0.");
      }
    if (reg != "1010") continue;
    for (const auto& ind : EfdIndicadores1010()) {
      if (int(campos.size()) < ind.campo) continue;
      const std::string& v = campos[size_t(ind.campo - 1)];
      long qtd = 0;
      std::string regs;
      for (const char* r : ind.registros) {
        qtd += presentes.count(r) ? presentes[r] : 0;
        regs += regs.empty() ? r : std::string("/") + r;
      }
      if (v == "S" && qtd == 0)
        erros.push_back("Linha " + std::to_string(n + 1) + ": Registro 1010 informa " + ind.nome +
                        " \"S\", mas o arquivo não tem registro " + regs + ".");
      else if (v == "N" && qtd > 0)
        erros.push_back("Linha " + std::to_string(n + 1) + ": Registro 1010 informa " + ind.nome +
                        " \"N\", mas o arquivo tem registro " + regs + ".");
    }
  }
}

// Check digit of a 44-digit access key: modulus 11 over the first 43 digits, weights 2 to 9 from
// the right, a remainder below 2 giving 0.
bool ChaveValida(const std::string& k) {
  if (k.size() != 44 || k.find_first_not_of("0123456789") != std::string::npos) return false;
  int soma = 0, peso = 2;
  for (int i = 42; i >= 0; --i) {
    soma += (k[size_t(i)] - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return k[43] - '0' == (resto < 2 ? 0 : 11 - resto);
}

long Numero(const std::string& s) {
  long v = -1;
  return Inteiro(s, v) ? v : -1;
}

// Tax ids of 0000 and 0150, the access keys of C100 and D100 and the agreement of a key with its
// document: model, series, number, issuer (the company for its own documents, the participant
// otherwise) and the year and month of the document's date.
void VerificaDigitos(const std::vector<std::string>& linhas, std::vector<std::string>& erros) {
  std::string cnpjEmpresa;
  std::map<std::string, std::string> cnpjParticipante;
  auto erro = [&](size_t n, const std::string& msg) { erros.push_back("Linha " + std::to_string(n + 1) + ": " + msg); };
  auto documento = [&](size_t n, const std::string& reg, const std::string& cnpj, const std::string& cpf) {
    if (!cnpj.empty() && !EfdCNPJValido(cnpj))
      erro(n, "Registro " + reg + " com CNPJ \"" + cnpj + "\" de dígito verificador inválido.");
    if (!cpf.empty() && !EfdCPFValido(cpf))
      erro(n, "Registro " + reg + " com CPF \"" + cpf + "\" de dígito verificador inválido.");
  };
  for (size_t n = 0; n < linhas.size(); ++n) {
    const std::string& l = linhas[n];
    if (l.size() < 6 || l[0] != '|' || l[5] != '|') continue;
    const std::string reg = l.substr(1, 4);
    if (reg == "0000") {
      auto f = Campos(l);
      if (f.size() < 8) continue;
      documento(n, reg, f[6], f[7]);
      cnpjEmpresa = f[6];
    } else if (reg == "0150") {
      auto f = Campos(l);
      if (f.size() < 7) continue;
      documento(n, reg, f[4], f[5]);
      cnpjParticipante[f[1]] = f[4];
    } else if (reg == "C100" || reg == "D100") {
      auto f = Campos(l);
      // Field positions of the key, series, number and date differ by one in D100 (its SUB field).
      const bool d = reg == "D100";
      const size_t iChave = d ? 9 : 8, iNum = d ? 8 : 7, iData = d ? 10 : 9;
      if (f.size() <= iData) continue;
      const std::string& chave = f[iChave];
      if (chave.empty()) continue;
      if (!ChaveValida(chave)) {
        erro(n, "Registro " + reg + " com chave de acesso \"" + chave + "\" inválida.");
        continue;
      }
      std::vector<std::string> diverge;
      if (chave.compare(20, 2, f[4]) != 0) diverge.push_back("modelo");
      if (!f[6].empty() && Numero(chave.substr(22, 3)) != Numero(f[6])) diverge.push_back("série");
      if (Numero(chave.substr(25, 9)) != Numero(f[iNum])) diverge.push_back("número");
      const std::string emitente = f[2] == "0" ? cnpjEmpresa : cnpjParticipante[f[3]];
      if (!emitente.empty() && chave.compare(6, 14, emitente) != 0) diverge.push_back("emitente");
      const std::string& data = f[iData];
      if (data.size() == 8 && (chave.compare(2, 2, data, 6, 2) != 0 || chave.compare(4, 2, data, 2, 2) != 0))
        diverge.push_back("mês");
      if (diverge.empty()) continue;
      std::string campos;
      for (const auto& c : diverge) campos += (campos.empty() ? "" : ", ") + c;
      erro(n, "Registro " + reg + " com chave de acesso \"" + chave + "\" que não confere com o documento (" + campos +
                  ").");
    }
  }
}
}  // namespace

std::vector<std::string> EfdVerificaEstrutura(const std::vector<std::string>& linhas) {
  std::vector<std::string> erros;
  auto erro = [&](size_t n, const std::string& msg) {
    erros.push_back("Linha " + std::to_string(n + 1) + ": " + msg);
  };
  std::map<std::string, const TEfdLeiauteRegistro*> tabela;
  for (const auto& r : EfdLeiaute()) tabela[r.reg] = &r;
  if (linhas.empty()) return {"Arquivo vazio."};

  int versao = 0;
  {
    auto f = Campos(linhas[0]);
    long v = 0;
    if (f.empty() || f[0] != "0000") erro(0, "O arquivo deve começar pelo registro 0000.");
    else if (f.size() < 2 || !Inteiro(f[1], v)) erro(0, "Versão do leiaute inválida.");
    versao = int(v);
    // The taxpayer: a file without name, tax id or state cannot be delivered.
    auto vazio = [&](size_t i) { return f.size() <= i || f[i].find_first_not_of(' ') == std::string::npos; };
    if (!f.empty() && f[0] == "0000") {
      if (vazio(5)) erro(0, "Registro 0000 sem o nome da empresa (campo NOME).");
      if (vazio(6) && vazio(7)) erro(0, "Registro 0000 sem o CNPJ da empresa (campos CNPJ e CPF).");
      if (vazio(8)) erro(0, "Registro 0000 sem a UF da empresa (campo UF).");
    }
  }

  // Open ancestors: the register code and the order of its last child, by depth.
  struct Aberto { std::string reg; int ultimaOrdem; };
  std::vector<Aberto> pilha;
  int blocoAtual = -1, topoOrdem = -1;
  std::map<std::string, long> contagem;
  std::map<char, long> linhasBloco;
  std::map<std::string, long> declarado9900;
  long qtd9990 = -1, qtd9999 = -1;

  for (size_t n = 0; n < linhas.size(); ++n) {
    const std::string& l = linhas[n];
    if (l.size() < 2 || l.front() != '|' || l.back() != '|') {
      erro(n, "Linha deve começar e terminar pelo delimitador \"|\".");
      continue;
    }
    auto f = Campos(l);
    const std::string& reg = f[0];
    auto it = tabela.find(reg);
    if (it == tabela.end()) {
      erro(n, "Registro \"" + reg + "\" desconhecido.");
      continue;
    }
    const auto& def = *it->second;
    ++contagem[reg];
    char letra = reg[0];
    ++linhasBloco[letra];

    // Field count for the file's layout version.
    int esperado = -1;
    for (const auto& [desde, qtd] : def.campos)
      if (versao >= desde) esperado = qtd;
    if (esperado < 0) erro(n, "Registro " + reg + " não existe no leiaute " + std::to_string(versao) + ".");
    else if (int(f.size()) != esperado)
      erro(n, "Registro " + reg + " com " + std::to_string(f.size()) + " campos; o leiaute tem " +
                  std::to_string(esperado) + ".");

    // Block order.
    int ob = OrdemDoBloco(letra);
    if (ob < blocoAtual) erro(n, "Registro " + reg + " fora da ordem dos blocos.");
    if (ob != blocoAtual) {
      blocoAtual = ob;
      topoOrdem = -1;
      pilha.clear();
    }

    // Hierarchy and order among siblings.
    std::string pai = def.pai;
    if (pai.empty()) {
      if (reg != "0000" && reg != "9999" && def.ordem < topoOrdem)
        erro(n, "Registro " + reg + " fora de ordem no bloco.");
      topoOrdem = def.ordem;
      pilha.assign(1, Aberto{reg, -1});
    } else {
      size_t k = pilha.size();
      while (k > 0 && pilha[k - 1].reg != pai) --k;
      if (k == 0) {
        erro(n, "Registro " + reg + " sem o registro pai " + pai + ".");
      } else {
        pilha.resize(k);
        if (def.ordem < pilha[k - 1].ultimaOrdem)
          erro(n, "Registro " + reg + " fora de ordem sob o registro " + pai + ".");
        pilha[k - 1].ultimaOrdem = def.ordem;
        pilha.push_back(Aberto{reg, -1});
      }
    }

    // Closing counts.
    long v = 0;
    if (reg.size() == 4 && reg.compare(1, 3, "990") == 0 && reg != "9990") {
      if (f.size() < 2 || !Inteiro(f[1], v) || v != linhasBloco[letra])
        erro(n, "Registro " + reg + " informa " + (f.size() > 1 ? f[1] : "") + " linhas; o bloco tem " +
                    std::to_string(linhasBloco[letra]) + ".");
    } else if (reg == "9900" && f.size() >= 3) {
      if (!Inteiro(f[2], v)) erro(n, "Quantidade do registro 9900 inválida.");
      if (declarado9900.count(f[1])) erro(n, "Registro " + f[1] + " repetido no 9900.");
      declarado9900[f[1]] = v;
    } else if (reg == "9990" && f.size() >= 2) {
      if (!Inteiro(f[1], qtd9990)) qtd9990 = -2;
    } else if (reg == "9999" && f.size() >= 2) {
      if (!Inteiro(f[1], qtd9999)) qtd9999 = -2;
      if (n + 1 != linhas.size()) erro(n, "O registro 9999 deve ser a última linha.");
    }
  }

  if (qtd9999 < 0) erros.push_back("Registro 9999 ausente ou inválido.");
  else if (qtd9999 != long(linhas.size()))
    erros.push_back("Registro 9999 informa " + std::to_string(qtd9999) + " linhas; o arquivo tem " +
                    std::to_string(linhas.size()) + ".");
  if (qtd9990 < 0) erros.push_back("Registro 9990 ausente ou inválido.");
  else if (qtd9990 != linhasBloco['9'])
    erros.push_back("Registro 9990 informa " + std::to_string(qtd9990) + " linhas; o bloco 9 tem " +
                    std::to_string(linhasBloco['9']) + ".");
  for (const auto& [reg, qtd] : contagem) {
    auto d = declarado9900.find(reg);
    if (d == declarado9900.end()) erros.push_back("Registro " + reg + " sem linha no 9900.");
    else if (d->second != qtd)
      erros.push_back("9900 do registro " + reg + " informa " + std::to_string(d->second) + "; o arquivo tem " +
                      std::to_string(qtd) + ".");
  }
  for (const auto& [reg, qtd] : declarado9900)
    if (!contagem.count(reg)) erros.push_back("9900 informa o registro " + reg + ", ausente do arquivo.");
  VerificaReferencias(linhas, erros);
  VerificaDigitos(linhas, erros);
  return erros;
}

std::vector<std::string> EfdVerificaArquivo(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  if (!in) return {"Não foi possível abrir o arquivo \"" + caminho + "\"."};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> linhas;
  std::vector<std::string> erros;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t j = bytes.find('\n', i);
    if (j == std::string::npos) {
      erros.push_back("A última linha não termina com CR LF.");
      linhas.push_back(EfdWin1252ParaUtf8(bytes.substr(i)));
      break;
    }
    if (j == i || bytes[j - 1] != '\r') erros.push_back("Linha " + std::to_string(linhas.size() + 1) + " sem CR LF.");
    size_t fim = (j > i && bytes[j - 1] == '\r') ? j - 1 : j;
    linhas.push_back(EfdWin1252ParaUtf8(bytes.substr(i, fim - i)));
    i = j + 1;
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) erros.push_back("O arquivo tem marca BOM.");
  auto e = EfdVerificaEstrutura(linhas);
  erros.insert(erros.end(), e.begin(), e.end());
  return erros;
}

}  // namespace apurix
