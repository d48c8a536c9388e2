// Goods documents: C100 and C101 per document, the item lines C170 and the analytic totals C190.
#include <cmath>

#include "VXQuery.h"
#include "frm_apurix.h"
#include "funcao.h"

namespace apurix {

using namespace vcl;

namespace {
bool AjusteSC(const String& codigo) { return codigo == "SC50000999" || codigo == "SC20000008"; }
String SeriePadrao(const String& serie, int tamanho) {
  return Length(serie) >= tamanho ? serie : PadLeft(serie, tamanho, U'0');
}
bool NaLista(const String& v, std::initializer_list<const char*> lista) {
  for (const char* s : lista)
    if (v == s) return true;
  return false;
}
}  // namespace

bool TFrmApurix::AdmiteItemProprio() {
  return (!QryUlt_Entrada->IsEmpty() && F("VALOR_ST_ITEM") > 0) || cbC170ep->Checked();
}

void TFrmApurix::GravaC100() {
  const String situacao = S("SITUACAO");
  TBloco_C& c = *SPED->Bloco_C();
  const String tpEmi = S("TP_EMI"), abrevi = S("ABREVI"), serie = S("SERIE"), tipoNat = S("TIPO_NAT");

  if (situacao == "C" || situacao == "D") {
    if (Locate2("C100", NumeroNota + "; ;" + serie + ";" + tpEmi, true)) return;
    TbTotalNota.clear();
    ContItem = 0;
    ItensRestantes = 0;
    auto* r = c.RegistroC100New();
    r->IND_EMIT = tpEmi != "0" ? edTerceiros : edEmissaoPropria;
    r->IND_OPER = S("TP_NAT") == "1" ? tpSaidaPrestacao : tpEntradaAquisicao;
    r->CHV_NFE = S("DANFE");
    r->COD_MOD = abrevi;
    r->COD_SIT = situacao == "C" ? sdCancelado : sdDoctoDenegado;
    r->SER = SeriePadrao(serie, 3);
    r->NUM_DOC = LimpaTexto(NumeroNota);
    return;
  }
  if (situacao != "S") return;

  const String codigo = S("CODIGO"), nota = S("NOTA");
  const bool complementar = tipoNat == "I";
  const bool itemAdmitido = !complementar && (tpEmi != "0" || AdmiteItemProprio());
  if (itemAdmitido) {
    Grava0190(S("UNIDADE"), S("DESC_UNIDADE"));
    Grava0200(codigo, S("BARRA"));
    Grava0220(codigo, S("UNIDADE"), S("UNIDADE_MAT"), S("UNIDADE_PROD"), S("UNIDADE_SERV"), S("TIPO_IT"),
              F("CONV_UN"));
    Grava0400(S("NATUREZA"));
  }

  const String credor = S("CREDOR");
  if (!Locate2("C100", NumeroNota + ";" + credor + ";" + serie + ";" + tpEmi, true)) {
    TbTotalNota.clear();
    ContItem = 0;
    TotDesonera = Currency();
    ItensRestantes = int(Campo("NR_ITENS")->AsInteger());
    auto* r = c.RegistroC100New();
    if (!(abrevi == "65" && !CbModelo65->Checked())) {
      Grava0150(credor, S("NOME"), S("COD_PAIS"), S("CNPJ"), S("INSCRICAO"), S("SUFRAMA"), S("ENDERECO"),
                S("NUM_END"), S("COMPLEMENTO"), S("BAIRRO"), S("TIPO_CLI"), S("CODMUN"));
      r->COD_PART = credor;
    }
    r->IND_EMIT = tpEmi != "0" ? edTerceiros : edEmissaoPropria;
    r->COD_MOD = abrevi;
    int64_t nSerie = 0;
    if (complementar) r->COD_SIT = sdFiscalCompl;
    else if (TryStrToInt(serie, nSerie) && nSerie >= 890 && nSerie <= 899) r->COD_SIT = sdRegimeEspecNEsp;
    else r->COD_SIT = sdRegular;
    r->SER = SeriePadrao(serie, 3);
    r->NUM_DOC = LimpaTexto(NumeroNota);
    const String danfe = S("DANFE");
    if (tpEmi != "1") r->CHV_NFE = danfe;
    else if (Length(danfe) == 44 && NaLista(abrevi, {"55", "57", "67"})) r->CHV_NFE = danfe;
    r->DT_DOC = D("DT_EMISSAO");
    r->VL_BC_ICMS = M("BASE_ICM");
    r->VL_ICMS = M("VALOR_ICM");
    const String tpNat = S("TP_NAT");
    r->IND_OPER = (tpNat == "1" || tpNat.empty()) ? tpSaidaPrestacao : tpEntradaAquisicao;
    if (!complementar) {
      const TDateTime saida = D("DT_ENTRADA");
      if (saida <= dtEntFim->Date()) r->DT_E_S = saida;
      r->VL_DOC = M("VALOR");
      const String cond = S("COND_PAGTO");
      r->IND_PGTO = cond == "N" ? tpOutros : cond == "S" ? tpPrazo : tpVista;
      r->VL_DESC = M("DESCONTO");
      r->VL_ABAT_NT = M("VAL_DESONERA");
      r->VL_MERC = M("VAL_PRODUTOS");
      r->IND_FRT = TipoFrete(S("TP_FRETE"));
      r->VL_FRT = M("FRETE");
      r->VL_SEG = M("SEGURO");
      r->VL_OUT_DA = M("DESPESA");
      if (abrevi != "65") {
        r->VL_BC_ICMS_ST = M("BASE_ST");
        r->VL_ICMS_ST = M("VALOR_ST");
        r->VL_IPI = M("VALOR_IPI");
        r->VL_PIS = M("PIS");
        r->VL_COFINS = M("COFINS");
        r->VL_PIS_ST = Currency();
        r->VL_COFINS_ST = Currency();
      }
    }
  }

  if (itemAdmitido) GravaC170();

  const String codTri = S("CODTRI");
  const String cst = Length(codTri) == 2 ? S("ORIGEM") + codTri : codTri;
  BuscaTotalNotaC100(BuscaCFOP(S("NATUREZA")), cst, S("ICMS_ITEM"), NumeroNota, serie, credor);

  const bool novaNota = nota != NotaAnterior;
  if (CbDup->Checked() && novaNota) GravaC140();

  if (CbC113->Checked()) {
    Grava0450(UpperCase(tipoNat));
    if (abrevi != "65" && !Locate2("C110", nota + credor + ";" + tipoNat, true)) {
      auto* c110 = c.RegistroC110New();
      c110->COD_INF = tipoNat;
      c110->TXT_COMPL = DadosAdicionaisNF(nota, tpEmi, credor);
    }
    if (novaNota) {
      if (tipoNat != "D" && tipoNat != "R" && tpEmi == "0") GravaC112(UpperCase(tipoNat));
      GravaC113(UpperCase(tipoNat));
    }
  }

  if (F("ALIQ_DIF") > 0 || AjusteSC(S("COD_AJUS_DIF"))) {
    if (novaNota) {
      Grava0460("01");
      GravaC195();
      if (tpEmi == "1") GravaC197();
    }
    if (tpEmi == "0" && codigo != CodigoAnterior) GravaC197();
  }

  if (S("PESSOA_NAO_CONTRIB") == "S" && F("BASE_ICM") != 0) {
    const String ie = UpperCase(Trim(S("INSCRICAO")));
    if (ie.empty() || ie == "ISENTO") GeraC101();
  }
  if (ItensRestantes == 0) TbC101.clear();
  NotaAnterior = nota;
  CodigoAnterior = codigo;
}

void TFrmApurix::GeraC101() {
  const double percAliqInt = F("PERC_ALIQ_INT");
  const double valIcmsDest = F("VAL_ICMS_DEST"), valIcmsRemet = F("VAL_ICMS_REMET");
  auto difal = [&] { return percAliqInt * 0.01 * F("BASE_ICMS_ITEM") - F("VALOR_ICMS_ITEM"); };
  if (TbC101.empty()) {
    TTotalC101 t;
    if (F("PERC_FCP") != 0) t.VL_FCP_UF_DEST = F("PERC_FCP") * 0.01 * F("BASE_ICM");
    if (percAliqInt != 0) {
      const double d = difal();
      t.VL_ICMS_UF_DEST = Arredonda2(d * 1.0);
      t.VL_ICMS_UF_REM = Arredonda2(d - d * 1.0);
    }
    if (valIcmsDest != 0) t.VL_ICMS_UF_DEST = valIcmsDest;
    if (valIcmsRemet != 0) t.VL_ICMS_UF_REM = valIcmsRemet;
    TbC101.push_back(t);
  } else if (percAliqInt != 0) {
    TTotalC101& t = TbC101.front();
    const double d = difal();
    if (valIcmsDest == 0) t.VL_ICMS_UF_DEST += Arredonda2(d * 1.0);
    if (valIcmsRemet == 0) t.VL_ICMS_UF_REM += Arredonda2(d - d * 1.0);
  }
  if (ItensRestantes == 0) {
    const TTotalC101 t = TbC101.front();
    auto* r = SPED->Bloco_C()->RegistroC101New();
    if (t.VL_FCP_UF_DEST != 0) r->VL_FCP_UF_DEST = Currency(t.VL_FCP_UF_DEST);
    r->VL_ICMS_UF_DEST = Currency(t.VL_ICMS_UF_DEST);
    r->VL_ICMS_UF_REM = Currency(t.VL_ICMS_UF_REM);
    TbC101.clear();
  }
}

// ---------------------------------------------------------------- items

namespace {
String CodigoDaLista(const String& codigo, std::initializer_list<const char*> lista) {
  for (const char* c : lista)
    if (codigo == c) return codigo;
  return {};
}
}  // namespace

String TFrmApurix::SitTribIPI(const String& sCodigo) {
  return CodigoDaLista(sCodigo, {"00", "01", "02", "03", "04", "05", "49", "50", "51", "52", "53", "54", "55", "99"});
}
String TFrmApurix::SitTribPIS(const String& sCodigo) {
  return CodigoDaLista(sCodigo, {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51",
                                 "52", "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66",
                                 "67", "70", "71", "72", "73", "74", "75", "98", "99"});
}
String TFrmApurix::SitTribCOFINS(const String& sCodigo) { return SitTribPIS(sCodigo); }

String TFrmApurix::BuscaCFOP(const String&) {
  const String cfop = S("CFOP");
  return Trim(LimpaTexto(Trim(cfop).empty() ? S("NATUREZA") : cfop));
}

String TFrmApurix::BuscaContaContabil(const String& sTpBase, const String& sTipo, const String& sNatCont,
                                      const String& sNota, const String& sCredor) {
  auto escolhe = [&](TVXQuery& q) -> String {
    const bool credito = (sTpBase == "1" && sTipo != "D") || (sTpBase == "2" && sTipo == "D");
    const bool debito = sTpBase == "2" || (sTpBase == "1" && sTipo == "D");
    if (credito) return q.FieldByName("CONTAC")->AsString();
    if (debito) return q.FieldByName("CONTAD")->AsString();
    return {};
  };
  String conta;
  if (QryCtaNatureza->Active() && !QryCtaNatureza->IsEmpty() && QryCtaNatureza->Locate("CODIGO", Variant(sNatCont)))
    conta = escolhe(*QryCtaNatureza);
  if (conta.empty() && QryCtaContabil->Active() && !QryCtaContabil->IsEmpty() &&
      QryCtaContabil->Locate("NUMERO;CODCLI", std::vector<Variant>{Variant(sNota), Variant(sCredor)}))
    conta = escolhe(*QryCtaContabil);
  return conta.empty() ? String("0") : conta;
}

void TFrmApurix::GravaC170() {
  TBloco_C& c = *SPED->Bloco_C();
  auto* r = c.RegistroC170New();
  ++ContItem;
  const bool proprio = S("TP_EMI") == "0";
  if (proprio && CbAcerto->Checked() && ContItem == 1) {
    FLstICMSDif.clear();
    if (F("VALOR_ICM") != 0) VerificaDiferICMS(FLstICMSDif);
  }
  const String capa = S("TIPO_NAT_CAPA"), tipoNat = S("TIPO_NAT");
  if (!CbNumItem->Checked() && !proprio && capa != "R" && capa != "D") r->NUM_ITEM = S("ORDEM");
  else r->NUM_ITEM = IntToStr(ContItem);
  r->COD_ITEM = S("CODIGO");
  r->DESCR_COMPL = Trim(S("DESCRICAO"));
  r->QTD = F("QTDE_ITEM");
  r->UNID = S("UNIDADE");
  const double valorItem = F("VALOR_ITEM");
  r->VL_ITEM = Currency(valorItem);

  if (!proprio) {
    r->VL_DESC = M("VAL_DESC_ITEM");
  } else if (F("VAL_PRODUTOS") > 0) {
    r->VL_DESC = M("VAL_DESC_ITEM");
    const double desonera = F("VAL_DESONERA");
    if (desonera > 0) {
      double parte = StrToFloatDef(FormatFloat("0.00", valorItem / F("VAL_PRODUTOS") * desonera), 0);
      TotDesonera += Currency(parte);
      if (Campo("NR_ITENS")->AsInteger() == ContItem && TotDesonera != Currency(desonera)) {
        parte = desonera - TotDesonera.ToDouble() + parte;
        if (parte >= valorItem) parte = valorItem - 0.01;
      }
      r->VL_ABAT_NT = Currency(parte);
    }
  }

  if (S("IND_MOV") != "N") r->IND_MOV = mfSim;
  else r->IND_MOV = (S("TIPFAT") == "P" && bBxExpedicao) ? mfSim : mfNao;
  if (tipoNat == "R") r->IND_MOV = mfSim;

  const String codTri = S("CODTRI");
  r->CST_ICMS = Length(codTri) == 2 ? S("ORIGEM") + codTri : codTri;

  double icms = F("VALOR_ICMS_ITEM");
  if (proprio)
    for (const auto& [item, centavos] : FLstICMSDif)
      if (item == ContItem) icms += double(centavos) / 100;
  const String classe = Copy(codTri, 2, 2);
  const double base = F("BASE_ICMS_ITEM"), difItem = F("VAL_ICMS_DIF_ITEM");
  if (NaLista(classe, {"30", "40", "41", "50", "60"})) {
  } else if (NaLista(classe, {"00", "10", "20", "70"})) {
    r->VL_BC_ICMS = Currency(base);
    r->ALIQ_ICMS = M("ICMS_ITEM");
    r->VL_ICMS = Currency(icms);
  } else if (base > 0) {
    r->VL_BC_ICMS = Currency(base);
    r->ALIQ_ICMS = M("ICMS_ITEM");
    const bool inteiro = difItem > F("VALOR_ICMS_ITEM") || AjusteSC(S("COD_AJUS_DIF"));
    r->VL_ICMS = Currency(inteiro ? icms : icms - difItem);
  }

  const String cfop = BuscaCFOP(S("NATUREZA"));
  r->CFOP = cfop;
  r->COD_NAT = S("NATUREZA");
  r->VL_BC_ICMS_ST = M("BASE_ST_ITEM");
  r->ALIQ_ST = Currency();
  r->VL_ICMS_ST = M("VALOR_ST_ITEM");
  r->IND_APUR = iaMensal;
  r->CST_IPI = SitTribIPI(S("TRIB_IPI"));
  r->VL_BC_IPI = M("BASE_IPI_ITEM");
  r->ALIQ_IPI = M("IPI_ITEM");
  r->VL_IPI = M("VALOR_IPI_ITEM");
  if (CbE500->Checked())
    BuscaTotalNotaE500(cfop, SitTribIPI(S("TRIB_IPI")), 0, F("BASE_IPI_ITEM"), F("VALOR_IPI_ITEM"));
  r->COD_ENQ.clear();
  r->CST_PIS = SitTribPIS(S("TRIB_PIS"));
  if (F("PERC_PIS_ITEM") > 0) {
    r->VL_BC_PIS = M("BASE_PIS_ITEM");
    r->ALIQ_PIS_PERC = M("PERC_PIS_ITEM");
    r->VL_PIS = Currency(Arredonda2(F("BASE_PIS_ITEM") / 100 * F("PERC_PIS_ITEM")));
  }
  r->CST_COFINS = SitTribCOFINS(S("TRIB_COFINS"));
  if (F("PERC_COFINS_ITEM") > 0) {
    r->VL_BC_COFINS = M("BASE_COFINS_ITEM");
    r->ALIQ_COFINS_PERC = M("PERC_COFINS_ITEM");
    r->VL_COFINS = Currency(Arredonda2(F("BASE_COFINS_ITEM") / 100 * F("PERC_COFINS_ITEM")));
  }
  r->COD_CTA = BuscaContaContabil(S("TP_NAT"), tipoNat, S("NAT_CONT"), S("NOTA"), S("CREDOR"));

  const String abrevi = S("ABREVI");
  if ((abrevi == "01" || abrevi == "55") && (proprio || F("BASE_ST_ITEM") > 0))
    GravaC176(D("DT_EMISSAO"), S("CODIGO"), NumeroNota);
}

// ---------------------------------------------------------------- analytic totals

void TTotalNota::Chave(const String& sCFOP, const String& sCST, const String& sAliq, const String& sNota,
                       const String& sSerie, const String& sCodCli) {
  Natureza = Copy(sCFOP, 1, 8);
  CodTri = Copy(sCST, 1, 3);
  Aliquota = Copy(sAliq, 1, 5);
  Nota = Copy(sNota, 1, 9);
  Serie = Copy(sSerie, 1, 3);
  CodCli = Copy(sCodCli, 1, 5);
}

bool TTotalNota::Igual(const String& sCFOP, const String& sCST, const String& sAliq, const String& sNota,
                       const String& sSerie, const String& sCodCli) const {
  return Natureza == sCFOP && CodTri == sCST && Aliquota == sAliq && Nota == sNota && Serie == sSerie &&
         CodCli == sCodCli;
}

TTotalNota* TFrmApurix::LocalizaTotal(const String& sCFOP, const String& sCST, const String& sAliq,
                                      const String& sNota, const String& sSerie, const String& sCodCli) {
  for (auto& t : TbTotalNota)
    if (t.Igual(sCFOP, sCST, sAliq, sNota, sSerie, sCodCli)) return &t;
  return nullptr;
}

String TFrmApurix::BuscaTotalNotaC100(const String& sCFOP, const String& sCST, const String& sAliq,
                                      const String& sNota, const String& sSerie, const String& sCodCli) {
  const double vi = Arredonda2(F("VALOR_ITEM")), vipi = Arredonda2(F("VALOR_IPI_ITEM")),
               vst = Arredonda2(F("VALOR_ST_ITEM")), bi = Arredonda2(F("BASE_ICMS_ITEM"));
  const double icms = F("VALOR_ICMS_ITEM");
  const char c0 = sCFOP.empty() ? '\0' : sCFOP[0];
  if (c0 == '5' || c0 == '6') ApuracaoIPI_E500(Currency(vipi), Currency());
  else if (c0 == '1' || c0 == '2' || c0 == '3') ApuracaoIPI_E500(Currency(), Currency(vipi));

  const bool proprio = S("TP_EMI") == "0";
  const double valProdutos = F("VAL_PRODUTOS");
  const bool semDif = AjusteSC(S("COD_AJUS_DIF"));
  const double difItem = F("VAL_ICMS_DIF_ITEM");
  auto opr = [&](double atual) {
    return proprio ? Arredonda2(atual + vi + vipi + vst)
                   : Arredonda2(atual + vi + vipi + vst + F("VALOR_DESPESA_ITEM") - F("VAL_DESC_ITEM"));
  };
  TTotalNota* linha = LocalizaTotal(sCFOP, sCST, sAliq, sNota, sSerie, sCodCli);
  --ItensRestantes;
  if (linha) {
    if (valProdutos > 0) linha->Vl_Opr = opr(linha->Vl_Opr);
    linha->Base_Icms += bi;
    linha->Valor_Icms += icms;
    if (!semDif) linha->Valor_Icms_Dif += difItem;
    linha->Valor_Ipi += F("VALOR_IPI_ITEM");
    linha->Valor_Icms_St += F("VALOR_ST_ITEM");
    linha->Base_Icms_St += F("BASE_ST_ITEM");
  } else {
    TTotalNota t;
    t.Chave(sCFOP, sCST, sAliq, sNota, sSerie, sCodCli);
    t.Base_Icms = bi;
    if (valProdutos > 0) t.Vl_Opr = opr(0);
    t.Valor_Icms = icms;
    if (!semDif) t.Valor_Icms_Dif = difItem;
    if (F("PERC_ST_ITEM") > 0) {
      t.Base_Icms_St = F("BASE_ST_ITEM");
      t.Valor_Icms_St = F("VALOR_ST_ITEM");
    }
    t.Valor_Ipi = F("VALOR_IPI_ITEM");
    TbTotalNota.push_back(t);
  }
  if (ItensRestantes != 0) return {};

  // The document's last row: charges, ICMS difference, closing of the operation values, C190.
  double somaOpr = 0, somaIcms = 0;
  for (auto& t : TbTotalNota) {
    if (valProdutos > 0) {
      const double encargos =
          proprio ? F("FRETE") + F("DESPESA") + F("SEGURO") - F("DESCONTO") : F("FRETE");
      t.Vl_Opr = Arredonda2(t.Vl_Opr + t.Vl_Opr / valProdutos * encargos);
      somaOpr = Arredonda2(somaOpr + t.Vl_Opr);
    }
    somaIcms += proprio ? Arredonda2(t.Valor_Icms - t.Valor_Icms_Dif) : Arredonda2(t.Valor_Icms);
  }
  // The difference in whole cents: equal shares cut toward zero, the rest on the last row.
  const int64_t n = int64_t(TbTotalNota.size());
  const int64_t difCentavos = int64_t(std::llround((F("VALOR_ICM") - somaIcms) * 100));
  int64_t parteCentavos = 0, restoCentavos = 0;
  if (difCentavos != 0) {
    if (n == 1) restoCentavos = difCentavos;
    else {
      parteCentavos = difCentavos / n;
      restoCentavos = difCentavos - n * parteCentavos;
    }
  }
  TTotalNota& ultima = TbTotalNota.back();
  ultima.Vl_Opr = ultima.Vl_Opr - (somaOpr - F("VALOR"));

  const String tpNat = S("TP_NAT");
  for (size_t i = 0; i < TbTotalNota.size(); ++i) {
    const TTotalNota& t = TbTotalNota[i];
    auto* r = SPED->Bloco_C()->RegistroC190New();
    r->CST_ICMS = t.CodTri;
    r->CFOP = t.Natureza;
    const double aliquota = StrToFloat(t.Aliquota);
    r->ALIQ_ICMS = Currency(aliquota);
    r->VL_OPR = Currency(t.Vl_Opr);
    r->VL_BC_ICMS = Currency(t.Base_Icms);
    Currency v = Currency(Arredonda2(t.Valor_Icms)) + Currency::FromRaw(parteCentavos * 100);
    if (i + 1 == TbTotalNota.size()) v += Currency::FromRaw(restoCentavos * 100);
    if (tpNat == "1") ApuracaoICMS_E100(v, Currency(), Currency(), Currency());
    else if (tpNat == "2") ApuracaoICMS_E100(Currency(), v, Currency(), Currency());
    if (t.Base_Icms > 0) r->VL_ICMS = v - Currency(t.Valor_Icms_Dif);
    r->VL_BC_ICMS_ST = Currency(t.Base_Icms_St);
    r->VL_ICMS_ST = Currency(t.Valor_Icms_St);
    r->VL_IPI = Currency(t.Valor_Ipi);
    r->COD_OBS.clear();
    const double reducao = t.Vl_Opr - t.Base_Icms;
    if (aliquota > 0 && reducao >= 0) r->VL_RED_BC = Currency(reducao);
  }
  return {};
}

}  // namespace apurix
