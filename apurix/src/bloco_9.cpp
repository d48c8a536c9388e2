#include "apurix/bloco_9.h"

namespace apurix {

void TBloco_9::CriaRegistros() {
  r9001_ = std::make_unique<TRegistro9001>();
  r9900_ = std::make_unique<TRegistro9900List>();
  r9990_ = std::make_unique<TRegistro9990>();
  r9999_ = std::make_unique<TRegistro9999>();
}

void TBloco_9::WriteRegistro9001() {
  Add(LFill("9001") + I(r9001_->IND_MOV));
  ++r9990_->QTD_LIN_9;
}

void TBloco_9::WriteRegistro9900() {
  for (const auto& e : *r9900_) Add(LFill("9900") + T(e->REG_BLC) + I(e->QTD_REG_BLC));
  r9990_->QTD_LIN_9 += r9900_->Count() + 2;
}

void TBloco_9::WriteRegistro9990() { Add(LFill("9990") + I(r9990_->QTD_LIN_9)); }
void TBloco_9::WriteRegistro9999() { Add(LFill("9999") + I(r9999_->QTD_LIN)); }

}  // namespace apurix
