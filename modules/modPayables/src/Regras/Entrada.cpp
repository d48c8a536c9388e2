#include "Regras/Entrada.h"

#include <algorithm>

#include "Contabil.h"
#include "Funcoes/Codigos.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "Funcoes/Receber.h"
#include "Regras/Titulos.h"
#include "VXDatabase.h"
#include "vcl/sysutils.h"

using namespace vcl;

namespace Pagar {

namespace {

using Funcoes::consulta::Executa;
using Funcoes::consulta::Primeiro;

String ContaClasse(const String& conta, const String& classe, const String& historico, const String& codcli) {
  String sql = "SELECT CONTA_CONT FROM " + Funcoes::DBLocal("CLASSE_CONTA") +
               " WHERE CONTA = :CONTA AND CLASSE = :CLASSE AND HISTORICO = :H AND CARTEIRA = '0'";
  Funcoes::consulta::Parametros p{{"CONTA", Variant(conta)}, {"CLASSE", Variant(classe)}, {"H", Variant(historico)}};
  if (!codcli.empty()) {
    sql += " AND CODCLI = :CLI";
    p.push_back({"CLI", Variant(codcli)});
  }
  return Primeiro(sql, p);
}

Variant Dia(TDateTime d) { return d > 0 ? Variant::FromDate(d) : Variant(); }

}  // namespace

void GravaEntrada(const TEntradaPagar& e, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  const bool orcamento = e.Status == "O";
  std::vector<TParcelaEntrada> linhas = e.Parcelas;
  std::vector<String> lancamentos(linhas.size());

  TVXOperacao op(db);
  TContabil contabil;
  // Accounting and apportionment, rows taken in order of class.
  std::vector<size_t> ordem(linhas.size());
  for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return linhas[a].Classe < linhas[b].Classe; });
  String classeAnt, numeroAnt;
  for (size_t i : ordem) {
    TParcelaEntrada& p = linhas[i];
    lancamentos[i] = Funcoes::Proximo("CONTACOR", "LANCAMENTO", 6);
    const String anterior = p.Classe == classeAnt ? numeroAnt : String("0");
    classeAnt = p.Classe;
    numeroAnt = p.NumAp;
    const String nome = Trim(Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", p.CodCre));
    String obs = nome + " - " + Trim(e.Obs);
    if (obs.size() > 100) obs = obs.substr(0, 100);
    if (e.Status == "N") {
      const String contaFornecedor = Primeiro("SELECT CONTAD FROM " + Funcoes::DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                                              {{"C", Variant(p.CodCre)}});
      const auto rateio = Funcoes::consulta::Abre("SELECT DISTINCT CONTA, PERC_CONTA FROM " +
                                                      Funcoes::DBLocal("CONT_RATEIO") +
                                                      " WHERE CODIGO = :C AND TIPO = 'C' ORDER BY CONTA",
                                                  {{"C", Variant(p.Classe)}});
      if (rateio.empty()) {
        contabil.SetContabilidadeFinan(lancamentos[i], e.Docto, p.NumAp, contaFornecedor, "0", "+", "CP", p.Classe,
                                       e.Historico, p.Valor, e.EntradaCabecalho, "000", obs);
      } else {
        double resto = p.Valor;
        for (size_t k = 0; k < rateio.size(); ++k) {
          const String conta = Funcoes::consulta::Texto(rateio[k][0]);
          const double parte = k + 1 == rateio.size()
                                   ? Arred2(resto)
                                   : Arred2(p.Valor / 100.0 * Funcoes::consulta::Numero(rateio[k][1]));
          resto -= parte;
          contabil.SetContabilidadeFinan(lancamentos[i], e.Docto, p.NumAp, contaFornecedor, conta, "+", "CP",
                                         p.Classe, e.Historico, parte, e.EntradaCabecalho, "000", obs);
          contabil.GravaRaterioCentroCusto(conta, p.Classe, "C", "VF", parte);
        }
      }
      if (!Contabil::SetRateioClasse(p.NumAp, p.Classe, "CP", Currency(p.Valor), anterior, true, p.Entrada,
                                     !e.MesmoRateio))
        Abort();
    } else if (e.Status == "A") {
      const String credito = ContaClasse(p.Conta, p.Classe, "0", "");
      String debito = ContaClasse("0", p.Classe, "0", p.CodCre);
      if (debito.empty()) debito = ContaClasse("0", p.Classe, e.Historico, "");
      contabil.SetContabilidadeFinan(lancamentos[i], e.Docto, p.NumAp, credito, debito, "+", "AP", p.Classe,
                                     e.Historico, p.Valor, p.Emissao, "000", obs);
      if (!Contabil::SetRateioClasse(p.NumAp, p.Classe, "AP", Currency(p.Valor), anterior, true, 0, true)) Abort();
    } else if (orcamento) {
      if (!Contabil::SetRateioClasse(p.NumAp, p.Classe, "OP", Currency(p.Valor), anterior, true, p.Entrada, true))
        Abort();
    }
  }
  if (!orcamento && !contabil.ConfirmaDadosContabilidade(Currency(0))) Abort();

  // The titles first, then their accounting and the bank movements of the advances.
  const TDateTime hoje = Date();
  for (size_t i = 0; i < linhas.size(); ++i) {
    const TParcelaEntrada& p = linhas[i];
    if (Funcoes::consulta::TemLinha("SELECT 1 FROM " + Funcoes::DBLocal("PAGTO") + " WHERE NUM_AP = :N",
                                    {{"N", Variant(p.NumAp)}}))
      throw Exception("Num. A.P. já cadastrado. Impossível Continuar.");
    Executa("INSERT INTO " + Funcoes::DBLocal("PAGTO") +
                " (CODCRE, DT_EMI, DOCTO, DUPLI, DT_VEN, NUM_OS, NUM_AP, BANCO, VALOR, VAL_NOTA, VAL_DEV, DT_ATUAL,"
                " OBS, VAL_PAG, VALOR_ORIG, DATA_ORIG, DT_DIGITA, ICM, IPI, VAL_IPI, STATUS, BLOQUEIO, JUROS,"
                " DESCONTO, VAL_ICM, SITUACAO, SERIE, HISTORICO, BARRA, LANCAMENTO, NRBANCO, TAXA) VALUES"
                " (:CODCRE, :DT_EMI, :DOCTO, :DUPLI, :DT_VEN, :NUM_OS, :NUM_AP, :BANCO, :VALOR, :VAL_NOTA, 0,"
                " :DT_ATUAL, :OBS, 0, :VALOR_ORIG, :DATA_ORIG, :DT_DIGITA, 0, 0, 0, :STATUS, :BLOQUEIO, 0, 0, 0,"
                " :SITUACAO, :SERIE, :HISTORICO, :BARRA, :LANCAMENTO, :NRBANCO, :TAXA)",
            {{"CODCRE", Variant(p.CodCre)},
             {"DT_EMI", Dia(p.Emissao)},
             {"DOCTO", Variant(e.Docto)},
             {"DUPLI", Variant(p.Dupli)},
             {"DT_VEN", Dia(p.Vencimento)},
             {"NUM_OS", Variant(p.Classe)},
             {"NUM_AP", Variant(p.NumAp)},
             {"BANCO", Variant(e.Banco)},
             {"VALOR", Variant(Arred2(p.Valor))},
             {"VAL_NOTA", Variant(Arred2(e.Total))},
             {"DT_ATUAL", Dia(p.Entrada)},
             {"OBS", Variant(p.Obs)},
             {"VALOR_ORIG", Variant(Arred2(p.Valor))},
             {"DATA_ORIG", Dia(p.Vencimento)},
             {"DT_DIGITA", Dia(hoje)},
             {"STATUS", Variant(e.Status)},
             {"BLOQUEIO", Variant(e.Bloqueio)},
             {"SITUACAO", Variant(e.Situacao)},
             {"SERIE", Variant(e.Serie)},
             {"HISTORICO", Variant(e.Historico)},
             {"BARRA", Variant(p.Barra)},
             {"LANCAMENTO", Variant(lancamentos[i])},
             {"NRBANCO", Variant(p.Linha)},
             {"TAXA", Variant(p.Taxa)}});
    Funcoes::GeraLog("PAGAR", "INCLUSAO MANUAL DE AP. " + p.NumAp, Funcoes::oplInclusao, p.NumAp, form);
  }
  if (!orcamento) contabil.GravaContabilidadeFinan();
  if (e.Status == "A")
    for (size_t i = 0; i < linhas.size(); ++i) {
      const TParcelaEntrada& p = linhas[i];
      String obs = p.Obs + Funcoes::consulta::Descricao("ENTIDADE", "NOME", "CODCLI", p.CodCre);
      if (obs.size() > 100) obs = obs.substr(0, 100);
      Contabil::LancaContaCorrente(lancamentos[i], p.NumAp, "", p.Conta, p.Classe, e.Historico, "P",
                                   Funcoes::LancamentoPendente(p.Conta, e.Historico), "-", obs, Arred2(p.Valor),
                                   p.Emissao, p.Emissao, p.Emissao, "", &db);
    }
  // The class of the incoming invoice, while it has none.
  if (!e.Docto.empty() && !e.Serie.empty() && !linhas.empty())
    Executa("UPDATE " + Funcoes::DBLocal("NOTA_ENTRA") +
                " SET GRUPO = :G WHERE NOTAFISCAL = :NF AND SERIE = :S AND CREDOR = :C AND COALESCE(GRUPO, '') = ''",
            {{"G", Variant(linhas.back().Classe)},
             {"NF", Variant(e.Docto)},
             {"S", Variant(e.Serie)},
             {"C", Variant(linhas.back().CodCre)}});
  db.CommitRetaining();
}

}  // namespace Pagar
