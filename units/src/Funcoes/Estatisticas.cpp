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

String Pedidos(const String& cli, const String& de, const String& ate, int situacao) {
  // Sums per order in a derived table, so the order's note (a blob) need not be grouped.
  return "SELECT PEDIDO.NUMERO, PEDIDO.CODREP, PEDIDO.COLECAO, PEDIDO.PERIODO, PEDIDO.PER_DESC, REPRESEN.NOME, "
         "PEDIDO.PGTO, PEDIDO.DT_EMISSAO, PEDIDO.DT_FATURA, PEDIDO.TAB_PRE AS TABELA, REGIAO.DESCRICAO AS DESC_TABELA, "
         "PEDIDO.TAB_PRE2 AS PRAZO, PEDIDO.VLR_DESC, ITENS.QTDE, ITENS.VALOR, ITENS.QTDE_PEND, ITENS.VALOR_PEND, "
         "PEDIDO.ENTREGA, CIDADE.NOME_CID, CIDADE.COD_EST, PEDIDO.NOTA, ITENS.QTDE_F, ITENS.VALOR_F, ITENS.QTDE_CANC, "
         "ITENS.VALOR_CANC, CAST(SUBSTRING(PEDIDO.OBS FROM 1 FOR 4000) AS VARCHAR(4000)) AS OBS, "
         "COLECAO.DESCRICAO AS DESC_COLECAO, PEDIDO.BLOQUEIO AS BLOQUEIO_COM, PEDIDO.FINANCEIRO AS BLOQUEIO_FIN, "
         "ENTIDADE.CODREP AS COD_REPCLI, REPCLI.NOME AS NOME_REPCLI, CIDREP.NOME_CID AS NOME_CID_REPCLI, "
         "CIDREP.COD_EST AS COD_EST_REPCLI, PEDIDO.SIT_DUP, TABSIT.DESCRICAO AS DESC_SIT_DUP "
         "FROM {PEDIDO} PEDIDO "
         "INNER JOIN (SELECT PED_ITEN.NUMERO, SUM(PED_ITEN.QTDE + PED_ITEN.QTDE_F) AS QTDE, "
         "SUM((PED_ITEN.QTDE + PED_ITEN.QTDE_F) * PED_ITEN.PRECO) AS VALOR, SUM(PED_ITEN.QTDE) AS QTDE_PEND, "
         "SUM(PED_ITEN.QTDE * PED_ITEN.PRECO) AS VALOR_PEND, SUM(PED_ITEN.QTDE_F) AS QTDE_F, "
         "SUM(PED_ITEN.QTDE_F * PED_ITEN.PRECO) AS VALOR_F, SUM(PED_ITEN.QTDE_CANC) AS QTDE_CANC, "
         "SUM(PED_ITEN.QTDE_CANC * PED_ITEN.PRECO) AS VALOR_CANC "
         "FROM {PED_ITEN} PED_ITEN GROUP BY PED_ITEN.NUMERO " +
         String(situacao == 0 ? "HAVING SUM(PED_ITEN.QTDE) > 0 " : "") +
         ") ITENS ON (ITENS.NUMERO = PEDIDO.NUMERO) "
         "LEFT JOIN {REPRESEN} REPRESEN ON (REPRESEN.CODREP = PEDIDO.CODREP) "
         "LEFT JOIN {REGIAO} REGIAO ON (REGIAO.REGIAO = PEDIDO.TAB_PRE) "
         "LEFT JOIN {ENTIDADE} ENTIDADE ON (ENTIDADE.CODCLI = PEDIDO.CODCLI) "
         "LEFT JOIN {CADCEP} CADCEP ON (CADCEP.CEP = ENTIDADE.CEP) "
         "LEFT JOIN {CIDADE} CIDADE ON (CIDADE.COD_CID = CADCEP.COD_CID) "
         "LEFT JOIN {COLECAO} COLECAO ON (COLECAO.CODIGO = PEDIDO.COLECAO) "
         "LEFT JOIN {REPRESEN} REPCLI ON (REPCLI.CODREP = ENTIDADE.CODREP) "
         "LEFT JOIN {CADCEP} CEPREP ON (CEPREP.CEP = REPCLI.CEP) "
         "LEFT JOIN {CIDADE} CIDREP ON (CIDREP.COD_CID = CEPREP.COD_CID) "
         "LEFT JOIN {TABSIT} TABSIT ON (TABSIT.CODIGO = PEDIDO.SIT_DUP) "
         "WHERE PEDIDO.CODCLI = " + cli + " AND PEDIDO.DT_EMISSAO BETWEEN " + de + " AND " + ate + " ";
}

