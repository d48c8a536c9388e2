#include "Regras/Liberacao.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Log.h"
#include "Funcoes/Login.h"
#include "VXDatabase.h"

using namespace vcl;

namespace Pagar {

namespace {
Variant Dia(TDateTime d) { return Variant::FromDate(std::floor(d)); }
}  // namespace

String SqlLiberacao(const TFiltroLiberacao& f, Funcoes::consulta::Parametros& p) {
  String s =
      "SELECT PAGTO.BANCO, PAGTO.BARRA, CAST(UPPER(PAGTO.BLOQUEIO) AS VARCHAR(20)) AS BLOQUEIO, PAGTO.CODCRE, "
      "PAGTO.DATA_ORIG, PAGTO.DESCONTO, PAGTO.DOCTO, PAGTO.DT_ATUAL, PAGTO.DT_DIGITA, PAGTO.DT_EMI, "
      "PAGTO.DT_PREVISAO, PAGTO.DT_VEN, PAGTO.DUPLI, PAGTO.HISTORICO, PAGTO.ICM, PAGTO.IPI, PAGTO.JUROS, "
      "PAGTO.LANCAMENTO, PAGTO.LOTE, PAGTO.NRBANCO, PAGTO.NUM_AP, PAGTO.NUM_OS, PAGTO.OBS, PAGTO.ORCAMENTO, "
      "PAGTO.SERIE, PAGTO.SITUACAO, PAGTO.STATUS, PAGTO.TAXA, PAGTO.TIPO, PAGTO.TP_PAG, PAGTO.VALOR, "
      "PAGTO.VALOR_ORIG, PAGTO.VAL_DEV, PAGTO.VAL_ICM, PAGTO.VAL_IPI, PAGTO.VAL_NOTA, PAGTO.VAL_PAG, PAGTO.VEZES, "
      "CADBAN.NOME_BANCO, FORNECED.NOME, SUBGRUPO.DESCRICAO, HISTCP.DESCRICAO AS DESC_HIST, "
      "CAST('' AS VARCHAR(20)) AS BLOQUEIO_ORIG, "
      "((PAGTO.VALOR + PAGTO.JUROS) - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) AS SALDO, "
      "CAST('{}' AS VARCHAR(4)) AS EMP "
      "FROM {PAGTO} PAGTO "
      "LEFT JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
      "LEFT JOIN {CADBAN} CADBAN ON (PAGTO.BANCO = CADBAN.BANCO) "
      "LEFT JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
      "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
      "WHERE PAGTO.DT_EMI >= :EMI1 AND PAGTO.DT_EMI <= :EMI2 "
      "AND PAGTO.DT_VEN >= :VEN1 AND PAGTO.DT_VEN <= :VEN2 "
      "AND PAGTO.DT_ATUAL >= :ENT1 AND PAGTO.DT_ATUAL <= :ENT2 "
      "AND ((PAGTO.VALOR + PAGTO.JUROS) > (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) ";
  p.push_back({"EMI1", Dia(f.EmissaoDe)});
  p.push_back({"EMI2", Dia(f.EmissaoAte)});
  p.push_back({"VEN1", Dia(f.VencimentoDe)});
  p.push_back({"VEN2", Dia(f.VencimentoAte)});
  p.push_back({"ENT1", Dia(f.EntradaDe)});
  p.push_back({"ENT2", Dia(f.EntradaAte)});
  s += "AND ( 1 <> 1 ";
  if (f.AP) s += "OR PAGTO.STATUS = 'N' ";
  if (f.Devolucao) s += "OR PAGTO.STATUS = 'DV' ";
  s += ") ";
  auto igual = [&](const String& valor, const char* coluna, const char* nome) {
    if (valor.empty()) return;
    s += String("AND ") + coluna + " = :" + nome + " ";
    p.push_back({nome, Variant(valor)});
  };
  igual(Trim(f.Classe), "PAGTO.NUM_OS", "CLASSE");
  igual(Trim(f.Nota), "PAGTO.DOCTO", "NOTA");
  igual(Trim(f.Fornecedor), "PAGTO.CODCRE", "FORN");
  igual(Trim(f.Historico), "PAGTO.HISTORICO", "HIST");
  igual(Trim(f.NumAp), "PAGTO.NUM_AP", "NUMAP");
  igual(Trim(f.GrupoFornecedor), "FORNECED.GRUPO", "GRUPO");
  if (f.Busca >= 1 && f.Busca <= 3) s += String("AND PAGTO.BLOQUEIO = '") + "NSA"[f.Busca - 1] + "' ";
  if (!Trim(f.Situacao).empty()) igual(f.Situacao, "PAGTO.SITUACAO", "SIT");
  s = f.TodasEmpresas ? Funcoes::UnionTodasEmpresas(s, "PAGTO", true) : Funcoes::DBLocal_SQL(s);
  return s + " ORDER BY 12, 21";
}

String TextoBloqueio(const String& texto) {
  const String t = UpperCase(Trim(texto));
  if (t.empty()) return {};
  switch (t[0]) {
    case 'N': return "Não Bloqueia";
    case 'S': return "Sim Bloqueia";
    case 'A': return "Análise";
    default: return {};
  }
}

String CodigoBloqueio(const String& texto) { return texto.empty() ? String() : String(1, texto[0]); }

bool SufixoEmpresa(const String& emp) {
  if (emp.size() != 4 || emp[0] != '_') return false;
  for (size_t i = 1; i < 4; ++i)
    if (emp[i] < '0' || emp[i] > '9') return false;
  return true;
}

namespace {
String Tabela(const String& emp) {
  if (!SufixoEmpresa(emp)) throw Exception("Empresa inválida na lista: " + emp);
  return "PAGTO" + emp;
}
}  // namespace

void GravaLiberacao(const std::vector<TLinhaLiberacao>& linhas, TObject* form) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  TVXOperacao op(db);
  for (const TLinhaLiberacao& l : linhas) {
    const String codigo = CodigoBloqueio(l.Bloqueio);
    Funcoes::consulta::Executa("UPDATE " + Tabela(l.Emp) + " SET BLOQUEIO = :B WHERE NUM_AP = :N",
                               {{"B", Variant(codigo)}, {"N", Variant(l.NumAp)}});
    if (l.Bloqueio != l.BloqueioOrig)
      Funcoes::GeraLog("PAGAR",
                       "LIBERAÇÃO DA A.P. " + l.NumAp + " SALDO " + FloatToStr(l.Saldo) + " EMPRESA " + l.Emp +
                           " STATUS PARA " + l.Bloqueio + " VENCTO " + (l.Vencto > 0 ? DateToStr(l.Vencto) : String()),
                       Funcoes::oplAlteracao, l.NumAp, form);
  }
  db.CommitRetaining();
}

String ObservacaoComTexto(const String& texto, const String& anterior) {
  return Copy(Trim(anterior).empty() ? texto : texto + " " + anterior, 1, 100);
}

void GravaObservacao(const String& numAp, const String& emp, const String& obs) {
  TVXDatabase& db = Funcoes::consulta::Banco();
  TVXOperacao op(db);
  Funcoes::consulta::Executa("UPDATE " + Tabela(emp) + " SET OBS = :O WHERE NUM_AP = :N",
                             {{"O", Variant(obs)}, {"N", Variant(numAp)}});
  db.CommitRetaining();
}

}  // namespace Pagar
