#include "apurix/bloco_d.h"

#include "apurix/bloco_0.h"

namespace apurix {

namespace {
bool Anulado(TEfdCodSit s) { return s >= sdCancelado && s <= sdDoctoNumInutilizada; }

String IndFrtD100(TEfdIndFrt v, TDateTime dtIni) {
  static const char* const antes[] = {"1", "2", "0", "1", "2", "9", ""};
  static const char* const desde[] = {"0", "1", "2", "0", "1", "9", ""};
  if (unsigned(v) > 6) return "";
  return dtIni < EfdEncodeDate(2012, 7, 1) ? antes[v] : desde[v];
}
String IndFrtRedToStr(TEfdTipoFreteRedespacho v) {
  static const char* const cod[] = {"0", "1", "2", "9", ""};
  return unsigned(v) < 5 ? cod[v] : "";
}
int TipoTarifaToInt(TEfdTipoTarifa v) { return v == tipOutra ? 9 : int(v); }
int TipoTransporteToInt(TEfdTipoTransporte v) { return v == ttOutros ? 9 : int(v); }
int IndReceitaToInt(TEfdIndReceita v) { return v == recTerceiroOutras ? 9 : int(v); }
int ServicoPrestadoToInt(TEfdServicoPrestado v) { return v == spOutros ? 9 : int(v); }
bool Igual(const String& a, const char* b) {
  size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}
}  // namespace

void TBloco_D::IniciaRegistros() {
  d001_ = std::make_unique<TRegistroD001>();
  d990_ = std::make_unique<TRegistroD990>();
  for (int* c :
       {&RegistroD100Count, &RegistroD101Count, &RegistroD110Count, &RegistroD120Count, &RegistroD130Count,
        &RegistroD140Count, &RegistroD150Count, &RegistroD160Count, &RegistroD161Count, &RegistroD162Count,
        &RegistroD170Count, &RegistroD180Count, &RegistroD190Count, &RegistroD195Count, &RegistroD197Count,
        &RegistroD300Count, &RegistroD301Count, &RegistroD310Count, &RegistroD350Count, &RegistroD355Count,
        &RegistroD360Count, &RegistroD365Count, &RegistroD370Count, &RegistroD390Count, &RegistroD400Count,
        &RegistroD410Count, &RegistroD411Count, &RegistroD420Count, &RegistroD500Count, &RegistroD510Count,
        &RegistroD530Count, &RegistroD590Count, &RegistroD600Count, &RegistroD610Count, &RegistroD690Count,
        &RegistroD695Count, &RegistroD696Count, &RegistroD697Count, &RegistroD700Count, &RegistroD730Count,
        &RegistroD731Count, &RegistroD735Count, &RegistroD737Count, &RegistroD750Count, &RegistroD760Count,
        &RegistroD761Count})
    *c = 0;
}

void TBloco_D::LimpaRegistros() {
  d001_.reset();
  d990_.reset();
  Conteudo.clear();
  IniciaRegistros();
}

TRegistroD110* TBloco_D::RegistroD110New() {
  if (d001_->RegistroD100.Count() == 0)
    throw EEfdApurixException(
        ConverteTexto("O registro D110 deve ser filho do registro D100, e não existe nenhum D100 pai!"));
  return UltD100()->RegistroD110.New();
}

void TBloco_D::WriteRegistroD001() {
  Add(LFill("D001") + I(d001_->IND_MOV));
  if (d001_->IND_MOV == imComDados) {
    WriteRegistroD100(*d001_);
    WriteRegistroD300(*d001_);
    WriteRegistroD350(*d001_);
    WriteRegistroD400(*d001_);
    WriteRegistroD500(*d001_);
    WriteRegistroD600(*d001_);
    WriteRegistroD695(*d001_);
    WriteRegistroD700(*d001_);
    WriteRegistroD750(*d001_);
  }
  ++d990_->QTD_LIN_D;
}

void TBloco_D::WriteRegistroD990() {
  ++d990_->QTD_LIN_D;
  Add(LFill("D990") + I(d990_->QTD_LIN_D));
}

// ---- transport documents
void TBloco_D::WriteRegistroD100(TRegistroD001& pai) {
  const bool municipios = DT_INI >= EfdEncodeDate(2018, 1, 1);
  LinhaEvento(OnBeforeWriteRegistroD100);
  for (const auto& r : pai.RegistroD100) {
    const bool anulado = Anulado(r->COD_SIT);
    auto V = [&](Currency c) { return anulado ? Mq(c) : M(c); };
    String l = LFill("D100") + I(r->IND_OPER) + I(r->IND_EMIT) + T(r->COD_PART) + T(r->COD_MOD) +
               T(CodSitToStr(r->COD_SIT)) + T(r->SER) + T(r->SUB) + T(r->NUM_DOC) +
               T(r->COD_SIT == sdDoctoNumInutilizada ? String() : r->CHV_CTE) + Dt(r->DT_DOC) + Dt(r->DT_A_P) +
               T(r->TP_CT_e) + T(r->CHV_CTE_REF) + V(r->VL_DOC) + V(r->VL_DESC) + T(IndFrtD100(r->IND_FRT, DT_INI)) +
               V(r->VL_SERV) + V(r->VL_BC_ICMS) + V(r->VL_ICMS) + V(r->VL_NT) + T(r->COD_INF) + T(r->COD_CTA);
    if (municipios) l += T(r->COD_MUN_ORIG) + T(r->COD_MUN_DEST);
    AddEvento(l, OnWriteRegistroD100);
    WriteFilhosD100(*r);
    ++d990_->QTD_LIN_D;
  }
  LinhaEvento(OnAfterWriteRegistroD100);
  RegistroD100Count += pai.RegistroD100.Count();
}

void TBloco_D::WriteFilhosD100(TRegistroD100& d) {
  for (const auto& r : d.RegistroD101)
    Linha(LFill("D101") + M(r->VL_FCP_UF_DEST) + M(r->VL_ICMS_UF_DEST) + M(r->VL_ICMS_UF_REM));
  RegistroD101Count += d.RegistroD101.Count();
  WriteRegistroD110(d);
  for (const auto& r : d.RegistroD130)
    Linha(LFill("D130") + T(r->COD_PART_CONSG) + T(r->COD_PART_RED) + T(IndFrtRedToStr(r->IND_FRT_RED)) +
          T(r->COD_MUN_ORIG) + T(r->COD_MUN_DEST) + T(r->VEIC_ID) + M(r->VL_LIQ_FRT) + M(r->VL_SEC_CAT) +
          M(r->VL_DESP) + M(r->VL_PEDG) + M(r->VL_OUT) + M(r->VL_FRT) + T(r->UF_ID));
  RegistroD130Count += d.RegistroD130.Count();
  for (const auto& r : d.RegistroD140)
    Linha(LFill("D140") + T(r->COD_PART_CONSG) + T(r->COD_MUN_ORIG) + T(r->COD_MUN_DEST) + I(r->IND_VEIC) +
          T(r->VEIC_ID) + I(r->IND_NAV) + T(r->VIAGEM) + M(r->VL_FRT_LIQ) + M(r->VL_DESP_PORT) +
          M(r->VL_DESP_CAR_DESC) + M(r->VL_OUT) + M(r->VL_FRT_BRT) + M(r->VL_FRT_MM));
  RegistroD140Count += d.RegistroD140.Count();
  for (const auto& r : d.RegistroD150)
    Linha(LFill("D150") + T(r->COD_MUN_ORIG) + T(r->COD_MUN_DEST) + T(r->VEIC_ID) + T(r->VIAGEM) +
          I(TipoTarifaToInt(r->IND_TFA)) + M(r->VL_PESO_TX) + M(r->VL_TX_TERR) + M(r->VL_TX_RED) + M(r->VL_OUT) +
          M(r->VL_TX_ADV));
  RegistroD150Count += d.RegistroD150.Count();
  for (const auto& r : d.RegistroD160) {
    Linha(LFill("D160") + T(r->DESPACHO) + T(r->CNPJ_CPF_REM) + T(r->IE_REM) + T(r->COD_MUN_ORI) +
          T(r->CNPJ_CPF_DEST) + T(r->IE_DEST) + T(r->COD_MUN_DEST));
    for (const auto& c : r->RegistroD161)
      Linha(LFill("D161") + I(TipoTransporteToInt(c->IND_CARGA)) + T(c->CNPJ_COL) + T(c->IE_COL) +
            T(c->COD_MUN_COL) + T(c->CNPJ_ENTG) + T(c->IE_ENTG) + T(c->COD_MUN_ENTG));
    RegistroD161Count += r->RegistroD161.Count();
    for (const auto& n : r->RegistroD162)
      Linha(LFill("D162") + T(n->COD_MOD) + T(n->SER) + T(n->NUM_DOC) + Dt(n->DT_DOC) + M(n->VL_DOC) +
            M(n->VL_MERC) + I(n->QTD_VOL) + M(n->PESO_BRT) + M(n->PESO_LIQ));
    RegistroD162Count += r->RegistroD162.Count();
  }
  RegistroD160Count += d.RegistroD160.Count();
  for (const auto& r : d.RegistroD170)
    Linha(LFill("D170") + T(r->COD_PART_CONSG) + T(r->COD_PART_RED) + T(r->COD_MUN_ORIG) + T(r->COD_MUN_DEST) +
          T(r->OTM) + I(r->IND_NAT_FRT) + M(r->VL_LIQ_FRT) + M(r->VL_GRIS) + M(r->VL_PDG) + M(r->VL_OUT) +
          M(r->VL_FRT) + T(r->VEIC_ID) + T(r->UF_ID));
  RegistroD170Count += d.RegistroD170.Count();
  for (const auto& r : d.RegistroD180)
    Linha(LFill("D180") + T(r->NUM_SEQ) + I(r->IND_EMIT) + T(r->CNPJ_EMIT) + T(r->UF_EMIT) + T(r->IE_EMIT) +
          T(r->COD_MUN_ORIG) + T(r->CNPJ_CPF_TOM) + T(r->UF_TOM) + T(r->IE_TOM) + T(r->COD_MUN_DEST) +
          T(r->COD_MOD) + T(r->SER) + T(r->SUB) + T(r->NUM_DOC) + Dt(r->DT_DOC) + M(r->VL_DOC));
  RegistroD180Count += d.RegistroD180.Count();
  for (const auto& r : d.RegistroD190)
    Linha(LFill("D190") + T(r->CST_ICMS) + T(r->CFOP()) + M(r->ALIQ_ICMS) + M(r->VL_OPR) + M(r->VL_BC_ICMS) +
          M(r->VL_ICMS) + M(r->VL_RED_BC) + T(r->COD_OBS));
  RegistroD190Count += d.RegistroD190.Count();
  for (const auto& r : d.RegistroD195) {
    Linha(LFill("D195") + T(r->COD_OBS) + T(r->TXT_COMPL));
    for (const auto& a : r->RegistroD197)
      Linha(LFill("D197") + T(a->COD_AJ) + T(a->DESCR_COMPL_AJ) + T(a->COD_ITEM) + M(a->VL_BC_ICMS) +
            M(a->ALIQ_ICMS, 6) + M(a->VL_ICMS) + M(a->VL_OUTROS));
    RegistroD197Count += r->RegistroD197.Count();
  }
  RegistroD195Count += d.RegistroD195.Count();
}

void TBloco_D::WriteRegistroD110(TRegistroD100& pai) {
  LinhaEvento(OnBeforeWriteRegistroD110);
  for (const auto& r : pai.RegistroD110) {
    String l = LFill("D110") + I(r->NUN_ITEM, 3) + T(r->COD_ITEM) + M(r->VL_SERV) + M(r->VL_OUT);
    AddEvento(l, OnWriteRegistroD110);
    for (const auto& p : r->RegistroD120)
      Linha(LFill("D120") + T(p->COD_MUN_ORIG) + T(p->COD_MUN_DEST) + T(p->VEIC_ID) + T(p->UF_ID));
    RegistroD120Count += r->RegistroD120.Count();
    ++d990_->QTD_LIN_D;
  }
  LinhaEvento(OnAfterWriteRegistroD110);
  RegistroD110Count += pai.RegistroD110.Count();
}

// ---- passenger transport and fiscal printers
void TBloco_D::WriteRegistroD300(TRegistroD001& pai) {
  for (const auto& r : pai.RegistroD300) {
    Linha(LFill("D300") + T(r->COD_MOD) + T(r->SER) + T(r->SUB) + T(r->NUM_DOC_INI) + T(r->NUM_DOC_FIN) +
          T(r->CST_ICMS) + T(r->CFOP) + M(r->ALIQ_ICMS) + Dt(r->DT_DOC) + M(r->VL_OPR) + M(r->VL_DESC) +
          M(r->VL_SERV) + M(r->VL_SEG) + M(r->VL_OUT_DESP) + M(r->VL_BC_ICMS) + M(r->VL_ICMS) + M(r->VL_RED_BC) +
          T(r->COD_OBS) + T(r->COD_CTA));
    for (const auto& c : r->RegistroD301) Linha(LFill("D301") + T(c->NUM_DOC_CANC));
    RegistroD301Count += r->RegistroD301.Count();
    for (const auto& m : r->RegistroD310)
      Linha(LFill("D310") + T(m->COD_MUN_ORIG) + M(m->VL_SERV) + M(m->VL_BC_ICMS) + M(m->VL_ICMS));
    RegistroD310Count += r->RegistroD310.Count();
  }
  RegistroD300Count += pai.RegistroD300.Count();
}

void TBloco_D::WriteRegistroD350(TRegistroD001& pai) {
  for (const auto& r : pai.RegistroD350) {
    Linha(LFill("D350") + T(r->COD_MOD) + T(r->ECF_MOD) + T(r->ECF_FAB) + T(r->ECF_CX));
    for (const auto& z : r->RegistroD355) {
      Linha(LFill("D355") + Dt(z->DT_DOC) + I(z->CRO, 3) + I(z->CRZ, 6) + I(z->NUM_COO_FIN, 6) + M(z->GT_FIN) +
            M(z->VL_BRT));
      for (const auto& p : z->RegistroD360) Linha(LFill("D360") + M(p->VL_PIS) + M(p->VL_COFINS));
      RegistroD360Count += z->RegistroD360.Count();
      for (const auto& t : z->RegistroD365) {
        Linha(LFill("D365") + T(t->COD_TOT_PAR) + M(t->VLR_ACUM_TOT) + T(t->NR_TOT) + T(t->DESCR_NR_TOT));
        for (const auto& m : t->RegistroD370)
          Linha(LFill("D370") + T(m->COD_MUN_ORIG) + M(m->VL_SERV) + I(m->QTD_BILH) + M(m->VL_BC_ICMS) +
                M(m->VL_ICMS));
        RegistroD370Count += t->RegistroD370.Count();
      }
      RegistroD365Count += z->RegistroD365.Count();
      for (const auto& a : z->RegistroD390)
        Linha(LFill("D390") + T(a->CST_ICMS) + T(a->CFOP) + M(a->ALIQ_ICMS) + M(a->VL_OPR) + M(a->VL_BC_ISSQN) +
              M(a->ALIQ_ISSQN) + M(a->VL_ISSQN) + M(a->VL_BC_ICMS) + M(a->VL_ICMS) + T(a->COD_OBS));
      RegistroD390Count += z->RegistroD390.Count();
    }
    RegistroD355Count += r->RegistroD355.Count();
  }
  RegistroD350Count += pai.RegistroD350.Count();
}

void TBloco_D::WriteRegistroD400(TRegistroD001& pai) {
  for (const auto& r : pai.RegistroD400) {
    Linha(LFill("D400") + T(r->COD_PART) + T(r->COD_MOD) + T(CodSitToStr(r->COD_SIT)) + T(r->SER) + T(r->SUB) +
          T(r->NUM_DOC) + Dt(r->DT_DOC) + M(r->VL_DOC) + M(r->VL_DESC) + M(r->VL_SERV) + M(r->VL_BC_ICMS) +
          M(r->VL_ICMS) + M(r->VL_PIS) + M(r->VL_COFINS) + T(r->COD_CTA));
    for (const auto& d : r->RegistroD410) {
      Linha(LFill("D410") + T(d->COD_MOD) + T(d->SER) + T(d->SUB) + T(d->NUM_DOC_INI) + T(d->NUM_DOC_FIN) +
            Dt(d->DT_DOC) + T(d->CST_ICMS) + T(d->CFOP) + M(d->ALIQ_ICMS) + M(d->VL_OPR) + M(d->VL_DESC) +
            M(d->VL_SERV) + M(d->VL_BC_ICMS) + M(d->VL_ICMS));
      for (const auto& c : d->RegistroD411) Linha(LFill("D411") + T(c->NUM_DOC_CANC));
      RegistroD411Count += d->RegistroD411.Count();
    }
    RegistroD410Count += r->RegistroD410.Count();
    for (const auto& m : r->RegistroD420)
      Linha(LFill("D420") + T(m->COD_MUN_ORIG) + M(m->VL_SERV) + M(m->VL_BC_ICMS) + M(m->VL_ICMS));
    RegistroD420Count += r->RegistroD420.Count();
  }
  RegistroD400Count += pai.RegistroD400.Count();
}

// ---- communication services
void TBloco_D::WriteRegistroD500(TRegistroD001& pai) {
  for (const auto& r : pai.RegistroD500) {
    const bool anulado = Anulado(r->COD_SIT);
    auto V = [&](Currency c) { return anulado ? Mq(c) : M(c); };
    Linha(LFill("D500") + I(r->IND_OPER) + I(r->IND_EMIT) + T(r->COD_PART) + T(r->COD_MOD) +
          T(CodSitToStr(r->COD_SIT)) + T(r->SER) + T(r->SUB) + T(r->NUM_DOC) + Dt(r->DT_DOC) + Dt(r->DT_A_P) +
          V(r->VL_DOC) + V(r->VL_DESC) + V(r->VL_SERV) + V(r->VL_SERV_NT) + V(r->VL_TERC) + V(r->VL_DA) +
          V(r->VL_BC_ICMS) + V(r->VL_ICMS) + T(r->COD_INF) + Mq(r->VL_PIS) + Mq(r->VL_COFINS) + T(r->COD_CTA) +
          Iq(r->TP_ASSINANTE));
    WriteRegistroD510(*r);
    for (const auto& t : r->RegistroD530)
      Linha(LFill("D530") + I(ServicoPrestadoToInt(t->IND_SERV)) + Dt(t->DT_INI_SERV) + Dt(t->DT_FIN_SERV) +
            T(t->PER_FISCAL) + T(t->COD_AREA) + T(t->TERMINAL));
    RegistroD530Count += r->RegistroD530.Count();
    for (const auto& a : r->RegistroD590)
      Linha(LFill("D590") + T(a->CST_ICMS, 3) + T(a->CFOP, 4) + M(a->ALIQ_ICMS, 6) + M(a->VL_OPR) +
            M(a->VL_BC_ICMS) + M(a->VL_ICMS) + M(a->VL_BC_ICMS_UF) + M(a->VL_ICMS_UF) + M(a->VL_RED_BC) +
            T(a->COD_OBS));
    RegistroD590Count += r->RegistroD590.Count();
  }
  RegistroD500Count += pai.RegistroD500.Count();
}

void TBloco_D::WriteRegistroD510(TRegistroD500& pai) {
  LinhaEvento(OnBeforeWriteRegistroD510);
  for (const auto& r : pai.RegistroD510) {
    String l = LFill("D510") + T(r->NUM_ITEM) + T(r->COD_ITEM) + T(r->COD_CLASS) + M(r->QTD, 0, 3) + T(r->UNID) +
               M(r->VL_ITEM) + M(r->VL_DESC) + T(r->CST_ICMS, 3) + T(r->CFOP, 4) + M(r->VL_BC_ICMS) +
               M(r->ALIQ_ICMS) + M(r->VL_ICMS) + M(r->VL_BC_ICMS_UF) + M(r->VL_ICMS_UF) +
               I(IndReceitaToInt(r->IND_REC)) + T(r->COD_PART) + M(r->VL_PIS) + M(r->VL_COFINS) + T(r->COD_CTA);
    AddEvento(l, OnWriteRegistroD510);
    ++d990_->QTD_LIN_D;
  }
  LinhaEvento(OnAfterWriteRegistroD510);
  RegistroD510Count += pai.RegistroD510.Count();
}

void TBloco_D::WriteRegistroD600(TRegistroD001& pai) {
  const bool perfilA = Bloco_0->Registro0000()->IND_PERFIL == pfPerfilA;
  auto guarda = [&](int n, const char* reg) {
    if (n > 0 && perfilA)
      throw EEfdApurixException(ConverteTexto(String("O Registro") + reg +
                                              ", não deve ser gerado em movimentações de entrada nem saída, no PerfilA"));
  };
  guarda(pai.RegistroD600.Count(), "D600");
  for (const auto& r : pai.RegistroD600) {
    Linha(LFill("D600"));
    guarda(r->RegistroD610.Count(), "D610");
    for (size_t k = 0; k < size_t(r->RegistroD610.Count()); ++k) Linha(LFill("D610"));
    RegistroD610Count += r->RegistroD610.Count();
    guarda(r->RegistroD690.Count(), "D690");
    for (size_t k = 0; k < size_t(r->RegistroD690.Count()); ++k) Linha(LFill("D690"));
    RegistroD690Count += r->RegistroD690.Count();
  }
  RegistroD600Count += pai.RegistroD600.Count();
}

void TBloco_D::WriteRegistroD695(TRegistroD001& pai) {
  for (const auto& r : pai.RegistroD695) {
    Linha(LFill("D695") + T(r->COD_MOD) + T(r->SER) + I(r->NRO_ORD_INI, 9) + I(r->NRO_ORD_FIN, 9) +
          Dt(r->DT_DOC_INI) + Dt(r->DT_DOC_FIN) + T(r->NOM_MEST) + T(r->CHV_COD_DIG));
    for (const auto& a : r->RegistroD696) {
      Linha(LFill("D696") + T(a->CST_ICMS, 3) + T(a->CFOP, 4) + M(a->ALIQ_ICMS, 6) + M(a->VL_OPR) +
            M(a->VL_BC_ICMS) + M(a->VL_ICMS) + M(a->VL_BC_ICMS_UF) + M(a->VL_ICMS_UF) + M(a->VL_RED_BC) +
            T(a->COD_OBS));
      for (const auto& u : a->RegistroD697) Linha(LFill("D697") + T(u->UF, 2) + M(u->VL_BC_ICMS) + M(u->VL_ICMS));
      RegistroD697Count += a->RegistroD697.Count();
    }
    RegistroD696Count += r->RegistroD696.Count();
  }
  RegistroD695Count += pai.RegistroD695.Count();
}

// ---- electronic communication invoices: only in the 017 layout; the records leave the tree once written
void TBloco_D::WriteRegistroD700(TRegistroD001& pai) {
  if (Bloco_0->Registro0000()->COD_VER < vlVersao116) return;
  for (const auto& r : pai.RegistroD700) {
    Check(Igual(r->COD_MOD, "62"),
          "Registro D700: O código do modelo \"%s\" não está na lista de valores válidos \"%s\"!", {r->COD_MOD, "[62]"});
    const String sit = CodSitToStr(r->COD_SIT);
    Check(Igual(sit, "00") || Igual(sit, "08"),
          "Registro D700: O código da situação do documento fiscal \"%s\" não está na lista de valores válidos "
          "\"%s\"!",
          {sit, "[00, 08]"});
    Linha(LFill("D700") + I(r->IND_OPER) + I(r->IND_EMIT) + T(r->COD_PART) + T(r->COD_MOD, 2) + T(sit) +
          T(r->SER) + T(r->NUM_DOC, 9) + Dt(r->DT_DOC) + Dt(r->DT_E_S) + M(r->VL_DOC) + M(r->VL_DESC) +
          M(r->VL_SERV) + M(r->VL_SERV_NT) + M(r->VL_TERC) + M(r->VL_DA) + M(r->VL_BC_ICMS) + M(r->VL_ICMS) +
          T(r->COD_INF) + Mq(r->VL_PIS) + Mq(r->VL_COFINS) + T(r->CHV_DOCe) + T(FinEmissaoFaturaToStr(r->FIN_DOCe)) +
          T(TipoFaturamentoToStr(r->TIP_FAT)) + T(r->COD_MOD_DOC_REF) + T(r->CHV_DOCe_REF) + T(r->HASH_DOC_REF) +
          T(r->SER_DOC_REF) + T(r->NUM_DOC_REF) + T(r->MES_DOC_REF) + T(r->COD_MUN_DEST));
    for (const auto& a : r->RegistroD730) {
      Linha(LFill("D730") + T(a->CST_ICMS, 3) + T(a->CFOP, 4) + M(a->ALIQ_ICMS, 6) + M(a->VL_OPR) +
            M(a->VL_BC_ICMS) + M(a->VL_ICMS) + M(a->VL_RED_BC) + T(a->COD_OBS));
      for (const auto& f : a->RegistroD731) Linha(LFill("D731") + M(f->VL_FCP_OP));
      RegistroD731Count += a->RegistroD731.Count();
    }
    RegistroD730Count += r->RegistroD730.Count();
    for (const auto& o : r->RegistroD735) {
      Linha(LFill("D735") + T(o->COD_OBS) + T(o->TXT_COMPL));
      for (const auto& a : o->RegistroD737)
        Linha(LFill("D737") + T(a->COD_AJ) + T(a->DESCR_COMPL_AJ) + T(a->COD_ITEM) + M(a->VL_BC_ICMS) +
              M(a->ALIQ_ICMS, 6) + M(a->VL_ICMS) + M(a->VL_OUTROS));
      RegistroD737Count += o->RegistroD737.Count();
    }
    RegistroD735Count += r->RegistroD735.Count();
  }
  RegistroD700Count += pai.RegistroD700.Count();
  pai.RegistroD700.Clear();
}

void TBloco_D::WriteRegistroD750(TRegistroD001& pai) {
  if (Bloco_0->Registro0000()->COD_VER < vlVersao116) return;
  for (const auto& r : pai.RegistroD750) {
    Linha(LFill("D750") + T(r->COD_MOD, 2) + T(r->SER) + Dt(r->DT_DOC) + M(r->QTD_CONS) +
          T(IndPrePagoToStr(r->IND_PREPAGO)) + M(r->VL_DOC) + M(r->VL_SERV) + M(r->VL_SERV_NT) + M(r->VL_TERC) +
          M(r->VL_DESC) + M(r->VL_DA) + M(r->VL_BC_ICMS) + M(r->VL_ICMS) + Mq(r->VL_PIS) + Mq(r->VL_COFINS));
    for (const auto& a : r->RegistroD760) {
      Linha(LFill("D760") + T(a->CST_ICMS, 3) + T(a->CFOP, 4) + M(a->ALIQ_ICMS, 6) + M(a->VL_OPR) +
            M(a->VL_BC_ICMS) + M(a->VL_ICMS) + M(a->VL_RED_BC) + T(a->COD_OBS));
      for (const auto& f : a->RegistroD761) Linha(LFill("D761") + M(f->VL_FCP_OP));
      RegistroD761Count += a->RegistroD761.Count();
    }
    RegistroD760Count += r->RegistroD760.Count();
  }
  RegistroD750Count += pai.RegistroD750.Count();
  pai.RegistroD750.Clear();
}

}  // namespace apurix
