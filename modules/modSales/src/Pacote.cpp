// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "vcl/classes.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modSales"); }
