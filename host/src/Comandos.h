// The host's command-line commands.
#pragma once

#include <string>
#include <vector>

namespace quelvo {

// Exit codes.
constexpr int kOk = 0, kErro = 1, kUso = 2, kInicio = 3;

// init [--base ARQUIVO] [--pg "CONEXAO"] [--arquivo-senha ARQUIVO] [--empresa CODIGO]
int ComandoInit(const std::vector<std::string>& args);
// senha-master [--arquivo ARQUIVO] [--nome NOME]
int ComandoSenhaMaster(const std::vector<std::string>& args);
// empresas
int ComandoEmpresas(const std::vector<std::string>& args);

// The usage text.
const char* TextoUso();

}  // namespace quelvo
