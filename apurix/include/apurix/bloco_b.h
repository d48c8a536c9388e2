// Block B: ISS bookkeeping (taxpayers of the Federal District).
#pragma once

#include "apurix/efd_blocos.h"

namespace apurix {

class TBloco_0;

struct TRegistroB025 : TEfdRegistro {
  Currency VL_CONT_P, VL_BC_ISS_P, ALIQ_ISS, VL_ISS_P, VL_ISNT_ISS_P;
  String COD_SERV;
};
using TRegistroB035 = TRegistroB025;
struct TRegistroB020 : TEfdRegistro {
  TEfdIndOper IND_OPER = tpEntradaAquisicao;
  TEfdIndEmit IND_EMIT = edEmissaoPropria;
  String COD_PART, COD_MOD;
  TEfdCodSit COD_SIT = sdRegular;
  String SER, NUM_DOC, CHV_NFE;
  TDateTime DT_DOC = 0;
  String COD_MUN_SERV;
  Currency VL_CONT, VL_MAT_TERC, VL_SUB, VL_ISNT_ISS, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS_RT, VL_ISS;
  String COD_INF_OBS;
  TEfdLista<TRegistroB025> RegistroB025;
};
struct TRegistroB030 : TEfdRegistro {
  String COD_MOD, SER, NUM_DOC_INI, NUM_DOC_FIN;
  TDateTime DT_DOC = 0;
  Currency QTD_CANC, VL_CONT, VL_ISNT_ISS, VL_BC_ISS, VL_ISS;
  String COD_INF_OBS;
  TEfdLista<TRegistroB035> RegistroB035;
};
struct TRegistroB350 : TEfdRegistro {
  String COD_CTD, CTA_ISS, CTA_COSIF;
  Currency QTD_OCOR;
  String COD_SERV;
  Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISS;
  String COD_INF_OBS;
};
struct TRegistroB420 : TEfdRegistro {
  Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISNT_ISS, VL_ISS;
  String COD_SERV;
};
struct TRegistroB440 : TEfdRegistro {
  TEfdIndOper IND_OPER = tpEntradaAquisicao;
  String COD_PART;
  Currency VL_CONT_RT, VL_BC_ISS_RT, VL_ISS_RT;
};
struct TRegistroB460 : TEfdRegistro {
  TEfdIndicadorDeducao IND_DED = tidCompensacaoISS;
  Currency VL_DED;
  String NUM_PROC;
  TEfdIndicadorProcesso IND_PROC = tipSefin;
  String PROC, COD_INF_OBS;
  TEfdIndicadorObrigacao IND_OBR = tioISSProprio;
};
struct TRegistroB470 : TEfdRegistro {
  Currency VL_CONT, VL_MAT_TERC, VL_MAT_PROP, VL_SUB, VL_ISNT, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS,
      VL_ISS_RT, VL_DED, VL_ISS_REC, VL_ISS_ST, VL_ISS_REC_UNI;
};
struct TRegistroB510 : TEfdRegistro { String IND_PROF, IND_ESC, IND_SOC, CPF, NOME; };
struct TRegistroB500 : TEfdRegistro {
  Currency VL_REC, QTD_PROF, VL_OR;
  TEfdLista<TRegistroB510> RegistroB510;
};
struct TRegistroB001 : TOpenBlocos {
  TEfdLista<TRegistroB020> RegistroB020;
  TEfdLista<TRegistroB030> RegistroB030;
  TEfdLista<TRegistroB350> RegistroB350;
  TEfdLista<TRegistroB420> RegistroB420;
  TEfdLista<TRegistroB440> RegistroB440;
  TEfdLista<TRegistroB460> RegistroB460;
  TEfdLista<TRegistroB470> RegistroB470;
  TEfdLista<TRegistroB500> RegistroB500;
};
struct TRegistroB990 : TEfdRegistro { int QTD_LIN_B = 0; };

class TBloco_B : public TEfdSPED {
public:
  TBloco_B() { CriaRegistros(); }
  void LimpaRegistros() override {
    CriaRegistros();
    Conteudo.clear();
  }
  TBloco_0* Bloco_0 = nullptr;
  TRegistroB001* RegistroB001() const { return b001_.get(); }
  TRegistroB990* RegistroB990() const { return b990_.get(); }

  TRegistroB001* RegistroB001New() { return b001_.get(); }
  TRegistroB020* RegistroB020New() { return b001_->RegistroB020.New(); }
  TRegistroB025* RegistroB025New() { return b001_->RegistroB020.Last()->RegistroB025.New(); }
  TRegistroB030* RegistroB030New() { return b001_->RegistroB030.New(); }
  TRegistroB035* RegistroB035New() { return b001_->RegistroB030.Last()->RegistroB035.New(); }
  TRegistroB350* RegistroB350New() { return b001_->RegistroB350.New(); }
  TRegistroB420* RegistroB420New() { return b001_->RegistroB420.New(); }
  TRegistroB440* RegistroB440New() { return b001_->RegistroB440.New(); }
  TRegistroB460* RegistroB460New() { return b001_->RegistroB460.New(); }
  TRegistroB470* RegistroB470New() { return b001_->RegistroB470.New(); }
  TRegistroB500* RegistroB500New() { return b001_->RegistroB500.New(); }
  TRegistroB510* RegistroB510New() { return b001_->RegistroB500.Last()->RegistroB510.New(); }

  void WriteRegistroB001();
  void WriteRegistroB990();

  int RegistroB020Count = 0, RegistroB025Count = 0, RegistroB030Count = 0, RegistroB035Count = 0,
      RegistroB350Count = 0, RegistroB420Count = 0, RegistroB440Count = 0, RegistroB460Count = 0,
      RegistroB470Count = 0, RegistroB500Count = 0, RegistroB510Count = 0;

private:
  void CriaRegistros();
  void Linha(const String& l) { Add(l); ++b990_->QTD_LIN_B; }
  String Parcela(const char* reg, const TRegistroB025& r) const;
  std::unique_ptr<TRegistroB001> b001_;
  std::unique_ptr<TRegistroB990> b990_;
};

}  // namespace apurix
