#include "vcl/paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace vcl {

namespace {

std::mutex g_dirsMutex;
String g_installOverride;
String g_userOverride;
thread_local String t_userOverride;

bool IsDelim(char c) { return c == '/' || c == '\\'; }

String WithSlash(String s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

String EnvOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? String(v) : String();
}

// Index of the last path delimiter, or npos.
size_t LastDelim(std::string_view s) {
  for (size_t i = s.size(); i-- > 0;)
    if (IsDelim(s[i])) return i;
  return std::string_view::npos;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

String ErrnoText() { return String(std::strerror(errno)); }

}  // namespace

String ExeName() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? String() : p.string();
}

String InstallDir() {
  {
    std::lock_guard lock(g_dirsMutex);
    if (!g_installOverride.empty()) return WithSlash(g_installOverride);
  }
  String env = EnvOr("VX_HOME");
  if (!env.empty()) return WithSlash(env);
  String exe = ExeName();
  return exe.empty() ? String("./") : ExtractFilePath(exe);
}

void SetInstallDir(const String& dir) {
  std::lock_guard lock(g_dirsMutex);
  g_installOverride = dir;
}

String UserDir() {
  if (!t_userOverride.empty()) return WithSlash(t_userOverride);
  {
    std::lock_guard lock(g_dirsMutex);
    if (!g_userOverride.empty()) return WithSlash(g_userOverride);
  }
  String env = EnvOr("VX_USER_DIR");
  if (!env.empty()) return WithSlash(env);
  String xdg = EnvOr("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg[0] == '/') return WithSlash(xdg) + "quelvo/";
  String home = EnvOr("HOME");
  if (home.empty()) home = "/tmp";
  return WithSlash(home) + ".config/quelvo/";
}

void SetUserDir(const String& dir) {
  std::lock_guard lock(g_dirsMutex);
  g_userOverride = dir;
}

void SetThreadUserDir(const String& dir) { t_userOverride = dir; }

String ExtractFilePath(std::string_view fileName) {
  size_t p = LastDelim(fileName);
  return p == std::string_view::npos ? String() : String(fileName.substr(0, p + 1));
}

String ExtractFileDir(std::string_view fileName) {
  size_t p = LastDelim(fileName);
  if (p == std::string_view::npos) return String();
  if (p == 0) return String(fileName.substr(0, 1));  // the root keeps its delimiter
  return String(fileName.substr(0, p));
}

String ExtractFileName(std::string_view fileName) {
  size_t p = LastDelim(fileName);
  return String(p == std::string_view::npos ? fileName : fileName.substr(p + 1));
}

String ExtractFileExt(std::string_view fileName) {
  size_t d = LastDelim(fileName);
  size_t start = d == std::string_view::npos ? 0 : d + 1;
  size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || dot < start) return String();
  return String(fileName.substr(dot));
}

String ChangeFileExt(std::string_view fileName, std::string_view ext) {
  size_t d = LastDelim(fileName);
  size_t start = d == std::string_view::npos ? 0 : d + 1;
  size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || dot < start) dot = fileName.size();
  return String(fileName.substr(0, dot)) + String(ext);
}

String IncludeTrailingPathDelimiter(std::string_view path) {
  String s(path);
  if (s.empty() || !IsDelim(s.back())) s += '/';
  return s;
}

String ExcludeTrailingPathDelimiter(std::string_view path) {
  String s(path);
  while (s.size() > 1 && IsDelim(s.back())) s.pop_back();
  return s;
}

bool FileExists(const String& fileName) {
  struct stat st;
  return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const String& dir) {
  struct stat st;
  return !dir.empty() && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const String& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(ExcludeTrailingPathDelimiter(dir), ec);
  return DirectoryExists(dir);
}

bool DeleteFile(const String& fileName) {
  return FileExists(fileName) && ::unlink(fileName.c_str()) == 0;
}

bool RenameFile(const String& oldName, const String& newName) {
  if (FileExists(newName) || DirectoryExists(newName)) return false;  // never replaces silently
  return ::rename(oldName.c_str(), newName.c_str()) == 0;
}

String MapWindowsPath(std::string_view windowsPath) {
  if (windowsPath.empty()) return String();
  if (windowsPath[0] == '/' && !(windowsPath.size() > 1 && windowsPath[1] == '/'))
    return String(windowsPath);  // already a POSIX path
  std::string_view rest = windowsPath;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z')))
    rest.remove_prefix(2);  // drive letter
  else if (rest.size() >= 2 && IsDelim(rest[0]) && IsDelim(rest[1]))
    rest.remove_prefix(2);  // \\server\share: server and share become folders

  // Split into parts, dropping empty, "." and ".." parts so the result stays inside the tree.
  std::vector<String> parts;
  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = i;
    while (j < rest.size() && !IsDelim(rest[j])) ++j;
    std::string_view part = rest.substr(i, j - i);
    if (!part.empty() && part != "." && part != "..") parts.emplace_back(part);
    i = j + 1;
  }

  String path = InstallDir();
  for (size_t k = 0; k < parts.size(); ++k) {
    String candidate = path + parts[k];
    struct stat st;
    if (::stat(candidate.c_str(), &st) != 0) {
      // Windows names ignore case: take an existing entry that differs only in case.
      if (DIR* d = ::opendir(path.c_str())) {
        while (dirent* e = ::readdir(d)) {
          if (SameNoCase(e->d_name, parts[k])) {
            candidate = path + e->d_name;
            break;
          }
        }
        ::closedir(d);
      }
    }
    path = candidate;
    if (k + 1 < parts.size()) path += '/';
  }
  return path;
}

bool TryReadFileBytes(const String& fileName, String& out) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in || DirectoryExists(fileName)) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

String ReadFileBytes(const String& fileName) {
  String out;
  if (!TryReadFileBytes(fileName, out))
    throw EInOutError("Não foi possível ler o arquivo " + fileName);
  return out;
}

void WriteFileBytes(const String& fileName, std::string_view data, bool privateFile) {
  auto fail = [&](const String& why) {
    throw EInOutError("Não foi possível gravar o arquivo " + fileName + ": " + why);
  };
  String dir = ExtractFileDir(fileName);
  if (dir.empty()) dir = ".";
  String tmpl = IncludeTrailingPathDelimiter(dir) + "." + ExtractFileName(fileName) + ".XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());  // created with mode 0600
  if (fd < 0) fail(ErrnoText());
  String tmp(buf.data());
  struct stat st;
  mode_t mode = 0600;
  if (!privateFile) {
    if (::stat(fileName.c_str(), &st) == 0) {
      mode = st.st_mode & 07777;
    } else {
      mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
  }
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      String why = ErrnoText();
      ::close(fd);
      ::unlink(tmp.c_str());
      fail(why);
    }
    p += n;
    left -= size_t(n);
  }
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    String why = ErrnoText();
    ::close(fd);
    ::unlink(tmp.c_str());
    fail(why);
  }
  ::close(fd);
  if (::rename(tmp.c_str(), fileName.c_str()) != 0) {
    String why = ErrnoText();
    ::unlink(tmp.c_str());
    fail(why);
  }
}

}  // namespace vcl
