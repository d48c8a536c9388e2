// Structural checker of an EFD ICMS/IPI file: known registers, hierarchy and order, field counts
// per layout version, and the closing counts (x990, 9900, 9990, 9999).
#pragma once

#include <string>
#include <vector>

namespace apurix {

// One register of the published layout. `ordem` orders the children of one parent.
struct TEfdLeiauteRegistro {
  const char* reg;
  const char* pai;  // "" for the registers directly in the file (0000, openers, closers, 9999)
  int ordem;
  // field counts including REG: {first layout code, count}, ascending; a register absent before
  // its first entry's layout code is an error.
  std::vector<std::pair<int, int>> campos;
};

// The layout table (data); new blocks add their rows here.
const std::vector<TEfdLeiauteRegistro>& EfdLeiaute();

// Problems found in the lines of a file (UTF-8, without line breaks); empty when the file is sound.
std::vector<std::string> EfdVerificaEstrutura(const std::vector<std::string>& linhas);
// Reads the Windows-1252 file and checks it; also checks that every line ends with CR LF.
std::vector<std::string> EfdVerificaArquivo(const std::string& caminho);

}  // namespace apurix
