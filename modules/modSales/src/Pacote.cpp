// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "CadPedRep.h"
#include "VenPedSimples.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmVenPedSimples>("modSales");
  vcl::RegisterClass<TfmCadPedRep>("modSales");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modSales"); }
