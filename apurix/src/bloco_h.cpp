#include "apurix/bloco_h.h"

#include "apurix/bloco_0.h"

namespace apurix {

namespace {
const char* MotInvToStr(TEfdMotInv v) {
  static const char* const cod[] = {"01", "02", "03", "04", "05", "06"};
  return unsigned(v) < 6 ? cod[v] : "01";
}
}  // namespace

bool TRegistroH010List::LocalizaRegistro(std::string_view pCOD_ITEM) const {
  for (const auto& r : *this)
    if (r->COD_ITEM == pCOD_ITEM) return true;
  return false;
}

void TBloco_H::IniciaRegistros() {
  h001_ = std::make_unique<TRegistroH001>();
  h990_ = std::make_unique<TRegistroH990>();
  RegistroH005Count = RegistroH010Count = RegistroH020Count = RegistroH011Count = RegistroH030Count = 0;
}

void TBloco_H::LimpaRegistros() {
  h001_.reset();
  h990_.reset();
  Conteudo.clear();
  IniciaRegistros();
}

TRegistroH010* TBloco_H::RegistroH010New() {
  auto& l = h001_->RegistroH005;
  if (l.Count() == 0)
    throw vcl::Exception("O registro H010 deve ser filho do registro H005, e não existe nenhum H005 pai!");
  return l.Last()->RegistroH010.New();
}

TRegistroH010* TBloco_H::UltimoItem(const char* filho) const {
  auto& l = h001_->RegistroH005;
  if (l.Count() == 0 || l.Last()->RegistroH010.Count() == 0)
    throw vcl::Exception(String("O registro ") + filho +
                         " deve ser filho do registro H010, e não existe nenhum H010 pai!");
  return l.Last()->RegistroH010.Last();
}

TRegistroH011* TBloco_H::RegistroH011New() { return UltimoItem("H011")->RegistroH011.New(); }
TRegistroH020* TBloco_H::RegistroH020New() { return UltimoItem("H020")->RegistroH020.New(); }
TRegistroH030* TBloco_H::RegistroH030New() { return UltimoItem("H030")->RegistroH030.New(); }

void TBloco_H::WriteRegistroH001() {
  Add(LFill("H001") + I(h001_->IND_MOV));
  if (h001_->IND_MOV == imComDados) WriteRegistroH005(*h001_);
  ++h990_->QTD_LIN_H;
}

void TBloco_H::WriteRegistroH990() {
  ++h990_->QTD_LIN_H;
  Add(LFill("H990") + I(h990_->QTD_LIN_H));
}

void TBloco_H::WriteRegistroH005(TRegistroH001& pai) {
  const auto& r0 = *Bloco_0->Registro0000();
  for (const auto& r : pai.RegistroH005) {
    String l = LFill("H005") + Dt(r->DT_INV) + M(r->VL_INV);
    if (r0.COD_VER >= vlVersao104) {
      if (DT_FIN >= EfdEncodeDate(2012, 7, 1)) l += T(MotInvToStr(r->MOT_INV));
    } else if (r0.IND_PERFIL == pfPerfilD) {
      l += T("05");
    }
    Linha(l);
    WriteRegistroH010(*r);
  }
  RegistroH005Count += pai.RegistroH005.Count();
}

void TBloco_H::WriteRegistroH010(TRegistroH005& pai) {
  for (const auto& r : pai.RegistroH010) {
    String l = LFill("H010") + T(r->COD_ITEM) + T(r->UNID) + F(r->QTD, 3) + F(r->VL_UNIT, 6) + M(r->VL_ITEM) +
               I(r->IND_PROP) + T(r->COD_PART) + T(r->TXT_COMPL) + T(r->COD_CTA);
    if (DT_INI >= EfdEncodeDate(2015, 1, 1)) l += LFill(r->VL_ITEM_IR, 0);
    Add(l);
    WriteRegistroH011(*r);
    WriteRegistroH020(*r);
    WriteRegistroH030(*r);
    ++h990_->QTD_LIN_H;
  }
  RegistroH010Count += pai.RegistroH010.Count();
}

void TBloco_H::WriteRegistroH011(TRegistroH010& pai) {
  if (DT_INI < EfdEncodeDate(2012, 7, 1)) return;
  for (const auto& r : pai.RegistroH011) Linha(LFill("H011") + T(r->CNPJ));
  RegistroH011Count += pai.RegistroH011.Count();
}

void TBloco_H::WriteRegistroH020(TRegistroH010& pai) {
  if (Bloco_0->Registro0000()->COD_VER < vlVersao104 || DT_INI < EfdEncodeDate(2012, 7, 1)) return;
  for (const auto& r : pai.RegistroH020)
    Linha(LFill("H020") + T(r->CST_ICMS) + M(r->BC_ICMS) + M(r->VL_ICMS));
  RegistroH020Count += pai.RegistroH020.Count();
}

void TBloco_H::WriteRegistroH030(TRegistroH010& pai) {
  if (Bloco_0->Registro0000()->COD_VER < vlVersao104 || DT_INI < EfdEncodeDate(2012, 7, 1)) return;
  for (const auto& r : pai.RegistroH030)
    Linha(LFill("H030") + F(r->VL_ICMS_OP, 6) + F(r->VL_BC_ICMS_ST, 6) + F(r->VL_ICMS_ST, 6) + F(r->VL_FCP, 6));
  RegistroH030Count += pai.RegistroH030.Count();
}

}  // namespace apurix
