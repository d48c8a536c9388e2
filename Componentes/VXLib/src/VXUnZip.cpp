#include "VXUnZip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <optional>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// The member's path below the folder: "\" counts as a separator, "." parts are dropped; an
// absolute path, a drive letter or a ".." part gives none.
std::optional<fs::path> CaminhoRelativo(const String& nome) {
  if (nome.empty() || nome[0] == '/' || nome[0] == '\\' || (nome.size() > 1 && nome[1] == ':')) return std::nullopt;
  fs::path r;
  String parte;
  auto fecha = [&]() -> bool {
    if (parte == "..") return false;
    if (!parte.empty() && parte != ".") r /= parte;
    parte.clear();
    return true;
  };
  for (char c : nome) {
    if (c == '/' || c == '\\') {
      if (!fecha()) return std::nullopt;
    } else {
      parte += c;
    }
  }
  if (!fecha() || r.empty()) return std::nullopt;
  return r;
}

bool Dentro(const fs::path& alvo, const fs::path& base) {
  auto a = alvo.begin(), b = base.begin();
  for (; b != base.end(); ++a, ++b)
    if (a == alvo.end() || *a != *b) return false;
  return true;
}

bool Grava(zip_t* z, zip_int64_t i, const fs::path& destino) {
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen_index(z, zip_uint64_t(i), 0), zip_fclose);
  if (!f) return false;
  int fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  char buf[65536];
  bool ok = true;
  for (zip_int64_t n; ok && (n = zip_fread(f.get(), buf, sizeof buf)) != 0;) {
    if (n < 0) {
      ok = false;
      break;
    }
    for (zip_int64_t feito = 0; ok && feito < n;) {
      ssize_t w = ::write(fd, buf + feito, size_t(n - feito));
      if (w <= 0) ok = false;
      else feito += w;
    }
  }
  ::close(fd);
  if (!ok) ::unlink(destino.c_str());
  return ok;
}

}  // namespace

void TVXUnZip::UnZipToDir(const String& AFileName, const String& ADir) {
  int erro = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> z(zip_open(AFileName.c_str(), ZIP_RDONLY, &erro), zip_discard);
  if (!z || ADir.empty()) return;
  std::error_code ec;
  fs::create_directories(ADir, ec);
  const fs::path base = fs::canonical(ADir, ec);
  if (ec) return;
  const zip_int64_t n = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* nome = zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    if (!nome) continue;
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(z.get(), zip_uint64_t(i), 0, &sistema, &atributos) == 0 &&
        sistema == ZIP_OPSYS_UNIX && S_ISLNK(atributos >> 16))
      continue;  // links are not made
    auto rel = CaminhoRelativo(nome);
    if (!rel) continue;
    const String s = nome;
    const bool pasta = s.back() == '/' || s.back() == '\\';
    const fs::path destino = base / *rel;
    const fs::path pai = pasta ? destino : destino.parent_path();
    // Links already in the folder must not lead out of it either.
    if (!Dentro(fs::weakly_canonical(pai, ec), base) || ec) continue;
    fs::create_directories(pai, ec);
    if (pasta || ec || fs::is_symlink(destino, ec)) continue;
    if (!Grava(z.get(), i, destino)) continue;
    zip_stat_t st;
    if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME))
      fs::last_write_time(destino, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(st.mtime)), ec);
  }
}
