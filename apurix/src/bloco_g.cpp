#include "apurix/bloco_g.h"

#include "apurix/bloco_0.h"

namespace apurix {

namespace {
[[noreturn]] void SemPai(const char* filho, const char* pai) {
  throw vcl::Exception(String("O registro ") + filho + " deve ser filho do registro " + pai +
                       ", e não existe nenhum " + pai + " pai!");
}
}  // namespace

void TBloco_G::IniciaRegistros() {
  g001_ = std::make_unique<TRegistroG001>();
  g990_ = std::make_unique<TRegistroG990>();
  RegistroG110Count = RegistroG125Count = RegistroG130Count = RegistroG140Count = RegistroG126Count = 0;
}

void TBloco_G::LimpaRegistros() {
  g001_.reset();
  g990_.reset();
  Conteudo.clear();
  IniciaRegistros();
}

TRegistroG125* TBloco_G::RegistroG125New() {
  if (g001_->RegistroG110.Count() == 0) SemPai("G125", "G110");
  return g001_->RegistroG110.Last()->RegistroG125.New();
}

TRegistroG125* TBloco_G::UltimoG125(const char* filho) const {
  auto& l = g001_->RegistroG110;
  if (l.Count() == 0 || l.Last()->RegistroG125.Count() == 0) SemPai(filho, "G125");
  return l.Last()->RegistroG125.Last();
}

TRegistroG126* TBloco_G::RegistroG126New() { return UltimoG125("G126")->RegistroG126.New(); }
TRegistroG130* TBloco_G::RegistroG130New() { return UltimoG125("G130")->RegistroG130.New(); }

TRegistroG140* TBloco_G::RegistroG140New() {
  auto& l = g001_->RegistroG110;
  if (l.Count() == 0 || l.Last()->RegistroG125.Count() == 0 ||
      l.Last()->RegistroG125.Last()->RegistroG130.Count() == 0)
    SemPai("G140", "G130");
  return l.Last()->RegistroG125.Last()->RegistroG130.Last()->RegistroG140.New();
}

void TBloco_G::WriteRegistroG001() {
  Add(LFill("G001") + I(g001_->IND_MOV));
  if (g001_->IND_MOV == imComDados) WriteRegistroG110(*g001_);
  ++g990_->QTD_LIN_G;
}

void TBloco_G::WriteRegistroG990() {
  ++g990_->QTD_LIN_G;
  Add(LFill("G990") + I(g990_->QTD_LIN_G));
}

// Versions 001 and 002 have no G110/G125 layout of their own: they get the 003 form.
void TBloco_G::WriteRegistroG110(TRegistroG001& pai) {
  const bool antigo = Bloco_0->Registro0000()->COD_VER <= vlVersao102;
  for (const auto& r : pai.RegistroG110) {
    String l = LFill("G110") + Dt(r->DT_INI) + Dt(r->DT_FIN);
    if (antigo) l += T(r->MODO_CIAP);
    l += M(r->SALDO_IN_ICMS);
    if (antigo) l += M(r->SALDO_FN_ICMS);
    l += M(r->SOM_PARC) + M(r->VL_TRIB_EXP) + M(r->VL_TOTAL) + F(r->IND_PER_SAI, 8) + M(r->ICMS_APROP) +
         M(r->SOM_ICMS_OC);
    Add(l);
    WriteRegistroG125(*r);
    ++g990_->QTD_LIN_G;
  }
  RegistroG110Count += pai.RegistroG110.Count();
}

void TBloco_G::WriteRegistroG125(TRegistroG110& pai) {
  const bool antigo = Bloco_0->Registro0000()->COD_VER <= vlVersao102;
  for (const auto& r : pai.RegistroG125) {
    String l = LFill("G125") + T(r->COD_IND_BEM) + Dt(r->DT_MOV) + T(MovimentoBensToStr(r->TIPO_MOV)) +
               M(r->VL_IMOB_ICMS_OP) + M(r->VL_IMOB_ICMS_ST) + M(r->VL_IMOB_ICMS_FRT) + M(r->VL_IMOB_ICMS_DIF) +
               I(r->NUM_PARC, 3) + M(r->VL_PARC_PASS);
    if (antigo) l += M(r->VL_PARC_APROP);
    Add(l);
    if (!antigo) WriteRegistroG126(*r);
    WriteRegistroG130(*r);
    ++g990_->QTD_LIN_G;
  }
  RegistroG125Count += pai.RegistroG125.Count();
}

void TBloco_G::WriteRegistroG126(TRegistroG125& pai) {
  for (const auto& r : pai.RegistroG126)
    Linha(LFill("G126") + Dt(r->DT_INI) + Dt(r->DT_FIN) + I(r->NUM_PARC, 3) + M(r->VL_PARC_PASS) +
          M(r->VL_TRIB_OC) + M(r->VL_TOTAL) + F(r->IND_PER_SAI, 8) + M(r->VL_PARC_APROP));
  RegistroG126Count += pai.RegistroG126.Count();
}

void TBloco_G::WriteRegistroG130(TRegistroG125& pai) {
  const bool comDA = Bloco_0->Registro0000()->COD_VER >= vlVersao113;
  for (const auto& r : pai.RegistroG130) {
    String l = LFill("G130") + I(r->IND_EMIT) + T(r->COD_PART) + T(r->COD_MOD) + T(r->SERIE) + T(r->NUM_DOC) +
               T(r->CHV_NFE_CTE) + Dt(r->DT_DOC);
    if (comDA) l += T(r->NUM_DA);
    Add(l);
    WriteRegistroG140(*r);
    ++g990_->QTD_LIN_G;
  }
  RegistroG130Count += pai.RegistroG130.Count();
}

void TBloco_G::WriteRegistroG140(TRegistroG130& pai) {
  const bool completo = Bloco_0->Registro0000()->COD_VER >= vlVersao113;
  const auto& itens = Bloco_0->Registro0001()->Registro0200;
  for (const auto& r : pai.RegistroG140) {
    Check(itens.LocalizaRegistro(r->COD_ITEM), "(G-G140) ITENS: O código do item \"%s\" não existe no registro 0200!",
          {r->COD_ITEM});
    String l = LFill("G140") + T(r->NUM_ITEM, 3) + T(r->COD_ITEM);
    if (completo)
      l += LFill(r->QTDE, 0) + T(r->UNID) + LFill(r->VL_ICMS_OP_APLICADO, 0) + LFill(r->VL_ICMS_ST_APLICADO, 0) +
           LFill(r->VL_ICMS_FRT_APLICADO, 0) + LFill(r->VL_ICMS_DIF_APLICADO, 0);
    Linha(l);
  }
  RegistroG140Count += pai.RegistroG140.Count();
}

}  // namespace apurix
