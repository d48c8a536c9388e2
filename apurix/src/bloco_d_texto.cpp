#include "apurix/bloco_0.h"
#include "apurix/efd_blocos.h"

namespace apurix {

String ConverteTexto(const String& ATexto) { return ATexto; }

bool EhSomenteDigitos(std::string_view ATexto) {
  if (ATexto.empty()) return false;
  for (char c : ATexto)
    if (c < '0' || c > '9') return false;
  return true;
}

String RemoveSeparadores(std::string_view ATexto) {
  String out;
  out.reserve(ATexto.size());
  for (char c : ATexto)
    if (c != ' ' && c != '(' && c != ')' && c != ',' && c != '-' && c != '.' && c != '/') out += c;
  return out;
}

}  // namespace apurix
