// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "Cadastros/CadEtiqueta.h"
#include "Cadastros/CadastrosProduto.h"
#include "Cadastros/FamiliaProd.h"
#include "vcl/classes.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmColecao>("modCatalog");
  vcl::RegisterClass<TfmLinha>("modCatalog");
  vcl::RegisterClass<TfmQualidade>("modCatalog");
  vcl::RegisterClass<TfmCadFaixaPreco>("modCatalog");
  vcl::RegisterClass<TfmGrupo>("modCatalog");
  vcl::RegisterClass<TFmCadStatus>("modCatalog");
  vcl::RegisterClass<TfmMarca>("modCatalog");
  vcl::RegisterClass<TfmFamiliaProd>("modCatalog");
  vcl::RegisterClass<TFmCadEtiqueta>("modCatalog");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modCatalog"); }
