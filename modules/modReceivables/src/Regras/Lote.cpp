#include "Regras/Lote.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Contabil.h"
#include "FuncaoRec.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Regras/Baixa.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"
#include "vcl/dbdriver.h"
#include "vcl/memds.h"

using namespace vcl;

namespace Receber {

namespace {

using Funcoes::consulta::Abre;
using Funcoes::consulta::Executa;
using Funcoes::consulta::Numero;
using Funcoes::consulta::Parametros;
using Funcoes::consulta::Primeiro;
using Funcoes::consulta::Texto;

Variant Dia(TDateTime d) { return d <= 0 ? Variant() : Variant::FromDate(std::floor(d)); }

String Tabela(const char* raiz, const String& emp) { return TabelaDaEmpresa(raiz, emp); }

// The bank-side account of CLASSE_CONTA for the key given (empty when none).
String ContaClasse(const Parametros& p, const char* onde) {
  return Primeiro("SELECT CONTA_CONT FROM " + Funcoes::DBLocal("CLASSE_CONTA") + " WHERE " + onde, p);
}

}  // namespace

double JurosCompostos(double valor, double taxa, int dias) { return valor * std::pow(1 + taxa, dias / 30.0); }

std::vector<double> DistribuiLote(double lote, const std::vector<double>& saldos) {
  std::vector<double> r;
  double resta = Arred2(lote);
  for (double s : saldos) {
    const double parte = std::max(0.0, std::min(Arred2(s), resta));
    r.push_back(parte);
    resta = Arred2(resta - parte);
  }
  return r;
}

std::vector<double> DistribuiCheques(double total, const std::vector<double>& pagamentos) {
  std::vector<double> r(pagamentos.size(), 0.0);
  double resta = Arred2(total);
  for (size_t i = 0; i < pagamentos.size() && resta > 0; ++i) {
    const double p = Arred2(pagamentos[i]);
    r[i] = p >= resta ? resta : p;
    resta = Arred2(resta - p);
  }
  if (resta > 0 && !r.empty()) r.back() = Arred2(r.back() + resta);
  return r;
}

bool LeBandaCheque(const String& texto, TBandaCheque& b) {
  if (texto.size() != 34) return false;
  b.Banco = texto.substr(1, 3);
  b.Agencia = texto.substr(4, 4);
  b.Numero = texto.substr(13, 6);
  b.Conta = texto.substr(25, 7);
  return true;
}

TDateTime VencimentoMedio(const std::vector<TChequeLote>& cheques, TDateTime hoje) {
  double total = 0, peso = 0;
  for (const auto& c : cheques)
    if (c.Titulo()) {
      total += c.Valor;
      peso += (std::floor(c.Vencto) - std::floor(hoje)) * c.Valor;
    }
  if (peso <= 0 || total <= 0) return std::floor(hoje);
  return std::floor(hoje) + std::floor(peso / total);
}

double TotalPagamento(const TLote& lote) {
  double t = 0;
  for (const auto& x : lote.Titulos) t += x.Pago + x.Juros;
  return Arred2(t);
}

void GravaLote(const TLote& lote, const String& lancto, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  double totalCheques = 0, totalAntec = 0;
  for (const auto& c : lote.Cheques)
    if (c.Titulo()) totalCheques += c.Valor;
  for (const auto& t : lote.Titulos) totalAntec += t.ValAnt + t.ValDev;
  const bool porTitulo = totalCheques > 0.004 || !lote.Antecipacoes.empty();

  TVXOperacao op(db);
  // Accounting of every title, then of the new advance.
  {
    TContabil contabil;
    for (const auto& t : lote.Titulos) {
      const String obs = (t.Status == "CD"   ? String("Baixa Cheque Devolvido Nr. ")
                          : t.Status == "CH" ? String("Baixa Cheque Nr. ")
                                             : String("Baixa Nossa Fatura Nr. ")) +
                         t.Numero + " De " + t.NomeCli;
      auto linha = [&](const char* tipo, double valor, const String& debito, const String& classe,
                       const String& hist) {
        if (!Positivo(valor)) return;
        contabil.SetContabilidadeFinan(lancto, lote.Docto, t.Numero, t.CodCli, debito, "+", tipo, classe, hist,
                                       Arred2(valor), lote.DataCont, "0", obs);
      };
      if (!Positivo(t.ValCheque)) {
        linha("RR", t.Pago, lote.Conta, lote.Classe, lote.Historico);
        linha("RJ", t.Juros, lote.Conta, lote.Classe, lote.Historico);
      } else {
        linha("RR", t.Pago, lote.ChCliente, lote.ChClasse, lote.ChHistorico);
        linha("RJ", t.Juros, lote.ChCliente, lote.ChClasse, lote.ChHistorico);
      }
      linha("RA", t.Acrescimo, lote.Conta, lote.Classe, lote.Historico);
      linha("RD", t.Desconto, t.CodCli, lote.Classe, lote.Historico);
      linha("RC", t.Desconto2, t.CodCli, lote.Classe, lote.Historico);
      linha("RP", t.Desconto3, t.CodCli, lote.Classe, lote.Historico);
      linha("RV", t.ValDev, t.CodCli, lote.Classe, lote.Historico);
      linha("RR", t.ValAnt, lote.Conta, lote.Classe, lote.Historico);
    }
    if (Positivo(lote.Nova.Valor) && !lote.Titulos.empty()) {
      const String credito = ContaClasse({{"C", Variant(lote.Conta)}, {"K", Variant(lote.Nova.Classe)}},
                                         "CONTA = :C AND CLASSE = :K AND HISTORICO = '0' AND CARTEIRA = '0'");
      const String debito = ContaClasse({{"C", Variant(lote.Nova.CodCli)}, {"K", Variant(lote.Nova.Classe)},
                                         {"B", Variant(lote.Conta)}},
                                        "CODCLI = :C AND CLASSE = :K AND CONTA = :B AND HISTORICO = '0' AND "
                                        "CARTEIRA = '0'");
      contabil.SetContabilidadeFinan(lancto, lote.Docto, lote.Titulos.back().Numero, credito, debito, "+", "CP",
                                     lote.Nova.Classe, lote.Historico, Arred2(lote.Nova.Valor), lote.Nova.Emissao,
                                     "000-00", "");
    }
    if (!contabil.ConfirmaDadosContabilidade(Currency(0))) Abort();
    contabil.GravaContabilidadeFinan();
  }

  // The bank movement, one row for the batch: the payment total, or only the values paid when
  // cheques or advances paid it (interest apart).
  const String pendente = Funcoes::LancamentoPendente(lote.Conta, lote.Historico);
  auto movimento = [&](double valor) {
    if (!Positivo(valor)) return;
    Contabil::LancaContaCorrente(lancto, lote.Docto, "", lote.Conta, lote.Classe, lote.Historico, "R", pendente, "+",
                                 lote.Observacao, Arred2(valor), lote.DataPag, lote.DataCont, lote.DataCont, "", &db);
  };
  if (!porTitulo && totalAntec <= 0.004) {
    if (!lote.Titulos.empty() && lote.Titulos.back().Status != "CH") movimento(TotalPagamento(lote));
  } else {
    double pago = 0;
    for (const auto& t : lote.Titulos) pago += t.Pago;
    movimento(pago);
  }

  // The titles: their amounts, history rows, cheque links and log rows.
  String listaCheques;
  if (totalCheques > 0.004) {
    listaCheques = " C/ CHEQUES";
    for (const auto& c : lote.Cheques)
      if (c.Valor > 0.004) listaCheques += " " + Trim(c.Numero);
  }
  for (const auto& t : lote.Titulos) {
    const String receber = Tabela("RECEBER", t.Emp), receberb = Tabela("RECEBERB", t.Emp);
    const double pago = Arred2(t.Juros + t.Pago + t.ValAnt);
    const double desconto = Arred2(t.Desconto + t.Desconto2 + t.Desconto3);
    const double juros = Arred2(t.Juros + t.Acrescimo);
    // Taken only while the balance still covers what this batch settles.
    const double tira = Arred2(t.Pago + t.ValAnt + desconto + t.ValDev - t.Acrescimo);
    const int64_t n =
        Executa("UPDATE " + receber +
                    " SET VALOR_PAGO = COALESCE(VALOR_PAGO, 0) + :P, DESCONTO = COALESCE(DESCONTO, 0) + :D, "
                    "JUROS = COALESCE(JUROS, 0) + :J, VAL_DEV = COALESCE(VAL_DEV, 0) + :V WHERE NUMERO = :N AND " +
                    SaldoSQL("") + " >= :T",
                {{"P", Variant(pago)},
                 {"D", Variant(desconto)},
                 {"J", Variant(juros)},
                 {"V", Variant(Arred2(t.ValDev))},
                 {"N", Variant(t.Numero)},
                 {"T", Variant(tira - 0.005)}});
    if (n != 1)
      throw ETituloAlterado("A duplicata " + t.Numero +
                                " foi movimentada por outro usuário. Confira os valores e confirme novamente.",
                            t.Numero);
    auto historico = [&](double valor2, double valorPago, double jur, double dev, double d1, double d2, double d3,
                         const char* comissao) {
      Executa("INSERT INTO " + receberb +
                  " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV,"
                  " DESCONTO, DESCONTO2, DESCONTO3, DOCTO, OBS, COMISSAO) VALUES (:L, :N, :V2, :DP, :DC, :H, :VP, :J,"
                  " :VD, 0, :D1, :D2, :D3, :DOC, :OBS, :COM)",
              {{"L", Variant(lancto)},
               {"N", Variant(t.Numero)},
               {"V2", Variant(Arred2(valor2))},
               {"DP", Dia(lote.DataPag)},
               {"DC", Dia(lote.DataCont)},
               {"H", Variant(lote.Historico)},
               {"VP", Variant(Arred2(valorPago))},
               {"J", Variant(Arred2(jur))},
               {"VD", Variant(Arred2(dev))},
               {"D1", Variant(Arred2(d1))},
               {"D2", Variant(Arred2(d2))},
               {"D3", Variant(Arred2(d3))},
               {"DOC", Variant(lote.Docto)},
               {"OBS", Variant(t.Obs.substr(0, 100))},
               {"COM", Variant(String(comissao))}});
    };
    auto log = [&](const String& texto, Funcoes::TOperacaoLog opl = Funcoes::oplMovimentacao) {
      Funcoes::GeraLog("RECEBER", texto.substr(0, 150), opl, t.Numero, form);
    };
    if (Positivo(t.Pago + t.ValAnt)) {
      const bool semComissao = (lote.ComissaoCheque && totalCheques > 0.004) || t.Tipo == "CHE";
      historico(t.Pago + t.ValAnt, t.Pago + t.ValAnt, 0, 0, 0, 0, 0, semComissao ? "N" : "S");
      if (totalCheques > 0.004)
        for (const auto& c : lote.Cheques)
          Executa("INSERT INTO " + Tabela("CHEQUE_DUP", t.Emp) +
                      " (CHAVE, DUPLI, NUMERO, BANCO, AGENCIA, CONTA) VALUES (:L, :D, :N, :B, :A, :C)",
                  {{"L", Variant(lancto)},
                   {"D", Variant(t.Numero)},
                   {"N", Variant(Trim(c.Numero))},
                   {"B", Variant(Trim(c.Banco))},
                   {"A", Variant(Trim(c.Agencia))},
                   {"C", Variant(Trim(c.Conta))}});
      log("BAIXA POR PERIODO DUPLICATA " + t.Numero + listaCheques);
    }
    if (Positivo(t.Juros)) {
      historico(t.Pago, 0, t.Juros, 0, 0, 0, 0, "N");
      historico(t.Pago, t.Juros, 0, 0, 0, 0, 0, "N");
      log("BAIXA JURO POR PERIODO DUPLICATA " + t.Numero);
    }
    if (Positivo(t.Acrescimo)) {
      historico(t.Pago, 0, t.Acrescimo, 0, 0, 0, 0, "N");
      log("LANCAMENTO DE ACRESCIMO POR PERIODO DUPLICATA " + t.Numero);
    }
    if (Positivo(desconto)) {
      historico(t.Pago, 0, 0, 0, t.Desconto, t.Desconto2, t.Desconto3, "N");
      log("BAIXA DESCONTO POR PERIODO DUPLICATA " + t.Numero);
    }
    if (Positivo(t.ValDev)) {
      historico(t.Pago, 0, 0, t.ValDev, 0, 0, 0, "N");
      log("BAIXA DEVOLUCAO POR PERIODO DUPLICATA " + t.Numero);
    }
  }

  // The cheques received become titles of the current company, with the first title's commissions.
  if (!lote.Titulos.empty()) {
    const TTituloLote& primeiro = lote.Titulos.front();
    String codRep = Trim(primeiro.CodRep);
    if (codRep.empty())
      codRep = Primeiro("SELECT CODREP FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                        {{"C", Variant(lote.ChCliente)}});
    const String banco =
        Primeiro("SELECT BANCO FROM " + Funcoes::DBLocal("CADCONTA") + " WHERE CONTA = :C", {{"C", Variant(lote.Conta)}});
    for (const auto& c : lote.Cheques) {
      if (!c.Titulo()) continue;
      const String numero = Funcoes::Proximo("RECEBER", "NUMERO", 6);
      TRecDuplicata d(tpCheque);
      d.Numero = numero;
      d.Fatura = "CH" + numero;
      d.CodCli = lote.ChCliente;
      d.CodRep = codRep;
      d.Valor = d.ValorFatura = d.ValorOriginal = Currency(Arred2(c.Valor));
      d.DataVencimento = d.DataOriginal = d.DataPrevisao = c.Vencto;
      d.DataEmissao = c.Emissao;
      d.Historico = lote.ChHistorico;
      d.Classe = lote.ChClasse;
      d.Banco = banco;
      d.Situacao = c.CodSit;
      d.Observacao = c.Obs;
      d.TipoFat = "M";
      d.CH_Numero = Trim(c.Numero);
      d.CH_Banco = Trim(c.Banco);
      d.CH_Conta = Trim(c.Conta);
      d.CH_Agencia = Trim(c.Agencia);
      d.CH_Emissor = c.Emissor.substr(0, 32) + " - " + c.CnpjEmi;
      d.Comissao1 = Currency(primeiro.Com1);
      d.Comissao2 = Currency(primeiro.Com2);
      d.Lancamento = lancto;  // the launch that created it, for its reversal
      d.IncluiDuplicata();
      TRecComissoes com(ctDuplicata);
      com.SetCodigo(numero);
      com.CodRep = codRep;
      com.CodCli = primeiro.CodCli;
      com.BuscaComissoes(true);
      TClientDataSet& rows = com.Comissoes();
      if (rows.IsEmpty() && !codRep.empty()) {
        // No split stored for the customer: the representative alone.
        rows.Append();
        rows.FieldByName("PRIMEIRO")->SetAsBoolean(true);
        rows.FieldByName("CODREP")->SetAsString(codRep);
        rows.FieldByName("COM1")->SetAsFloat(primeiro.Com1);
        rows.FieldByName("COM2")->SetAsFloat(primeiro.Com2);
        rows.Post();
      } else if (!rows.IsEmpty()) {
        rows.First();
        rows.Edit();
        rows.FieldByName("CODREP")->SetAsString(codRep);
        rows.FieldByName("COM1")->SetAsFloat(primeiro.Com1);
        rows.FieldByName("COM2")->SetAsFloat(primeiro.Com2);
        rows.Post();
      }
      com.GravarDados();
      Funcoes::GeraLog("RECEBER", "BAIXA POR PERIODO INCLUSAO DA DUPLICATA " + numero + " C/ CHEQUE " + Trim(c.Numero),
                       Funcoes::oplInclusao, numero, form);
    }
  }

  // The advances and returns used, in the offered order, up to what the titles took of them.
  double usar = Arred2(totalAntec);
  for (const auto& a : lote.Antecipacoes) {
    if (usar <= 0) break;
    const double usado = std::min(usar, Arred2(a.Saldo));
    if (usado <= 0) continue;
    const bool ant = a.Tipo == "ANT";
    const String receber = Tabela("RECEBER", a.Emp);
    const int64_t n = Executa("UPDATE " + receber + " SET " + (ant ? "VALOR_PAGO" : "VAL_DEV") + " = COALESCE(" +
                                  (ant ? "VALOR_PAGO" : "VAL_DEV") + ", 0) + :U WHERE NUMERO = :N AND " +
                                  SaldoSQL("") + " >= :LIM",
                              {{"U", Variant(usado)}, {"N", Variant(a.Numero)}, {"LIM", Variant(usado - 0.005)}});
    if (n != 1)
      throw ETituloAlterado("A antecipação " + a.Numero +
                                " foi movimentada por outro usuário. Confira os valores e confirme novamente.",
                            a.Numero);
    Executa("INSERT INTO " + Tabela("RECEBERB", a.Emp) +
                " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV,"
                " DESCONTO, DESCONTO2, DESCONTO3, DOCTO, OBS, COMISSAO) VALUES (:L, :N, :V2, :DP, :DC, :H, :VP, 0,"
                " :VD, 0, 0, 0, 0, :DOC, :OBS, 'N')",
            {{"L", Variant(lancto)},
             {"N", Variant(a.Numero)},
             {"V2", Variant(Arred2(a.Saldo))},
             {"DP", Dia(lote.DataPag)},
             {"DC", Dia(lote.DataCont)},
             {"H", Variant(lote.Historico)},
             {"VP", Variant(ant ? usado : 0.0)},
             {"VD", Variant(ant ? 0.0 : usado)},
             {"DOC", Variant(lote.Docto)},
             {"OBS", Variant(lote.Observacao.substr(0, 100))}});
    usar = Arred2(usar - usado);
  }

  // The surplus as a new advance of the current company.
  if (Positivo(lote.Nova.Valor)) {
    const String codRep = Primeiro("SELECT CODREP FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                                   {{"C", Variant(lote.Nova.CodCli)}});
    Executa("INSERT INTO " + Funcoes::DBLocal("RECEBER") +
                " (NUMERO, CODCLI, CODREP, FATURA, VALOR2, VALOR, VAL_ORIGIN, VALOR_PAGO, JUROS, VAL_DEV, DESCONTO,"
                " QUANT, COM1, COM2, COM3, COM4, VAL_IPI, DESPESAS, TAXA, NUM_CX, DT_VENCTO, ORIGINAL, DT_EMISSAO,"
                " DT_PREVISAO, HISTORICO, CODREP2, PEDIDO, NRBANCO, NUMERO_CH, BANCO_CH, CONTA_CH, AGENCIA_CH,"
                " EMISSOR_CH, CLASSE, BANCO, SITUACAO, OBS, TIPFAT, STATUS, LANCAMENTO) VALUES (:N, :C, :R, :F, :V,"
                " :V, :V, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :VE, :VE, :EM, :EM, '', '', '', '', '', '', '', '',"
                " '', :K, '000', :S, :O, 'M', 'A', :F)",
            {{"N", Variant(lote.Nova.Numero)},
             {"C", Variant(lote.Nova.CodCli)},
             {"R", Variant(codRep)},
             {"F", Variant(lancto)},
             {"V", Variant(Arred2(lote.Nova.Valor))},
             {"VE", Dia(lote.Nova.Vencto)},
             {"EM", Dia(lote.Nova.Emissao)},
             {"K", Variant(lote.Nova.Classe)},
             {"S", Variant(lote.Nova.Situacao)},
             {"O", Variant(lote.Observacao)}});
    Funcoes::GeraLog("RECEBER", "CADASTRO DE ANTECIPACAO " + lote.Nova.Numero, Funcoes::oplInclusao,
                     lote.Nova.Numero, form);
  }
  db.CommitRetaining();
}

// The titles a launch created: its cheque titles and its advance.
const char* const kCriado =
    "((R.STATUS = 'CH' AND R.FATURA = ('CH' || R.NUMERO)) OR (R.STATUS = 'A' AND R.FATURA = :L))";

String ImpedimentoEstorno(const String& lancto) {
  const Parametros pl{{"L", Variant(lancto)}};
  if (!Trim(Primeiro("SELECT MAX(LANC_CON) FROM " + Funcoes::DBLocal("CONTACOR") + " WHERE LANCAMENTO = :L", pl))
           .empty())
    return "Lançamento já conciliado.";
  const String criado = Primeiro("SELECT MIN(R.NUMERO) FROM " + Funcoes::DBLocal("RECEBER") + " R WHERE R.LANCAMENTO = :L AND " +
                                     String(kCriado) + " AND EXISTS (SELECT 1 FROM " +
                                     Funcoes::DBLocal("RECEBERB") + " B WHERE B.NUMERO = R.NUMERO)",
                                 pl);
  if (!criado.empty())
    return "O título " + criado + " criado por este lançamento já foi movimentado. Estorne-o antes.";
  return {};
}

void EstornaLote(const String& lancto, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  const Parametros pl{{"L", Variant(lancto)}};
  const String receber = Funcoes::DBLocal("RECEBER"), receberb = Funcoes::DBLocal("RECEBERB");
  TVXOperacao op(db);
  // Every title's amounts, summed over its history rows of the launch.
  struct Soma {
    double pago = 0, desconto = 0, juros = 0, dev = 0;
  };
  std::map<String, Soma> somas;
  std::vector<String> ordem;
  for (const auto& l : Abre("SELECT NUMERO, VALOR_PAGO, DESCONTO, DESCONTO2, DESCONTO3, JUROS, VAL_DEV FROM " + receberb +
                                " WHERE LANCAMENTO = :L ORDER BY NUMERO",
                            pl)) {
    const String n = Texto(l[0]);
    if (!somas.count(n)) ordem.push_back(n);
    Soma& s = somas[n];
    s.pago += Numero(l[1]);
    s.desconto += Numero(l[2]) + Numero(l[3]) + Numero(l[4]);
    s.juros += Numero(l[5]);
    s.dev += Numero(l[6]);
  }
  Executa("DELETE FROM " + receberb + " WHERE LANCAMENTO = :L", pl);
  for (const String& n : ordem) {
    const Soma& s = somas[n];
    Executa("UPDATE " + receber +
                " SET VALOR_PAGO = COALESCE(VALOR_PAGO, 0) - :P, DESCONTO = COALESCE(DESCONTO, 0) - :D, "
                "JUROS = COALESCE(JUROS, 0) - :J, VAL_DEV = COALESCE(VAL_DEV, 0) - :V WHERE NUMERO = :N",
            {{"P", Variant(Arred2(s.pago))},
             {"D", Variant(Arred2(s.desconto))},
             {"J", Variant(Arred2(s.juros))},
             {"V", Variant(Arred2(s.dev))},
             {"N", Variant(n)}});
    Funcoes::GeraLog("RECEBER", "ESTORNO DO LANCAMENTO " + lancto, Funcoes::oplMovimentacao, n, form);
  }
  Executa("DELETE FROM " + Funcoes::DBLocal("CHEQUE_DUP") + " WHERE CHAVE = :L", pl);
  // The cheque titles and the advance the launch created, with their commissions.
  for (const auto& l : Abre("SELECT R.NUMERO FROM " + receber + " R WHERE R.LANCAMENTO = :L AND " + String(kCriado), pl)) {
    const Parametros pn{{"N", l[0]}};
    Executa("DELETE FROM " + Funcoes::DBLocal("REC_COM") + " WHERE NUMERO = :N", pn);
    Executa("DELETE FROM " + receber + " WHERE NUMERO = :N", pn);
    Funcoes::GeraLog("RECEBER", "ESTORNO DO LANCAMENTO " + lancto, Funcoes::oplExclusao, Texto(l[0]), form);
  }
  Contabil::DeletaContaCorrente(lancto, &db);
  db.CommitRetaining();
}

}  // namespace Receber
