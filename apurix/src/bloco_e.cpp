#include "apurix/bloco_e.h"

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
// Process origin: numeric code (E112, E230, E312) and text code (E116, E250, E316).
String OrigemNumerica(TEfdOrigemProcesso v) {
  static const char* const cod[] = {"0", "1", "2", "3", "9", "9"};
  return unsigned(v) < 6 ? cod[v] : "9";
}
String OrigemTexto(TEfdOrigemProcesso v) {
  static const char* const cod[] = {"0", "1", "2", "3", "9", ""};
  return unsigned(v) < 6 ? cod[v] : "";
}
String OrigemDoctoToStr(TEfdOrigemDocto v) {
  static const char* const cod[] = {"0", "1", "2", "3", "9"};
  return unsigned(v) < 5 ? cod[v] : "";
}
}  // namespace

void TBloco_E::IniciaRegistros() {
  e001_ = std::make_unique<TRegistroE001>();
  e990_ = std::make_unique<TRegistroE990>();
  for (int* c : {&RegistroE100Count, &RegistroE110Count, &RegistroE111Count, &RegistroE112Count, &RegistroE113Count,
                 &RegistroE115Count, &RegistroE116Count, &RegistroE200Count, &RegistroE210Count, &RegistroE220Count,
                 &RegistroE230Count, &RegistroE240Count, &RegistroE250Count, &RegistroE300Count, &RegistroE310Count,
                 &RegistroE311Count, &RegistroE312Count, &RegistroE313Count, &RegistroE316Count, &RegistroE500Count,
                 &RegistroE510Count, &RegistroE520Count, &RegistroE530Count, &RegistroE531Count})
    *c = 0;
}

void TBloco_E::LimpaRegistros() {
  e001_.reset();
  e990_.reset();
  Conteudo.clear();
  IniciaRegistros();
}

int TBloco_E::Versao() const { return Bloco_0->Registro0000()->COD_VER; }

// ---- creation: only the level just above is checked; a higher empty level is the list's index error
TRegistroE110* TBloco_E::RegistroE110New() { return e001_->RegistroE100.Last()->RegistroE110(); }
TRegistroE111* TBloco_E::RegistroE111New() {
  if (e001_->RegistroE100.Count() == 0) SemPai("E111", "E110");
  return e001_->RegistroE100.Last()->RegistroE110()->RegistroE111.New();
}
TRegistroE112* TBloco_E::RegistroE112New() {
  auto* e111 = UltimoDe(e001_->RegistroE100.Last()->RegistroE110()->RegistroE111, "E112", "E111");
  return e111->RegistroE112.New(e111);
}
TRegistroE113* TBloco_E::RegistroE113New() {
  auto* e111 = UltimoDe(e001_->RegistroE100.Last()->RegistroE110()->RegistroE111, "E113", "E111");
  return e111->RegistroE113.New(e111);
}
TRegistroE115* TBloco_E::RegistroE115New() {
  if (e001_->RegistroE100.Count() == 0) SemPai("E115", "E110");
  auto* e110 = e001_->RegistroE100.Last()->RegistroE110();
  return e110->RegistroE115.New(e110);
}
TRegistroE116* TBloco_E::RegistroE116New() {
  if (e001_->RegistroE100.Count() == 0) SemPai("E116", "E110");
  auto* e110 = e001_->RegistroE100.Last()->RegistroE110();
  return e110->RegistroE116.New(e110);
}
TRegistroE210* TBloco_E::RegistroE210New() {
  return UltimoDe(e001_->RegistroE200, "E210", "E200")->RegistroE210.New();
}
TRegistroE220* TBloco_E::RegistroE220New() {
  return UltimoDe(e001_->RegistroE200.Last()->RegistroE210, "E220", "E210")->RegistroE220.New();
}
TRegistroE230* TBloco_E::RegistroE230New() {
  auto* e220 = UltimoDe(e001_->RegistroE200.Last()->RegistroE210.Last()->RegistroE220, "E230", "E220");
  return e220->RegistroE230.New(e220);
}
TRegistroE240* TBloco_E::RegistroE240New() {
  auto* e220 = UltimoDe(e001_->RegistroE200.Last()->RegistroE210.Last()->RegistroE220, "E240", "E220");
  return e220->RegistroE240.New(e220);
}
TRegistroE250* TBloco_E::RegistroE250New() {
  auto* e210 = UltimoDe(e001_->RegistroE200.Last()->RegistroE210, "E250", "E210");
  return e210->RegistroE250.New(e210);
}
TRegistroE310* TBloco_E::RegistroE310New() {
  return UltimoDe(e001_->RegistroE300, "E310", "E300")->RegistroE310.New();
}
TRegistroE311* TBloco_E::RegistroE311New() {
  return UltimoDe(e001_->RegistroE300.Last()->RegistroE310, "E311", "E310")->RegistroE311.New();
}
TRegistroE312* TBloco_E::RegistroE312New() {
  auto* e311 = UltimoDe(e001_->RegistroE300.Last()->RegistroE310.Last()->RegistroE311, "E312", "E311");
  return e311->RegistroE312.New(e311);
}
TRegistroE313* TBloco_E::RegistroE313New() {
  auto* e311 = UltimoDe(e001_->RegistroE300.Last()->RegistroE310.Last()->RegistroE311, "E313", "E311");
  return e311->RegistroE313.New(e311);
}
TRegistroE316* TBloco_E::RegistroE316New() {
  auto* e310 = UltimoDe(e001_->RegistroE300.Last()->RegistroE310, "E316", "E310");
  return e310->RegistroE316.New(e310);
}
TRegistroE510* TBloco_E::RegistroE510New() {
  auto* e500 = UltimoDe(e001_->RegistroE500, "E510", "E500");
  return e500->RegistroE510.New(e500);
}
TRegistroE520* TBloco_E::RegistroE520New() {
  return UltimoDe(e001_->RegistroE500, "E520", "E500")->RegistroE520.New();
}
TRegistroE530* TBloco_E::RegistroE530New() {
  return UltimoDe(e001_->RegistroE500.Last()->RegistroE520, "E530", "E520")->RegistroE530.New();
}
TRegistroE531* TBloco_E::RegistroE531New() {
  auto* e530 = UltimoDe(e001_->RegistroE500.Last()->RegistroE520.Last()->RegistroE530, "E531", "E530");
  return e530->RegistroE531.New(e530);
}

