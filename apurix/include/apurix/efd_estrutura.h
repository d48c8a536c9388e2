// Structural checker of an EFD ICMS/IPI file: known registers, hierarchy and order, field counts
// per layout version, the closing counts (x990, 9900, 9990, 9999), the codes that block 0 must
// define and the registers that the indicators of 1010 declare.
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

// A code used by a register that block 0 must define: field `campo` (REG is field 1) of `reg` must
// hold a code of register `alvo` (0150 participants, 0190 units, 0200 items, 0300 goods, 0400
// natures, 0450 complementary texts, 0460 observations, 0500 accounts). Empty fields pass.
struct TEfdReferencia {
  const char* reg;
  int campo;
  const char* alvo;
};
const std::vector<TEfdReferencia>& EfdReferencias();

// An indicator of 1010 (field `campo`): "S" when the file has one of the registers, "N" when none.
struct TEfdIndicador1010 {
  int campo;
  const char* nome;
  std::vector<const char*> registros;
};
const std::vector<TEfdIndicador1010>& EfdIndicadores1010();

// Problems found in the lines of a file (UTF-8, without line breaks); empty when the file is sound.
std::vector<std::string> EfdVerificaEstrutura(const std::vector<std::string>& linhas);
// Reads the Windows-1252 file and checks it; also checks that every line ends with CR LF.
std::vector<std::string> EfdVerificaArquivo(const std::string& caminho);

}  // namespace apurix
