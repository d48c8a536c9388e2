// Block K: stock positions (K200), reclassifications (K220), own production (K230/K235) and
// production by third parties (K250/K255), with the items they name registered in block 0.
#include <memory>

#include "VXQuery.h"
#include "frm_apurix.h"
#include "funcao.h"
#include "vcl/eventloop.h"

namespace apurix {

using namespace vcl;

namespace {

TDateTime Data(TVXQuery& q, const char* nome) {
  TField* f = q.FieldByName(nome);
  return f->IsNull() ? TDateTime(0) : f->AsDateTime();
}
double Numero(TVXQuery& q, const char* nome) {
  TField* f = q.FieldByName(nome);
  return f->IsNull() ? 0.0 : f->AsFloat();
}
String Texto(TVXQuery& q, const char* nome) { return q.FieldByName(nome)->AsString(); }
String Opcional(TVXQuery& q, const char* nome) {
  TField* f = q.FindField(nome);
  return f ? f->AsString() : String();
}
String DataTexto(TDateTime d) { return d > 0 ? FormatDateTime("dd/mm/yyyy", d) : String(); }

}  // namespace

void TFrmApurix::AbreBlocoK(TVXQuery& q, const std::vector<String>& linhas) {
  q.Close();
  q.SQL().Clear();
  for (const auto& l : linhas) q.SQL().Add(l);
  const String texto = q.SQL().Text();
  if (Pos(":DTINICIAL", texto) > 0) q.ParamByName("DTINICIAL")->SetAsDate(dtEntIni->Date());
  if (Pos(":DTFINAL", texto) > 0) q.ParamByName("DTFINAL")->SetAsDate(dtEntFim->Date());
  if (Pos(":DT_INVENTARIO", texto) > 0) q.ParamByName("DT_INVENTARIO")->SetAsDate(DtInvK->Date());
  q.Open();
  ProgressBar2->SetMin(0);
  ProgressBar2->SetMax(q.RecordCount());
  ProgressBar2->SetPosition(0);
}

// ---------------------------------------------------------------- the block

void TFrmApurix::GravaBloco_K() {
  TBloco_K& k = *SPED->Bloco_K();
  k.RegistroK001New()->IND_MOV = imComDados;
  const bool completo = cbK100C->Checked();
  k.RegistroK010New()->IND_TIPO_LEIAUTE = completo ? itlSimplificado : itlRestritoSaldoEstoque;
  auto* k100 = k.RegistroK100New();
  k100->DT_INI = dtEntIni->Date();
  k100->DT_FIN = dtEntFim->Date();

  const String estoque = "'00','01','02','03','04','05','06','10'";
  const String T = DBLocalECF("INVENTARIO");
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  AbreBlocoK(
      *q,
      {"SELECT INV.CODIGO AS COD_ITEM, INV.DT_MES AS DT_EST, INV.QTDE AS QTD, INV.CODCLI AS COD_PART,",
       "INV.DESCRICAO AS DES_ITEM,",
       "CASE WHEN COALESCE(UND.ABREVIACAO, '') <> '' THEN UND.ABREVIACAO ELSE INV.UNIDADE END AS UNIDADE,",
       "PRD.CODSPED AS CODSPED_PRD, TFS_PRD.DESCRICAO AS NCM_PRD, UND.DESCRICAO AS DESC_UND,",
       "MAT.CODSPED AS CODSPED_MAT, TFS_MAT.DESCRICAO AS NCM_MAT, INV.TIPO,",
       "CASE WHEN COALESCE(TRIM(INV.IND_PROP), '') <> '' THEN INV.IND_PROP",
       "WHEN COALESCE(TRIM(INV.CODCLI), '') = '' THEN '0' ELSE '1' END AS IND_EST,",
       "PRD.ICMS AS ICMS_PRD, INV.CODSPED, INV.DESC_SPED,",
       "ENTIDADE.NOME, ENTIDADE.COD_PAIS, ENTIDADE.CNPJ, ENTIDADE.INSCRICAO, ENTIDADE.SUFRAMA, ENTIDADE.ENDERECO,",
       "ENTIDADE.NUM_END, ENTIDADE.COMPLEMENTO, ENTIDADE.BAIRRO, ENTIDADE.TIPO AS TIPO_CLI, CIDADE.COD_CID AS CODMUN",
       "FROM (SELECT INV1.CODIGO, COALESCE(INV1.CODCLI, '') AS CODCLI, MAX(INV1.DESCRICAO) AS DESCRICAO,",
       "INV1.UNIDADE, FLX.TIPO, INV1.IND_PROP, INV1.DT_MES, FLX.CODSPED, TABSPED.DESCRICAO AS DESC_SPED,",
       "SUM(INV1.QTDE) AS QTDE",
       "FROM " + T + " INV1",
       "LEFT JOIN " + DBLocalECF("CADFLUXO") + " FLX ON (INV1.SETOR = FLX.CODIGO)",
       "LEFT JOIN " + DBLocalECF("TABSPED") + " TABSPED ON (FLX.CODSPED = TABSPED.CODIGO)",
       "WHERE INV1.DT_MES = :DT_INVENTARIO AND (FLX.INVENTARIO <> 'N' OR FLX.INVENTARIO IS NULL)",
       "GROUP BY INV1.CODIGO, COALESCE(INV1.CODCLI, ''), INV1.UNIDADE, FLX.TIPO, INV1.IND_PROP, INV1.DT_MES,",
       "FLX.CODSPED, TABSPED.DESCRICAO) INV",
       "LEFT JOIN " + DBLocalECF("UNIDADE") + " UND ON (INV.UNIDADE = UND.UNIDADE)",
       "LEFT JOIN " + DBLocalECF("PRODUTO") + " PRD ON (INV.CODIGO = PRD.CODIGO AND INV.TIPO = 'P')",
       "LEFT JOIN " + DBLocalECF("TABFIS") + " TFS_PRD ON (PRD.CODFIS = TFS_PRD.CODIGO)",
       "LEFT JOIN " + DBLocalECF("MATERIAL") + " MAT ON (INV.CODIGO = MAT.CODIGO AND INV.TIPO = 'M')",
       "LEFT JOIN " + DBLocalECF("TABFIS") + " TFS_MAT ON (MAT.CODFIS = TFS_MAT.CODIGO)",
       "LEFT JOIN " + DBLocalECF("ENTIDADE") + " ENTIDADE ON (INV.CODCLI = ENTIDADE.CODCLI)",
       "LEFT JOIN " + DBLocalECF("CADCEP") + " CEP ON (ENTIDADE.CEP = CEP.CEP)",
       "LEFT JOIN " + DBLocalECF("CIDADE") + " CIDADE ON (CEP.COD_CID = CIDADE.COD_CID)",
       "WHERE (INV.TIPO = 'M' AND SUBSTRING(MAT.CODSPED FROM 1 FOR 2) IN (" + estoque + "))",
       "OR (INV.TIPO = 'P' AND SUBSTRING(PRD.CODSPED FROM 1 FOR 2) IN (" + estoque + "))",
       "OR (COALESCE(INV.CODSPED, '') <> '' AND SUBSTRING(INV.CODSPED FROM 1 FOR 2) IN (" + estoque + "))",
       "ORDER BY INV.CODIGO, INV.CODSPED, INV.CODCLI, INV.UNIDADE, INV.IND_PROP"});
  for (q->First(); !q->Eof(); q->Next()) {
    const String codigo = Texto(*q, "COD_ITEM"), setor = Trim(Texto(*q, "CODSPED"));
    Grava0200Estoque(*q, codigo);
    const String codPart = Texto(*q, "COD_PART");
    if (!codPart.empty())
      Grava0150(codPart, Texto(*q, "NOME"), Texto(*q, "COD_PAIS"), Texto(*q, "CNPJ"), Texto(*q, "INSCRICAO"),
                Texto(*q, "SUFRAMA"), Texto(*q, "ENDERECO"), Texto(*q, "NUM_END"), Texto(*q, "COMPLEMENTO"),
                Texto(*q, "BAIRRO"), Texto(*q, "TIPO_CLI"), Texto(*q, "CODMUN"));
    const String indEst = Trim(Texto(*q, "IND_EST"));
    const String item = setor.empty() ? codigo : codigo + "-" + setor;
    if (indEst != "0" && indEst != "1" && indEst != "2") {
      // An owner code the layout does not know: reported, the stock line left out.
      GravaLogErro("Bloco K: indicador de propriedade \"" + indEst + "\" inválido no estoque do item " + item +
                   "; registro K200 não gerado.");
    } else {
      auto* k200 = k.RegistroK200New();
      k200->DT_EST = dtEntFim->Date();
      k200->COD_ITEM = item;
      k200->QTD = Numero(*q, "QTD");
      k200->IND_EST = TEfdIndEstoque(indEst[0] - '0');
      k200->COD_PART = codPart;
    }
    vcl::ProcessMessages();
    ProgressBar2->StepIt();
  }
  q->Close();

  if (completo) {
    const String ft = FsCodSPEDFT;
    auto tipoItem = [&](const char* codigo) {
      return String("(CASE WHEN OMV.TP_ITEN = 'P' THEN (SELECT COALESCE(P.CODSPED, '99') FROM ") +
             DBLocalECF("PRODUTO") + " P WHERE P.CODIGO = OMV." + codigo +
             ") ELSE (SELECT COALESCE(M.CODSPED, '99') FROM " + DBLocalECF("MATERIAL") + " M WHERE M.CODIGO = OMV." +
             codigo + ") END) IN (" + ft + ")";
    };
    AbreBlocoK(*q, {"SELECT OMV.DATA_MOV AS DT_MOV, OMV.CODIGO_ORIG AS COD_ITEM_ORI, OMV.CODIGO_DEST AS COD_ITEM_DEST,",
                    "OMV.TP_ITEN, SUM(OMV.QTDE) AS QTD",
                    "FROM " + DBLocalECF("OUT_MOV") + " OMV",
                    "WHERE OMV.DATA_MOV >= :DTINICIAL AND OMV.DATA_MOV <= :DTFINAL AND OMV.TP_MOV = 'TR'",
                    "AND " + tipoItem("CODIGO_ORIG"), "AND " + tipoItem("CODIGO_DEST"),
                    "GROUP BY OMV.DATA_MOV, OMV.CODIGO_ORIG, OMV.CODIGO_DEST, OMV.TP_ITEN",
                    "ORDER BY OMV.DATA_MOV, OMV.CODIGO_ORIG, OMV.CODIGO_DEST, OMV.TP_ITEN"});
    for (q->First(); !q->Eof(); q->Next()) {
      auto* k220 = k.RegistroK220New();
      k220->DT_MOV = Data(*q, "DT_MOV");
      k220->COD_ITEM_ORI = Texto(*q, "COD_ITEM_ORI");
      k220->COD_ITEM_DEST = Texto(*q, "COD_ITEM_DEST");
      k220->QTD = Numero(*q, "QTD");
      const String tipo = Texto(*q, "TP_ITEN");
      if (!Locate2("0200", k220->COD_ITEM_ORI, true)) Grava0200PorTipo(k220->COD_ITEM_ORI, tipo);
      if (!Locate2("0200", k220->COD_ITEM_DEST, true)) Grava0200PorTipo(k220->COD_ITEM_DEST, tipo);
      vcl::ProcessMessages();
      ProgressBar2->StepIt();
    }
    q->Close();

    String letra = BuscaParametro("PRO", 200);
    if (letra.empty()) letra = "C";
    PassesK230(letra);
    if (letra == "C" || letra == "R") PassesK250(letra);
  }
  ConfereBlocoK();
}

// ---------------------------------------------------------------- the passes

void TFrmApurix::PassesK230(const String& letra) {
  std::vector<String> sql;
  switch (letra[0]) {
    case 'C': MontaSQLK230OF1(sql); break;
    case 'R': MontaSQLK230Tintur(sql); break;
    case 'T': MontaSQLK230FALCor(sql); break;
    case 'L': MontaSQLK230OFMalha(sql); break;
    case 'M':
    case 'Q': MontaSQLK230Ficha(sql, letra); break;
    default:
      throw Exception("Fonte de produção \"" + letra +
                      "\" inválida no parâmetro PRO 200 da empresa: use C, L, M, Q, R ou T.");
  }
  TBloco_K& k = *SPED->Bloco_K();
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  for (bool primeiro = true;; primeiro = false) {
    String ultItem = "zzzzzzzzz", ultOrdem = "zzzzzzzzz";
    AbreBlocoK(*q, sql);
    for (q->First(); !q->Eof(); q->Next()) {
      const String item = Texto(*q, "COD_ITEM"), ordem = Texto(*q, "COD_DOC_OP");
      if (item != ultItem || ordem != ultOrdem) {
        auto* k230 = k.RegistroK230New();
        k230->DT_INI_OP = Data(*q, "DT_INI_OP");
        k230->DT_FIN_OP = Data(*q, "DT_FIN_OP");
        k230->COD_DOC_OP = ordem;
        k230->COD_ITEM = item;
        k230->QTD_ENC = Numero(*q, "QTD_ENC");
        ultItem = item;
        ultOrdem = ordem;
        if (!Locate2("0200", item, true)) Grava0200PorTipo(item, Texto(*q, "TIPO"));
      }
      if (!q->FieldByName("COD_ITEM_K235")->IsNull()) {
        auto* k235 = k.RegistroK235New();
        k235->DT_SAIDA = Data(*q, "DT_SAIDA");
        k235->COD_ITEM = Texto(*q, "COD_ITEM_K235");
        k235->QTD = Numero(*q, "QTD");
        const String subst = Opcional(*q, "COD_INS_SUBST");
        k235->COD_INS_SUBST = !subst.empty() && subst != k235->COD_ITEM ? subst : String();
        if (!Locate2("0200", k235->COD_ITEM, true)) Grava0200PorTipo(k235->COD_ITEM, Texto(*q, "TP_INSUMO"));
      }
      vcl::ProcessMessages();
      ProgressBar2->StepIt();
    }
    q->Close();
    if (!primeiro || (letra != "C" && letra != "R" && letra != "T")) break;
    sql.clear();
    if (letra == "T") MontaSQLK230FALEstampa(sql);
    else MontaSQLK230Tecel(sql);
  }
}

void TFrmApurix::PassesK250(const String& letra) {
  TBloco_K& k = *SPED->Bloco_K();
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  for (bool primeiro = true;; primeiro = false) {
    std::vector<String> sql;
    if (primeiro) MontaSQLK250Tecel(sql);
    else MontaSQLK250Tinturb(sql);
    String ultItem = "zzzzzzzzz";
    TDateTime ultData = EncodeDate(2000, 1, 1);
    AbreBlocoK(*q, sql);
    for (q->First(); !q->Eof(); q->Next()) {
      const String item = Texto(*q, "COD_ITEM");
      const TDateTime data = Data(*q, "DT_PROD");
      if (item != ultItem || data != ultData) {
        auto* k250 = k.RegistroK250New();
        k250->DT_PROD = data;
        k250->COD_ITEM = item;
        k250->QTD = Numero(*q, "QTD");
        ultItem = item;
        ultData = data;
        if (!Locate2("0200", item, true)) Grava0200PorTipo(item, Texto(*q, "TIPO"));
      }
      if (!q->FieldByName("COD_ITEM_K255")->IsNull()) {
        auto* k255 = k.RegistroK255New();
        k255->DT_CONS = Data(*q, "DT_CONS");
        k255->COD_ITEM = Texto(*q, "COD_ITEM_K255");
        if (q->FieldByName("QTD_K255")->IsNull())
          // A dye-house order line whose returned or net weight adds up to zero has no yield.
          GravaLogErro("Bloco K: retorno de " + item + " em " + DataTexto(data) + " de ordem sem peso líquido ou de "
                       "retorno: quantidade consumida de " + k255->COD_ITEM + " não calculada (K255 com zero).");
        k255->QTD = Numero(*q, "QTD_K255");
        const String subst = Opcional(*q, "COD_INS_SUBST");
        k255->COD_INS_SUBST = !subst.empty() && subst != k255->COD_ITEM ? subst : String();
        if (!Locate2("0200", k255->COD_ITEM, true)) Grava0200PorTipo(k255->COD_ITEM, Texto(*q, "TP_INSUMO"));
      }
      vcl::ProcessMessages();
      ProgressBar2->StepIt();
    }
    q->Close();
    if (!primeiro || letra != "C") break;
  }
}

// The records the writer refuses stop the whole file there: each one is reported here instead and
// left out, so the file is written and the run ends with its failed checks.
void TFrmApurix::ConfereBlocoK() {
  const bool filhos = SPED->Bloco_0()->Registro0000()->COD_VER < vlVersao116;
  auto erro = [this](const String& reg, const String& quem, const char* msg) {
    GravaLogErro("Bloco K, registro " + reg + " " + quem + ": " + msg);
    return true;
  };
  for (const auto& k100 : SPED->Bloco_K()->RegistroK001()->RegistroK100) {
    const TDateTime ini = k100->DT_INI, fim = k100->DT_FIN;
    k100->RegistroK200.RemoveSe([&](const TRegistroK200& r) {
      return r.IND_EST != estPropInformantePoder && Trim(r.COD_PART).empty() &&
             erro("K200", "do item " + r.COD_ITEM, "O campo COD_PART será obrigatório conforme informação do campo IND_EST");
    });
    k100->RegistroK220.RemoveSe([&](const TRegistroK220& r) {
      return (r.DT_MOV < ini || r.DT_MOV > fim) &&
             erro("K220", "do item " + r.COD_ITEM_ORI,
                  "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100");
    });
    k100->RegistroK230.RemoveSe([&](TRegistroK230& r) {
      const String quem = "da ordem " + r.COD_DOC_OP + ", item " + r.COD_ITEM;
      if (r.DT_INI_OP <= 0)
        return erro("K230", quem, "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
      if (filhos)
        r.RegistroK235.RemoveSe([&](const TRegistroK235& c) {
          return c.DT_SAIDA < r.DT_INI_OP &&
                 erro("K235", quem + ", insumo " + c.COD_ITEM + " de " + DataTexto(c.DT_SAIDA),
                      "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do "
                      "Registro K230");
        });
      return false;
    });
    k100->RegistroK250.RemoveSe([&](const TRegistroK250& r) {
      return (r.DT_PROD < ini || r.DT_PROD > fim) &&
             erro("K250", "do item " + r.COD_ITEM,
                  "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100");
    });
  }
}

// ---------------------------------------------------------------- items of block K

void TFrmApurix::Grava0200Estoque(TVXQuery& q, const String& codigo) {
  const String s = Trim(Texto(q, "CODSPED"));
  const String item = s.empty() ? codigo : codigo + "-" + s;
  const String descricao =
      s.empty() ? Trim(Texto(q, "DES_ITEM")) : Trim(Texto(q, "DES_ITEM")) + "-" + Trim(Texto(q, "DESC_SPED"));
  if (Locate2("0200", item, true)) return;
  auto* r = SPED->Bloco_0()->Registro0200New();
  r->COD_ITEM = item;
  r->DESCR_ITEM = descricao;
  r->UNID_INV = Texto(q, "UNIDADE");
  if (Texto(q, "TIPO") == "M") {
    r->TIPO_ITEM = TipoItem(s.empty() ? Texto(q, "CODSPED_MAT") : s, "");
    r->COD_NCM = LimpaTexto(Texto(q, "NCM_MAT"));
    r->COD_GEN = Copy(Texto(q, "NCM_MAT"), 1, 2);
    r->ALIQ_ICMS = TEfdVariant(17.0);
  } else {
    r->TIPO_ITEM = TipoItem(s.empty() ? Texto(q, "CODSPED_PRD") : s, "");
    r->COD_NCM = LimpaTexto(Texto(q, "NCM_PRD"));
    r->COD_GEN = Copy(Texto(q, "NCM_PRD"), 1, 2);
    r->ALIQ_ICMS = TEfdVariant(Numero(q, "ICMS_PRD"));
  }
  Grava0190(Texto(q, "UNIDADE"), Texto(q, "DESC_UND"));
}

void TFrmApurix::Grava0200PorTipo(const String& codigo, const String& tipo) {
  const char t = tipo.empty() ? ' ' : tipo[0];
  std::vector<String> sql;
  const String unidade = "CASE WHEN COALESCE(UND.ABREVIACAO, '') <> '' THEN UND.ABREVIACAO ELSE ";
  if (t == 'E' || t == 'T') {
    sql = {"SELECT TIN.DESCRICAO, 'UNID' AS UNIDADE, '' AS NCM, '04' AS CODSPED, 17.00 AS ICMS,",
           "'UNIDADE' AS DESC_UND FROM " + DBLocalECF("CADCORTIN") + " TIN WHERE TIN.CODIGO = :CODIGO"};
  } else if (t == 'M') {
    sql = {"SELECT MAT.DESCRICAO, " + unidade + "MAT.UNIDADE END AS UNIDADE, TFS.DESCRICAO AS NCM, MAT.CODSPED,",
           "17.00 AS ICMS, UND.DESCRICAO AS DESC_UND FROM " + DBLocalECF("MATERIAL") + " MAT",
           "LEFT JOIN " + DBLocalECF("UNIDADE") + " UND ON (MAT.UNIDADE = UND.UNIDADE)",
           "LEFT JOIN " + DBLocalECF("TABFIS") + " TFS ON (MAT.CODFIS = TFS.CODIGO)", "WHERE MAT.CODIGO = :CODIGO"};
  } else if (t == 'P') {
    sql = {"SELECT PRD.DESCRICAO, " + unidade + "PRD.UNIDADE END AS UNIDADE, TFS.DESCRICAO AS NCM, PRD.CODSPED,",
           "PRD.ICMS, UND.DESCRICAO AS DESC_UND FROM " + DBLocalECF("PRODUTO") + " PRD",
           "LEFT JOIN " + DBLocalECF("UNIDADE") + " UND ON (PRD.UNIDADE = UND.UNIDADE)",
           "LEFT JOIN " + DBLocalECF("TABFIS") + " TFS ON (PRD.CODFIS = TFS.CODIGO)", "WHERE PRD.CODIGO = :CODIGO"};
  } else {
    // The production queries give only these four kinds; a reclassification may carry another.
    GravaLogErro("Bloco K: item " + codigo + " de tipo \"" + tipo + "\" desconhecido; registro 0200 não gerado.");
    return;
  }
  String chave = codigo;
  if (tipo == "E") {
    const int p = Pos(" - V", codigo);
    if (p > 0) chave = Copy(codigo, 1, p - 1);
  }
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  for (const auto& l : sql) q->SQL().Add(l);
  q->ParamByName("CODIGO")->SetAsString(chave);
  q->Open();
  if (q->IsEmpty()) return;
  auto* r = SPED->Bloco_0()->Registro0200New();
  r->COD_ITEM = codigo;
  r->DESCR_ITEM = Trim(Texto(*q, "DESCRICAO"));
  const String barra =
      BuscaValorTabela(*VXDatabase1, DBLocalECF("PA_ITEN"), "CODIGO;COR;TAM", "BARRA", AspasSimples(codigo) + ";'';''");
  if (Length(barra) == 13 && t == 'P') r->COD_BARRA = barra;
  r->UNID_INV = Texto(*q, "UNIDADE");
  r->TIPO_ITEM = TipoItem(Copy(Texto(*q, "CODSPED"), 1, 2), "");
  const String ncm = Texto(*q, "NCM");
  r->COD_NCM = LimpaTexto(ncm);
  r->COD_GEN = Copy(ncm, 1, 2);
  r->ALIQ_ICMS = TEfdVariant(Numero(*q, "ICMS"));
  Grava0190(Texto(*q, "UNIDADE"), Texto(*q, "DESC_UND"));
}

}  // namespace apurix
