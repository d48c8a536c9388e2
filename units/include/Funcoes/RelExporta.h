// Prepared graphic reports written as files: a PDF of every prepared page and a spreadsheet laid out
// from the text objects of the pages. Opening a file and starting a program go through hooks that
// tests replace.
#pragma once

#include <functional>
#include <vector>

#include "vcl/report.h"

namespace vcl {
class TCustomForm;
}

namespace Funcoes {

using vcl::String;

// Outside actions of the report functions: the shell's "open" of a file and starting a program with
// an argument list (no shell). Defaults: "xdg-open" and posix_spawn; failures to start are ignored
// by the open action and raised by the program start.
struct TRelServicos {
  std::function<void(const String& Arquivo)> AbreArquivo;
  std::function<void(const String& Programa, const std::vector<String>& Parametros)> Executa;
  // Where a file to save goes without asking (the browser host: a file of the session that the
  // page then downloads); "" or unset: ask.
  std::function<String(const String& Sugestao, const String& Extensao)> ArquivoSalvar;
  // A folder for the files a screen makes on the way (an attachment to mail): the browser host's is
  // the session's own folder; unset: the report folder of the installation.
  std::function<String()> PastaArquivos;
};
TRelServicos& RelServicos();

// Asks for a file name to save ("" when cancelled), through the UI driver's input box, unless the
// ArquivoSalvar service names one.
String PerguntaArquivoSalvar(const String& Sugestao, const String& Extensao = "");

// Writes the prepared pages of Report to Arquivo (replaced). Carregar: finds Layout (layout, then
// Relatorio folder; the bare name when in neither), loads it, sets "vUsuario"/"vUsuarioEMail" and
// prepares it first. Abrir: opens the file afterwards when it exists. Form is not used.
void GeraPDF(const String& Arquivo, vcl::TprReport* Report, bool Abrir, bool Carregar, vcl::TCustomForm* Form,
             const String& Layout);

// Spreadsheet layout of the prepared pages.
struct TCol {
  int X = 0;
  int Index = 0;
  static TCol* CreateCol(int _X);
};
struct TRow {
  int Y = 0;
  int Index = 0;
  int PageIndex = 0;
  static TRow* CreateRow(int _Y, int _PageIndex);
};
// Tolerance in pixels within which two object edges count as the same column or row.
extern int ToleranciaPlanilha;

// How a cell text is written to the sheet.
enum class TTipoCelula { Texto, Numero, Data, DataHoraTexto };
TTipoCelula ClassificaCelula(const String& Texto, double& Numero, String& TextoFinal);

// Asks the file name and writes the selected pages (ExportPages) of the prepared report as an .xlsx
// workbook: one sheet per group of consecutive pages with the same size and margins.
void ExportaPrtXls(vcl::TprReport* Report);
// The same to a given file, without the dialog (the part ExportaPrtXls runs after asking).
void ExportaPrtXlsArquivo(vcl::TprReport* Report, const String& Arquivo);

}  // namespace Funcoes
