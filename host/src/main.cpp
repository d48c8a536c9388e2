#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "Console.h"
#include "Script.h"
#include "WebServidor.h"
#include "vcl/dbdriver.h"
#include "vcl/paths.h"
#include "vcl/uidriver.h"

int main(int argc, char** argv) {
  quelvo::TConsoleUIDriver driver;
  vcl::SetUIDriver(&driver);
  std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
  const std::string comando = argc > 1 ? argv[1] : "";
  // The embedded database is shared with the other local programs (the host, its commands, isql-fb
  // with FIREBIRD set to this same folder).
  if (comando.empty() || comando == "servir" || comando == "init" || comando == "senha-master" ||
      comando == "empresas" || comando == "script")
    vcl::UseSharedFirebirdRoot(vcl::InstallDir() + "firebird");
  int rc;
  if (comando == "init")
    rc = quelvo::ComandoInit(args);
  else if (comando == "senha-master")
    rc = quelvo::ComandoSenhaMaster(args);
  else if (comando == "empresas")
    rc = quelvo::ComandoEmpresas(args);
  else if (comando == "script")
    rc = quelvo::ComandoScript(args);
  else if (comando.empty() || comando == "servir")
    rc = quelvo::web::ComandoServir(args);
  else if (comando == "--version" || comando == "versao") {
    std::cout << "Quelvo ERP " << VX_VERSION << std::endl;
    rc = quelvo::kOk;
  } else if (comando == "--help" || comando == "-h" || comando == "ajuda") {
    std::cout << "Quelvo ERP " << VX_VERSION << "\n\n" << quelvo::TextoUso();
    rc = quelvo::kOk;
  } else {
    std::cerr << "Comando desconhecido: " << comando << "\n\n" << quelvo::TextoUso();
    rc = quelvo::kUso;
  }
  vcl::SetUIDriver(nullptr);
  return rc;
}
