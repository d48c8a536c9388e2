// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "ModeloRegiao.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmModeloRegiao>("modModelo");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modModelo"); }
