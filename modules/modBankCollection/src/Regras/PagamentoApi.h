// A payment batch sent to Banco do Brasil's batch-payment web interface instead of a file: the batch
// checked, posted as boletos or as guides with barcode, the bank's verdict stored on each payable and,
// for an accepted batch, its release for payment.
#pragma once

#include "Regras/BancoApi.h"

namespace pagamentoapi {

using vcl::String;

struct TParamLoteApi {
  String Lote, Conta, Agencia;
  String Situacao;  // the situation an accepted payable takes
  vcl::TDateTime Hoje = 0;  // 0: today
};
struct TResultadoLote {
  int Enviadas = 0, Rejeitadas = 0;
  bool Liberado = false;
  String Mensagem;  // the notice the screen shows
};
// Raises with the check's notice ("Situação inválida. Impossível continuar.", ...) before any request,
// and "TokenBoleto ..." when no token is granted. The verdicts are written in one operation.
TResultadoLote TransmiteLote(bancoapi::TSessaoBanco& s, const TParamLoteApi& p);

}  // namespace pagamentoapi
