#include "Regras/Baixa.h"

#include <algorithm>
#include <cmath>

#include "Contabil.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"
#include "vcl/dbdriver.h"

using namespace vcl;

namespace Receber {

namespace {

using Funcoes::consulta::Executa;
using Funcoes::consulta::Parametros;

Variant Dia(TDateTime d) { return d <= 0 ? Variant() : Variant::FromDate(std::floor(d)); }

// The conflict of a concurrent settlement as the user reads it.
[[noreturn]] void Alterado(const String& numero, bool antecipacao, bool emUso) {
  const String quem = antecipacao ? "A antecipação " : "A duplicata ";
  if (emUso)
    throw ETituloAlterado(quem + numero + " está sendo movimentada por outro usuário. Aguarde e confirme novamente.",
                          numero);
  throw ETituloAlterado(quem + numero + " foi movimentada por outro usuário. Confira os valores e confirme novamente.",
                        numero);
}

// Runs a guarded update of one title row: true when the row was taken. A concurrent writer that holds
// or changed the row gives the conflict (the driver's lock conflict, or no row matching any more).
bool Toma(const String& sql, const Parametros& p, const String& numero, bool antecipacao) {
  try {
    return Executa(sql, p) == 1;
  } catch (const EDbError& e) {
    if (e.Kind == TDbErrorKind::Deadlock) Alterado(numero, antecipacao, false);
    if (e.Kind == TDbErrorKind::Timeout) Alterado(numero, antecipacao, true);
    throw;
  }
}

class Gravacao {
public:
  Gravacao(const TBaixa& b, const String& lancto) : b_(b), lancto_(lancto), receber_(Funcoes::DBLocal("RECEBER")) {}

