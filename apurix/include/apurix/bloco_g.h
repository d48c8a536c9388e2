// Block G: ICMS credit on fixed assets (CIAP).
#pragma once

#include "apurix/efd_blocos.h"

namespace apurix {

class TBloco_0;

struct TRegistroG140 : TEfdRegistro {
  String NUM_ITEM, COD_ITEM;
  double QTDE = 0;
  String UNID;
  double VL_ICMS_OP_APLICADO = 0, VL_ICMS_ST_APLICADO = 0, VL_ICMS_FRT_APLICADO = 0, VL_ICMS_DIF_APLICADO = 0;
};
using TRegistroG140List = TEfdLista<TRegistroG140>;
struct TRegistroG130 : TEfdRegistro {
  TEfdIndEmit IND_EMIT = edEmissaoPropria;
  String COD_PART, COD_MOD, SERIE, NUM_DOC, CHV_NFE_CTE;
  TDateTime DT_DOC = 0;
  String NUM_DA;
  TRegistroG140List RegistroG140;
};
using TRegistroG130List = TEfdLista<TRegistroG130>;
struct TRegistroG126 : TEfdRegistro {
  TDateTime DT_INI = 0, DT_FIN = 0;
  int NUM_PARC = 0;
  Currency VL_PARC_PASS, VL_TRIB_OC, VL_TOTAL;
  double IND_PER_SAI = 0;
  Currency VL_PARC_APROP;
};
using TRegistroG126List = TEfdLista<TRegistroG126>;
struct TRegistroG125 : TEfdRegistro {
  String COD_IND_BEM;
  TDateTime DT_MOV = 0;
  TEfdMovimentoBens TIPO_MOV = mbcSI;
  Currency VL_IMOB_ICMS_OP, VL_IMOB_ICMS_ST, VL_IMOB_ICMS_FRT, VL_IMOB_ICMS_DIF;
  int NUM_PARC = 0;
  Currency VL_PARC_PASS, VL_PARC_APROP;
  TRegistroG130List RegistroG130;
  TRegistroG126List RegistroG126;
};
using TRegistroG125List = TEfdLista<TRegistroG125>;
struct TRegistroG110 : TEfdRegistro {
  TDateTime DT_INI = 0, DT_FIN = 0;
  String MODO_CIAP;
  Currency SALDO_IN_ICMS, SALDO_FN_ICMS, SOM_PARC, VL_TRIB_EXP, VL_TOTAL;
  double IND_PER_SAI = 0;
  Currency ICMS_APROP, SOM_ICMS_OC;
  TRegistroG125List RegistroG125;
};
using TRegistroG110List = TEfdLista<TRegistroG110>;
struct TRegistroG001 : TOpenBlocos {
  TRegistroG110List RegistroG110;
};
struct TRegistroG990 : TEfdRegistro { int QTD_LIN_G = 0; };

class TBloco_G : public TEfdSPED {
public:
  TBloco_G() { IniciaRegistros(); }
  void LimpaRegistros() override;

  TBloco_0* Bloco_0 = nullptr;
  TRegistroG001* RegistroG001() const { return g001_.get(); }
  TRegistroG990* RegistroG990() const { return g990_.get(); }
  int RegistroG110Count = 0, RegistroG125Count = 0, RegistroG130Count = 0, RegistroG140Count = 0,
      RegistroG126Count = 0;

  TRegistroG001* RegistroG001New() { return g001_.get(); }
  TRegistroG110* RegistroG110New() { return g001_->RegistroG110.New(); }
  TRegistroG125* RegistroG125New();
  TRegistroG126* RegistroG126New();
  TRegistroG130* RegistroG130New();
  TRegistroG140* RegistroG140New();

  void WriteRegistroG001();
  void WriteRegistroG990();

private:
  void IniciaRegistros();
  TRegistroG125* UltimoG125(const char* filho) const;
  void Linha(const String& l) { Add(l); ++g990_->QTD_LIN_G; }
  void WriteRegistroG110(TRegistroG001& pai);
  void WriteRegistroG125(TRegistroG110& pai);
  void WriteRegistroG126(TRegistroG125& pai);
  void WriteRegistroG130(TRegistroG125& pai);
  void WriteRegistroG140(TRegistroG130& pai);
  std::unique_ptr<TRegistroG001> g001_;
  std::unique_ptr<TRegistroG990> g990_;
};

}  // namespace apurix
