// Block D: documents of transport and communication services.
#pragma once

#include "apurix/efd_blocos.h"
#include "vcl/classes.h"

namespace apurix {

class TBloco_0;

// ---- transport documents
struct TRegistroD101 : TEfdRegistro { Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM; };
struct TRegistroD120 : TEfdRegistro { String COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, UF_ID; };
struct TRegistroD110 : TEfdRegistro {
  int NUN_ITEM = 0;
  String COD_ITEM;
  Currency VL_SERV, VL_OUT;
  TEfdLista<TRegistroD120> RegistroD120;
};
struct TRegistroD130 : TEfdRegistro {
  String COD_PART_CONSG, COD_PART_RED;
  TEfdTipoFreteRedespacho IND_FRT_RED = frSemRedespacho;
  String COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID;
  Currency VL_LIQ_FRT, VL_SEC_CAT, VL_DESP, VL_PEDG, VL_OUT, VL_FRT;
  String UF_ID;
};
struct TRegistroD140 : TEfdRegistro {
  String COD_PART_CONSG, COD_MUN_ORIG, COD_MUN_DEST;
  TEfdTipoVeiculo IND_VEIC = tvEmbarcacao;
  String VEIC_ID;
  TEfdTipoNavegacao IND_NAV = tnInterior;
  String VIAGEM;
  Currency VL_FRT_LIQ, VL_DESP_PORT, VL_DESP_CAR_DESC, VL_OUT, VL_FRT_BRT, VL_FRT_MM;
};
struct TRegistroD150 : TEfdRegistro {
  String COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, VIAGEM;
  TEfdTipoTarifa IND_TFA = tipExp;
  Currency VL_PESO_TX, VL_TX_TERR, VL_TX_RED, VL_OUT, VL_TX_ADV;
};
struct TRegistroD161 : TEfdRegistro {
  TEfdTipoTransporte IND_CARGA = ttRodoviario;
  String CNPJ_COL, IE_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, COD_MUN_ENTG;
};
struct TRegistroD162 : TEfdRegistro {
  String COD_MOD, SER, NUM_DOC;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_MERC;
  int QTD_VOL = 0;
  Currency PESO_BRT, PESO_LIQ;
};
struct TRegistroD160 : TEfdRegistro {
  String DESPACHO, CNPJ_CPF_REM, IE_REM, COD_MUN_ORI, CNPJ_CPF_DEST, IE_DEST, COD_MUN_DEST;
  TEfdLista<TRegistroD161> RegistroD161;
  TEfdLista<TRegistroD162> RegistroD162;
};
struct TRegistroD170 : TEfdRegistro {
  String COD_PART_CONSG, COD_PART_RED, COD_MUN_ORIG, COD_MUN_DEST, OTM;
  TEfdNaturezaFrete IND_NAT_FRT = nfNegociavel;
  Currency VL_LIQ_FRT, VL_GRIS, VL_PDG, VL_OUT, VL_FRT;
  String VEIC_ID, UF_ID;
};
struct TRegistroD180 : TEfdRegistro {
  String NUM_SEQ;
  TEfdIndEmit IND_EMIT = edEmissaoPropria;
  String CNPJ_EMIT, UF_EMIT, IE_EMIT, COD_MUN_ORIG, CNPJ_CPF_TOM, UF_TOM, IE_TOM, COD_MUN_DEST, COD_MOD, SER, SUB,
      NUM_DOC;
  TDateTime DT_DOC = 0;
  Currency VL_DOC;
};
class TRegistroD190 : public TEfdRegistro {
public:
  String CST_ICMS;
  const String& CFOP() const { return fCFOP; }
  // A new value is kept without blanks and ( ) , - . /
  void CFOP(const String& v) {
    if (v != fCFOP) fCFOP = RemoveSeparadores(v);
  }
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
  String COD_OBS;

private:
  String fCFOP;
};
struct TRegistroD197 : TEfdRegistro {
  String COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
struct TRegistroD195 : TEfdRegistro {
  String COD_OBS, TXT_COMPL;
  TEfdLista<TRegistroD197> RegistroD197;
};
struct TRegistroD100 : TEfdRegistro {
  TEfdIndOper IND_OPER = tpEntradaAquisicao;
  TEfdIndEmit IND_EMIT = edEmissaoPropria;
  String COD_PART, COD_MOD;
  TEfdCodSit COD_SIT = sdRegular;
  String SER, SUB, NUM_DOC, CHV_CTE;
  TDateTime DT_DOC = 0, DT_A_P = 0;
  String TP_CT_e, CHV_CTE_REF;
  Currency VL_DOC, VL_DESC;
  TEfdIndFrt IND_FRT = tfPorContaEmitente;
  Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
  String COD_INF, COD_CTA, COD_MUN_ORIG, COD_MUN_DEST;
  TEfdLista<TRegistroD101> RegistroD101;
  TEfdLista<TRegistroD110> RegistroD110;
  TEfdLista<TRegistroD130> RegistroD130;
  TEfdLista<TRegistroD140> RegistroD140;
  TEfdLista<TRegistroD150> RegistroD150;
  TEfdLista<TRegistroD160> RegistroD160;
  TEfdLista<TRegistroD170> RegistroD170;
  TEfdLista<TRegistroD180> RegistroD180;
  TEfdLista<TRegistroD190> RegistroD190;
  TEfdLista<TRegistroD195> RegistroD195;
};

// ---- passenger transport and fiscal printers
struct TRegistroD301 : TEfdRegistro { String NUM_DOC_CANC; };
struct TRegistroD310 : TEfdRegistro {
  String COD_MUN_ORIG;
  Currency VL_SERV, VL_BC_ICMS, VL_ICMS;
};
struct TRegistroD300 : TEfdRegistro {
  String COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, CST_ICMS, CFOP;
  Currency ALIQ_ICMS;
  TDateTime DT_DOC = 0;
  Currency VL_OPR, VL_DESC, VL_SERV, VL_SEG, VL_OUT_DESP, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
  String COD_OBS, COD_CTA;
  TEfdLista<TRegistroD301> RegistroD301;
  TEfdLista<TRegistroD310> RegistroD310;
};
struct TRegistroD360 : TEfdRegistro { Currency VL_PIS, VL_COFINS; };
struct TRegistroD370 : TEfdRegistro {
  String COD_MUN_ORIG;
  Currency VL_SERV;
  int QTD_BILH = 0;
  Currency VL_BC_ICMS, VL_ICMS;
};
struct TRegistroD365 : TEfdRegistro {
  String COD_TOT_PAR;
  Currency VLR_ACUM_TOT;
  String NR_TOT, DESCR_NR_TOT;
  TEfdLista<TRegistroD370> RegistroD370;
};
struct TRegistroD390 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN, VL_BC_ICMS, VL_ICMS;
  String COD_OBS;
};
struct TRegistroD355 : TEfdRegistro {
  TDateTime DT_DOC = 0;
  int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
  Currency GT_FIN, VL_BRT;
  TEfdLista<TRegistroD360> RegistroD360;
  TEfdLista<TRegistroD365> RegistroD365;
  TEfdLista<TRegistroD390> RegistroD390;
};
struct TRegistroD350 : TEfdRegistro {
  String COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
  TEfdLista<TRegistroD355> RegistroD355;
};
struct TRegistroD411 : TEfdRegistro { String NUM_DOC_CANC; };
struct TRegistroD410 : TEfdRegistro {
  String COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
  TDateTime DT_DOC = 0;
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS;
  TEfdLista<TRegistroD411> RegistroD411;
};
using TRegistroD420 = TRegistroD310;
struct TRegistroD400 : TEfdRegistro {
  String COD_PART, COD_MOD;
  TEfdCodSit COD_SIT = sdRegular;
  String SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0;
  Currency VL_DOC, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
  String COD_CTA;
  TEfdLista<TRegistroD410> RegistroD410;
  TEfdLista<TRegistroD420> RegistroD420;
};

// ---- communication services
struct TRegistroD510 : TEfdRegistro {
  String NUM_ITEM, COD_ITEM, COD_CLASS;
  Currency QTD;
  String UNID;
  Currency VL_ITEM, VL_DESC;
  String CST_ICMS, CFOP;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF;
  TEfdIndReceita IND_REC = recServicoPrestado;
  String COD_PART;
  Currency VL_PIS, VL_COFINS;
  String COD_CTA;
};
struct TRegistroD530 : TEfdRegistro {
  TEfdServicoPrestado IND_SERV = spTelefonia;
  TDateTime DT_INI_SERV = 0, DT_FIN_SERV = 0;
  String PER_FISCAL, COD_AREA, TERMINAL;
};
struct TRegistroD590 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
  String COD_OBS;
};
struct TRegistroD500 : TEfdRegistro {
  TEfdIndOper IND_OPER = tpEntradaAquisicao;
  TEfdIndEmit IND_EMIT = edEmissaoPropria;
  String COD_PART, COD_MOD;
  TEfdCodSit COD_SIT = sdRegular;
  String SER, SUB, NUM_DOC;
  TDateTime DT_DOC = 0, DT_A_P = 0;
  Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
  String COD_INF;
  Currency VL_PIS, VL_COFINS;
  String COD_CTA;
  TEfdTpAssinante TP_ASSINANTE = assNenhum;
  TEfdLista<TRegistroD510> RegistroD510;
  TEfdLista<TRegistroD530> RegistroD530;
  TEfdLista<TRegistroD590> RegistroD590;
};
struct TRegistroD610 : TEfdRegistro {};
struct TRegistroD690 : TEfdRegistro {};
struct TRegistroD600 : TEfdRegistro {
  TEfdLista<TRegistroD610> RegistroD610;
  TEfdLista<TRegistroD690> RegistroD690;
};
struct TRegistroD697 : TEfdRegistro {
  String UF;
  Currency VL_BC_ICMS, VL_ICMS;
};
struct TRegistroD696 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
  String COD_OBS;
  TEfdLista<TRegistroD697> RegistroD697;
};
struct TRegistroD695 : TEfdRegistro {
  String COD_MOD, SER;
  int NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
  TDateTime DT_DOC_INI = 0, DT_DOC_FIN = 0;
  String NOM_MEST, CHV_COD_DIG;
  TEfdLista<TRegistroD696> RegistroD696;
};

