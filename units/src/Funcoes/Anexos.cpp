#include "Funcoes/Anexos.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "Funcoes/Arquivos.h"
#include "vcl/db.h"
#include "vcl/paths.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace Funcoes {

namespace {

TDateTime DataArquivo(const fs::directory_entry& e) {
  struct stat st {};
  if (::stat(e.path().c_str(), &st) != 0) return 0;
  std::tm local{};
  localtime_r(&st.st_mtime, &local);
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

fs::path Caminho(const String& s) { return fs::path(std::string(s)); }

}  // namespace

void CarregaAnexos(const String& pasta, TDataSet& lista) {
  lista.First();
  while (!lista.IsEmpty()) lista.Delete();
  std::error_code ec;
  for (fs::directory_iterator it(Caminho(pasta), ec), fim; !ec && it != fim; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().filename().string().starts_with(".")) continue;
    const auto tamanho = it->file_size(ec);
    if (ec) break;
    lista.Append();
    lista.FieldByName("Nome")->SetAsString(it->path().filename().string());
    lista.FieldByName("Data")->SetAsDateTime(DataArquivo(*it));
    lista.FieldByName("Tamanho")->SetAsString(FormatFloat("0.00", double(tamanho) / 1024.0) + " KB");
    lista.Post();
  }
  lista.First();
}

bool NomeAnexoValido(const String& nome) {
  const String n = Trim(nome);
  return !n.empty() && n != "." && n != ".." && n.find('/') == String::npos && n.find('\\') == String::npos &&
         n.find('\0') == String::npos;
}

String AnexaArquivo(const String& pasta, const String& origem, const String& nome, int& n) {
  if (!NomeAnexoValido(nome)) return {};
  std::error_code ec;
  fs::create_directories(Caminho(pasta), ec);
  const String ext = ExtractFileExt(origem);
  String base = Trim(nome);
  while (fs::exists(Caminho(pasta) / std::string(base + ext), ec)) base += "(" + IntToStr(n++) + ")";
  const fs::path alvo = Caminho(pasta) / std::string(base + ext);
  if (!fs::copy_file(Caminho(origem), alvo, fs::copy_options::overwrite_existing, ec) || ec) return {};
  return alvo.string();
}

void ExcluiAnexo(const String& pasta, const String& nome) {
  if (!NomeAnexoValido(nome)) return;
  std::error_code ec;
  fs::remove(Caminho(pasta) / std::string(nome), ec);
}

void AbreAnexo(const String& pasta, const String& nome) {
  if (!NomeAnexoValido(nome)) return;
  const fs::path p = Caminho(pasta) / std::string(nome);
  std::error_code ec;
  if (fs::is_regular_file(p, ec)) AbreDocumento(p.string());
}

}  // namespace Funcoes
