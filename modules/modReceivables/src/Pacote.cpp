// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "BaixaReceber.h"
#include "DesdobraDup.h"
#include "EnvioCheque.h"
#include "IncluiReceber.h"
#include "MovReceber.h"
#include "RecAgrupa.h"
#include "RecCheque.h"
#include "RecDevCheque.h"
#include "RecGeraCom.h"
#include "RelRepCom.h"
#include "RecContatoMov.h"
#include "RecInstBanco.h"
#include "TabSit.h"
#include "receber.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmReceber>("modReceivables");
  vcl::RegisterClass<TfmBaixaReceber>("modReceivables");
  vcl::RegisterClass<TfmTabSit>("modReceivables");
  vcl::RegisterClass<TFmRecInstBanco>("modReceivables");
  vcl::RegisterClass<TfmRecContatoMov>("modReceivables");
  vcl::RegisterClass<TfmMovReceber>("modReceivables");
  vcl::RegisterClass<TFmRecAgrupa>("modReceivables");
  vcl::RegisterClass<TfmDesdobraDup>("modReceivables");
  vcl::RegisterClass<TFmRecGeraCom>("modReceivables");
  vcl::RegisterClass<TfmRecCheque>("modReceivables");
  vcl::RegisterClass<TFmRecDevCheque>("modReceivables");
  vcl::RegisterClass<TFmEnvioCheque>("modReceivables");
  vcl::RegisterClass<TfmIncluiReceber>("modReceivables");
  vcl::RegisterClass<TfmRelRepCom>("modReceivables");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() {
  vcl::UnRegisterModuleClasses("modReceivables");
}
