// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "Acesso.h"
#include "AcessoCampo.h"
#include "CopiaAcesso.h"
#include "Menu.h"
#include "Parametros.h"
#include "Negado.h"
#include "Senha.h"
#include "Usuario.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmNegado>("modUsers");
  vcl::RegisterClass<TfmSenha>("modUsers");
  vcl::RegisterClass<TfmMenu>("modUsers");
  vcl::RegisterClass<TfmAcesso>("modUsers");
  vcl::RegisterClass<TFmCopiaAcesso>("modUsers");
  vcl::RegisterClass<TfmUsuarios>("modUsers");
  vcl::RegisterClass<TfmParametros>("modUsers");
  vcl::RegisterClass<TFmValidaCampo>("modUsers");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modUsers"); }
