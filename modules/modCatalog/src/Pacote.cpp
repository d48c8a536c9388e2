// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "Cores/Cor.h"
#include "Faixas/FaixasProdutos.h"
#include "Grade/ProdOrdem.h"
#include "Produtos/AlteraCor.h"
#include "Produtos/BarProduto.h"
#include "Produtos/Barra.h"
#include "Produtos/RelCodBar.h"
#include "Produtos/DuplicaProduto.h"
#include "Produtos/GeraProduto.h"
#include "Produtos/ProdutoCod.h"
#include "vcl/classes.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  // products
  vcl::RegisterClass<TfmProdutoCod>("modCatalog");
  vcl::RegisterClass<TfmGeraProduto>("modCatalog");
  vcl::RegisterClass<TfmDuplicaProduto>("modCatalog");
  vcl::RegisterClass<TFmAlteraCor>("modCatalog");
  vcl::RegisterClass<TFmBarra>("modCatalog");
  vcl::RegisterClass<TfmRelCodBar>("modCatalog");
  vcl::RegisterClass<TfmBarProduto>("modCatalog");
  // colours
  vcl::RegisterClass<TfmCor>("modCatalog");
  // size ranges
  vcl::RegisterClass<TfmFaixasProdutos>("modCatalog");
  vcl::RegisterClass<TfmProdOrdem>("modCatalog");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modCatalog"); }
