// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "CadastrosEstoque.h"
#include "Cadcontratipo.h"
#include "MatItenEst.h"
#include "Materiais.h"
#include "Metsubstmat.h"
#include "RelMateriais.h"
#include "RelTagMat.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmMateriais>("modSupplies");
  vcl::RegisterClass<TfmTabBai>("modSupplies");
  vcl::RegisterClass<TfmDeposito>("modSupplies");
  vcl::RegisterClass<TfmGrupoMat>("modSupplies");
  vcl::RegisterClass<Tfmsubgrupo_ma>("modSupplies");
  vcl::RegisterClass<TfmCentroCusto>("modSupplies");
  vcl::RegisterClass<TfmRelMatCadastro>("modSupplies");
  vcl::RegisterClass<TfmRelCores>("modSupplies");
  vcl::RegisterClass<TFmConsMatCor>("modSupplies");
  vcl::RegisterClass<TFmMetSubstMat>("modSupplies");
  vcl::RegisterClass<TFmCadContraTipo>("modSupplies");
  vcl::RegisterClass<TFmMatItenEst>("modSupplies");
  vcl::RegisterClass<TfmRelTagMat>("modSupplies");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modSupplies"); }
