// Block K: production and stock control.
#pragma once

#include "apurix/efd_blocos.h"

namespace apurix {

class TBloco_0;
struct TRegistroK100;
struct TRegistroK210;
struct TRegistroK230;
struct TRegistroK250;
struct TRegistroK260;
struct TRegistroK270;
struct TRegistroK290;
struct TRegistroK300;

struct TRegistroK010 : TEfdRegistro { TEfdIndTipoLeiaute IND_TIPO_LEIAUTE = itlSimplificado; };
struct TRegistroK200 : TEfdRegistro {
  TRegistroK200() = default;
  explicit TRegistroK200(TRegistroK100*) {}
  String COD_ITEM, COD_PART;
  TDateTime DT_EST = 0;
  TEfdIndEstoque IND_EST = estPropInformantePoder;
  double QTD = 0;
};
struct TRegistroK215 : TEfdRegistro {
  TRegistroK215() = default;
  explicit TRegistroK215(TRegistroK210*) {}
  String COD_ITEM_DES;
  double QTD_DES = 0;
};
struct TRegistroK210 : TEfdRegistro {
  TDateTime DT_INI_OS = 0, DT_FIN_OS = 0;
  String COD_DOC_OS, COD_ITEM_ORI;
  double QTD_ORI = 0;
  TEfdLista<TRegistroK215> RegistroK215;
};
struct TRegistroK220 : TEfdRegistro {
  TRegistroK220() = default;
  explicit TRegistroK220(TRegistroK100*) {}
  String COD_ITEM_DEST, COD_ITEM_ORI;
  TDateTime DT_MOV = 0;
  double QTD = 0, QTD_DEST = 0;
};
struct TRegistroK235 : TEfdRegistro {
  TRegistroK235() = default;
  explicit TRegistroK235(TRegistroK230*) {}
  String COD_INS_SUBST, COD_ITEM;
  TDateTime DT_SAIDA = 0;
  double QTD = 0;
};
struct TRegistroK230 : TEfdRegistro {
  String COD_DOC_OP, COD_ITEM;
  TDateTime DT_FIN_OP = 0, DT_INI_OP = 0;
  double QTD_ENC = 0;
  TEfdLista<TRegistroK235> RegistroK235;
};
struct TRegistroK255 : TEfdRegistro {
  TRegistroK255() = default;
  explicit TRegistroK255(TRegistroK250*) {}
  String COD_INS_SUBST, COD_ITEM;
  TDateTime DT_CONS = 0;
  double QTD = 0;
};
struct TRegistroK250 : TEfdRegistro {
  String COD_ITEM;
  TDateTime DT_PROD = 0;
  double QTD = 0;
  TEfdLista<TRegistroK255> RegistroK255;
};
struct TRegistroK265 : TEfdRegistro {
  TRegistroK265() = default;
  explicit TRegistroK265(TRegistroK260*) {}
  String COD_ITEM;
  double QTD_CONS = 0, QTD_RET = 0;
};
struct TRegistroK260 : TEfdRegistro {
  String COD_OP_OS, COD_ITEM;
  TDateTime DT_SAIDA = 0;
  double QTD_SAIDA = 0;
  TDateTime DT_RET = 0;
  double QTD_RET = 0;
  TEfdLista<TRegistroK265> RegistroK265;
};
struct TRegistroK275 : TEfdRegistro {
  TRegistroK275() = default;
  explicit TRegistroK275(TRegistroK270*) {}
  String COD_ITEM;
  double QTD_COR_POS = 0, QTD_COR_NEG = 0;
  String COD_INS_SUBST;
};
struct TRegistroK270 : TEfdRegistro {
  TDateTime DT_INI_AP = 0, DT_FIN_AP = 0;
  String COD_OP_OS, COD_ITEM;
  double QTD_COR_POS = 0, QTD_COR_NEG = 0;
  String ORIGEM;
  TEfdLista<TRegistroK275> RegistroK275;
};
struct TRegistroK280 : TEfdRegistro {
  TRegistroK280() = default;
  explicit TRegistroK280(TRegistroK100*) {}
  TDateTime DT_EST = 0;
  String COD_ITEM;
  double QTD_COR_POS = 0, QTD_COR_NEG = 0;
  TEfdIndEstoque IND_EST = estPropInformantePoder;
  String COD_PART;
};
struct TRegistroK291 : TEfdRegistro {
  TRegistroK291() = default;
  explicit TRegistroK291(TRegistroK290*) {}
  String COD_ITEM;
  double QTD = 0;
};
using TRegistroK292 = TRegistroK291;
struct TRegistroK290 : TEfdRegistro {
  TDateTime DT_INI_OP = 0, DT_FIN_OP = 0;
  String COD_DOC_OP;
  TEfdLista<TRegistroK291> RegistroK291;
  TEfdLista<TRegistroK292> RegistroK292;
};
struct TRegistroK301 : TEfdRegistro {
  TRegistroK301() = default;
  explicit TRegistroK301(TRegistroK300*) {}
  String COD_ITEM;
  double QTD = 0;
};
using TRegistroK302 = TRegistroK301;
struct TRegistroK300 : TEfdRegistro {
  TDateTime DT_PROD = 0;
  TEfdLista<TRegistroK301> RegistroK301;
  TEfdLista<TRegistroK302> RegistroK302;
};
struct TRegistroK100 : TEfdRegistro {
  TDateTime DT_FIN = 0, DT_INI = 0;
  TEfdLista<TRegistroK200> RegistroK200;
  TEfdLista<TRegistroK210> RegistroK210;
  TEfdLista<TRegistroK220> RegistroK220;
  TEfdLista<TRegistroK230> RegistroK230;
  TEfdLista<TRegistroK250> RegistroK250;
  TEfdLista<TRegistroK260> RegistroK260;
  TEfdLista<TRegistroK270> RegistroK270;
  TEfdLista<TRegistroK280> RegistroK280;
  TEfdLista<TRegistroK290> RegistroK290;
  TEfdLista<TRegistroK300> RegistroK300;
};

using TRegistroK100List = TEfdLista<TRegistroK100>;
using TRegistroK200List = TEfdLista<TRegistroK200>;
using TRegistroK210List = TEfdLista<TRegistroK210>;
using TRegistroK215List = TEfdLista<TRegistroK215>;
using TRegistroK220List = TEfdLista<TRegistroK220>;
using TRegistroK230List = TEfdLista<TRegistroK230>;
using TRegistroK235List = TEfdLista<TRegistroK235>;
using TRegistroK250List = TEfdLista<TRegistroK250>;
using TRegistroK255List = TEfdLista<TRegistroK255>;
using TRegistroK260List = TEfdLista<TRegistroK260>;
using TRegistroK265List = TEfdLista<TRegistroK265>;
using TRegistroK270List = TEfdLista<TRegistroK270>;
using TRegistroK275List = TEfdLista<TRegistroK275>;
using TRegistroK280List = TEfdLista<TRegistroK280>;
using TRegistroK290List = TEfdLista<TRegistroK290>;
using TRegistroK291List = TEfdLista<TRegistroK291>;
using TRegistroK292List = TEfdLista<TRegistroK292>;
using TRegistroK300List = TEfdLista<TRegistroK300>;
using TRegistroK301List = TEfdLista<TRegistroK301>;
using TRegistroK302List = TEfdLista<TRegistroK302>;

struct TRegistroK001 : TOpenBlocos {
  TRegistroK010* RegistroK010() { return &k010_; }  // exactly one
  const TRegistroK010* RegistroK010() const { return &k010_; }
  TRegistroK100List RegistroK100;

private:
  TRegistroK010 k010_;
};
struct TRegistroK990 : TEfdRegistro { int QTD_LIN_K = 0; };

class TBloco_K : public TEfdSPED {
public:
  TBloco_K() { IniciaRegistros(); }
  void LimpaRegistros() override;

