// Block C writers of the utility bills and electronic coupons: C500 to C897.
#include <cctype>

#include "apurix/bloco_0.h"
#include "apurix/bloco_c.h"

namespace apurix {

namespace {
const TWriteRegistroEvent kNenhum;

bool IgualSemCaixa(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper((unsigned char)a[i]) != std::toupper((unsigned char)b[i])) return false;
  return true;
}

bool ConsumoValido(std::string_view mod, std::string_view cons) {
  static const char* const kEnergiaGas[] = {"01", "02", "03", "04", "05", "06", "07", "08"};
  static const char* const kAgua[] = {"00", "01", "02", "03", "04", "05", "06", "07", "20", "21", "22", "23", "24",
                                      "25", "26", "27", "80", "90", "91", "92", "93", "94", "95", "96", "97", "99"};
  if (mod == "06" || mod == "28") {
    for (const char* c : kEnergiaGas)
      if (cons == c) return true;
  } else if (mod == "29") {
    for (const char* c : kAgua)
      if (cons == c) return true;
  }
  return false;
}
}  // namespace

#define EFD_GANCHO(nome) (Eventos() ? Eventos()->nome : kNenhum)

// ---- C500 bills of electricity, piped gas and water
void TBloco_C::WriteRegistroC500(TRegistroC001& pai) {
  auto& lista = pai.RegistroC500;
  const auto ver = Versao();
  for (const auto& rp : lista) {
    auto& r = *rp;
    Check(IgualSemCaixa(r.COD_MOD, "06") || IgualSemCaixa(r.COD_MOD, "28") || IgualSemCaixa(r.COD_MOD, "29"),
          "Registro C500 : O código do modelo \"%s\" não está na lista de valores válidos \"%s\" !",
          {r.COD_MOD, "[06, 28, 29]"});
    Check(ConsumoValido(r.COD_MOD, r.COD_CONS),
          "Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás canalizado), os valores válidos são "
          "\"%s\". Se o modelo for 29 (água canalizada), o valor deve constar da Tabela 4.4.2 do Ato COTEPE/ICMS nº "
          "09, de 18 de abril de 2008. !",
          {"[01, 02, 03, 04, 05, 06, 07, 08]"});
    String l = LFill("C500") + I(r.IND_OPER) + I(r.IND_EMIT) + T(r.COD_PART) + T(r.COD_MOD, 2) +
               T(CodSitToStr(r.COD_SIT)) + T(r.SER) + T(r.SUB) + T(r.COD_CONS) + Tn(r.NUM_DOC, 9) + Dt(r.DT_DOC) +
               Dt(r.DT_E_S) + M(r.VL_DOC) + M(r.VL_DESC) + M(r.VL_FORN) + M(r.VL_SERV_NT) + M(r.VL_TERC) +
               M(r.VL_DA) + M(r.VL_BC_ICMS) + M(r.VL_ICMS) + M(r.VL_BC_ICMS_ST) + M(r.VL_ICMS_ST) + T(r.COD_INF) +
               Mq(r.VL_PIS) + Mq(r.VL_COFINS) + Iq(TpLigacaoToInt(r.TP_LIGACAO)) +
               T(GrupoTensaoToStr(r.COD_GRUPO_TENSAO));
    if (ver >= vlVersao113) {
      l += T(r.CHV_DOCe) + T(r.COD_MOD == "66" ? FinalidadeEmissaoToStr(r.FIN_DOCe) : String()) +
           T(r.CHV_DOCe_REF) +
           (r.IND_OPER == tpSaidaPrestacao ? Iq(IndDestinatarioToInt(r.IND_DEST)) : Delimitador) +
           T(r.COD_MUN_DEST) + T(r.COD_CTA);
    }
    if (ver >= vlVersao115) {
      l += T(r.COD_MOD_DOC_REF) + T(r.HASH_DOC_REF) + T(r.SER_DOC_REF) + T(r.NUM_DOC_REF) + T(r.MES_DOC_REF) +
           VLFill(r.ENER_INJET, 0, 2) + VLFill(r.OUTRAS_DED, 0, 2);
    }
    Add(l);
    WriteRegistroC510(r);
    WriteRegistroC590(r);
    WriteRegistroC595(r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC500Count += lista.Count();
  lista.Clear();
}

void TBloco_C::WriteRegistroC510(TRegistroC500& pai) {
  ChecaPerfil(pai.RegistroC510.Count(), pfPerfilB,
              "O RegistroC510, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO COTEPE 09/08");
  LinhaEvento(EFD_GANCHO(OnBeforeWriteRegistroC510));
  for (const auto& r : pai.RegistroC510) {
    String l = LFill("C510") + Tn(r->NUM_ITEM, 3) + T(r->COD_ITEM) + T(r->COD_CLASS, 4) + F(r->QTD, 3) +
               T(r->UNID) + M(r->VL_ITEM) + M(r->VL_DESC) + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->VL_BC_ICMS) +
               M(r->ALIQ_ICMS) + M(r->VL_ICMS) + M(r->VL_BC_ICMS_ST) + M(r->ALIQ_ST) + M(r->VL_ICMS_ST) +
               I(r->IND_REC) + T(r->COD_PART) + M(r->VL_PIS) + M(r->VL_COFINS) + T(r->COD_CTA);
    AddEvento(l, EFD_GANCHO(OnWriteRegistroC510));
    ++c990_->QTD_LIN_C;
  }
  LinhaEvento(EFD_GANCHO(OnAfterWriteRegistroC510));
  RegistroC510Count += pai.RegistroC510.Count();
}

void TBloco_C::WriteRegistroC590(TRegistroC500& pai) {
  for (const auto& r : pai.RegistroC590) {
    Add(LFill("C590") + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->ALIQ_ICMS, 6, 2) + M(r->VL_OPR) +
        M(r->VL_BC_ICMS) + M(r->VL_ICMS) + M(r->VL_BC_ICMS_ST) + M(r->VL_ICMS_ST) + M(r->VL_RED_BC) +
        T(r->COD_OBS));
    WriteRegistroC591(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC590Count += pai.RegistroC590.Count();
}

void TBloco_C::WriteRegistroC591(TRegistroC590& pai) {
  for (const auto& r : pai.RegistroC591) Linha(LFill("C591") + M(r->VL_FCP_OP) + M(r->VL_FCP_ST));
  RegistroC591Count += pai.RegistroC591.Count();
}

void TBloco_C::WriteRegistroC595(TRegistroC500& pai) {
  for (const auto& r : pai.RegistroC595) {
    Add(LFill("C595") + T(r->COD_OBS) + T(r->TXT_COMPL));
    WriteRegistroC597(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC595Count += pai.RegistroC595.Count();
}

void TBloco_C::WriteRegistroC597(TRegistroC595& pai) {
  for (const auto& r : pai.RegistroC597)
    Linha(LFill("C597") + T(r->COD_AJ) + T(r->DESCR_COMPL_AJ) + T(r->COD_ITEM) + M(r->VL_BC_ICMS) +
          M(r->ALIQ_ICMS, 6, 2) + M(r->VL_ICMS) + M(r->VL_OUTROS));
  RegistroC597Count += pai.RegistroC597.Count();
}

// ---- C600 consolidated bills
void TBloco_C::WriteRegistroC600(TRegistroC001& pai) {
  auto& lista = pai.RegistroC600;
  ChecaPerfil(lista.Count(), pfPerfilA, "O RegistroC600, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO COTEPE 09/08");
  for (const auto& r : lista) {
    Add(LFill("C600") + T(r->COD_MOD, 2) + Tn(r->COD_MUN, 7) + T(r->SER, 4) + T(r->SUB, 3) + T(r->COD_CONS, 2) +
        M(r->QTD_CONS) + M(r->QTD_CANC) + Dt(r->DT_DOC) + M(r->VL_DOC) + M(r->VL_DESC) + M(r->CONS) +
        M(r->VL_FORN) + M(r->VL_SERV_NT) + M(r->VL_TERC) + M(r->VL_DA) + M(r->VL_BC_ICMS) + M(r->VL_ICMS) +
        M(r->VL_BC_ICMS_ST) + M(r->VL_ICMS_ST) + M(r->VL_PIS) + M(r->VL_COFINS));
    WriteRegistroC601(*r);
    WriteRegistroC610(*r);
    WriteRegistroC690(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC600Count += lista.Count();
  lista.Clear();
}

void TBloco_C::WriteRegistroC601(TRegistroC600& pai) {
  ChecaPerfil(pai.RegistroC601.Count(), pfPerfilA, "O RegistroC601, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO COTEPE 09/08");
  for (const auto& r : pai.RegistroC601) Linha(LFill("C601") + T(r->NUM_DOC_CANC));
  RegistroC601Count += pai.RegistroC601.Count();
}

void TBloco_C::WriteRegistroC610(TRegistroC600& pai) {
  ChecaPerfil(pai.RegistroC610.Count(), pfPerfilA, "O RegistroC610, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO COTEPE 09/08");
  for (const auto& r : pai.RegistroC610)
    Linha(LFill("C610") + T(r->COD_CLASS, 4) + T(r->COD_ITEM) + LFill(r->QTD, 3, 2) + T(r->UNID) + M(r->VL_ITEM) +
          M(r->VL_DESC) + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->ALIQ_ICMS, 0, 3) + M(r->VL_BC_ICMS) +
          M(r->VL_ICMS) + M(r->VL_BC_ICMS_ST) + M(r->VL_ICMS_ST) + M(r->VL_PIS) + M(r->VL_COFINS) + T(r->COD_CTA));
  RegistroC610Count += pai.RegistroC610.Count();
}

void TBloco_C::WriteRegistroC690(TRegistroC600& pai) {
  ChecaPerfil(pai.RegistroC690.Count(), pfPerfilA, "O RegistroC690, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO COTEPE 09/08");
  for (const auto& r : pai.RegistroC690)
    Linha(LFill("C690") + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->ALIQ_ICMS, 6, 2) + M(r->VL_OPR) +
          M(r->VL_BC_ICMS) + M(r->VL_ICMS) + M(r->VL_RED_BC) + M(r->VL_BC_ICMS_ST) + M(r->VL_ICMS_ST) +
          T(r->COD_OBS));
  RegistroC690Count += pai.RegistroC690.Count();
}

// ---- C700 consolidation with master file
void TBloco_C::WriteRegistroC700(TRegistroC001& pai) {
  auto& lista = pai.RegistroC700;
  for (const auto& r : lista) {
    Add(LFill("C700") + T(r->COD_MOD, 2) + T(r->SER, 4) + I(r->NRO_ORD_INI, 9) + I(r->NRO_ORD_FIN, 9) +
        Dt(r->DT_DOC_INI) + Dt(r->DT_DOC_FIN) + T(r->NOM_MEST) + T(r->CHV_COD_DIG));
    WriteRegistroC790(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC700Count += lista.Count();
  lista.Clear();
}

void TBloco_C::WriteRegistroC790(TRegistroC700& pai) {
  for (const auto& r : pai.RegistroC790) {
    Add(LFill("C790") + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->ALIQ_ICMS, 6, 2) + M(r->VL_OPR) +
        M(r->VL_BC_ICMS) + M(r->VL_ICMS) + M(r->VL_BC_ICMS_ST) + M(r->VL_ICMS_ST) + M(r->VL_RED_BC) +
        T(r->COD_OBS));
    WriteRegistroC791(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC790Count += pai.RegistroC790.Count();
}

void TBloco_C::WriteRegistroC791(TRegistroC790& pai) {
  for (const auto& r : pai.RegistroC791) Linha(LFill("C791") + T(r->UF) + M(r->VL_BC_ICMS_ST) + M(r->VL_ICMS_ST));
  RegistroC791Count += pai.RegistroC791.Count();
}

// ---- C800 electronic fiscal coupons
void TBloco_C::WriteRegistroC800(TRegistroC001& pai) {
  auto& lista = pai.RegistroC800;
  for (const auto& rp : lista) {
    auto& r = *rp;
    const String sit = CodSitToStr(r.COD_SIT);
    // Cancelled, denied or voided coupons carry no amounts.
    const bool n = String("02, 03, 04, 05").find(sit) != String::npos;
    if (n) r.VL_PIS = r.VL_COFINS = r.VL_PIS_ST = r.VL_COFINS_ST = TEfdVariant::Null();
    Add(LFill("C800") + T(r.COD_MOD, 2) + T(sit) + Tn(r.NUM_CFE, 6) + LFill(r.DT_DOC, "ddmmyyyy", n) +
        LFill(r.VL_CFE, 0, 2, n) + VLFill(r.VL_PIS, 0, 2) + VLFill(r.VL_COFINS, 0, 2) + T(r.CNPJ_CPF) +
        Tn(r.NR_SAT, 9) + T(r.CHV_CFE) + LFill(r.VL_DESC, 0, 2, n) + LFill(r.VL_MERC, 0, 2, n) +
        LFill(r.VL_OUT_DA, 0, 2, n) + LFill(r.VL_ICMS, 0, 2, n) + VLFill(r.VL_PIS_ST, 0, 2) +
        VLFill(r.VL_COFINS_ST, 0, 2));
    WriteRegistroC810(r);
    WriteRegistroC850(r);
    WriteRegistroC855(r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC800Count += lista.Count();
  lista.Clear();
}

void TBloco_C::WriteRegistroC810(TRegistroC800& pai) {
  for (const auto& r : pai.RegistroC810) {
    Add(LFill("C810") + T(r->NUM_ITEM) + T(r->COD_ITEM) + LFill(r->QTD, 0, 5) + T(r->UNID) + M(r->VL_ITEM) +
        T(r->CST_ICMS) + T(r->CFOP));
    WriteRegistroC815(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC810Count += pai.RegistroC810.Count();
}

void TBloco_C::WriteRegistroC815(TRegistroC810& pai) {
  if (!pai.RegistroC815) pai.RegistroC815 = std::make_unique<TRegistroC815>();
  Linha(LFill("C815") + CamposC815(*pai.RegistroC815));
}

void TBloco_C::WriteRegistroC850(TRegistroC800& pai) {
  for (const auto& r : pai.RegistroC850)
    Linha(LFill("C850") + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->ALIQ_ICMS, 6, 2) + M(r->VL_OPR) +
          M(r->VL_BC_ICMS) + M(r->VL_ICMS) + T(r->COD_OBS));
  RegistroC850Count += pai.RegistroC850.Count();
}

void TBloco_C::WriteRegistroC855(TRegistroC800& pai) {
  if (Versao() < vlVersao116) return;
  for (const auto& r : pai.RegistroC855) {
    Add(LFill("C855") + T(r->COD_OBS) + T(r->TXT_COMPL));
    WriteRegistroC857(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC855Count += pai.RegistroC855.Count();
}

void TBloco_C::WriteRegistroC857(TRegistroC855& pai) {
  for (const auto& r : pai.RegistroC857)
    Linha(LFill("C857") + T(r->COD_AJ) + T(r->DESCR_COMPL_AJ) + T(r->COD_ITEM) + M(r->VL_BC_ICMS) +
          M(r->ALIQ_ICMS, 6, 2) + M(r->VL_ICMS) + M(r->VL_OUTROS));
  RegistroC857Count += pai.RegistroC857.Count();
}

// ---- C860 daily summary per SAT equipment
void TBloco_C::WriteRegistroC860(TRegistroC001& pai) {
  auto& lista = pai.RegistroC860;
  for (const auto& r : lista) {
    Add(LFill("C860") + T(r->COD_MOD, 2) + T(r->NR_SAT) + Dt(r->DT_DOC) + T(r->DOC_INI) + T(r->DOC_FIN));
    WriteRegistroC870(*r);
    WriteRegistroC890(*r);
    WriteRegistroC895(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC860Count += lista.Count();
  lista.Clear();
}

void TBloco_C::WriteRegistroC870(TRegistroC860& pai) {
  for (const auto& r : pai.RegistroC870) {
    Add(LFill("C870") + T(r->COD_ITEM) + LFill(r->QTD, 0, 5) + T(r->UNID) + T(r->CST_ICMS) + T(r->CFOP));
    WriteRegistroC880(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC870Count += pai.RegistroC870.Count();
}

void TBloco_C::WriteRegistroC880(TRegistroC870& pai) {
  if (!pai.RegistroC880) pai.RegistroC880 = std::make_unique<TRegistroC880>();
  Linha(LFill("C880") + CamposC815(*pai.RegistroC880));
}

void TBloco_C::WriteRegistroC890(TRegistroC860& pai) {
  for (const auto& r : pai.RegistroC890)
    Linha(LFill("C890") + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->ALIQ_ICMS, 6, 2) + M(r->VL_OPR) +
          M(r->VL_BC_ICMS) + M(r->VL_ICMS) + T(r->COD_OBS));
  RegistroC890Count += pai.RegistroC890.Count();
}

void TBloco_C::WriteRegistroC895(TRegistroC860& pai) {
  if (Versao() < vlVersao116) return;
  for (const auto& r : pai.RegistroC895) {
    Add(LFill("C895") + T(r->COD_OBS) + T(r->TXT_COMPL));
    WriteRegistroC897(*r);
    ++c990_->QTD_LIN_C;
  }
  RegistroC895Count += pai.RegistroC895.Count();
}

void TBloco_C::WriteRegistroC897(TRegistroC895& pai) {
  for (const auto& r : pai.RegistroC897)
    Linha(LFill("C897") + T(r->COD_AJ) + T(r->DESCR_COMPL_AJ) + T(r->COD_ITEM) + M(r->VL_BC_ICMS) +
          M(r->ALIQ_ICMS, 6, 2) + M(r->VL_ICMS) + M(r->VL_OUTROS));
  RegistroC897Count += pai.RegistroC897.Count();
}

#undef EFD_GANCHO

}  // namespace apurix