// ---- writers
void TBloco_E::WriteRegistroE001() {
  Add(LFill("E001") + I(e001_->IND_MOV));
  if (e001_->IND_MOV == imComDados) {
    WriteRegistroE100(*e001_);
    WriteRegistroE200(*e001_);
    if (Versao() >= vlVersao109) WriteRegistroE300(*e001_);
    WriteRegistroE500(*e001_);
  }
  ++e990_->QTD_LIN_E;
}

void TBloco_E::WriteRegistroE990() {
  if (!e990_) return;
  LinhaEvento(OnBeforeWriteRegistroE990);
  ++e990_->QTD_LIN_E;
  String l = LFill("E990") + I(e990_->QTD_LIN_E);
  AddEvento(l, OnWriteRegistroE990);
  LinhaEvento(OnAfterWriteRegistroE990);
}

void TBloco_E::WriteRegistroE100(TRegistroE001& pai) {
  for (const auto& r : pai.RegistroE100) {
    Linha(LFill("E100") + Dt(r->DT_INI) + Dt(r->DT_FIN));
    WriteRegistroE110(*r);
  }
  RegistroE100Count += pai.RegistroE100.Count();
}

void TBloco_E::WriteRegistroE110(TRegistroE100& pai) {
  auto& r = *pai.RegistroE110();
  Linha(LFill("E110") + M(r.VL_TOT_DEBITOS) + M(r.VL_AJ_DEBITOS) + M(r.VL_TOT_AJ_DEBITOS) + M(r.VL_ESTORNOS_CRED) +
        M(r.VL_TOT_CREDITOS) + M(r.VL_AJ_CREDITOS) + M(r.VL_TOT_AJ_CREDITOS) + M(r.VL_ESTORNOS_DEB) +
        M(r.VL_SLD_CREDOR_ANT) + M(r.VL_SLD_APURADO) + M(r.VL_TOT_DED) + M(r.VL_ICMS_RECOLHER) +
        M(r.VL_SLD_CREDOR_TRANSPORTAR) + M(r.DEB_ESP));
  WriteRegistroE111(r);
  WriteRegistroE115(r);
  WriteRegistroE116(r);
  ++RegistroE110Count;
}

