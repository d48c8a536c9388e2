// The host's command-line commands.
#pragma once

#include <string>
#include <vector>

#include "vcl/sysutils.h"

namespace quelvo {

// Exit codes.
constexpr int kOk = 0, kErro = 1, kUso = 2, kInicio = 3;

// init [--base ARQUIVO] [--pg "CONEXAO"] [--arquivo-senha ARQUIVO] [--empresa CODIGO]
int ComandoInit(const std::vector<std::string>& args);
// senha-master [--arquivo ARQUIVO] [--nome NOME]
int ComandoSenhaMaster(const std::vector<std::string>& args);
// Creates the master user (or the named one) or changes its password. Raises vcl::Exception with
// the reason when the password is refused or the data cannot be written; kInicio when the data
// module did not start. On success `mensagem` says what was done.
int GravaSenhaMaster(const vcl::String& senha, vcl::String nome, vcl::String& mensagem);
// Why a master password is refused ("" when it is accepted): shorter than 10 characters, longer
// than 128, or made of one kind of character only (lower-case letters, upper-case letters, digits,
// or other signs).
vcl::String SenhaMasterFraca(const vcl::String& senha);
// empresas
int ComandoEmpresas(const std::vector<std::string>& args);

// The usage text.
const char* TextoUso();

}  // namespace quelvo