  TBloco_0* Bloco_0 = nullptr;
  TRegistroK001* RegistroK001() const { return k001_.get(); }
  TRegistroK990* RegistroK990() const { return k990_.get(); }
  int RegistroK100Count = 0, RegistroK200Count = 0, RegistroK210Count = 0, RegistroK215Count = 0,
      RegistroK220Count = 0, RegistroK230Count = 0, RegistroK235Count = 0, RegistroK250Count = 0,
      RegistroK255Count = 0, RegistroK260Count = 0, RegistroK265Count = 0, RegistroK270Count = 0,
      RegistroK275Count = 0, RegistroK280Count = 0, RegistroK290Count = 0, RegistroK291Count = 0,
      RegistroK292Count = 0, RegistroK300Count = 0, RegistroK301Count = 0, RegistroK302Count = 0;

  TRegistroK001* RegistroK001New() { return k001_.get(); }
  TRegistroK010* RegistroK010New() { return k001_->RegistroK010(); }
  TRegistroK100* RegistroK100New() { return k001_->RegistroK100.New(); }
  TRegistroK200* RegistroK200New();
  TRegistroK210* RegistroK210New();
  TRegistroK215* RegistroK215New();
  TRegistroK220* RegistroK220New();
  TRegistroK230* RegistroK230New();
  TRegistroK235* RegistroK235New();
  TRegistroK250* RegistroK250New();
  TRegistroK255* RegistroK255New();
  TRegistroK260* RegistroK260New();
  TRegistroK265* RegistroK265New();
  TRegistroK270* RegistroK270New();
  TRegistroK275* RegistroK275New();
  TRegistroK280* RegistroK280New();
  TRegistroK290* RegistroK290New();
  TRegistroK291* RegistroK291New();
  TRegistroK292* RegistroK292New();
  TRegistroK300* RegistroK300New();
  TRegistroK301* RegistroK301New();
  TRegistroK302* RegistroK302New();