// ---- electronic communication invoices
struct TRegistroD731 : TEfdRegistro { Currency VL_FCP_OP; };
struct TRegistroD730 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
  String COD_OBS;
  TEfdLista<TRegistroD731> RegistroD731;
};
struct TRegistroD737 : TEfdRegistro {
  String COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
  Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
struct TRegistroD735 : TEfdRegistro {
  String COD_OBS, TXT_COMPL;
  TEfdLista<TRegistroD737> RegistroD737;
};
struct TRegistroD700 : TEfdRegistro {
  TEfdIndOper IND_OPER = tpEntradaAquisicao;
  TEfdIndEmit IND_EMIT = edEmissaoPropria;
  String COD_PART, COD_MOD;
  TEfdCodSit COD_SIT = sdRegular;
  String SER, NUM_DOC;
  TDateTime DT_DOC = 0, DT_E_S = 0;
  Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
  String COD_INF;
  Currency VL_PIS, VL_COFINS;
  String CHV_DOCe;
  TEfdFinEmissaoFaturaEletronica FIN_DOCe = ffcNaoDefinida;
  TEfdTipoFaturamentoDocumentoEletronico TIP_FAT = tfdeFaturamentoNormal;
  String COD_MOD_DOC_REF, CHV_DOCe_REF, HASH_DOC_REF, SER_DOC_REF, NUM_DOC_REF, MES_DOC_REF, COD_MUN_DEST;
  TEfdLista<TRegistroD730> RegistroD730;
  TEfdLista<TRegistroD735> RegistroD735;
};
using TRegistroD761 = TRegistroD731;
struct TRegistroD760 : TEfdRegistro {
  String CST_ICMS, CFOP;
  Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
  String COD_OBS;
  TEfdLista<TRegistroD761> RegistroD761;
};
struct TRegistroD750 : TEfdRegistro {
  String COD_MOD, SER;
  TDateTime DT_DOC = 0;
  Currency QTD_CONS;
  TEfdIndicadorFormaPagto IND_PREPAGO = fpgPrePago;
  Currency VL_DOC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DESC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
  TEfdLista<TRegistroD760> RegistroD760;
};

#define EFD_LISTA_D(N) using TRegistro##N##List = TEfdLista<TRegistro##N>;
EFD_LISTA_D(D100) EFD_LISTA_D(D101) EFD_LISTA_D(D110) EFD_LISTA_D(D120) EFD_LISTA_D(D130) EFD_LISTA_D(D140)
EFD_LISTA_D(D150) EFD_LISTA_D(D160) EFD_LISTA_D(D161) EFD_LISTA_D(D162) EFD_LISTA_D(D170) EFD_LISTA_D(D180)
EFD_LISTA_D(D190) EFD_LISTA_D(D195) EFD_LISTA_D(D197) EFD_LISTA_D(D300) EFD_LISTA_D(D301) EFD_LISTA_D(D310)
EFD_LISTA_D(D350) EFD_LISTA_D(D355) EFD_LISTA_D(D360) EFD_LISTA_D(D365) EFD_LISTA_D(D370) EFD_LISTA_D(D390)
EFD_LISTA_D(D400) EFD_LISTA_D(D410) EFD_LISTA_D(D411) EFD_LISTA_D(D420) EFD_LISTA_D(D500) EFD_LISTA_D(D510)
EFD_LISTA_D(D530) EFD_LISTA_D(D590) EFD_LISTA_D(D600) EFD_LISTA_D(D610) EFD_LISTA_D(D690) EFD_LISTA_D(D695)
EFD_LISTA_D(D696) EFD_LISTA_D(D697) EFD_LISTA_D(D700) EFD_LISTA_D(D730) EFD_LISTA_D(D731) EFD_LISTA_D(D735)
EFD_LISTA_D(D737) EFD_LISTA_D(D750) EFD_LISTA_D(D760) EFD_LISTA_D(D761)
#undef EFD_LISTA_D

struct TRegistroD001 : TOpenBlocos {
  TRegistroD100List RegistroD100;
  TRegistroD300List RegistroD300;
  TRegistroD350List RegistroD350;
  TRegistroD400List RegistroD400;
  TRegistroD500List RegistroD500;
  TRegistroD600List RegistroD600;
  TRegistroD695List RegistroD695;
  TRegistroD700List RegistroD700;
  TRegistroD750List RegistroD750;
};
struct TRegistroD990 : TEfdRegistro { int QTD_LIN_D = 0; };

class TBloco_D : public TEfdSPED {
public:
  TBloco_D() { IniciaRegistros(); }
  void LimpaRegistros() override;

