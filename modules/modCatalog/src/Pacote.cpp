// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "Fichas/CadCombina.h"
#include "Fichas/CadEstCor.h"
#include "Fichas/Cadconsumo.h"
#include "Fichas/Cadmedidas.h"
#include "Fichas/Consumoprev.h"
#include "Fichas/ProCadFluxo.h"
#include "vcl/classes.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  // Technical sheets.
  vcl::RegisterClass<TFmCadConsumo>("modCatalog");
  vcl::RegisterClass<TFmConsumoPrev>("modCatalog");
  vcl::RegisterClass<TFmProCadFluxo>("modCatalog");
  vcl::RegisterClass<TfmCadEstCor>("modCatalog");
  vcl::RegisterClass<TFmCadMedidas>("modCatalog");
  vcl::RegisterClass<TFmCadCombina>("modCatalog");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modCatalog"); }