  void WriteRegistroK001();
  void WriteRegistroK990();

private:
  void IniciaRegistros();
  TRegistroK100* UltimoK100(const char* filho) const;
  TEfdIndTipoLeiaute IndTipoLeiauteK010() const;
  bool SoCompleto() const;  // the layout-type rule leaves these registers out
  String Qv(double v, bool nulo = false) const;
  void Linha(const String& l) { Add(l); ++k990_->QTD_LIN_K; }
  void WriteRegistroK100(TRegistroK001& pai);
  void WriteRegistroK200(TRegistroK100& pai);
  void WriteRegistroK210(TRegistroK100& pai);
  void WriteRegistroK215(TRegistroK210& pai);
  void WriteRegistroK220(TRegistroK100& pai);
  void WriteRegistroK230(TRegistroK100& pai);
  void WriteRegistroK235(TRegistroK230& pai);
  void WriteRegistroK250(TRegistroK100& pai);
  void WriteRegistroK255(TRegistroK250& pai);
  void WriteRegistroK260(TRegistroK100& pai);
  void WriteRegistroK265(TRegistroK260& pai);
  void WriteRegistroK270(TRegistroK100& pai);
  void WriteRegistroK275(TRegistroK270& pai);
  void WriteRegistroK280(TRegistroK100& pai);
  void WriteRegistroK290(TRegistroK100& pai);
  void WriteRegistroK291(TRegistroK290& pai);
  void WriteRegistroK292(TRegistroK290& pai);
  void WriteRegistroK300(TRegistroK100& pai);
  void WriteRegistroK301(TRegistroK300& pai);
  void WriteRegistroK302(TRegistroK300& pai);
  std::unique_ptr<TRegistroK001> k001_;
  std::unique_ptr<TRegistroK990> k990_;
};

}  // namespace apurix
