// Company parameters (EMP_PARAM) and the ini files beside the executable.
#pragma once

#include "vcl/sysutils.h"

namespace Funcoes {

using vcl::String;

// VALOR of the parameter of module `tipo` and number `codigo` for the current company. A missing
// row warns (naming type and number) and gives " " while tbEmpresa is open, "" before login.
String BuscaParametro(const String& tipo, int codigo);
// A key of an ini file of the installation folder ("" when missing); sections and keys without regard to case.
String LeIni(const String& secao, const String& chave, const String& arquivo);
void GravaIni(const String& secao, const String& chave, const String& valor, const String& arquivo);

}  // namespace Funcoes
