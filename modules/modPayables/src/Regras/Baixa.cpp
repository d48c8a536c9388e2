#include "Regras/Baixa.h"

#include <cmath>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"

using namespace vcl;

namespace Pagar {

namespace {

using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Texto;

Variant Dia(TDateTime d) { return d > 0 ? Variant::FromDate(std::floor(d)) : Variant(); }
Variant Dinheiro(double v) { return Variant(Arred2(v)); }

void LinhaPagto1(const String& lanc, const String& numAp, const String& docto, TDateTime data, double juro,
                 double desconto, double devolvido, const String& historico, const String& obs, double pago) {
  Executa("INSERT INTO " + Funcoes::DBLocal("PAGTO1") +
              " (LANCAMENTO, NUM_AP, DOCTO, DT_LAN, JURO, DESCONTO, VAL_DEV, HISTORICO, OBS, VAL_PAG) VALUES"
              " (:L, :N, :D, :DT, :J, :DE, :DV, :H, :O, :P)",
          {{"L", Variant(lanc)},
           {"N", Variant(numAp)},
           {"D", Variant(docto)},
           {"DT", Dia(data)},
           {"J", Dinheiro(juro)},
           {"DE", Dinheiro(desconto)},
           {"DV", Dinheiro(devolvido)},
           {"H", Variant(historico)},
           {"O", Variant(obs)},
           {"P", Dinheiro(pago)}});
}

}  // namespace

std::vector<TAntecipacao> Antecipacoes(const String& codcre, const String& numAp) {
  const auto linhas = Funcoes::consulta::Abre(
      "SELECT NUM_AP, DOCTO, DT_EMI, DT_VEN, VALOR, VAL_PAG, OBS, (VALOR + JUROS - VAL_DEV - VAL_PAG - DESCONTO) "
      "AS SALDO FROM " +
          Funcoes::DBLocal("PAGTO") +
          " WHERE STATUS = 'A' AND CODCRE = :C AND (VALOR + JUROS - VAL_DEV - VAL_PAG - DESCONTO) > 0"
          " AND NUM_AP <> :N ORDER BY NUM_AP",
      {{"C", Variant(codcre)}, {"N", Variant(numAp)}});
  std::vector<TAntecipacao> r;
  for (const auto& l : linhas) {
    TAntecipacao a;
    a.Numero = Texto(l[0]);
    a.Emissao = l[2].IsNull() ? 0 : l[2].AsDateTime();
    a.Vencto = l[3].IsNull() ? 0 : l[3].AsDateTime();
    a.Valor = Numero(l[4]);
    a.ValorPago = Numero(l[5]);
    a.Obs = Texto(l[6]);
    a.Saldo = Arred2(Numero(l[7]));
    r.push_back(a);
  }
  return r;
}

double SaldoMarcadas(const std::vector<TAntecipacao>& a) {
  double s = 0;
  for (const auto& x : a)
    if (x.Sel) s += x.Saldo;
  return Arred2(s);
}

String ChecaBaixa(const TBaixaPagar& b, TDateTime dtAtual, const String& bloqueio) {
  if (dtAtual > 0 && std::floor(b.DataCont) < std::floor(dtAtual))
    return "Data da contabilização não pode ser inferior a data de entrada do título. Impossível movimentar.";
  if (b.Pago > 0 && bloqueio == "S") return "Duplicata bloqueada. Impossível efetuar pagamento.";
  if (Arred2(b.Pago) > Arred2(b.Saldo + b.Juros + 0.01))
    return "O Valor pago não pode ser maior que o saldo da AP.";
  if (Arred2(b.Pago + b.Juros + b.Desconto + b.Devolvido + b.Variacao) == 0)
    return "Você deve informar um valor a ser baixado.";
  return {};
}

TResultadoBaixa GravaBaixa(const TBaixaPagar& b, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  const double vMais = b.Variacao > 0 ? b.Variacao : 0;
  const double vMenos = b.Variacao < 0 ? -b.Variacao : 0;
  double pago = Arred2(b.Pago);
  TResultadoBaixa r;

  TVXOperacao op(db);
  r.Lancamento = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  const String status = Trim(Funcoes::consulta::Primeiro(
      "SELECT STATUS FROM " + Funcoes::DBLocal("PAGTO") + " WHERE NUM_AP = :N", {{"N", Variant(b.NumAp)}}));
  const bool entrada = status == "A" || status == "DV";  // an advance or a return: money comes in
  const String operacao = entrada ? "+" : "-";
  {
    TContabil contabil;
    auto posta = [&](const char* tipo, double valor, const String& c, const String& d, const String& obs) {
      contabil.SetContabilidadeFinan(r.Lancamento, b.Documento, b.Dupli, c, d, "-", tipo, b.Classe, b.Historico,
                                     Arred2(valor), b.DataCont, "000", obs);
    };
    if (entrada) {
      const String obs = b.NomeFornecedor + " - " + b.Obs;
      if (b.Pago > 0) posta("PB", b.Pago, b.Conta, b.CodCre, obs);
      if (b.Desconto > 0) posta("PD", b.Desconto, b.CodCre, b.CodCre, obs);
    } else {
      const String obs = b.NomeFornecedor + " - AP " + b.NumAp + " - " + b.Obs;
      if (b.Pago > 0) posta("PP", b.Pago - b.Juros, b.Conta, b.CodCre, obs);
      if (b.Juros > 0) posta("PJ", b.Juros, b.Conta, b.CodCre, obs);
      if (b.Desconto > 0) posta("PD", b.Desconto, b.CodCre, b.CodCre, obs);
      if (b.Devolvido > 0) posta("PV", b.Devolvido, b.CodCre, b.CodCre, obs);
      if (b.Variacao > 0) posta("PA", b.Variacao, b.CodCre, b.CodCre, obs);
      if (b.Variacao < 0) posta("PC", -b.Variacao, b.CodCre, b.CodCre, obs);
    }
    if (!contabil.ConfirmaDadosContabilidade(Currency(0))) Abort();
    contabil.GravaContabilidadeFinan();
  }

  // Compensation against the marked advances: the discount goes with the last one consumed.
  bool compensou = false;
  if (pago > 0) {
    double resta = pago;
    const TDateTime hoje = Date();
    for (const TAntecipacao& a : b.Antecipacoes) {
      if (resta <= 0) break;
      if (!a.Sel) continue;
      double usado = 0, desconto = 0;
      if (Arred2(a.Saldo) >= Arred2(resta)) {
        usado = resta;
        desconto = b.Desconto;
      } else {
        usado = a.Saldo;
      }
      resta = Arred2(resta - usado);
      Executa("INSERT INTO " + Funcoes::DBLocal("RECB_ANT") +
                  " (LANCAMENTO, NUMERO, NUM_DUP, VALOR_PAGO, DT_PAGTO) VALUES (:L, :N, :D, :V, :DT)",
              {{"L", Variant(r.Lancamento)},
               {"N", Variant(a.Numero)},
               {"D", Variant(b.NumAp)},
               {"V", Dinheiro(usado + desconto)},
               {"DT", Dia(hoje)}});
      Executa("UPDATE " + Funcoes::DBLocal("PAGTO") +
                  " SET VAL_PAG = VAL_PAG + :U, DESCONTO = DESCONTO + :D WHERE NUM_AP = :N",
              {{"U", Dinheiro(usado)}, {"D", Dinheiro(desconto)}, {"N", Variant(a.Numero)}});
      LinhaPagto1(r.Lancamento, a.Numero, b.NumAp, b.DataPag, 0, desconto, 0, b.Historico, "", usado);
      compensou = true;
    }
    if (compensou && resta > 0) {
      r.Restante = resta;
      pago = Arred2(pago - resta);
    }
    if (!compensou) {
      const String obs = !b.Obs.empty() ? b.Obs : b.NomeFornecedor + " - AP NR:" + b.NumAp;
      Contabil::LancaContaCorrente(r.Lancamento, b.Documento, "000", b.Conta, b.Classe, b.Historico, "P",
                                   Funcoes::LancamentoPendente(b.Conta, b.Historico), operacao, obs, pago, b.DataPag,
                                   b.DataCont, b.DataPag, "", &db);
    }
  }

  Executa("UPDATE " + Funcoes::DBLocal("PAGTO") +
              " SET VAL_PAG = VAL_PAG + :P, DESCONTO = DESCONTO + :D, VAL_DEV = VAL_DEV + :V, JUROS = JUROS + :J"
              " WHERE NUM_AP = :N",
          {{"P", Dinheiro(pago)},
           {"D", Dinheiro(b.Desconto + vMenos)},
           {"V", Dinheiro(b.Devolvido)},
           {"J", Dinheiro(b.Juros + vMais)},
           {"N", Variant(b.NumAp)}});
  LinhaPagto1(r.Lancamento, b.NumAp, b.Documento, b.DataPag, b.Juros + vMais, b.Desconto + vMenos, b.Devolvido,
              b.Historico, b.Obs, pago);
  Funcoes::GeraLog("PAGAR", "BAIXA A.P " + b.NumAp, Funcoes::oplMovimentacao, b.NumAp, form);
  db.CommitRetaining();
  return r;
}

void EstornaBaixa(const String& lancamento, const String& numAp, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  const Funcoes::consulta::Parametros pl{{"L", Variant(lancamento)}};
  TVXOperacao op(db);
  const auto linhas = Funcoes::consulta::Abre(
      "SELECT NUM_AP, VAL_PAG, DESCONTO, VAL_DEV, JURO FROM " + Funcoes::DBLocal("PAGTO1") + " WHERE LANCAMENTO = :L", pl);
  Contabil::DeletaContaCorrente(lancamento, &db);
  for (const auto& l : linhas) {
    const String num = Texto(l[0]);
    Executa("UPDATE " + Funcoes::DBLocal("PAGTO") +
                " SET VAL_PAG = VAL_PAG - :P, DESCONTO = DESCONTO - :D, VAL_DEV = VAL_DEV - :V, JUROS = JUROS - :J"
                " WHERE NUM_AP = :N",
            {{"P", Dinheiro(Numero(l[1]))},
             {"D", Dinheiro(Numero(l[2]))},
             {"V", Dinheiro(Numero(l[3]))},
             {"J", Dinheiro(Numero(l[4]))},
             {"N", Variant(num)}});
  }
  Executa("DELETE FROM " + Funcoes::DBLocal("PAGTO1") + " WHERE LANCAMENTO = :L", pl);
  Executa("DELETE FROM " + Funcoes::DBLocal("RECB_ANT") + " WHERE LANCAMENTO = :L", pl);
  Executa("DELETE FROM " + Funcoes::DBLocal("CHEQUE_PRE") + " WHERE CHAVE = :L", pl);
  if (!Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PAGTO1") + " WHERE NUM_AP = :N",
                                   {{"N", Variant(numAp)}}))
    Executa("UPDATE " + Funcoes::DBLocal("PAGTO") + " SET VAL_PAG = 0, DESCONTO = 0, JUROS = 0, VAL_DEV = 0 WHERE NUM_AP = :N",
            {{"N", Variant(numAp)}});
  Funcoes::GeraLog("PAGAR", "EXCLUIR BAIXA DO PAGAR A.P " + numAp + " LANCAMENTO " + lancamento,
                   Funcoes::oplExclusao, numAp, form);
  db.CommitRetaining();
}

}  // namespace Pagar
