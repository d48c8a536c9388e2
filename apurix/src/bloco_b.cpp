#include "apurix/bloco_b.h"

#include "apurix/bloco_0.h"

namespace apurix {

void TBloco_B::CriaRegistros() {
  b001_ = std::make_unique<TRegistroB001>();
  b990_ = std::make_unique<TRegistroB990>();
  RegistroB020Count = RegistroB025Count = RegistroB030Count = RegistroB035Count = RegistroB350Count = 0;
  RegistroB420Count = RegistroB440Count = RegistroB460Count = RegistroB470Count = RegistroB500Count = 0;
  RegistroB510Count = 0;
}

String TBloco_B::Parcela(const char* reg, const TRegistroB025& r) const {
  return LFill(reg) + M(r.VL_CONT_P) + M(r.VL_BC_ISS_P) + M(r.ALIQ_ISS) + M(r.VL_ISS_P) + M(r.VL_ISNT_ISS_P) +
         T(r.COD_SERV);
}

void TBloco_B::WriteRegistroB001() {
  if (!b001_) return;
  auto& r = *b001_;
  if (b990_->QTD_LIN_B == 0) {
    Add(LFill("B001") + I(r.IND_MOV));
    ++b990_->QTD_LIN_B;
  }
  if (!Bloco_0 || Bloco_0->Registro0000()->UF != "DF") {
    r.IND_MOV = imSemDados;
    return;
  }
  if (r.IND_MOV != imComDados) return;
  for (const auto& d : r.RegistroB020) {
    Linha(LFill("B020") + I(d->IND_OPER) + I(d->IND_EMIT) + T(d->COD_PART) + T(d->COD_MOD) +
          T(CodSitToStr(d->COD_SIT)) + T(d->SER) + T(d->NUM_DOC) + T(d->CHV_NFE) + Dt(d->DT_DOC) +
          T(d->COD_MUN_SERV) + M(d->VL_CONT) + M(d->VL_MAT_TERC) + M(d->VL_SUB) + M(d->VL_ISNT_ISS) +
          M(d->VL_DED_BC) + M(d->VL_BC_ISS) + M(d->VL_BC_ISS_RT) + M(d->VL_ISS_RT) + M(d->VL_ISS) + T(d->COD_INF_OBS));
    for (const auto& p : d->RegistroB025) Linha(Parcela("B025", *p));
    RegistroB025Count += d->RegistroB025.Count();
  }
  RegistroB020Count += r.RegistroB020.Count();
  r.RegistroB020.Clear();
  for (const auto& d : r.RegistroB030) {
    Linha(LFill("B030") + T(d->COD_MOD) + T(d->SER) + T(d->NUM_DOC_INI) + T(d->NUM_DOC_FIN) + Dt(d->DT_DOC) +
          M(d->QTD_CANC) + Mq(d->VL_CONT) + Mq(d->VL_ISNT_ISS) + Mq(d->VL_BC_ISS) + Mq(d->VL_ISS) + T(d->COD_INF_OBS));
    for (const auto& p : d->RegistroB035) Linha(Parcela("B035", *p));
    RegistroB035Count += d->RegistroB035.Count();
  }
  RegistroB030Count += r.RegistroB030.Count();
  r.RegistroB030.Clear();
  for (const auto& d : r.RegistroB350)
    Linha(LFill("B350") + T(d->COD_CTD) + T(d->CTA_ISS) + T(d->CTA_COSIF, 8) + M(d->QTD_OCOR) + T(d->COD_SERV, 4) +
          M(d->VL_CONT) + M(d->VL_BC_ISS) + M(d->ALIQ_ISS) + M(d->VL_ISS) + T(d->COD_INF_OBS));
  RegistroB350Count += r.RegistroB350.Count();
  for (const auto& d : r.RegistroB420)
    Linha(LFill("B420") + M(d->VL_CONT) + M(d->VL_BC_ISS) + M(d->ALIQ_ISS) + M(d->VL_ISNT_ISS) + M(d->VL_ISS) +
          T(d->COD_SERV));
  RegistroB420Count += r.RegistroB420.Count();
  for (const auto& d : r.RegistroB440)
    Linha(LFill("B440") + T(IndOperToStr(d->IND_OPER)) + T(d->COD_PART) + M(d->VL_CONT_RT) + M(d->VL_BC_ISS_RT) +
          M(d->VL_ISS_RT));
  RegistroB440Count += r.RegistroB440.Count();
  for (const auto& d : r.RegistroB460)
    Linha(LFill("B460") + T(IndDeducaoToStr(d->IND_DED)) + M(d->VL_DED) + T(d->NUM_PROC) +
          T(IndProcessoToStr(d->IND_PROC)) + T(d->PROC) + T(d->COD_INF_OBS) + T(IndObrigacaoToStr(d->IND_OBR)));
  RegistroB460Count += r.RegistroB460.Count();
  for (const auto& d : r.RegistroB470)
    Linha(LFill("B470") + M(d->VL_CONT) + M(d->VL_MAT_TERC) + M(d->VL_MAT_PROP) + M(d->VL_SUB) + M(d->VL_ISNT) +
          M(d->VL_DED_BC) + M(d->VL_BC_ISS) + M(d->VL_BC_ISS_RT) + M(d->VL_ISS) + M(d->VL_ISS_RT) + M(d->VL_DED) +
          M(d->VL_ISS_REC) + M(d->VL_ISS_ST) + M(d->VL_ISS_REC_UNI));
  RegistroB470Count += r.RegistroB470.Count();
  for (const auto& d : r.RegistroB500) {
    Linha(LFill("B500") + M(d->VL_REC) + M(d->QTD_PROF) + M(d->VL_OR));
    for (const auto& p : d->RegistroB510)
      Linha(LFill("B510") + T(p->IND_PROF) + T(p->IND_ESC) + T(p->IND_SOC) + T(p->CPF) + T(p->NOME));
    RegistroB510Count += d->RegistroB510.Count();
  }
  RegistroB500Count += r.RegistroB500.Count();
}

void TBloco_B::WriteRegistroB990() {
  if (!b990_) return;
  ++b990_->QTD_LIN_B;
  Add(LFill("B990") + I(b990_->QTD_LIN_B));
}

}  // namespace apurix
