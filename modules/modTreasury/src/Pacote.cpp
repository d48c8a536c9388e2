// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "CC.h"
#include "CCLancFluxo.h"
#include "CCTransConta.h"
#include "CadChequeLote.h"
#include "ChequeCop.h"
#include "ChequeEmi.h"
#include "RelChequeRec.h"
#include "RelContCheq.h"
#include "ChequePre.h"
#include "CadExtrado.h"
#include "Concilia.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TFmCCLancFluxo>("modTreasury");
  vcl::RegisterClass<TFmCCTransConta>("modTreasury");
  vcl::RegisterClass<TfmCC>("modTreasury");
  vcl::RegisterClass<TFmCadExtrato>("modTreasury");
  vcl::RegisterClass<TFmConcilia>("modTreasury");
  vcl::RegisterClass<TFmCadChequeLote>("modTreasury");
  vcl::RegisterClass<TfmChequePre>("modTreasury");
  vcl::RegisterClass<TfmEmissao>("modTreasury");
  vcl::RegisterClass<TfmChequeCop>("modTreasury");
  vcl::RegisterClass<TfmRelContCheq>("modTreasury");
  vcl::RegisterClass<TfmRelChequeRec>("modTreasury");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modTreasury"); }
