// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "ClaFis.h"
#include "ClaTrib.h"
#include "Natureza.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmNatureza>("modBilling");
  vcl::RegisterClass<TfmClaFis>("modBilling");
  vcl::RegisterClass<TfmClaTrib>("modBilling");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modBilling"); }
