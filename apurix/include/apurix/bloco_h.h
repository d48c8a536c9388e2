// Block H: stock inventory.
#pragma once

#include "apurix/efd_blocos.h"

namespace apurix {

class TBloco_0;
struct TRegistroH010;

struct TRegistroH011 : TEfdRegistro {
  TRegistroH011() = default;
  explicit TRegistroH011(TRegistroH010*) {}
  String CNPJ;
};
struct TRegistroH020 : TEfdRegistro {
  TRegistroH020() = default;
  explicit TRegistroH020(TRegistroH010*) {}
  String CST_ICMS;
  Currency BC_ICMS, VL_ICMS;
};
struct TRegistroH030 : TEfdRegistro {
  TRegistroH030() = default;
  explicit TRegistroH030(TRegistroH010*) {}
  double VL_ICMS_OP = 0, VL_BC_ICMS_ST = 0, VL_ICMS_ST = 0, VL_FCP = 0;
};
using TRegistroH011List = TEfdLista<TRegistroH011>;
using TRegistroH020List = TEfdLista<TRegistroH020>;
using TRegistroH030List = TEfdLista<TRegistroH030>;

struct TRegistroH010 : TEfdRegistro {
  String COD_ITEM, UNID;
  double QTD = 0, VL_UNIT = 0;
  Currency VL_ITEM;
  TEfdIndProp IND_PROP = piInformante;
  String COD_PART, TXT_COMPL, COD_CTA;
  double VL_ITEM_IR = 0;
  TRegistroH011List RegistroH011;
  TRegistroH020List RegistroH020;
  TRegistroH030List RegistroH030;
};
class TRegistroH010List : public TEfdLista<TRegistroH010> {
public:
  // Exact, case-sensitive search from the first item.
  bool LocalizaRegistro(std::string_view pCOD_ITEM) const;
};
struct TRegistroH005 : TEfdRegistro {
  TDateTime DT_INV = 0;
  Currency VL_INV;
  TEfdMotInv MOT_INV = miFinalPeriodo;
  TRegistroH010List RegistroH010;
};
using TRegistroH005List = TEfdLista<TRegistroH005>;
struct TRegistroH001 : TOpenBlocos {
  TRegistroH005List RegistroH005;
};
struct TRegistroH990 : TEfdRegistro { int QTD_LIN_H = 0; };

class TBloco_H : public TEfdSPED {
public:
  TBloco_H() { IniciaRegistros(); }
  void LimpaRegistros() override;

  TBloco_0* Bloco_0 = nullptr;
  TRegistroH001* RegistroH001() const { return h001_.get(); }
  TRegistroH990* RegistroH990() const { return h990_.get(); }
  int RegistroH005Count = 0, RegistroH010Count = 0, RegistroH020Count = 0, RegistroH011Count = 0,
      RegistroH030Count = 0;

  TRegistroH001* RegistroH001New() { return h001_.get(); }
  TRegistroH005* RegistroH005New() { return h001_->RegistroH005.New(); }
  TRegistroH010* RegistroH010New();
  TRegistroH011* RegistroH011New();
  TRegistroH020* RegistroH020New();
  TRegistroH030* RegistroH030New();

  void WriteRegistroH001();
  void WriteRegistroH990();

private:
  void IniciaRegistros();
  TRegistroH010* UltimoItem(const char* filho) const;
  void Linha(const String& l) { Add(l); ++h990_->QTD_LIN_H; }
  void WriteRegistroH005(TRegistroH001& pai);
  void WriteRegistroH010(TRegistroH005& pai);
  void WriteRegistroH011(TRegistroH010& pai);
  void WriteRegistroH020(TRegistroH010& pai);
  void WriteRegistroH030(TRegistroH010& pai);
  std::unique_ptr<TRegistroH001> h001_;
  std::unique_ptr<TRegistroH990> h990_;
};

}  // namespace apurix
