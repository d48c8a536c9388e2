// The cells of the first worksheet of an .xlsx workbook (Office Open XML), read from the file itself
// with libzip and pugixml: no spreadsheet program is needed.
#pragma once

#include <vector>

#include "vcl/sysutils.h"

namespace precos {

// One row of the sheet as it is stored: its number (1 = the first row) and its cells by column (0 = A),
// each as text: shared and inline texts as they are, numbers with the decimal comma and no thousands
// separator at their full stored precision ("12,345"), booleans "1"/"0"; "" for a cell that is empty
// or absent. Rows the sheet does not store (empty rows) are not listed.
struct TLinhaPlanilha {
  int Numero = 0;
  std::vector<vcl::String> Celulas;
  // The cell of a column ("" beyond the last one stored).
  const vcl::String& Celula(size_t coluna) const;
};

// The stored rows of the workbook's first worksheet (the first of the workbook's sheet list), in row
// order. Raises vcl::Exception "Não foi possível ler a planilha ..." when the file is not a workbook
// that can be read.
std::vector<TLinhaPlanilha> LePrimeiraPlanilhaXlsx(const vcl::String& arquivo);

// The column index of a cell reference ("A1" -> 0, "AB12" -> 27); -1 when it starts with no letter.
int ColunaDaReferencia(const vcl::String& referencia);

}  // namespace precos
