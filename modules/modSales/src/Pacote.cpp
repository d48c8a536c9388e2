// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "Atendimento/AtendePed.h"
#include "Atendimento/VenReservPed.h"
#include "CadPedRep.h"
#include "Comissoes/CadComissao.h"
#include "Grade/VenAlteraGrade.h"
#include "Grade/VenPedDistrib.h"
#include "Grade/VenPedidoGrade.h"
#include "Liberacao/LiberaPed.h"
#include "Liberacao/LiberaPedFinan.h"
#include "Movimento/VenCancelPed.h"
#include "Precos/DupTabPreco.h"
#include "Precos/RelTabPre.h"
#include "Precos/ValorMoeda.h"
#include "Duplicacao/DuplicaPedido.h"
#include "Recalculo/RecalPedido.h"
#include "Margem/VenAnaliseMarg.h"
#include "Analise/VenAnalisePed.h"
#include "Precos/VenTabPreco.h"
#include "Precos/VenTabPrecoS.h"
#include "Precos/VenTabPrecoCor.h"
#include "VenDupAtraso.h"
#include "VenPedSimples.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmVenPedSimples>("modSales");
  vcl::RegisterClass<TfmCadPedRep>("modSales");
  vcl::RegisterClass<TfmVenPedDistrib>("modSales");
  vcl::RegisterClass<TfmVenPedidoGrade>("modSales");
  vcl::RegisterClass<TFmVenAlteraGrade>("modSales");
  vcl::RegisterClass<TfmLiberaPed>("modSales");
  vcl::RegisterClass<TfmLiberaPedFinan>("modSales");
  vcl::RegisterClass<TfmVenTabPreco>("modSales");
  vcl::RegisterClass<TfmVenTabPrecoS>("modSales");
  vcl::RegisterClass<TfmVenTabPrecoCor>("modSales");
  vcl::RegisterClass<TFmDupTabPreco>("modSales");
  vcl::RegisterClass<TfmRelTabPre>("modSales");
  vcl::RegisterClass<TfmCadComissao>("modSales");
  vcl::RegisterClass<TfmValorMoeda>("modSales");
  vcl::RegisterClass<TfmAtendePed>("modSales");
  vcl::RegisterClass<TfmDuplicaPedido>("modSales");
  vcl::RegisterClass<TfmRecalPedido>("modSales");
  vcl::RegisterClass<TFmVenAnaliseMarg>("modSales");
  vcl::RegisterClass<TfmVenAnalisePed>("modSales");
  vcl::RegisterClass<TFmVenReservPed>("modSales");
  vcl::RegisterClass<TfmVenCancelPed>("modSales");
  vcl::RegisterClass<TfmVenDupAtraso>("modSales");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() { vcl::UnRegisterModuleClasses("modSales"); }
