// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "CadCentroRateio.h"
#include "CadContaClasse.h"
#include "CadContaCont.h"
#include "CadLancCont.h"
#include "CadPlanoOrca.h"
#include "CadContaNat.h"
#include "CadRateio.h"
#include "ExpCont.h"
#include "LancCont.h"
#include "LancRateio.h"
#include "RelDRE.h"
#include "RelDupGeral.h"
#include "RelLancCont.h"
#include "RelLivros.h"
#include "RelPlanoCont.h"
#include "RelRatCentro.h"
#include "RelRatClasse.h"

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
  vcl::RegisterClass<TFmRelLancCont>("modLedger");
  vcl::RegisterClass<TfmExpCont>("modLedger");
  vcl::RegisterClass<TFmCadPlanoOrca>("modLedger");
  vcl::RegisterClass<TFmRelRatCentro>("modLedger");
  vcl::RegisterClass<TfmRelDupGeral>("modLedger");
  vcl::RegisterClass<TfmRelCRDiario>("modLedger");
  vcl::RegisterClass<TfmRelCRRazao>("modLedger");
  vcl::RegisterClass<TfmRelCPDiario>("modLedger");
  vcl::RegisterClass<TfmRelCPRazao>("modLedger");
  vcl::RegisterClass<TFmCadCentroRateio>("modLedger");
  vcl::RegisterClass<TFmRelRatClasse>("modLedger");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modLedger"); }
