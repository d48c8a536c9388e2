// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "AlteraPagar.h"
#include "BaixaPagar.h"
#include "BaixaPeriodo.h"
#include "CadClasses.h"
#include "CtasPagar.h"
#include "DesdobraAP.h"
#include "IncluiPagar.h"
#include "PagAgrupa.h"
#include "PagCheque.h"
#include "PagLiberaAP.h"
#include "Recibo.h"
#include "RelAP.h"
#include "RelCPMes.h"
#include "RelCrdForn.h"
#include "RelCrdGrupo.h"
#include "RelCrdHistorico.h"
#include "RelFornecedor.h"
#include "RelPagDatModGrupo.h"
#include "RelPagGruDesp.h"
#include "RelPosCtasPagar.h"
#include "RelVencimento.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmIncluiPagar>("modPayables");
  vcl::RegisterClass<TfmAlteraPagar>("modPayables");
  vcl::RegisterClass<TfmPagCheque>("modPayables");
  vcl::RegisterClass<TfmCtasPagar>("modPayables");
  vcl::RegisterClass<TfmBaixaPagar>("modPayables");
  vcl::RegisterClass<TfmSubGrupo>("modPayables");
  vcl::RegisterClass<TfmHistorico>("modPayables");
  vcl::RegisterClass<TfmPagLiberaAP>("modPayables");
  vcl::RegisterClass<TfmBaixaPeriodo>("modPayables");
  vcl::RegisterClass<TFmPagAgrupa>("modPayables");
  vcl::RegisterClass<TfmRecibo>("modPayables");
  vcl::RegisterClass<TfmDesdobraAP>("modPayables");
  vcl::RegisterClass<TfmRelVencimento>("modPayables");
  vcl::RegisterClass<TfmRelFornecedor>("modPayables");
  vcl::RegisterClass<TFmRelAP>("modPayables");
  vcl::RegisterClass<TfmRelCrdForn>("modPayables");
  vcl::RegisterClass<TfmRelCrdGrupo>("modPayables");
  vcl::RegisterClass<TfmRelCrdHistorico>("modPayables");
  vcl::RegisterClass<TFmRelCPMes>("modPayables");
  vcl::RegisterClass<TfmRelPagGruDesp>("modPayables");
  vcl::RegisterClass<TfmRelPosCtasPagar>("modPayables");
  vcl::RegisterClass<TfmRelPagDatModGrupo>("modPayables");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modPayables"); }
