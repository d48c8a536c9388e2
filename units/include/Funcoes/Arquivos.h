// Pictures and documents that registration screens attach to their records, kept in a folder tree
// under the installation folder (key "path" of section "Caminho" of VX.INI); file and folder
// listings, one element of an XML text, the date of a file.
#pragma once

#include <functional>
#include <memory>

#include "vcl/sysutils.h"

namespace vcl {
class TStrings;
class TStringList;
class TImage;
}  // namespace vcl

namespace Funcoes {

using vcl::String;

enum TTipo {
  tpDocumento, tpCores, tpEstampa, tpFuncionario, tpInstrucao, tpMaterial, tpMedida, tpProduto, tpQuadro,
  tpTinturaria, tpDesenho, tpPrototipo, tpMaquina, tpColaborador
};

// Picture kinds: the picture of the code (code + ".jpg" in the kind's folder, under the company's own
// folder when it has one), or the default picture. Document kinds: opens the file with the
// workstation's program for its type and returns ""; a missing file is told to the user and
// aborts the caller's operation (vcl::EAbort).
String BuscaArquivo(const String& codigo, const String& arquivo, TTipo tipo);
// The path when the file exists, else the default picture (installation folder + "imagem.jpg").
String TrataImagem(const String& caminho);
// Copies the file into the kind's shared picture folder as code + its extension and shows
// BuscaArquivo(code) in the picture control (may be null).
void SalvaArquivo(const String& codigo, const String& origem, TTipo tipo, vcl::TImage* imagem);
// Last-write date and time of the file as regional text; EInOutError when missing.
String FileDate(const String& arquivo);
// The text inside the first <tag>...</tag>; tipo "I" whole number, "N" decimal comma,
// "D" yyyy-mm-dd as dd/mm/yyyy, "CNPJ" formatted; anything else as found.
String LeTagXML(const String& xml, const String& tag, const String& tipo);
// Names of the subfolders of the folder.
std::unique_ptr<vcl::TStringList> getDiretorios(const String& pasta);
// Names of the files of the folder that match one of the ";"-separated masks, mask by mask.
// Changes the process's current folder to the folder (EInOutError when it does not exist).
std::unique_ptr<vcl::TStringList> getArquivos(const String& pasta, const String& mascaras);
// Appends the full paths of the folder's files (subfolders first when recursive).
void AddArquivos(const String& pasta, vcl::TStrings& lista, bool recursivo);
// Appends the full paths of the files matching the mask, in the folder and below.
void FindFiles(vcl::TStrings& lista, const String& pasta, const String& mascara);
// The folder and the name joined with exactly one "\".
String SlashSep(const String& pasta, const String& nome);
// A Windows bitmap (.bmp) larger than the box, scaled down to fit it with its proportions, as a
// 24-bit bitmap; true when it was reduced. A bitmap it cannot read (compressed, or with a palette
// of other than 8 bits) and any other picture are left as they are.
bool ReduzBitmap(String& bytes, int largura, int altura);
// Loads every page of a module image into memory (a program started from a network share); the
// mapped images of this platform need nothing, so it does nothing.
void RunImageLocally(void* modulo);

// How a document is handed to the workstation's program for its type (default and nullptr: "xdg-open").
void SetAbreDocumento(std::function<void(const String& arquivo)> abre);
// Hands the file to the workstation's program for its type.
void AbreDocumento(const String& arquivo);
// The installation folder (key "path" of section "Caminho" of VX.INI, a Windows path mapped into the
// installation tree), without a trailing delimiter.
String PastaInstalacao();

}  // namespace Funcoes
