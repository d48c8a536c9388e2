// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "CadContaClasse.h"
#include "CadContaCont.h"
#include "CadLancCont.h"
#include "CadContaNat.h"
#include "CadRateio.h"
#include "LancCont.h"
#include "LancRateio.h"
#include "RelDRE.h"
#include "RelPlanoCont.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmLancCont>("modLedger");
  vcl::RegisterClass<TfmLancRateio>("modLedger");
  vcl::RegisterClass<TFmCadContaCont>("modLedger");
  vcl::RegisterClass<TFmCadRateio>("modLedger");
  vcl::RegisterClass<TFmCadContaNat>("modLedger");
  vcl::RegisterClass<TFmCadContaClasse>("modLedger");
  vcl::RegisterClass<TfmCadLancCont>("modLedger");
  vcl::RegisterClass<TfmRelDRE>("modLedger");
  vcl::RegisterClass<TFmRelPlanoCont>("modLedger");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modLedger"); }
