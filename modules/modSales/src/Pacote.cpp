// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "CadPedRep.h"
#include "Liberacao/LiberaPed.h"
#include "Liberacao/LiberaPedFinan.h"
#include "VenPedSimples.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmVenPedSimples>("modSales");
  vcl::RegisterClass<TfmCadPedRep>("modSales");
  vcl::RegisterClass<TfmLiberaPed>("modSales");
  vcl::RegisterClass<TfmLiberaPedFinan>("modSales");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modSales"); }