// Days from issue to due date of the invoice's instalments 1 to 12 ("/" fixed), blank-separated.
String PrazoParcelas(const String& fatura) {
  String r;
  for (int i = 1; i <= 12; ++i) {
    if (i > 1) r += " || ' ' || ";
    r += "COALESCE((SELECT SUBSTRING(CAST(MAX(R.DT_VENCTO - R.DT_EMISSAO) AS VARCHAR(12)) FROM 1 FOR 5) "
         "FROM {RECEBER} R WHERE R.NUMERO = " + fatura + " || '/" + std::to_string(i) + "'), '')";
  }
  return r;
}

String NotasFiscais(const String& cli, const String& de, const String& ate) {
  // Grouped columns: CODIGO third, so that "ORDER BY 1 DESC, 2, 3" is date, invoice, code.
  static const char* const grupo[][2] = {
      {"NOTA.DT_EMISSAO", "DT_EMISSAO"}, {"NOTA.FATURA", "FATURA"}, {"NOTAITEN.CODIGO", "CODIGO"},
      {"NOTA.VALOR", "VALOR_NOTA"}, {"NOTA.VAL_PRODUTOS", "VAL_PRODUTOS"}, {"NOTA.CODCLI", "CODCLI"},
      {"NOTA.ALIQUOTA", "ALIQUOTA"}, {"NOTA.BASE_CALC", "BASE_CALC"}, {"NOTA.DESCONTO", "DESCONTO"},
      {"NOTA.DT_SAIDA", "DT_SAIDA"}, {"NOTA.ESPECIE", "ESPECIE"}, {"NOTA.IMPRESSO", "IMPRESSO"},
      {"NOTA.PECAS", "PECAS"}, {"NOTA.TIPFAT", "TIPFAT"}, {"NOTA.TRANSPORT", "TRANSPORT"},
      {"NOTA.VAL_FRETE", "VAL_FRETE"}, {"NOTA.VAL_ICMS", "VAL_ICMS"}, {"NOTA.VAL_IPI", "VAL_IPI"},
      {"NOTA.VOLUMES", "VOLUMES"}, {"NOTA.SERIE", "SERIE"}, {"NOTA.CODREP", "CODREP"}, {"NOTA.CIF", "CIF"},
      {"NOTA.REDESP", "REDESP"}, {"NOTA.REDESP_CIF", "REDESP_CIF"}, {"REPRESEN.NOME", "NOMEREP"},
      {"TRANSP.NOME", "NOMETRANS"}, {"REDESP.NOME", "NOMEREDESP"}, {"NOTAITEN.NOTA_CLIENTE", "NOTA_CLIENTE"},
      {"NOTAITEN.PEDIDO", "PEDIDO"}, {"NOTAITEN.DESCRICAO", "DESCRICAO"}, {"NOTAITEN.UNIDADE", "UNIDADE"},
      {"NOTAITEN.PRECO", "PRECO"}, {"NOTAITEN.COR", "COR"}, {"NOTAITEN.TAMANHO", "TAMANHO"},
      {"PED_ITEN.EMBALAGEM", "EMBALAGEM"}, {"CAIXA.DESCRICAO", "DESCEMBALAGEM"}, {"CADCOR.DESCRICAO", "DESC_COR"},
      {"PRODUTO.MARCA", "MARCA"}, {"MARCA.DESCRICAO", "DESC_MARCA"}, {"PRODUTO.COLECAO", "COLECAO"},
      {"COLECAO.DESCRICAO", "DESC_COLECAO"}, {"PEDIDO.PED_CLI", "PED_CLI"}, {"PEDIDO.PGTO", "PGTO_PEDIDO"}};
  String interno, grupoPor, externo;
  for (const auto& c : grupo) {
    const String alias = c[1];
    interno += String(c[0]) + " AS " + alias + ", ";
    grupoPor += String(grupoPor.empty() ? "" : ", ") + c[0];
    if (alias != "PGTO_PEDIDO")
      externo += (alias == "VALOR_NOTA" ? String("G.VALOR_NOTA AS VALOR") : "G." + alias) + ", ";
  }
  // The invoice's VALOR keeps its name; the line's summed value, the row's second VALOR, is VALOR_1.
  return "SELECT " + externo +
         "G.QTDE, G.VALOR_ITEM AS VALOR_1, G.QTDE_ORIG, "
         "CASE WHEN G.PGTO_PEDIDO IS NOT NULL AND G.PGTO_PEDIDO <> '' THEN G.PGTO_PEDIDO ELSE " +
         PrazoParcelas("G.FATURA") + " END AS PGTO, '{}' AS EMPRESA FROM (SELECT " + interno +
         "SUM(NOTAITEN.QTDE) AS QTDE, SUM(NOTAITEN.VALOR) AS VALOR_ITEM, SUM(PED_ITEN.QTDE_ORIG) AS QTDE_ORIG "
         "FROM {NOTA} NOTA "
         "INNER JOIN {NOTAITEN} NOTAITEN ON (NOTAITEN.FATURA = NOTA.FATURA) "
         "LEFT JOIN {REPRESEN} REPRESEN ON (REPRESEN.CODREP = NOTA.CODREP) "
         "LEFT JOIN {TABTRAN} TRANSP ON (TRANSP.CODIGO = NOTA.TRANSPORT) "
         "LEFT JOIN {TABTRAN} REDESP ON (REDESP.CODIGO = NOTA.REDESP) "
         "LEFT JOIN {PED_ITEN} PED_ITEN ON (PED_ITEN.NUMERO = NOTAITEN.PEDIDO AND PED_ITEN.CODIGO = NOTAITEN.CODIGO "
         "AND PED_ITEN.COR = NOTAITEN.COR AND PED_ITEN.TAM = NOTAITEN.TAMANHO AND PED_ITEN.ORDEM = NOTAITEN.ORD_PED) "
         "LEFT JOIN {CAIXA} CAIXA ON (CAIXA.CODIGO = PED_ITEN.EMBALAGEM) "
         "LEFT JOIN {CADCOR} CADCOR ON (CADCOR.COR = NOTAITEN.COR) "
         "LEFT JOIN {PRODUTO} PRODUTO ON (PRODUTO.CODIGO = NOTAITEN.CODIGO AND NOTAITEN.TIPO_IT = 'P') "
         "LEFT JOIN {MARCA} MARCA ON (MARCA.CODIGO = PRODUTO.MARCA) "
         "LEFT JOIN {COLECAO} COLECAO ON (COLECAO.CODIGO = PRODUTO.COLECAO) "
         "LEFT JOIN {PEDIDO} PEDIDO ON (PEDIDO.NUMERO = NOTAITEN.PEDIDO) "
         "WHERE NOTA.CODCLI = " + cli + " AND NOTA.DT_EMISSAO BETWEEN " + de + " AND " + ate +
         " AND NOTAITEN.EMPENHO = 'N' GROUP BY " + grupoPor + ") G ";
}