  TWriteRegistroEvent OnBeforeWriteRegistroD100, OnBeforeWriteRegistroD110, OnBeforeWriteRegistroD510,
      OnWriteRegistroD100, OnWriteRegistroD110, OnWriteRegistroD510, OnAfterWriteRegistroD100,
      OnAfterWriteRegistroD110, OnAfterWriteRegistroD510;
  TBloco_0* Bloco_0 = nullptr;
  TRegistroD001* RegistroD001() const { return d001_.get(); }
  TRegistroD990* RegistroD990() const { return d990_.get(); }
  int RegistroD100Count = 0, RegistroD101Count = 0, RegistroD110Count = 0, RegistroD120Count = 0,
      RegistroD130Count = 0, RegistroD140Count = 0, RegistroD150Count = 0, RegistroD160Count = 0,
      RegistroD161Count = 0, RegistroD162Count = 0, RegistroD170Count = 0, RegistroD180Count = 0,
      RegistroD190Count = 0, RegistroD195Count = 0, RegistroD197Count = 0, RegistroD300Count = 0,
      RegistroD301Count = 0, RegistroD310Count = 0, RegistroD350Count = 0, RegistroD355Count = 0,
      RegistroD360Count = 0, RegistroD365Count = 0, RegistroD370Count = 0, RegistroD390Count = 0,
      RegistroD400Count = 0, RegistroD410Count = 0, RegistroD411Count = 0, RegistroD420Count = 0,
      RegistroD500Count = 0, RegistroD510Count = 0, RegistroD530Count = 0, RegistroD590Count = 0,
      RegistroD600Count = 0, RegistroD610Count = 0, RegistroD690Count = 0, RegistroD695Count = 0,
      RegistroD696Count = 0, RegistroD697Count = 0, RegistroD700Count = 0, RegistroD730Count = 0,
      RegistroD731Count = 0, RegistroD735Count = 0, RegistroD737Count = 0, RegistroD750Count = 0,
      RegistroD760Count = 0, RegistroD761Count = 0;

