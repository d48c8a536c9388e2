// Block E: ICMS, ICMS-ST, DIFAL/FCP and IPI assessments.
#pragma once

#include "apurix/efd_blocos.h"
#include "vcl/classes.h"

namespace apurix {

class TBloco_0;
struct TRegistroE110;
struct TRegistroE111;
struct TRegistroE210;
struct TRegistroE220;
struct TRegistroE310;
struct TRegistroE311;
struct TRegistroE500;
struct TRegistroE530;

// ---- ICMS
struct TRegistroE112 : TEfdRegistro {
  TRegistroE112() = default;
  explicit TRegistroE112(TRegistroE111*) {}
  String NUM_DA, NUM_PROC;
  TEfdOrigemProcesso IND_PROC = opSefaz;
  String PROC, TXT_COMPL;
};
struct TRegistroE113 : TEfdRegistro {
  TRegistroE113() = default;
  explicit TRegistroE113(TRegistroE111*) {}
  String COD_PART, COD_MOD, SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  String CHV_NFE, COD_ITEM;
  Currency VL_AJ_ITEM;
};
struct TRegistroE111 : TEfdRegistro {
  String COD_AJ_APUR, DESCR_COMPL_AJ;
  Currency VL_AJ_APUR;
  TEfdLista<TRegistroE112> RegistroE112;
  TEfdLista<TRegistroE113> RegistroE113;
};
struct TRegistroE115 : TEfdRegistro {
  TRegistroE115() = default;
  explicit TRegistroE115(TRegistroE110*) {}
  String COD_INF_ADIC;
  Currency VL_INF_ADIC;
  String DESCR_COMPL_AJ;
};
struct TRegistroE116 : TEfdRegistro {
  TRegistroE116() = default;
  explicit TRegistroE116(TRegistroE110*) {}
  String COD_OR;
  Currency VL_OR;
  TDateTime DT_VCTO = 0;
  String COD_REC, NUM_PROC;
  TEfdOrigemProcesso IND_PROC = opSefaz;
  String PROC, TXT_COMPL, MES_REF;
};
struct TRegistroE110 : TEfdRegistro {
  Currency VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS, VL_AJ_CREDITOS,
      VL_TOT_AJ_CREDITOS, VL_ESTORNOS_DEB, VL_SLD_CREDOR_ANT, VL_SLD_APURADO, VL_TOT_DED, VL_ICMS_RECOLHER,
      VL_SLD_CREDOR_TRANSPORTAR, DEB_ESP;
  TEfdLista<TRegistroE111> RegistroE111;
  TEfdLista<TRegistroE115> RegistroE115;
  TEfdLista<TRegistroE116> RegistroE116;
};
struct TRegistroE100 : TEfdRegistro {
  TDateTime DT_INI = 0, DT_FIN = 0;
  TRegistroE110* RegistroE110() { return &e110_; }  // exactly one per E100
  const TRegistroE110* RegistroE110() const { return &e110_; }

private:
  TRegistroE110 e110_;
};

// ---- ICMS-ST
struct TRegistroE230 : TEfdRegistro {
  TRegistroE230() = default;
  explicit TRegistroE230(TRegistroE220*) {}
  String NUM_DA, NUM_PROC;
  TEfdOrigemProcesso IND_PROC = opSefaz;
  String PROC, TXT_COMPL;
};
struct TRegistroE240 : TEfdRegistro {
  TRegistroE240() = default;
  explicit TRegistroE240(TRegistroE220*) {}
  String COD_PART, COD_MOD, SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  String CHV_NFE, COD_ITEM;
  Currency VL_AJ_ITEM;
};
struct TRegistroE220 : TEfdRegistro {
  String COD_AJ_APUR, DESCR_COMPL_AJ;
  Currency VL_AJ_APUR;
  TEfdLista<TRegistroE230> RegistroE230;
  TEfdLista<TRegistroE240> RegistroE240;
};
struct TRegistroE250 : TEfdRegistro {
  TRegistroE250() = default;
  explicit TRegistroE250(TRegistroE210*) {}
  String COD_OR;
  Currency VL_OR;
  TDateTime DT_VCTO = 0;
  String COD_REC, NUM_PROC;
  TEfdOrigemProcesso IND_PROC = opSefaz;
  String PROC, TXT_COMPL, MES_REF;
};
struct TRegistroE210 : TEfdRegistro {
  TEfdMovimentoST IND_MOV_ST = mstSemOperacaoST;
  Currency VL_SLD_CRED_ANT_ST, VL_DEVOL_ST, VL_RESSARC_ST, VL_OUT_CRED_ST, VL_AJ_CREDITOS_ST, VL_RETENCAO_ST,
      VL_OUT_DEB_ST, VL_AJ_DEBITOS_ST, VL_SLD_DEV_ANT_ST, VL_DEDUCOES_ST, VL_ICMS_RECOL_ST,
      VL_SLD_CRED_ST_TRANSPORTAR, DEB_ESP_ST;
  TEfdLista<TRegistroE220> RegistroE220;
  TEfdLista<TRegistroE250> RegistroE250;
};
struct TRegistroE200 : TEfdRegistro {
  String UF;
  TDateTime DT_INI = 0, DT_FIN = 0;
  TEfdLista<TRegistroE210> RegistroE210;
};

// ---- DIFAL/FCP
struct TRegistroE312 : TEfdRegistro {
  TRegistroE312() = default;
  explicit TRegistroE312(TRegistroE311*) {}
  String NUM_DA, NUM_PROC;
  TEfdOrigemProcesso IND_PROC = opSefaz;
  String PROC, TXT_COMPL;
};
struct TRegistroE313 : TEfdRegistro {
  TRegistroE313() = default;
  explicit TRegistroE313(TRegistroE311*) {}
  String COD_PART, COD_MOD, SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  String CHV_DOCe, COD_ITEM;
  Currency VL_AJ_ITEM;
};
struct TRegistroE311 : TEfdRegistro {
  String COD_AJ_APUR, DESCR_COMPL_AJ;
  Currency VL_AJ_APUR;
  TEfdLista<TRegistroE312> RegistroE312;
  TEfdLista<TRegistroE313> RegistroE313;
};
struct TRegistroE316 : TEfdRegistro {
  TRegistroE316() = default;
  explicit TRegistroE316(TRegistroE310*) {}
  String COD_OR;
  Currency VL_OR;
  TDateTime DT_VCTO = 0;
  String COD_REC, NUM_PROC;
  TEfdOrigemProcesso IND_PROC = opSefaz;
  String PROC, TXT_COMPL, MES_REF;
};
struct TRegistroE310 : TEfdRegistro {
  TEfdMovimentoDIFAL IND_MOV_DIFAL = mDifalSemOperacaoICMS;
  Currency VL_SLD_CRED_ANT_DIF, VL_TOT_DEBITOS_DIFAL, VL_OUT_DEB_DIFAL, VL_TOT_DEB_FCP, VL_TOT_CREDITOS_DIFAL,
      VL_TOT_CRED_FCP, VL_OUT_CRED_DIFAL, VL_SLD_DEV_ANT_DIFAL, VL_DEDUCOES_DIFAL, VL_RECOL,
      VL_SLD_CRED_TRANSPORTAR, DEB_ESP_DIFAL;
  TEfdLista<TRegistroE311> RegistroE311;
  TEfdLista<TRegistroE316> RegistroE316;
  Currency VL_SLD_DEV_ANT_FCP, VL_RECOL_DIFAL, VL_SLD_CRED_TRANSPORTAR_DIFAL, VL_SLD_CRED_ANT_FCP, VL_RECOL_FCP,
      VL_SLD_CRED_TRANSPORTAR_FCP, VL_OUT_CRED_FCP, VL_OUT_DEB_FCP, VL_DEDUCOES_FCP, DEB_ESP_FCP;
};
struct TRegistroE300 : TEfdRegistro {
  String UF;
  TDateTime DT_INI = 0, DT_FIN = 0;
  TEfdLista<TRegistroE310> RegistroE310;
};

// ---- IPI
struct TRegistroE510 : TEfdRegistro {
  TRegistroE510() = default;
  explicit TRegistroE510(TRegistroE500*) {}
  String CFOP, CST_IPI;
  Currency VL_CONT_IPI, VL_BC_IPI, VL_IPI;
};
struct TRegistroE531 : TEfdRegistro {
  TRegistroE531() = default;
  explicit TRegistroE531(TRegistroE530*) {}
  String COD_PART, COD_MOD, SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  String CHV_NFE, COD_ITEM;
  Currency VL_AJ_ITEM;
};
struct TRegistroE530 : TEfdRegistro {
  TEfdTipoAjuste IND_AJ = ajDebito;
  Currency VL_AJ;
  String COD_AJ;
  TEfdOrigemDocto IND_DOC = odPorcessoJudicial;
  String NUM_DOC, DESCR_AJ;
  TEfdLista<TRegistroE531> RegistroE531;
};
struct TRegistroE520 : TEfdRegistro {
  Currency VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_OD_IPI, VL_OC_IPI, VL_SC_IPI, VL_SD_IPI;
  TEfdLista<TRegistroE530> RegistroE530;
};
struct TRegistroE500 : TEfdRegistro {
  TEfdApuracaoIPI IND_APUR = iaMensal;
  TDateTime DT_INI = 0, DT_FIN = 0;
  TEfdLista<TRegistroE510> RegistroE510;
  TEfdLista<TRegistroE520> RegistroE520;
};

using TRegistroE100List = TEfdLista<TRegistroE100>;
using TRegistroE111List = TEfdLista<TRegistroE111>;
using TRegistroE112List = TEfdLista<TRegistroE112>;
using TRegistroE113List = TEfdLista<TRegistroE113>;
using TRegistroE115List = TEfdLista<TRegistroE115>;
using TRegistroE116List = TEfdLista<TRegistroE116>;
using TRegistroE200List = TEfdLista<TRegistroE200>;
using TRegistroE210List = TEfdLista<TRegistroE210>;
using TRegistroE220List = TEfdLista<TRegistroE220>;
using TRegistroE230List = TEfdLista<TRegistroE230>;
using TRegistroE240List = TEfdLista<TRegistroE240>;
using TRegistroE250List = TEfdLista<TRegistroE250>;
using TRegistroE300List = TEfdLista<TRegistroE300>;
using TRegistroE310List = TEfdLista<TRegistroE310>;
using TRegistroE311List = TEfdLista<TRegistroE311>;
using TRegistroE312List = TEfdLista<TRegistroE312>;
using TRegistroE313List = TEfdLista<TRegistroE313>;
using TRegistroE316List = TEfdLista<TRegistroE316>;
using TRegistroE500List = TEfdLista<TRegistroE500>;
using TRegistroE510List = TEfdLista<TRegistroE510>;
using TRegistroE520List = TEfdLista<TRegistroE520>;
using TRegistroE530List = TEfdLista<TRegistroE530>;
using TRegistroE531List = TEfdLista<TRegistroE531>;

struct TRegistroE001 : TOpenBlocos {
  TRegistroE100List RegistroE100;
  TRegistroE200List RegistroE200;
  TRegistroE300List RegistroE300;
  TRegistroE500List RegistroE500;
};
struct TRegistroE990 : TEfdRegistro { int QTD_LIN_E = 0; };

class TBloco_E : public TEfdSPED {
public:
  TBloco_E() { IniciaRegistros(); }
  void LimpaRegistros() override;

