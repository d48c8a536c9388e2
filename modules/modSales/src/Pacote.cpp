// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "Liberacao/LiberaPed.h"
#include "Liberacao/LiberaPedFinan.h"
#include "vcl/classes.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmLiberaPed>("modSales");
  vcl::RegisterClass<TfmLiberaPedFinan>("modSales");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modSales"); }
