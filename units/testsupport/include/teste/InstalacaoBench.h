// The screen side of a benchmark: a fresh installation folder under /tmp with the build's package
// linked in and its VX.INI pointing at the seeded database, the data module on company 001 as MASTER
// (user code 0001) under the host's main MDI form, and the package loaded; undone on destruction.
#pragma once

#include <memory>
#include <string>

#include "vcl/dbdriver.h"
#include "vcl/forms.h"
#include "vcl/uidriver.h"

namespace teste {

class TInstalacaoBench {
public:
  TInstalacaoBench(const vcl::TDbConnectParams& banco, const std::string& pacote, const std::string& etiqueta);
  ~TInstalacaoBench();
  TInstalacaoBench(const TInstalacaoBench&) = delete;
  TInstalacaoBench& operator=(const TInstalacaoBench&) = delete;

  // Opens a screen of the package by class and gives it by component name; throws when it did not open.
  vcl::TForm* AbreTela(const std::string& classe, const std::string& nome);
  vcl::TScriptedUIDriver& Driver() { return *driver_; }
  const std::string& Pasta() const { return pasta_; }

private:
  std::string pacote_, pasta_;
  std::unique_ptr<vcl::TScriptedUIDriver> driver_;
};

}  // namespace teste
