// The audit log (table LOG).
#pragma once

#include "vcl/sysutils.h"

namespace vcl {
class TObject;
}

namespace Funcoes {

using vcl::String;

enum TOperacaoLog { oplInclusao, oplAlteracao, oplExclusao, oplMovimentacao };
// "Inclusão", "Alteração", "Exclusão", "Movimentação".
String TextoOperacaoLog(TOperacaoLog op);

// Writes a LOG row and commits the shared transaction (retaining): inside an operation scope the row
// goes with the operation, and vanishes with it when it fails. The form is the one passed, else the
// active form; its name (up to 45 characters) is stored.
void GeraLog(const String& tela, const String& descricao, TOperacaoLog operacao, const String& chave,
             vcl::TObject* form = nullptr);
// The short form: user, date, time, screen, description and company; no commit.
void Gera_Log(const String& tela, const String& descricao);

}  // namespace Funcoes
