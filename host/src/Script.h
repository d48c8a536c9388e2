// The scripted host session: one line, one action of a user, for tests and demos.
//
//   # comment
//   login USUARIO ARQUIVO-SENHA      the password is the first line of that file (never in the script)
//   empresa 001                      picks one of the user's companies
//   menu NIVEL                       opens the menu entry of that level
//   set Form.Componente.Propriedade valor
//   click Form.Componente
//   read Form.Componente.Propriedade   writes "Form.Componente.Propriedade = valor"
//   confere Form.Componente.Propriedade valor   stops the script when the value differs
//   answer Sim                       the button pressed on the next message box (Sim, Não, OK, Cancelar ...)
//
// A form is named by its name or its class; a reference without a component names the form itself.
// Every message box shown is written as "[Título] texto".
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "vcl/sysutils.h"

namespace quelvo {

// Runs the script's lines against the database of VX.INI. Relative file names are taken from
// pastaBase. Returns kOk, or kErro after writing the failing line's number and the reason to erros.
int RodaScript(std::istream& entrada, std::ostream& saida, std::ostream& erros, const vcl::String& pastaBase);

// script ARQUIVO
int ComandoScript(const std::vector<std::string>& args);

}  // namespace quelvo