  // Adds to a column of a title (never assigns a read value).
  void Soma(const String& numero, const char* coluna, double valor) {
    Executa("UPDATE " + receber_ + " SET " + coluna + " = COALESCE(" + coluna + ", 0) + :V WHERE NUMERO = :N",
            {{"V", Variant(valor)}, {"N", Variant(numero)}});
  }
  // One settlement row: one value column filled (the rest 0), COMISSAO "S" only for the value paid.
  void Linha(const String& numero, double valor2, const char* coluna, double valor, const char* comissao = "N",
             double qtdDev = 0) {
    Parametros p{{"L", Variant(lancto_)},
                 {"N", Variant(numero)},
                 {"V2", Variant(valor2)},
                 {"DP", Dia(b_.DataPagamento)},
                 {"DC", Dia(b_.DataContabil)},
                 {"H", Variant(b_.Historico)},
                 {"QT", Variant(qtdDev)},
                 {"DOC", Variant(b_.Documento)},
                 {"OBS", Variant(b_.Observacao)},
                 {"COM", Variant(String(comissao))}};
    for (const char* c : {"VALOR_PAGO", "JUROS", "VAL_DEV", "DESCONTO", "DESCONTO2", "DESCONTO3"})
      p.emplace_back(c, Variant(String(c) == coluna ? valor : 0.0));
    Executa("INSERT INTO " + Funcoes::DBLocal("RECEBERB") +
                " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV,"
                " DESCONTO, DESCONTO2, DESCONTO3, DOCTO, OBS, COMISSAO)"
                " VALUES (:L, :N, :V2, :DP, :DC, :H, :VALOR_PAGO, :JUROS, :VAL_DEV, :QT, :DESCONTO, :DESCONTO2,"
                " :DESCONTO3, :DOC, :OBS, :COM)",
            p);
  }
  // A component of the title: its accumulator first, then its row.
  void Componente(const char* acumulador, const char* coluna, double valor, const char* comissao = "N",
                  double qtdDev = 0) {
    Soma(b_.Numero, acumulador, valor);
    Linha(b_.Numero, b_.ValorDup, coluna, valor, comissao, qtdDev);
  }

private:
  const TBaixa& b_;
  const String& lancto_;
  String receber_;
};

}  // namespace

TUsoAntecipacoes DistribuiAntecipacoes(double pago, const std::vector<TAntecipacaoBaixa>& antecipacoes) {
  TUsoAntecipacoes r;
  double restante = Arred2(pago);
  for (const TAntecipacaoBaixa& a : antecipacoes) {
    if (restante <= 0) break;
    const double uso = std::min(restante, Arred2(a.Valor - a.ValorPago));
    if (uso <= 0) continue;
    r.Usos.emplace_back(a.Numero, uso);
    restante = Arred2(restante - uso);
  }
  r.Restante = std::max(0.0, restante);
  return r;
}

double SaldoAtual(const String& numero) {
  auto r = Funcoes::consulta::Abre("SELECT " + SaldoSQL("") + " FROM " + Funcoes::DBLocal("RECEBER") +
                                       " WHERE NUMERO = :N",
                                   {{"N", Variant(numero)}}, 1);
  return r.empty() ? 0.0 : Funcoes::consulta::Numero(r[0][0]);
}

TResultadoBaixa GravaBaixa(const TBaixa& b, const String& lancto, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  const bool comAntecipacao = !b.Antecipacoes.empty();
  const TUsoAntecipacoes uso = comAntecipacao ? DistribuiAntecipacoes(b.Pago, b.Antecipacoes) : TUsoAntecipacoes{};
  TResultadoBaixa r;
  r.Lancamento = lancto;
  r.Restante = uso.Restante;
  r.PagoEfetivo = Arred2(b.Pago - uso.Restante);
  const bool credito = b.Status == "A" || b.Status == "DV";  // paying money back to the customer

  TVXOperacao op(db);
  {
    // Accounting of the event, with the value the title actually receives.
    TContabil contabil;
    const String obs = b.NomeCli + " - " + b.Observacao;
    auto lanca = [&](const char* tipo, double valor, bool contaBancaria) {
      if (!Positivo(valor)) return;
      contabil.SetContabilidadeFinan(lancto, b.Numero, b.Numero, b.CodCli, contaBancaria ? b.Conta : b.CodCli, "+",
                                     tipo, b.Classe, b.Historico, valor, b.DataContabil, "000", obs);
    };
    if (!credito) {
      lanca("RR", r.PagoEfetivo, true);
      lanca("RJ", b.LancaJuros, true);
      lanca("RA", b.Acrescimo, true);
      lanca("RD", b.Desconto, false);
      lanca("RC", b.DescContrato, false);
      lanca("RP", b.DespAntecip, false);
      lanca("RV", b.Devolvido, false);
      if (Positivo(b.Devolvido) &&
          !Contabil::SetRateioClasse(b.Numero, b.Classe, "DV", Currency(b.Devolvido), "0", true, 0, true))
        Abort();
    } else {
      lanca("RB", r.PagoEfetivo, true);
    }
    if (b.Variacao > 0) lanca("RS", b.Variacao, false);
    if (b.Variacao < 0) lanca("RE", -b.Variacao, false);
    if (!contabil.ConfirmaDadosContabilidade(Currency(0))) Abort();

    // The title, as the user saw it: from here on its row is this settlement's until the end.
    if (!Toma("UPDATE " + Funcoes::DBLocal("RECEBER") + " SET DT_STATUS = :HOJE WHERE NUMERO = :N AND ABS(" +
                  SaldoSQL("") + " - :VISTO) < 0.005",
              {{"HOJE", Dia(Date())}, {"N", Variant(b.Numero)}, {"VISTO", Variant(double(b.SaldoVisto))}}, b.Numero,
              false))
      Alterado(b.Numero, false, false);
    contabil.GravaContabilidadeFinan();
  }

  // The bank movement of the money received (none when advances paid it).
  const double movimento = Arred2(b.Pago + b.LancaJuros);
  if (movimento != 0 && !comAntecipacao)
    Contabil::LancaContaCorrente(lancto, b.Numero, "", b.Conta, b.Classe, b.Historico, "R",
                                 Funcoes::LancamentoPendente(b.Conta, b.Historico), credito ? "-" : "+",
                                 b.NomeCli + " - DPL NR:" + b.Numero, movimento, b.DataPagamento, b.DataContabil,
                                 b.DataContabil, "", &db);

  Gravacao g(b, lancto);
  // The advances consumed, each only while its balance still covers its share.
  for (const auto& [numero, valor] : uso.Usos) {
    const TAntecipacaoBaixa* a = nullptr;
    for (const auto& x : b.Antecipacoes)
      if (x.Numero == numero) a = &x;
    if (!Toma("UPDATE " + Funcoes::DBLocal("RECEBER") +
                  " SET VALOR_PAGO = COALESCE(VALOR_PAGO, 0) + :U WHERE NUMERO = :N AND"
                  " COALESCE(VALOR2, 0) - COALESCE(VALOR_PAGO, 0) >= :LIMITE",
              {{"U", Variant(valor)}, {"N", Variant(numero)}, {"LIMITE", Variant(valor - 0.005)}}, numero, true))
      Alterado(numero, true, false);
    Executa("INSERT INTO " + Funcoes::DBLocal("RECB_ANT") +
                " (LANCAMENTO, NUMERO, NUM_DUP, VALOR_PAGO, DT_PAGTO) VALUES (:L, :A, :N, :V, :D)",
            {{"L", Variant(lancto)}, {"A", Variant(numero)}, {"N", Variant(b.Numero)}, {"V", Variant(valor)},
             {"D", Dia(Date())}});
    g.Linha(numero, a ? a->Valor : 0.0, "VALOR_PAGO", valor);
  }

  if (b.LancaJuros > 0.0001) g.Componente("JUROS", "JUROS", b.LancaJuros);
  if (r.PagoEfetivo != 0) g.Componente("VALOR_PAGO", "VALOR_PAGO", r.PagoEfetivo, "S");
  if (b.Acrescimo > 0 || b.Variacao > 0) g.Componente("JUROS", "JUROS", b.Acrescimo + std::max(b.Variacao, 0.0));
  if (b.LancaJuros > 0) g.Componente("VALOR_PAGO", "VALOR_PAGO", b.LancaJuros);
  if (b.Desconto > 0 || b.Variacao < 0) g.Componente("DESCONTO", "DESCONTO", b.Desconto + std::max(-b.Variacao, 0.0));
  if (b.DescContrato > 0) g.Componente("DESCONTO", "DESCONTO2", b.DescContrato);
  if (b.DespAntecip > 0) g.Componente("DESCONTO", "DESCONTO3", b.DespAntecip);
  if (b.Devolvido > 0) g.Componente("VAL_DEV", "VAL_DEV", b.Devolvido, "N", b.QtdDevolvida);
  Executa("UPDATE " + Funcoes::DBLocal("RECEBER") + " SET DT_STATUS = :D WHERE NUMERO = :N",
          {{"D", Dia(Date())}, {"N", Variant(b.Numero)}});
  Funcoes::GeraLog("RECEBER", "BAIXA DA DUPLICATA " + b.Numero, Funcoes::oplMovimentacao, b.Numero, form);
  db.CommitRetaining();
  return r;
}

}  // namespace Receber
