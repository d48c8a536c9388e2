// Material tags: how the tags of a run are laid out on the label rows, and where the text labels go
// and which program prints them.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace Suprimentos {

using vcl::String;

struct QtdeCor {
  String Cor;
  int Qtde = 0;
};

struct Etiqueta {
  int Linha = 0, Coluna = 0, Ordem = 0;  // from 1
  String Cor;
  double PesoUnit = 0;
};

// The tags of the colours in list order, `colunas` (1 to 4) side by side, numbered over the run. The
// unit weight is the total divided by the first colour's quantity, at two decimals (0 when that is
// 0); the last tag carries what the others leave of the total.
std::vector<Etiqueta> DistribuiEtiquetas(const std::vector<QtdeCor>& cores, int colunas, double pesoTotal);

// The text-label file and the printing program: the "arquivo" and "programa" keys of section
// "Etiquetas" of VX.INI, plain file names inside the installation folder ("Tag.txt" and "tag.bat"
// by default). A name holding a path raises vcl::Exception.
struct SaidaEtiquetas {
  String Arquivo, Programa;
};
SaidaEtiquetas LocalEtiquetas();
// Writes the text labels and runs the printing program in the installation folder; false when it
// cannot be run (missing or not executable).
bool ImprimeEtiquetasTexto(const String& texto);

}  // namespace Suprimentos
