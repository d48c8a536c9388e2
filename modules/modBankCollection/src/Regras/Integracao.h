// Boletos through the banks' web interfaces: the batch list of a bordero, its transmission
// (our-numbers, registration at Banco do Brasil with the optional PIX code or at Banco Inter, each
// instalment recorded as it is registered), the automatic cycle, and the retrieval of the paid
// boletos, settled with their bank movements in one operation per run.
#pragma once

#include <functional>
#include <vector>

#include "Regras/BancoApi.h"
#include "vcl/sysutils.h"

namespace integracao {

using vcl::String;
using vcl::TDateTime;

// One instalment of the open batch (TbBordero).
struct TLinhaBordero {
  bool Sel = true;
  String Numero, CodCli, Fatura, NrBanco, Banco, Obs, Nome, Cnpj, Endereco, NumeroEnd, Cep, Bairro, Tipo1, NomCep,
      EstCep, NomeBanco, IdRegistro, UrlPix, Alertas;
  TDateTime DtVencto = 0, DtEmissao = 0, DtSaida = 0;
  double Valor2 = 0, VlrTit = 0, Taxa = 0, Juros = 0, Desconto = 0, Multa = 0, PercDesconto = 0;
  bool Registrado() const { return !vcl::Trim(IdRegistro).empty(); }
  bool TemPix() const { return !vcl::Trim(UrlPix).empty(); }
};
// The batch's open instalments (STATUS "N"), by number; Multa is the wallet's fine.
std::vector<TLinhaBordero> ConsultaBordero(const String& bordero, const String& conta, const String& carteira);

// The fields of page "Registro".
struct TParamEnvio {
  String Bordero, Conta, Carteira, Banco;
  String Variacao;    // EdtVarCart1 (wallet INSTRUCAO_1)
  String Modalidade;  // EdtVarCart2 (wallet INSTRUCAO_2)
  String DiasProtesto = "0";
  bool Pix = false;
  bool Automatico = false;
  TDateTime Hoje = 0;  // 0: today
};

// Bodies of the registration requests (exposed for the tests).
struct TCarteiraEnvio {
  String Convenio, Carteira, Aceite, Tipo, DiasDevol, SeqNrBanco, SeqNrBancoConta, SituaBco;
};
String CorpoInter(const TLinhaBordero& l, const TCarteiraEnvio& w);
String CorpoBancoBrasil(const TLinhaBordero& l, const TCarteiraEnvio& w, const TParamEnvio& p);
// "000" + agreement (7, zero-padded) + our-number (10, zero-padded).
String NumeroTituloCliente(const String& convenio, const String& nrBanco);
// Our-number made from the instalment number when the wallet has no sequence.
String NossoNumeroDaParcela(const String& numero, const String& convenio);

struct TResultadoEnvio {
  int Registrados = 0;
};
// The transmission run. Manual mode raises with the screen's notice (empty field, overdue or already
// registered instalment, a bank refusal); automatic mode unticks registered rows and writes refusals
// into the rows' Alertas. A failed token request raises "TokenBoleto ...". Rows are updated in place.
TResultadoEnvio Transmite(bancoapi::TSessaoBanco& s, const TParamEnvio& p, std::vector<TLinhaBordero>& linhas);

// The automatic cycle: eligible instalments join the open batch, then the run in automatic mode.
TResultadoEnvio CicloAutomatico(bancoapi::TSessaoBanco& s, const TParamEnvio& p, std::vector<TLinhaBordero>& linhas);

// One row of the retrieval list (TbLer).
struct TLinhaLer {
  String Nota_F, Numero, Cliente, CodCli, CodOcorr, Ocorrencia, Nr_Banco, Nombanco, Banco, Conta, Carteira, Situacao,
      Historico, Classe, Obs;
  TDateTime Data_Vencto = 0, Data_Cont = 0, Data = 0;
  double Valor = 0, VlrPago = 0;
};
struct TParamRetornoApi {
  String Conta, Carteira;
  TDateTime De = 0, Ate = 0;
};
struct TResultadoRetorno {
  std::vector<TLinhaLer> Linhas;
  std::vector<String> Avisos;  // the bank's notices, in order
  int Movimentos = 0, Baixados = 0;
};
// "Sincronizar": asks the account's bank for the boletos paid in the range (all pages), then
// settles them and posts one bank movement per credit date and class, all in one operation.
// Raises with the screen's notice for a range above 5 days or an empty account or wallet.
TResultadoRetorno Sincroniza(bancoapi::TSessaoBanco& s, const TParamRetornoApi& p);

}  // namespace integracao