  TBloco_0* Bloco_0 = nullptr;
  TWriteRegistroEvent OnBeforeWriteRegistroE990, OnWriteRegistroE990, OnAfterWriteRegistroE990;
  TRegistroE001* RegistroE001() const { return e001_.get(); }
  TRegistroE990* RegistroE990() const { return e990_.get(); }
  int RegistroE100Count = 0, RegistroE110Count = 0, RegistroE111Count = 0, RegistroE112Count = 0,
      RegistroE113Count = 0, RegistroE115Count = 0, RegistroE116Count = 0, RegistroE200Count = 0,
      RegistroE210Count = 0, RegistroE220Count = 0, RegistroE230Count = 0, RegistroE240Count = 0,
      RegistroE250Count = 0, RegistroE300Count = 0, RegistroE310Count = 0, RegistroE311Count = 0,
      RegistroE312Count = 0, RegistroE313Count = 0, RegistroE316Count = 0, RegistroE500Count = 0,
      RegistroE510Count = 0, RegistroE520Count = 0, RegistroE530Count = 0, RegistroE531Count = 0;

  TRegistroE001* RegistroE001New() { return e001_.get(); }
  TRegistroE100* RegistroE100New() { return e001_->RegistroE100.New(); }
  TRegistroE110* RegistroE110New();
  TRegistroE111* RegistroE111New();
  TRegistroE112* RegistroE112New();
  TRegistroE113* RegistroE113New();
  TRegistroE115* RegistroE115New();
  TRegistroE116* RegistroE116New();
  TRegistroE200* RegistroE200New() { return e001_->RegistroE200.New(); }
  TRegistroE210* RegistroE210New();
  TRegistroE220* RegistroE220New();
  TRegistroE230* RegistroE230New();
  TRegistroE240* RegistroE240New();
  TRegistroE250* RegistroE250New();
  TRegistroE300* RegistroE300New() { return e001_->RegistroE300.New(); }
  TRegistroE310* RegistroE310New();
  TRegistroE311* RegistroE311New();
  TRegistroE312* RegistroE312New();
  TRegistroE313* RegistroE313New();
  TRegistroE316* RegistroE316New();
  TRegistroE500* RegistroE500New() { return e001_->RegistroE500.New(); }
  TRegistroE510* RegistroE510New();
  TRegistroE520* RegistroE520New();
  TRegistroE530* RegistroE530New();
  TRegistroE531* RegistroE531New();

