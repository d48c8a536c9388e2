// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "BaixaPagar.h"
#include "CadClasses.h"
#include "CtasPagar.h"
#include "IncluiPagar.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmIncluiPagar>("modPayables");
  vcl::RegisterClass<TfmCtasPagar>("modPayables");
  vcl::RegisterClass<TfmBaixaPagar>("modPayables");
  vcl::RegisterClass<TfmSubGrupo>("modPayables");
  vcl::RegisterClass<TfmHistorico>("modPayables");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modPayables"); }
