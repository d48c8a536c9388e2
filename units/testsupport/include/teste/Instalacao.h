// The build's packages and report templates laid out in a test installation folder as an
// installation has them: every module package in "pacotes/" (the package folder of Funcoes), the
// templates in "layout/", and the folder as the [Caminho] path of its VX.INI.
#pragma once
#include <string>

namespace teste {
void InstalaPacotesDaCompilacao(const std::string& pasta);
}
