// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "EscCadastro.h"
#include "EscConfig.h"
#include "EscEnvPagto.h"
#include "EscEnvio.h"
#include "EscIntegra.h"
#include "EscRetPagto.h"
#include "EscRetorno.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmEscCadastro>("modBankCollection");
  vcl::RegisterClass<TfmEscConfig>("modBankCollection");
  vcl::RegisterClass<TfmEscRetorno>("modBankCollection");
  vcl::RegisterClass<TfmEscEnvio>("modBankCollection");
  vcl::RegisterClass<TFmEscEnvPagto>("modBankCollection");
  vcl::RegisterClass<TFmEscIntegra>("modBankCollection");
  vcl::RegisterClass<TfmEscRetPagto>("modBankCollection");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() {
  vcl::UnRegisterModuleClasses("modBankCollection");
}
