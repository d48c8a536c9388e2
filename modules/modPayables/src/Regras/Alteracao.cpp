#include "Regras/Alteracao.h"

#include <cmath>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"

using namespace vcl;

namespace Pagar {

namespace {
using Funcoes::consulta::Executa;
Variant Dia(TDateTime d) { return d > 0 ? Variant::FromDate(std::floor(d)) : Variant(); }

// The title's postings: the supplier's account against each account of the class's split (shares of
// the value in cents, the last taking the remainder, each also recorded for the cost centres), or
// against "0" when the class has no split.
void LancaPorClasse(TContabil& contabil, const String& lanc, const TAlteracaoPagar& a, const String& numero,
                    const String& tipo, TDateTime data) {
  const String contaFornecedor = Funcoes::consulta::Primeiro(
      "SELECT CONTAD FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C", {{"C", Variant(a.CodCre)}});
  const String nome = Trim(Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", a.CodCre));
  const String obs = Copy(nome + " - " + Trim(a.Obs), 1, 100);
  const auto rateio = Funcoes::consulta::Abre("SELECT DISTINCT CONTA, PERC_CONTA FROM " +
                                                  Funcoes::DBLocal("CONT_RATEIO") +
                                                  " WHERE CODIGO = :C AND TIPO = 'C' ORDER BY CONTA",
                                              {{"C", Variant(a.Classe)}});
  if (rateio.empty()) {
    contabil.SetContabilidadeFinan(lanc, a.Docto, numero, contaFornecedor, "0", "+", tipo, a.Classe, a.Historico,
                                   a.Valor, data, "000", obs);
    return;
  }
  int64_t resto = std::llround(a.Valor * 100.0);
  for (size_t k = 0; k < rateio.size(); ++k) {
    const String conta = Funcoes::consulta::Texto(rateio[k][0]);
    const int64_t parte = k + 1 == rateio.size()
                              ? resto
                              : std::llround(a.Valor / 100.0 * Funcoes::consulta::Numero(rateio[k][1]) * 100.0);
    resto -= parte;
    contabil.SetContabilidadeFinan(lanc, a.Docto, numero, contaFornecedor, conta, "+", tipo, a.Classe, a.Historico,
                                   parte / 100.0, data, "000", obs);
    contabil.GravaRaterioCentroCusto(conta, a.Classe, "C", "VF", parte / 100.0);
  }
}
}  // namespace

String BloqueioAlteracao(const String& fin60, const String& status) {
  if (status == "A") return "N";
  const String p = Trim(fin60);
  return p == "S" || p == "A" ? p : String("N");
}

void GravaAlteracao(const TAlteracaoPagar& a, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  const String bloqueio = BloqueioAlteracao(Funcoes::BuscaParametro("FIN", 60), a.Status);
  const String tipo = a.Status == "A" ? "AP" : "CP";
  TVXOperacao op(db);
  if (a.Status != "O" && a.Status != "DV" &&
      !Contabil::SetRateioClasse(a.NumAp, a.Classe, tipo, Currency(a.Valor), a.NumAp, true, a.Entrada, true))
    Abort();
  Executa("UPDATE " + Funcoes::DBLocal("PAGTO") +
              " SET CODCRE = :CODCRE, DT_EMI = :EMI, DT_ATUAL = :ENT, DOCTO = :DOCTO, DT_VEN = :VEN, NUM_OS = :CLASSE,"
              " BANCO = :BANCO, VALOR = :VALOR, OBS = :OBS, HISTORICO = :HIST, SITUACAO = :SIT, BARRA = :BARRA,"
              " DUPLI = :DUPLI, BLOQUEIO = :BLOQ, NRBANCO = :LINHA WHERE NUM_AP = :N",
          {{"CODCRE", Variant(a.CodCre)}, {"EMI", Dia(a.Emissao)},     {"ENT", Dia(a.Entrada)},
           {"DOCTO", Variant(a.Docto)},   {"VEN", Dia(a.Vencto)},      {"CLASSE", Variant(a.Classe)},
           {"BANCO", Variant(a.Banco)},   {"VALOR", Variant(Arred2(a.Valor))}, {"OBS", Variant(a.Obs)},
           {"HIST", Variant(a.Historico)}, {"SIT", Variant(a.Situacao)}, {"BARRA", Variant(a.Barra)},
           {"DUPLI", Variant(a.Dupli)},   {"BLOQ", Variant(bloqueio)}, {"LINHA", Variant(a.Linha)},
           {"N", Variant(a.NumAp)}});
  Funcoes::GeraLog("PAGAR", "ALTERAR A.P " + a.NumAp, Funcoes::oplAlteracao, a.NumAp, form);
  db.CommitRetaining();
}

void GeraAPDoOrcamento(const TAlteracaoPagar& a, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  const String bloqueio = BloqueioAlteracao(Funcoes::BuscaParametro("FIN", 60), "N");
  TVXOperacao op(db);
  TContabil contabil;
  const String lanc = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  LancaPorClasse(contabil, lanc, a, a.NumAp, "CP", a.Entrada);
  if (!contabil.ConfirmaDadosContabilidade(Currency(0))) Abort();
  contabil.GravaContabilidadeFinan();
  const Funcoes::consulta::Parametros pn{{"N", Variant(a.NumAp)}};
  if (Funcoes::consulta::TemLinha(
          "SELECT 1 FROM " + Funcoes::DBLocal("CENTRO_RATEIO") + " WHERE NUMERO = :N AND TIPO = 'OP'", pn))
    Executa("UPDATE " + Funcoes::DBLocal("CENTRO_RATEIO") + " SET TIPO = 'CP' WHERE NUMERO = :N AND TIPO = 'OP'", pn);
  else if (!Contabil::SetRateioClasse(a.NumAp, a.Classe, "CP", Currency(a.Valor), "0", true, 0, true))
    Abort();
  Executa("UPDATE " + Funcoes::DBLocal("PAGTO") + " SET STATUS = 'N', BLOQUEIO = :B WHERE NUM_AP = :N",
          {{"B", Variant(bloqueio)}, {"N", Variant(a.NumAp)}});
  Funcoes::GeraLog("PAGAR", "INCLUSÃO DE AP ATRAVÉS DE ORCAMENTO " + a.NumAp, Funcoes::oplInclusao, a.NumAp, form);
  db.CommitRetaining();
}

String ChecaNumeroDuplicado(const String& numero) {
  if (numero.size() > 6) return "Número de AP não pode ter mais de 6 dígitos.";
  if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PAGTO") + " WHERE NUM_AP = :N",
                                  {{"N", Variant(numero)}}))
    return "Número de AP já existe.";
  return {};
}

