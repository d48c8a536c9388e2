#include "Regras/Vencimentos.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"

using namespace vcl;

namespace Pagar {

namespace {
Variant Dia(TDateTime d) { return Variant::FromDate(std::floor(d)); }
}  // namespace

String SqlVencimento(const TFiltroVencimento& f, Funcoes::consulta::Parametros& p) {
  String s =
      "SELECT DISTINCT PAGTO.NUM_AP, PAGTO.DUPLI, PAGTO.DT_VEN, PAGTO.DT_EMI, PAGTO.DT_ATUAL, PAGTO.BANCO, "
      "CADBAN.NOME_BANCO, FORNECED.NOME, PAGTO.SITUACAO, TABSIT.DESCRICAO, PAGTO.OBS, FORNECED.TELEFONE, "
      "PAGTO.CODCRE, PAGTO.HISTORICO, HISTCP.DESCRICAO AS DESC_HIST, PAGTO.STATUS, PAGTO.VALOR, "
      "(PAGTO.VALOR + PAGTO.JUROS - PAGTO.VAL_PAG - PAGTO.DESCONTO - PAGTO.VAL_DEV) AS SALDO, "
      "PAGTO.NUM_OS AS CLASSE, SUBGRUPO.DESCRICAO AS DESC_CLASSE, CAST('{}' AS VARCHAR(4)) AS EMPRESA, ";
  s += f.Baixas ? "PAGTO1.JURO, PAGTO1.DESCONTO, PAGTO1.VAL_PAG, PAGTO1.VAL_DEV, PAGTO1.DT_LAN AS DT_PAGTO, "
                : "PAGTO.JUROS AS JURO, PAGTO.DESCONTO, PAGTO.VAL_PAG, PAGTO.VAL_DEV, "
                  "CAST(NULL AS DATE) AS DT_PAGTO, ";
  s += "PAGTO.DATA_ORIG AS DT_VEN_ORIG, EMPRESA.EMP_NOME, FORNECED.BLOQUEIO AS BLOQUEIO_FORN, FORNECED.FANTASIA "
       "FROM {PAGTO} PAGTO "
       "LEFT OUTER JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
       "LEFT OUTER JOIN {PAGTO1} PAGTO1 ON (PAGTO.NUM_AP = PAGTO1.NUM_AP) "
       "LEFT OUTER JOIN {TABSIT} TABSIT ON (PAGTO.SITUACAO = TABSIT.CODIGO) "
       "LEFT OUTER JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
       "LEFT OUTER JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
       "LEFT OUTER JOIN {CADBAN} CADBAN ON (PAGTO.BANCO = CADBAN.BANCO) "
       "LEFT OUTER JOIN EMPRESA EMPRESA ON (EMPRESA.EMP_PAT = '{}') "
       "WHERE PAGTO.DT_VEN >= :VEN1 AND PAGTO.DT_VEN <= :VEN2 "
       "AND PAGTO.DT_EMI >= :EMI1 AND PAGTO.DT_EMI <= :EMI2 "
       "AND PAGTO.DT_ATUAL >= :ENT1 AND PAGTO.DT_ATUAL <= :ENT2 "
       "AND PAGTO.DT_DIGITA >= :DIG1 AND PAGTO.DT_DIGITA <= :DIG2 "
       "AND PAGTO.DATA_ORIG >= :ORI1 AND PAGTO.DATA_ORIG <= :ORI2 ";
  for (const auto& [nome, data] : {std::pair{"VEN1", f.VencDe}, {"VEN2", f.VencAte}, {"EMI1", f.EmiDe},
                                   {"EMI2", f.EmiAte}, {"ENT1", f.EntDe}, {"ENT2", f.EntAte}, {"DIG1", f.DigDe},
                                   {"DIG2", f.DigAte}, {"ORI1", f.OrigDe}, {"ORI2", f.OrigAte}})
    p.push_back({nome, Dia(data)});
  s += Funcoes::consulta::CondicaoEm("FORNECED.GRUPO", "GR", Funcoes::consulta::CodigosDaLista(f.Grupos), p);
  auto igual = [&](const String& v, const char* expr, const char* nome) {
    if (Trim(v).empty()) return;
    s += String(expr) + " :" + nome + " ";
    p.push_back({nome, Variant(Trim(v))});
  };
  igual(f.Classe, "AND PAGTO.NUM_OS =", "CLASSE");
  igual(f.Fornecedor, "AND PAGTO.CODCRE =", "FORN");
  igual(f.ContaClasse, "AND SUBGRUPO.CONTA =", "CONTA");
  s += Funcoes::consulta::CondicaoEm("PAGTO.SITUACAO", "SI", Funcoes::consulta::CodigosDaLista(f.Situacoes), p);
  igual(f.HistDe, "AND PAGTO.HISTORICO >=", "HIST1");
  igual(f.HistAte, "AND PAGTO.HISTORICO <=", "HIST2");
  if (f.Baixas) {
    s += "AND (PAGTO1.DT_LAN >= :BAIXA OR PAGTO1.DT_LAN IS NULL) ";
    p.push_back({"BAIXA", Dia(f.BaixasDesde)});
  }
  s += "AND (PAGTO.STATUS IS NULL OR PAGTO.STATUS = ''";
  if (f.AP) s += " OR PAGTO.STATUS = 'N'";
  if (f.Antecipacao) s += " OR PAGTO.STATUS = 'A'";
  if (f.Orcamento) s += " OR PAGTO.STATUS = 'O'";
  s += ") ";
  if (f.Situacao == 1) s += "AND (PAGTO.VALOR + PAGTO.JUROS) > (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV) ";
  if (f.Situacao == 2) s += "AND NOT ((PAGTO.VALOR + PAGTO.JUROS) > (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) ";
  s = f.TodasEmpresas ? Funcoes::UnionTodasEmpresas(s, "PAGTO", true) : Funcoes::DBLocal_SQL(s);
  static const char* const ordens[] = {" ORDER BY 3, 8", " ORDER BY 4, 8", " ORDER BY 4, 3, 18", " ORDER BY 21, 3"};
  return s + ordens[f.Ordem >= 0 && f.Ordem <= 3 ? f.Ordem : 0];
}

TFaixa FaixaVencimento(int d) {
  TFaixa r;
  if (d > 0) {
    r.Vencida = true;
    r.Numero = std::min(10, (d - 1) / 10 + 1);
    return r;
  }
  // 01 spans today to 8 days ahead, each later bucket ten days; 10 takes 89 and more.
  for (int n = 1; n <= 9; ++n)
    if (d > -(10 * n - 1)) {
      r.Numero = n;
      return r;
    }
  r.Numero = 10;
  return r;
}

void TAgeing::Soma(int dias, double valor) {
  const TFaixa f = FaixaVencimento(dias);
  if (f.Vencida) {
    Vencidas[f.Numero - 1] += valor;
    ++ContVencidas[f.Numero - 1];
  } else {
    Vencem[f.Numero - 1] += valor;
    ++ContVencem[f.Numero - 1];
  }
}

}  // namespace Pagar
