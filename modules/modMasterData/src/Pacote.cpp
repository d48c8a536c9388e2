// Registration of the package's screens when it is loaded, removal when it is unloaded.
#include "CadastrosSimples.h"
#include "CadastrosTabela.h"
#include "Configuracao.h"
#include "ContasCarteiras.h"
#include "Empresa.h"
#include "EstadosRegioes.h"
#include "ListasMemoria.h"
#include "Moeda.h"
#include "PaisCidade.h"
#include "PrazosCondicoes.h"
#include "Veiculo.h"
#include "Parceiros/Cep.h"
#include "Parceiros/ConsultaReceita.h"
#include "Parceiros/ContatoMov.h"
#include "Parceiros/Entidade.h"
#include "Parceiros/Representante.h"
#include "Parceiros/Transporte.h"

extern "C" __attribute__((visibility("default"))) void VXPackageInit() {
  vcl::RegisterClass<TfmBanco>("modMasterData");
  vcl::RegisterClass<TfmTamanho>("modMasterData");
  vcl::RegisterClass<TfmSituacaoCliente>("modMasterData");
  vcl::RegisterClass<TfmGrupoCor>("modMasterData");
  vcl::RegisterClass<TfmTurno>("modMasterData");
  vcl::RegisterClass<TfmCadCaixa>("modMasterData");
  vcl::RegisterClass<TfmUnidade>("modMasterData");
  vcl::RegisterClass<TfmCadGrupoCli>("modMasterData");
  vcl::RegisterClass<TFmMotivo>("modMasterData");
  vcl::RegisterClass<TFmMedidas>("modMasterData");
  vcl::RegisterClass<TfmCadSped>("modMasterData");
  vcl::RegisterClass<TFmTipoFiscal>("modMasterData");
  vcl::RegisterClass<TfmAtividade>("modMasterData");
  vcl::RegisterClass<TfmLocal>("modMasterData");
  vcl::RegisterClass<TfmVeiculo>("modMasterData");
  vcl::RegisterClass<TfmMoeda>("modMasterData");
  vcl::RegisterClass<TfmTabUf>("modMasterData");
  vcl::RegisterClass<TFmCadRegiao>("modMasterData");
  vcl::RegisterClass<TfmCadConta>("modMasterData");
  vcl::RegisterClass<TfmCarteira>("modMasterData");
  vcl::RegisterClass<TFmCadPais>("modMasterData");
  vcl::RegisterClass<TfmCadCidade>("modMasterData");
  vcl::RegisterClass<TfmTabPrz>("modMasterData");
  vcl::RegisterClass<TfmCadCondiPagto>("modMasterData");
  vcl::RegisterClass<TfmEmpresa>("modMasterData");
  vcl::RegisterClass<TfmCadArqLocal>("modMasterData");
  vcl::RegisterClass<TfmPesquisa>("modMasterData");
  vcl::RegisterClass<TFmCertificados>("modMasterData");
  vcl::RegisterClass<TfmCadInstrucao>("modMasterData");
  vcl::RegisterClass<TfmTipoOP>("modMasterData");
  vcl::RegisterClass<TfmFluxo>("modMasterData");
  // Partners, postal codes
  vcl::RegisterClass<TfmCep>("modMasterData");
  vcl::RegisterClass<TFmEntidade>("modMasterData");
  vcl::RegisterClass<TfmContatoMov>("modMasterData");
  vcl::RegisterClass<TfmTransporte>("modMasterData");
  vcl::RegisterClass<TfmRepresentante>("modMasterData");
  vcl::RegisterClass<TFmConsultaReceita>("modMasterData");
}

extern "C" __attribute__((visibility("default"))) void VXPackageFinal() {
  vcl::UnRegisterModuleClasses("modMasterData");
}
