#include "Produtos/Consulta.h"

#include "Funcoes/Interface.h"

namespace Produtos {

TEspera::TEspera() { Funcoes::Ocupado(true, nullptr, true); }
TEspera::~TEspera() { Funcoes::Ocupado(false, nullptr, true); }

bool Inteiro(const String& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace Produtos