  void WriteRegistroE001();
  void WriteRegistroE990();

private:
  void IniciaRegistros();
  int Versao() const;
  void Linha(const String& l) { Add(l); ++e990_->QTD_LIN_E; }
  void WriteRegistroE100(TRegistroE001& pai);
  void WriteRegistroE110(TRegistroE100& pai);
  void WriteRegistroE111(TRegistroE110& pai);
  void WriteRegistroE112(TRegistroE111& pai);
  void WriteRegistroE113(TRegistroE111& pai);
  void WriteRegistroE115(TRegistroE110& pai);
  void WriteRegistroE116(TRegistroE110& pai);
  void WriteRegistroE200(TRegistroE001& pai);
  void WriteRegistroE210(TRegistroE200& pai);
  void WriteRegistroE220(TRegistroE210& pai);
  void WriteRegistroE230(TRegistroE220& pai);
  void WriteRegistroE240(TRegistroE220& pai);
  void WriteRegistroE250(TRegistroE210& pai);
  void WriteRegistroE300(TRegistroE001& pai);
  void WriteRegistroE310(TRegistroE300& pai);
  void WriteRegistroE311(TRegistroE310& pai);
  void WriteRegistroE312(TRegistroE311& pai);
  void WriteRegistroE313(TRegistroE311& pai);
  void WriteRegistroE316(TRegistroE310& pai);
  void WriteRegistroE500(TRegistroE001& pai);
  void WriteRegistroE510(TRegistroE500& pai);
  void WriteRegistroE520(TRegistroE500& pai);
  void WriteRegistroE530(TRegistroE520& pai);
  void WriteRegistroE531(TRegistroE530& pai);
  std::unique_ptr<TRegistroE001> e001_;
  std::unique_ptr<TRegistroE990> e990_;
};

// Block E's E990 hooks, published by the component; setting one also sets the block's.
class TEventsBloco_E : public vcl::TComponent {
public:
  TEventsBloco_E(vcl::TComponent* AOwner, TBloco_E* ABloco) : TComponent(AOwner), FOwner(AOwner), bloco_(ABloco) {}
  ~TEventsBloco_E() override { FOwner = nullptr; }
  vcl::TComponent* FOwner;
#define EFD_EVENTO_E(N)                                 \
  const TWriteRegistroEvent& N() const { return N##_; } \
  void N(TWriteRegistroEvent e) { N##_ = e; if (bloco_) bloco_->N = std::move(e); }
  EFD_EVENTO_E(OnBeforeWriteRegistroE990) EFD_EVENTO_E(OnWriteRegistroE990) EFD_EVENTO_E(OnAfterWriteRegistroE990)
#undef EFD_EVENTO_E
private:
  TBloco_E* bloco_;
  TWriteRegistroEvent OnBeforeWriteRegistroE990_, OnWriteRegistroE990_, OnAfterWriteRegistroE990_;
};

}  // namespace apurix
