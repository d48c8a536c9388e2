#include "apurix/bloco_1.h"

#include "apurix/bloco_0.h"

namespace apurix {

namespace {
[[noreturn]] void SemPai(const char* filho, const char* pai) {
  throw vcl::Exception(String("O registro ") + filho + " deve ser filho do registro " + pai +
                       ", e não existe nenhum " + pai + " pai!");
}
template <class L>
auto* UltimoDe(const L& l, const char* filho, const char* pai) {
  if (l.Count() == 0) SemPai(filho, pai);
  return l.Last();
}
String Dois(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}
const char* TpChcToStr(TEfdConhecEmbarque v) {
  static const char* const cod[] = {"01", "02", "03", "04", "06", "07", "08", "09", "10", "11", "12",
                                    "13", "14", "16", "17", "18", "19", "20", "91", "92", "93", "99"};
  return unsigned(v) < 22 ? cod[v] : "";
}
String Apara(const String& s) {
  size_t a = 0, b = s.size();
  while (a < b && (unsigned char)s[a] <= 32) ++a;
  while (b > a && (unsigned char)s[b - 1] <= 32) --b;
  return s.substr(a, b - a);
}
}  // namespace

void TBloco_1::IniciaRegistros() {
  r1001_ = std::make_unique<TRegistro1001>();
  r1990_ = std::make_unique<TRegistro1990>();
  for (int* c : {&Registro1010Count, &Registro1100Count, &Registro1105Count, &Registro1110Count,
                 &Registro1200Count, &Registro1210Count, &Registro1250Count, &Registro1255Count,
                 &Registro1300Count, &Registro1310Count, &Registro1320Count, &Registro1350Count,
                 &Registro1360Count, &Registro1370Count, &Registro1390Count, &Registro1391Count,
                 &Registro1400Count, &Registro1500Count, &Registro1510Count, &Registro1600Count,
                 &Registro1601Count, &Registro1700Count, &Registro1710Count, &Registro1800Count,
                 &Registro1900Count, &Registro1910Count, &Registro1920Count, &Registro1921Count,
                 &Registro1922Count, &Registro1923Count, &Registro1925Count, &Registro1926Count,
                 &Registro1960Count, &Registro1970Count, &Registro1975Count, &Registro1980Count})
    *c = 0;
}

void TBloco_1::LimpaRegistros() {
  r1001_.reset();
  r1990_.reset();
  Conteudo.clear();
  IniciaRegistros();
}

int TBloco_1::Versao() const { return Bloco_0->Registro0000()->COD_VER; }

// ---- creation under the last parent
TRegistro1105* TBloco_1::Registro1105New() {
  return UltimoDe(r1001_->Registro1100, "1105", "1100")->Registro1105.New();
}
TRegistro1110* TBloco_1::Registro1110New() {
  auto& l = r1001_->Registro1100;
  if (l.Count() == 0) SemPai("1110", "1105");
  return UltimoDe(l.Last()->Registro1105, "1110", "1105")->Registro1110.New();
}
TRegistro1210* TBloco_1::Registro1210New() {
  return UltimoDe(r1001_->Registro1200, "1210", "1200")->Registro1210.New();
}
TRegistro1255* TBloco_1::Registro1255New() {
  return UltimoDe(r1001_->Registro1250, "1255", "1250")->Registro1255.New();
}
TRegistro1310* TBloco_1::Registro1310New() {
  return UltimoDe(r1001_->Registro1300, "1310", "1300")->Registro1310.New();
}
TRegistro1320* TBloco_1::Registro1320New() {
  auto& l = r1001_->Registro1300;
  if (l.Count() == 0) SemPai("1320", "1310");
  return UltimoDe(l.Last()->Registro1310, "1320", "1310")->Registro1320.New();
}
TRegistro1360* TBloco_1::Registro1360New() {
  return UltimoDe(r1001_->Registro1350, "1360", "1350")->Registro1360.New();
}
TRegistro1370* TBloco_1::Registro1370New() {
  return UltimoDe(r1001_->Registro1350, "1370", "1350")->Registro1370.New();
}
TRegistro1391* TBloco_1::Registro1391New() {
  return UltimoDe(r1001_->Registro1390, "1391", "1390")->Registro1391.New();
}
TRegistro1510* TBloco_1::Registro1510New() {
  return UltimoDe(r1001_->Registro1500, "1510", "1500")->Registro1510.New();
}
TRegistro1710* TBloco_1::Registro1710New() {
  return UltimoDe(r1001_->Registro1700, "1710", "1700")->Registro1710.New();
}
TRegistro1910* TBloco_1::Registro1910New() {
  return UltimoDe(r1001_->Registro1900, "1910", "1900")->Registro1910.New();
}
// Below 1910 a missing level is the list's index error.
TRegistro1920* TBloco_1::Registro1920New() {
  return r1001_->Registro1900.Last()->Registro1910.Last()->Registro1920.New();
}
TRegistro1920* TBloco_1::Ultimo1920() const {
  return r1001_->Registro1900.Last()->Registro1910.Last()->Registro1920.Last();
}
TRegistro1921* TBloco_1::Ultimo1921() const { return Ultimo1920()->Registro1921.Last(); }
TRegistro1921* TBloco_1::Registro1921New() { return Ultimo1920()->Registro1921.New(); }
TRegistro1922* TBloco_1::Registro1922New() { return Ultimo1921()->Registro1922.New(); }
TRegistro1923* TBloco_1::Registro1923New() { return Ultimo1921()->Registro1923.New(); }
TRegistro1925* TBloco_1::Registro1925New() { return Ultimo1920()->Registro1925.New(); }
TRegistro1926* TBloco_1::Registro1926New() { return Ultimo1920()->Registro1926.New(); }
TRegistro1975* TBloco_1::Registro1975New() {
  return UltimoDe(r1001_->Registro1970, "1975", "1970")->Registro1975.New();
}

// ---- writers
void TBloco_1::WriteRegistro1001() {
  Add(LFill("1001") + I(r1001_->IND_MOV));
  if (r1001_->IND_MOV == imComDados) {
    WriteRegistro1010();
    WriteRegistro1100();
    WriteRegistro1200();
    WriteRegistro1250();
    WriteRegistro1300();
    WriteRegistro1350();
    WriteRegistro1390();
    WriteRegistro1400();
    WriteRegistro1500();
    WriteRegistro1600();
    WriteRegistro1601();
    WriteRegistro1700();
    WriteRegistro1800();
    WriteRegistro1900();
    if (Versao() >= vlVersao112 && Bloco_0->Registro0000()->UF == "PE") {
      WriteRegistro1960();
      WriteRegistro1970();
      WriteRegistro1980();
    }
  }
  ++r1990_->QTD_LIN_1;
}

void TBloco_1::WriteRegistro1990() {
  ++r1990_->QTD_LIN_1;
  Add(LFill("1990") + I(r1990_->QTD_LIN_1));
}

void TBloco_1::WriteRegistro1010() {
  const int v = Versao();
  for (const auto& r : r1001_->Registro1010) {
    String l = LFill("1010") + T(r->IND_EXP) + T(r->IND_CCRF) + T(r->IND_COMB) + T(r->IND_USINA) + T(r->IND_VA) +
               T(r->IND_EE) + T(r->IND_CART) + T(r->IND_FORM) + T(r->IND_AER);
    if (v >= vlVersao112) l += T(r->IND_GIAF1) + T(r->IND_GIAF3) + T(r->IND_GIAF4);
    if (v >= vlVersao113) l += T(r->IND_REST_RESSARC_COMPL_ICMS);
    Linha(l);
  }
  Registro1010Count += r1001_->Registro1010.Count();
}

void TBloco_1::WriteRegistro1100() {
  for (const auto& r : r1001_->Registro1100) {
    Linha(LFill("1100") + I(r->IND_DOC) + T(r->NRO_DE) + Dt(r->DT_DE) + I(r->NAT_EXP) + T(r->NRO_RE) +
          Dt(r->DT_RE) + T(r->CHC_EMB) + Dt(r->DT_CHC) + Dt(r->DT_AVB) + T(TpChcToStr(r->TP_CHC)) + T(r->PAIS));
    for (const auto& d : r->Registro1105) {
      Linha(LFill("1105") + T(d->COD_MOD) + T(d->SERIE) + T(d->NUM_DOC) + T(d->CHV_NFE) + Dt(d->DT_DOC) +
            T(d->COD_ITEM));
      for (const auto& c : d->Registro1110)
        Linha(LFill("1110") + T(c->COD_PART) + T(c->COD_MOD) + T(c->SER) + T(c->NUM_DOC) + Dt(c->DT_DOC) +
              T(c->CHV_NFE) + T(c->NR_MEMO) + F(c->QTD, 3) + T(c->UNID));
      Registro1110Count += d->Registro1110.Count();
    }
    Registro1105Count += r->Registro1105.Count();
  }
  Registro1100Count += r1001_->Registro1100.Count();
}

void TBloco_1::WriteRegistro1200() {
  for (const auto& r : r1001_->Registro1200) {
    Linha(LFill("1200") + T(r->COD_AJ_APUR) + M(r->SLD_CRED) + M(r->CRED_APR) + M(r->CRED_RECEB) +
          M(r->CRED_UTIL) + M(r->SLD_CRED_FIM));
    for (const auto& u : r->Registro1210)
      Linha(LFill("1210") + T(u->TIPO_UTIL) + T(u->NR_DOC) + M(u->VL_CRED_UTIL) + T(u->CHV_DOCe));
    Registro1210Count += r->Registro1210.Count();
  }
  Registro1200Count += r1001_->Registro1200.Count();
}

void TBloco_1::WriteRegistro1250() {
  for (const auto& r : r1001_->Registro1250) {
    Linha(LFill("1250") + M(r->VL_CREDITO_ICMS_OP) + M(r->VL_ICMS_ST_REST) + M(r->VL_FCP_ST_REST) +
          M(r->VL_ICMS_ST_COMPL) + M(r->VL_FCP_ST_COMPL));
    for (const auto& m : r->Registro1255)
      Linha(LFill("1255") + T(m->COD_MOT_REST_COMPL) + M(m->VL_CREDITO_ICMS_OP_MOT) + M(m->VL_ICMS_ST_REST_MOT) +
            M(m->VL_FCP_ST_REST_MOT) + M(m->VL_ICMS_ST_COMPL_MOT) + M(m->VL_FCP_ST_COMPL_MOT));
    Registro1255Count += r->Registro1255.Count();
  }
  Registro1250Count += r1001_->Registro1250.Count();
}

void TBloco_1::WriteRegistro1300() {
  for (const auto& r : r1001_->Registro1300) {
    Linha(LFill("1300") + T(r->COD_ITEM) + Dt(r->DT_FECH) + F(r->ESTQ_ABERT, 3) + F(r->VOL_ENTR, 3) +
          F(r->VOL_DISP, 3) + F(r->VOL_SAIDAS, 3) + F(r->ESTQ_ESCR, 3) + F(r->VAL_AJ_PERDA, 3) +
          F(r->VAL_AJ_GANHO, 3) + F(r->FECH_FISICO, 3));
    for (const auto& t : r->Registro1310) {
      Linha(LFill("1310") + T(t->NUM_TANQUE) + F(t->ESTQ_ABERT, 3) + F(t->VOL_ENTR, 3) + F(t->VOL_DISP, 3) +
            F(t->VOL_SAIDAS, 3) + F(t->ESTQ_ESCR, 3) + F(t->VAL_AJ_PERDA, 3) + F(t->VAL_AJ_GANHO, 3) +
            F(t->FECH_FISICO, 3));
      for (const auto& b : t->Registro1320)
        Linha(LFill("1320") + T(b->NUM_BICO) + T(b->NR_INTERV) + T(b->MOT_INTERV) + T(b->NOM_INTERV) +
              T(b->CNPJ_INTERV) + T(b->CPF_INTERV) + F(b->VAL_FECHA, 3) + F(b->VAL_ABERT, 3) +
              F(b->VOL_AFERI, 3) + F(b->VOL_VENDAS, 3));
      Registro1320Count += t->Registro1320.Count();
    }
    Registro1310Count += r->Registro1310.Count();
  }
  Registro1300Count += r1001_->Registro1300.Count();
}

void TBloco_1::WriteRegistro1350() {
  for (const auto& r : r1001_->Registro1350) {
    Linha(LFill("1350") + T(r->SERIE) + T(r->FABRICANTE) + T(r->MODELO) + I(r->TIPO_MEDICAO));
    for (const auto& s : r->Registro1360) Linha(LFill("1360") + T(s->NUM_LACRE) + Dt(s->DT_APLICACAO));
    Registro1360Count += r->Registro1360.Count();
    for (const auto& b : r->Registro1370)
      Linha(LFill("1370") + T(b->NUM_BICO) + T(b->COD_ITEM) + T(b->NUM_TANQUE));
    Registro1370Count += r->Registro1370.Count();
  }
  Registro1350Count += r1001_->Registro1350.Count();
}

void TBloco_1::WriteRegistro1390() {
  const bool residuo = Versao() >= vlVersao113;
  for (const auto& r : r1001_->Registro1390) {
    Linha(LFill("1390") + T(r->COD_PROD));
    for (const auto& d : r->Registro1391) {
      String l = LFill("1391") + Dt(d->DT_REGISTRO) + M(d->QTD_MOID) + M(d->ESTQ_INI) + M(d->QTD_PRODUZ) +
                 M(d->ENT_ANID_HID) + M(d->OUTR_ENTR) + M(d->PERDA) + M(d->CONS) + M(d->SAI_ANI_HID) +
                 M(d->SAIDAS) + M(d->ESTQ_FIN) + M(d->ESTQ_INI_MEL) + M(d->PROD_DIA_MEL) + M(d->UTIL_MEL) +
                 M(d->PROD_ALC_MEL) + T(d->OBS);
      if (residuo) l += T(d->COD_ITEM) + I(d->TP_RESIDUO) + LFill(double(d->QTD_RESIDUO), 0);
      Linha(l);
    }
    Registro1391Count += r->Registro1391.Count();
  }
  Registro1390Count += r1001_->Registro1390.Count();
}

void TBloco_1::WriteRegistro1400() {
  for (const auto& r : r1001_->Registro1400) Linha(LFill("1400") + T(r->COD_ITEM) + T(r->MUN) + M(r->VALOR));
  Registro1400Count += r1001_->Registro1400.Count();
}

void TBloco_1::WriteRegistro1500() {
  for (const auto& r : r1001_->Registro1500) {
    const int ligacao = r->TP_LIGACAO == tlNenhum ? 1 : int(r->TP_LIGACAO);
    Linha(LFill("1500") + T(r->IND_OPER) + T(r->IND_EMIT) + T(r->COD_PART) + T(r->COD_MOD) +
          T(CodSitToStr(r->COD_SIT)) + T(r->SER) + T(r->SUB) + T(Dois(int(r->COD_CONS) + 1)) + T(r->NUM_DOC) +
          Dt(r->DT_DOC) + Dt(r->DT_E_S) + M(r->VL_DOC) + M(r->VL_DESC) + M(r->VL_FORN) + M(r->VL_SERV_NT) +
          M(r->VL_TERC) + M(r->VL_DA) + M(r->VL_BC_ICMS) + M(r->VL_ICMS) + M(r->VL_BC_ICMS_ST) + M(r->VL_ICMS_ST) +
          T(r->COD_INF) + M(r->VL_PIS) + M(r->VL_COFINS) + I(ligacao) + T(GrupoTensaoToStr(r->COD_GRUPO_TENSAO)));
    for (const auto& i : r->Registro1510)
      Linha(LFill("1510") + T(i->NUM_ITEM) + T(i->COD_ITEM) + T(i->COD_CLASS) + F(i->QTD, 3) + T(i->UNID) +
            M(i->VL_ITEM) + M(i->VL_DESC) + T(i->CST_ICMS, 3) + T(i->CFOP, 4) + M(i->VL_BC_ICMS) +
            M(i->ALIQ_ICMS) + M(i->VL_ICMS) + M(i->VL_BC_ICMS_ST) + M(i->ALIQ_ST) + M(i->VL_ICMS_ST) +
            I(i->IND_REC) + T(i->COD_PART) + M(i->VL_PIS) + M(i->VL_COFINS) + T(i->COD_CTA));
    Registro1510Count += r->Registro1510.Count();
  }
  Registro1500Count += r1001_->Registro1500.Count();
}

void TBloco_1::WriteRegistro1600() {
  for (const auto& r : r1001_->Registro1600)
    Linha(LFill("1600") + T(r->COD_PART) + M(r->TOT_CREDITO) + M(r->TOT_DEBITO));
  Registro1600Count += r1001_->Registro1600.Count();
}

void TBloco_1::WriteRegistro1601() {
  for (const auto& r : r1001_->Registro1601)
    Linha(LFill("1601") + T(r->COD_PART_IP) + T(r->COD_PART_IT) + M(r->TOT_VS) + M(r->TOT_ISS) + M(r->TOT_OUTROS));
  Registro1601Count += r1001_->Registro1601.Count();
}

void TBloco_1::WriteRegistro1700() {
  auto numero = [this](const String& v, const char* msg) { Check(EhSomenteDigitos(Apara(v)), msg, {v}); };
  for (const auto& r : r1001_->Registro1700) {
    numero(r->NUM_DOC_INI, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Inicial");
    numero(r->NUM_DOC_FIN, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Final");
    numero(r->NUM_AUT, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Número Autorização");
    Linha(LFill("1700") + T(Dois(r->COD_DISP)) + T(r->COD_MOD, 2) + T(r->SER, 4) + T(r->SUB, 3) +
          T(r->NUM_DOC_INI, 12) + T(r->NUM_DOC_FIN, 12) + T(r->NUM_AUT, 60));
    for (const auto& c : r->Registro1710) {
      numero(c->NUM_DOC_INI, "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Inicial");
      numero(c->NUM_DOC_FIN, "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Final");
      Linha(LFill("1710") + T(c->NUM_DOC_INI, 12) + T(c->NUM_DOC_FIN, 12));
    }
    Registro1710Count += r->Registro1710.Count();
  }
  Registro1700Count += r1001_->Registro1700.Count();
}

void TBloco_1::WriteRegistro1800() {
  for (const auto& r : r1001_->Registro1800)
    Linha(LFill("1800") + Mq(r->VL_CARGA) + Mq(r->VL_PASS) + Mq(r->VL_FAT) + Mq(r->IND_RAT, 6) +
          Mq(r->VL_ICMS_ANT) + Mq(r->VL_BC_ICMS) + Mq(r->VL_ICMS_APUR) + Mq(r->VL_BC_ICMS_APUR) + Mq(r->VL_DIF));
  Registro1800Count += r1001_->Registro1800.Count();
}

void TBloco_1::WriteRegistro1900() {
  for (const auto& r : r1001_->Registro1900) {
    Linha(LFill("1900") + T(r->IND_APUR_ICMS, 1) + T(r->DESCR_COMPL_OUT_APUR));
    for (const auto& p : r->Registro1910) {
      Linha(LFill("1910") + Dt(p->DT_INI) + Dt(p->DT_FIN));
      for (const auto& a : p->Registro1920) {
        Linha(LFill("1920") + M(a->VL_TOT_TRANSF_DEBITOS_OA) + M(a->VL_TOT_AJ_DEBITOS_OA) +
              M(a->VL_ESTORNOS_CRED_OA) + M(a->VL_TOT_TRANSF_CREDITOS_OA) + M(a->VL_TOT_AJ_CREDITOS_OA) +
              M(a->VL_ESTORNOS_DEB_OA) + M(a->VL_SLD_CREDOR_ANT_OA) + M(a->VL_SLD_APURADO_OA) + M(a->VL_TOT_DED) +
              M(a->VL_ICMS_RECOLHER_OA) + M(a->VL_SLD_CREDOR_TRANSP_OA) + M(a->DEB_ESP_OA));
        for (const auto& j : a->Registro1921) {
          Linha(LFill("1921") + T(j->COD_AJ_APUR) + T(j->DESCR_COMPL_AJ) + M(j->VL_AJ_APUR));
          for (const auto& x : j->Registro1922)
            Linha(LFill("1922") + T(x->NUM_DA) + T(x->NUM_PROC) + T(x->IND_PROC) + T(x->PROC) + T(x->TXT_COMPL));
          Registro1922Count += j->Registro1922.Count();
          for (const auto& d : j->Registro1923)
            Linha(LFill("1923") + T(d->COD_PART) + T(d->COD_MOD) + T(d->SER) + T(d->SUB) + T(d->NUM_DOC) +
                  Dt(d->DT_DOC) + T(d->COD_ITEM) + M(d->VL_AJ_ITEM) + T(d->CHV_DOCe));
          Registro1923Count += j->Registro1923.Count();
        }
        Registro1921Count += a->Registro1921.Count();
        for (const auto& i : a->Registro1925)
          Linha(LFill("1925") + T(i->COD_INF_ADIC) + M(i->VL_INF_ADIC) + T(i->DESCR_COMPL_AJ));
        Registro1925Count += a->Registro1925.Count();
        for (const auto& o : a->Registro1926)
          Linha(LFill("1926") + T(o->COD_OR) + M(o->VL_OR) + Dt(o->DT_VCTO) + T(o->COD_REC) + T(o->NUM_PROC) +
                T(o->IND_PROC) + T(o->PROC) + T(o->TXT_COMPL) + T(o->MES_REF));
        Registro1926Count += a->Registro1926.Count();
      }
      Registro1920Count += p->Registro1920.Count();
    }
    Registro1910Count += r->Registro1910.Count();
  }
  Registro1900Count += r1001_->Registro1900.Count();
}

void TBloco_1::WriteRegistro1960() {
  for (const auto& r : r1001_->Registro1960)
    Linha(LFill("1960") + T(r->IND_AP) + M(r->G1_01) + M(r->G1_02) + M(r->G1_03) + M(r->G1_04) + M(r->G1_05) +
          M(r->G1_06) + M(r->G1_07) + M(r->G1_08) + M(r->G1_09) + M(r->G1_10) + M(r->G1_11));
  Registro1960Count += r1001_->Registro1960.Count();
}

void TBloco_1::WriteRegistro1970() {
  for (const auto& r : r1001_->Registro1970) {
    Linha(LFill("1970") + T(r->IND_AP) + M(r->G3_01) + M(r->G3_02) + M(r->G3_03) + M(r->G3_04) + M(r->G3_05) +
          M(r->G3_06) + M(r->G3_07) + M(r->G3_T) + M(r->G3_08) + M(r->G3_09));
    for (const auto& a : r->Registro1975)
      Linha(LFill("1975") + M(a->ALIQ_IMP_BASE) + M(a->G3_10) + M(a->G3_11) + M(a->G3_12));
    Registro1975Count += r->Registro1975.Count();
  }
  Registro1970Count += r1001_->Registro1970.Count();
}

void TBloco_1::WriteRegistro1980() {
  for (const auto& r : r1001_->Registro1980)
    Linha(LFill("1980") + T(r->IND_AP) + M(r->G4_01) + M(r->G4_02) + M(r->G4_03) + M(r->G4_04) + M(r->G4_05) +
          M(r->G4_06) + M(r->G4_07) + M(r->G4_08) + M(r->G4_09) + M(r->G4_10) + M(r->G4_11) + M(r->G4_12));
  Registro1980Count += r1001_->Registro1980.Count();
}

}  // namespace apurix
