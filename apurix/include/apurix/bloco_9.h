// Block 9: the register counts (9900) and the file's closing totals.
#pragma once

#include "apurix/efd_blocos.h"

namespace apurix {

struct TRegistro9001 : TOpenBlocos {
  TRegistro9001() { IND_MOV = imComDados; }
};
struct TRegistro9900 : TEfdRegistro {
  String REG_BLC;
  int QTD_REG_BLC = 0;
};
using TRegistro9900List = TEfdLista<TRegistro9900>;
struct TRegistro9990 : TEfdRegistro { int QTD_LIN_9 = 0; };
struct TRegistro9999 : TEfdRegistro { int QTD_LIN = 0; };

class TBloco_9 : public TEfdSPED {
public:
  TBloco_9() { CriaRegistros(); }
  void LimpaRegistros() override {
    CriaRegistros();
    Conteudo.clear();
  }
  TRegistro9001* Registro9001() const { return r9001_.get(); }
  TRegistro9900List* Registro9900() const { return r9900_.get(); }
  TRegistro9990* Registro9990() const { return r9990_.get(); }
  TRegistro9999* Registro9999() const { return r9999_.get(); }

  void WriteRegistro9001();
  void WriteRegistro9900();
  void WriteRegistro9990();
  void WriteRegistro9999();

private:
  void CriaRegistros();
  std::unique_ptr<TRegistro9001> r9001_;
  std::unique_ptr<TRegistro9900List> r9900_;
  std::unique_ptr<TRegistro9990> r9990_;
  std::unique_ptr<TRegistro9999> r9999_;
};

}  // namespace apurix