String Varejo(const String& cli, const String& de, const String& ate) {
  return "SELECT VOZUV.CODVEN, VOZUV.CODCLI, ENTIDADE.NOME AS NOMECLI, REPRESEN.NOME AS NOMEREP, VOZUV.VALOR, "
         "VOZUV.DATA, VOZUV.TIPO, ENTIDADE.CNPJ, VOZUV.FECHADA, VOZUV.CANCELADA, VOZUV.ORCAMENTO, VOZUV.DEVOLUCAO, "
         "VOZUV.CODREP, VOZUV.CODREP2, VOZUV.NOTA, VOZUV.TROCA, VOZUV.NRCUPOM, VOZUV.VALOR_BRUTO, VOZUV.HORA, "
         "VOZUV.TABELA, REGIAO.DESCRICAO AS DESC_TABELA, "
         "(SELECT SUM(ITVENDA.QUANTIDADE) FROM {ITVENDA} ITVENDA WHERE ITVENDA.CODVEN = VOZUV.CODVEN) AS QUANTIDADE, "
         "'{}' AS EMPRESA "
         "FROM {VOZUV} VOZUV "
         "LEFT JOIN {ENTIDADE} ENTIDADE ON (ENTIDADE.CODCLI = VOZUV.CODCLI) "
         "LEFT JOIN {REPRESEN} REPRESEN ON (REPRESEN.CODREP = VOZUV.CODREP) "
         "LEFT JOIN {REGIAO} REGIAO ON (REGIAO.REGIAO = VOZUV.TABELA) "
         "WHERE VOZUV.CODCLI = " + cli + " AND VOZUV.DATA BETWEEN " + de + " AND " + ate + " ";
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
    case TpiePedido:
      sql = m.Escopo(Pedidos(cli, de, ate, Situacao), "PEDIDO") + (Ordem == 3 ? " ORDER BY 9 DESC " : " ORDER BY 8 DESC ");
      break;
    case TpieNotaFiscal:
      sql = m.Escopo(NotasFiscais(cli, de, ate), "NOTA") + " ORDER BY 1 DESC, 2, 3 ";
      break;
    case TpieVarejo:
      sql = m.Escopo(Varejo(cli, de, ate), "") + (Ordem == 2 ? " ORDER BY 6 " : " ORDER BY 1 ");
      break;
    default:
      throw vcl::Exception("Opção de estatística não disponível.");
  }
  Abre(Qry, sql);
}

}  // namespace Funcoes
