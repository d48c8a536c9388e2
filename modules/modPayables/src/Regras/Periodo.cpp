#include "Regras/Periodo.h"

#include <algorithm>
#include <cmath>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Regras/Liberacao.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"

using namespace vcl;

namespace Pagar {

namespace {

using Funcoes::consulta::Executa;
using Funcoes::consulta::Parametros;

Variant Dia(TDateTime d) { return d > 0 ? Variant::FromDate(std::floor(d)) : Variant(); }
Variant Dinheiro(double v) { return Variant(Arred2(v)); }
// Amounts kept in ten-thousandths, as the confirmation adds and compares them.
int64_t Fixo(double v) { return int64_t(std::llround(v * 10000.0)); }
double DeFixo(int64_t v) { return double(v) / 10000.0; }

String Sufixo(const String& emp) {
  const String e = Trim(emp);
  if (e.empty()) {
    const String fisico = Funcoes::DBLocal("PAGTO");
    return fisico.size() > 4 ? fisico.substr(fisico.size() - 4) : String();
  }
  if (!SufixoEmpresa(e)) throw Exception("Empresa inválida na lista: " + e);
  return e;
}

String Corta(const String& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }
String SemApostrofo(const String& s) {
  String r = s;
  std::replace(r.begin(), r.end(), '\'', '"');
  return r;
}

String ContaClasse(const String& sql, const Parametros& p) {
  return Trim(Funcoes::consulta::Primeiro("SELECT CONTA_CONT FROM " + Funcoes::DBLocal("CLASSE_CONTA") + " WHERE " + sql, p));
}

}  // namespace

String SqlConsultaPeriodo(const TFiltroPeriodo& f, Parametros& p) {
  String s =
      "SELECT PAGTO.NUM_AP, PAGTO.DOCTO AS NOTA_FISCAL, PAGTO.DT_EMI AS EMISSAO, "
      "PAGTO.DT_VEN AS VENCTO, PAGTO.CODCRE, FORNECED.NOME, PAGTO.NUM_OS AS GRUPO, PAGTO.HISTORICO, "
      "(PAGTO.VALOR - PAGTO.VAL_PAG + PAGTO.JUROS - PAGTO.DESCONTO - PAGTO.VAL_DEV) AS SALDO, "
      "PAGTO.BANCO, CADBAN.NOME_BANCO, PAGTO.SITUACAO, TABSIT.DESCRICAO AS DESC_SIT, "
      "CIDADE.NOME_CID AS CIDADE, CIDADE.COD_EST AS ESTADO, PAGTO.OBS, "
      "CAST('{}' AS VARCHAR(4)) AS EMP, PAGTO.DUPLI, PAGTO.BLOQUEIO, CAST(PAGTO.NUM_AP||'{}' AS VARCHAR(10)) AS CHAVE, "
      "PAGTO.VAL_PAG AS VAL_PAGO, SUBGRUPO.DESCRICAO AS DESC_GRUPO, "
      "(SELECT MAX(DT_LAN) FROM {PAGTO1} P1 WHERE P1.NUM_AP = PAGTO.NUM_AP) AS DT_PAGTO, "
      "PAGTO.DT_ATUAL, PAGTO.STATUS, PAGTO.LOTE "
      "FROM {PAGTO} PAGTO "
      "LEFT JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
      "LEFT JOIN {CADBAN} CADBAN ON (PAGTO.BANCO = CADBAN.BANCO) "
      "LEFT JOIN {CADCEP} CADCEP ON (FORNECED.CEP = CADCEP.CEP) "
      "LEFT JOIN {CIDADE} CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID) "
      "LEFT JOIN {TABSIT} TABSIT ON (PAGTO.SITUACAO = TABSIT.CODIGO) "
      "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
      "WHERE PAGTO.STATUS = 'N' ";
  if (f.Pendentes) s += "AND (PAGTO.VALOR - PAGTO.VAL_PAG + PAGTO.JUROS - PAGTO.DESCONTO - PAGTO.VAL_DEV) > 0 ";
  auto igual = [&](const String& valor, const char* coluna, const char* nome) {
    if (Trim(valor).empty()) return;
    s += String("AND ") + coluna + " = :" + nome + " ";
    p.push_back({nome, Variant(Trim(valor))});
  };
  igual(f.Fornecedor, "PAGTO.CODCRE", "FORN");
  igual(f.Historico, "PAGTO.HISTORICO", "HIST");
  igual(f.Classe, "PAGTO.NUM_OS", "CLASSE");
  igual(f.Banco, "PAGTO.BANCO", "BANCO");
  if (!Trim(f.Obs).empty()) {
    String padrao = "%";
    for (char c : Trim(f.Obs)) {
      if (c == '!' || c == '%' || c == '_') padrao += '!';
      padrao += c;
    }
    s += "AND PAGTO.OBS LIKE :OBS ESCAPE '!' ";
    p.push_back({"OBS", Variant(padrao + "%")});
  }
  igual(f.Nota, "PAGTO.DOCTO", "NOTA");
  igual(f.Lote, "PAGTO.LOTE", "LOTE");
  s += Funcoes::consulta::CondicaoEm("PAGTO.SITUACAO", "SIT", f.Situacoes, p);
  igual(f.GrupoCli, "FORNECED.GRUPO", "GRUPO");
  s += "AND (PAGTO.DT_EMI >= :EMI1 AND PAGTO.DT_EMI <= :EMI2) "
       "AND (PAGTO.DT_VEN >= :VEN1 AND PAGTO.DT_VEN <= :VEN2) "
       "AND (PAGTO.VALOR >= :VAL1 AND PAGTO.VALOR <= :VAL2) ";
  p.push_back({"EMI1", Dia(f.EmissaoDe > 0 ? f.EmissaoDe : EncodeDate(1980, 1, 1))});
  p.push_back({"EMI2", Dia(f.EmissaoAte > 0 ? f.EmissaoAte : EncodeDate(2050, 12, 31))});
  p.push_back({"VEN1", Dia(f.VencDe > 0 ? f.VencDe : EncodeDate(1980, 1, 1))});
  p.push_back({"VEN2", Dia(f.VencAte > 0 ? f.VencAte : EncodeDate(2050, 12, 31))});
  p.push_back({"VAL1", Variant(f.ValorDe)});
  p.push_back({"VAL2", Variant(f.ValorAte)});
  if (f.Busca >= 1 && f.Busca <= 3) s += String("AND PAGTO.BLOQUEIO = '") + "NSA"[f.Busca - 1] + "' ";
  s = f.TodasEmpresas ? Funcoes::UnionTodasEmpresas(s, "PAGTO", true) : Funcoes::DBLocal_SQL(s);
  return s + " ORDER BY 4, 6, 1";
}

String SqlChequesPeriodo(TDateTime de, TDateTime ate, const std::vector<String>& situacoes, bool todas, Parametros& p) {
  String s =
      "SELECT RECEBER.BANCO_CH, RECEBER.CONTA_CH, RECEBER.NUMERO_CH, RECEBER.AGENCIA_CH, RECEBER.EMISSOR_CH, "
      "RECEBER.DT_VENCTO, RECEBER.DT_EMISSAO, RECEBER.VALOR2, RECEBER.NUMERO, RECEBER.CODCLI, "
      "CAST('{}' AS VARCHAR(4)) AS EMP, RECEBER.CLASSE, ENT.NOME "
      "FROM {RECEBER} RECEBER INNER JOIN {ENTIDADE} ENT ON (RECEBER.CODCLI = ENT.CODCLI) "
      "WHERE RECEBER.DT_VENCTO >= :DE AND RECEBER.DT_VENCTO <= :ATE AND RECEBER.STATUS = 'CH' "
      "AND ((RECEBER.VALOR2 + RECEBER.JUROS - RECEBER.VALOR_PAGO - RECEBER.VAL_DEV - RECEBER.DESCONTO) > 0) ";
  p.push_back({"DE", Dia(de > 0 ? de : EncodeDate(1980, 1, 1))});
  p.push_back({"ATE", Dia(ate > 0 ? ate : EncodeDate(2050, 12, 31))});
  s += Funcoes::consulta::CondicaoEm("RECEBER.SITUACAO", "SIT", situacoes, p);
  s = todas ? Funcoes::UnionTodasEmpresas(s, "RECEBER", true) : Funcoes::DBLocal_SQL(s);
  return s + " ORDER BY 6";
}

String SqlCreditosPeriodo(bool devolucoes, const String& fornecedor, bool todas, Parametros& p) {
  String s =
      "SELECT PAGTO.NUM_AP, PAGTO.DT_EMI, PAGTO.DT_VEN, PAGTO.NUM_OS, PAGTO.HISTORICO, PAGTO.CODCRE, ENTIDADE.NOME, "
      "CAST('{}' AS VARCHAR(4)) AS EMP, "
      "(PAGTO.VALOR + PAGTO.JUROS - PAGTO.VAL_PAG - PAGTO.VAL_DEV - PAGTO.DESCONTO) AS SALDO, PAGTO.DOCTO "
      "FROM {PAGTO} PAGTO INNER JOIN {ENTIDADE} ENTIDADE ON (PAGTO.CODCRE = ENTIDADE.CODCLI) "
      "WHERE PAGTO.STATUS = :ST "
      "AND ((PAGTO.VALOR + PAGTO.JUROS - PAGTO.VAL_PAG - PAGTO.VAL_DEV - PAGTO.DESCONTO) > 0) ";
  p.push_back({"ST", Variant(String(devolucoes ? "DV" : "A"))});
  if (!Trim(fornecedor).empty()) {
    s += "AND PAGTO.CODCRE = :FORN ";
    p.push_back({"FORN", Variant(Trim(fornecedor))});
  }
  return todas ? Funcoes::UnionTodasEmpresas(s, "PAGTO", true) : Funcoes::DBLocal_SQL(s);
}

std::vector<double> RateiaLote(const std::vector<double>& saldos, double lote) {
  std::vector<double> r;
  int64_t resta = std::max<int64_t>(Fixo(lote), 0);
  for (double s : saldos) {
    const int64_t parte = std::max<int64_t>(std::min(Fixo(s), resta), 0);
    r.push_back(DeFixo(parte));
    resta -= parte;
  }
  return r;
}

double DescontoMensal(double taxa, double saldo, TDateTime vencto, TDateTime hoje) {
  const double dias = std::floor(vencto) - std::floor(hoje);
  return Arred2(taxa / 30.0 * saldo * (dias / 100.0));
}

std::vector<double> ParteCheques(const std::vector<double>& valores, double total) {
  std::vector<double> r(valores.size(), 0.0);
  int64_t resta = Fixo(total);
  size_t i = 0;
  for (; i < valores.size() && resta > 0; ++i) {
    const int64_t parte = std::max<int64_t>(std::min(Fixo(valores[i]), resta), 0);
    r[i] = DeFixo(parte);
    resta -= parte;
  }
  if (resta > 0 && !r.empty()) r.back() = DeFixo(Fixo(r.back()) + resta);
  return r;
}

std::vector<double> ParteCreditos(const std::vector<double>& saldos, double total) {
  return RateiaLote(saldos, total);
}

TRecusa ChecaBaixaPeriodo(const TBaixaPeriodo& b) {
  const TDateTime cont = std::floor(b.DataCont);
  for (const TTituloPeriodo& t : b.Titulos) {
    if (t.Entrada > 0 && cont < std::floor(t.Entrada))
      return {"Data da contabilização não pode ser inferior a data de entrada do título. Impossível movimentar.", ""};
    if (Trim(t.Bloqueio) == "A") return {"Duplicata em análise. Impossível efetuar a baixa.", ""};
  }
  for (const TChequePeriodo& c : b.Cheques)
    if (std::floor(c.Emissao) > cont)
      return {"Data de emissão do cheque não pode ser superior a data de contabilização do pagamento.", ""};
  for (const TCreditoPeriodo& c : b.Creditos)
    if (std::floor(c.Emissao) > cont)
      return {"Data de emissão da antecipação não pode ser superior a data de contabilização do pagamento.", ""};
  if (Trim(b.Documento).empty()) return {"Número do documento não é válido.", "EdtDocto"};
  if (b.Total > 0 && b.ValorCheques <= 0) {
    if (Trim(b.Conta).empty()) return {"Conta não é válida.", "EdtConta"};
    if (Trim(b.Historico).empty()) return {"Histórico não é válido.", "EdtHist"};
  }
  if (b.Antecipacao.Ativa) {
    const TNovaAntecipacao& a = b.Antecipacao;
    if (Trim(a.Numero).empty()) return {"Número da antecipação não é válido.", "EdtNumeroAnt"};
    if (Trim(a.CodCre).empty()) return {"Fornecedor da antecipação não é válido.", "edtCodFornAnt"};
    if (Trim(a.Classe).empty()) return {"Classe gerecial da antecipação não é válida.", "EdtCodClasseAnt"};
    if (Trim(a.Situacao).empty()) return {"Situação da antecipação não é válida.", "EdtSitDupAnt"};
  }
  return {};
}

String GravaBaixaPeriodo(const TBaixaPeriodo& b, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  TVXOperacao op(db);
  const String lanc = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  const String obsCab = SemApostrofo(b.Obs);
  const bool comCheques = b.ValorCheques > 0;
  auto classeDe = [&](const TTituloPeriodo& t) { return Trim(b.Classe).empty() ? t.Classe : b.Classe; };

  // Accounting first: a refused confirmation writes nothing.
  {
    TContabil contabil;
    auto posta = [&](const String& numero, const String& c, const String& d, const char* tipo, const String& classe,
                     double valor, const String& obs) {
      contabil.SetContabilidadeFinan(lanc, b.Documento, numero, c, d, "-", tipo, classe, b.Historico, Arred2(valor),
                                     b.DataCont, "000", obs);
    };
    if (!comCheques) {
      for (const TTituloPeriodo& t : b.Titulos) {
        if (Trim(t.Numero).empty()) continue;
        const String o = SemApostrofo(t.Nome + " - AP " + t.Numero + " - " + b.Obs + ", " + t.Obs);
        const String classe = classeDe(t);
        if (t.ValorPago > 0) posta(t.Dupli, b.Conta, t.CodCre, "PP", classe, t.ValorPago - t.Juros, o);
        if (t.Juros > 0)
          posta(t.Dupli, b.Conta, t.CodCre, "PJ", classe, t.Juros, SemApostrofo(t.Nome + " - AP " + t.Numero + ", " + t.Obs));
        if (t.ValDev > 0) posta(t.Dupli, t.CodCre, t.CodCre, "PV", classe, t.ValDev, o);
        if (t.Desconto > 0) posta(t.Dupli, t.CodCre, t.CodCre, "PD", classe, t.Desconto, o);
        if (t.ValAnt > 0) posta(t.Dupli, b.Conta, t.CodCre, "PP", classe, t.ValAnt, o);
      }
    } else {
      // Each title's amount taken from the cheques in their order.
      std::vector<int64_t> usado(b.Cheques.size(), 0);
      size_t ch = 0;
      for (const TTituloPeriodo& t : b.Titulos) {
        if (Trim(t.Numero).empty()) continue;
        int64_t resta = Fixo(t.ValorPago);
        while (resta > 0 && ch < b.Cheques.size()) {
          const int64_t sobra = Fixo(b.Cheques[ch].Valor) - usado[ch];
          if (sobra <= 0) {
            ++ch;
            continue;
          }
          const int64_t parte = std::min(resta, sobra);
          posta(t.Numero, b.Cheques[ch].Codcli, t.CodCre, "PP", classeDe(t), DeFixo(parte), obsCab);
          usado[ch] += parte;
          resta -= parte;
        }
      }
    }
    if (b.Antecipacao.Ativa) {
      const TNovaAntecipacao& a = b.Antecipacao;
      const String credito = ContaClasse("CONTA = :C AND CLASSE = :CL AND HISTORICO = '0' AND CARTEIRA = '0'",
                                         {{"C", Variant(b.Conta)}, {"CL", Variant(a.Classe)}});
      const String debito =
          ContaClasse("CODCLI = :F AND CLASSE = :CL AND CONTA = '0' AND HISTORICO = '0' AND CARTEIRA = '0'",
                      {{"F", Variant(a.CodCre)}, {"CL", Variant(a.Classe)}});
      const String ultimo = b.Titulos.empty() ? String() : b.Titulos.back().Numero;
      contabil.SetContabilidadeFinan(lanc, b.Documento, ultimo, credito, debito, "+", "AP", a.Classe, b.Historico,
                                     Arred2(a.Valor), a.Emissao, "000-00", "");
    }
    if (!contabil.ConfirmaDadosContabilidade(Currency(0))) Abort();
    contabil.GravaContabilidadeFinan();
  }

  // The titles' payments, each in its own company.
  for (const TTituloPeriodo& t : b.Titulos) {
    if (Trim(t.Numero).empty()) continue;
    const String emp = Sufixo(t.Emp);
    const double pago = b.Devolucoes ? t.ValorPago : t.ValorPago + t.ValAnt;
    const double devolvido = b.Devolucoes ? t.ValAnt : t.ValDev;
    Parametros p{{"P", Dinheiro(pago)},
                 {"D", Dinheiro(t.Desconto)},
                 {"J", Dinheiro(t.Juros)},
                 {"V", Dinheiro(devolvido)},
                 {"N", Variant(t.Numero)}};
    String sql = "UPDATE PAGTO" + emp + " SET VAL_PAG = (VAL_PAG + :P), DESCONTO = (DESCONTO + :D), "
                 "JUROS = (JUROS + :J), VAL_DEV = (VAL_DEV + :V)";
    if (!Trim(b.Situacao).empty()) {
      sql += ", SITUACAO = :S";
      p.push_back({"S", Variant(Trim(b.Situacao))});
    }
    Executa(sql + " WHERE NUM_AP = :N", p);
    const String docto = !Trim(b.Classe).empty() ? b.Documento : Corta(t.Numero + "/" + b.Documento, 15);
    Executa("INSERT INTO PAGTO1" + emp +
                " (LANCAMENTO, NUM_AP, DOCTO, HISTORICO, OBS, DT_LAN, JURO, VAL_DEV, DESCONTO, VAL_PAG)"
                " VALUES (:L, :N, :DO, :H, :O, :DT, :J, :V, :D, :P)",
            {{"L", Variant(lanc)},
             {"N", Variant(t.Numero)},
             {"DO", Variant(docto)},
             {"H", Variant(b.Historico)},
             {"O", Variant(Corta(SemApostrofo(t.Obs), 100))},
             {"DT", Dia(b.DataPag)},
             {"J", Dinheiro(t.Juros)},
             {"V", Dinheiro(devolvido)},
             {"D", Dinheiro(t.Desconto)},
             {"P", Dinheiro(pago)}});
    Funcoes::GeraLog("PAGAR", "BAIXA POR PERIODO A.P " + t.Numero + " LANCAMENTO " + lanc, Funcoes::oplMovimentacao,
                     t.Numero, form);
  }

  // The customers' cheques used are settled in full.
  const String comissao = Trim(Funcoes::BuscaParametro("VEN", 100)) == "S" ? "S" : "N";
  for (const TChequePeriodo& c : b.Cheques) {
    const String emp = Sufixo(c.Empresa);
    Executa("UPDATE RECEBER" + emp + " SET VALOR_PAGO = VALOR_PAGO + :V WHERE NUMERO = :N",
            {{"V", Dinheiro(c.Valor)}, {"N", Variant(c.Duplicata)}});
    Executa("INSERT INTO RECEBERB" + emp +
                " (LANCAMENTO, NUMERO, VALOR2, DT_PAGTO, DT_CONT, HISTORICO, OBS, VALOR_PAGO, JUROS, VAL_DEV, QT_DEV,"
                " DESCONTO, PORTADOR, DOCTO, COMISSAO) VALUES (:L, :N, :V, :DP, :DC, '', '', :V, 0, 0, 0, 0, :PO, :DO, :CO)",
            {{"L", Variant(lanc)},
             {"N", Variant(c.Duplicata)},
             {"V", Dinheiro(c.Valor)},
             {"DP", Dia(b.DataPag)},
             {"DC", Dia(b.DataCont)},
             {"PO", Variant(Trim(b.FornecedorFiltro))},
             {"DO", Variant(b.Antecipacao.Ativa ? b.Antecipacao.Numero : String())},
             {"CO", Variant(comissao)}});
  }

  // The selected advances or returns, up to the balances of the titles.
  int64_t resta = 0;
  for (const TTituloPeriodo& t : b.Titulos) resta += Fixo(t.Saldo);
  for (const TCreditoPeriodo& c : b.Creditos) {
    if (resta <= 0) break;
    const int64_t parte = std::min(resta, Fixo(c.Saldo));
    if (parte <= 0) continue;
    const String emp = Sufixo(c.Emp);
    Executa("UPDATE PAGTO" + emp + " SET VAL_PAG = (VAL_PAG + :P) WHERE NUM_AP = :N",
            {{"P", Dinheiro(DeFixo(parte))}, {"N", Variant(c.Numero)}});
    Executa("INSERT INTO PAGTO1" + emp +
                " (LANCAMENTO, NUM_AP, DOCTO, HISTORICO, OBS, DT_LAN, JURO, VAL_DEV, DESCONTO, VAL_PAG)"
                " VALUES (:L, :N, :DO, :H, :O, :DT, 0, 0, 0, :P)",
            {{"L", Variant(lanc)},
             {"N", Variant(c.Numero)},
             {"DO", Variant(b.Documento)},
             {"H", Variant(b.Historico)},
             {"O", Variant(Corta(obsCab, 100))},
             {"DT", Dia(b.DataPag)},
             {"P", Dinheiro(DeFixo(parte))}});
    resta -= parte;
  }

  // The amount paid beyond the titles becomes a new advance to the supplier; its accumulators start
  // at 0 so that its balance reads.
  if (b.Antecipacao.Ativa) {
    const TNovaAntecipacao& a = b.Antecipacao;
    const TDateTime hoje = Date();
    Executa("INSERT INTO " + Funcoes::DBLocal("PAGTO") +
                " (CODCRE, DOCTO, DT_ATUAL, DT_EMI, DATA_ORIG, ICM, IPI, BANCO, SITUACAO, NUM_AP, NUM_OS, HISTORICO,"
                " DUPLI, VALOR, DT_VEN, STATUS, BLOQUEIO, OBS, VAL_PAG, JUROS, DESCONTO, VAL_DEV) VALUES (:F, :N, :H1, :EM,"
                " :H2, 0, 0, '000', :S, :N2, :CL, :HI, :N3, :V, :VE, 'A', 'N', :O, 0, 0, 0, 0)",
            {{"F", Variant(a.CodCre)},
             {"N", Variant(a.Numero)},
             {"H1", Dia(hoje)},
             {"EM", Dia(a.Emissao)},
             {"H2", Dia(hoje)},
             {"S", Variant(a.Situacao)},
             {"N2", Variant(a.Numero)},
             {"CL", Variant(a.Classe)},
             {"HI", Variant(b.Historico)},
             {"N3", Variant(a.Numero)},
             {"V", Dinheiro(a.Valor)},
             {"VE", Dia(a.Vencto)},
             {"O", Variant(Corta(b.Obs, 100))}});
    Funcoes::GeraLog("PAGAR", "INCLUI ANTECIPACAO DE " + a.Numero, Funcoes::oplInclusao, a.Numero, form);
  }

  // The bank movements: the money leaves the account, the cheques enter it.
  double valor = b.Total;
  if (b.Total < b.ValorCheques) valor = b.ValorCheques;
  if (b.Total < b.Lote) valor = b.Lote;
  valor = DeFixo(Fixo(valor));
  if (valor > 0) {
    const String pendente = b.Pendente ? "S" : "N";
    const String obs = Corta(b.Obs, 100);
    auto move = [&](const String& docto, const String& grupo, double v) {
      Contabil::LancaContaCorrente(lanc, docto, b.Banco, b.Conta, grupo, b.Historico, "P", pendente, "-", obs, Arred2(v),
                                   b.DataPag, b.DataCont, b.DataPag, "", &db);
    };
    if (!Trim(b.Classe).empty()) {
      move(b.Documento, b.Classe, valor);
    } else {
      for (const TTituloPeriodo& t : b.Titulos)
        if (t.ValorPago > 0) move(Corta(t.Numero + "/" + b.Documento, 15), t.Classe, t.ValorPago);
      if (b.Antecipacao.Ativa && b.Antecipacao.Valor > 0)
        move(Corta(b.Antecipacao.Numero + "/" + b.Documento, 15), b.Antecipacao.Classe, b.Antecipacao.Valor);
    }
    if (b.ValorCheques > 0 && !b.Cheques.empty())
      Contabil::LancaContaCorrente(lanc, b.Documento, b.Banco, b.Conta, b.Cheques.front().Classe, b.Historico, "R", "N",
                                   "+", "BAIXA DE CHEQUE POR PAGAMENTO DE AP.", Arred2(b.ValorCheques), b.DataPag,
                                   b.DataCont, b.DataPag, "", &db);
  }
  db.CommitRetaining();
  return lanc;
}

}  // namespace Pagar