void TBloco_E::WriteRegistroE111(TRegistroE110& pai) {
  for (const auto& r : pai.RegistroE111) {
    Linha(LFill("E111") + T(r->COD_AJ_APUR) + T(r->DESCR_COMPL_AJ) + M(r->VL_AJ_APUR));
    WriteRegistroE112(*r);
    WriteRegistroE113(*r);
  }
  RegistroE111Count += pai.RegistroE111.Count();
}

void TBloco_E::WriteRegistroE112(TRegistroE111& pai) {
  for (const auto& r : pai.RegistroE112)
    Linha(LFill("E112") + T(r->NUM_DA) + T(r->NUM_PROC) + T(OrigemNumerica(r->IND_PROC)) + T(r->PROC) +
          T(r->TXT_COMPL));
  RegistroE112Count += pai.RegistroE112.Count();
}

void TBloco_E::WriteRegistroE113(TRegistroE111& pai) {
  const bool v102 = Versao() == vlVersao102;
  const bool chave = DT_INI >= EfdEncodeDate(2017, 1, 1);
  for (const auto& r : pai.RegistroE113) {
    String l = LFill("E113") + T(r->COD_PART) + T(r->COD_MOD) + T(r->SER) + T(r->SUB) + T(r->NUM_DOC) +
               Dt(r->DT_DOC);
    if (v102) l += T(r->CHV_NFE) + T(r->COD_ITEM) + M(r->VL_AJ_ITEM);
    else {
      l += T(r->COD_ITEM) + M(r->VL_AJ_ITEM);
      if (chave) l += T(r->CHV_NFE);
    }
    Linha(l);
  }
  RegistroE113Count += pai.RegistroE113.Count();
}

void TBloco_E::WriteRegistroE115(TRegistroE110& pai) {
  for (const auto& r : pai.RegistroE115)
    Linha(LFill("E115") + T(r->COD_INF_ADIC) + M(r->VL_INF_ADIC) + T(r->DESCR_COMPL_AJ));
  RegistroE115Count += pai.RegistroE115.Count();
}

// Version 001 has no E116 form of its own: it gets the 003 form (no MES_REF). Version 002 has none.
void TBloco_E::WriteRegistroE116(TRegistroE110& pai) {
  const int v = Versao();
  if (v == vlVersao101) return;
  for (const auto& r : pai.RegistroE116) {
    String l = LFill("E116") + T(r->COD_OR) + M(r->VL_OR) + Dt(r->DT_VCTO) + T(r->COD_REC) + T(r->NUM_PROC) +
               T(OrigemTexto(r->IND_PROC)) + T(r->PROC) + T(r->TXT_COMPL);
    if (v >= vlVersao103) l += T(r->MES_REF);
    Linha(l);
  }
  RegistroE116Count += pai.RegistroE116.Count();
}

void TBloco_E::WriteRegistroE200(TRegistroE001& pai) {
  for (const auto& r : pai.RegistroE200) {
    Linha(LFill("E200") + T(r->UF) + Dt(r->DT_INI) + Dt(r->DT_FIN));
    WriteRegistroE210(*r);
  }
  RegistroE200Count += pai.RegistroE200.Count();
}

void TBloco_E::WriteRegistroE210(TRegistroE200& pai) {
  for (const auto& r : pai.RegistroE210) {
    Linha(LFill("E210") + I(r->IND_MOV_ST) + M(r->VL_SLD_CRED_ANT_ST) + M(r->VL_DEVOL_ST) + M(r->VL_RESSARC_ST) +
          M(r->VL_OUT_CRED_ST) + M(r->VL_AJ_CREDITOS_ST) + M(r->VL_RETENCAO_ST) + M(r->VL_OUT_DEB_ST) +
          M(r->VL_AJ_DEBITOS_ST) + M(r->VL_SLD_DEV_ANT_ST) + M(r->VL_DEDUCOES_ST) + M(r->VL_ICMS_RECOL_ST) +
          M(r->VL_SLD_CRED_ST_TRANSPORTAR) + M(r->DEB_ESP_ST));
    WriteRegistroE220(*r);
    WriteRegistroE250(*r);
  }
  RegistroE210Count += pai.RegistroE210.Count();
}

void TBloco_E::WriteRegistroE220(TRegistroE210& pai) {
  for (const auto& r : pai.RegistroE220) {
    Linha(LFill("E220") + T(r->COD_AJ_APUR) + T(r->DESCR_COMPL_AJ) + M(r->VL_AJ_APUR));
    WriteRegistroE230(*r);
    WriteRegistroE240(*r);
  }
  RegistroE220Count += pai.RegistroE220.Count();
}

