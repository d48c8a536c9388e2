// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "AlteraAP.h"
#include "AlteraDup.h"
#include "ClaFis.h"
#include "ClaTrib.h"
#include "DadosAdicionais.h"
#include "FatAlteraNF.h"
#include "FatDevolucao.h"
#include "FatEmpenho.h"
#include "FatPedido.h"
#include "FatSimples.h"
#include "Servicos/FatTngCobDev.h"
#include "Servicos/FatMetCobDev.h"
#include "Servicos/FatMalharia.h"
#include "Servicos/FatMalSaldo.h"
#include "Natureza.h"
#include "SelTransp.h"
#include "FatImpressao.h"
#include "Boleto/RelBloqueto.h"
#include "Consulta/ConsNF.h"
#include "Consulta/CorrecNF.h"
#include "Gnre/FatGNRE.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmtDadosAdicionais>("modBilling");
  vcl::RegisterClass<TfmNatureza>("modBilling");
  vcl::RegisterClass<TfmClaFis>("modBilling");
  vcl::RegisterClass<TfmClaTrib>("modBilling");
  vcl::RegisterClass<TfmFatEmpenho>("modBilling");
  vcl::RegisterClass<TfmAlteraDup>("modBilling");
  vcl::RegisterClass<TfmSelTransp>("modBilling");
  vcl::RegisterClass<TfmFatPedido>("modBilling");
  vcl::RegisterClass<TfmFatSimples>("modBilling");
  vcl::RegisterClass<TfmFatTngCobDev>("modBilling");
  vcl::RegisterClass<TfmFatMetCobDev>("modBilling");
  vcl::RegisterClass<TfmFatMalharia>("modBilling");
  vcl::RegisterClass<TfmFatMalhariaSaldo>("modBilling");
  vcl::RegisterClass<TfmFatAlteraNF>("modBilling");
  vcl::RegisterClass<TfmFatImpressao>("modBilling");
  vcl::RegisterClass<TfmFatDevolucao>("modBilling");
  vcl::RegisterClass<TfmAlteraAP>("modBilling");
  vcl::RegisterClass<TFmRelBloqueto>("modBilling");
  vcl::RegisterClass<TFmConsNF>("modBilling");
  vcl::RegisterClass<TFmCorrecNF>("modBilling");
  vcl::RegisterClass<TfmFatGNRE>("modBilling");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modBilling"); }