  // Each appends under the last record of its parent's list; a missing parent is the list's index
  // error, except for D110, which names its parent.
  TRegistroD001* RegistroD001New() { return d001_.get(); }
  TRegistroD100* RegistroD100New() { return d001_->RegistroD100.New(); }
  TRegistroD101* RegistroD101New() { return UltD100()->RegistroD101.New(); }
  TRegistroD110* RegistroD110New();
  TRegistroD120* RegistroD120New() { return UltD100()->RegistroD110.Last()->RegistroD120.New(); }
  TRegistroD130* RegistroD130New() { return UltD100()->RegistroD130.New(); }
  TRegistroD140* RegistroD140New() { return UltD100()->RegistroD140.New(); }
  TRegistroD150* RegistroD150New() { return UltD100()->RegistroD150.New(); }
  TRegistroD160* RegistroD160New() { return UltD100()->RegistroD160.New(); }
  TRegistroD161* RegistroD161New() { return UltD100()->RegistroD160.Last()->RegistroD161.New(); }
  TRegistroD162* RegistroD162New() { return UltD100()->RegistroD160.Last()->RegistroD162.New(); }
  TRegistroD170* RegistroD170New() { return UltD100()->RegistroD170.New(); }
  TRegistroD180* RegistroD180New() { return UltD100()->RegistroD180.New(); }
  TRegistroD190* RegistroD190New() { return UltD100()->RegistroD190.New(); }
  TRegistroD195* RegistroD195New() { return UltD100()->RegistroD195.New(); }
  TRegistroD197* RegistroD197New() { return UltD100()->RegistroD195.Last()->RegistroD197.New(); }
  TRegistroD300* RegistroD300New() { return d001_->RegistroD300.New(); }
  TRegistroD301* RegistroD301New() { return d001_->RegistroD300.Last()->RegistroD301.New(); }
  TRegistroD310* RegistroD310New() { return d001_->RegistroD300.Last()->RegistroD310.New(); }
  TRegistroD350* RegistroD350New() { return d001_->RegistroD350.New(); }
  TRegistroD355* RegistroD355New() { return d001_->RegistroD350.Last()->RegistroD355.New(); }
  TRegistroD360* RegistroD360New() { return UltD355()->RegistroD360.New(); }
  TRegistroD365* RegistroD365New() { return UltD355()->RegistroD365.New(); }
  TRegistroD370* RegistroD370New() { return UltD355()->RegistroD365.Last()->RegistroD370.New(); }
  TRegistroD390* RegistroD390New() { return UltD355()->RegistroD390.New(); }
  TRegistroD400* RegistroD400New() { return d001_->RegistroD400.New(); }
  TRegistroD410* RegistroD410New() { return d001_->RegistroD400.Last()->RegistroD410.New(); }
  TRegistroD411* RegistroD411New() { return d001_->RegistroD400.Last()->RegistroD410.Last()->RegistroD411.New(); }
  TRegistroD420* RegistroD420New() { return d001_->RegistroD400.Last()->RegistroD420.New(); }
  TRegistroD500* RegistroD500New() { return d001_->RegistroD500.New(); }
  TRegistroD510* RegistroD510New() { return d001_->RegistroD500.Last()->RegistroD510.New(); }
  TRegistroD530* RegistroD530New() { return d001_->RegistroD500.Last()->RegistroD530.New(); }
  TRegistroD590* RegistroD590New() { return d001_->RegistroD500.Last()->RegistroD590.New(); }
  TRegistroD600* RegistroD600New() { return d001_->RegistroD600.New(); }
  TRegistroD610* RegistroD610New() { return d001_->RegistroD600.Last()->RegistroD610.New(); }
  TRegistroD690* RegistroD690New() { return d001_->RegistroD600.Last()->RegistroD690.New(); }
  TRegistroD695* RegistroD695New() { return d001_->RegistroD695.New(); }
  TRegistroD696* RegistroD696New() { return d001_->RegistroD695.Last()->RegistroD696.New(); }
  TRegistroD697* RegistroD697New() { return d001_->RegistroD695.Last()->RegistroD696.Last()->RegistroD697.New(); }
  TRegistroD700* RegistroD700New() { return d001_->RegistroD700.New(); }
  TRegistroD730* RegistroD730New() { return d001_->RegistroD700.Last()->RegistroD730.New(); }
  TRegistroD731* RegistroD731New() { return d001_->RegistroD700.Last()->RegistroD730.Last()->RegistroD731.New(); }
  TRegistroD735* RegistroD735New() { return d001_->RegistroD700.Last()->RegistroD735.New(); }
  TRegistroD737* RegistroD737New() { return d001_->RegistroD700.Last()->RegistroD735.Last()->RegistroD737.New(); }
  TRegistroD750* RegistroD750New() { return d001_->RegistroD750.New(); }
  TRegistroD760* RegistroD760New() { return d001_->RegistroD750.Last()->RegistroD760.New(); }
  TRegistroD761* RegistroD761New() { return d001_->RegistroD750.Last()->RegistroD760.Last()->RegistroD761.New(); }

