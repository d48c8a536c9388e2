// The throw-away Firebird server of the tests (scripts/fb-test-server), as scripts/test exports it:
//   VX_TEST_FB                "127.0.0.1/PORT"
//   VX_TEST_FB_USER           user name (SYSDBA when unset)
//   VX_TEST_FB_PASSWORD_FILE  file holding the password (first line)
// Suites call FbServerSkipReason() in SetUp and skip with its text when it is not empty.
// FbServerFolder gives a fresh folder for database files that is removed at its end.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vxtest {

struct FbServerInfo {
  std::string Host;  // "127.0.0.1"
  int Port = 0;
  std::string User;
  std::string Password;
};

inline const char* FbServerSkipText() {
  return "VX_TEST_FB não definida: casos do servidor Firebird ignorados (scripts/test inicia um servidor e a define)";
}

// Reads the environment; returns an empty text when the server is usable, else why not.
inline std::string FbServerSkipReason(FbServerInfo* out = nullptr) {
  const char* v = std::getenv("VX_TEST_FB");
  if (!v || !*v) return FbServerSkipText();
  FbServerInfo info;
  std::string s = v;
  auto slash = s.find('/');
  info.Host = s.substr(0, slash);
  info.Port = slash == std::string::npos ? 0 : std::atoi(s.c_str() + slash + 1);
  if (info.Host.empty() || info.Port <= 0) return "VX_TEST_FB inválida (esperado \"host/porta\"): " + s;
  const char* user = std::getenv("VX_TEST_FB_USER");
  info.User = user && *user ? user : "SYSDBA";
  const char* file = std::getenv("VX_TEST_FB_PASSWORD_FILE");
  if (!file || !*file) return "VX_TEST_FB_PASSWORD_FILE não definida";
  std::ifstream in(file);
  if (!in || !std::getline(in, info.Password) || info.Password.empty())
    return std::string("arquivo de senha ilegível: ") + file;
  if (out) *out = info;
  return {};
}

// A temporary folder for database files created through the server (same user as the tests).
class FbServerFolder {
public:
  FbServerFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vx-fbsrv-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~FbServerFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  FbServerFolder(const FbServerFolder&) = delete;
  FbServerFolder& operator=(const FbServerFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

}  // namespace vxtest
