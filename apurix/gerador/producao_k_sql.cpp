// Block K: the production queries. Each returns the columns the passes read; the rows of one
// K230 (order and item) or K250 (date and item) come together by the ORDER BY.
#include "frm_apurix.h"
#include "funcao.h"

namespace apurix {

using namespace vcl;

namespace {
String Periodo(const String& coluna) { return coluna + " >= :DTINICIAL AND " + coluna + " <= :DTFINAL"; }
}  // namespace

// ---------------------------------------------------------------- garment orders

void TFrmApurix::MontaSQLK230OF1(std::vector<String>& sql) {
  const String paMov = DBLocalECF("PA_MOV"), produto = DBLocalECF("PRODUTO"), material = DBLocalECF("MATERIAL");
  auto fc = [&](const char* op, const char* nome) {
    return "(SELECT NUM_DOCTO, CODIGO, DT_MVTO, SUM(QTDE) AS " + String(nome) + " FROM " + paMov +
           " WHERE TP_MOV = 'FC' AND OPERACAO = '" + op + "' AND " + Periodo("DT_MVTO") +
           " GROUP BY NUM_DOCTO, CODIGO, DT_MVTO)";
  };
  auto ate = [&](const char* op) {
    return "COALESCE((SELECT SUM(PM.QTDE) FROM " + paMov + " PM WHERE PM.TP_MOV = 'FC' AND PM.OPERACAO = '" + op +
           "' AND PM.DT_MVTO <= :DTFINAL AND PM.NUM_DOCTO = OF1.NUMERO AND PM.CODIGO = OF1.CODIGO), 0)";
  };
  const String tipoFicha = [&](const String& a, const String& c) {
    return "(CASE WHEN " + a + ".TIPO = 'P' THEN (SELECT COALESCE(PX.CODSPED, '99') FROM " + produto +
           " PX WHERE PX.CODIGO = " + a + "." + c + ") ELSE (SELECT COALESCE(MX.CODSPED, '99') FROM " + material +
           " MX WHERE MX.CODIGO = " + a + "." + c + ") END)";
  }("PC2", "INSUMO");
  sql.insert(sql.end(),
             {"SELECT DISTINCT ORD.NUMERO AS COD_DOC_OP, ORD.CODIGO AS COD_ITEM, ORD.DT_INICIO AS DT_INI_OP,",
              "CASE WHEN ORD.QTD_RESTANTE <> 0 THEN NULL ELSE (SELECT MAX(PF.DT_MVTO) FROM " + paMov +
                  " PF WHERE PF.NUM_DOCTO = PRD.NUM_DOCTO AND PF.CODIGO = PRD.CODIGO AND PF.TP_MOV = 'FC') END AS DT_FIN_OP,",
              "COALESCE(PRD.QTDP, 0) AS QTD_ENC, MOV.DT_MOVTO AS DT_SAIDA, MOV.CODIGO AS COD_ITEM_K235, MOV.QTDE AS QTD,",
              "'P' AS TIPO, 'M' AS TP_INSUMO, OMV.CODIGO_ORIG AS COD_INS_SUBST",
              "FROM (SELECT MTV.NUM_DOCTO, MTV.CODIGO, MTV.DT_MOVTO, SUM(MTV.QTDE) AS QTDE FROM " +
                  DBLocalECF("MAT_MOV") + " MTV",
              "WHERE MTV.TP_MOV IN ('BC', 'MN') AND MTV.OPERACAO = 'S' AND " + Periodo("MTV.DT_MOVTO"),
              "GROUP BY MTV.NUM_DOCTO, MTV.CODIGO, MTV.DT_MOVTO) MOV",
              "LEFT JOIN (SELECT E.NUM_DOCTO, E.CODIGO, SUM(E.ENTRADAS - COALESCE(S.SAIDAS, 0)) AS QTDP",
              "FROM " + fc("E", "ENTRADAS") + " E LEFT JOIN " + fc("S", "SAIDAS") + " S",
              "ON (S.NUM_DOCTO = E.NUM_DOCTO AND S.CODIGO = E.CODIGO AND S.DT_MVTO = E.DT_MVTO)",
              "GROUP BY E.NUM_DOCTO, E.CODIGO HAVING SUM(E.ENTRADAS - COALESCE(S.SAIDAS, 0)) > 0) PRD",
              "ON (MOV.NUM_DOCTO = PRD.NUM_DOCTO)",
              "LEFT JOIN (SELECT OF1.NUMERO, OF1.CODIGO, OF1.DT_INICIO, OF1.ATIVOS - (" + ate("E") + " - " + ate("S") +
                  ") AS QTD_RESTANTE",
              "FROM " + DBLocalECF("OF1") + " OF1 INNER JOIN " + produto + " PRODUTO ON (OF1.CODIGO = PRODUTO.CODIGO)",
              "WHERE OF1.DT_INICIO <= :DTFINAL AND PRODUTO.CODSPED IN (" + FsCodSPED + ")) ORD",
              "ON (ORD.NUMERO = MOV.NUM_DOCTO)",
              "LEFT JOIN " + DBLocalECF("PCPFT2") + " PC2 ON (PC2.CODIGO = ORD.CODIGO AND PC2.INSUMO = MOV.CODIGO)",
              "LEFT JOIN (SELECT OTM.NUM_DOCTO, OTM.CODIGO_DEST, OTM.CODIGO_ORIG FROM " + DBLocalECF("OUT_MOV") + " OTM",
              "WHERE " + Periodo("OTM.DATA_MOV") + " AND OTM.TP_MOV = 'SB' AND OTM.CODIGO_DEST <> OTM.CODIGO_ORIG) OMV",
              "ON (OMV.NUM_DOCTO = ORD.NUMERO AND OMV.CODIGO_DEST = MOV.CODIGO)",
              "WHERE " + tipoFicha + " IN (" + FsCodSPEDFT + ")",
              "OR (OMV.CODIGO_ORIG IS NOT NULL AND EXISTS (SELECT 1 FROM " + DBLocalECF("PCPFT2") +
                  " PX2 WHERE PX2.CODIGO = ORD.CODIGO AND PX2.INSUMO = OMV.CODIGO_ORIG))",
              "ORDER BY 1, 2, 6, 7, 11"});
}

void TFrmApurix::MontaSQLK230Ficha(std::vector<String>& sql, const String& letra) {
  const String produto = DBLocalECF("PRODUTO"), material = DBLocalECF("MATERIAL");
  const bool consumo = letra == "Q";
  const String coluna = consumo ? "INSUMO" : "CODIGO2";
  const String ficha =
      "EXISTS (SELECT 1 FROM " + DBLocalECF(consumo ? "PCPFT2" : "PCPFT") + " PC2 WHERE PC2.CODIGO = OF1.CODIGO AND PC2." +
      coluna + " = MOV.CODIGO AND (CASE WHEN PC2.TIPO = 'P' THEN (SELECT COALESCE(PX.CODSPED, '99') FROM " + produto +
      " PX WHERE PX.CODIGO = PC2." + coluna + ") ELSE (SELECT COALESCE(MX.CODSPED, '99') FROM " + material +
      " MX WHERE MX.CODIGO = PC2." + coluna + ") END) IN (" + FsCodSPEDFT + "))";
  sql.insert(sql.end(),
             {"SELECT OF1.NUMERO AS COD_DOC_OP, OF1.CODIGO AS COD_ITEM, OF1.DT_INICIO AS DT_INI_OP,",
              "OF1.DT_FINAL AS DT_FIN_OP, OF1.QTDE_B AS QTD_ENC,",
              "CASE WHEN OF1.DT_FINAL IS NOT NULL AND MOV.DT_MOVTO > OF1.DT_FINAL THEN OF1.DT_FINAL ELSE MOV.DT_MOVTO END",
              "AS DT_SAIDA, MOV.CODIGO AS COD_ITEM_K235, MOV.QTDE AS QTD, 'P' AS TIPO, MOV.TIPO AS TP_INSUMO,",
              "OMV.CODIGO_ORIG AS COD_INS_SUBST",
              "FROM " + DBLocalECF("OF1") + " OF1 INNER JOIN " + produto + " PRD ON (PRD.CODIGO = OF1.CODIGO)",
              "LEFT JOIN (SELECT MTV.NUM_DOCTO, MTV.CODIGO, MTV.DT_MOVTO, 'M' AS TIPO, SUM(MTV.QTDE) AS QTDE",
              "FROM " + DBLocalECF("MAT_MOV") + " MTV WHERE MTV.TP_MOV IN ('EN', 'MN') AND MTV.OPERACAO = 'S' AND " +
                  Periodo("MTV.DT_MOVTO") + " AND MTV.QTDE <> 0",
              "GROUP BY MTV.NUM_DOCTO, MTV.CODIGO, MTV.DT_MOVTO",
              "UNION SELECT PMV.NUM_DOCTO, PMV.CODIGO, PMV.DT_MVTO AS DT_MOVTO, 'P' AS TIPO, SUM(PMV.QTDE) AS QTDE",
              "FROM " + DBLocalECF("PA_MOV") + " PMV WHERE PMV.TP_MOV IN ('BO', 'MN') AND PMV.OPERACAO = 'S' AND " +
                  Periodo("PMV.DT_MVTO") + " AND PMV.QTDE <> 0",
              "GROUP BY PMV.NUM_DOCTO, PMV.CODIGO, PMV.DT_MVTO) MOV ON (MOV.NUM_DOCTO = OF1.NUMERO)",
              "LEFT JOIN (SELECT OTM.NUM_DOCTO, OTM.CODIGO_DEST, OTM.CODIGO_ORIG FROM " + DBLocalECF("OUT_MOV") + " OTM",
              "WHERE " + Periodo("OTM.DATA_MOV") + " AND OTM.TP_MOV = 'SB') OMV",
              "ON (OMV.NUM_DOCTO = OF1.NUMERO AND OMV.CODIGO_DEST = MOV.CODIGO)",
              "WHERE (OF1.DT_FINAL IS NULL AND OF1.DT_INICIO <= :DTFINAL)",
              "OR (" + Periodo("OF1.DT_FINAL") + " AND MOV.CODIGO IS NOT NULL AND MOV.CODIGO <> OF1.CODIGO",
              "AND PRD.CODSPED IN (" + FsCodSPED + ") AND (" + ficha + " OR OMV.CODIGO_ORIG IS NOT NULL))",
              "ORDER BY 1, 2, 6, 7, 11"});
}

// ---------------------------------------------------------------- textile orders

namespace {
// The latest movement of a dyeing lot, or its end date, the later of the two; null while open.
String FimLote(const String& matMov) {
  const String ultima = "(SELECT MAX(MM.DT_MOVTO) FROM " + matMov + " MM WHERE MM.NUM_DOCTO = FAL.NUMERO)";
  return "CASE WHEN FAI.QTD IS NULL OR FAI.QTD = 0 OR FAL.DATA_FIN IS NULL THEN NULL WHEN " + ultima +
         " > FAL.DATA_FIN THEN " + ultima + " ELSE FAL.DATA_FIN END";
}
}  // namespace

void TFrmApurix::MontaSQLK230Tecel(std::vector<String>& sql) {
  const String propria = AspasSimples(BuscaParametro("FAC", 80));
  const String matMov = DBLocalECF("MAT_MOV"), tecel = DBLocalECF("TECEL"), material = DBLocalECF("MATERIAL");
  sql.insert(sql.end(),
             {"SELECT DISTINCT TCL.NUMERO AS COD_DOC_OP, TCI.CODIGO AS COD_ITEM, TCL.DT_INICIO AS DT_INI_OP,",
              "CASE WHEN TCI.BAIXADA = 'N' THEN NULL WHEN TCB.DT_ULTIMA IS NOT NULL AND TCB.DT_ULTIMA <= :DTFINAL",
              "THEN TCB.DT_ULTIMA ELSE NULL END AS DT_FIN_OP, TCP.QTDPROD AS QTD_ENC, MOV.DT_SAIDA,",
              "MOV.CODIGO AS COD_ITEM_K235, MOV.QTD, 'M' AS TIPO, 'M' AS TP_INSUMO, MOV.CODIGO_ORIG AS COD_INS_SUBST",
              "FROM " + tecel + " TCL INNER JOIN " + DBLocalECF("TECEL_ITEN") + " TCI ON (TCI.NUMERO = TCL.NUMERO)",
              "INNER JOIN " + material + " MAT ON (MAT.CODIGO = TCI.CODIGO)",
              "LEFT JOIN (SELECT TC.NUMERO, MAX(MV.DT_MOVTO) AS DT_ULTIMA FROM " + matMov + " MV INNER JOIN " + tecel +
                  " TC ON (TC.NUMERO = MV.NUM_DOCTO)",
              "WHERE MV.OPERACAO = 'E' AND TC.MALHARIA = " + propria + " GROUP BY TC.NUMERO) TCB ON (TCB.NUMERO = TCL.NUMERO)",
              "LEFT JOIN (SELECT MV.NUM_DOCTO, SUM(MV.QTDE) AS QTDPROD FROM " + matMov + " MV INNER JOIN " + tecel +
                  " TC ON (TC.NUMERO = MV.NUM_DOCTO)",
              "WHERE MV.OPERACAO = 'E' AND MV.DT_MOVTO <= :DTFINAL AND TC.MALHARIA = " + propria +
                  " GROUP BY MV.NUM_DOCTO) TCP ON (TCP.NUM_DOCTO = TCL.NUMERO)",
              "LEFT JOIN (SELECT MV.NUM_DOCTO, MV.CODIGO, MV.DT_MOVTO AS DT_SAIDA, OMV.CODIGO_ORIG, SUM(MV.QTDE) AS QTD",
              "FROM " + matMov + " MV INNER JOIN " + tecel + " TC ON (TC.NUMERO = MV.NUM_DOCTO)",
              "INNER JOIN " + DBLocalECF("TECEL_ITEN") + " TCI1 ON (TCI1.NUMERO = TC.NUMERO)",
              "LEFT JOIN " + DBLocalECF("COMP_MATERIAL") + " CM ON (CM.MATERIAL = TCI1.CODIGO)",
              "LEFT JOIN (SELECT OTM.NUM_DOCTO, OTM.CODIGO_DEST, OTM.CODIGO_ORIG FROM " + DBLocalECF("OUT_MOV") +
                  " OTM WHERE " + Periodo("OTM.DATA_MOV") + " AND OTM.TP_MOV = 'SB') OMV",
              "ON (OMV.NUM_DOCTO = MV.NUM_DOCTO AND OMV.CODIGO_DEST = MV.CODIGO)",
              "WHERE MV.OPERACAO = 'S' AND MV.TP_MOV IN ('BC', 'MN') AND " + Periodo("MV.DT_MOVTO") +
                  " AND TC.MALHARIA = " + propria,
              "AND ((CM.CODIGO IS NOT NULL AND CM.CODIGO = MV.CODIGO) OR OMV.CODIGO_ORIG IS NOT NULL)",
              "GROUP BY MV.NUM_DOCTO, MV.CODIGO, MV.DT_MOVTO, OMV.CODIGO_ORIG) MOV ON (MOV.NUM_DOCTO = TCL.NUMERO)",
              "WHERE TCB.DT_ULTIMA >= :DTINICIAL",
              "AND COALESCE((SELECT MX.CODSPED FROM " + material + " MX WHERE MX.CODIGO = MOV.CODIGO), '99') IN (" +
                  FsCodSPEDFT + ")",
              "AND COALESCE(MAT.CODSPED, '99') IN (" + FsCodSPED + ")", "ORDER BY 1, 2, 6, 7, 11"});
}

void TFrmApurix::MontaSQLK230Tintur(std::vector<String>& sql) {
  const String material = DBLocalECF("MATERIAL");
  sql.insert(sql.end(),
             {"SELECT DISTINCT TT.NUMERO AS COD_DOC_OP, TI.CODIGO2 AS COD_ITEM, TT.DATS AS DT_INI_OP,",
              "TT.DATA_BAIXA AS DT_FIN_OP, TB.QUANT AS QTD_ENC,",
              "CASE WHEN TT.DATA_BAIXA IS NOT NULL AND MOV.DT_MOVTO > TT.DATA_BAIXA THEN TT.DATA_BAIXA ELSE MOV.DT_MOVTO",
              "END AS DT_SAIDA, MOV.CODIGO AS COD_ITEM_K235, MOV.QTDE AS QTD, 'M' AS TIPO, MOV.TIPO AS TP_INSUMO,",
              "OMV.CODIGO_ORIG AS COD_INS_SUBST",
              "FROM " + DBLocalECF("TINTUR") + " TT INNER JOIN " + DBLocalECF("TINTUR_ITEN") +
                  " TI ON (TI.NUMERO = TT.NUMERO)",
              "INNER JOIN " + material + " MT ON (MT.CODIGO = TI.CODIGO2)",
              "LEFT JOIN (SELECT TB1.NUMERO, TB1.CODIGO2, SUM(TB1.QUANT) AS QUANT FROM " + DBLocalECF("TINTURB") +
                  " TB1 INNER JOIN " + DBLocalECF("TINTUR") + " TT1 ON (TT1.NUMERO = TB1.NUMERO)",
              "WHERE TB1.DT_LAN <= :DTFINAL AND TT1.DATA_BAIXA >= :DTINICIAL GROUP BY TB1.NUMERO, TB1.CODIGO2) TB",
              "ON (TB.NUMERO = TT.NUMERO AND TB.CODIGO2 = TI.CODIGO2)",
              "LEFT JOIN (SELECT MTV.NUM_DOCTO, MTV.CODIGO, MTV.DT_MOVTO, 'M' AS TIPO, SUM(MTV.QTDE) AS QTDE FROM " +
                  DBLocalECF("MAT_MOV") + " MTV",
              "WHERE MTV.TP_MOV IN ('BT', 'MN') AND MTV.OPERACAO = 'S' AND " + Periodo("MTV.DT_MOVTO") +
                  " AND MTV.QTDE <> 0",
              "GROUP BY MTV.NUM_DOCTO, MTV.CODIGO, MTV.DT_MOVTO) MOV ON (MOV.NUM_DOCTO = TT.NUMERO)",
              "LEFT JOIN (SELECT OTM.NUM_DOCTO, OTM.CODIGO_DEST, OTM.CODIGO_ORIG FROM " + DBLocalECF("OUT_MOV") +
                  " OTM WHERE " + Periodo("OTM.DATA_MOV") + " AND OTM.TP_MOV = 'SB') OMV",
              "ON (OMV.NUM_DOCTO = TT.NUMERO AND OMV.CODIGO_DEST = MOV.CODIGO)",
              "WHERE ((TT.DATA_BAIXA IS NULL AND TT.DATS <= :DTFINAL) OR (" + Periodo("TT.DATA_BAIXA") + "))",
              "AND MOV.CODIGO IS NOT NULL AND MOV.CODIGO <> TI.CODIGO2",
              "AND (OMV.CODIGO_ORIG IS NOT NULL OR EXISTS (SELECT 1 FROM " + DBLocalECF("COMP_MATERIAL") +
                  " CM WHERE CM.MATERIAL = TI.CODIGO2 AND CM.CODIGO IS NOT NULL AND CM.CODIGO = MOV.CODIGO))",
              "AND COALESCE((SELECT MX.CODSPED FROM " + material + " MX WHERE MX.CODIGO = MOV.CODIGO), '99') IN (" +
                  FsCodSPEDFT + ")",
              "AND COALESCE(MT.CODSPED, '99') IN (" + FsCodSPED + ")", "ORDER BY 1, 2, 6, 7, 11"});
}

void TFrmApurix::MontaSQLK230FALCor(std::vector<String>& sql) {
  const String matMov = DBLocalECF("MAT_MOV"), fal = DBLocalECF("FAL");
  sql.insert(sql.end(),
             {"SELECT DISTINCT FAL.NUMERO AS COD_DOC_OP, FAL.COR AS COD_ITEM, FAL.DATA_INI AS DT_INI_OP,",
              FimLote(matMov) + " AS DT_FIN_OP,",
              "FAI.QTD AS QTD_ENC, MOV.DT_MOVTO AS DT_SAIDA, MOV.CODIGO AS COD_ITEM_K235, MOV.QTDE AS QTD,",
              "'T' AS TIPO, 'M' AS TP_INSUMO, OMV.CODIGO_ORIG AS COD_INS_SUBST", "FROM " + fal + " FAL",
              "LEFT JOIN (SELECT FAI1.FAL, SUM(COALESCE(FAI1.PESO_DEV, 0)) AS QTD FROM " + DBLocalECF("FAL_ITEN") +
                  " FAI1 INNER JOIN " + fal + " FAL1 ON (FAI1.FAL = FAL1.NUMERO)",
              "WHERE (FAL1.DATA_FIN IS NULL AND FAL1.DATA_INI <= :DTFINAL) OR (" + Periodo("FAL1.DATA_FIN") + ")",
              "GROUP BY FAI1.FAL) FAI ON (FAI.FAL = FAL.NUMERO)",
              "LEFT JOIN (SELECT MTV.NUM_DOCTO, MTV.CODIGO, MTV.DT_MOVTO, SUM(MTV.QTDE) AS QTDE FROM " + matMov +
                  " MTV INNER JOIN " + DBLocalECF("MATERIAL") + " MAT ON (MTV.CODIGO = MAT.CODIGO)",
              "WHERE MTV.OPERACAO = 'S' AND " + Periodo("MTV.DT_MOVTO") + " AND MTV.QTDE <> 0",
              "AND COALESCE(MAT.CODSPED, '99') IN (" + FsCodSPEDFT + ")",
              "GROUP BY MTV.NUM_DOCTO, MTV.CODIGO, MTV.DT_MOVTO) MOV ON (MOV.NUM_DOCTO = FAL.NUMERO)",
              "LEFT JOIN (SELECT OTM.NUM_DOCTO, OTM.CODIGO_DEST, OTM.CODIGO_ORIG FROM " + DBLocalECF("OUT_MOV") +
                  " OTM WHERE " + Periodo("OTM.DATA_MOV") + " AND OTM.TP_MOV = 'SB') OMV",
              "ON (OMV.NUM_DOCTO = FAL.NUMERO AND OMV.CODIGO_DEST = MOV.CODIGO)",
              "WHERE ((FAL.DATA_FIN IS NULL AND FAL.DATA_INI <= :DTFINAL) OR (" + Periodo("FAL.DATA_FIN") + "))",
              "AND MOV.CODIGO IS NOT NULL AND MOV.CODIGO <> FAL.COR",
              "AND (EXISTS (SELECT 1 FROM " + DBLocalECF("RECEITA") + " RC INNER JOIN " + DBLocalECF("MAT_TIN") +
                  " MT ON (RC.CODIGO = MT.RECEITA AND RC.VARIANTE = MT.VARIANTE)",
              "WHERE RC.COR = FAL.COR AND MT.CODIGO = MOV.CODIGO AND MT.QTDE <> 0)",
              "OR EXISTS (SELECT 1 FROM " + DBLocalECF("RECEITA") + " RC INNER JOIN " + DBLocalECF("PREPARACAO") +
                  " PP ON (RC.PREPARACAO = PP.CODIGO) WHERE RC.COR = FAL.COR AND PP.QTDE <> 0)",
              "OR OMV.CODIGO_ORIG IS NOT NULL)", "ORDER BY 1, 2, 6, 7, 11"});
}

void TFrmApurix::MontaSQLK230FALEstampa(std::vector<String>& sql) {
  const String matMov = DBLocalECF("MAT_MOV"), fal = DBLocalECF("FAL"), material = DBLocalECF("MATERIAL");
  const String estQuadro = DBLocalECF("EST_QUADRO"), comp = DBLocalECF("COMP_MATERIAL");
  sql.insert(sql.end(),
             {"SELECT DISTINCT FAL.NUMERO AS COD_DOC_OP, FAL.ESTAMPA || ' - V' || FAL.VAR_EST AS COD_ITEM,",
              "FAL.DATA_INI AS DT_INI_OP, " + FimLote(matMov) + " AS DT_FIN_OP,",
              "FAI.QTD AS QTD_ENC, MOV.DT_MOVTO AS DT_SAIDA, MOV.CODIGO AS COD_ITEM_K235, MOV.QTDE AS QTD,",
              "'E' AS TIPO, 'M' AS TP_INSUMO, OMV.CODIGO_ORIG AS COD_INS_SUBST", "FROM " + fal + " FAL",
              "LEFT JOIN (SELECT FAI1.FAL, SUM(COALESCE(FAI1.PESO_DEV, 0)) AS QTD FROM " + DBLocalECF("FAL_ITEN") +
                  " FAI1 INNER JOIN " + fal + " FAL1 ON (FAI1.FAL = FAL1.NUMERO)",
              "WHERE (FAL1.DATA_FIN IS NULL AND FAL1.DATA_INI <= :DTFINAL) OR (" + Periodo("FAL1.DATA_FIN") + ")",
              "GROUP BY FAI1.FAL) FAI ON (FAI.FAL = FAL.NUMERO)",
              "LEFT JOIN (SELECT MTV.NUM_DOCTO, MTV.CODIGO, MTV.DT_MOVTO, SUM(MTV.QTDE) AS QTDE FROM " + matMov +
                  " MTV INNER JOIN " + material + " MAT ON (MTV.CODIGO = MAT.CODIGO)",
              "WHERE MTV.OPERACAO = 'S' AND " + Periodo("MTV.DT_MOVTO") + " AND MTV.QTDE <> 0",
              "AND COALESCE(MAT.CODSPED, '99') IN (" + FsCodSPEDFT + ")",
              "GROUP BY MTV.NUM_DOCTO, MTV.CODIGO, MTV.DT_MOVTO) MOV ON (MOV.NUM_DOCTO = FAL.NUMERO)",
              "LEFT JOIN (SELECT OTM.NUM_DOCTO, OTM.CODIGO_DEST, OTM.CODIGO_ORIG FROM " + DBLocalECF("OUT_MOV") +
                  " OTM WHERE " + Periodo("OTM.DATA_MOV") + " AND OTM.TP_MOV = 'SB') OMV",
              "ON (OMV.NUM_DOCTO = FAL.NUMERO AND OMV.CODIGO_DEST = MOV.CODIGO)",
              "WHERE ((FAL.DATA_FIN IS NULL AND FAL.DATA_INI <= :DTFINAL) OR (" + Periodo("FAL.DATA_FIN") + "))",
              "AND MOV.CODIGO IS NOT NULL AND COALESCE(TRIM(FAL.ESTAMPA), '') <> ''",
              "AND (EXISTS (SELECT 1 FROM " + estQuadro + " ESQ INNER JOIN " + comp +
                  " CM ON (CM.MATERIAL = ESQ.PRODUTO AND CM.PERC <> 0)",
              "INNER JOIN " + material + " MT ON (MT.CODIGO = CM.CODIGO)",
              "LEFT JOIN " + estQuadro + " ESQ1 ON (ESQ1.PRODUTO = CM.CODIGO)",
              "LEFT JOIN " + comp + " CM1 ON (CM1.MATERIAL = ESQ1.PRODUTO)",
              "LEFT JOIN " + material + " MT1 ON (MT1.CODIGO = CM1.CODIGO)",
              "WHERE ESQ.ESTAMPA = FAL.ESTAMPA AND ESQ.VARIANTE = FAL.VAR_EST AND ESQ.CONSUMO <> 0",
              "AND MT.CODIGO = MOV.CODIGO AND COALESCE(MT1.CODSPED, MT.CODSPED) IN (" + FsCodSPEDFT + "))",
              "OR OMV.CODIGO_ORIG IS NOT NULL)", "ORDER BY 1, 2, 6, 7, 11"});
}

void TFrmApurix::MontaSQLK230OFMalha(std::vector<String>& sql) {
  const String baixas = DBLocalECF("OF_MALHA_BAIXAS"), material = DBLocalECF("MATERIAL");
  sql.insert(sql.end(),
             {"SELECT DISTINCT OFM.NUM_OF AS COD_DOC_OP, OFM.MATERIAL AS COD_ITEM, OFM.DATA AS DT_INI_OP,",
              "CASE WHEN OFM.KG_TOTAL - OBM.QTDBAI <> 0 THEN NULL ELSE OBM.DATFINAL END AS DT_FIN_OP,",
              "OBM.QTDBAI AS QTD_ENC, MOV.DT_SAIDA, CM.CODIGO AS COD_ITEM_K235, MOV.QTDPROD * CM.PERC * 0.01 AS QTD,",
              "'M' AS TIPO, 'M' AS TP_INSUMO",
              "FROM " + DBLocalECF("OF_MALHA") + " OFM INNER JOIN " + material + " MAT ON (MAT.CODIGO = OFM.MATERIAL)",
              "LEFT JOIN (SELECT OB1.NUM_OF, MAX(OB1.DATA) AS DATFINAL, SUM(OB1.QTDE) AS QTDBAI FROM " + baixas +
                  " OB1 GROUP BY OB1.NUM_OF) OBM ON (OBM.NUM_OF = OFM.NUM_OF)",
              "LEFT JOIN (SELECT OB2.NUM_OF, OB2.DATA AS DT_SAIDA, SUM(OB2.QTDE) AS QTDPROD FROM " + baixas + " OB2",
              "WHERE " + Periodo("OB2.DATA") + " GROUP BY OB2.NUM_OF, OB2.DATA) MOV ON (MOV.NUM_OF = OFM.NUM_OF)",
              "LEFT JOIN " + DBLocalECF("COMP_MATERIAL") + " CM ON (CM.MATERIAL = OFM.MATERIAL)",
              "WHERE OBM.QTDBAI IS NOT NULL AND OFM.KG_TOTAL - OBM.QTDBAI <> 0 AND " + Periodo("OBM.DATFINAL"),
              "AND MOV.QTDPROD * CM.PERC * 0.01 <> 0",
              "AND COALESCE((SELECT MX.CODSPED FROM " + material + " MX WHERE MX.CODIGO = CM.CODIGO), '99') IN (" +
                  FsCodSPEDFT + ")",
              "AND COALESCE(MAT.CODSPED, '99') IN (" + FsCodSPED + ")", "ORDER BY 1, 2, 6, 7"});
}

// ---------------------------------------------------------------- production by third parties

void TFrmApurix::MontaSQLK250Tecel(std::vector<String>& sql) {
  const String propria = AspasSimples(BuscaParametro("FAC", 80));
  const String matMov = DBLocalECF("MAT_MOV"), material = DBLocalECF("MATERIAL");
  sql.insert(sql.end(),
             {"SELECT MOV.DT_MOVTO AS DT_PROD, MOV.CODIGO AS COD_ITEM, 'M' AS TIPO, MSV.DT_MOVTO AS DT_CONS,",
              "MSV.CODIGO AS COD_ITEM_K255, 'M' AS TP_INSUMO, SUM(MOV.QTD) AS QTD, SUM(MSV.QTD) AS QTD_K255,",
              "MSV.CODIGO_ORIG AS COD_INS_SUBST",
              "FROM (SELECT MVE.DT_MOVTO, MVE.CODIGO, TCL.NUMERO, SUM(MVE.QTDE) AS QTD FROM " + matMov + " MVE",
              "INNER JOIN " + material + " MAT ON (MAT.CODIGO = MVE.CODIGO)",
              "INNER JOIN " + DBLocalECF("TECEL") + " TCL ON (TCL.NUMERO = MVE.NUM_DOCTO)",
              "WHERE MVE.OPERACAO = 'E' AND MVE.TP_MOV = 'BT' AND " + Periodo("MVE.DT_MOVTO") +
                  " AND TCL.MALHARIA <> " + propria,
              "AND COALESCE(MAT.CODSPED, '99') IN (" + FsCodSPED + ")",
              "GROUP BY MVE.CODIGO, MVE.DT_MOVTO, TCL.NUMERO) MOV",
              "LEFT JOIN (SELECT MVS.NUM_DOCTO, MVS.DT_MOVTO, MVS.CODIGO, OMV.CODIGO_ORIG, SUM(MVS.QTDE) AS QTD FROM " +
                  matMov + " MVS",
              "INNER JOIN " + material + " MAT ON (MVS.CODIGO = MAT.CODIGO)",
              "LEFT JOIN (SELECT OTM.NUM_DOCTO, OTM.CODIGO_DEST, OTM.CODIGO_ORIG FROM " + DBLocalECF("OUT_MOV") +
                  " OTM WHERE " + Periodo("OTM.DATA_MOV") + " AND OTM.TP_MOV = 'SB') OMV",
              "ON (OMV.NUM_DOCTO = MVS.NUM_DOCTO AND OMV.CODIGO_DEST = MVS.CODIGO)",
              "WHERE MVS.OPERACAO = 'S' AND MVS.TP_MOV IN ('BT', 'MN') AND " + Periodo("MVS.DT_MOVTO"),
              "AND MVS.CODCRE IS NOT NULL AND MVS.CODCRE <> " + propria + " AND COALESCE(MAT.CODSPED, '99') IN (" +
                  FsCodSPEDFT + ")",
              "GROUP BY MVS.NUM_DOCTO, MVS.CODIGO, MVS.DT_MOVTO, OMV.CODIGO_ORIG) MSV",
              "ON (MSV.NUM_DOCTO = MOV.NUMERO AND MSV.DT_MOVTO = MOV.DT_MOVTO)",
              "WHERE EXISTS (SELECT 1 FROM " + DBLocalECF("COMP_MATERIAL") +
                  " CM WHERE CM.MATERIAL = MOV.CODIGO AND CM.CODIGO = MSV.CODIGO) OR MSV.CODIGO_ORIG IS NOT NULL",
              "GROUP BY MOV.DT_MOVTO, MOV.CODIGO, MSV.DT_MOVTO, MSV.CODIGO, MSV.CODIGO_ORIG",
              "ORDER BY 1, 2, 5, 9"});
}

void TFrmApurix::MontaSQLK250Tinturb(std::vector<String>& sql) {
  const String material = DBLocalECF("MATERIAL");
  sql.insert(sql.end(),
             {"SELECT TT.DT_LAN AS DT_PROD, TT.CODIGO2 AS COD_ITEM, 'M' AS TIPO, TT.DT_LAN AS DT_CONS,",
              "TT.CODIGO AS COD_ITEM_K255, 'M' AS TP_INSUMO, SUM(TT.QUANT) AS QTD, SUM(TT.BRUTO) AS QTD_K255,",
              "TT.COD_INS_SUBST",
              "FROM (SELECT T.NUMERO, T.CODIGO2, T.CODIGO, T.COR, T.DT_LAN, T.QUANT,",
              "CASE WHEN T.CODIGO = CM.CODIGO THEN NULL WHEN CM.CODIGO IS NOT NULL THEN CM.CODIGO",
              "ELSE OMV.CODIGO_ORIG END AS COD_INS_SUBST,",
              // A line without returned or net weight has no yield: BRUTO stays null and is reported.
              "T.QUANT / NULLIF((SELECT SUM(TI.PESO_RETORNO) / NULLIF(SUM(TI.PESO_LIQUIDO), 0) FROM " +
                  DBLocalECF("TINTUR_ITEN") + " TI",
              "WHERE TI.NUMERO = T.NUMERO AND TI.CODIGO2 = T.CODIGO2 AND TI.CODIGO = T.CODIGO), 0) AS BRUTO",
              "FROM " + DBLocalECF("TINTURB") + " T",
              "INNER JOIN " + DBLocalECF("CADMATTI") + " CM ON (CM.CODIGO2 = T.CODIGO2)",
              "INNER JOIN " + material + " MT ON (MT.CODIGO = CM.CODIGO)",
              "INNER JOIN " + material + " MT1 ON (MT1.CODIGO = T.CODIGO2)",
              "LEFT JOIN (SELECT OTM.NUM_DOCTO, OTM.CODIGO_DEST, OTM.CODIGO_ORIG FROM " + DBLocalECF("OUT_MOV") +
                  " OTM WHERE " + Periodo("OTM.DATA_MOV") + " AND OTM.TP_MOV = 'SB') OMV",
              "ON (OMV.NUM_DOCTO = T.CODIGO AND OMV.CODIGO_DEST = T.CODIGO2)",
              "WHERE " + Periodo("T.DT_LAN") + " AND COALESCE(MT1.CODSPED, '99') IN (" + FsCodSPED + ")",
              "AND COALESCE(MT.CODSPED, '99') IN (" + FsCodSPEDFT + ")",
              "AND ((CM.CODIGO IS NOT NULL AND CM.CODIGO <> T.CODIGO2 AND CM.CODIGO = T.CODIGO)",
              "OR OMV.CODIGO_ORIG IS NOT NULL)) TT",
              "GROUP BY TT.DT_LAN, TT.CODIGO2, TT.CODIGO, TT.COD_INS_SUBST", "ORDER BY 1, 2, 5, 9"});
}

}  // namespace apurix