void TBloco_E::WriteRegistroE230(TRegistroE220& pai) {
  for (const auto& r : pai.RegistroE230)
    Linha(LFill("E230") + T(r->NUM_DA) + T(r->NUM_PROC) + T(OrigemNumerica(r->IND_PROC)) + T(r->PROC) +
          T(r->TXT_COMPL));
  RegistroE230Count += pai.RegistroE230.Count();
}

void TBloco_E::WriteRegistroE240(TRegistroE220& pai) {
  const bool chave = Versao() >= vlVersao104;
  for (const auto& r : pai.RegistroE240) {
    String l = LFill("E240") + T(r->COD_PART) + T(r->COD_MOD) + T(r->SER) + T(r->SUB) + T(r->NUM_DOC) +
               Dt(r->DT_DOC) + T(r->COD_ITEM) + M(r->VL_AJ_ITEM);
    if (chave) l += T(r->CHV_NFE);
    Linha(l);
  }
  RegistroE240Count += pai.RegistroE240.Count();
}

// Versions 001 and 002 have no E250 form of their own: they get the 003 form (no MES_REF).
void TBloco_E::WriteRegistroE250(TRegistroE210& pai) {
  const bool mes = Versao() >= vlVersao103;
  for (const auto& r : pai.RegistroE250) {
    String l = LFill("E250") + T(r->COD_OR) + M(r->VL_OR) + Dt(r->DT_VCTO) + T(r->COD_REC) + T(r->NUM_PROC) +
               T(OrigemTexto(r->IND_PROC)) + T(r->PROC) + T(r->TXT_COMPL);
    if (mes) l += T(r->MES_REF);
    Linha(l);
  }
  RegistroE250Count += pai.RegistroE250.Count();
}

void TBloco_E::WriteRegistroE300(TRegistroE001& pai) {
  for (const auto& r : pai.RegistroE300) {
    Linha(LFill("E300") + T(r->UF) + Dt(r->DT_INI) + Dt(r->DT_FIN));
    WriteRegistroE310(*r);
  }
  RegistroE300Count += pai.RegistroE300.Count();
}

void TBloco_E::WriteRegistroE310(TRegistroE300& pai) {
  const bool antigo = DT_FIN <= EfdEncodeDate(2016, 12, 31);
  for (const auto& r : pai.RegistroE310) {
    String l = LFill("E310") + I(r->IND_MOV_DIFAL) + M(r->VL_SLD_CRED_ANT_DIF) + M(r->VL_TOT_DEBITOS_DIFAL) +
               M(r->VL_OUT_DEB_DIFAL);
    if (antigo)
      l += M(r->VL_TOT_DEB_FCP) + M(r->VL_TOT_CREDITOS_DIFAL) + M(r->VL_TOT_CRED_FCP) + M(r->VL_OUT_CRED_DIFAL) +
           M(r->VL_SLD_DEV_ANT_DIFAL) + M(r->VL_DEDUCOES_DIFAL) + M(r->VL_RECOL) + M(r->VL_SLD_CRED_TRANSPORTAR) +
           M(r->DEB_ESP_DIFAL);
    else
      l += M(r->VL_TOT_CREDITOS_DIFAL) + M(r->VL_OUT_CRED_DIFAL) + M(r->VL_SLD_DEV_ANT_DIFAL) +
           M(r->VL_DEDUCOES_DIFAL) + M(r->VL_RECOL_DIFAL) + M(r->VL_SLD_CRED_TRANSPORTAR_DIFAL) +
           M(r->DEB_ESP_DIFAL) + M(r->VL_SLD_CRED_ANT_FCP) + M(r->VL_TOT_DEB_FCP) + M(r->VL_OUT_DEB_FCP) +
           M(r->VL_TOT_CRED_FCP) + M(r->VL_OUT_CRED_FCP) + M(r->VL_SLD_DEV_ANT_FCP) + M(r->VL_DEDUCOES_FCP) +
           M(r->VL_RECOL_FCP) + M(r->VL_SLD_CRED_TRANSPORTAR_FCP) + M(r->DEB_ESP_FCP);
    Linha(l);
    WriteRegistroE311(*r);
    WriteRegistroE316(*r);
  }
  RegistroE310Count += pai.RegistroE310.Count();
}

