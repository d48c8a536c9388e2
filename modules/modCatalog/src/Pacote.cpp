// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "Cadastros/CadEtiqueta.h"
#include "Cadastros/CadastrosProduto.h"
#include "Cadastros/FamiliaProd.h"
#include "Cores/Cor.h"
#include "Estampas/Estampa.h"
#include "Estampas/Estprod.h"
#include "Estampas/Quadro.h"
#include "Faixas/FaixasProdutos.h"
#include "Fichas/CadCombina.h"
#include "Fichas/CadEstCor.h"
#include "Fichas/Cadcorparte.h"
#include "Fichas/Cadconsumo.h"
#include "Fichas/Cadmedidas.h"
#include "Fichas/Consumoprev.h"
#include "Fichas/Contramostra.h"
#include "Fichas/ProCadFluxo.h"
#include "Grade/ProdOrdem.h"
#include "Produtos/AlteraCor.h"
#include "Produtos/BarProduto.h"
#include "Produtos/Barra.h"
#include "Produtos/DuplicaProduto.h"
#include "Produtos/GeraProduto.h"
#include "Produtos/ProdutoCod.h"
#include "Produtos/RelCodBar.h"
#include "Relatorios/RelCadastro.h"
#include "Prototipos/SPProduto.h"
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
  // small product registers
  vcl::RegisterClass<TfmColecao>("modCatalog");
  vcl::RegisterClass<TfmLinha>("modCatalog");
  vcl::RegisterClass<TfmQualidade>("modCatalog");
  vcl::RegisterClass<TfmCadFaixaPreco>("modCatalog");
  vcl::RegisterClass<TfmGrupo>("modCatalog");
  vcl::RegisterClass<TFmCadStatus>("modCatalog");
  vcl::RegisterClass<TfmMarca>("modCatalog");
  vcl::RegisterClass<TfmFamiliaProd>("modCatalog");
  vcl::RegisterClass<TFmCadEtiqueta>("modCatalog");
  // Technical sheets.
  vcl::RegisterClass<TFmCadConsumo>("modCatalog");
  vcl::RegisterClass<TFmConsumoPrev>("modCatalog");
  vcl::RegisterClass<TFmProCadFluxo>("modCatalog");
  vcl::RegisterClass<TfmCadEstCor>("modCatalog");
  vcl::RegisterClass<TFmCadMedidas>("modCatalog");
  vcl::RegisterClass<TFmCadCombina>("modCatalog");
  vcl::RegisterClass<TfmCadCorParte>("modCatalog");
  vcl::RegisterClass<TFmContrAmostra>("modCatalog");
  // Prints, the products that carry them and their frames.
  vcl::RegisterClass<TfmCadEstampa>("modCatalog");
  vcl::RegisterClass<TfmEstProd>("modCatalog");
  vcl::RegisterClass<TfmQuadro>("modCatalog");
  // Product listing.
  vcl::RegisterClass<TfmRelCadastro>("modCatalog");
  // Prototypes.
  vcl::RegisterClass<TfmSPProduto>("modCatalog");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modCatalog"); }
