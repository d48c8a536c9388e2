// Helpers shared by the EFD writer tests.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apurix/efd_txt.h"

namespace efdteste {

inline apurix::Currency Cur(double v) { return apurix::Currency::FromRaw(std::llround(v * 10000)); }
inline apurix::TDateTime Data(int a, int m, int d) { return apurix::EfdEncodeDate(a, m, d); }

// A temporary folder removed at the end of the test.
struct PastaTemp {
  std::filesystem::path dir;
  PastaTemp() {
    std::string modelo = (std::filesystem::temp_directory_path() / "efdXXXXXX").string();
    dir = ::mkdtemp(modelo.data());
  }
  ~PastaTemp() { std::filesystem::remove_all(dir); }
  std::string operator/(const std::string& nome) const { return (dir / nome).string(); }
};

inline std::string LeBytes(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Lines of a Windows-1252 CR LF file, as UTF-8.
inline std::vector<std::string> LeLinhas(const std::string& caminho) {
  std::string b = apurix::EfdWin1252ParaUtf8(LeBytes(caminho));
  std::vector<std::string> l;
  size_t i = 0;
  while (i < b.size()) {
    size_t j = b.find("\r\n", i);
    if (j == std::string::npos) { l.push_back(b.substr(i)); break; }
    l.push_back(b.substr(i, j - i));
    i = j + 2;
  }
  return l;
}

// Number of fields after the register code.
inline int CamposAposReg(const std::string& linha) {
  int n = 0;
  for (char c : linha) n += c == '|';
  return n - 2;
}

}  // namespace efdteste