void TBloco_E::WriteRegistroE311(TRegistroE310& pai) {
  for (const auto& r : pai.RegistroE311) {
    Linha(LFill("E311") + T(r->COD_AJ_APUR) + T(r->DESCR_COMPL_AJ) + M(r->VL_AJ_APUR));
    WriteRegistroE312(*r);
    WriteRegistroE313(*r);
  }
  RegistroE311Count += pai.RegistroE311.Count();
}

void TBloco_E::WriteRegistroE312(TRegistroE311& pai) {
  for (const auto& r : pai.RegistroE312)
    Linha(LFill("E312") + T(r->NUM_DA) + T(r->NUM_PROC) + T(OrigemNumerica(r->IND_PROC)) + T(r->PROC) +
          T(r->TXT_COMPL));
  RegistroE312Count += pai.RegistroE312.Count();
}

void TBloco_E::WriteRegistroE313(TRegistroE311& pai) {
  for (const auto& r : pai.RegistroE313)
    Linha(LFill("E313") + T(r->COD_PART) + T(r->COD_MOD) + T(r->SER) + T(r->SUB) + T(r->NUM_DOC) + T(r->CHV_DOCe) +
          Dt(r->DT_DOC) + T(r->COD_ITEM) + M(r->VL_AJ_ITEM));
  RegistroE313Count += pai.RegistroE313.Count();
}

void TBloco_E::WriteRegistroE316(TRegistroE310& pai) {
  for (const auto& r : pai.RegistroE316)
    Linha(LFill("E316") + T(r->COD_OR) + M(r->VL_OR) + Dt(r->DT_VCTO) + T(r->COD_REC) + T(r->NUM_PROC) +
          T(OrigemTexto(r->IND_PROC)) + T(r->PROC) + T(r->TXT_COMPL) + T(r->MES_REF));
  RegistroE316Count += pai.RegistroE316.Count();
}

void TBloco_E::WriteRegistroE500(TRegistroE001& pai) {
  for (const auto& r : pai.RegistroE500) {
    Linha(LFill("E500") + I(r->IND_APUR) + Dt(r->DT_INI) + Dt(r->DT_FIN));
    WriteRegistroE510(*r);
    WriteRegistroE520(*r);
  }
  RegistroE500Count += pai.RegistroE500.Count();
}

void TBloco_E::WriteRegistroE510(TRegistroE500& pai) {
  for (const auto& r : pai.RegistroE510)
    Linha(LFill("E510") + T(r->CFOP, 4) + T(r->CST_IPI) + M(r->VL_CONT_IPI) + M(r->VL_BC_IPI) + M(r->VL_IPI));
  RegistroE510Count += pai.RegistroE510.Count();
}

void TBloco_E::WriteRegistroE520(TRegistroE500& pai) {
  for (const auto& r : pai.RegistroE520) {
    Linha(LFill("E520") + M(r->VL_SD_ANT_IPI) + M(r->VL_DEB_IPI) + M(r->VL_CRED_IPI) + M(r->VL_OD_IPI) +
          M(r->VL_OC_IPI) + M(r->VL_SC_IPI) + M(r->VL_SD_IPI));
    WriteRegistroE530(*r);
  }
  RegistroE520Count += pai.RegistroE520.Count();
}

void TBloco_E::WriteRegistroE530(TRegistroE520& pai) {
  for (const auto& r : pai.RegistroE530) {
    Linha(LFill("E530") + I(r->IND_AJ) + M(r->VL_AJ) + T(r->COD_AJ) + T(OrigemDoctoToStr(r->IND_DOC)) +
          T(r->NUM_DOC) + T(r->DESCR_AJ));
    WriteRegistroE531(*r);
  }
  RegistroE530Count += pai.RegistroE530.Count();
}

void TBloco_E::WriteRegistroE531(TRegistroE530& pai) {
  for (const auto& r : pai.RegistroE531)
    Linha(LFill("E531") + T(r->COD_PART) + T(r->COD_MOD) + T(r->SER) + T(r->SUB) + T(r->NUM_DOC) + Dt(r->DT_DOC) +
          T(r->COD_ITEM) + M(r->VL_AJ_ITEM) + T(r->CHV_NFE));
  RegistroE531Count += pai.RegistroE531.Count();
}

}  // namespace apurix
