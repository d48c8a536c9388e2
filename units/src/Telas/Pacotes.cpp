// Module packages: shared libraries loaded by name from the package folder.
#include <dlfcn.h>
#include <link.h>

#include <map>
#include <mutex>
#include <vector>

#include "CpoBusca.h"
#include "Funcoes/Telas.h"
#include "vcl/paths.h"

using namespace vcl;

namespace Funcoes {

namespace {

struct Pacote {
  void* handle = nullptr;
  int count = 0;
  String nome;                      // as first given (registrations use it)
  std::vector<String> requeridos;   // packages loaded for it through VXPackageRequires
};

// Shared by every session; loading is serialised (a package's initialisation registers classes
// and may load the packages it requires, hence the recursive lock).
std::recursive_mutex gPacotesMx;
std::map<String, Pacote>& Pacotes() {
  static std::map<String, Pacote> p;
  return p;
}

std::mutex gPastaMx;
String gPasta;

// The package's own name: without folder-less extension ".bpl"/".so".
String NomeBase(const String& nome) {
  String n = Trim(nome);
  for (const char* ext : {".bpl", ".so"}) {
    String e = ext;
    if (n.size() > e.size() && SameText(n.substr(n.size() - e.size()), e)) n.resize(n.size() - e.size());
  }
  return n;
}

String Chave(const String& nome) { return UpperCase(NomeBase(nome)); }

void ValidaNome(const String& nome) {
  String n = NomeBase(nome);
  if (n.empty() || n.find('/') != String::npos || n.find('\\') != String::npos || n == "." || n == ".." ||
      n.find('\0') != String::npos)
    throw Exception("Nome de pacote inválido: \"" + nome + "\".");
}

// The symbol only when the package itself defines it (not one of its dependencies).
void* SimboloProprio(void* handle, const char* nome) {
  void* sym = dlsym(handle, nome);
  if (!sym) return nullptr;
  Dl_info info{};
  link_map* lm = nullptr;
  if (dladdr(sym, &info) == 0 || dlinfo(handle, RTLD_DI_LINKMAP, &lm) != 0 || !lm) return nullptr;
  return reinterpret_cast<ElfW(Addr)>(info.dli_fbase) == lm->l_addr ||
                 (info.dli_fname && lm->l_name && String(info.dli_fname) == lm->l_name)
             ? sym
             : nullptr;
}

// The search form of the component library opens screens of packages through this loader.
const bool ligaBusca = [] {
  TfrmCpoBusca::CarregaPacote = [](const String& nome) { CarregaPacote(nome); };
  return true;
}();

}  // namespace

String PastaPacotes() {
  {
    std::lock_guard<std::mutex> g(gPastaMx);
    if (!gPasta.empty()) return IncludeTrailingPathDelimiter(gPasta);
  }
  const String programa = ExeName();
  return programa.empty() ? InstallDir() : ExtractFilePath(programa);
}

void SetPastaPacotes(const String& pasta) {
  std::lock_guard<std::mutex> g(gPastaMx);
  gPasta = pasta;
}

void CarregaPacote(const String& nome) {
  ValidaNome(nome);
  String chave = Chave(nome);
  std::lock_guard<std::recursive_mutex> trava(gPacotesMx);
  auto& mapa = Pacotes();
  if (auto it = mapa.find(chave); it != mapa.end()) {
    ++it->second.count;
    return;
  }
  String arquivo = PastaPacotes() + NomeBase(nome) + ".so";
  if (!FileExists(arquivo)) throw Exception("Não foi possível carregar o pacote " + NomeBase(nome) + ": arquivo não encontrado.");
  void* h = dlopen(arquivo.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!h) {
    const char* e = dlerror();
    throw Exception("Não foi possível carregar o pacote " + NomeBase(nome) + ": " + (e ? e : "erro desconhecido"));
  }
  Pacote p;
  p.handle = h;
  p.count = 1;
  p.nome = NomeBase(nome);
  try {
    if (auto req = reinterpret_cast<const char* const* (*)()>(SimboloProprio(h, "VXPackageRequires"))) {
      for (const char* const* r = req(); r && *r; ++r) {
        CarregaPacote(*r);
        p.requeridos.push_back(*r);
      }
    }
    if (auto init = reinterpret_cast<void (*)()>(SimboloProprio(h, "VXPackageInit"))) init();
  } catch (...) {
    UnRegisterModuleClasses(p.nome);
    for (auto it = p.requeridos.rbegin(); it != p.requeridos.rend(); ++it) DescarregaPacote(*it);
    dlclose(h);
    throw;
  }
  mapa.emplace(chave, std::move(p));
}

void DescarregaPacote(const String& nome) {
  std::lock_guard<std::recursive_mutex> trava(gPacotesMx);
  auto& mapa = Pacotes();
  auto it = mapa.find(Chave(nome));
  if (it == mapa.end()) return;
  if (--it->second.count > 0) return;
  Pacote p = std::move(it->second);
  mapa.erase(it);
  if (auto fin = reinterpret_cast<void (*)()>(SimboloProprio(p.handle, "VXPackageFinal"))) fin();
  UnRegisterModuleClasses(p.nome);
  dlclose(p.handle);
  for (auto r = p.requeridos.rbegin(); r != p.requeridos.rend(); ++r) DescarregaPacote(*r);
}

int ContagemPacote(const String& nome) {
  std::lock_guard<std::recursive_mutex> trava(gPacotesMx);
  auto it = Pacotes().find(Chave(nome));
  return it == Pacotes().end() ? 0 : it->second.count;
}

}  // namespace Funcoes
