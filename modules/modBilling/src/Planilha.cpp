#include "Planilha.h"

#include <freexl.h>

#include <cmath>

#include "vcl/paths.h"

namespace faturamento {

namespace {

// Closes the workbook however the reading ends.
struct Pasta {
  const void* h = nullptr;
  ~Pasta() {
    if (h) freexl_close(h);
  }
};

vcl::String Texto(const FreeXL_CellValue& v) {
  switch (v.type) {
    case FREEXL_CELL_INT: return vcl::IntToStr(v.value.int_value);
    case FREEXL_CELL_DOUBLE: {
      const double d = v.value.double_value;
      if (std::floor(d) == d && std::fabs(d) < 1e15) return vcl::IntToStr(int64_t(d));
      return vcl::FloatToStr(d);
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return v.value.text_value ? vcl::String(v.value.text_value) : vcl::String();
    default: return vcl::String();
  }
}

}  // namespace

std::vector<std::vector<vcl::String>> LePrimeiraPlanilha(const vcl::String& arquivo) {
  Pasta p;
  if (freexl_open(arquivo.c_str(), &p.h) != FREEXL_OK)
    throw vcl::Exception("Não foi possível ler a planilha " + vcl::ExtractFileName(arquivo) + ".");
  unsigned int linhas = 0;
  unsigned short colunas = 0;
  if (freexl_select_active_worksheet(p.h, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(p.h, &linhas, &colunas) != FREEXL_OK)
    throw vcl::Exception("Não foi possível ler a planilha " + vcl::ExtractFileName(arquivo) + ".");
  std::vector<std::vector<vcl::String>> out(linhas, std::vector<vcl::String>(colunas));
  for (unsigned int l = 0; l < linhas; ++l)
    for (unsigned short c = 0; c < colunas; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(p.h, l, c, &v) == FREEXL_OK) out[l][c] = Texto(v);
    }
  return out;
}

}  // namespace faturamento
