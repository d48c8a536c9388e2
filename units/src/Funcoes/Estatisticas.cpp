#include "Funcoes/Estatisticas.h"

#include "Funcoes/Login.h"
#include "Funcoes/Sql.h"
#include "vcl/db.h"
#include "Negocio.h"
#include "VXQuery.h"

namespace Funcoes {

using namespace negocio;

namespace {

// Open balance of a title of alias a.
String Saldo(const String& a) {
  return "(" + a + ".VALOR2 + " + a + ".JUROS - " + a + ".VALOR_PAGO - " + a + ".DESCONTO - " + a + ".VAL_DEV)";
}

struct Montagem {
  bool todas;
  String Escopo(const String& sql, const String& raiz) const {
    return todas ? UnionTodasEmpresas(sql, raiz, true) : DBLocal_SQL(sql);
  }
};

void Abre(TVXQuery& q, const String& sql) {
  q.Close();
  q.SQL().SetText(sql);
  q.Open();
}

// Value of a column of the last row of the statement (opened on q); "" when none.
String UltimoValor(TVXQuery& q, const String& sql, const char* coluna) {
  Abre(q, sql);
  if (q.IsEmpty()) return {};
  q.Last();
  return Txt(q.FieldByName(coluna)->Value());
}

String Titulos(const String& cli, const String& de, const String& ate, int situacao) {
  String sql =
      "SELECT RECEBER.TIPO, RECEBER.NUMERO, RECEBER.DT_VENCTO, RECEBER.DT_EMISSAO, RECEBER.VALOR2, RECEBER.BANCO, "
      "BORDERO.CONTA AS CONTA_COB, "
      "CASE WHEN (RECEBER.VALOR_PAGO + RECEBER.VAL_DEV) > 0 THEN RECEBER.DT_VENCTO - RECEBERB.DT_PAGTO "
      "ELSE RECEBER.DT_VENCTO - CURRENT_DATE END AS DIAS, "
      "RECEBER.DT_STATUS, RECEBER.FATURA, RECEBER.VALOR, RECEBER.SITUACAO, TABSIT.DESCRICAO AS DESCSIT, "
      "RECEBER.ALIQUOTA, RECEBER.BORDERO, RECEBER.CLASSE, RECEBER.CODREP, RECEBER.CODREP2, RECEBER.COM1, "
      "RECEBER.COM2, RECEBER.COM3, RECEBER.COM4, RECEBER.DESCONTO, RECEBER.DESPESAS, RECEBER.DT_COMISSAO, "
      "RECEBER.DT_ENVIO, RECEBER.DT_PREVISAO, RECEBER.FRETE, RECEBER.NRBANCO, RECEBER.NUM_CX, RECEBER.OBS, "
      "RECEBER.ORIGINAL, RECEBER.VAL_IPI, RECEBER.PEDIDO, RECEBER.PESOB, RECEBER.PESOL, RECEBER.QUANT, "
      "RECEBER.NRO_CUPOM, RECEBER.STATUS, RECEBER.TAXA, RECEBER.TIPFAT, RECEBER.TRANSPORT, RECEBER.VAL_ORIGIN, "
      "RECEBER.VEZES, RECEBER.VAL_COM, RECEBERB.DT_PAGTO, RECEBERB.JUROS, RECEBERB.VALOR_PAGO, RECEBERB.VAL_DEV, "
      "RECEBERB.DESCONTO AS DESCONTO_1, " + Saldo("RECEBER") + " AS SALDO, RECEBERB.HISTORICO AS CLASSEBAI, "
      "HISTCP.DESCRICAO AS DESCCLASSEBAI, "
      "(SELECT COUNT(*) FROM {RECEBERB} B2 WHERE B2.NUMERO = RECEBER.NUMERO) AS NUM_PARC, "
      "'{}' AS EMPRESA "
      "FROM {RECEBER} RECEBER "
      "LEFT JOIN {RECEBERB} RECEBERB ON (RECEBERB.NUMERO = RECEBER.NUMERO) "
      "LEFT JOIN {HISTCP} HISTCP ON (HISTCP.HISTORICO = RECEBERB.HISTORICO) "
      "LEFT JOIN {TABSIT} TABSIT ON (TABSIT.CODIGO = RECEBER.SITUACAO) "
      "LEFT JOIN {BORDERO} BORDERO ON (BORDERO.NUMERO = RECEBER.BORDERO AND BORDERO.TIPO = 'R') "
      "WHERE RECEBER.CODCLI = " + cli + " AND RECEBER.DT_EMISSAO BETWEEN " + de + " AND " + ate +
      " AND RECEBER.STATUS = 'N' ";
  if (situacao == 0)
    sql += "AND (RECEBER.VALOR2 + RECEBER.JUROS) > (RECEBER.VALOR_PAGO + RECEBER.DESCONTO + RECEBER.VAL_DEV) ";
  return sql;
}

String Estatistica(const String& cli, const String& de, const String& ate, int situacao, const String& hoje,
                   const String& ultimo, const String& maior) {
  const String periodo = "R.DT_EMISSAO BETWEEN " + de + " AND " + ate;
  const String aberto = Saldo("R") + " > 0";
  auto doTitulo = [&](const char* coluna, const String& numero) {
    return "(SELECT MAX(T." + String(coluna) + ") FROM {RECEBER} T WHERE T.NUMERO = " + TextoSQL(numero) + ")";
  };
  auto somaStatus = [&](const String& condicao) {
    return "(SELECT SUM" + Saldo("R") + " FROM {RECEBER} R WHERE R.CODCLI = " + cli + " AND " + condicao + ")";
  };
  return "SELECT C.CODCLI, C.DATA_ACUMULO AS DT_MAIOR_ACU, C.MAIOR_ACUMULO AS VLR_MAIOR_ACU, " +
         doTitulo("VALOR", maior) + " AS VLR_MAIOR_FAT, " + doTitulo("DT_EMISSAO", maior) + " AS DT_MAIOR_FAT, " +
         "REC.VAL_ABERTO_DUP, " + doTitulo("VALOR", ultimo) + " AS VAL_ULT_FAT, " + doTitulo("VALOR2", ultimo) +
         " AS VAL_ULT_DUP, " + doTitulo("DT_EMISSAO", ultimo) + " AS DAT_ULT_FAT, REC.VAL_DUP_VENC, " +
         "REC.VAL_VENCER_DUP, REC.VAL_TOT_DUP, "
         "(SELECT SUM(CH.VALOR) FROM {CHEQUE_PRE} CH WHERE CH.STATUS = 'P' AND CH.CLIENTE = " + cli +
         ") AS VAL_VENCER_CHEQUE, " + doTitulo("VAL_DEV", ultimo) + " AS VAL_ULT_DEV, REC.QT_NOTAS, REC.VAL_TOT_DEV, "
         "(SELECT MAX(B.DT_PAGTO) FROM {RECEBERB} B INNER JOIN {RECEBER} R ON (R.NUMERO = B.NUMERO) "
         "WHERE R.CODCLI = " + cli + " AND R.STATUS = 'N' AND B.VAL_DEV > 0) AS DT_ULT_DEV, "
         "(SELECT AVG(B.DT_PAGTO - R.DT_VENCTO) FROM {RECEBERB} B INNER JOIN {RECEBER} R ON (R.NUMERO = B.NUMERO) "
         "WHERE R.CODCLI = " + cli + " AND R.STATUS = 'N' AND " + periodo +
         " AND B.DT_PAGTO > R.DT_VENCTO) AS NUM_MED_ATRASO_DUP, "
         "(SELECT MAX(B.DT_PAGTO - R.DT_VENCTO) FROM {RECEBERB} B INNER JOIN {RECEBER} R ON (R.NUMERO = B.NUMERO) "
         "WHERE R.CODCLI = " + cli + " AND R.STATUS = 'N' AND " + periodo +
         " AND B.DT_PAGTO > R.DT_VENCTO) AS NUM_MAX_ATRASO_DUP, "
         "(SELECT SUM(" + String(situacao == 0 ? "I.QTDE" : "(I.QTDE + I.QTDE_F)") +
         " * I.PRECO) FROM {PED_ITEN} I INNER JOIN {PEDIDO} P ON (P.NUMERO = I.NUMERO) WHERE P.CODCLI = " + cli +
         " AND P.DT_EMISSAO BETWEEN " + de + " AND " + ate + ") AS VLR_PEDIDOS, " +
         somaStatus("R.STATUS = 'CH' AND " + periodo + " AND " + aberto) + " AS VAL_ABERTO_CHE, " +
         somaStatus("R.STATUS = 'CD'") + " AS VAL_CHEQUE_DEV, "
         "(SELECT SUM(R.VALOR2 + R.JUROS) FROM {RECEBER} R WHERE R.CODCLI = " + cli +
         " AND R.STATUS = 'CH' AND NOT (" + aberto + ") AND R.DT_VENCTO >= " + hoje + ") AS VAL_CHE_A_VENCER_BAI, " +
         somaStatus("R.STATUS = 'A' AND R.SITUACAO <> 'P'") + " AS VAL_ANTECIPA, " +
         somaStatus("R.STATUS = 'DV' AND R.SITUACAO <> 'P' AND " + aberto) + " AS VAL_ABERTO_DEV, "
         "'{}' AS EMPRESA "
         "FROM {ENTIDADE} C INNER JOIN (SELECT R.CODCLI, "
         "SUM(CASE WHEN " + periodo + " AND " + aberto + " THEN " + Saldo("R") + " ELSE 0 END) AS VAL_ABERTO_DUP, "
         "SUM(CASE WHEN " + periodo + " AND " + aberto + " AND R.DT_VENCTO < " + hoje + " THEN " + Saldo("R") +
         " ELSE 0 END) AS VAL_DUP_VENC, "
         "SUM(CASE WHEN " + periodo + " AND R.DT_VENCTO >= " + hoje +
         " AND (R.VALOR2 + R.JUROS) > (R.VALOR_PAGO + R.DESCONTO) THEN " + Saldo("R") +
         " ELSE 0 END) AS VAL_VENCER_DUP, "
         "SUM(R.VALOR2) AS VAL_TOT_DUP, COUNT(DISTINCT R.FATURA) AS QT_NOTAS, SUM(R.VAL_DEV) AS VAL_TOT_DEV "
         "FROM {RECEBER} R WHERE R.CODCLI = " + cli + " AND R.STATUS = 'N' GROUP BY R.CODCLI) REC "
         "ON (REC.CODCLI = C.CODCLI) WHERE C.CODCLI = " + cli + " ";
}

String Cheques(const String& cli, const String& de, const String& ate, int situacao) {
  String sql =
      "SELECT RECEBER.BANCO_CH, RECEBER.DT_EMISSAO, RECEBER.DT_VENCTO, RECEBER.NUMERO_CH, RECEBER.NUMERO, "
      "RECEBER.CODCLI, RECEBER.CONTA_CH, RECEBER.EMISSOR_CH, RECEBER.AGENCIA_CH, RECEBER.VALOR2, RECEBER.OBS, "
      "RECEBER.TIPO, RECEBER.STATUS FROM {RECEBER} RECEBER WHERE RECEBER.CODCLI = " + cli +
      " AND RECEBER.STATUS IN ('CH', 'CD') AND RECEBER.DT_EMISSAO BETWEEN " + de + " AND " + ate + " ";
  if (situacao == 0) sql += "AND " + Saldo("RECEBER") + " > 0 ";
  return sql;
}

String Contatos(const String& cli, const String& de, const String& ate) {
  return "SELECT M.NUMERO, M.DATA, C.CODCLI, C.NOME, M.CONTATO, M.TIPO, M.TP_CONTATO, M.USUARIO, M.OBSERVACAO, "
         "M.ASSUNTO FROM " + DBLocal("CONTATO_MOV") + " M INNER JOIN " + DBLocal("ENTIDADE") +
         " C ON (C.CODCLI = M.CODCLI) WHERE M.CODCLI = " + cli + " AND M.DATA BETWEEN " + de + " AND " + ate;
}

}  // namespace

void BuscaInformacoesEstatisticas(TVXQuery& Qry, TOpcaoInfEst Opcao, vcl::TDateTime De, vcl::TDateTime Ate,
                                  const String& CodCli, int Ordem, int Situacao, bool TodasEmpresas) {
  const Montagem m{TodasEmpresas};
  const String cli = TextoSQL(CodCli), de = DataSQL(De), ate = DataSQL(Ate);
  String sql;
  switch (Opcao) {
    case TpieTitulo: {
      sql = m.Escopo(Titulos(cli, de, ate, Situacao), "");
      const char* ordens[] = {"ORDER BY 2, 3 ", "ORDER BY 3, 2 ", "ORDER BY 4, 2 "};
      if (Ordem >= 0 && Ordem < 3) sql += " " + String(ordens[Ordem]);
      break;
    }
    case TpieEstatistica: {
      const String ultimo = UltimoValor(
          Qry, m.Escopo("SELECT MAX(NUMERO) AS NUMERO, DT_EMISSAO FROM {RECEBER} WHERE CODCLI = " + cli +
                            " AND DT_EMISSAO BETWEEN " + de + " AND " + ate + " AND STATUS = 'N' GROUP BY DT_EMISSAO ",
                        "") + " ORDER BY 2 ", "NUMERO");
      const String maior = UltimoValor(
          Qry, m.Escopo("SELECT VALOR, NUMERO FROM {RECEBER} WHERE CODCLI = " + cli + " AND STATUS = 'N' ", "") +
                   " ORDER BY 1 ", "NUMERO");
      sql = m.Escopo(Estatistica(cli, de, ate, Situacao, DataSQL(vcl::Date()), ultimo, maior), "");
      break;
    }
    case TpieContato:
      sql = Contatos(cli, de, ate);
      break;
    case TpieCheque: {
      sql = m.Escopo(Cheques(cli, de, ate, Situacao), "");
      const char* ordens[] = {"ORDER BY 5 ", "ORDER BY 3 ", "ORDER BY 2 "};
      if (Ordem >= 0 && Ordem < 3) sql += " " + String(ordens[Ordem]);
      break;
    }
    default:
      throw vcl::Exception("Opção de estatística não disponível.");
  }
  Abre(Qry, sql);
}

}  // namespace Funcoes
