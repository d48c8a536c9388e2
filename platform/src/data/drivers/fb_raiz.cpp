// The root folder of an embedded Firebird engine that shares its database files with other local
// programs (see UseSharedFirebirdRoot in vcl/dbdriver.h).
#include <dlfcn.h>
#include <glob.h>
#include <ibase.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "vcl/dbdriver.h"

namespace vcl {

namespace {

namespace fs = std::filesystem;

const char* const kConf =
    "# Written by Quelvo: the embedded engine shares each database file with the other local\n"
    "# programs that open it with this same folder as their root (FIREBIRD).\n"
    "ServerMode = SuperClassic\n";

bool EhRaiz(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p / "plugins" / "libEngine12.so", ec) && fs::exists(p / "firebird.msg", ec);
}

// The installed engine's own root: beside the client library first (".../libfbclient.so.2" ->
// ".../firebird/3.0"), else any "/usr/lib/*/firebird/3.0".
fs::path RaizInstalada() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&isc_attach_database), &info) && info.dli_fname) {
    std::error_code ec;
    fs::path lib = fs::canonical(info.dli_fname, ec);
    if (!ec) {
      fs::path r = lib.parent_path() / "firebird" / "3.0";
      if (EhRaiz(r)) return r;
    }
  }
  glob_t g{};
  fs::path achada;
  if (glob("/usr/lib/*/firebird/3.0", 0, nullptr, &g) == 0)
    for (size_t i = 0; i < g.gl_pathc && achada.empty(); ++i)
      if (EhRaiz(g.gl_pathv[i])) achada = g.gl_pathv[i];
  globfree(&g);
  if (achada.empty() && EhRaiz("/usr/lib/firebird/3.0")) achada = "/usr/lib/firebird/3.0";
  return achada;
}

String Le(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Fills `dir` (links to the installed root, our firebird.conf); false when it cannot.
bool Prepara(const fs::path& dir, const fs::path& instalada) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) return false;
  for (const char* item : {"plugins", "intl", "UDF", "lib", "firebird.msg", "plugins.conf", "databases.conf"}) {
    const fs::path alvo = instalada / item, link = dir / item;
    if (!fs::exists(alvo, ec)) continue;
    if (fs::is_symlink(link, ec) && fs::read_symlink(link, ec) == alvo) continue;
    fs::remove(link, ec);
    fs::create_symlink(alvo, link, ec);
    if (ec && !fs::exists(link)) return false;  // another program may have made it meanwhile
  }
  const fs::path conf = dir / "firebird.conf";
  if (Le(conf) != kConf) {
    // Written beside and renamed, so that a program starting meanwhile never reads half of it.
    const fs::path tmp = dir / ("firebird.conf." + std::to_string(getpid()));
    {
      std::ofstream f(tmp, std::ios::trunc);
      f << kConf;
      if (!f) return false;
    }
    fs::rename(tmp, conf, ec);
    if (ec) {
      fs::remove(tmp, ec);
      return Le(conf) == kConf;
    }
  }
  return true;
}

}  // namespace

String UseSharedFirebirdRoot(const String& dir) {
  if (const char* atual = std::getenv("FIREBIRD"); atual && *atual) return atual;
  const fs::path instalada = RaizInstalada();
  if (instalada.empty()) return {};
  fs::path raiz = fs::absolute(fs::path(dir)).lexically_normal();
  if (!raiz.has_filename()) raiz = raiz.parent_path();
  if (!Prepara(raiz, instalada)) return {};
  setenv("FIREBIRD", raiz.c_str(), 0);
  return raiz.string();
}

}  // namespace vcl
