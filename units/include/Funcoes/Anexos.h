// Documents attached to a record: the files of its own folder, listed, added under a chosen name,
// removed and opened.
#pragma once

#include "vcl/sysutils.h"

namespace vcl {
class TDataSet;
}

namespace Funcoes {

using vcl::String;

// Empties the list (fields Nome, Data, Tamanho) and appends one row per plain file of the folder: the
// name with extension, the last-change date and the size in kilobytes ("0.00 KB"). A missing or
// unreadable folder leaves the list as far as it got.
void CarregaAnexos(const String& pasta, vcl::TDataSet& lista);
// Whether a name typed for a document names a file inside the folder (no folder parts).
bool NomeAnexoValido(const String& nome);
// Copies origem into the folder (created when missing) as nome + origem's extension; while that
// name exists, "(" + n + ")" is appended and n goes up (the suffixes accumulate). The copied path,
// or "" when the copy failed.
String AnexaArquivo(const String& pasta, const String& origem, const String& nome, int& n);
// Removes the named document of the folder (silently when it cannot).
void ExcluiAnexo(const String& pasta, const String& nome);
// Hands the named document of the folder to the workstation's program; nothing when it is missing.
void AbreAnexo(const String& pasta, const String& nome);

}  // namespace Funcoes
