// Utility and telecommunication bills (C500/C590, D500/D590), transport documents (D100/D190) and
// the card and electronic-payment operations (1600, 1601).
#include <memory>

#include "VXQuery.h"
#include "frm_apurix.h"
#include "funcao.h"

namespace apurix {

using namespace vcl;

namespace {
String Serie3(const String& serie) { return Length(serie) >= 3 ? serie : PadLeft(serie, 3, U'0'); }
}  // namespace

// ---------------------------------------------------------------- utility and telecommunication bills

void TFrmApurix::GravaC500() {
  const String credor = S("CREDOR"), serie = S("SERIE"), tpEmi = S("TP_EMI");
  const String chave = NumeroNota + ";" + credor + ";" + serie;
  TBloco_C& c = *SPED->Bloco_C();
  if (S("SITUACAO") == "C") {
    if (Locate2("C500", chave, true)) return;
    TbTotalNota.clear();
    ItensRestantes = 0;
    auto* r = c.RegistroC500New();
    r->IND_OPER = S("TP_NAT") == "1" ? tpSaidaPrestacao : tpEntradaAquisicao;
    r->IND_EMIT = tpEmi == "0" ? edEmissaoPropria : edTerceiros;
    r->COD_MOD = S("ABREVI");
    r->COD_SIT = sdCancelado;
    r->SER = serie;
    r->NUM_DOC = LimpaTexto(NumeroNota);
    return;
  }
  Grava0150(credor, S("NOME"), S("COD_PAIS"), S("CNPJ"), S("INSCRICAO"), S("SUFRAMA"), S("ENDERECO"), S("NUM_END"),
            S("COMPLEMENTO"), S("BAIRRO"), S("TIPO_CLI"), S("CODMUN"));
  if (!Locate2("C500", chave, true)) {
    TbTotalNota.clear();
    ItensRestantes = int(Campo("NR_ITENS")->AsInteger());
    auto* r = c.RegistroC500New();
    r->IND_OPER = S("TP_NAT") == "1" ? tpSaidaPrestacao : tpEntradaAquisicao;
    r->IND_EMIT = tpEmi == "0" ? edEmissaoPropria : edTerceiros;
    r->COD_PART = credor;
    r->COD_MOD = S("ABREVI");
    r->COD_SIT = sdRegular;
    r->SER = serie;
    r->COD_CONS = "04";
    r->NUM_DOC = LimpaTexto(NumeroNota);
    r->DT_DOC = D("DT_EMISSAO");
    r->DT_E_S = D("DT_ENTRADA");
    r->VL_DOC = M("VALOR");
    r->VL_DESC = M("DESCONTO");
    r->VL_FORN = M("VALOR");
    r->VL_BC_ICMS = M("BASE_ICM");
    r->VL_ICMS = M("VALOR_ICM");
    r->VL_BC_ICMS_ST = M("BASE_ST");
    r->VL_ICMS_ST = M("VALOR_ST");
    r->VL_PIS = M("PIS");
    r->VL_COFINS = M("COFINS");
    r->TP_LIGACAO = tlTrifasico;
  }
  BuscaTotalNotaC500(BuscaCFOP(S("NATUREZA")), S("CODTRI"), S("ICMS_ITEM"), NumeroNota, serie, credor);
}

void TFrmApurix::GravaD500() {
  const String credor = S("CREDOR"), serie = S("SERIE");
  TBloco_D& d = *SPED->Bloco_D();
  if (S("SITUACAO") == "C") {
    const String chave =
        "0;" + String(S("TP_EMI") != "0" ? "1" : "0") + "; ;" + serie + "; ;" + NumeroNota + "; ";
    if (Locate2("D500", chave, true)) return;
    TbTotalNota.clear();
    ItensRestantes = 0;
    auto* r = d.RegistroD500New();
    r->IND_OPER = tpEntradaAquisicao;
    r->IND_EMIT = S("TP_EMI") == "0" ? edEmissaoPropria : edTerceiros;
    r->COD_MOD = S("ABREVI");
    r->COD_SIT = sdCancelado;
    r->SER = serie;
    r->NUM_DOC = LimpaTexto(NumeroNota);
    return;
  }
  const String chave = "0;1;" + credor + ";" + serie + "; ;" + NumeroNota + ";" + DateToStr(D("DT_EMISSAO"));
  if (!Locate2("D500", chave, true)) {
    Grava0150(credor, S("NOME"), S("COD_PAIS"), S("CNPJ"), S("INSCRICAO"), S("SUFRAMA"), S("ENDERECO"),
              S("NUM_END"), S("COMPLEMENTO"), S("BAIRRO"), S("TIPO_CLI"), S("CODMUN"));
    TbTotalNota.clear();
    ItensRestantes = int(Campo("NR_ITENS")->AsInteger());
    auto* r = d.RegistroD500New();
    r->IND_OPER = tpEntradaAquisicao;
    r->IND_EMIT = edTerceiros;
    r->COD_PART = credor;
    r->COD_MOD = S("ABREVI");
    r->COD_SIT = sdRegular;
    r->SER = serie;
    r->NUM_DOC = LimpaTexto(NumeroNota);
    r->DT_DOC = D("DT_EMISSAO");
    r->DT_A_P = D("DT_ENTRADA");
    r->VL_DOC = M("VALOR");
    r->VL_DESC = M("DESCONTO");
    r->VL_SERV = M("VALOR");
    r->VL_BC_ICMS = M("BASE_ICM");
    r->VL_ICMS = M("VALOR_ICM");
    r->VL_PIS = M("PIS");
    r->VL_COFINS = M("COFINS");
    r->COD_CTA = "0";
    r->TP_ASSINANTE = assComercialIndustrial;
  }
  BuscaTotalNotaD500(BuscaCFOP(S("NATUREZA")), S("CODTRI"), S("ICMS_ITEM"), NumeroNota, serie, credor);
}

String TFrmApurix::BuscaTotalNotaC500(const String& sCFOP, const String& sCST, const String& sAliq,
                                      const String& sNota, const String& sSerie, const String& sCodCli) {
  return AcumulaContaConsumo(false, sCFOP, sCST, sAliq, sNota, sSerie, sCodCli);
}

String TFrmApurix::BuscaTotalNotaD500(const String& sCFOP, const String& sCST, const String& sAliq,
                                      const String& sNota, const String& sSerie, const String& sCodCli) {
  return AcumulaContaConsumo(true, sCFOP, sCST, sAliq, sNota, sSerie, sCodCli);
}

String TFrmApurix::AcumulaContaConsumo(bool d590, const String& sCFOP, const String& sCST, const String& sAliq,
                                       const String& sNota, const String& sSerie, const String& sCodCli) {
  SomaItemServico(true, sCFOP, sCST, sAliq, sNota, sSerie, sCodCli);
  --ItensRestantes;
  if (ItensRestantes != 0) return {};
  for (const auto& t : TbTotalNota) {
    // C590 and D590 share every field but the names of the ST pair.
    auto comuns = [&t](auto* r) {
      r->CST_ICMS = t.CodTri;
      r->CFOP = t.Natureza;
      r->ALIQ_ICMS = Currency(StrToFloat(t.Aliquota));
      r->VL_OPR = Currency(t.Vl_Opr);
      r->VL_BC_ICMS = Currency(t.Base_Icms);
      r->VL_ICMS = Currency(t.Valor_Icms);
      return r;
    };
    if (d590) {
      auto* r = comuns(SPED->Bloco_D()->RegistroD590New());
      r->VL_BC_ICMS_UF = Currency(t.Base_Icms_St);
      r->VL_ICMS_UF = Currency(t.Valor_Icms_St);
    } else {
      auto* r = comuns(SPED->Bloco_C()->RegistroC590New());
      r->VL_BC_ICMS_ST = Currency(t.Base_Icms_St);
      r->VL_ICMS_ST = Currency(t.Valor_Icms_St);
    }
  }
  TbTotalNota.clear();
  return {};
}

TTotalNota& TFrmApurix::SomaItemServico(bool comSt, const String& sCFOP, const String& sCST, const String& sAliq,
                                        const String& sNota, const String& sSerie, const String& sCodCli) {
  const Currency icmsItem(F("VALOR_ICMS_ITEM"));
  const String tpNat = S("TP_NAT");
  if (tpNat == "1") ApuracaoICMS_E100(icmsItem, Currency(), Currency(), Currency());
  else if (tpNat == "2") ApuracaoICMS_E100(Currency(), icmsItem, Currency(), Currency());

  const double item = F("VALOR_ITEM") + F("VALOR_IPI_ITEM") + F("VALOR_ST_ITEM");
  if (TTotalNota* linha = LocalizaTotal(sCFOP, sCST, sAliq, sNota, sSerie, sCodCli)) {
    linha->Vl_Opr += item - F("VAL_DESC_ITEM");
    linha->Base_Icms += F("BASE_ICMS_ITEM");
    linha->Valor_Icms += F("VALOR_ICMS_ITEM");
    if (comSt) {
      linha->Valor_Icms_St += F("VALOR_ST_ITEM");
      linha->Base_Icms_St += F("BASE_ST_ITEM");
    }
    return *linha;
  }
  TTotalNota& t = TbTotalNota.emplace_back();
  t.Chave(sCFOP, sCST, sAliq, sNota, sSerie, sCodCli);
  t.Base_Icms = F("BASE_ICMS_ITEM");
  t.Vl_Opr = item + F("FRETE") - F("VAL_DESC_ITEM");
  t.Valor_Icms = F("VALOR_ICMS_ITEM");
  if (comSt && F("PERC_ST_ITEM") > 0) {
    t.Base_Icms_St = F("BASE_ST_ITEM");
    t.Valor_Icms_St = F("VALOR_ST_ITEM");
  }
  return t;
}

// ---------------------------------------------------------------- transport documents

void TFrmApurix::GravaD100() {
  const String credor = S("CREDOR"), serie = S("SERIE"), abrevi = S("ABREVI");
  const String chave = NumeroNota + ";" + credor + ";" + abrevi + ";" + serie + "; ; ";
  TBloco_D& d = *SPED->Bloco_D();
  if (S("SITUACAO") == "C") {
    if (Locate2("D100", chave, true)) return;
    auto* r = d.RegistroD100New();
    r->IND_OPER = tpEntradaAquisicao;
    r->IND_EMIT = S("TP_EMI") == "0" ? edEmissaoPropria : edTerceiros;
    r->COD_MOD = abrevi;
    r->COD_SIT = sdCancelado;
    r->SER = Serie3(serie);
    r->NUM_DOC = LimpaTexto(NumeroNota);
    r->IND_FRT = TipoFrete(S("TP_FRETE"));
    r->COD_CTA = "0";
    return;
  }
  Grava0150(credor, S("NOME"), S("COD_PAIS"), S("CNPJ"), S("INSCRICAO"), S("SUFRAMA"), S("ENDERECO"), S("NUM_END"),
            S("COMPLEMENTO"), S("BAIRRO"), S("TIPO_CLI"), S("CODMUN"));
  if (Locate2("D100", chave, true)) return;

  Abre(*QryNFFrete,
       {"SELECT CADCEP_DEST.COD_CID AS CIDADE_DEST, CADCEP_ORI.COD_CID AS CIDADE_ORI, NF_FRETE.TIPO",
        "FROM " + DBLocalECF("NF_FRETE") + " NF_FRETE",
        "LEFT JOIN " + DBLocalECF("NOTA") + " NOTA ON (NF_FRETE.NOTA = NOTA.FATURA)",
        "LEFT JOIN " + DBLocalECF("ENTIDADE") + " ENTIDADE_DEST ON (NOTA.CODCLI = ENTIDADE_DEST.CODCLI)",
        "LEFT JOIN " + DBLocalECF("CADCEP") + " CADCEP_DEST ON (ENTIDADE_DEST.CEP = CADCEP_DEST.CEP)",
        "LEFT JOIN " + DBLocalECF("NOTA_ENTRA") +
            " NOTA_ENTRA ON (NF_FRETE.NOTA = NOTA_ENTRA.NOTAFISCAL AND NF_FRETE.CODCLI = NOTA_ENTRA.CREDOR AND "
            "NF_FRETE.SERIE = NOTA_ENTRA.SERIE)",
        "LEFT JOIN " + DBLocalECF("ENTIDADE") + " ENTIDADE_ORI ON (NOTA_ENTRA.CREDOR = ENTIDADE_ORI.CODCLI)",
        "LEFT JOIN " + DBLocalECF("CADCEP") + " CADCEP_ORI ON (ENTIDADE_ORI.CEP = CADCEP_ORI.CEP)",
        "WHERE NF_FRETE.NR_FRETE = " + AspasSimples(NumeroNota), "AND NF_FRETE.CODCRE = " + AspasSimples(credor)});
  String origem, destino;
  const String cidadeEmpresa = QryEmpresa->FieldByName("EMP_CIDADE")->AsString();
  String tipo, cidadeDest, cidadeOri;
  if (!QryNFFrete->IsEmpty()) {
    QryNFFrete->First();
    tipo = QryNFFrete->FieldByName("TIPO")->AsString();
    cidadeDest = QryNFFrete->FieldByName("CIDADE_DEST")->AsString();
    cidadeOri = QryNFFrete->FieldByName("CIDADE_ORI")->AsString();
  }
  if (tipo == "S") {
    origem = cidadeEmpresa;
    destino = cidadeDest;
  } else {
    origem = cidadeOri;
    destino = cidadeEmpresa;
  }

  const bool complementar = S("TIPO_NAT") == "I";
  const bool cte = abrevi == "57" || abrevi == "67";
  auto* r = d.RegistroD100New();
  r->IND_OPER = S("TP_NAT") == "1" ? tpSaidaPrestacao : tpEntradaAquisicao;
  r->IND_EMIT = edTerceiros;
  r->COD_PART = credor;
  r->COD_MOD = abrevi;
  r->COD_SIT = complementar ? sdFiscalCompl : sdRegular;
  r->SER = Serie3(serie);
  r->NUM_DOC = LimpaTexto(NumeroNota);
  const String danfe = S("DANFE");
  if (Length(danfe) == 44 && (abrevi == "55" || cte)) r->CHV_CTE = danfe;
  r->DT_DOC = D("DT_EMISSAO");
  r->VL_BC_ICMS = M("BASE_ICM");
  r->VL_ICMS = M("VALOR_ICM");
  if (!complementar) {
    r->DT_A_P = D("DT_ENTRADA");
    if (cte) r->TP_CT_e = "0";
    r->VL_DOC = M("VALOR");
    r->VL_DESC = M("DESCONTO");
    r->IND_FRT = TipoFrete(S("TP_FRETE"));
    r->VL_SERV = M("VALOR");
    r->VL_NT = Currency(F("VALOR") - F("BASE_ICM") - F("OUTRAS_ICM"));
    r->COD_CTA = "0";
    if (cte) {
      r->COD_MUN_ORIG = origem;
      r->COD_MUN_DEST = destino;
    }
  }
  BuscaTotalNotaD100(BuscaCFOP(S("NATUREZA")), S("CODTRI"), S("ICMS_ITEM"), NumeroNota, serie, credor);
}

String TFrmApurix::BuscaTotalNotaD100(const String& sCFOP, const String& sCST, const String& sAliq,
                                      const String& sNota, const String& sSerie, const String& sCodCli) {
  const TTotalNota* linha = &SomaItemServico(false, sCFOP, sCST, sAliq, sNota, sSerie, sCodCli);
  auto* r = SPED->Bloco_D()->RegistroD190New();
  r->CST_ICMS = Length(linha->CodTri) == 2 ? "0" + linha->CodTri : linha->CodTri;
  r->CFOP(linha->Natureza);
  r->ALIQ_ICMS = Currency(StrToFloat(linha->Aliquota));
  r->VL_OPR = Currency(linha->Vl_Opr);
  r->VL_BC_ICMS = Currency(linha->Base_Icms);
  r->VL_ICMS = Currency(linha->Valor_Icms);
  return {};
}

// ---------------------------------------------------------------- card and electronic payments

void TFrmApurix::Grava1600() {
  const String ini = AspasSimples(FormatDateTime("mm/dd/yyyy", dtEntIni->Date()));
  const String fim = AspasSimples(FormatDateTime("mm/dd/yyyy", dtEntFim->Date()));
  const String colunas =
      "ENTIDADE.CODCLI, ENTIDADE.NOME, ENTIDADE.COD_PAIS, ENTIDADE.CNPJ, ENTIDADE.INSCRICAO, ENTIDADE.SUFRAMA, "
      "ENTIDADE.ENDERECO, ENTIDADE.NUM_END, ENTIDADE.COMPLEMENTO, ENTIDADE.BAIRRO, ENTIDADE.TIPO";
  Abre(*qsCartao,
       {"SELECT MOEDA.OPERADORA,",
        "SUM(CASE WHEN MOEDA.TIPO = " + AspasSimples("3") + " THEN VALOR2 ELSE 0 END) AS VALOR_CREDITO,",
        "SUM(CASE WHEN MOEDA.TIPO = " + AspasSimples("5") + " THEN VALOR2 ELSE 0 END) AS VALOR_DEBITO,",
        colunas + " AS TIPO_CLI, CIDADE.COD_CID AS CODMUN", "FROM " + DBLocalECF("RECEBER") + " RECEBER",
        "INNER JOIN " + DBLocalECF("MOEDA") + " MOEDA ON (RECEBER.SITUACAO = MOEDA.SITUACAO)",
        "LEFT JOIN " + DBLocalECF("ENTIDADE") + " ENTIDADE ON (MOEDA.OPERADORA = ENTIDADE.CODCLI)",
        "LEFT JOIN " + DBLocalECF("CADCEP") + " CEP ON (ENTIDADE.CEP = CEP.CEP)",
        "LEFT JOIN " + DBLocalECF("CIDADE") + " CIDADE ON (CEP.COD_CID = CIDADE.COD_CID)",
        "WHERE RECEBER.DT_EMISSAO BETWEEN " + ini + " AND " + fim,
        "AND (MOEDA.TIPO = " + AspasSimples("3") + " OR MOEDA.TIPO = " + AspasSimples("5") + ")",
        "GROUP BY MOEDA.OPERADORA, " + colunas + ", CIDADE.COD_CID", "ORDER BY MOEDA.OPERADORA"});
  for (qsCartao->First(); !qsCartao->Eof(); qsCartao->Next()) {
    const double credito = qsCartao->FieldByName("VALOR_CREDITO")->AsFloat();
    const double debito = qsCartao->FieldByName("VALOR_DEBITO")->AsFloat();
    if (!(credito > 0 || debito > 0)) continue;
    auto* r = SPED->Bloco_1()->Registro1600New();
    const String operadora = qsCartao->FieldByName("OPERADORA")->AsString();
    auto c = [this](const char* n) { return qsCartao->FieldByName(n)->AsString(); };
    Grava0150(operadora, c("NOME"), c("COD_PAIS"), c("CNPJ"), c("INSCRICAO"), c("SUFRAMA"), c("ENDERECO"),
              c("NUM_END"), c("COMPLEMENTO"), c("BAIRRO"), c("TIPO_CLI"), c("CODMUN"));
    bTemCartao = true;
    r->COD_PART = operadora;
    r->TOT_CREDITO = Currency(credito);
    r->TOT_DEBITO = Currency(debito);
  }
}

void TFrmApurix::Grava1601() {
  const String ini = AspasSimples(FormatDateTime("mm/dd/yyyy", dtEntIni->Date()));
  const String fim = AspasSimples(FormatDateTime("mm/dd/yyyy", dtEntFim->Date()));
  const String instituicao =
      "ENTIDADE.CODCLI, ENTIDADE.NOME, ENTIDADE.COD_PAIS, ENTIDADE.CNPJ, ENTIDADE.INSCRICAO, ENTIDADE.SUFRAMA, "
      "ENTIDADE.ENDERECO, ENTIDADE.NUM_END, ENTIDADE.COMPLEMENTO, ENTIDADE.BAIRRO, ENTIDADE.TIPO";
  const String intermediario =
      "REPRESENTANTE.CODREP, REPRESENTANTE.NOME, REPRESENTANTE.CNPJ, REPRESENTANTE.INSCRICAO, "
      "REPRESENTANTE.ENDERECO, REPRESENTANTE.BAIRRO, REPRESENTANTE.TIPO, CIDADE_REP.COD_CID";
  Abre(*qsCartao,
       {"SELECT SUM(CONTACOR.VALOR - COALESCE(REP_RECEBER.JUROS,0)) AS VALOR_PAGO,",
        instituicao + " AS TIPO_CLI, CIDADE.COD_CID AS CODMUN,",
        "REPRESENTANTE.CODREP, REPRESENTANTE.NOME AS REP_NOME, REPRESENTANTE.CNPJ AS REP_CNPJ,",
        "REPRESENTANTE.INSCRICAO AS REP_INSCRICAO, REPRESENTANTE.ENDERECO AS REP_ENDERECO,",
        "REPRESENTANTE.BAIRRO AS REP_BAIRRO, REPRESENTANTE.TIPO AS REP_TIPO_CLI, CIDADE_REP.COD_CID AS REP_CODMUN",
        "FROM " + DBLocalECF("CONTACOR") + " CONTACOR",
        "INNER JOIN " + DBLocalECF("HISTCP") + " HISTCP ON (CONTACOR.HISTORICO = HISTCP.HISTORICO)",
        "LEFT JOIN " + DBLocalECF("CADCONTA") + " CADCONTA ON (CONTACOR.CONTA = CADCONTA.CONTA)",
        "LEFT JOIN (SELECT MAX(RECEBER.CODREP) AS REP, SUM(RECEBERB.JUROS) AS JUROS, RECEBERB.LANCAMENTO AS LANC",
        "  FROM " + DBLocalECF("RECEBERB") + " RECEBERB",
        "  INNER JOIN " + DBLocalECF("RECEBER") + " RECEBER ON (RECEBER.NUMERO = RECEBERB.NUMERO)",
        "  GROUP BY RECEBERB.LANCAMENTO) REP_RECEBER ON (REP_RECEBER.LANC = CONTACOR.LANCAMENTO)",
        "LEFT JOIN " + DBLocalECF("ENTIDADE") + " ENTIDADE ON (HISTCP.OPERADORA = ENTIDADE.CODCLI)",
        "LEFT JOIN " + DBLocalECF("CADCEP") + " CEP ON (ENTIDADE.CEP = CEP.CEP)",
        "LEFT JOIN " + DBLocalECF("CIDADE") + " CIDADE ON (CEP.COD_CID = CIDADE.COD_CID)",
        "LEFT JOIN " + DBLocalECF("REPRESEN") +
            " REPRESENTANTE ON (REP_RECEBER.REP = REPRESENTANTE.CODREP AND REPRESENTANTE.TIPO_REP = '1')",
        "LEFT JOIN " + DBLocalECF("CADCEP") + " CEP_REP ON (REPRESENTANTE.CEP = CEP_REP.CEP)",
        "LEFT JOIN " + DBLocalECF("CIDADE") + " CIDADE_REP ON (CEP_REP.COD_CID = CIDADE_REP.COD_CID)",
        "WHERE CONTACOR.DT_LAN BETWEEN " + ini + " AND " + fim,
        "AND HISTCP.TIPO IN ('01', '04', '08', '09')", "AND HISTCP.OPERADORA <> ''", "AND CONTACOR.OPERACAO = '+'",
        "AND CADCONTA.TIPO IN ('0', '1')",
        "GROUP BY " + instituicao + ", CIDADE.COD_CID, " + intermediario,
        "ORDER BY ENTIDADE.CODCLI, REPRESENTANTE.CODREP"});
  for (qsCartao->First(); !qsCartao->Eof(); qsCartao->Next()) {
    const double pago = qsCartao->FieldByName("VALOR_PAGO")->AsFloat();
    if (!(pago > 0)) continue;
    auto c = [this](const char* n) { return qsCartao->FieldByName(n)->AsString(); };
    auto* r = SPED->Bloco_1()->Registro1601New();
    Grava0150(c("CODCLI"), c("NOME"), c("COD_PAIS"), c("CNPJ"), c("INSCRICAO"), c("SUFRAMA"), c("ENDERECO"),
              c("NUM_END"), c("COMPLEMENTO"), c("BAIRRO"), c("TIPO_CLI"), c("CODMUN"));
    bTemCartao = true;
    const String rep = c("CODREP");
    if (!rep.empty())
      Grava0150(rep, c("REP_NOME"), "1058", c("REP_CNPJ"), c("REP_INSCRICAO"), "", c("REP_ENDERECO"), "", "",
                c("REP_BAIRRO"), c("REP_TIPO_CLI"), c("REP_CODMUN"));
    r->COD_PART_IP = c("CODCLI");
    r->COD_PART_IT = rep;
    r->TOT_VS = Currency(pago);
    r->TOT_ISS = Currency();
    r->TOT_OUTROS = Currency();
  }
}

}  // namespace apurix