  void WriteRegistroD001();
  void WriteRegistroD990();

private:
  void IniciaRegistros();
  TRegistroD100* UltD100() const { return d001_->RegistroD100.Last(); }
  TRegistroD355* UltD355() const { return d001_->RegistroD350.Last()->RegistroD355.Last(); }
  void Linha(const String& l) { Add(l); ++d990_->QTD_LIN_D; }
  void WriteRegistroD100(TRegistroD001& pai);
  void WriteFilhosD100(TRegistroD100& d);
  void WriteRegistroD110(TRegistroD100& pai);
  void WriteRegistroD300(TRegistroD001& pai);
  void WriteRegistroD350(TRegistroD001& pai);
  void WriteRegistroD400(TRegistroD001& pai);
  void WriteRegistroD500(TRegistroD001& pai);
  void WriteRegistroD510(TRegistroD500& pai);
  void WriteRegistroD600(TRegistroD001& pai);
  void WriteRegistroD695(TRegistroD001& pai);
  void WriteRegistroD700(TRegistroD001& pai);
  void WriteRegistroD750(TRegistroD001& pai);
  std::unique_ptr<TRegistroD001> d001_;
  std::unique_ptr<TRegistroD990> d990_;
};

// Block D's line hooks, published by the component; setting one also sets the block's.
class TEventsBloco_D : public vcl::TComponent {
public:
  TEventsBloco_D(vcl::TComponent* AOwner, TBloco_D* ABloco) : TComponent(AOwner), FOwner(AOwner), bloco_(ABloco) {}
  ~TEventsBloco_D() override { FOwner = nullptr; }
  vcl::TComponent* FOwner;
#define EFD_EVENTO_D(N)                                 \
  const TWriteRegistroEvent& N() const { return N##_; } \
  void N(TWriteRegistroEvent e) { N##_ = e; if (bloco_) bloco_->N = std::move(e); }
  EFD_EVENTO_D(OnBeforeWriteRegistroD100) EFD_EVENTO_D(OnBeforeWriteRegistroD110)
  EFD_EVENTO_D(OnBeforeWriteRegistroD510) EFD_EVENTO_D(OnWriteRegistroD100) EFD_EVENTO_D(OnWriteRegistroD110)
  EFD_EVENTO_D(OnWriteRegistroD510) EFD_EVENTO_D(OnAfterWriteRegistroD100) EFD_EVENTO_D(OnAfterWriteRegistroD110)
  EFD_EVENTO_D(OnAfterWriteRegistroD510)
#undef EFD_EVENTO_D
private:
  TBloco_D* bloco_;
  TWriteRegistroEvent OnBeforeWriteRegistroD100_, OnBeforeWriteRegistroD110_, OnBeforeWriteRegistroD510_,
      OnWriteRegistroD100_, OnWriteRegistroD110_, OnWriteRegistroD510_, OnAfterWriteRegistroD100_,
      OnAfterWriteRegistroD110_, OnAfterWriteRegistroD510_;
};

}  // namespace apurix