void DuplicaTitulo(const String& origem, const String& numero, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  const auto t = Funcoes::consulta::Abre(
      "SELECT CODCRE, DT_EMI, DOCTO, DT_VEN, NUM_OS, BANCO, VALOR, OBS, STATUS, SITUACAO, HISTORICO FROM " +
          Funcoes::DBLocal("PAGTO") + " WHERE NUM_AP = :N",
      {{"N", Variant(origem)}}, 1);
  if (t.empty()) throw Exception("AP não encontrada.");
  using Funcoes::consulta::Texto;
  const auto& r = t[0];
  TAlteracaoPagar a;
  a.NumAp = numero;
  a.CodCre = Texto(r[0]);
  a.Docto = Texto(r[2]);
  a.Classe = Texto(r[4]);
  a.Banco = Texto(r[5]);
  a.Valor = Funcoes::consulta::Numero(r[6]);
  a.Obs = Texto(r[7]);
  a.Status = Trim(Texto(r[8]));
  a.Situacao = Texto(r[9]);
  a.Historico = Texto(r[10]);
  const String tipo = a.Status == "O" ? "OP" : "CP";
  const String bloqueio = BloqueioAlteracao(Funcoes::BuscaParametro("FIN", 60), "N");
  const TDateTime hoje = std::floor(Date());
  TVXOperacao op(db);
  TContabil contabil;
  const String lanc = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
  LancaPorClasse(contabil, lanc, a, numero, tipo, hoje);
  if (!Contabil::SetRateioClasse(numero, a.Classe, tipo, Currency(a.Valor), origem, true, hoje, true) ||
      !contabil.ConfirmaDadosContabilidade(Currency(0)))
    Abort();
  contabil.GravaContabilidadeFinan();
  Executa("INSERT INTO " + Funcoes::DBLocal("PAGTO") +
              " (CODCRE, DT_EMI, DOCTO, DUPLI, DT_VEN, NUM_OS, NUM_AP, BANCO, VALOR, VAL_NOTA, VALOR_ORIG, DT_ATUAL,"
              " OBS, VAL_PAG, DATA_ORIG, ICM, IPI, VAL_IPI, DT_DIGITA, STATUS, BLOQUEIO, JUROS, DESCONTO, VAL_ICM,"
              " VAL_DEV, SITUACAO, HISTORICO) VALUES (:CODCRE, :EMI, :DOCTO, :N, :VEN, :CLASSE, :N, :BANCO, :VALOR,"
              " :VALOR, :VALOR, :HOJE, :OBS, 0, :VEN, 0, 0, 0, :HOJE, :STATUS, :BLOQ, 0, 0, 0, 0, :SIT, :HIST)",
          {{"CODCRE", Variant(a.CodCre)},
           {"EMI", r[1]},
           {"DOCTO", Variant(a.Docto)},
           {"N", Variant(numero)},
           {"VEN", r[3]},
           {"CLASSE", Variant(a.Classe)},
           {"BANCO", Variant(a.Banco)},
           {"VALOR", Variant(Arred2(a.Valor))},
           {"HOJE", Dia(hoje)},
           {"OBS", Variant(a.Obs)},
           {"STATUS", Variant(a.Status)},
           {"BLOQ", Variant(bloqueio)},
           {"SIT", Variant(a.Situacao)},
           {"HIST", Variant(a.Historico)}});
  Funcoes::GeraLog("PAGAR", "DUPLICADO AP NR " + origem, Funcoes::oplInclusao, numero, form);
  db.CommitRetaining();
}

void BaixaOrcamento(const String& numAp) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  TVXOperacao op(db);
  Executa("UPDATE " + Funcoes::DBLocal("PAGTO") + " SET VAL_PAG = VALOR WHERE NUM_AP = :N", {{"N", Variant(numAp)}});
  db.CommitRetaining();
}

}  // namespace Pagar
