// Temporary folders for tests: removed with their contents at the end; TempUserDir is also the
// per-user settings folder (registry, protected values) while it lives.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "vcl/paths.h"

namespace vxtest {

class TempDir {
public:
  explicit TempDir(const std::string& prefixo = "vx") {
    std::string tmpl = "/tmp/" + prefixo + "_XXXXXX";
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    path_ = tmpl + "/";
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // With a trailing "/".
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

class TempUserDir : public TempDir {
public:
  explicit TempUserDir(const std::string& prefixo = "vx_user") : TempDir(prefixo) { vcl::SetUserDir(Path()); }
  ~TempUserDir() { vcl::SetUserDir(""); }
};

}  // namespace vxtest
